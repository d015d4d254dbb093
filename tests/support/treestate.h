#pragma once
// Reading a model tree as text, for tests that check what a change leaves in a tree and
// which item it leaves current, and opening a tree's context menu the way a right-click
// does. Header only: it needs the window library, which only the window's tests link.

#include "app/form/ui_mainwindow.h"
#include "app/form/vttreeview.h"
#include "app/mainwindow.h"

#include <QMenu>
#include <QStringList>
#include <QTreeWidget>

namespace vt::test {

inline QString PathText(const QVector<int>& path)
{
    QStringList rows;
    for (int row : path)
        rows << QString::number(row);
    return QLatin1Char('{') + rows.join(QLatin1Char(',')) + QLatin1Char('}');
}

inline QVector<int> PathOf(QTreeWidgetItem* item)
{
    QVector<int> path;
    for (; item; item = item->parent())
        path.prepend(item->parent() ? item->parent()->indexOfChild(item)
                                    : item->treeWidget()->indexOfTopLevelItem(item));
    return path;
}

inline QString ItemText(QTreeWidgetItem* item)
{
    QStringList data;
    for (const QVariant& value : MainWindow::GetItemIndexes(item))
        data << value.toString();
    return item->text(0) + QStringLiteral(" {") + data.join(QLatin1Char(',')) + QLatin1Char('}');
}

// "current {0,1,2} selected {0,1,2}": the current item's path and the paths of every
// selected item.
inline QString SelectionOf(QTreeWidget* tree)
{
    QStringList selected;
    for (QTreeWidgetItem* item : tree->selectedItems())
        selected << PathText(PathOf(item));
    selected.sort();
    return QStringLiteral("current ") + PathText(MainWindow::GetCurrentItemPath(tree)) + QStringLiteral(" selected ") +
           selected.join(QLatin1Char(' '));
}

// The item at `path` and its children, each as "text {item data}"; empty when the tree
// has no such item.
inline QStringList ItemAndChildren(QTreeWidget* tree, const QVector<int>& path)
{
    QTreeWidgetItem* item = MainWindow::ItemFromPath(tree, path);
    if (!item)
        return {};
    QStringList texts{ItemText(item)};
    for (int row = 0; row < item->childCount(); ++row)
        texts << ItemText(item->child(row));
    return texts;
}

// A right-click: the item under the mouse becomes current and selected, then the tree
// asks for its menu. Null when the item opens none (or is not there).
inline QMenu* RightClick(MainWindow& window, QTreeWidget* tree, const QVector<int>& path)
{
    QTreeWidgetItem* item = MainWindow::ItemFromPath(tree, path);
    if (!item)
        return nullptr;
    tree->setCurrentItem(item);
    return tree == window.ui->treeWidget ? window.PrepareSkinnedTreeMenu(item) : window.PrepareAnimTreeMenu(item);
}

} // namespace vt::test
