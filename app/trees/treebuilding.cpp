#include "app/trees/treebuilding.h"

#include "app/mainwindow.h"

#include <QSettings>
#include <QSignalBlocker>
#include <QTreeWidget>

namespace vt::trees {

QTreeWidgetItem* NewIndexedItem(const QString& text, int type, int a, int b, int c)
{
    QTreeWidgetItem* item = NewGroupItem(text);
    MainWindow::SetItemIndexes(item, type, a, b, c);
    return item;
}

QTreeWidgetItem* NewPointerItem(const QString& text, int type, void* record)
{
    QTreeWidgetItem* item = NewGroupItem(text);
    MainWindow::SetItemPointer(item, type, record);
    return item;
}

QTreeWidgetItem* NewGroupItem(const QString& text)
{
    auto* item = new QTreeWidgetItem;
    item->setText(0, text);
    return item;
}

QString GroupText(const char* name, int count)
{
    return QStringLiteral("%1 (%2)").arg(QLatin1String(name)).arg(count);
}

QList<QTreeWidgetItem*> MakeItems(int count, const std::function<QTreeWidgetItem*(int)>& make)
{
    QList<QTreeWidgetItem*> items;
    items.reserve(count);
    for (int i = 0; i < count; ++i)
        items.append(make(i));
    return items;
}

QTreeWidgetItem* WithChildren(QTreeWidgetItem* parent, const QList<QTreeWidgetItem*>& children)
{
    parent->addChildren(children);
    return parent;
}

bool HideOption(const char* key)
{
    return QSettings().value(QLatin1String(key), true).toBool();
}

QTreeWidgetItem* StartTree(QTreeWidget* tree, const QString& rootText,
                           const std::function<void(QTreeWidgetItem*)>& setData)
{
    QTreeWidgetItem* root = NewGroupItem(rootText);
    {
        const QSignalBlocker blocker(tree);
        tree->clear();
        tree->insertTopLevelItem(0, root);
    }
    setData(root);
    root->setExpanded(true);
    tree->setCurrentItem(root);
    return root;
}

BulkFill::BulkFill(QTreeWidget* tree)
    : tree_(tree)
    , updates_(tree->updatesEnabled())
    , sorting_(tree->isSortingEnabled())
{
    tree_->setUpdatesEnabled(false);
    tree_->setSortingEnabled(false);
}

BulkFill::~BulkFill()
{
    tree_->setSortingEnabled(sorting_);
    tree_->setUpdatesEnabled(updates_);
}

} // namespace vt::trees
