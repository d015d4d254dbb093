#pragma once
// The forms of the rotate and scale dialogs, built in code: one pointer member per
// object, named like the object and declared in creation order.

#include <QtWidgets>

namespace Ui {

class RotateDialog
{
public:
    QPushButton* btnApply = nullptr;
    QPushButton* btnCancel = nullptr;
    QWidget* widget = nullptr;
    QHBoxLayout* horizontalLayout_7 = nullptr;
    // Yaw column
    QVBoxLayout* verticalLayout_2 = nullptr;
    QHBoxLayout* horizontalLayout_4 = nullptr;
    QPushButton* btnYawM90 = nullptr;
    QPushButton* btnYawP90 = nullptr;
    QHBoxLayout* horizontalLayout_3 = nullptr;
    QLabel* lblZ = nullptr;
    QDoubleSpinBox* sbZ = nullptr;
    // Pitch column
    QVBoxLayout* verticalLayout = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QPushButton* btnPitchM90 = nullptr;
    QPushButton* btnPitchP90 = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    QLabel* lblX = nullptr;
    QDoubleSpinBox* sbX = nullptr;
    // Roll column
    QVBoxLayout* verticalLayout_3 = nullptr;
    QHBoxLayout* horizontalLayout_6 = nullptr;
    QPushButton* btnRollM90 = nullptr;
    QPushButton* btnRollP90 = nullptr;
    QHBoxLayout* horizontalLayout_5 = nullptr;
    QLabel* lblY = nullptr;
    QDoubleSpinBox* sbY = nullptr;

    // Builds the form on the dialog, sets its texts and connects the dialog's slots by name.
    void setupUi(QDialog* dialog);
    void retranslateUi(QDialog* dialog);
};

class ScaleDialog
{
public:
    QLabel* lblScale = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnApply = nullptr;
    QDoubleSpinBox* sbScale = nullptr;

    void setupUi(QDialog* dialog);
    void retranslateUi(QDialog* dialog);
};

} // namespace Ui
