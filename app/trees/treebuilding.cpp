/*
 * Builds tree items off the tree and attaches them in bulk. A builder holds a BulkFill, calls
 * StartTree for the root, then nests MakeItems results below group items and adds those to the
 * root last. RecordItem keeps just numbers or a pointer and works out its text and data on
 * request, until a caller stores a value of its own.
 */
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

RecordItem::RecordItem(int number, Label label, int type, int a, int b, int c)
    : type_(type)
    , a_(a)
    , b_(b)
    , c_(c)
    , number_(number)
    , label_(label)
{
}

RecordItem::RecordItem(int number, int type, void* record)
    : record_(record)
    , type_(type)
    , number_(number)
    , pointsAtRecord_(true)
{
}

// Answers from the fields until a value is stored: number 7 with FrameNumber reads "Frame 7", with
// Number "7". Other roles and columns go to the base class.
QVariant RecordItem::data(int column, int role) const
{
    if (column != 0)
        return QTreeWidgetItem::data(column, role);
    if ((role == Qt::DisplayRole || role == Qt::EditRole) && !textStored_)
        return label_ == FrameNumber ? QStringLiteral("Frame %1").arg(number_) : QString::number(number_);
    if (role == Qt::UserRole && !dataStored_) {
        if (pointsAtRecord_)
            return QVariantList{type_, QVariant::fromValue(record_)};
        return QVariantList{type_, a_, b_, c_};
    }
    return QTreeWidgetItem::data(column, role);
}

// The flag is set before the base call, because that call can notify a view, which reads data() at
// once and must get the stored value.
void RecordItem::setData(int column, int role, const QVariant& value)
{
    if (column == 0 && (role == Qt::DisplayRole || role == Qt::EditRole))
        textStored_ = true;
    if (column == 0 && role == Qt::UserRole)
        dataStored_ = true;
    QTreeWidgetItem::setData(column, role, value);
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
    // The root needs its data before setCurrentItem, whose selection slot reads it to choose a
    // page.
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
    // Sorting comes back first: enabling it sorts at once, and painting is still off then.
    tree_->setSortingEnabled(sorting_);
    tree_->setUpdatesEnabled(updates_);
}

} // namespace vt::trees
