#include "editing/changesizedialog.h"

#include "app/mainwindow.h"
#include "editing/ui_changesizedialog.h"

ChangeSizeDialog::ChangeSizeDialog(QWidget* parent)
    : QDialog(parent, Qt::WindowFlags())
{
    ui = new Ui::ChangeSizeDialog();
    ui->setupUi(this);
    setWindowTitle(gMainWindow->sizeDialogTitle);
    // The minimum first, so that a count below it shows as the minimum.
    ui->spinBox->setMinimum(gMainWindow->sizeDialogMinimum);
    ui->spinBox->setValue(gMainWindow->sizeDialogValue);
}

ChangeSizeDialog::~ChangeSizeDialog()
{
    delete ui;
}

void ChangeSizeDialog::on_buttonBox_accepted()
{
    gMainWindow->sizeDialogValue = ui->spinBox->value();
}
