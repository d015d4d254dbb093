/*
 * Lays out a fixed-size dialog with two folder rows in a group box, four check boxes below it and
 * an Ok/Cancel box. The folder rows use nested layouts, while the group, the check boxes and the
 * button box sit at fixed coordinates. setupUi creates the widgets and retranslateUi then sets
 * their texts and adapts widths to them, so sizes depend on the language and are worked out again
 * on each call. No stored settings are read or written here.
 */
#include "app/form/ui_optionsdialog.h"

#include "app/form/form_build.h"

namespace Ui {

namespace {

QString Tr(const char* text)
{
    return QCoreApplication::translate("OptionsDialog", text);
}

// One folder row of the "Paths" group: label, line edit, browse button.
void AddFolderRow(QFormLayout* form, int row, QHBoxLayout* layout, QLabel* label, QLineEdit* edit,
                  QPushButton* browse)
{
    browse->setFixedWidth(32);
    layout->addWidget(label);
    layout->addWidget(edit);
    layout->addWidget(browse);
    // The row spans both form columns because the label sits inside the nested layout. The form
    // therefore cannot align the labels itself, which is why retranslateUi gives them a common
    // width.
    form->setLayout(row, QFormLayout::SpanningRole, layout);
}

// The four switches under the group, top to bottom.
struct Switch
{
    // A member pointer lets one constant table serve any dialog object; it is resolved with
    // this->*box.
    QCheckBox* OptionsDialog::*box;
    const char* name;
    // In dialog coordinates: the group box ends at 10 + 91 = 101, and the boxes follow from 110 in
    // steps of 20.
    QRect geometry;
    const char* text;
    const char* toolTip;
};
const Switch kSwitches[] = {
    {&OptionsDialog::cbUpdates, "cbUpdates", QRect(20, 110, 171, 17), "Check for updates on startup",
     "When Vantorel starts will check if there's a new version"},
    {&OptionsDialog::cbHideMeshData, "cbHideMeshData", QRect(20, 130, 161, 17), "Hide Mesh Data",
     "Don't add all mesh data to the tree view. Performance Increase.\nRecommended to leave on."},
    {&OptionsDialog::cbHideAnimData, "cbHideAnimData", QRect(20, 150, 161, 17), "Hide Animation Data",
     "Don't add all animation data to the tree view. Performance Increase.\nRecommended to leave on."},
    {&OptionsDialog::cbAnimAutoPlay, "cbAnimAutoPlay", QRect(20, 170, 161, 17), "Animation Auto Play",
     "Play animations when selecting them"},
};

} // namespace

void OptionsDialog::setupUi(QDialog* dialog)
{
    OptionsDialog& ui = *this;
    form::SetUpFixedSizeDialog(dialog, "OptionsDialog", QSize(400, 300));

    VT_NEW(buttonBox, dialog);
    buttonBox->setGeometry(QRect(30, 240, 341, 32));
    buttonBox->setOrientation(Qt::Horizontal);
    buttonBox->setStandardButtons(QDialogButtonBox::Cancel | QDialogButtonBox::Ok);

    VT_NEW(groupBox, dialog);
    groupBox->setGeometry(QRect(10, 10, 381, 91));
    VT_NEW(formLayout, groupBox);
    // Has no parent until AddFolderRow places it in the form layout, which then owns it.
    VT_NEW(horizontalLayout, nullptr);
    VT_NEW(lblGame, groupBox);
    VT_NEW(txtGame, groupBox);
    VT_NEW(btnGame, groupBox);
    AddFolderRow(formLayout, 0, horizontalLayout, lblGame, txtGame, btnGame);
    VT_NEW(horizontalLayout_6, nullptr);
    VT_NEW(label_2, groupBox);
    VT_NEW(txtT2Dir, groupBox);
    VT_NEW(btnT2DirBrowse, groupBox);
    AddFolderRow(formLayout, 1, horizontalLayout_6, label_2, txtT2Dir, btnT2DirBrowse);

    for (const Switch& row : kSwitches)
        form::Create(this->*row.box, row.name, dialog)->setGeometry(row.geometry);

    retranslateUi(dialog);
    // Ok raises accepted() and Cancel raises rejected(), so the dialog's result tells the caller
    // which one was chosen.
    QObject::connect(buttonBox, SIGNAL(accepted()), dialog, SLOT(accept()));
    QObject::connect(buttonBox, SIGNAL(rejected()), dialog, SLOT(reject()));
    QMetaObject::connectSlotsByName(dialog);
}

void OptionsDialog::retranslateUi(QDialog* dialog)
{
    dialog->setWindowTitle(Tr("Options"));
    groupBox->setTitle(Tr("Paths"));
    lblGame->setToolTip(Tr("the folder to the unzipped game.kpf"));
    lblGame->setText(Tr("game Folder"));
    btnGame->setText(Tr("..."));
    label_2->setToolTip(Tr("the folder to the your Turok 2 - Seeds of Evil Folder.\n"
                           "This is the root folder for your mod and should contain\n"
                           "a textures, materials, and anims folders."));
    label_2->setText(Tr("Turok 2 Folder"));
    btnT2DirBrowse->setText(Tr("..."));
    // Starts from the table's width and not from the current one, so a shorter text after a
    // language change lets the box shrink again. With a table width of 161, a hint of 190 gives
    // 190 and a hint of 120 gives 161.
    for (const Switch& row : kSwitches) {
        QCheckBox* box = this->*row.box;
        box->setToolTip(Tr(row.toolTip));
        // Has to come before the resize, because sizeHint() measures the current text.
        box->setText(Tr(row.text));
        // The widths were chosen for another platform's font: never cut a text short.
        box->resize(qMax(row.geometry.width(), box->sizeHint().width()), row.geometry.height());
    }
    // Both folder labels keep one width, so their line edits line up.
    form::FitFixedWidth({lblGame, label_2}, 75);
}

} // namespace Ui
