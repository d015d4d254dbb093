// Opening, asking and saving the three documents. A file replaces a document only when
// it was read whole and passed its kind's check; an unsaved document is offered for
// saving before anything replaces it or the window closes, and goes only once it was
// saved or let go; documents are written through a save-file, so a failed save leaves
// the file that was there.

#include "app/dialogs.h"
#include "app/documentkinds.h"
#include "app/form/ui_mainwindow.h"
#include "app/form/vttreeview.h"
#include "documents/animfile.h"
#include "documents/skinnedmesh.h"
#include "documents/staticmesh.h"
#include "viewport/glmesh.h"
#include "viewport/playback.h"
#include "viewport/vtopenglwidget.h"

#include <QFileInfo>
#include <QSettings>
#include <QSignalBlocker>
#include <QSlider>
#include <QTreeWidget>
#include <QUndoStack>

#include <optional>

namespace {

// The global object stays where it is and only its content changes, so pointers to it remain good.
// A file that reads well but fails IsValid counts as a failure too.
bool OpenSkinnedMesh(const QString& path)
{
    SkinnedMesh read;
    if (read.Read(path) || !read.IsValid())
        return true;
    gSkinnedMesh->CopyFrom(read);
    return false;
}

// For an animation, a successful Read is the whole check.
bool OpenAnimation(const QString& path)
{
    AnimFile read;
    if (read.Read(path))
        return true;
    gAnimFile->CopyFrom(read);
    return false;
}

bool OpenStaticMesh(const QString& path)
{
    StaticMesh read;
    if (read.Read(path) || !read.IsValid())
        return true;
    gStaticMesh->CopyFrom(read);
    return false;
}

bool WriteSkinnedMesh(const QString& path)
{
    return gSkinnedMesh->Write(path);
}

// The file holds the blocks by id while the open document keeps its own order.
bool WriteAnimation(const QString& path)
{
    AnimFile sorted;
    sorted.CopyFrom(*gAnimFile);
    sorted.SortBlocksByAnimID();
    return sorted.Write(path);
}

bool WriteStaticMesh(const QString& path)
{
    return gStaticMesh->Write(path);
}

// KindRow uses the kind as the index, so the rows must stay in the order of the kind constants.
// MaybeSaveAll and Save All walk the same order. The skinned mesh and the animation share one
// viewport; the static mesh has its own.
const DocumentKindRow kKinds[] = {
    {MainWindow::SkinnedMeshDocument, "Skinned Mesh", "SkinnedMesh", "skinnedmesh", &MainWindow::skinnedPath,
     &MainWindow::skinnedUndoStack, [](const Ui::MainWindow& ui) -> QTreeWidget* { return ui.treeWidget; },
     [](const Ui::MainWindow& ui) -> QTreeWidget* { return ui.treeWidgetFolder; },
     [](const Ui::MainWindow& ui) { return ui.openGLWidget; }, OpenSkinnedMesh, WriteSkinnedMesh,
     [](GLMesh& mesh) { mesh.BuildFromSkinnedMesh(gSkinnedMesh); }, &MainWindow::BuildSkinnedMeshTree, true, false},
    {MainWindow::AnimationDocument, "Animation", "Animation", "anim", &MainWindow::animPath,
     &MainWindow::animUndoStack, [](const Ui::MainWindow& ui) -> QTreeWidget* { return ui.animTreeWidget; },
     [](const Ui::MainWindow& ui) -> QTreeWidget* { return ui.animTreeWidgetFolder; },
     [](const Ui::MainWindow& ui) { return ui.openGLWidget; }, OpenAnimation, WriteAnimation, nullptr,
     &MainWindow::BuildAnimTree, false, false},
    {MainWindow::StaticMeshDocument, "Static Mesh", "StaticMesh", "staticmesh", &MainWindow::staticPath,
     &MainWindow::staticUndoStack, [](const Ui::MainWindow& ui) { return ui.staticTreeWidget; },
     [](const Ui::MainWindow& ui) { return ui.staticTreeWidgetFolder; },
     [](const Ui::MainWindow& ui) { return ui.staticOpenGLWidget; }, OpenStaticMesh, WriteStaticMesh,
     [](GLMesh& mesh) { mesh.BuildFromStaticMesh(gStaticMesh); }, &MainWindow::BuildStaticMeshTree, false, true},
};

const QString kFileError = QStringLiteral("File error");

// An explorer load of an animation starts it from frame 0, playing when "AnimationAutoPlay" says so.
void RestartPlayback(QSlider* track)
{
    // Reads gAnimFile, so it must run after the new animation has been copied in. The first block
    // alone sets the track's length: 30 frames give positions 0 to 29, no blocks give just 0.
    gAnimTime = 0.0f;
    gAnimIndex = 0;
    gPlayMode = QSettings().value(QStringLiteral("AnimationAutoPlay")).toBool() ? 1 : 0;
    const int frames = gAnimFile->blocks.isEmpty() ? 0 : gAnimFile->blocks.first()->frames.size();
    // The value goes first: with the track at 50 and a new maximum of 29, the other order would
    // make the slider report 29 before it reports 0.
    track->setValue(0);
    track->setMaximum(qMax(0, frames - 1));
}

} // namespace

// Callers rule out NoDocument beforehand, since the assertion is gone in builds without debug
// checks and the kind is used directly as an index.
const DocumentKindRow& KindRow(int kind)
{
    Q_ASSERT(kind >= MainWindow::SkinnedMeshDocument && kind <= MainWindow::StaticMeshDocument);
    return kKinds[kind];
}

QString KindKey(const DocumentKindRow& row, const char* what)
{
    return QLatin1String(row.keyPrefix) + QLatin1String(what);
}

QString KindFilter(const DocumentKindRow& row)
{
    return QStringLiteral("%1 (*.%2)").arg(QLatin1String(row.name), QLatin1String(row.suffix));
}

// A null item, as a tree without a current item gives, counts as having no file.
QString ExplorerItemFile(const QTreeWidgetItem* item)
{
    return item ? item->data(0, Qt::UserRole).toString() : QString();
}

// ---- loading and opening ------------------------------------------------------------------

void MainWindow::LoadSkinnedMesh(const QString& path)
{
    LoadDocument(SkinnedMeshDocument, path, true);
}

// Also the way FollowWithAnimation loads its match, so that animation starts from frame 0 as well.
void MainWindow::LoadAnimation(const QString& path)
{
    LoadDocument(AnimationDocument, path, true);
}

void MainWindow::LoadStaticMesh(const QString& path)
{
    LoadDocument(StaticMeshDocument, path, true);
}

// This and its two siblings skip the unsaved-changes question, the mesh rebuild and the clearing
// of the undo stack, all of which LoadDocument adds. They return true on failure.
bool MainWindow::OpenSkinnedMeshFile(const QString& path)
{
    return OpenDocumentFile(SkinnedMeshDocument, path);
}

bool MainWindow::OpenAnimationFile(const QString& path)
{
    return OpenDocumentFile(AnimationDocument, path);
}

bool MainWindow::OpenStaticMeshFile(const QString& path)
{
    return OpenDocumentFile(StaticMeshDocument, path);
}

// The full replacement of a document: ask about unsaved changes, read the file, rebuild the mesh,
// repaint, then drop the undo history. An early return at the question or at the read leaves the
// open document and its undo steps in place.
void MainWindow::LoadDocument(int kind, const QString& path, bool fromExplorer)
{
    const DocumentKindRow& row = KindRow(kind);
    if (!MaybeSave(this->*row.stack, this->*row.path, QLatin1String(row.name), kind))
        return;
    VTOpenGLWidget* viewport = row.viewport(*ui);
    // The skinned viewport hears nothing while its mesh or animation is replaced.
    std::optional<QSignalBlocker> quiet;
    // The blocker lives until the function returns, so it also covers the animation load that
    // FollowWithAnimation may start; that nested load's own blocker restores the blocked state,
    // not the unblocked one.
    if (viewport == ui->openGLWidget)
        quiet.emplace(viewport);
    // The warning has already been shown by OpenDocumentFile.
    if (OpenDocumentFile(kind, path))
        return;
    // Done before the repaint is requested, so that the new mesh is what gets drawn.
    if (row.rebuildMesh)
        row.rebuildMesh(*viewport->model);
    if (kind == AnimationDocument && fromExplorer)
        RestartPlayback(ui->sliderAnimTrack);
    viewport->update();
    (this->*row.stack)->clear();
    // Comes last because the animation load asks its own unsaved-changes question. Cancelling that
    // one keeps the old animation beside the new mesh.
    if (kind == SkinnedMeshDocument && fromExplorer && QSettings().value(QStringLiteral("AnimationSyncSkin")).toBool())
        FollowWithAnimation(path);
}

// Returns true on failure, after warning the user; path, title, tree and saved flag then still
// describe the old document.
bool MainWindow::OpenDocumentFile(int kind, const QString& path)
{
    const DocumentKindRow& row = KindRow(kind);
    if (row.open(path)) {
        dialogs::Warning(this, kFileError, QStringLiteral("Failed to open\n%1").arg(path));
        return true;
    }
    // The flag first: the title reads it.
    savedFlags[kind] = true;
    this->*row.path = path;
    UpdateWindowTitle(path);
    const QFileInfo file(path);
    (this->*row.buildTree)(row.treeTakesFileName ? file.fileName() : file.completeBaseName());
    return false;
}

void MainWindow::on_actionOpen_triggered()
{
    const int kind = ShownDocumentKind();
    if (kind == NoDocument)
        return;
    const DocumentKindRow& row = KindRow(kind);
    QSettings settings;
    // Opening and saving remember their folders under separate keys, LoadPath and SavePath.
    const QString key = KindKey(row, "LoadPath");
    const QString file = dialogs::OpenFileName(this, QStringLiteral("Open ") + QLatin1String(row.name),
                                               settings.value(key).toString(), KindFilter(row));
    if (file.isEmpty())
        return;
    // Stored before the load, so the folder is remembered even when the file fails to open or the
    // user cancels the unsaved-changes question.
    settings.setValue(key, QFileInfo(file).absolutePath());
    // Passing false means that a file opened from the menu neither restarts playback nor brings
    // its animation along.
    LoadDocument(kind, file, false);
}

// ---- the animation of the same name -----------------------------------------------------------

void MainWindow::FollowWithAnimation(const QString& meshPath)
{
    const QFileInfo mesh(meshPath);
    // The complete base name drops only the last suffix: "hero.v2.skinnedmesh" looks for
    // "hero.v2.anim".
    const QList<QTreeWidgetItem*> found = FindAnimExplorerItems(mesh.completeBaseName());
    if (found.isEmpty())
        return;
    // A file in a folder of the mesh's folder name wins; else the shortest folder path,
    // the first met among equals.
    const QString folderName = mesh.dir().dirName();
    QTreeWidgetItem* chosen = nullptr;
    for (QTreeWidgetItem* item : found) {
        // For a mesh in ".../knight", "/anims/knight/hero.anim" is taken even if
        // "/anims/hero.anim" has the shorter path.
        if (QFileInfo(ExplorerItemFile(item)).dir().dirName() == folderName) {
            chosen = item;
            break;
        }
    }
    if (!chosen) {
        chosen = found.first();
        // Length is counted in characters, not folder levels: "/anims" (6) beats "/anims/old"
        // (10). The strict comparison below keeps the earlier item on a tie.
        int shortest = 999999;
        for (QTreeWidgetItem* item : found) {
            const int length = QFileInfo(ExplorerItemFile(item)).path().length();
            if (length < shortest) {
                shortest = length;
                chosen = item;
            }
        }
    }
    {
        // With the animation explorer's load-on-select option on, selecting the item would itself
        // load the file; the blocker leaves that decision to the comparison below.
        const QSignalBlocker quiet(ui->animTreeWidgetFolder);
        ui->animTreeWidgetFolder->setCurrentItem(chosen);
    }
    const QString file = ExplorerItemFile(chosen);
    // An animation that is already open is not read again, which keeps its unsaved edits and its
    // playback position.
    if (file != animPath)
        LoadAnimation(file);
}

// Matches come in the order the tree shows them from top to bottom, and FollowWithAnimation relies
// on that for its "first met".
QList<QTreeWidgetItem*> MainWindow::FindAnimExplorerItems(const QString& baseName) const
{
    QList<QTreeWidgetItem*> found;
    const QTreeWidget* tree = ui->animTreeWidgetFolder;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        FindAnimExplorerItemsIn(baseName, tree->topLevelItem(i), found);
    return found;
}

void MainWindow::FindAnimExplorerItemsIn(const QString& baseName, QTreeWidgetItem* item,
                                         QList<QTreeWidgetItem*>& found)
{
    const QString file = ExplorerItemFile(item);
    // Folders carry no file and are never picked.
    if (!file.isEmpty() && QFileInfo(file).completeBaseName() == baseName)
        found.append(item);
    for (int c = 0; c < item->childCount(); ++c)
        FindAnimExplorerItemsIn(baseName, item->child(c), found);
}

// ---- the unsaved-changes question ----------------------------------------------------------------

bool MainWindow::MaybeSave(QUndoStack* stack, const QString& path, const QString& kindName, int kind)
{
    // Both must hold: the flag can mark a document as unsaved even while its undo stack is clean.
    if (stack->isClean() && savedFlags[kind])
        return true;
    // Both values go in with a single arg call, so a path that itself contains "%2" is left as it
    // is.
    const QMessageBox::StandardButton answer = dialogs::Question(
        this, QStringLiteral("Unsaved changes"), QStringLiteral("Would you like to save the %2?\n\n%1").arg(path, kindName),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
    switch (answer) {
    // A failed save, or a Save As left without a file, keeps the document as Cancel does.
    case QMessageBox::Yes: return !SaveByKind(kind);
    case QMessageBox::No: return true;
    // Covers Cancel and also NoButton, which dialogs::Show returns for a box closed without one of
    // its buttons.
    default: return false;
    }
}

// Stops at the first document the user keeps back; those saved before it stay saved.
bool MainWindow::MaybeSaveAll()
{
    for (const DocumentKindRow& row : kKinds) {
        if (!MaybeSave(this->*row.stack, this->*row.path, QLatin1String(row.name), row.kind))
            return false;
    }
    return true;
}

// ---- saving ---------------------------------------------------------------------------------

bool MainWindow::HasFile(int kind) const
{
    const DocumentKindRow& row = KindRow(kind);
    const QString& path = this->*row.path;
    // The bare kind name, such as "Skinned Mesh", can stand in the path of a document without a
    // file, so it counts as none.
    return !path.isEmpty() && path != QLatin1String(row.name);
}

bool MainWindow::SaveByKind(int kind)
{
    // Nothing to save is no failure, so this returns false like a successful save.
    if (kind < SkinnedMeshDocument || kind > StaticMeshDocument)
        return false;
    // A document that never had a file is not written under its kind name in the
    // working folder: it goes through Save As.
    return HasFile(kind) ? SaveDocument(kind, this->*KindRow(kind).path) : SaveDocumentAs(kind);
}

// Returns true on failure. The path may be a reference to the document's own path member, as
// SaveByKind passes it, so the assignment below can be a self-assignment, which QString handles.
bool MainWindow::SaveDocument(int kind, const QString& path)
{
    const DocumentKindRow& row = KindRow(kind);
    // After a failed write the path, flag and undo stack are untouched, so the document still
    // counts as unsaved.
    if (row.write(path)) {
        dialogs::Warning(this, kFileError, QStringLiteral("Failed to save\n%1").arg(path));
        return true;
    }
    this->*row.path = path;
    // Set ahead of the title update, which reads it.
    savedFlags[kind] = true;
    UpdateWindowTitle(path);
    if (QTreeWidgetItem* root = row.modelTree(*ui)->topLevelItem(0))
        root->setText(0, QFileInfo(path).completeBaseName());
    (this->*row.stack)->setClean();
    return false;
}

// Leaving the dialog without a file returns true just as a failed write does, which is how
// MaybeSave knows to keep the document.
bool MainWindow::SaveDocumentAs(int kind)
{
    const DocumentKindRow& row = KindRow(kind);
    const QString& path = this->*row.path;
    const QFileInfo current(path);
    // "/m/hero.staticmesh" is proposed as "hero", "/m/hero.anim" as "hero.anim"; a name left
    // without a suffix gets one from the save dialog's filter.
    QString name = row.proposeBaseName ? current.completeBaseName() : current.fileName();
    // An imported document has no path yet; its tree's root names it.
    if (path.isEmpty()) {
        if (const QTreeWidgetItem* root = row.modelTree(*ui)->topLevelItem(0))
            name = root->text(0);
    }
    QSettings settings;
    const QString key = KindKey(row, "SavePath");
    // The stored folder and the name travel as one text: "/work" and "hero" give "/work/hero",
    // which the save dialog splits again.
    const QString file = dialogs::SaveFileName(this, QStringLiteral("Save ") + QLatin1String(row.name),
                                               settings.value(key).toString() + QLatin1Char('/') + name,
                                               KindFilter(row));
    if (file.isEmpty())
        return true;
    // Stored before writing, so the folder is remembered even if the save fails.
    settings.setValue(key, QFileInfo(file).absolutePath());
    return SaveDocument(kind, file);
}

// Saving to a given path also makes it the document's own path, so later plain saves go there.
bool MainWindow::SaveSkinnedMesh(const QString& path)
{
    return SaveDocument(SkinnedMeshDocument, path);
}

bool MainWindow::SaveAnimation(const QString& path)
{
    return SaveDocument(AnimationDocument, path);
}

bool MainWindow::SaveStaticMesh(const QString& path)
{
    return SaveDocument(StaticMeshDocument, path);
}

bool MainWindow::SaveSkinnedMeshAs()
{
    return SaveDocumentAs(SkinnedMeshDocument);
}

bool MainWindow::SaveAnimationAs()
{
    return SaveDocumentAs(AnimationDocument);
}

bool MainWindow::SaveStaticMeshAs()
{
    return SaveDocumentAs(StaticMeshDocument);
}

// The result can be dropped because SaveDocument has already told the user of a failure.
void MainWindow::on_actionSaveAs_triggered()
{
    const int kind = ShownDocumentKind();
    if (kind != NoDocument)
        SaveDocumentAs(kind);
}

// This and the animation's action save their own kind, whichever document is shown.
void MainWindow::on_actionSkinnedSaveAs_triggered()
{
    SaveSkinnedMeshAs();
}

void MainWindow::on_actionAnimSaveAs_triggered()
{
    SaveAnimationAs();
}

void MainWindow::on_actionSave_triggered()
{
    const int kind = ShownDocumentKind();
    if (kind != NoDocument)
        SaveByKind(kind);
}

// A document with a file is written even when unchanged; one without a file but with changes goes
// through Save As.
void MainWindow::on_actionSaveAll_triggered()
{
    for (const DocumentKindRow& row : kKinds) {
        // Never opened and never changed: nothing to write and no file to ask for.
        if (!HasFile(row.kind) && !IsDocumentDirty(row.kind))
            continue;
        // The result is ignored, so a failed or cancelled save does not keep the remaining
        // documents from being saved.
        SaveByKind(row.kind);
    }
    // Each save named its own file; the title goes back to the shown document.
    RefreshWindowTitle();
}
