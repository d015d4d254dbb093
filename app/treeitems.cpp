// Item data and item paths of the model trees: the shared vocabulary through which
// pages, edit handlers, menus and undo commands find their records.

#include "app/mainwindow.h"

#include <QModelIndex>
#include <QTreeWidget>

// Writes the same column and role as SetItemPointer, so an item holds either indexes or a pointer,
// and the later call wins.
void MainWindow::SetItemIndexes(QTreeWidgetItem* item, int type, int a, int b, int c)
{
    if (!item)
        return;
    item->setData(0, Qt::UserRole, QVariantList{type, a, b, c});
}

QVariantList MainWindow::GetItemIndexes(QTreeWidgetItem* item)
{
    if (!item)
        return {};
    return item->data(0, Qt::UserRole).toList();
}

// A missing element reads as 0: for element 0 that equals ItemNone, for the others it looks like a
// real 0.
int MainWindow::GetItemValue(QTreeWidgetItem* item, int i)
{
    return GetItemIndexes(item).value(i).toInt();
}

// The item only refers to the record and does not own it, so the pointer can outlast the record.
void MainWindow::SetItemPointer(QTreeWidgetItem* item, int type, void* record)
{
    if (!item)
        return;
    item->setData(0, Qt::UserRole, QVariantList{type, QVariant::fromValue(record)});
}

// In an item filled by SetItemIndexes element 1 is an int; the type check turns that into null.
void* MainWindow::GetItemPointer(QTreeWidgetItem* item)
{
    const QVariant pointer = GetItemIndexes(item).value(1);
    if (pointer.userType() != QMetaType::VoidStar)
        return nullptr;
    return pointer.value<void*>();
}

// An index of -1 appends; any other must lie between 0 and the child count.
QTreeWidgetItem* MainWindow::AddChildItem(QTreeWidgetItem* parent, const QString& text, int index)
{
    auto* item = new QTreeWidgetItem(QStringList{text});
    if (index == -1)
        parent->addChild(item);
    else
        parent->insertChild(index, item);
    return item;
}

QTreeWidgetItem* MainWindow::AddTopLevelItem(QTreeWidget* tree, const QString& text, int index)
{
    auto* item = new QTreeWidgetItem(QStringList{text});
    tree->insertTopLevelItem(index, item);
    return item;
}

// Climbs from the item to the root, so row 2 under top-level row 0 gives {0, 2}.
QVector<int> MainWindow::ItemPathFromIndex(const QModelIndex& index)
{
    QVector<int> path;
    for (QModelIndex at = index; at.isValid(); at = at.parent())
        path.prepend(at.row());
    return path;
}

QVector<int> MainWindow::GetCurrentItemPath(QTreeWidget* tree)
{
    if (!tree->currentItem())
        return {};
    return ItemPathFromIndex(tree->currentIndex());
}

// A row that doesn't exist gives null and ends the walk.
QTreeWidgetItem* MainWindow::ItemFromPath(QTreeWidget* tree, const QVector<int>& path)
{
    if (path.isEmpty())
        return nullptr;
    QTreeWidgetItem* item = tree->topLevelItem(path[0]);
    for (int k = 1; item && k < path.size(); ++k)
        item = item->child(path[k]);
    return item;
}

// Does nothing while editing is set, so the current item stays put.
void MainWindow::SelectItem(QTreeWidget* tree, QTreeWidgetItem* item)
{
    if (editing)
        return;
    tree->clearSelection();
    tree->setCurrentItem(item);
}

// An empty path keeps the selection, but one that leads nowhere clears it.
void MainWindow::SelectItemByPath(QTreeWidget* tree, const QVector<int>& path)
{
    if (editing || path.isEmpty())
        return;
    QTreeWidgetItem* item = ItemFromPath(tree, path);
    tree->clearSelection();
    tree->setCurrentItem(item);
}
