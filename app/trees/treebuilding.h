#pragma once
// The shared steps of the three tree builders. Items are made detached, given their
// data and children while no view sees them, and joined to the tree in bulk: a mesh of
// a hundred thousand triangles shows several hundred thousand items.

#include <QList>
#include <QString>
#include <QTreeWidgetItem>

#include <functional>

class QTreeWidget;

namespace vt::trees {

// A detached item with {type, a, b, c}, or without data.
QTreeWidgetItem* NewIndexedItem(const QString& text, int type, int a = 0, int b = 0, int c = 0);
QTreeWidgetItem* NewGroupItem(const QString& text);

// An item whose text is a number ("Frame <number>" for a key) and whose item data is
// {type, a, b, c} or {type, record}, both made only when asked for: the trees of a large
// mesh hold hundreds of thousands, most of which are never shown. It is of Qt's item
// type 0 like every other item; data(0, Qt::UserRole) gives the same list, and setText
// or setData store a value as on any item.
class RecordItem : public QTreeWidgetItem
{
public:
    enum Label : quint8 { Number, FrameNumber };
    RecordItem(int number, Label label, int type, int a, int b, int c);
    RecordItem(int number, int type, void* record);

    QVariant data(int column, int role) const override;
    void setData(int column, int role, const QVariant& value) override;

private:
    void* record_ = nullptr;
    int type_;
    int a_ = 0;
    int b_ = 0;
    int c_ = 0;
    int number_;
    Label label_ = Number;
    bool pointsAtRecord_ = false;
    // Set once a text or item data was stored, which then stands as on any item.
    bool textStored_ = false;
    bool dataStored_ = false;
};

inline QTreeWidgetItem* NewNumberedItem(int number, int type, int a = 0, int b = 0, int c = 0)
{
    return new RecordItem(number, RecordItem::Number, type, a, b, c);
}
inline QTreeWidgetItem* NewPointerItem(int number, int type, void* record)
{
    return new RecordItem(number, type, record);
}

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
