#pragma once
// The preferences dialog's form, built in code: one pointer member per object, named
// like the object and declared in creation order.

#include <QtWidgets>

namespace Ui {

class OptionsDialog
{
public:
    QDialogButtonBox* buttonBox = nullptr;
    QGroupBox* groupBox = nullptr;
    QFormLayout* formLayout = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QLabel* lblGame = nullptr;
    QLineEdit* txtGame = nullptr;
    QPushButton* btnGame = nullptr;
    QHBoxLayout* horizontalLayout_6 = nullptr;
    QLabel* label_2 = nullptr;
    QLineEdit* txtT2Dir = nullptr;
    QPushButton* btnT2DirBrowse = nullptr;
    QCheckBox* cbUpdates = nullptr;
    QCheckBox* cbHideMeshData = nullptr;
    QCheckBox* cbHideAnimData = nullptr;
    QCheckBox* cbAnimAutoPlay = nullptr;

    // Builds the form on the dialog, sets its texts, connects the button box to
    // accept() and reject() and then the dialog's slots by name.
    void setupUi(QDialog* dialog);
    void retranslateUi(QDialog* dialog);
};

} // namespace Ui
