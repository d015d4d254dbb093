// Main window behaviour still to be built: each slot moves to the file of its concern
// when its behaviour lands.

#include "app/mainwindow.h"
#include <QHostInfo>

void MainWindow::on_treeWidget_itemSelectionChanged() {}
void MainWindow::on_cbNodeSymbolType_currentIndexChanged(int) {}
void MainWindow::on_actionOpen_triggered() {}
void MainWindow::on_actionSaveAs_triggered() {}
void MainWindow::on_actionSave_triggered() {}
void MainWindow::on_actionSaveAll_triggered() {}
void MainWindow::on_staticTreeWidget_itemSelectionChanged() {}
void MainWindow::on_actionImport_triggered() {}
void MainWindow::on_actionScale_triggered() {}
void MainWindow::on_actionRotate_triggered() {}
void MainWindow::on_actionTest_triggered() {}
void MainWindow::on_actionCheckForUpdates_triggered() {}
void MainWindow::on_actionExport_triggered() {}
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
void MainWindow::OnAnimItemSelectionChanged() {}
void MainWindow::OnAnimItemClicked(QTreeWidgetItem*, int) {}
void MainWindow::OnStaticMeshFolderItemSelectionChanged() {}
void MainWindow::OnStaticMeshFolderItemDoubleClicked() {}
void MainWindow::OnSkinnedItemClicked(QTreeWidgetItem*, int) {}

// Folder explorers still to be built.
void MainWindow::RefreshSkinnedMeshExplorer() {}
void MainWindow::RefreshAnimExplorer() {}
void MainWindow::RefreshStaticMeshExplorer() {}

// Model trees and page fillers still to be built.
void MainWindow::BuildSkinnedMeshTree(const QString&) {}
void MainWindow::BuildAnimTree(const QString&) {}
void MainWindow::BuildStaticMeshTree(const QString&) {}
void MainWindow::FillSkinnedMeshProperties() {}
void MainWindow::FillAnimProperties() {}
void MainWindow::FillStaticMeshProperties() {}
