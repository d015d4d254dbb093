// The three folder explorers: each lists, folders first, the files of its kind under the
// folder the user picked, and opens one on a double click or, while "Load On Select" is
// on, when it is selected. Their context menus are in app/contextmenus.cpp.

#include "app/dialogs.h"
#include "app/documentkinds.h"
#include "app/form/ui_mainwindow.h"
#include "app/form/vttreeview.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QSignalBlocker>
#include <QTreeWidget>

namespace {

// Stored options read as false when absent; the toggle writes the opposite.
void ToggleStoredOption(const QString& key)
{
    QSettings settings;
    settings.setValue(key, !settings.value(key).toBool());
}

} // namespace

void MainWindow::RefreshExplorer(int kind)
{
    const DocumentKindRow& row = KindRow(kind);
    QTreeWidget* tree = row.explorer(*ui);
    const QString folder = QSettings().value(KindKey(row, "ExplorePath")).toString();
    tree->setHeaderLabel(QDir(folder).dirName());
    // Rebuilding is no selection of the user's: nothing is loaded meanwhile.
    const QSignalBlocker quiet(tree);
    tree->clear();
    if (!folder.isEmpty())
        FillFolderTree(tree, nullptr, folder, QLatin1String(row.suffix));
}

void MainWindow::RefreshSkinnedMeshExplorer()
{
    RefreshExplorer(SkinnedMeshDocument);
}

void MainWindow::RefreshAnimExplorer()
{
    RefreshExplorer(AnimationDocument);
}

void MainWindow::RefreshStaticMeshExplorer()
{
    RefreshExplorer(StaticMeshDocument);
}

void MainWindow::FillFolderTree(QTreeWidget* tree, QTreeWidgetItem* parent, const QString& folder,
                                const QString& suffix)
{
    // Symbolic links are left out, so the scan cannot run in a circle.
    const QFileInfoList entries = QDir(folder).entryInfoList(
        {QStringLiteral("*.") + suffix},
        QDir::Dirs | QDir::Files | QDir::NoSymLinks | QDir::Readable | QDir::Writable | QDir::AllDirs
            | QDir::NoDotAndDotDot,
        QDir::Name | QDir::DirsFirst);
    for (const QFileInfo& entry : entries) {
        auto* item = new QTreeWidgetItem(QStringList{entry.completeBaseName()});
        if (parent)
            parent->addChild(item);
        else
            tree->addTopLevelItem(item);
        if (!entry.isDir()) {
            item->setData(0, Qt::UserRole, entry.filePath());
            continue;
        }
        item->setData(0, Qt::UserRole, QString());
        FillFolderTree(tree, item, entry.filePath(), suffix);
        // A folder with nothing of this kind beneath it is not listed.
        if (item->childCount() == 0)
            delete item;
    }
}

void MainWindow::ChangeExplorerFolder(int kind)
{
    const DocumentKindRow& row = KindRow(kind);
    const QString key = KindKey(row, "ExplorePath");
    const QString folder = dialogs::ExistingDirectory(this, QLatin1String(row.name) + QStringLiteral(" Folder"),
                                                      QSettings().value(key).toString());
    if (folder.isEmpty())
        return;
    QSettings().setValue(key, folder);
    RefreshExplorer(kind);
}

void MainWindow::OpenExplorerItem(int kind, bool onSelection)
{
    const DocumentKindRow& row = KindRow(kind);
    const QString file = ExplorerItemFile(row.explorer(*ui)->currentItem());
    if (file.isEmpty())
        return;
    if (onSelection && !QSettings().value(KindKey(row, "QuickSelect")).toBool())
        return;
    LoadDocument(kind, file, true);
}

void MainWindow::OnActionSkinnedMeshChangeFolder()
{
    ChangeExplorerFolder(SkinnedMeshDocument);
}

void MainWindow::OnActionAnimChangeFolder()
{
    ChangeExplorerFolder(AnimationDocument);
}

void MainWindow::OnActionStaticMeshChangeFolder()
{
    ChangeExplorerFolder(StaticMeshDocument);
}

void MainWindow::OnActionSkinnedMeshQuickSelect()
{
    ToggleStoredOption(QStringLiteral("SkinnedMeshQuickSelect"));
}

void MainWindow::OnActionAnimQuickSelect()
{
    ToggleStoredOption(QStringLiteral("AnimationQuickSelect"));
}

void MainWindow::OnActionStaticMeshQuickSelect()
{
    ToggleStoredOption(QStringLiteral("StaticMeshQuickSelect"));
}

void MainWindow::OnActionAnimSyncSkinSelect()
{
    ToggleStoredOption(QStringLiteral("AnimationSyncSkin"));
}

void MainWindow::OnSkinnedMeshFolderItemDoubleClicked()
{
    OpenExplorerItem(SkinnedMeshDocument, false);
}

void MainWindow::OnAnimFolderItemDoubleClicked()
{
    OpenExplorerItem(AnimationDocument, false);
}

void MainWindow::OnStaticMeshFolderItemDoubleClicked()
{
    OpenExplorerItem(StaticMeshDocument, false);
}

void MainWindow::OnSkinnedMeshFolderItemSelectionChanged()
{
    OpenExplorerItem(SkinnedMeshDocument, true);
}

void MainWindow::OnAnimFolderItemSelectionChanged()
{
    OpenExplorerItem(AnimationDocument, true);
}

void MainWindow::OnStaticMeshFolderItemSelectionChanged()
{
    OpenExplorerItem(StaticMeshDocument, true);
}
