/*
 * Passes what the user enters in the rotate and scale dialogs on to the main window, which turns
 * it into undo commands. Apply reads the spin boxes and drops a request that would change nothing,
 * while the 90-degree buttons pass fixed angles and ignore the boxes. The dialogs touch no mesh
 * themselves.
 */
#include "editing/rotatescaledialogs.h"

#include "app/mainwindow.h"
#include "documents/geometryhelpers.h"
#include "editing/ui_rotatescaledialogs.h"

RotateDialog::RotateDialog(QWidget* parent)
    : QDialog(parent)
{
    // The form object is owned here and deleted in the destructor; the widgets it points to are
    // children of the dialog, which deletes them itself.
    ui = new Ui::RotateDialog();
    ui->setupUi(this);
}

RotateDialog::~RotateDialog()
{
    delete ui;
}

void RotateDialog::on_btnApply_clicked()
{
    // Each box holds the angle about its own axis: sbX about X (pitch), sbY about Y
    // (yaw) and sbZ about Z (roll), although sbY stands beside "Roll" and sbZ beside
    // "Yaw".
    const float pitch = float(ui->sbX->value());
    const float yaw = float(ui->sbY->value());
    const float roll = float(ui->sbZ->value());
    // MainWindow::Rotate does not test the angles, so without this an all-zero turn would still
    // push an undo entry.
    if (FuzzyEqual(pitch, 0.0f) && FuzzyEqual(yaw, 0.0f) && FuzzyEqual(roll, 0.0f))
        return;
    gMainWindow->Rotate(pitch, yaw, roll);
}

void RotateDialog::on_btnCancel_clicked()
{
    close();
}

void RotateDialog::on_btnYawM90_clicked()
{
    gMainWindow->Rotate(0.0f, -90.0f, 0.0f);
}

void RotateDialog::on_btnYawP90_clicked()
{
    gMainWindow->Rotate(0.0f, 90.0f, 0.0f);
}

void RotateDialog::on_btnPitchM90_clicked()
{
    gMainWindow->Rotate(-90.0f, 0.0f, 0.0f);
}

void RotateDialog::on_btnPitchP90_clicked()
{
    gMainWindow->Rotate(90.0f, 0.0f, 0.0f);
}

void RotateDialog::on_btnRollM90_clicked()
{
    gMainWindow->Rotate(0.0f, 0.0f, -90.0f);
}

void RotateDialog::on_btnRollP90_clicked()
{
    gMainWindow->Rotate(0.0f, 0.0f, 90.0f);
}

ScaleDialog::ScaleDialog(QWidget* parent)
    : QDialog(parent)
{
    ui = new Ui::ScaleDialog();
    ui->setupUi(this);
}

ScaleDialog::~ScaleDialog()
{
    delete ui;
}

void ScaleDialog::on_btnApply_clicked()
{
    const float factor = float(ui->sbScale->value());
    // A factor of 0 gets past this test and is refused in MainWindow::Scale.
    if (FuzzyEqual(factor, 1.0f))
        return;
    gMainWindow->Scale(factor);
}

void ScaleDialog::on_btnCancel_clicked()
{
    close();
}
