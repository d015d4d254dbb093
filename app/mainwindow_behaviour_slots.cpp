// Main window behaviour still to be built: each slot moves to the file of its concern
// when its behaviour lands.

#include "app/mainwindow.h"
#include <QHostInfo>

void MainWindow::on_treeWidget_itemSelectionChanged() {}
void MainWindow::on_cbNodeSymbolType_currentIndexChanged(int) {}
void MainWindow::on_actionAbout_triggered() {}
void MainWindow::on_actionOpen_triggered() {}
void MainWindow::on_tabWidget_currentChanged(int) {}
void MainWindow::on_actionPreferences_triggered() {}
void MainWindow::on_actionSaveAs_triggered() {}
void MainWindow::on_actionSave_triggered() {}
void MainWindow::on_actionSaveAll_triggered() {}
void MainWindow::on_staticTreeWidget_itemSelectionChanged() {}
void MainWindow::on_actionActorDesc_triggered() {}
void MainWindow::on_actionAnimDesc_triggered() {}
void MainWindow::on_actionSoundDesc_triggered() {}
void MainWindow::on_actionVoiceDesc_triggered() {}
void MainWindow::on_actionParticleDesc_triggered() {}
void MainWindow::on_actionImpactDesc_triggered() {}
void MainWindow::on_actionDamageDesc_triggered() {}
void MainWindow::on_actionImport_triggered() {}
void MainWindow::on_actionScale_triggered() {}
void MainWindow::on_actionRotate_triggered() {}
void MainWindow::on_actionCullBack_triggered() {}
void MainWindow::on_actionTransGizmo_triggered() {}
void MainWindow::on_actionResetCam_triggered() {}
void MainWindow::on_actionGround_triggered() {}
void MainWindow::on_actionTest_triggered() {}
void MainWindow::on_actionCheckForUpdates_triggered() {}
void MainWindow::on_actionExport_triggered() {}
void MainWindow::on_actionSkinnedSaveAs_triggered() {}
void MainWindow::on_actionAnimSaveAs_triggered() {}
void MainWindow::OnUndoCleanChanged(bool) {}
void MainWindow::OnActionSkinnedMeshChangeFolder() {}
void MainWindow::OnActionSkinnedMeshQuickSelect() {}
void MainWindow::OnActionAnimChangeFolder() {}
void MainWindow::OnActionAnimQuickSelect() {}
void MainWindow::OnActionAnimSyncSkinSelect() {}
void MainWindow::OnActionStaticMeshChangeFolder() {}
void MainWindow::OnActionStaticMeshQuickSelect() {}
void MainWindow::OnDBItemChanged(QTableWidgetItem*) {}
void MainWindow::OnDBItemEntered() {}
void MainWindow::OnSpinBoxContextMenu(QPoint) {}
void MainWindow::OnAnimTrackPlayPressed() {}
void MainWindow::OnAnimTrackStopPressed() {}
void MainWindow::OnAnimTrackPosePressed() {}
void MainWindow::OnAnimTrackSliderChanged(int) {}
void MainWindow::OnSkinnedMeshFolderContextMenu(QPoint) {}
void MainWindow::OnSkinnedMeshFolderItemSelectionChanged() {}
void MainWindow::OnSkinnedMeshFolderItemDoubleClicked() {}
void MainWindow::OnAnimFolderContextMenu(QPoint) {}
void MainWindow::OnAnimFolderItemSelectionChanged() {}
void MainWindow::OnAnimFolderItemDoubleClicked() {}
void MainWindow::OnAnimCustomContextMenu(QPoint) {}
void MainWindow::OnAnimItemSelectionChanged() {}
void MainWindow::OnAnimItemClicked(QTreeWidgetItem*, int) {}
void MainWindow::OnStaticMeshFolderContextMenu(QPoint) {}
void MainWindow::OnStaticMeshFolderItemSelectionChanged() {}
void MainWindow::OnStaticMeshFolderItemDoubleClicked() {}
void MainWindow::OnCustomContextMenu(QPoint) {}
void MainWindow::OnSkinnedItemClicked(QTreeWidgetItem*, int) {}
void MainWindow::OnOpenBGColorPicker() {}
void MainWindow::OnSurfSelectChanged(int) {}
void MainWindow::OnMouseSpeedChanged(int) {}
void MainWindow::OnBrightnessChanged(int) {}
void MainWindow::OnStartSetupPaths() {}
