// Update check and master-server query still to be built.

#include "app/mainwindow.h"
#include <QHostInfo>

void MainWindow::NetworkReplyFinished(QNetworkReply*) {}
void MainWindow::DoUpdateCheck() {}
void MainWindow::T2ServerNameToIP(QHostInfo) {}
void MainWindow::ReadPendingDatagrams() {}
