// Master-server query still to be built.

#include "app/mainwindow.h"
#include <QHostInfo>

void MainWindow::T2ServerNameToIP(QHostInfo) {}
void MainWindow::ReadPendingDatagrams() {}
