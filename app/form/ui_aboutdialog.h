#pragma once
// The about dialog's form, built in code: one pointer member per object, named like
// the object and declared in creation order.

#include <QtWidgets>

namespace Ui {

class AboutDialog
{
public:
    QVBoxLayout* verticalLayout = nullptr;
    QTextBrowser* textBrowser = nullptr;
    QPushButton* okButton = nullptr;

    // Builds the form on the dialog, sets its texts, connects the button to accept()
    // and then the dialog's slots by name.
    void setupUi(QDialog* dialog);
    void retranslateUi(QDialog* dialog);
};

} // namespace Ui
