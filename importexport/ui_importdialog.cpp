/*
 * Builds the import dialog's widgets at fixed positions and stores each in its member of
 * Ui::ImportDialog. setupUi creates the three stacked pages and the banner, then calls
 * retranslateUi for the texts, which ends in FitTexts to adjust sizes to them. The kOptions table
 * drives both the creation and the labelling of the option check boxes, so a new option is one new
 * row there. The texts need every object to exist, and the connection of slots by name needs every
 * object to be named, so both come at the end of setupUi.
 */
#include "importexport/ui_importdialog.h"

#include "app/form/form_build.h"

namespace Ui {

namespace {

// QCoreApplication::translate gives back the source text when no translation is loaded, so the
// English wording is also the lookup key: changing it loses its translations.
QString Tr(const char* text)
{
    return QCoreApplication::translate("ImportDialog", text);
}

// One option of the "Options" group: a raised box frame in a grid cell whose own grid
// holds the check box.
struct OptionCell
{
    // Pointers to members, not to widgets: the table is shared and constant, and each form
    // resolves them on itself with this->*cell.frame.
    QFrame* ImportDialog::*frame;
    const char* frameName;
    QGridLayout* ImportDialog::*layout;
    const char* layoutName;
    QCheckBox* ImportDialog::*box;
    const char* boxName;
    // Cell in gridLayout_9. Row 2, column 1 is taken by the scale frame, which setupUi adds by
    // hand.
    int row;
    int column;
    const char* text;
    // Null for an option without a tool tip; retranslateUi then sets none.
    const char* toolTip;
};

const char* const kSwapYZToolTip =
    "By default the data is returned in a right-handed coordinate space (which\n"
    "OpenGL prefers). In this space, +X points to the right,\n"
    "+Z points towards the viewer, and +Y points upwards. In the DirectX\n"
    "coordinate space +X points to the right, +Y points upwards, and +Z points\n"
    "away from the viewer";

// Makes each member pointer and its object name from one token, so the two cannot drift apart:
// frame_2 becomes &ImportDialog::frame_2, "frame_2".
#define VT_OPTION(frame, layout, box) &ImportDialog::frame, #frame, &ImportDialog::layout, #layout, &ImportDialog::box, #box
// Rows are created in this order, which is also Qt's default tab order. The numbers of frames and
// layouts do not always match: frame_6 goes with gridLayout_7 and frame_7 with gridLayout_6.
const OptionCell kOptions[] = {
    {VT_OPTION(frame_2, gridLayout_2, cbGenNormals), 0, 0, "Generate Normals",
     "Generates Normals if there are none in the model"},
    {VT_OPTION(frame_3, gridLayout_3, cbFlipUV), 0, 1, "Flip UV Y-Axis", "Flip all UV coordinates along the y-axis"},
    {VT_OPTION(frame_6, gridLayout_7, cbFlipWindingOrder), 0, 2, "Flip Winding Order",
     "Adjusts the output face winding order to be CW (Clock Wise)"},
    {VT_OPTION(frame_4, gridLayout_4, cbCreateKMat), 1, 0, "Create .kmat file",
     "Will create the .kmat file for the model in Turok 2 Folder + kmat Path"},
    {VT_OPTION(frame_5, gridLayout_5, cbCopyTexs), 1, 1, "Copy .png textures",
     "Will copy any .png textures used by the model to the Turok 2 Folder + Texture Folder"},
    {VT_OPTION(frame, gridLayout, cbSwapYZ), 1, 2, "left-handed coordinate space", kSwapYZToolTip},
    {VT_OPTION(frame_7, gridLayout_6, cbRotatePitch), 2, 0, "Rotate Pitch 90", nullptr},
};
#undef VT_OPTION

// The member is taken by reference so that the form's own pointer is filled in; setupUi uses
// this->frame and frame_8 afterwards.
QFrame* NewOptionFrame(QFrame*& member, const char* name, QWidget* parent)
{
    QFrame* frame = form::Create(member, name, parent);
    frame->setFrameShape(QFrame::Box);
    frame->setFrameShadow(QFrame::Raised);
    return frame;
}

QGridLayout* NewFrameGrid(QGridLayout*& member, const char* name, QFrame* frame)
{
    QGridLayout* grid = form::Create(member, name, frame);
    grid->setContentsMargins(2, 2, 2, 2);
    return grid;
}

// One output path row: label (85 wide), line edit, browse button (32 wide).
void FillPathRow(QWidget* row, const QRect& geometry, QHBoxLayout* layout, QLabel* label, QLineEdit* edit,
                 QPushButton* browse)
{
    row->setGeometry(geometry);
    layout->setContentsMargins(0, 0, 0, 0);
    // Only a starting width: FitTexts passes these labels to form::FitFixedWidth once their texts
    // are set. With label and button fixed, the line edit takes the rest of the row.
    label->setFixedWidth(85);
    browse->setFixedWidth(32);
    layout->addWidget(label);
    layout->addWidget(edit);
    layout->addWidget(browse);
}

QLabel* NewPicture(QLabel* label, const QRect& geometry, const char* resource)
{
    label->setGeometry(geometry);
    label->setPixmap(QPixmap(QString::fromLatin1(resource)));
    // The picture is stretched to the label's rectangle without keeping its proportions, so the
    // geometry has to match the image's shape.
    label->setScaledContents(true);
    return label;
}

void SetBold(QLabel* label, bool bold)
{
    // QWidget::font gives a const reference, so a copy is changed and set back.
    QFont font = label->font();
    font.setBold(bold);
    label->setFont(font);
}

} // namespace

void ImportDialog::setupUi(QDialog* dialog)
{
    ImportDialog& ui = *this;
    form::SetUpFixedSizeDialog(dialog, "ImportDialog", QSize(512, 512));

    // The pages sit below the banner, which ends at y 111, and outside it: the banner belongs to
    // the dialog and shows on every page.
    VT_NEW(stackedWidget, dialog);
    stackedWidget->setGeometry(QRect(6, 116, 491, 391));
    stackedWidget->setFrameShape(QFrame::NoFrame);
    stackedWidget->setFrameShadow(QFrame::Plain);

    // ---- start page ----
    VT_NEW(pageStart, nullptr);
    VT_NEW(layoutWidget, pageStart);
    layoutWidget->setGeometry(QRect(0, 0, 491, 25));
    VT_NEW(horizontalLayout_2, layoutWidget);
    horizontalLayout_2->setContentsMargins(0, 0, 0, 0);
    VT_NEW(lblModelPath, layoutWidget);
    lblModelPath->setFixedWidth(50);
    VT_NEW(txtModelPath, layoutWidget);
    VT_NEW(btnModelBrowse, layoutWidget);
    btnModelBrowse->setFixedWidth(32);
    horizontalLayout_2->addWidget(lblModelPath);
    horizontalLayout_2->addWidget(txtModelPath);
    horizontalLayout_2->addWidget(btnModelBrowse);

    VT_NEW(groupBox_2, pageStart);
    groupBox_2->setGeometry(QRect(0, 30, 465, 123));
    VT_NEW(gridLayout_9, groupBox_2);
    gridLayout_9->setContentsMargins(2, 2, 2, 2);
    for (const OptionCell& cell : kOptions) {
        // The local frame hides the member of the same name inside this loop, which is why the
        // member is written this->frame below.
        QFrame* frame = NewOptionFrame(this->*cell.frame, cell.frameName, groupBox_2);
        QGridLayout* grid = NewFrameGrid(this->*cell.layout, cell.layoutName, frame);
        grid->addWidget(form::Create(this->*cell.box, cell.boxName, frame), 0, 0);
        gridLayout_9->addWidget(frame, cell.row, cell.column);
    }
    // Disabling a parent widget disables its children, so the check box takes no input either.
    this->frame->setEnabled(false); // holds only the hidden cbSwapYZ
    // The scale option is not in kOptions because its cell holds a label and a spin box instead of
    // one check box.
    NewOptionFrame(frame_8, "frame_8", groupBox_2);
    NewFrameGrid(gridLayout_8, "gridLayout_8", frame_8);
    VT_NEW(lblScale, frame_8);
    VT_NEW(sbScale, frame_8);
    form::SetPolicy(sbScale, QSizePolicy::Minimum, QSizePolicy::Fixed);
    sbScale->setMinimumWidth(50);
    sbScale->setFocusPolicy(Qt::WheelFocus);
    sbScale->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    sbScale->setFrame(true);
    sbScale->setButtonSymbols(QAbstractSpinBox::NoButtons);
    sbScale->setKeyboardTracking(true);
    // Decimals come before range and value because QDoubleSpinBox rounds both to the decimals in
    // force; the default is 2. Zero and negative scales lie within the range, so the form lets
    // them through.
    sbScale->setDecimals(6);
    sbScale->setRange(-1000000.0, 1000000.0);
    sbScale->setValue(1.0);
    gridLayout_8->addWidget(lblScale, 0, 0);
    gridLayout_8->addWidget(sbScale, 0, 1);
    gridLayout_9->addWidget(frame_8, 2, 1);

    VT_NEW(groupBox, pageStart);
    groupBox->setEnabled(true);
    groupBox->setGeometry(QRect(0, 190, 491, 111));
    // The rows are created as kmat, texture, Turok 2 folder, but their y positions 50, 80 and 20
    // show the Turok 2 folder on top. The default tab order follows creation, not position.
    VT_NEW(layoutWidget_3, groupBox);
    VT_NEW(horizontalLayout_7, layoutWidget_3);
    VT_NEW(label_4, layoutWidget_3);
    VT_NEW(txtkmatPath, layoutWidget_3);
    VT_NEW(btnkmatPathBrowse, layoutWidget_3);
    FillPathRow(layoutWidget_3, QRect(10, 50, 471, 25), horizontalLayout_7, label_4, txtkmatPath, btnkmatPathBrowse);
    VT_NEW(layoutWidget_4, groupBox);
    VT_NEW(horizontalLayout_8, layoutWidget_4);
    VT_NEW(label_5, layoutWidget_4);
    VT_NEW(txtTextureDir, layoutWidget_4);
    VT_NEW(btnTextureDirBrowse, layoutWidget_4);
    FillPathRow(layoutWidget_4, QRect(10, 80, 471, 25), horizontalLayout_8, label_5, txtTextureDir,
                btnTextureDirBrowse);
    VT_NEW(layoutWidget1, groupBox);
    VT_NEW(horizontalLayout_6, layoutWidget1);
    VT_NEW(label_2, layoutWidget1);
    VT_NEW(txtT2Dir, layoutWidget1);
    VT_NEW(btnT2DirBrowse, layoutWidget1);
    FillPathRow(layoutWidget1, QRect(10, 20, 471, 25), horizontalLayout_6, label_2, txtT2Dir, btnT2DirBrowse);

    VT_NEW(btnCancel, pageStart)->setGeometry(QRect(410, 352, 75, 31));
    // The right edge is 243 + 161 = 404, six pixels short of Cancel at 410. FitTexts keeps that
    // edge when it widens the button.
    VT_NEW(btnImport, pageStart)->setGeometry(QRect(243, 352, 161, 31));
    // The page had no parent until here; the stack takes ownership. The order of the addWidget
    // calls fixes the indexes: 0 start, 1 success, 2 error.
    stackedWidget->addWidget(pageStart);

    // ---- success page ----
    VT_NEW(pageSuccess, nullptr);
    // The y positions of this label and of the list below are for a text 41 high; FitTexts moves
    // both when the text is taller.
    VT_NEW(label, pageSuccess)->setGeometry(QRect(0, 50, 491, 20));
    VT_NEW(lblSuccessText, pageSuccess)->setGeometry(QRect(60, 0, 431, 41));
    SetBold(lblSuccessText, false);
    lblSuccessText->setAlignment(Qt::AlignLeading | Qt::AlignLeft | Qt::AlignTop);
    VT_NEW(listSuccess, pageSuccess)->setGeometry(QRect(0, 70, 491, 281));
    VT_NEW(btnSuccess, pageSuccess)->setGeometry(QRect(410, 360, 81, 31));
    NewPicture(VT_NEW(label_3, pageSuccess), QRect(0, 0, 48, 48), ":/Images/Icons/checkmark.png");
    stackedWidget->addWidget(pageSuccess);

    // ---- error page ----
    VT_NEW(pageError, nullptr);
    VT_NEW(lblError, pageError)->setGeometry(QRect(60, 0, 431, 41));
    SetBold(lblError, true);
    lblError->setAlignment(Qt::AlignLeading | Qt::AlignLeft | Qt::AlignTop);
    // Error texts wider than 431 pixels wrap instead of being cut at the label's edge.
    lblError->setWordWrap(true);
    VT_NEW(listErrors, pageError)->setGeometry(QRect(0, 60, 491, 291));
    VT_NEW(btnErrorBack, pageError)->setGeometry(QRect(410, 360, 81, 31));
    NewPicture(VT_NEW(label_6, pageError), QRect(0, 0, 48, 48), ":/Images/Icons/error.png");
    stackedWidget->addWidget(pageError);

    VT_NEW(banner, dialog);
    form::SetPolicy(banner, QSizePolicy::Expanding, QSizePolicy::Preferred);
    NewPicture(banner, QRect(20, 0, 471, 111), ":/Images/textures/ImportDataBanner.png");

    // Dereferences the labelled widgets of all pages, so it cannot move above their creation.
    retranslateUi(dialog);
    stackedWidget->setCurrentIndex(0);
    // Qt matches slots called on_<object>_<signal> to children by object name; a widget created or
    // renamed after this call would not be connected.
    QMetaObject::connectSlotsByName(dialog);
}

// Can run again for a change of language, but only after setupUi. It puts back the default message
// texts on the success and error pages, replacing what was set there.
void ImportDialog::retranslateUi(QDialog* dialog)
{
    dialog->setWindowTitle(Tr("Import"));
    lblModelPath->setText(Tr("Model"));
    btnModelBrowse->setText(Tr("..."));
    groupBox_2->setTitle(Tr("Options"));
    for (const OptionCell& cell : kOptions) {
        QCheckBox* box = this->*cell.box;
        box->setText(Tr(cell.text));
        if (cell.toolTip)
            box->setToolTip(Tr(cell.toolTip));
    }
    lblScale->setText(Tr("Scale"));
    groupBox->setTitle(Tr("Output Paths"));
    label_2->setText(Tr("Turok 2 Folder"));
    label_4->setText(Tr("kmat Path"));
    label_5->setText(Tr("Texture Folder"));
    for (QPushButton* browse : {btnT2DirBrowse, btnkmatPathBrowse, btnTextureDirBrowse})
        browse->setText(Tr("..."));
    btnCancel->setText(Tr("Cancel"));
    btnImport->setText(Tr("Import to Static Mesh!"));
    label->setText(Tr("Warnings and Info"));
    // FitTexts measures this label, line breaks included, so code that sets another text has to
    // call it again.
    lblSuccessText->setText(Tr("Successfully imported 'model.fbx' to Static Mesh\nSuccessfully copied textures\n"));
    btnSuccess->setText(Tr("Finish"));
    lblError->setText(Tr("Error importing 'model.fbx'"));
    btnErrorBack->setText(Tr("Back"));
    // Last, because the size hints it reads depend on the texts set above.
    FitTexts();
}

// The sizes were chosen for another platform's font: no text is cut short. The options
// group grows up to the page's width, the path labels to their texts' width, the Import
// button to the left, and the list of the success page makes room below its text.
void ImportDialog::FitTexts()
{
    // At least 465, at most the stack's width of 491: a minimum of 480 gives 480, one of 600 gives
    // 491.
    const int optionsWidth = qBound(465, gridLayout_9->totalMinimumSize().width(), stackedWidget->width());
    groupBox_2->resize(optionsWidth, groupBox_2->height());
    form::FitFixedWidth({label_2, label_4, label_5}, 85);
    const int importWidth = qMax(161, btnImport->sizeHint().width());
    // Grows to the left with the right edge held at 404: a width of 161 starts at 243, a width of
    // 200 at 204.
    btnImport->setGeometry(404 - importWidth, 352, importWidth, 31);
    const int textHeight = qMax(41, lblSuccessText->sizeHint().height());
    lblSuccessText->resize(lblSuccessText->width(), textHeight);
    label->move(0, textHeight + 9);
    // The list gives up what the text gains, so its bottom stays at 351, above the Finish button
    // at 360. A text 61 high puts the label at 70 and the list at 90 with height 261.
    listSuccess->setGeometry(0, textHeight + 29, 491, 281 - (textHeight - 41));
}
} // namespace Ui
