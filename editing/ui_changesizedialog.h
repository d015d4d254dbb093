#pragma once
// The count dialog's form, built in code: one pointer member per object, named like the
// object and declared in creation order.

#include <QtWidgets>

namespace Ui {

class ChangeSizeDialog
{
public:
    QHBoxLayout* horizontalLayout = nullptr;
    QSpinBox* spinBox = nullptr;
    QDialogButtonBox* buttonBox = nullptr;

    // Builds the form on the dialog, connects OK and Cancel to accept() and reject(),
    // then the dialog's slots by name.
    void setupUi(QDialog* dialog);
    void retranslateUi(QDialog* dialog);
};

} // namespace Ui
