#pragma once
// The core that every value command is made of: one field of one record, found again
// from the record's indexes at every undo and redo, with its old and new value.
//
// A field is described once, as a row (Field): its command text, where its records sit
// in their tree, how the field is found from the indexes (null once the record is gone),
// the page widgets that show it and its other refreshes. A command writes the value and
// makes the field's refreshes at once; the page widgets and the re-selection of the
// record's item are left to the end of the stack's operation (ShowCommandResults), so
// that a macro over ten thousand records fills the page and moves the selection once,
// for the command that ran last, as running every command's in turn would leave them.

#include <QPointer>
#include <QString>
#include <QUndoCommand>
#include <QVector>

#include <functional>
#include <utility>

namespace editing {

// A command's record indexes, outermost first (block, table, frame); unused ones 0.
struct At
{
    int a = 0;
    int b = 0;
    int c = 0;
};

enum class Tree { Skinned, Animation, Static };

// Where the records of one kind sit: their tree, their item path, and the names of
// their indexes for the debug line of a record that is gone (null past the last).
struct Place
{
    Tree tree;
    QVector<int> (*path)(const At& at);
    const char* indexNames[3];
};

template <class Value> struct Field
{
    const char* text;
    const Place& place;
    // The field in the document, or null when its record does not exist.
    Value* (*locate)(const At& at);
    // Sets the field's page widgets, each with its signals blocked.
    void (*show)(const At& at, const Value& value);
    // The other refreshes (tree texts, viewport), made at every write; null for none.
    void (*refresh)(const At& at, const Value& value) = nullptr;
};

// ---- record look-ups with their range checks ------------------------------------------
// Each takes what the look-up before it found, null included.
template <class Record> Record* ElementOf(QVector<Record*>* list, int index)
{
    return list && index >= 0 && index < list->size() ? (*list)[index] : nullptr;
}
template <class Value> Value* ValueOf(QVector<Value>* list, int index)
{
    return list && index >= 0 && index < list->size() ? &(*list)[index] : nullptr;
}
template <class Record, class Value> Value* MemberOf(Record* record, Value Record::*member)
{
    return record ? &(record->*member) : nullptr;
}

// ---- what every command run shares -----------------------------------------------------
// Held for as long as a command may refresh or replace a property page. The page's box
// that has the keyboard focus gets its signals blocked meanwhile: a box that loses the
// focus because its page is replaced reports a finished edit, and its edit handler would
// push a command onto the stack that is undoing or redoing.
class CommandScope
{
public:
    CommandScope();
    ~CommandScope();
    CommandScope(const CommandScope&) = delete;
    CommandScope& operator=(const CommandScope&) = delete;

private:
    QPointer<QWidget> focused_;
    bool wasBlocked_ = false;
};

// The debug line of a command whose record no longer exists; it changes nothing.
void ReportMissing(const char* text, const Place& place, const At& at);
// Leaves the page widgets of a field to the end of the stack's operation: the last one
// asked for per field is shown, in the order they were last asked for.
void DeferShow(const void* field, std::function<void()> show);
// Leaves the re-selection to the end of the stack's operation; the last one asked for
// is made.
void DeferSelect(const Place& place, const At& at);
// Shows what the commands of the stack operation just ended left for the page, then
// re-selects the record of the last one (nothing while MainWindow::editing is set).
// The three undo stacks call it whenever their index changes.
void ShowCommandResults();

template <class Value> class ValueChange
{
public:
    ValueChange(QUndoCommand* command, const Field<Value>& field, At at, Value value)
        : field_(field), at_(at), new_(std::move(value))
    {
        command->setText(QString::fromLatin1(field.text));
        if (const Value* current = field.locate(at))
            old_ = *current;
        else
            ReportMissing(field.text, field.place, at);
    }

    void Redo() const { Write(new_); }
    void Undo() const { Write(old_); }

private:
    void Write(const Value& value) const
    {
        Value* target = field_.locate(at_);
        if (!target) {
            ReportMissing(field_.text, field_.place, at_);
            return;
        }
        *target = value;
        if (field_.refresh)
            field_.refresh(at_, value);
        const Field<Value>* field = &field_;
        DeferShow(field, [field, at = at_, value] { field->show(at, value); });
        DeferSelect(field_.place, at_);
    }

    const Field<Value>& field_;
    At at_;
    Value old_{};
    Value new_;
};

} // namespace editing

// The rest of a value command's class, after its constructor: undo and redo through its
// core. Each command class derives from UC_Base itself; the core is a member.
#define VT_VALUE_COMMAND(Value)                                                                                  \
    void undo() override { change_.Undo(); }                                                                     \
    void redo() override { change_.Redo(); }                                                                     \
                                                                                                                 \
private:                                                                                                         \
    editing::ValueChange<Value> change_;
