/*
 * Builds a small modal dialog from a borderless text view above one button. setupUi creates the
 * widgets first and then calls retranslateUi, which fills them with text, so retranslateUi relies
 * on pointers that setupUi has already set. The signal connections come last.
 */
#include "app/form/ui_aboutdialog.h"

#include "app/form/form_build.h"

namespace Ui {

namespace {

// Looks texts up in the "AboutDialog" context; when no translation is found, Qt returns the source
// text itself.
QString Tr(const char* text)
{
    return QCoreApplication::translate("AboutDialog", text);
}

// The fragments join into one string, and that whole HTML document is the translation key.
// Changing a single character here makes existing translations of it stop matching.
const char kDescription[] =
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\" \"http://www.w3.org/TR/REC-html40/strict.dtd\">\n"
    "<html><head><meta name=\"qrichtext\" content=\"1\" /><style type=\"text/css\">\n"
    "p, li { white-space: pre-wrap; }\n"
    "</style></head><body style=\" font-family:'MS Shell Dlg 2'; font-size:8.25pt; font-weight:400; "
    "font-style:normal;\">\n"
    "<p style=\" margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; "
    "text-indent:0px;\"><span style=\" font-size:10pt;\">Editor for Skinned Meshs, Static Meshs, and Animations "
    "Editor for Turok 2.</span></p>\n"
    "<p style=\"-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; "
    "-qt-block-indent:0; text-indent:0px; font-size:10pt;\"><br /></p>\n"
    "<p style=\" margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; "
    "text-indent:0px;\"><span style=\" font-size:10pt;\">by Brindlemoor</span></p></body></html>";

} // namespace

void AboutDialog::setupUi(QDialog* dialog)
{
    AboutDialog& ui = *this;
    form::SetUpFixedSizeDialog(dialog, "AboutDialog", QSize(320, 240));
    dialog->setModal(true);

    VT_NEW(verticalLayout, dialog);
    VT_NEW(textBrowser, dialog);
    textBrowser->setEnabled(true);
    textBrowser->setFrameShape(QFrame::NoFrame);
    verticalLayout->addWidget(textBrowser);
    VT_NEW(okButton, dialog);
    form::SetPolicy(okButton, QSizePolicy::Expanding, QSizePolicy::Fixed);
    okButton->setMinimumSize(QSize(0, 40));
    verticalLayout->addWidget(okButton);

    retranslateUi(dialog);
    // The dialog closes as soon as the button goes down, because pressed() does not wait for the
    // release as clicked() would.
    QObject::connect(okButton, SIGNAL(pressed()), dialog, SLOT(accept()));
    QMetaObject::connectSlotsByName(dialog);
}

void AboutDialog::retranslateUi(QDialog* dialog)
{
    dialog->setWindowTitle(Tr("About"));
    textBrowser->setHtml(Tr(kDescription));
    okButton->setText(Tr("Cool"));
}

} // namespace Ui
