// Editing the frame, translation table and rotation table counts of an animation block
// through the count dialog. A count change is applied at once and is no undo command.
// Shrinking clears the animation's undo stack: older commands hold frame, key and table
// indexes that could then lie past the new end. Either way the animation is marked
// unsaved, since its stack no longer tells.

#include "app/dialogs.h"
#include "app/itempaths.h"
#include "app/mainwindow.h"
#include "app/form/ui_mainwindow.h"
#include "app/form/vttreeview.h"
#include "documents/animfile.h"
#include "editing/animtreerefresh.h"
#include "editing/changesizedialog.h"
#include "editing/menurecord.h"

#include <QTreeWidget>
#include <QUndoStack>

using editing::MenuRecordFrom;
using vt::pages::InRange;

namespace {

struct CountEdit
{
    int groupType;
    const char* title;
    int minimum;
    const char* what; // for the refusal message
    int (*count)(const AnimBlock&);
    bool (AnimBlock::*resize)(int);
};

const CountEdit kFrameCount{ItemFrames, "Frame Count", 1, "frames",
                            [](const AnimBlock& block) { return int(block.frames.size()); },
                            &AnimBlock::SetFrameCount};
const CountEdit kTranslationCount{ItemTranslations, "Translation Count", 0, "translation tables",
                                  [](const AnimBlock& block) { return int(block.translations.size()); },
                                  &AnimBlock::SetTranslationCount};
const CountEdit kRotationCount{ItemRotations, "Rotation Count", 0, "rotation tables",
                               [](const AnimBlock& block) { return int(block.rotations.size()); },
                               &AnimBlock::SetRotationCount};

void EditCount(MainWindow& window, const CountEdit& edit)
{
    const vt::pages::RecordIndexes record = MenuRecordFrom(window.menuRecord);
    if (record.type != edit.groupType || !InRange(record.a, gAnimFile->blocks))
        return;
    const int a = record.a;
    AnimBlock& block = *gAnimFile->blocks[a];
    const int old = edit.count(block);

    const QString title = MainWindow::tr(edit.title);
    window.sizeDialogTitle = title;
    window.sizeDialogMinimum = edit.minimum;
    window.sizeDialogValue = old;
    {
        ChangeSizeDialog dialog(nullptr);
        dialogs::ExecWindowDialog(dialog);
    }
    // OK wrote the box's number back; Cancel left the old count there.
    const int count = window.sizeDialogValue;
    if (count == old)
        return;
    if ((block.*edit.resize)(count)) {
        dialogs::Warning(&window, title,
                         MainWindow::tr("The animation cannot hold %1 %2 in this block; it keeps its %3.")
                             .arg(count)
                             .arg(QLatin1String(edit.what))
                             .arg(old));
        return;
    }

    // Unsaved first, so that the title never loses its marker when the stack is cleared.
    window.savedFlags[MainWindow::AnimationDocument] = false;
    if (count < old)
        window.animUndoStack->clear();
    editing::RebuildAnimTree();
    window.SelectItemByPath(window.ui->animTreeWidget, itempaths::AnimBlock(a));
    if (window.currentAnimItem)
        window.currentAnimItem->setExpanded(true);
    window.RefreshWindowTitle();
}

} // namespace

void MainWindow::OnActionEditFrameCount()
{
    EditCount(*this, kFrameCount);
}

void MainWindow::OnActionEditTranslationCount()
{
    EditCount(*this, kTranslationCount);
}

void MainWindow::OnActionEditRotationCount()
{
    EditCount(*this, kRotationCount);
}
