// The Import action: the import dialog for the document of the shown tab.

#include "app/dialogs.h"
#include "app/form/ui_mainwindow.h"
#include "app/mainwindow.h"
#include "importexport/importdialog.h"

void MainWindow::on_actionImport_triggered()
{
    // Tab 0 imports to the skinned mesh, tab 1 to the static mesh; the other tabs hold none.
    const int target = ui->tabWidget->currentIndex();
    if (target != 0 && target != 1)
        return;
    ImportDialog dialog(nullptr);
    dialog.SetTarget(target);
    dialogs::ExecWindowDialog(dialog);
}
