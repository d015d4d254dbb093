// The Export action: the static mesh tab exports its mesh as OBJ into a chosen folder.

#include "app/dialogs.h"
#include "app/form/ui_mainwindow.h"
#include "app/mainwindow.h"
#include "importexport/staticexport.h"

#include <QSettings>

void MainWindow::on_actionExport_triggered()
{
    // Only tab 1 exports; tab 0 answers with a message and other tabs do nothing.
    switch (ui->tabWidget->currentIndex()) {
    case 0:
        dialogs::Information(this, QStringLiteral("Error"), QStringLiteral("No dice!"));
        return;
    case 1: {
        QSettings settings;
        const QString folder =
            dialogs::ExistingDirectory(this, QStringLiteral("Export To Folder"),
                                       settings.value(QStringLiteral("StaticMeshExportPath")).toString());
        // Without a chosen folder the stored one must stay, so the return comes before the write.
        if (folder.isEmpty())
            return;
        // Stored before the export, so the next dialog starts here whatever the export's outcome.
        settings.setValue(QStringLiteral("StaticMeshExportPath"), folder);
        ExportStaticMesh(folder);
        return;
    }
    default:
        return;
    }
}
