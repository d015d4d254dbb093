/*
 * Builds a small dialog with a number box beside a vertical OK and Cancel pair. setupUi creates
 * the objects, sets the title and makes the connections last.
 */
#include "editing/ui_changesizedialog.h"

#include "app/form/form_build.h"
#include "documents/animfile.h"

namespace Ui {

void ChangeSizeDialog::setupUi(QDialog* dialog)
{
    ChangeSizeDialog& ui = *this;
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("ChangeSizeDialog"));
    dialog->resize(288, 80);

    VT_NEW(horizontalLayout, dialog);
    // A spin box starts with a minimum of 0, so the range runs from 0 to kMaxCount.
    VT_NEW(spinBox, dialog);
    // Frames and table indexes are 16-bit numbers in the animation's file.
    spinBox->setMaximum(AnimBlock::kMaxCount);
    horizontalLayout->addWidget(spinBox);
    VT_NEW(buttonBox, dialog);
    buttonBox->setOrientation(Qt::Vertical);
    buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    horizontalLayout->addWidget(buttonBox);

    retranslateUi(dialog);
    QObject::connect(buttonBox, SIGNAL(accepted()), dialog, SLOT(accept()));
    QObject::connect(buttonBox, SIGNAL(rejected()), dialog, SLOT(reject()));
    // Matches slots to child objects by object name, so it has to follow their creation.
    QMetaObject::connectSlotsByName(dialog);
}

void ChangeSizeDialog::retranslateUi(QDialog* dialog)
{
    dialog->setWindowTitle(QCoreApplication::translate("ChangeSizeDialog", "Dialog"));
}

} // namespace Ui
