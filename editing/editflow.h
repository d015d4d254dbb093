#pragma once
// The one flow that every property edit handler runs: a finished edit of a page widget
// is compared with the record the page shows and, when the user changed it, turned into
// value commands on the document's undo stack. A handler is a row (FieldEdit): which
// records it edits (RecordKind), which field of them, which widget holds the new value
// and how it is read (an input), and which command it pushes. Two flows run the rows:
//
// - EditSelection: the skinned mesh and animation records. One macro named after the
//   field holds one command per selected record of the kind; the page and selection
//   stay where the user has them while it fills (MainWindow::editing).
// - EditShown: the skinned mesh's own fields and the static mesh records. One command
//   for the shown record, which its redo re-selects.
//
// Neither does anything unless the shown item is a record of the row's kind that the
// document holds, and neither records an entry that changes nothing: a box left as the
// page filled it is no edit (LeftAsFilled).

#include "app/form/ui_mainwindow.h"
#include "app/mainwindow.h"
#include "app/pages/pagefill.h"
#include "editing/uc_base.h"
#include "editing/valuecommand.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QVector2D>
#include <QVector3D>
#include <QVector4D>

#include <array>
#include <functional>
#include <type_traits>

namespace editing {

// ---- where the records of one kind are --------------------------------------------------

// One document's tree: the item whose record its page shows, the record indexes of an
// item ({type, a, b, c}, type 0 for an item that stands for no record) and its stack.
struct Side
{
    QTreeWidgetItem* (*shown)(const MainWindow& window);
    vt::pages::RecordIndexes (*indexesOf)(QTreeWidgetItem* item, const Ui::MainWindow& ui);
    QUndoStack* MainWindow::*stack;
};
extern const Side kSkinnedSide;
extern const Side kAnimationSide;
// Static mesh items are known by their path: {0, 0, s} surface, {0, 0, s, 0, t}
// triangle index, {0, 1, v} vertex.
extern const Side kStaticSide;

template <class Record> struct RecordKind
{
    const Side& side;
    int itemType;
    // The record at these indexes, or null when the document has none there.
    Record* (*locate)(const At& at);
};

// A field of a record by its member, and a record that is its own field (a frame's yaw,
// a key of a table).
template <class T> struct MemberTraits;
template <class R, class V> struct MemberTraits<V R::*>
{
    using Record = R;
    using Value = V;
};
template <auto member>
typename MemberTraits<decltype(member)>::Value& Get(typename MemberTraits<decltype(member)>::Record& record)
{
    return record.*member;
}
template <class T> T& Itself(T& record)
{
    return record;
}

// ---- reading a page widget against the stored value ----------------------------------------

// True while the box holds what filling its page put there: the user left it alone.
// Such a box is no edit, also where it cannot show the stored value exactly (more
// decimals than it has, a value beyond its range, a NaN) and where the page shows
// another selected record's values than the shown one's, as after an edit over several.
bool LeftAsFilled(const QDoubleSpinBox& box);
bool LeftAsFilled(const QSpinBox& box);

// One float of a float field or of a vector field, by component.
inline float ComponentOf(float value, int)
{
    return value;
}
template <class Vector> float ComponentOf(const Vector& value, int component)
{
    return value[component];
}
inline float ComponentOf(const QVector<float>& values, int component)
{
    return values.value(component);
}
inline void SetComponent(float& value, int, float x)
{
    value = x;
}
template <class Vector> void SetComponent(Vector& value, int component, float x)
{
    value[component] = x;
}
inline void SetComponent(QVector<float>& values, int component, float x)
{
    if (values.size() <= component)
        values.resize(component + 1);
    values[component] = x;
}

// Inputs: each tells whether its widget changes a stored value (Changes) and gives a
// record's value with the change made (Applied). A vector field edited through one box
// keeps each record's other components.

// A double box: a float field, or the component of a vector field it shows.
struct FloatBox
{
    QDoubleSpinBox* Ui::MainWindow::*box;
    int component = 0;

    template <class Value> bool Changes(const Ui::MainWindow& ui, const Value& stored) const
    {
        const QDoubleSpinBox& typed = *(ui.*box);
        // A stored NaN never equals what is typed.
        return !LeftAsFilled(typed) && !(float(typed.value()) == ComponentOf(stored, component));
    }
    template <class Value> Value Applied(const Ui::MainWindow& ui, Value own) const
    {
        SetComponent(own, component, float((ui.*box)->value()));
        return own;
    }
};

// All boxes of a vector read together: a component changes where its box does.
template <int N> struct VectorBoxes
{
    std::array<QDoubleSpinBox* Ui::MainWindow::*, N> boxes;

    template <class Value> bool Changes(const Ui::MainWindow& ui, const Value& stored) const
    {
        for (int i = 0; i < N; ++i) {
            if (FloatBox{boxes[i], i}.Changes(ui, stored))
                return true;
        }
        return false;
    }
    template <class Value> Value Applied(const Ui::MainWindow& ui, Value own) const
    {
        for (int i = 0; i < N; ++i) {
            const FloatBox box{boxes[i], i};
            if (box.Changes(ui, own))
                own = box.Applied(ui, own);
        }
        return own;
    }
};

// A spin box over an integer field, its value truncated to the field's width.
struct IntBox
{
    QSpinBox* Ui::MainWindow::*box;

    template <class Value> bool Changes(const Ui::MainWindow& ui, const Value& stored) const
    {
        const QSpinBox& typed = *(ui.*box);
        return !LeftAsFilled(typed) && Value(typed.value()) != stored;
    }
    template <class Value> Value Applied(const Ui::MainWindow& ui, const Value&) const
    {
        return Value((ui.*box)->value());
    }
};

// A line edit, compared exactly: case and blanks count.
struct TextEdit
{
    QLineEdit* Ui::MainWindow::*edit;

    bool Changes(const Ui::MainWindow& ui, const QString& stored) const { return (ui.*edit)->text() != stored; }
    QString Applied(const Ui::MainWindow& ui, const QString&) const { return (ui.*edit)->text(); }
};

// A combo box's value (its item's index, or the value of the temporary item that shows
// a number the box has no item for).
struct ComboValue
{
    QComboBox* Ui::MainWindow::*combo;

    template <class Value> bool Changes(const Ui::MainWindow& ui, const Value& stored) const
    {
        const QComboBox* box = ui.*combo;
        return box->currentIndex() >= 0 && Value(MainWindow::ComboItemValue(box, box->currentIndex())) != stored;
    }
    template <class Value> Value Applied(const Ui::MainWindow& ui, const Value&) const
    {
        const QComboBox* box = ui.*combo;
        return Value(MainWindow::ComboItemValue(box, box->currentIndex()));
    }
};

// A value made from several widgets (a flag word, a symbol byte, an offset): every
// record gets it whole; a NaN on either side counts as a change.
template <class Value> struct Whole
{
    Value value;

    bool Changes(const Ui::MainWindow&, const Value& stored) const { return !(value == stored); }
    Value Applied(const Ui::MainWindow&, const Value&) const { return value; }
};

// ---- the rows and their flows ----------------------------------------------------------------

template <class Record, class Value, class Input> struct FieldEdit
{
    const RecordKind<Record>& kind;
    Value& (*field)(Record&);
    Input input;
    UC_Base* (*make)(const At& at, const Record& record, const Value& value);
    // The undo entry of an edit over the selection.
    const char* macro;
};

template <class Record, class Value, class Input>
FieldEdit<Record, Value, Input> Edit(const RecordKind<Record>& kind, Value& (*field)(Record&), Input input,
                                     UC_Base* (*make)(const At&, const Record&, const Value&),
                                     const char* macro = nullptr)
{
    return {kind, field, input, make, macro};
}

// The command of a value class for a record's indexes, however many it takes.
template <class Command, class Record, class Value> UC_Base* Make(const At& at, const Record&, const Value& value)
{
    if constexpr (std::is_constructible_v<Command, int, int, int, const Value&>)
        return new Command(at.a, at.b, at.c, value);
    else if constexpr (std::is_constructible_v<Command, int, int, const Value&>)
        return new Command(at.a, at.b, value);
    else if constexpr (std::is_constructible_v<Command, int, const Value&>)
        return new Command(at.a, value);
    else
        return new Command(value);
}

// The indexes of the side's shown item while it is a record of `itemType`.
bool ShownIndexes(const MainWindow& window, const Side& side, int itemType, At& at);
// Opens the macro on the first command that `make` gives for a selected item of
// `itemType` (null: no record there), pushes them all and closes it; no command, no
// entry.
void PushOverSelection(MainWindow& window, const Side& side, int itemType, const char* macro,
                       const std::function<UC_Base*(const At&)>& make);

// The shown record while it is of the row's kind, in the document, and its field is
// changed by the row's widget; null otherwise. Only the shown record is compared: it
// decides for the whole selection.
template <class Record, class Value, class Input>
Record* ChangedShownRecord(const MainWindow& window, const FieldEdit<Record, Value, Input>& edit, At& at)
{
    if (!ShownIndexes(window, edit.kind.side, edit.kind.itemType, at))
        return nullptr;
    Record* shown = edit.kind.locate(at);
    return shown && edit.input.Changes(*window.ui, edit.field(*shown)) ? shown : nullptr;
}

template <class Record, class Value, class Input>
void EditSelection(MainWindow& window, const FieldEdit<Record, Value, Input>& edit)
{
    At at;
    if (!ChangedShownRecord(window, edit, at))
        return;
    const Ui::MainWindow& ui = *window.ui;
    PushOverSelection(window, edit.kind.side, edit.kind.itemType, edit.macro, [&](const At& each) -> UC_Base* {
        Record* record = edit.kind.locate(each);
        if (!record)
            return nullptr;
        return edit.make(each, *record, edit.input.Applied(ui, edit.field(*record)));
    });
}

template <class Record, class Value, class Input>
void EditShown(MainWindow& window, const FieldEdit<Record, Value, Input>& edit)
{
    At at;
    Record* shown = ChangedShownRecord(window, edit, at);
    if (!shown)
        return;
    const Value value = edit.input.Applied(*window.ui, edit.field(*shown));
    (window.*edit.kind.side.stack)->push(edit.make(at, *shown, value));
}

} // namespace editing
