// The fields of the animation document that the value commands change: where each
// sits, the page widgets that show it and what else shows it (the block's item text,
// the viewport's action marker and radius sphere).

#include "editing/animcommands.h"

#include "app/form/ui_mainwindow.h"
#include "app/form/vttreeview.h"
#include "app/itempaths.h"
#include "app/mainwindow.h"
#include "app/pages/pagefill.h"
#include "app/trees/treebuilding.h"
#include "documents/animfile.h"
#include "viewport/vtopenglwidget.h"

using namespace editing;
using vt::pages::ShowValue;
using vt::pages::ShowVector;

namespace {

// Looks the block up in gAnimFile by number on each call. The fields below therefore keep no
// record pointers of their own, and a document change between two calls cannot leave them with a
// stale one.
AnimBlock* Block(const At& at)
{
    return ElementOf(&gAnimFile->blocks, at.a);
}
// Goes through Block to the address of its nodes list, then to element b. With At {2, 5} that is
// record 5 in the nodes of block 2.
AnimNode* BoneRecord(const At& at)
{
    return ElementOf(MemberOf(Block(at), &AnimBlock::nodes), at.b);
}
// Here b counts in the block's actions, while BoneRecord counts the same number in its nodes. An
// At therefore means something only together with the place it was made for.
AnimAction* Action(const At& at)
{
    return ElementOf(MemberOf(Block(at), &AnimBlock::actions), at.b);
}

// The names in braces follow the order of the At numbers, and there are as many as the path
// function uses: one here, for a.
const Place kBlock{Tree::Animation, [](const At& at) { return itempaths::AnimBlock(at.a); }, {"block"}};
const Place kBoneRecord{Tree::Animation, [](const At& at) { return itempaths::AnimBone(at.a, at.b); },
                        {"block", "bone"}};
// A frame has no record type in this file: b is simply a position in the block's frames list.
const Place kFrame{Tree::Animation, [](const At& at) { return itempaths::AnimFrame(at.a, at.b); },
                   {"block", "frame"}};
// Keys need all three numbers: the block, the table in that block, and the key in that table,
// which is named "frame".
const Place kTranslationKey{Tree::Animation,
                            [](const At& at) { return itempaths::TranslationKey(at.a, at.b, at.c); },
                            {"block", "table", "frame"}};
// Takes the same three numbers as a translation key, so only the place chosen decides which kind
// of table they refer to.
const Place kRotationKey{Tree::Animation, [](const At& at) { return itempaths::RotationKey(at.a, at.b, at.c); },
                         {"block", "table", "frame"}};
const Place kAction{Tree::Animation, [](const At& at) { return itempaths::KeyFrameAction(at.a, at.b); },
                    {"block", "action"}};

// The argument boxes, their labels, the event type and the radius sphere, all from the
// action as it now is.
void ShowActionArgs(const At& at)
{
    // The lookup may yield no action, and then the page is left as it is. The action is read from
    // the document instead of being passed in, so a changed event type and changed arguments can
    // share this one function.
    if (const AnimAction* action = Action(at))
        gMainWindow->FillKeyFrameActionArgs(*action);
}

// ---- blocks ---------------------------------------------------------------------------
const Field<qint32> kAnimID{
    "Animation AnimID", kBlock, [](const At& at) { return MemberOf(Block(at), &AnimBlock::animID); },
    [](const At&, const qint32& id) { ShowValue(gUi->sbAnimID, id); },
    [](const At& at, const qint32& id) {
        // The tree label is built from the id, so it has to be rebuilt along with it. If the path
        // leads to no item, only this step is skipped.
        if (QTreeWidgetItem* item = MainWindow::ItemFromPath(gUi->animTreeWidget, itempaths::AnimBlock(at.a)))
            item->setText(0, vt::trees::BlockLabel(gUi->animTable, id));
    }};
// A field gives its title, its place, a function returning the address of the value in the
// document, and one that shows a value on the page. A further function, as in kAnimID, is given
// only where something outside the page has to follow.
const Field<float> kFrameScale{
    "Animation Frame Scale", kBlock, [](const At& at) { return MemberOf(Block(at), &AnimBlock::frameScale); },
    [](const At&, const float& scale) { ShowValue(gUi->sbAnimFrameScale, double(scale)); }};
const Field<quint16> kBlendLength{
    "Animation Blend Length", kBlock, [](const At& at) { return MemberOf(Block(at), &AnimBlock::blendLength); },
    [](const At&, const quint16& length) { ShowValue(gUi->sbAnimBlendLength, length); }};
const Field<quint16> kBlendStart{
    "Animation Blend Start", kBlock, [](const At& at) { return MemberOf(Block(at), &AnimBlock::blendStart); },
    [](const At&, const quint16& start) { ShowValue(gUi->sbAnimBlendStart, start); }};
const Field<quint16> kBlendEnd{
    "Animation Blend End", kBlock, [](const At& at) { return MemberOf(Block(at), &AnimBlock::blendEnd); },
    [](const At&, const quint16& end) { ShowValue(gUi->sbAnimBlendEnd, end); }};
const Field<float> kAnimSpeed{"Animation Speed", kBlock,
                              [](const At& at) { return MemberOf(Block(at), &AnimBlock::speed); },
                              [](const At&, const float& speed) { ShowValue(gUi->sbAnimSpeed, double(speed)); }};
const Field<quint16> kLoopFrame{
    "Animation Loop Frame", kBlock, [](const At& at) { return MemberOf(Block(at), &AnimBlock::loopFrame); },
    [](const At&, const quint16& frame) { ShowValue(gUi->sbAnimLoopFrame, frame); }};

// ---- bone records, frames and keys ------------------------------------------------------
const Field<QVector3D> kNodeInitTrans{
    "Bone Initial Translation", kBoneRecord,
    [](const At& at) { return MemberOf(BoneRecord(at), &AnimNode::initialTranslation); },
    [](const At&, const QVector3D& position) {
        ShowVector({gUi->sbAnimNodePosX, gUi->sbAnimNodePosY, gUi->sbAnimNodePosZ}, position);
    }};
// Shows the four stored components as they are, W last as in QVector4D. Rotation keys take another
// way, through ShowRotationKey.
const Field<QVector4D> kNodeInitRot{
    "Bone Initial Rotation", kBoneRecord,
    [](const At& at) { return MemberOf(BoneRecord(at), &AnimNode::initialRotation); },
    [](const At&, const QVector4D& rotation) {
        ShowVector({gUi->sbAnimNodeRotX, gUi->sbAnimNodeRotY, gUi->sbAnimNodeRotZ, gUi->sbAnimNodeRotW}, rotation);
    }};
// Changes only the number held by the bone record; the keys in the block's tables are not touched.
const Field<quint16> kNodeTransIndex{
    "Bone Translation Index", kBoneRecord,
    [](const At& at) { return MemberOf(BoneRecord(at), &AnimNode::translationIndex); },
    [](const At&, const quint16& table) { ShowValue(gUi->sbAnimNodeTransIndex, table); }};
const Field<quint16> kNodeRotIndex{
    "Bone Rotation Index", kBoneRecord,
    [](const At& at) { return MemberOf(BoneRecord(at), &AnimNode::rotationIndex); },
    [](const At&, const quint16& table) { ShowValue(gUi->sbAnimNodeRotIndex, table); }};
// The frames list holds the yaw values themselves, so ValueOf leads straight to the float, with no
// record in between.
const Field<float> kFrameYaw{"Frame Yaw Offset", kFrame,
                             [](const At& at) { return ValueOf(MemberOf(Block(at), &AnimBlock::frames), at.b); },
                             [](const At&, const float& yaw) { ShowValue(gUi->sbAnimFrameYaw, double(yaw)); }};
// The inner ValueOf picks table b and the outer one key c in it: At {1, 2, 10} gives
// translations[2][10] of block 1.
const Field<QVector3D> kTranslation{
    "Translation", kTranslationKey,
    [](const At& at) { return ValueOf(ValueOf(MemberOf(Block(at), &AnimBlock::translations), at.b), at.c); },
    [](const At&, const QVector3D& key) { ShowVector({gUi->sbAnimTransX, gUi->sbAnimTransY, gUi->sbAnimTransZ}, key); }};
// Reached like a translation key, but the helper gets the whole form and chooses the widgets
// itself.
const Field<QVector4D> kRotation{
    "Rotation", kRotationKey,
    [](const At& at) { return ValueOf(ValueOf(MemberOf(Block(at), &AnimBlock::rotations), at.b), at.c); },
    [](const At&, const QVector4D& key) { vt::pages::ShowRotationKey(*gUi, key); }};

// ---- key frame actions ---------------------------------------------------------------------
const Field<quint16> kActionFrame{
    "Key Frame Action Frame", kAction, [](const At& at) { return MemberOf(Action(at), &AnimAction::frame); },
    [](const At&, const quint16& frame) { ShowValue(gUi->sbAnimActionFrame, frame); }};
// The value passed in is ignored, because the argument boxes and labels depend on the whole
// action. This relies on the new type already being in the document when the function runs.
const Field<quint16> kActionEventType{
    "Key Frame Action Event Type", kAction, [](const At& at) { return MemberOf(Action(at), &AnimAction::eventType); },
    [](const At& at, const quint16&) { ShowActionArgs(at); }};
const Field<quint16> kActionNode{
    "Key Frame Action Bone", kAction, [](const At& at) { return MemberOf(Action(at), &AnimAction::node); },
    [](const At&, const quint16& bone) { ShowValue(gUi->sbAnimActionNode, bone); }};
const Field<QVector3D> kActionOffset{
    "Key Frame Action Offset", kAction, [](const At& at) { return MemberOf(Action(at), &AnimAction::offset); },
    [](const At&, const QVector3D& offset) {
        ShowVector({gUi->sbAnimActionOffsetX, gUi->sbAnimActionOffsetY, gUi->sbAnimActionOffsetZ}, offset);
    },
    [](const At& at, const QVector3D& offset) {
        // The viewport keeps an offset of its own, so without this assignment its marker would
        // stay at the old position.
        gUi->openGLWidget->hotPointOffset = offset;
        gMainWindow->UpdateActionRadiusPreview(*Action(at));
    }};
// The whole argument list is one value: changing a single argument still means passing a complete
// list.
const Field<QVector<float>> kActionArgs{
    "Key Frame Action Args", kAction, [](const At& at) { return MemberOf(Action(at), &AnimAction::args); },
    [](const At& at, const QVector<float>&) { ShowActionArgs(at); }};

} // namespace

// The commands in this file all have this form: the base is built first, then change_ receives the
// command, the field, the numbers of the place and the new value. The bodies stay empty because
// change_ holds everything specific to the edit.
UC_AnimBlockAnimID::UC_AnimBlockAnimID(int block, int animID, QUndoCommand* parent)
    : UC_Base(parent), change_(this, kAnimID, {block}, animID)
{
}

// One number is enough for a block field, since kBlock and Block read only a.
UC_AnimBlockFrameScale::UC_AnimBlockFrameScale(int block, float value, QUndoCommand* parent)
    : UC_Base(parent), change_(this, kFrameScale, {block}, value)
{
}

UC_AnimBlockBlendLength::UC_AnimBlockBlendLength(int block, quint16 value, QUndoCommand* parent)
    : UC_Base(parent), change_(this, kBlendLength, {block}, value)
{
}

UC_AnimBlockBlendStart::UC_AnimBlockBlendStart(int block, quint16 value, QUndoCommand* parent)
    : UC_Base(parent), change_(this, kBlendStart, {block}, value)
{
}

UC_AnimBlockBlendEnd::UC_AnimBlockBlendEnd(int block, quint16 value, QUndoCommand* parent)
    : UC_Base(parent), change_(this, kBlendEnd, {block}, value)
{
}

UC_AnimBlockAnimSpeed::UC_AnimBlockAnimSpeed(int block, float value, QUndoCommand* parent)
    : UC_Base(parent), change_(this, kAnimSpeed, {block}, value)
{
}

UC_AnimBlockLoopFrame::UC_AnimBlockLoopFrame(int block, quint16 value, QUndoCommand* parent)
    : UC_Base(parent), change_(this, kLoopFrame, {block}, value)
{
}

// `node` is the position of the record in the block's nodes list, as BoneRecord counts it.
UC_AnimNodeInitTrans::UC_AnimNodeInitTrans(int block, int node, QVector3D value, QUndoCommand* parent)
    : UC_Base(parent), change_(this, kNodeInitTrans, {block, node}, value)
{
}

UC_AnimNodeInitRot::UC_AnimNodeInitRot(int block, int node, QVector4D value, QUndoCommand* parent)
    : UC_Base(parent), change_(this, kNodeInitRot, {block, node}, value)
{
}

UC_AnimNodeTransIndex::UC_AnimNodeTransIndex(int block, int node, quint16 value, QUndoCommand* parent)
    : UC_Base(parent), change_(this, kNodeTransIndex, {block, node}, value)
{
}

UC_AnimNodeRotIndex::UC_AnimNodeRotIndex(int block, int node, quint16 value, QUndoCommand* parent)
    : UC_Base(parent), change_(this, kNodeRotIndex, {block, node}, value)
{
}

UC_AnimFrameYaw::UC_AnimFrameYaw(int block, int frame, float value, QUndoCommand* parent)
    : UC_Base(parent), change_(this, kFrameYaw, {block, frame}, value)
{
}

// The numbers must stand in the order block, table, frame. All are ints, so swapping the last two
// would still compile but would address another key.
UC_AnimTranslation::UC_AnimTranslation(int block, int table, int frame, QVector3D value, QUndoCommand* parent)
    : UC_Base(parent), change_(this, kTranslation, {block, table, frame}, value)
{
}

// The four components are passed on as given; this constructor does not normalise them.
UC_AnimRotation::UC_AnimRotation(int block, int table, int frame, QVector4D value, QUndoCommand* parent)
    : UC_Base(parent), change_(this, kRotation, {block, table, frame}, value)
{
}

// `action` is the position in the block's action list, not a frame number; the frame number is the
// value being changed.
UC_AnimActionFrame::UC_AnimActionFrame(int block, int action, quint16 value, QUndoCommand* parent)
    : UC_Base(parent), change_(this, kActionFrame, {block, action}, value)
{
}

// Passes on the type alone. A caller that also wants other arguments for the new type needs
// UC_AnimActionArgs as well.
UC_AnimActionEventType::UC_AnimActionEventType(int block, int action, quint16 value, QUndoCommand* parent)
    : UC_Base(parent), change_(this, kActionEventType, {block, action}, value)
{
}

// Here the bone number is the new value, whereas in the UC_AnimNode commands it is part of the
// address.
UC_AnimActionNode::UC_AnimActionNode(int block, int action, quint16 value, QUndoCommand* parent)
    : UC_Base(parent), change_(this, kActionNode, {block, action}, value)
{
}

UC_AnimActionOffset::UC_AnimActionOffset(int block, int action, QVector3D value, QUndoCommand* parent)
    : UC_Base(parent), change_(this, kActionOffset, {block, action}, value)
{
}

// The list is taken by value and moved on, so a caller's temporary reaches change_ without its
// elements being copied on the way.
UC_AnimActionArgs::UC_AnimActionArgs(int block, int action, QVector<float> args, QUndoCommand* parent)
    : UC_Base(parent), change_(this, kActionArgs, {block, action}, std::move(args))
{
}
