#pragma once
// The shared steps of the three tree builders. Items are made detached, given their
// data and children while no view sees them, and joined to the tree in bulk: a mesh of
// a hundred thousand triangles shows several hundred thousand items.

#include <QList>
#include <QString>

#include <functional>

class QTreeWidget;
class QTreeWidgetItem;

namespace vt::trees {

// A detached item with {type, a, b, c}, with {type, record} or without data.
QTreeWidgetItem* NewIndexedItem(const QString& text, int type, int a = 0, int b = 0, int c = 0);
QTreeWidgetItem* NewPointerItem(const QString& text, int type, void* record);
QTreeWidgetItem* NewGroupItem(const QString& text);

// "<name> (<count>)", the text of a group.
QString GroupText(const char* name, int count);

// `count` detached items made by make(i), for i = 0 ... count - 1.
QList<QTreeWidgetItem*> MakeItems(int count, const std::function<QTreeWidgetItem*(int)>& make);

// Adds the detached items below `parent` in one step; returns parent.
QTreeWidgetItem* WithChildren(QTreeWidgetItem* parent, const QList<QTreeWidgetItem*>& children);

// The hide options, true when absent.
bool HideOption(const char* key);

// Empties the tree with its signals blocked (the previous blocking state restored) and
// gives it a new root at row 0 with `setData` applied, expanded and made current, with
// the signals as the caller had them: the tree's selection slot shows the root's page
// before the rest is built.
QTreeWidgetItem* StartTree(QTreeWidget* tree, const QString& rootText,
                           const std::function<void(QTreeWidgetItem*)>& setData);

// Holds the tree's painting and sorting off while it is filled.
class BulkFill
{
public:
    explicit BulkFill(QTreeWidget* tree);
    ~BulkFill();
    BulkFill(const BulkFill&) = delete;
    BulkFill& operator=(const BulkFill&) = delete;

private:
    QTreeWidget* tree_;
    bool updates_;
    bool sorting_;
};

} // namespace vt::trees
