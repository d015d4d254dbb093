// The undo and redo actions of the three undo stacks and the four toolbars that carry
// them with the form's actions.

#include "app/mainwindow.h"

#include <QAction>
#include <QIcon>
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
