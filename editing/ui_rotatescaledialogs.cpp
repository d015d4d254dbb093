#include "editing/ui_rotatescaledialogs.h"

#include "app/form/form_build.h"

namespace Ui {

namespace {

// A value box without arrows, 50 to 75 pixels wide, showing six decimals. The decimals
// are set before the range, which is rounded to them.
void SetUpValueBox(QDoubleSpinBox* box, double minimum, double maximum, double value)
{
    box->setMinimumWidth(50);
    box->setMaximumWidth(75);
    box->setFrame(true);
    box->setButtonSymbols(QAbstractSpinBox::NoButtons);
    box->setDecimals(6);
    box->setRange(minimum, maximum);
    box->setValue(value);
}

// One angle column: the -90 and +90 buttons above the label and its box.
void AssembleColumn(QHBoxLayout* columns, QVBoxLayout* column, QHBoxLayout* buttons, QPushButton* minus,
                    QPushButton* plus, QHBoxLayout* boxRow, QLabel* label, QDoubleSpinBox* box)
{
    buttons->addWidget(minus);
    buttons->addWidget(plus);
    column->addLayout(buttons);
    SetUpValueBox(box, -1000000.0, 1000000.0, 0.0);
    boxRow->addWidget(label);
    boxRow->addWidget(box);
    column->addLayout(boxRow);
    columns->addLayout(column);
}

} // namespace

void RotateDialog::setupUi(QDialog* dialog)
{
    RotateDialog& ui = *this;
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("RotateDialog"));
    dialog->resize(341, 88);
    dialog->setMinimumSize(QSize(341, 88));
    dialog->setMaximumSize(QSize(600, 600));

    VT_NEW(btnApply, dialog)->setGeometry(QRect(180, 60, 75, 23));
    VT_NEW(btnCancel, dialog)->setGeometry(QRect(260, 60, 75, 23));
    VT_NEW(widget, dialog)->setGeometry(QRect(0, 0, 341, 51));
    VT_NEW(horizontalLayout_7, widget)->setContentsMargins(0, 0, 0, 0);

    // Left to right: Yaw, Pitch, Roll.
    VT_NEW(verticalLayout_2, nullptr);
    VT_NEW(horizontalLayout_4, nullptr);
    VT_NEW(btnYawM90, widget);
    VT_NEW(btnYawP90, widget);
    VT_NEW(horizontalLayout_3, nullptr);
    VT_NEW(lblZ, widget);
    VT_NEW(sbZ, widget);
    AssembleColumn(horizontalLayout_7, verticalLayout_2, horizontalLayout_4, btnYawM90, btnYawP90, horizontalLayout_3,
                   lblZ, sbZ);

    VT_NEW(verticalLayout, nullptr);
    VT_NEW(horizontalLayout, nullptr);
    VT_NEW(btnPitchM90, widget);
    VT_NEW(btnPitchP90, widget);
    VT_NEW(horizontalLayout_2, nullptr);
    VT_NEW(lblX, widget);
    VT_NEW(sbX, widget);
    AssembleColumn(horizontalLayout_7, verticalLayout, horizontalLayout, btnPitchM90, btnPitchP90, horizontalLayout_2,
                   lblX, sbX);

    VT_NEW(verticalLayout_3, nullptr);
    VT_NEW(horizontalLayout_6, nullptr);
    VT_NEW(btnRollM90, widget);
    VT_NEW(btnRollP90, widget);
    VT_NEW(horizontalLayout_5, nullptr);
    VT_NEW(lblY, widget);
    VT_NEW(sbY, widget);
    AssembleColumn(horizontalLayout_7, verticalLayout_3, horizontalLayout_6, btnRollM90, btnRollP90, horizontalLayout_5,
                   lblY, sbY);

    retranslateUi(dialog);
    // Each angle label keeps its own width, widened where its text needs more.
    for (QLabel* label : {lblZ, lblX, lblY})
        form::FitFixedWidth({label}, 24);
    QMetaObject::connectSlotsByName(dialog);
}

void RotateDialog::retranslateUi(QDialog* dialog)
{
    const auto tr = [](const char* text) { return QCoreApplication::translate("RotateDialog", text); };
    dialog->setWindowTitle(tr("Rotate"));
    btnApply->setText(tr("Apply"));
    btnCancel->setText(tr("Close"));
    for (QPushButton* minus : {btnYawM90, btnPitchM90, btnRollM90})
        minus->setText(tr("-90"));
    for (QPushButton* plus : {btnYawP90, btnPitchP90, btnRollP90})
        plus->setText(tr("+90"));
    lblZ->setText(tr("Yaw"));
    lblX->setText(tr("Pitch"));
    lblY->setText(tr("Roll"));
}

void ScaleDialog::setupUi(QDialog* dialog)
{
    ScaleDialog& ui = *this;
    form::SetUpFixedSizeDialog(dialog, "ScaleDialog", QSize(172, 72));

    VT_NEW(lblScale, dialog);
    VT_NEW(btnCancel, dialog)->setGeometry(QRect(90, 40, 75, 23));
    VT_NEW(btnApply, dialog)->setGeometry(QRect(10, 40, 75, 23));
    VT_NEW(sbScale, dialog)->setGeometry(QRect(60, 10, 75, 20));
    // A factor goes no lower than 0.000001, so a scale can always be taken back.
    SetUpValueBox(sbScale, 0.000001, 1000000.0, 1.0);

    retranslateUi(dialog);
    // 32 wide at x 30, or wider to the left: it ends where it would, beside the box.
    const int width = form::FitFixedWidth({lblScale}, 32);
    lblScale->setGeometry(QRect(62 - width, 10, width, 20));
    QMetaObject::connectSlotsByName(dialog);
}

void ScaleDialog::retranslateUi(QDialog* dialog)
{
    const auto tr = [](const char* text) { return QCoreApplication::translate("ScaleDialog", text); };
    dialog->setWindowTitle(tr("Scale"));
    lblScale->setText(tr("Scale"));
    btnApply->setText(tr("Apply"));
    btnCancel->setText(tr("Close"));
}

} // namespace Ui
