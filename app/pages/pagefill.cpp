/*
 * Puts record values into page widgets without setting off their edit handlers, and turns a tree
 * item into the record indexes that a fill starts from. Number boxes also keep their filled value
 * as a dynamic property, and the vector setters go through ShowValue so that each component is
 * remembered too. ShowComboValue may add a temporary item, and MainWindow::ComboItemValue is its
 * counterpart, turning a combo index back into the record's value.
 */
#include "app/pages/pagefill.h"

#include "app/mainwindow.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTreeWidget>

namespace vt::pages {

namespace {

const char* const kFilledValue = "vtFilledValue";

} // namespace

void ShowValue(QSpinBox* box, int value)
{
    const QSignalBlocker blocker(box);
    box->setValue(value);
    // Read back from the box, because setValue bounds its argument: 300 given to a box that ends
    // at 255 is remembered as 255.
    box->setProperty(kFilledValue, box->value());
}

void ShowValue(QDoubleSpinBox* box, double value)
{
    const QSignalBlocker blocker(box);
    box->setValue(value);
    box->setProperty(kFilledValue, box->value());
}

QVariant FilledValue(const QObject* box)
{
    return box->property(kFilledValue);
}

void ShowText(QLineEdit* edit, const QString& text)
{
    const QSignalBlocker blocker(edit);
    edit->setText(text);
}

void ShowChecked(QAbstractButton* button, bool checked)
{
    const QSignalBlocker blocker(button);
    button->setChecked(checked);
}

RecordIndexes IndexesOfItemIn(QTreeWidgetItem* item, const QTreeWidget* tree)
{
    if (!item || item->treeWidget() != tree)
        return {};
    const QVariantList data = MainWindow::GetItemIndexes(item);
    if (data.size() != 4)
        return {};
    return {data[0].toInt(), data[1].toInt(), data[2].toInt(), data[3].toInt()};
}

namespace {

template <class Vector> void ShowComponents(std::initializer_list<QDoubleSpinBox*> boxes, const Vector& value)
{
    // The vector must have at least as many components as there are boxes.
    int i = 0;
    for (QDoubleSpinBox* box : boxes)
        ShowValue(box, double(value[i++]));
}

} // namespace

void ShowVector(std::initializer_list<QDoubleSpinBox*> boxes, const QVector2D& value)
{
    ShowComponents(boxes, value);
}

void ShowVector(std::initializer_list<QDoubleSpinBox*> boxes, const QVector3D& value)
{
    ShowComponents(boxes, value);
}

void ShowVector(std::initializer_list<QDoubleSpinBox*> boxes, const QVector4D& value)
{
    ShowComponents(boxes, value);
}

void ShowComboValue(QComboBox* combo, int value)
{
    // The form may limit the items to those it names; the limit is lifted for the
    // temporary item only.
    static const char* const kFormMaxCount = "vtFormMaxCount";
    const QSignalBlocker blocker(combo);
    // Only temporary items carry item data.
    for (int i = combo->count() - 1; i >= 0; --i) {
        // Counting down keeps the indexes still to be visited valid after a removal.
        if (combo->itemData(i).isValid())
            combo->removeItem(i);
    }
    const QVariant formMaxCount = combo->property(kFormMaxCount);
    // This has to follow the removal, because setMaxCount cuts off items beyond the new limit.
    if (formMaxCount.isValid()) {
        combo->setMaxCount(formMaxCount.toInt());
        combo->setProperty(kFormMaxCount, QVariant());
    }
    if (InRange(value, combo->count())) {
        combo->setCurrentIndex(value);
        return;
    }
    // At its limit a combo box ignores addItem. With ten items and a limit of 10, value 12 raises
    // the limit to 11 and becomes item 10 with data 12.
    if (combo->count() >= combo->maxCount()) {
        combo->setProperty(kFormMaxCount, combo->maxCount());
        combo->setMaxCount(combo->count() + 1);
    }
    combo->addItem(QString::number(value), value);
    combo->setCurrentIndex(combo->count() - 1);
}

} // namespace vt::pages

int MainWindow::ComboItemValue(const QComboBox* combo, int index)
{
    const QVariant shown = combo->itemData(index);
    return shown.isValid() ? shown.toInt() : index;
}
