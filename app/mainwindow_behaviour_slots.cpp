// Main window behaviour still to be built: each slot moves to the file of its concern
// when its behaviour lands.

#include "app/mainwindow.h"
#include <QHostInfo>

void MainWindow::on_actionTest_triggered() {}
