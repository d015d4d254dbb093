// The view toggles shared by both viewports, the camera reset and the settings
// version stamp.

#include "app/form/ui_mainwindow.h"
#include "app/mainwindow.h"
#include "app/version.h"
#include "viewport/vtopenglwidget.h"

#include <QSettings>

namespace {
const QString kVersion = QString::fromLatin1(vt::kProgramVersion);

// The member is negated rather than read from the action: both start from the same
// setting, so the action's check state follows.
void Toggle(MainWindow* window, bool& flag, const QString& key)
{
    flag = !flag;
    QSettings().setValue(key, flag);
    window->RepaintViewports();
}
} // namespace

void MainWindow::on_actionResetCam_triggered()
{
    VTOpenGLWidget* view = nullptr;
    switch (ui->tabWidget->currentIndex()) {
    case 0: view = ui->openGLWidget; break;
    case 1: view = ui->staticOpenGLWidget; break;
    default: return;
    }
    view->ResetCamera();
    view->update();
}

void MainWindow::StampSettingsVersion(const QString& stored)
{
    if (stored != kVersion)
        QSettings().setValue(QStringLiteral("Version"), kVersion);
}

void MainWindow::on_actionCullBack_triggered()
{
    Toggle(this, backCull, QStringLiteral("BackCull"));
}

void MainWindow::on_actionGround_triggered()
{
    Toggle(this, showGround, QStringLiteral("ShowGround"));
}

void MainWindow::on_actionTransGizmo_triggered()
{
    Toggle(this, showAxisGizmo, QStringLiteral("ShowAxisGizmo"));
}
