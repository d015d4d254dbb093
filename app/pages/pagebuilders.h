#pragma once
// The shapes that the property pages share: the page with its form layout, the title
// label, labels, number, version, coordinate and float boxes, the vector and
// quaternion groups and the labelled rows. Every widget is created with the widget
// that will hold it as parent, so that creation order stays the keyboard focus order
// (no tab order is set anywhere on the pages).
//
// Each builder creates one object and gives it its object name; texts are set later
// by the retranslate functions through SetTexts and SetToolTips.

#include <QBoxLayout>
#include <QFormLayout>
#include <QMargins>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <type_traits>

class QComboBox;
class QDoubleSpinBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QSpinBox;
class QStackedWidget;
class QWidget;

namespace vt::pages {

constexpr auto InLabel = QFormLayout::LabelRole;
constexpr auto InField = QFormLayout::FieldRole;
constexpr auto Spanning = QFormLayout::SpanningRole;

// A page: a plain widget without parent, given to its stack once it is complete.
QWidget* NewPage(const QString& name);
// Appends a complete page to its stack inside a scroll area of its own: the page grows
// with the pane but never below what its widgets need, and a scroll bar brings the rest
// into view where the pane is narrower or lower than the page.
void AddPage(QStackedWidget* stack, QWidget* page);
// The scroll areas measure their pages as they take them, before the texts are set and
// the labels fitted to them: every widget of the stack's pages asks for its size anew.
void RemeasurePages(QStackedWidget* stack);
// A form layout on `owner`; pages and their inner groups use spacing 6, margins 11.
QFormLayout* NewFormLayout(QWidget* owner, const QString& name, int spacing = 6, int margin = 11);
// A row layout without parent, for a form row or a grid cell.
QHBoxLayout* NewRowLayout(const QString& name, int spacing = 6);

// Places a widget or a layout in row `row` of `form`; returns it.
template <class T> T* Put(QFormLayout* form, int row, QFormLayout::ItemRole role, T* item)
{
    if constexpr (std::is_base_of_v<QLayout, T>)
        form->setLayout(row, role, item);
    else
        form->setWidget(row, role, item);
    return item;
}

// Appends a widget to a row layout; returns it.
template <class W> W* AddTo(QBoxLayout* row, W* widget)
{
    row->addWidget(widget);
    return widget;
}

// The centred bold title of row 0; every title shares one font.
QLabel* NewTitle(QFormLayout* form, const QString& name);
QLabel* NewLabel(QWidget* parent, const QString& name);
// A label of fixed width standing first in its row layout.
QLabel* NewFieldLabel(QWidget* parent, const QString& name, int width);
QGroupBox* NewGroup(QWidget* parent, const QString& name);
// A combo box as wide as its widest item, also once its items are renamed.
QComboBox* NewComboBox(QWidget* parent, const QString& name);

// A spin box without step buttons over [minimum, maximum], value 0.
QSpinBox* NewNumberBox(QWidget* parent, const QString& name, int minimum, int maximum);
// The document version: shown only (disabled, read-only), Qt's default range 0 to 99.
QSpinBox* NewVersionBox(QWidget* parent, const QString& name);
// A coordinate: six decimals over +-1000000, 50 to 75 pixels wide, or as wide as a value
// of four digits before the point needs on this system's font.
QDoubleSpinBox* NewCoordinateBox(QWidget* parent, const QString& name);
// A coordinate box without the 75 pixel limit, as wide as any value of its range needs.
QDoubleSpinBox* NewFloatBox(QWidget* parent, const QString& name);

// The members of one axis of a group: its label and its box.
struct Axis
{
    QLabel*& label;
    QDoubleSpinBox*& box;
};

// The grid of a vector group: its layout member, object name, spacing and margins.
struct VectorGrid
{
    QGridLayout*& layout;
    const char* name;
    int spacing;
    QMargins margins;
};

// A titled group holding, in its grid's one cell, the row `row` of an axis label and a
// coordinate box per axis (X, Y, Z in order). The group is gb<stem>, the row layout
// hl<stem>, the labels lbl<stem><axis> and the boxes sb<stem><axis>.
QGroupBox* NewVectorGroup(QWidget* parent, const QString& stem, VectorGrid grid, QHBoxLayout*& row,
                          std::initializer_list<Axis> axes);

// A group holding a quaternion as two rows (X, Y and Z, W) of 12 pixel labels and
// float boxes in a form layout; named like a vector group.
struct QuaternionLayouts
{
    QFormLayout*& form;
    const char* formName;
    QHBoxLayout*& firstRow;
    const char* firstRowName;
    QHBoxLayout*& secondRow;
    const char* secondRowName;
};
QGroupBox* NewQuaternionGroup(QWidget* parent, const QString& stem, QuaternionLayouts layouts,
                              std::initializer_list<Axis> axes);

// Texts of the pages, through the form's translation context.
QString Tr(const char* text);

struct Text
{
    QWidget* widget;
    const char* text;
};
// Label, button and line edit texts and group titles.
void SetTexts(std::initializer_list<Text> texts);
void SetToolTips(std::initializer_list<Text> toolTips);
// "X", "Y", "Z" (and "W") on the axis labels of each group, in the order it holds them;
// the labels of a group then share a width that fits them.
void SetAxisTexts(std::initializer_list<QGroupBox*> groups);
// Field labels that stand in one column keep one width: the width they were made with,
// or the widest of their texts' (and of `otherTexts`, shown at other times) where this
// system's font needs more.
void FitColumn(const QList<QLabel*>& labels, const QStringList& otherTexts = {});
// Clears `combo` and inserts the items from index 0 on, so that the item index is the
// value the item stands for.
void SetItems(QComboBox* combo, const char* const* items, int count);
template <int N> void SetItems(QComboBox* combo, const char* const (&items)[N])
{
    SetItems(combo, items, N);
}

} // namespace vt::pages
