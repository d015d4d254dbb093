// Structural actions still to be built.

#include "app/mainwindow.h"

// The bodies are empty on purpose of being placeholders: the main window has its handlers defined
// and links, while triggering one of these actions changes no document and issues no command.
void MainWindow::OnActionAddHotPoint() {}
void MainWindow::OnActionRemoveHotPoint() {}
void MainWindow::OnActionCopyHotPoint() {}
void MainWindow::OnActionPasteHotPoint() {}
void MainWindow::OnActionAddAnimBlock() {}
void MainWindow::OnActionCopyAnimBlock() {}
void MainWindow::OnActionRemoveAnimBlock() {}
void MainWindow::OnActionPasteAnimBlock() {}
void MainWindow::OnActionEditFrameCount() {}
void MainWindow::OnActionEditTranslationCount() {}
void MainWindow::OnActionEditRotationCount() {}
void MainWindow::OnActionAddAnimAction() {}
void MainWindow::OnActionRemoveAnimAction() {}
