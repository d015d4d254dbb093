// The preferences and about dialogs as the window opens them, and the start-up check
// that asks for the folders the editor works against.

#include "app/aboutdialog.h"
#include "app/dialogs.h"
#include "app/mainwindow.h"
#include "app/preferencesdialog.h"

#include <QDir>
#include <QSettings>

namespace {

// The window's dialogs have no parent and no context-help button, run modally and are
// gone when they close; nothing is read from them afterwards.
template <typename Dialog>
void RunWindowDialog()
{
    Dialog dialog(nullptr);
    dialogs::ExecWindowDialog(dialog);
}

// Only the game folder is looked for: a mod folder that is named but missing is left
// to the user.
bool FolderPathsNeedSetup(const QString& gamePath, const QString& outputDir)
{
    return gamePath.isEmpty() || outputDir.isEmpty() || !QDir(gamePath).exists();
}

} // namespace

void MainWindow::on_actionPreferences_triggered()
{
    RunWindowDialog<OptionsDialog>();
}

void MainWindow::on_actionAbout_triggered()
{
    RunWindowDialog<AboutDialog>();
}

void MainWindow::OnStartSetupPaths()
{
    const QSettings settings;
    if (!FolderPathsNeedSetup(settings.value(QStringLiteral("GamePath")).toString(),
                              settings.value(QStringLiteral("OutputDir")).toString()))
        return;
    dialogs::Message message;
    message.parent = this;
    message.title = tr("Setup Folder Paths");
    message.text = tr("Please setup your folder paths before using Vantorel. Thank you!");
    dialogs::Show(message);
    RunWindowDialog<OptionsDialog>();
}
