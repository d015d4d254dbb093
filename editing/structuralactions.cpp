// Adding, removing, copying and pasting hot points, animation blocks and key frame
// actions from the tree menus. Each change is one structural command on its document's
// stack, pushed alone so that its own selection takes effect; copying pushes nothing.
// The clipboards hold copies of their own, so they outlive undo, redo and the opening of
// other documents, and a block copied from one animation can be pasted into another.

#include "app/mainwindow.h"
#include "documents/animfile.h"
#include "documents/skinnedmesh.h"
#include "editing/menurecord.h"
#include "editing/structuralcommands.h"

#include <QUndoStack>

using editing::MenuRecordFrom;
using vt::pages::InRange;
using vt::pages::RecordIndexes;

namespace {

// Each gives the record's index when the menu was opened on a record of that kind that
// the document holds, else -1.
int MenuHotPoint(const RecordIndexes& record)
{
    return record.type == ItemHotPoint && InRange(record.a, gSkinnedMesh->hotPoints) ? record.a : -1;
}

int MenuBlock(const RecordIndexes& record)
{
    return record.type == ItemAnimBlock && InRange(record.a, gAnimFile->blocks) ? record.a : -1;
}

// The block of an action group or of an action the block holds.
int MenuActionBlock(const RecordIndexes& record)
{
    if (!InRange(record.a, gAnimFile->blocks))
        return -1;
    if (record.type == ItemKeyFrameActions)
        return record.a;
    if (record.type == ItemKeyFrameAction && InRange(record.b, gAnimFile->blocks[record.a]->actions))
        return record.a;
    return -1;
}

// Where a paste goes: before every record when the menu was opened on their group (or
// the animation root), right after the record it was opened on, else nowhere (-1).
int PasteIndex(const RecordIndexes& record, int groupType, int recordIndex)
{
    if (record.type == groupType)
        return 0;
    return recordIndex >= 0 ? recordIndex + 1 : -1;
}

} // namespace

void MainWindow::OnActionAddHotPoint()
{
    const RecordIndexes record = MenuRecordFrom(menuRecord);
    if (record.type == ItemHotPoints || MenuHotPoint(record) >= 0)
        skinnedUndoStack->push(new UC_SkinnedMeshAddHotPoint());
}

void MainWindow::OnActionRemoveHotPoint()
{
    const int h = MenuHotPoint(MenuRecordFrom(menuRecord));
    if (h >= 0)
        skinnedUndoStack->push(new UC_SkinnedMeshRemoveHotPoint(h));
}

void MainWindow::OnActionCopyHotPoint()
{
    const int h = MenuHotPoint(MenuRecordFrom(menuRecord));
    if (h < 0)
        return;
    delete hotPointClipboard;
    hotPointClipboard = new HotPoint(*gSkinnedMesh->hotPoints[h]);
}

void MainWindow::OnActionPasteHotPoint()
{
    if (!hotPointClipboard)
        return;
    const RecordIndexes record = MenuRecordFrom(menuRecord);
    const int index = PasteIndex(record, ItemHotPoints, MenuHotPoint(record));
    if (index >= 0)
        skinnedUndoStack->push(new UC_SkinnedMeshPasteHotPoint(hotPointClipboard, index));
}

void MainWindow::OnActionAddAnimBlock()
{
    const RecordIndexes record = MenuRecordFrom(menuRecord);
    if (record.type == ItemAnimation || MenuBlock(record) >= 0)
        animUndoStack->push(new UC_AnimBlockAdd());
}

void MainWindow::OnActionRemoveAnimBlock()
{
    const int a = MenuBlock(MenuRecordFrom(menuRecord));
    if (a >= 0)
        animUndoStack->push(new UC_AnimBlockRemove(a));
}

void MainWindow::OnActionCopyAnimBlock()
{
    const int a = MenuBlock(MenuRecordFrom(menuRecord));
    if (a < 0)
        return;
    auto* copy = new AnimBlock();
    copy->CopyFrom(*gAnimFile->blocks[a]);
    delete animBlockClipboard;
    animBlockClipboard = copy;
}

void MainWindow::OnActionPasteAnimBlock()
{
    if (!animBlockClipboard)
        return;
    const RecordIndexes record = MenuRecordFrom(menuRecord);
    const int index = PasteIndex(record, ItemAnimation, MenuBlock(record));
    if (index >= 0)
        animUndoStack->push(new UC_AnimBlockPaste(animBlockClipboard, index));
}

void MainWindow::OnActionAddAnimAction()
{
    // Always at the end of the block's actions, also when opened on an action.
    const int a = MenuActionBlock(MenuRecordFrom(menuRecord));
    if (a >= 0)
        animUndoStack->push(new UC_AnimAddAction(a));
}

void MainWindow::OnActionRemoveAnimAction()
{
    const RecordIndexes record = MenuRecordFrom(menuRecord);
    if (record.type != ItemKeyFrameAction || MenuActionBlock(record) < 0)
        return;
    // The command shows the action before the removed one, or the group.
    animUndoStack->push(new UC_AnimRemoveAction(record.a, record.b));
}
