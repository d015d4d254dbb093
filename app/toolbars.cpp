// The undo and redo actions of the three undo stacks and the four toolbars that carry
// them with the form's actions.

#include "app/form/ui_mainwindow.h"
#include "app/mainwindow.h"

#include <QAction>
#include <QIcon>
#include <QToolBar>
#include <QUndoStack>

void MainWindow::CreateUndoActions()
{
    struct Pair
    {
        QUndoStack* stack;
        QAction*& undo;
        QAction*& redo;
    };
    const Pair pairs[] = {{skinnedUndoStack, skinnedUndoAction, skinnedRedoAction},
                          {animUndoStack, animUndoAction, animRedoAction},
                          {staticUndoStack, staticUndoAction, staticRedoAction}};
    // No keys yet: the active document's pair gets the standard ones, so that one key
    // press undoes in exactly one stack, whatever widget has the focus.
    for (const Pair& pair : pairs) {
        pair.undo = pair.stack->createUndoAction(this, QStringLiteral("Undo"));
        pair.undo->setShortcut(QKeySequence());
        pair.undo->setShortcutContext(Qt::ApplicationShortcut);
        pair.undo->setIcon(QIcon(QStringLiteral(":/Images/Icons/undo.png")));
        pair.redo = pair.stack->createRedoAction(this, QStringLiteral("Redo"));
        pair.redo->setShortcut(QKeySequence());
        pair.redo->setShortcutContext(Qt::ApplicationShortcut);
        pair.redo->setIcon(QIcon(QStringLiteral(":Images/Icons/redo.png")));
    }
}

namespace {

// A null entry stands for a separator.
QToolBar* BuildToolbar(QWidget* container, std::initializer_list<QAction*> items)
{
    container->setStyleSheet(QStringLiteral("background-color:rgb(240, 240, 240);"));
    // A plain child of its container, in no layout: it sits at the top-left corner.
    auto* toolbar = new QToolBar(container);
    toolbar->setStyleSheet(QStringLiteral(
        "QToolButton:!hover {background-color:rgb(240, 240, 240)} QToolBar {background:rgb(240, 240, 240)}"));
    for (QAction* item : items) {
        if (item)
            toolbar->addAction(item);
        else
            toolbar->addSeparator();
    }
    return toolbar;
}

} // namespace

void MainWindow::BuildToolbars()
{
    QToolBar* staticBar = BuildToolbar(
        ui->staticMeshToolbarContainer,
        {ui->actionStaticMeshChange_Folder, ui->actionSaveAs, ui->actionImport, ui->actionExport, nullptr,
         ui->actionRotate, ui->actionScale, nullptr, ui->actionCullBack, ui->actionGround, ui->actionTransGizmo,
         ui->actionResetCam, ui->actionStaticMeshQuickSelect, nullptr, staticUndoAction, staticRedoAction, nullptr});
    SetupStaticViewToolbar(staticBar, staticBar);

    QToolBar* viewBar = BuildToolbar(ui->skinnedAnimToolbarContainer,
                                     {ui->actionImport, ui->actionExport, nullptr, ui->actionRotate,
                                      ui->actionScale, nullptr, ui->actionCullBack, ui->actionGround,
                                      ui->actionTransGizmo, ui->actionResetCam, nullptr});
    SetupSkinnedViewToolbar(viewBar, viewBar);

    QToolBar* skinnedBar = BuildToolbar(ui->skinnedToolbarContainer,
                                        {ui->actionSkinnedMeshChange_Folder, ui->actionSkinnedSaveAs, nullptr,
                                         ui->actionSkinnedMeshQuickSelect, nullptr, skinnedUndoAction,
                                         skinnedRedoAction});
    ConnectActions({{ui->actionSkinnedMeshChange_Folder, SLOT(OnActionSkinnedMeshChangeFolder())},
                    {ui->actionSkinnedMeshQuickSelect, SLOT(OnActionSkinnedMeshQuickSelect())}});

    QToolBar* animBar = BuildToolbar(ui->animToolbarContainer,
                                     {ui->actionAnimChange_Folder, ui->actionAnimSaveAs, nullptr,
                                      ui->actionAnimQuickSelect, ui->actionAnimSyncSkin, nullptr, animUndoAction,
                                      animRedoAction});
    ConnectActions({{ui->actionAnimChange_Folder, SLOT(OnActionAnimChangeFolder())},
                    {ui->actionAnimQuickSelect, SLOT(OnActionAnimQuickSelect())},
                    {ui->actionAnimSyncSkin, SLOT(OnActionAnimSyncSkinSelect())}});

    // Outside a layout nothing sizes a toolbar: give each the room its items ask for.
    for (QToolBar* toolbar : {staticBar, viewBar, skinnedBar, animBar})
        toolbar->adjustSize();
}
