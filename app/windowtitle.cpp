// The window title and the active document: which document the title describes, when
// it is marked unsaved, and which undo pair carries the standard keys.

#include "app/form/ui_mainwindow.h"
#include "app/mainwindow.h"
#include "viewport/vtopenglwidget.h"

#include <QAction>
#include <QKeySequence>
#include <QUndoStack>

QUndoStack* MainWindow::UndoStackOf(int kind) const
{
    switch (kind) {
    case SkinnedMeshDocument: return skinnedUndoStack;
    case AnimationDocument: return animUndoStack;
    case StaticMeshDocument: return staticUndoStack;
    default: return nullptr;
    }
}

// Unsaved means edited away from the stack's clean point, or a false saved flag. With that flag
// false, undoing back to the clean point still leaves the document marked.
bool MainWindow::IsDocumentDirty(int kind) const
{
    const QUndoStack* stack = UndoStackOf(kind);
    // Kinds without a stack, such as NoDocument, stop here and so never index savedFlags.
    if (!stack)
        return false;
    return !stack->isClean() || !savedFlags[kind];
}

int MainWindow::ShownDocumentKind() const
{
    switch (ui->tabWidget->currentIndex()) {
    case 0: return skinnedActive ? SkinnedMeshDocument : AnimationDocument;
    case 1: return StaticMeshDocument;
    default: return NoDocument;
    }
}

// The path is only text; the marker comes from the document shown now. Callers switching documents
// must therefore set skinnedActive first, as the click slots do.
void MainWindow::UpdateWindowTitle(const QString& path)
{
    const QString marker = IsDocumentDirty(ShownDocumentKind()) ? QStringLiteral(" * ") : QString();
    setWindowTitle(QStringLiteral("Vantorel - ") + path + marker);
}

void MainWindow::RefreshWindowTitle()
{
    switch (ShownDocumentKind()) {
    case SkinnedMeshDocument: UpdateWindowTitle(skinnedPath); break;
    case AnimationDocument: UpdateWindowTitle(animPath); break;
    case StaticMeshDocument: UpdateWindowTitle(staticPath); break;
    default: break;
    }
}

// Passing NoDocument matches no pair, so all three lose their keys. A pair whose undo action is
// still null is skipped; redo is not tested, so it must exist whenever undo does.
void MainWindow::GiveUndoKeysTo(int kind)
{
    struct Pair
    {
        int kind;
        QAction* undo;
        QAction* redo;
    };
    const Pair pairs[] = {{StaticMeshDocument, staticUndoAction, staticRedoAction},
                          {AnimationDocument, animUndoAction, animRedoAction},
                          {SkinnedMeshDocument, skinnedUndoAction, skinnedRedoAction}};
    // Clear the others first, so that no key is ever held by two actions at once.
    for (const Pair& pair : pairs) {
        if (pair.kind != kind && pair.undo) {
            pair.undo->setShortcut(QKeySequence());
            pair.redo->setShortcut(QKeySequence());
        }
    }
    for (const Pair& pair : pairs) {
        if (pair.kind == kind && pair.undo) {
            pair.undo->setShortcut(QKeySequence::Undo);
            pair.redo->setShortcut(QKeySequence::Redo);
        }
    }
}

// Leaves the title alone: the click slots update it afterwards. They also compare the old
// skinnedActive before calling this, to refill the properties only on a switch.
void MainWindow::SetSkinnedMeshActive(bool active)
{
    skinnedActive = active;
    GiveUndoKeysTo(active ? SkinnedMeshDocument : AnimationDocument);
}

// The flag is ignored because the stack that changed may belong to a document not shown.
void MainWindow::OnUndoCleanChanged(bool)
{
    RefreshWindowTitle();
}

void MainWindow::on_tabWidget_currentChanged(int index)
{
    RefreshWindowTitle();
    // The viewport that is not shown is kept quiet.
    VTOpenGLWidget* skinnedView = ui->openGLWidget;
    VTOpenGLWidget* staticView = ui->staticOpenGLWidget;
    switch (index) {
    case 0:
        skinnedView->blockSignals(false);
        staticView->blockSignals(true);
        skinnedView->update();
        // Tab 0 holds two documents, so the keys return to the one last active there.
        GiveUndoKeysTo(skinnedActive ? SkinnedMeshDocument : AnimationDocument);
        break;
    case 1:
        skinnedView->blockSignals(true);
        staticView->blockSignals(false);
        staticView->update();
        GiveUndoKeysTo(StaticMeshDocument);
        break;
    // Also reached with index -1, which Qt sends when no tab is left.
    default:
        skinnedView->blockSignals(true);
        staticView->blockSignals(true);
        GiveUndoKeysTo(NoDocument);
        break;
    }
}
