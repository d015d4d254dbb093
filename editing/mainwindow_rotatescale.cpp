// Rotating and scaling the whole mesh of the current tab: the toolbar actions open the
// dialogs, and the dialogs push one whole-mesh command per application.

#include "app/dialogs.h"
#include "app/form/ui_mainwindow.h"
#include "app/mainwindow.h"
#include "editing/meshtransformcommands.h"
#include "editing/rotatescaledialogs.h"

#include <QTabWidget>
#include <QUndoStack>

#include <cmath>

namespace {

constexpr int kSkinnedTab = 0;
constexpr int kStaticTab = 1;

template <typename Dialog>
void RunOnMeshTab(const Ui::MainWindow& ui)
{
    const int tab = ui.tabWidget->currentIndex();
    if (tab != kSkinnedTab && tab != kStaticTab)
        return;
    Dialog dialog(nullptr);
    dialogs::ExecWindowDialog(dialog);
}

} // namespace

void MainWindow::Rotate(float pitch, float yaw, float roll)
{
    // Tab 0 turns the skinned mesh also while its animation is the active document.
    switch (ui->tabWidget->currentIndex()) {
    case kSkinnedTab: skinnedUndoStack->push(new UC_SkinnedMeshRotate(pitch, yaw, roll)); break;
    case kStaticTab: staticUndoStack->push(new UC_StaticMeshRotate(pitch, yaw, roll)); break;
    default: break;
    }
}

void MainWindow::Scale(float factor)
{
    // A mesh scaled by 0 (or by no number) loses its shape.
    if (factor == 0.0f || !std::isfinite(factor))
        return;
    switch (ui->tabWidget->currentIndex()) {
    case kSkinnedTab: skinnedUndoStack->push(new UC_SkinnedMeshScale(factor)); break;
    case kStaticTab: staticUndoStack->push(new UC_StaticMeshScale(factor)); break;
    default: break;
    }
}

void MainWindow::on_actionRotate_triggered()
{
    RunOnMeshTab<RotateDialog>(*ui);
}

void MainWindow::on_actionScale_triggered()
{
    RunOnMeshTab<ScaleDialog>(*ui);
}
