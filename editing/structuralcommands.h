#pragma once
// The commands that change how many records a document holds: animation blocks, key
// frame actions and hot points added, pasted or removed. A paste command owns a copy of
// the clipboard's record, made when it is constructed; its first redo puts that copy into
// the document, and its undo takes the record back out and holds it for the next redo. A
// remove command takes the record itself out of the document at each redo and holds it
// until the undo puts it back. Either way the record that comes back is the one that
// went out: a block's frames and tables change outside the undo stack (count edits), so a
// copy made earlier could bring back an older block. Blocks change the whole shape of the
// animation tree, so their commands rebuild it; actions and hot points are leaves of a
// group item, so their commands add or take out one item and renumber the group. Every
// redo and undo may replace the property page, so each runs in an editing::CommandScope.

#include "editing/uc_base.h"

#include <memory>

class AnimAction;
class AnimBlock;
class HotPoint;

class UC_AnimBlockAdd : public UC_Base
{
public:
    explicit UC_AnimBlockAdd(QUndoCommand* parent = nullptr);
    void undo() override;
    void redo() override;
};

class UC_AnimBlockPaste : public UC_Base
{
public:
    // The block goes in at `index`, 0 to the block count.
    UC_AnimBlockPaste(const AnimBlock* source, int index, QUndoCommand* parent = nullptr);
    ~UC_AnimBlockPaste() override;
    void undo() override;
    void redo() override;

private:
    qint32 index_;
    std::unique_ptr<AnimBlock> copy_;  // while the block is out of the document
};

class UC_AnimBlockRemove : public UC_Base
{
public:
    explicit UC_AnimBlockRemove(int index, QUndoCommand* parent = nullptr);
    ~UC_AnimBlockRemove() override;
    void undo() override;
    void redo() override;

private:
    qint32 index_;
    std::unique_ptr<AnimBlock> removed_;  // while the block is out of the document
};

class UC_AnimAddAction : public UC_Base
{
public:
    explicit UC_AnimAddAction(int block, QUndoCommand* parent = nullptr);
    void undo() override;
    void redo() override;

private:
    qint32 block_;
};

class UC_AnimRemoveAction : public UC_Base
{
public:
    UC_AnimRemoveAction(int block, int action, QUndoCommand* parent = nullptr);
    ~UC_AnimRemoveAction() override;
    void undo() override;
    void redo() override;

private:
    qint32 block_;
    qint32 action_;
    std::unique_ptr<AnimAction> removed_;  // while the action is out of the document
};

class UC_SkinnedMeshAddHotPoint : public UC_Base
{
public:
    explicit UC_SkinnedMeshAddHotPoint(QUndoCommand* parent = nullptr);
    void undo() override;
    void redo() override;
};

class UC_SkinnedMeshPasteHotPoint : public UC_Base
{
public:
    // The hot point goes in at `index`, 0 to the hot point count.
    UC_SkinnedMeshPasteHotPoint(const HotPoint* source, int index, QUndoCommand* parent = nullptr);
    ~UC_SkinnedMeshPasteHotPoint() override;
    void undo() override;
    void redo() override;

private:
    qint32 index_;
    std::unique_ptr<HotPoint> copy_;  // while the hot point is out of the document
};

class UC_SkinnedMeshRemoveHotPoint : public UC_Base
{
public:
    explicit UC_SkinnedMeshRemoveHotPoint(int index, QUndoCommand* parent = nullptr);
    ~UC_SkinnedMeshRemoveHotPoint() override;
    void undo() override;
    void redo() override;

private:
    qint32 index_;
    std::unique_ptr<HotPoint> removed_;  // while the hot point is out of the document
};
