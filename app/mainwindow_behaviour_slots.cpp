// Main window behaviour still to be built: each slot moves to the file of its concern
// when its behaviour lands.

#include "app/mainwindow.h"
#include <QHostInfo>

void MainWindow::on_actionOpen_triggered() {}
void MainWindow::on_actionSaveAs_triggered() {}
void MainWindow::on_actionSave_triggered() {}
void MainWindow::on_actionSaveAll_triggered() {}
void MainWindow::on_actionImport_triggered() {}
void MainWindow::on_actionScale_triggered() {}
void MainWindow::on_actionRotate_triggered() {}
void MainWindow::on_actionTest_triggered() {}
void MainWindow::on_actionSkinnedSaveAs_triggered() {}
void MainWindow::on_actionAnimSaveAs_triggered() {}
void MainWindow::OnActionSkinnedMeshChangeFolder() {}
void MainWindow::OnActionSkinnedMeshQuickSelect() {}
void MainWindow::OnActionAnimChangeFolder() {}
void MainWindow::OnActionAnimQuickSelect() {}
void MainWindow::OnActionAnimSyncSkinSelect() {}
void MainWindow::OnActionStaticMeshChangeFolder() {}
void MainWindow::OnActionStaticMeshQuickSelect() {}
void MainWindow::OnSkinnedMeshFolderItemSelectionChanged() {}
void MainWindow::OnSkinnedMeshFolderItemDoubleClicked() {}
void MainWindow::OnAnimFolderItemSelectionChanged() {}
void MainWindow::OnAnimFolderItemDoubleClicked() {}
void MainWindow::OnStaticMeshFolderItemSelectionChanged() {}
void MainWindow::OnStaticMeshFolderItemDoubleClicked() {}

// Folder explorers still to be built.
void MainWindow::RefreshSkinnedMeshExplorer() {}
void MainWindow::RefreshAnimExplorer() {}
void MainWindow::RefreshStaticMeshExplorer() {}
