// The console dock's own slots: its context menu and its one action.

#include "app/console.h"
#include "app/form/ui_mainwindow.h"
#include "app/mainwindow.h"

void MainWindow::OnConsoleCustomContextMenu(QPoint pos)
{
    // The menu is built with the window's other context menus; before that there is none.
    if (consoleMenu)
        consoleMenu->exec(ui->consoleList->mapToGlobal(pos));
}

void MainWindow::on_actionConsoleClear_triggered()
{
    gConsole->Clear();
}
