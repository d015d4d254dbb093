/*
 * Carries out the structural commands on the animation and the skinned mesh: each redo and undo
 * changes the record list first and then brings the tree into line with it. Block commands do the
 * second half with a full rebuild, while action and hot point commands make a LeafGroup that edits
 * single items, the count text and the selection. Records of the paste and remove commands move
 * between the document's list and the command's unique_ptr, so one side owns them at a time.
 * Records are found by index alone, so the commands rely on the undo stack running them in strict
 * order.
 */
#include "editing/structuralcommands.h"

#include "app/form/ui_mainwindow.h"
#include "app/form/vttreeview.h"
#include "app/itempaths.h"
#include "app/mainwindow.h"
#include "documents/animfile.h"
#include "documents/skinnedmesh.h"
#include "editing/animtreerefresh.h"
#include "editing/valuecommand.h"

#include <QTreeWidget>

using editing::RebuildAnimTree;

namespace {

// The caller owns the result. The block is filled through CopyFrom, the same way the clipboard's
// copy is made.
AnimBlock* NewBlockCopy(const AnimBlock& source)
{
    auto* block = new AnimBlock();
    block->CopyFrom(source);
    return block;
}

// The items of one leaf group: the hot points of the skinned mesh tree, or the key frame
// actions of one block. Item i stands for record i, so the group is renumbered after an
// item goes in or out in the middle. A tree that does not show the group (one that was
// never built for the document) is left alone.
class LeafGroup
{
public:
    // The block number -1 marks a group that belongs to no block, which decides how SetRecordData
    // lays out the indexes.
    static LeafGroup HotPoints()
    {
        return LeafGroup(gUi->treeWidget, &MainWindow::currentSkinnedItem, "Hot Points", itempaths::HotPoints(),
                         ItemHotPoint, -1);
    }
    // The path depends on the block's present index, and the group item is looked up when the
    // object is made. Each redo and undo therefore makes a new LeafGroup instead of keeping one.
    static LeafGroup Actions(int block)
    {
        return LeafGroup(gUi->animTreeWidget, &MainWindow::currentAnimItem, "Key Frame Actions",
                         itempaths::KeyFrameActions(block), ItemKeyFrameAction, block);
    }

    QTreeWidgetItem* item() const { return group_; }
    // Null without a group, and also for a row outside the group, since QTreeWidgetItem::child
    // gives null there.
    QTreeWidgetItem* Child(int row) const { return group_ ? group_->child(row) : nullptr; }

    // A new item for record `row`, at the end when row is the item count.
    QTreeWidgetItem* Insert(int row)
    {
        if (!group_)
            return nullptr;
        // With three items, row 3 equals the count and is passed as -1 to append, while row 1 is
        // passed as it is and pushes the old items 1 and 2 down.
        QTreeWidgetItem* child = MainWindow::AddChildItem(group_, QString::number(row),
                                                          row >= group_->childCount() ? -1 : row);
        // Only the new item gets its record data here. After an insert in the middle the items
        // below it still carry their old numbers until Renumber runs.
        SetRecordData(child, row);
        return child;
    }

    // Takes item `row` out and deletes it; the window forgets it first when its page
    // showed it, so that no pointer to it is left.
    void Take(int row)
    {
        QTreeWidgetItem* child = Child(row);
        if (!child)
            return;
        // A reference to the window's own member, so that setting it to null below changes the
        // window and not a local copy.
        QTreeWidgetItem*& shown = gMainWindow->*shown_;
        if (shown == child)
            shown = nullptr;
        // removeChild only detaches the item and leaves its ownership to the caller, hence the
        // delete that follows.
        group_->removeChild(child);
        delete child;
    }
    void TakeLast()
    {
        // In an empty group this asks for row -1, for which Child gives null and Take does
        // nothing.
        if (group_)
            Take(group_->childCount() - 1);
    }

    // Counts the items and not the records, so it must run after Insert or Take. A group left with
    // three hot points reads "Hot Points (3)".
    void SetCountText()
    {
        if (group_)
            group_->setText(0, QStringLiteral("%1 (%2)").arg(QLatin1String(name_)).arg(group_->childCount()));
    }
    // Rewrites both the label and the stored indexes of each item. When row 1 of 0, 1, 2 is taken
    // out, the item labelled 2 now sits at row 1 and would otherwise still point to record 2.
    void Renumber()
    {
        for (int row = 0; group_ && row < group_->childCount(); ++row) {
            group_->child(row)->setText(0, QString::number(row));
            SetRecordData(group_->child(row), row);
        }
    }

    // Accepts null, so the results of Insert, Child and item() can be passed on unchecked when the
    // tree does not show the group.
    void Select(QTreeWidgetItem* item) const
    {
        if (item)
            gMainWindow->SelectItem(tree_, item);
    }

private:
    LeafGroup(QTreeWidget* tree, QTreeWidgetItem* MainWindow::*shown, const char* name, const QVector<int>& path,
              int childType, int block)
        : tree_(tree), shown_(shown), name_(name), group_(MainWindow::ItemFromPath(tree, path)),
          childType_(childType), block_(block)
    {
    }

    void SetRecordData(QTreeWidgetItem* child, int row) const
    {
        // Hot point 4 is stored as (4, 0, 0), and action 4 of block 2 as (2, 4, 0): the block
        // comes first when there is one.
        if (block_ < 0)
            MainWindow::SetItemIndexes(child, childType_, row, 0, 0);
        else
            MainWindow::SetItemIndexes(child, childType_, block_, row, 0);
    }

    QTreeWidget* tree_;
    // Says which of the window's current-item pointers belongs to this tree, so that Take clears
    // the right one.
    QTreeWidgetItem* MainWindow::*shown_;
    // Not copied, so it must outlive the group; both factories pass a string literal.
    const char* name_;
    // Null when the tree has no item at the path; the methods that use it check for that.
    QTreeWidgetItem* group_;
    int childType_;
    int block_;
};

// The item to show once action `action` of a block is gone: the action before it, or
// the group when it was the first.
void SelectAfterActionRemoval(LeafGroup& group, int action)
{
    // Meant to run after the item is taken out. Rows before the removed one do not shift, so
    // removing action 2 shows item 1, and removing action 0 shows the group.
    group.Select(action > 0 ? group.Child(action - 1) : group.item());
}

} // namespace

// ---- animation blocks ------------------------------------------------------------------

UC_AnimBlockAdd::UC_AnimBlockAdd(QUndoCommand* parent)
    : UC_Base(parent)
{
    setText(QStringLiteral("Add Animation"));
}

// Needs both documents: the block goes into the animation, but it is constructed from the skinned
// mesh.
void UC_AnimBlockAdd::redo()
{
    const editing::CommandScope scope;
    // Made for the mesh as it is now, so a redo after the mesh changed follows it.
    gAnimFile->blocks.append(new AnimBlock(*gSkinnedMesh));
    RebuildAnimTree();
}

void UC_AnimBlockAdd::undo()
{
    const editing::CommandScope scope;
    // The last block is the one redo appended, because later commands have been undone by now. It
    // is deleted and not held, since the next redo makes a new one.
    delete gAnimFile->blocks.takeLast();
    RebuildAnimTree();
}

// The source is read only here and must not be null. The clipboard can be replaced afterwards
// without affecting this command.
UC_AnimBlockPaste::UC_AnimBlockPaste(const AnimBlock* source, int index, QUndoCommand* parent)
    : UC_Base(parent), index_(index), copy_(NewBlockCopy(*source))
{
    setText(QStringLiteral("Paste Animation"));
}

// Defaulted here and not in the header, which only forward declares AnimBlock: unique_ptr needs
// the complete type to delete a block it still holds.
UC_AnimBlockPaste::~UC_AnimBlockPaste() = default;

void UC_AnimBlockPaste::redo()
{
    const editing::CommandScope scope;
    // release() hands the block to the document and leaves copy_ empty until undo fills it again,
    // so the command's destructor does not delete a block the document still holds.
    gAnimFile->blocks.insert(index_, copy_.release());
    RebuildAnimTree();
}

void UC_AnimBlockPaste::undo()
{
    const editing::CommandScope scope;
    copy_.reset(gAnimFile->blocks.takeAt(index_));
    RebuildAnimTree();
}

UC_AnimBlockRemove::UC_AnimBlockRemove(int index, QUndoCommand* parent)
    : UC_Base(parent), index_(index)
{
    setText(QStringLiteral("Remove Animation"));
}

UC_AnimBlockRemove::~UC_AnimBlockRemove() = default;

void UC_AnimBlockRemove::redo()
{
    const editing::CommandScope scope;
    // A command destroyed while its removal is in effect deletes the block along with itself.
    removed_.reset(gAnimFile->blocks.takeAt(index_));
    RebuildAnimTree();
}

void UC_AnimBlockRemove::undo()
{
    const editing::CommandScope scope;
    // The block returns to the index it was taken from, which is right because the list is again
    // as it was just after the removal.
    gAnimFile->blocks.insert(index_, removed_.release());
    RebuildAnimTree();
}

// ---- key frame actions -----------------------------------------------------------------

UC_AnimAddAction::UC_AnimAddAction(int block, QUndoCommand* parent)
    : UC_Base(parent), block_(block)
{
    setText(QStringLiteral("Add Key Frame Action"));
}

void UC_AnimAddAction::redo()
{
    const editing::CommandScope scope;
    QVector<AnimAction*>& actions = gAnimFile->blocks[block_]->actions;
    actions.append(new AnimAction());
    LeafGroup group = LeafGroup::Actions(block_);
    // The new record's index is the size less one. With two actions before, the size is now 3 and
    // the row is 2, which is also the item count, so the item is appended and no renumbering is
    // needed.
    group.Select(group.Insert(actions.size() - 1));
    group.SetCountText();
}

void UC_AnimAddAction::undo()
{
    const editing::CommandScope scope;
    // The action is deleted before its item, and TakeLast then removes the matching last row.
    delete gAnimFile->blocks[block_]->actions.takeLast();
    LeafGroup group = LeafGroup::Actions(block_);
    group.TakeLast();
    group.SetCountText();
    // The page must not go on showing the action that is gone.
    group.Select(group.item());
}

UC_AnimRemoveAction::UC_AnimRemoveAction(int block, int action, QUndoCommand* parent)
    : UC_Base(parent), block_(block), action_(action)
{
    setText(QStringLiteral("Remove Key Frame Action"));
}

UC_AnimRemoveAction::~UC_AnimRemoveAction() = default;

void UC_AnimRemoveAction::redo()
{
    const editing::CommandScope scope;
    removed_.reset(gAnimFile->blocks[block_]->actions.takeAt(action_));
    LeafGroup group = LeafGroup::Actions(block_);
    // Take comes first: the count, the new numbers and the row to select all depend on the item
    // being gone.
    group.Take(action_);
    group.SetCountText();
    group.Renumber();
    SelectAfterActionRemoval(group, action_);
}

void UC_AnimRemoveAction::undo()
{
    const editing::CommandScope scope;
    gAnimFile->blocks[block_]->actions.insert(action_, removed_.release());
    LeafGroup group = LeafGroup::Actions(block_);
    QTreeWidgetItem* item = group.Insert(action_);
    // Insert has already given this item its own indexes, so it can be selected before Renumber
    // corrects the items after it.
    group.Select(item);
    group.SetCountText();
    group.Renumber();
}

// ---- hot points ------------------------------------------------------------------------

UC_SkinnedMeshAddHotPoint::UC_SkinnedMeshAddHotPoint(QUndoCommand* parent)
    : UC_Base(parent)
{
    setText(QStringLiteral("Add Hot Point"));
}

void UC_SkinnedMeshAddHotPoint::redo()
{
    const editing::CommandScope scope;
    gSkinnedMesh->hotPoints.append(new HotPoint());
    LeafGroup group = LeafGroup::HotPoints();
    group.Select(group.Insert(gSkinnedMesh->hotPoints.size() - 1));
    group.SetCountText();
}

void UC_SkinnedMeshAddHotPoint::undo()
{
    const editing::CommandScope scope;
    delete gSkinnedMesh->hotPoints.takeLast();
    LeafGroup group = LeafGroup::HotPoints();
    // Clears the window's pointer if the page was showing this hot point, before the group is
    // selected below.
    group.TakeLast();
    group.SetCountText();
    group.Select(group.item());
}

// Unlike a block, a hot point is copied with its copy constructor.
UC_SkinnedMeshPasteHotPoint::UC_SkinnedMeshPasteHotPoint(const HotPoint* source, int index, QUndoCommand* parent)
    : UC_Base(parent), index_(index), copy_(std::make_unique<HotPoint>(*source))
{
    setText(QStringLiteral("Paste Hot Point"));
}

UC_SkinnedMeshPasteHotPoint::~UC_SkinnedMeshPasteHotPoint() = default;

void UC_SkinnedMeshPasteHotPoint::redo()
{
    const editing::CommandScope scope;
    gSkinnedMesh->hotPoints.insert(index_, copy_.release());
    LeafGroup group = LeafGroup::HotPoints();
    group.Insert(index_);
    group.SetCountText();
    group.Renumber();
    // Finds the item by path instead of by the pointer Insert returned; row and record index
    // agree, so the path leads to the pasted hot point.
    gMainWindow->SelectItemByPath(gUi->treeWidget, itempaths::HotPoint(index_));
}

void UC_SkinnedMeshPasteHotPoint::undo()
{
    const editing::CommandScope scope;
    // The record itself is kept, so edits it received while in the document come back with the
    // next redo.
    copy_.reset(gSkinnedMesh->hotPoints.takeAt(index_));
    LeafGroup group = LeafGroup::HotPoints();
    group.Take(index_);
    group.SetCountText();
    group.Renumber();
    group.Select(group.item());
}

UC_SkinnedMeshRemoveHotPoint::UC_SkinnedMeshRemoveHotPoint(int index, QUndoCommand* parent)
    : UC_Base(parent), index_(index)
{
    setText(QStringLiteral("Remove Hot Point"));
}

UC_SkinnedMeshRemoveHotPoint::~UC_SkinnedMeshRemoveHotPoint() = default;

void UC_SkinnedMeshRemoveHotPoint::redo()
{
    const editing::CommandScope scope;
    removed_.reset(gSkinnedMesh->hotPoints.takeAt(index_));
    LeafGroup group = LeafGroup::HotPoints();
    group.Take(index_);
    // The group is shown whichever hot point was removed, whereas removing an action moves to the
    // action before it.
    group.Select(group.item());
    group.SetCountText();
    group.Renumber();
}

void UC_SkinnedMeshRemoveHotPoint::undo()
{
    const editing::CommandScope scope;
    gSkinnedMesh->hotPoints.insert(index_, removed_.release());
    LeafGroup group = LeafGroup::HotPoints();
    QTreeWidgetItem* item = group.Insert(index_);
    group.SetCountText();
    group.Renumber();
    // Selected last, when the count and all the row numbers are already right.
    group.Select(item);
}
