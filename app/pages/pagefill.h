#pragma once
// Setting the widgets of a property page from a record. Every setter blocks the
// widget's signals for the change and restores their previous state, so that filling
// a page never runs an edit handler.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <QVector2D>
#include <QVector3D>
#include <QVector4D>

#include <initializer_list>

class QAbstractButton;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QSpinBox;
class QTreeWidget;
class QTreeWidgetItem;

namespace Ui {
class MainWindow;
}

namespace vt::pages {

void ShowValue(QSpinBox* box, int value);
void ShowValue(QDoubleSpinBox* box, double value);
void ShowText(QLineEdit* edit, const QString& text);
// What ShowValue last left in the box, as the box rounded and bounded it; invalid for a
// box never filled. A box that still holds it was left alone by the user, even where it
// cannot show its record's value exactly.
QVariant FilledValue(const QObject* box);
void ShowChecked(QAbstractButton* button, bool checked);
// The components in order, one box each.
void ShowVector(std::initializer_list<QDoubleSpinBox*> boxes, const QVector2D& value);
void ShowVector(std::initializer_list<QDoubleSpinBox*> boxes, const QVector3D& value);
void ShowVector(std::initializer_list<QDoubleSpinBox*> boxes, const QVector4D& value);

// The quaternion boxes of a rotation key, and the three angle boxes with the pitch,
// yaw and roll it stands for.
void ShowRotationKey(Ui::MainWindow& ui, const QVector4D& key);

// Every text the action filler gives the argument labels of the key frame action page.
QStringList ArgumentLabelTexts();

// Makes item `value` current. A value the combo box has no item for is shown as its
// number in a temporary item at the end (its item data holding the value), so that the
// box never shows an empty entry that an edit would read as -1; the temporary item of
// an earlier fill is removed first.
void ShowComboValue(QComboBox* combo, int value);

// The {type, a, b, c} data of an item of `tree`: all 0 (no record) for no item, an item
// of another tree or data of another shape.
struct RecordIndexes
{
    int type = 0;
    int a = 0;
    int b = 0;
    int c = 0;
};
RecordIndexes IndexesOfItemIn(QTreeWidgetItem* item, const QTreeWidget* tree);

// A record index read from item data lies inside a list of `size` records.
inline bool InRange(int index, int size)
{
    return index >= 0 && index < size;
}
template <class T> bool InRange(int index, const QVector<T>& list)
{
    return InRange(index, list.size());
}

} // namespace vt::pages
