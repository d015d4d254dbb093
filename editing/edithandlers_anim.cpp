// The edit handlers of the animation pages, each over the records of its kind in the
// animation tree's selection (one macro each): blocks, their bone records, frames,
// translation and rotation keys (also through their Euler angles) and key frame
// actions, whose offset "Set To Bone" takes from the pose the skinned viewport shows.

#include "app/dialogs.h"
#include "documents/animfile.h"
#include "editing/animcommands.h"
#include "editing/editflow.h"
#include "viewport/glmesh.h"
#include "viewport/vtopenglwidget.h"

#include <QQuaternion>

using namespace editing;
using UiForm = Ui::MainWindow;

namespace {

// ---- the records ------------------------------------------------------------------------
AnimBlock* BlockAt(const At& at)
{
    // Every record kind of the animation pages starts from this lookup, with at.a as the index of
    // the block. It reads a member of gAnimFile directly, so an animation file has to be loaded
    // before a record is located.
    return ElementOf(&gAnimFile->blocks, at.a);
}

// A record kind ties a tree side and an item type to the function that turns the indexes of a tree
// item into a pointer to the record.
const RecordKind<AnimBlock> kBlock{kAnimationSide, ItemAnimBlock, BlockAt};
// Two levels: at.a picks the block and at.b the record in its nodes. The bone number is thus a
// position within one block, not across the file.
const RecordKind<AnimNode> kBoneRecord{kAnimationSide, ItemAnimBone, [](const At& at) {
    return ElementOf(MemberOf(BlockAt(at), &AnimBlock::nodes), at.b);
}};
// The record is the bare float in the block's frames, not an object with fields, which is why its
// edit further down reads it with Itself and not with a member getter.
const RecordKind<float> kFrame{kAnimationSide, ItemFrame, [](const At& at) {
    return ValueOf(MemberOf(BlockAt(at), &AnimBlock::frames), at.b);
}};
// Keys lie one level deeper than frames: at.a is the block, at.b one of its lists of translations
// and at.c the key in that list. Indexes 1, 4, 0 lead to the first key of the fifth list of the
// second block.
const RecordKind<QVector3D> kTranslationKey{kAnimationSide, ItemTranslationKey, [](const At& at) {
    return ValueOf(ValueOf(MemberOf(BlockAt(at), &AnimBlock::translations), at.b), at.c);
}};
// The same three levels through the block's rotations. The vector holds a quaternion with its
// scalar part in w, an order that AngleBoxes below relies on.
const RecordKind<QVector4D> kRotationKey{kAnimationSide, ItemRotationKey, [](const At& at) {
    return ValueOf(ValueOf(MemberOf(BlockAt(at), &AnimBlock::rotations), at.b), at.c);
}};
const RecordKind<AnimAction> kAction{kAnimationSide, ItemKeyFrameAction, [](const At& at) {
    return ElementOf(MemberOf(BlockAt(at), &AnimBlock::actions), at.b);
}};

// The three angle boxes: pitch, yaw and roll of a rotation key, in degrees. A key is
// changed once an angle box was changed from the key's angles and the quaternion the
// three make differs from the key (the angles of a key not of unit length rebuild
// another); every selected key gets that quaternion whole.
struct AngleBoxes
{
    // Both tests are needed. A key (0, 0, 0, 2) has the angles 0, 0, 0, while Typed makes (0, 0,
    // 0, 1) of them; without the first test, leaving a box untouched would rewrite that key. The
    // second test drops edits that end in the stored numbers. It compares exactly, so a quaternion
    // with all signs turned counts as a change although it is the same rotation.
    bool Changes(const UiForm& ui, const QVector4D& stored) const
    {
        // QQuaternion takes the scalar first, while the key keeps it last in w, hence the changed
        // order of the arguments.
        const QVector3D angles = QQuaternion(stored.w(), stored.x(), stored.y(), stored.z()).toEulerAngles();
        return VectorBoxes<3>{{&UiForm::sbAnimAngleX, &UiForm::sbAnimAngleY, &UiForm::sbAnimAngleZ}}.Changes(ui, angles)
            && !(Typed(ui) == stored);
    }
    // The stored key is left out because an angle is not one of its components: changing a single
    // angle can move all four numbers, so there is nothing to merge, unlike in the edits of X, Y,
    // Z and W.
    QVector4D Applied(const UiForm& ui, const QVector4D&) const { return Typed(ui); }

    // Changes and Applied both go through here, so the quaternion that is compared is also the one
    // that is written. Angles of 90, 0, 0 give about (0.707, 0, 0, 0.707).
    static QVector4D Typed(const UiForm& ui)
    {
        // Qt expects pitch, yaw and roll in this order, in degrees, which matches the order
        // toEulerAngles returns them in Changes.
        const QQuaternion q = QQuaternion::fromEulerAngles(float(ui.sbAnimAngleX->value()),
                                                           float(ui.sbAnimAngleY->value()),
                                                           float(ui.sbAnimAngleZ->value()));
        // Puts the scalar back in last place, the reverse of the reordering in Changes. The two
        // must stay in step, or the comparison with the stored key would mix up components.
        return QVector4D(q.x(), q.y(), q.z(), q.scalar());
    }
};

// The position of a box here is also the index of its argument in AnimAction::args, so the order
// must not change. If kArgumentCount grows, a box has to be added for each new argument, as the
// missing entries would be null member pointers.
QDoubleSpinBox* UiForm::*const kArgumentBoxes[AnimAction::kArgumentCount] = {
    &UiForm::sbAnimActionArg1, &UiForm::sbAnimActionArg2, &UiForm::sbAnimActionArg3, &UiForm::sbAnimActionArg4,
    &UiForm::sbAnimActionArg5, &UiForm::sbAnimActionArg6, &UiForm::sbAnimActionArg7, &UiForm::sbAnimActionArg8};

// ---- blocks -----------------------------------------------------------------------------
const auto kAnimID = Edit(kBlock, Get<&AnimBlock::animID>, IntBox{&UiForm::sbAnimID}, Make<UC_AnimBlockAnimID>,
                          "Animation AnimID");
// Each edit lists the record kind, how to read the field, the box that shows it, how to make the
// command and the name of the macro. The handlers at the end only pick one of these.
const auto kFrameScale = Edit(kBlock, Get<&AnimBlock::frameScale>, FloatBox{&UiForm::sbAnimFrameScale},
                              Make<UC_AnimBlockFrameScale>, "Animation Frame Scale");
const auto kBlendLength = Edit(kBlock, Get<&AnimBlock::blendLength>, IntBox{&UiForm::sbAnimBlendLength},
                               Make<UC_AnimBlockBlendLength>, "Animation Blend Length");
const auto kBlendStart = Edit(kBlock, Get<&AnimBlock::blendStart>, IntBox{&UiForm::sbAnimBlendStart},
                              Make<UC_AnimBlockBlendStart>, "Animation Blend Start");
const auto kBlendEnd = Edit(kBlock, Get<&AnimBlock::blendEnd>, IntBox{&UiForm::sbAnimBlendEnd},
                            Make<UC_AnimBlockBlendEnd>, "Animation Blend End");
const auto kAnimSpeed = Edit(kBlock, Get<&AnimBlock::speed>, FloatBox{&UiForm::sbAnimSpeed},
                             Make<UC_AnimBlockAnimSpeed>, "Animation Speed");
const auto kLoopFrame = Edit(kBlock, Get<&AnimBlock::loopFrame>, IntBox{&UiForm::sbAnimLoopFrame},
                             Make<UC_AnimBlockLoopFrame>, "Animation Loop Frame");

// ---- bone records, frames and keys --------------------------------------------------------
const auto kNodeTransIndex = Edit(kBoneRecord, Get<&AnimNode::translationIndex>, IntBox{&UiForm::sbAnimNodeTransIndex},
                                  Make<UC_AnimNodeTransIndex>, "Bone Translation Index");
const auto kNodeRotIndex = Edit(kBoneRecord, Get<&AnimNode::rotationIndex>, IntBox{&UiForm::sbAnimNodeRotIndex},
                                Make<UC_AnimNodeRotIndex>, "Bone Rotation Index");
// The three axes share one field and one command; the number after the box picks the component.
// With X set to 5, selected records (1, 2, 3) and (4, 5, 6) become (5, 2, 3) and (5, 5, 6), each
// keeping its own Y and Z.
const auto kNodeInitTransX = Edit(kBoneRecord, Get<&AnimNode::initialTranslation>,
                                  FloatBox{&UiForm::sbAnimNodePosX, 0}, Make<UC_AnimNodeInitTrans>,
                                  "Bone Initial Translation X");
const auto kNodeInitTransY = Edit(kBoneRecord, Get<&AnimNode::initialTranslation>,
                                  FloatBox{&UiForm::sbAnimNodePosY, 1}, Make<UC_AnimNodeInitTrans>,
                                  "Bone Initial Translation Y");
const auto kNodeInitTransZ = Edit(kBoneRecord, Get<&AnimNode::initialTranslation>,
                                  FloatBox{&UiForm::sbAnimNodePosZ, 2}, Make<UC_AnimNodeInitTrans>,
                                  "Bone Initial Translation Z");
// Components 0 to 3 are x, y, z and w, the scalar coming last. The boxes show the raw numbers of
// the quaternion, not angles.
const auto kNodeInitRotX = Edit(kBoneRecord, Get<&AnimNode::initialRotation>, FloatBox{&UiForm::sbAnimNodeRotX, 0},
                                Make<UC_AnimNodeInitRot>, "Bone Initial Rotation X");
const auto kNodeInitRotY = Edit(kBoneRecord, Get<&AnimNode::initialRotation>, FloatBox{&UiForm::sbAnimNodeRotY, 1},
                                Make<UC_AnimNodeInitRot>, "Bone Initial Rotation Y");
const auto kNodeInitRotZ = Edit(kBoneRecord, Get<&AnimNode::initialRotation>, FloatBox{&UiForm::sbAnimNodeRotZ, 2},
                                Make<UC_AnimNodeInitRot>, "Bone Initial Rotation Z");
const auto kNodeInitRotW = Edit(kBoneRecord, Get<&AnimNode::initialRotation>, FloatBox{&UiForm::sbAnimNodeRotW, 3},
                                Make<UC_AnimNodeInitRot>, "Bone Initial Rotation W");
const auto kFrameYaw = Edit(kFrame, Itself<float>, FloatBox{&UiForm::sbAnimFrameYaw}, Make<UC_AnimFrameYaw>,
                            "Frame Yaw Offset");
// A key is itself the vector, so Itself hands over the whole record and the box index picks the
// axis, as for the initial translation.
const auto kTransX = Edit(kTranslationKey, Itself<QVector3D>, FloatBox{&UiForm::sbAnimTransX, 0},
                          Make<UC_AnimTranslation>, "Animation Translation X");
const auto kTransY = Edit(kTranslationKey, Itself<QVector3D>, FloatBox{&UiForm::sbAnimTransY, 1},
                          Make<UC_AnimTranslation>, "Animation Translation Y");
const auto kTransZ = Edit(kTranslationKey, Itself<QVector3D>, FloatBox{&UiForm::sbAnimTransZ, 2},
                          Make<UC_AnimTranslation>, "Animation Translation Z");
// These four take a component as typed, with no scaling to unit length in the edit: 1 typed into X
// of (0, 0, 0, 1) asks for (1, 0, 0, 1). Such keys are the reason for the double test in
// AngleBoxes.
const auto kRotX = Edit(kRotationKey, Itself<QVector4D>, FloatBox{&UiForm::sbAnimRotX, 0}, Make<UC_AnimRotation>,
                        "Animation Rotation X");
const auto kRotY = Edit(kRotationKey, Itself<QVector4D>, FloatBox{&UiForm::sbAnimRotY, 1}, Make<UC_AnimRotation>,
                        "Animation Rotation Y");
const auto kRotZ = Edit(kRotationKey, Itself<QVector4D>, FloatBox{&UiForm::sbAnimRotZ, 2}, Make<UC_AnimRotation>,
                        "Animation Rotation Z");
const auto kRotW = Edit(kRotationKey, Itself<QVector4D>, FloatBox{&UiForm::sbAnimRotW, 3}, Make<UC_AnimRotation>,
                        "Animation Rotation W");
// Writes the same record with the same command as the four component edits, but through the
// angles. One edit serves all three angle boxes, since the quaternion needs the three values
// together.
const auto kAngles = Edit(kRotationKey, Itself<QVector4D>, AngleBoxes{}, Make<UC_AnimRotation>,
                          "Animation Rotation Angle");

// ---- key frame actions ------------------------------------------------------------------
const auto kActionFrame = Edit(kAction, Get<&AnimAction::frame>, IntBox{&UiForm::sbAnimActionFrame},
                               Make<UC_AnimActionFrame>, "Key Frame Action Frame");
const auto kActionEventType = Edit(kAction, Get<&AnimAction::eventType>, ComboValue{&UiForm::cbAnimActionEventType},
                                   Make<UC_AnimActionEventType>, "Key Frame Action Event Type");
const auto kActionNode = Edit(kAction, Get<&AnimAction::node>, IntBox{&UiForm::sbAnimActionNode},
                              Make<UC_AnimActionNode>, "Key Frame Action Node");
// The offset can also be set whole by OnAnimActionPosToBonePressed, which uses the same field and
// command with a computed value in place of a box.
const auto kActionOffsetX = Edit(kAction, Get<&AnimAction::offset>, FloatBox{&UiForm::sbAnimActionOffsetX, 0},
                                 Make<UC_AnimActionOffset>, "Key Frame Action Offset X");
const auto kActionOffsetY = Edit(kAction, Get<&AnimAction::offset>, FloatBox{&UiForm::sbAnimActionOffsetY, 1},
                                 Make<UC_AnimActionOffset>, "Key Frame Action Offset Y");
const auto kActionOffsetZ = Edit(kAction, Get<&AnimAction::offset>, FloatBox{&UiForm::sbAnimActionOffsetZ, 2},
                                 Make<UC_AnimActionOffset>, "Key Frame Action Offset Z");

} // namespace

void MainWindow::OnAnimBlockAnimIDChanged() { EditSelection(*this, kAnimID); }
void MainWindow::OnAnimBlockFrameScaleChanged() { EditSelection(*this, kFrameScale); }
void MainWindow::OnAnimBlockBlendLengthChanged() { EditSelection(*this, kBlendLength); }
void MainWindow::OnAnimBlockBlendStartChanged() { EditSelection(*this, kBlendStart); }
void MainWindow::OnAnimBlockBlendEndChanged() { EditSelection(*this, kBlendEnd); }
void MainWindow::OnAnimBlockAnimSpeedChanged() { EditSelection(*this, kAnimSpeed); }
void MainWindow::OnAnimBlockLoopFrameChanged() { EditSelection(*this, kLoopFrame); }
void MainWindow::OnAnimNodeTransIndexChanged() { EditSelection(*this, kNodeTransIndex); }
void MainWindow::OnAnimNodeRotIndexChanged() { EditSelection(*this, kNodeRotIndex); }
void MainWindow::OnAnimNodeInitTransXChanged() { EditSelection(*this, kNodeInitTransX); }
void MainWindow::OnAnimNodeInitTransYChanged() { EditSelection(*this, kNodeInitTransY); }
void MainWindow::OnAnimNodeInitTransZChanged() { EditSelection(*this, kNodeInitTransZ); }
void MainWindow::OnAnimNodeInitRotXChanged() { EditSelection(*this, kNodeInitRotX); }
void MainWindow::OnAnimNodeInitRotYChanged() { EditSelection(*this, kNodeInitRotY); }
void MainWindow::OnAnimNodeInitRotZChanged() { EditSelection(*this, kNodeInitRotZ); }
void MainWindow::OnAnimNodeInitRotWChanged() { EditSelection(*this, kNodeInitRotW); }
void MainWindow::OnAnimFrameYawChanged() { EditSelection(*this, kFrameYaw); }
void MainWindow::OnAnimTransXChanged() { EditSelection(*this, kTransX); }
void MainWindow::OnAnimTransYChanged() { EditSelection(*this, kTransY); }
void MainWindow::OnAnimTransZChanged() { EditSelection(*this, kTransZ); }
void MainWindow::OnAnimRotXChanged() { EditSelection(*this, kRotX); }
void MainWindow::OnAnimRotYChanged() { EditSelection(*this, kRotY); }
void MainWindow::OnAnimRotZChanged() { EditSelection(*this, kRotZ); }
void MainWindow::OnAnimRotWChanged() { EditSelection(*this, kRotW); }
// Shared by pitch, yaw and roll: whichever box changed, AngleBoxes reads all three.
void MainWindow::OnAnimAngleChanged() { EditSelection(*this, kAngles); }
void MainWindow::OnAnimActionFrameChanged() { EditSelection(*this, kActionFrame); }
// The index the signal passes is not used; the edit reads the combo box itself.
void MainWindow::OnAnimActionEventTypeChanged(int) { EditSelection(*this, kActionEventType); }
void MainWindow::OnAnimActionNodeChanged() { EditSelection(*this, kActionNode); }
void MainWindow::OnAnimActionOffsetXChanged() { EditSelection(*this, kActionOffsetX); }
void MainWindow::OnAnimActionOffsetYChanged() { EditSelection(*this, kActionOffsetY); }
void MainWindow::OnAnimActionOffsetZChanged() { EditSelection(*this, kActionOffsetZ); }

// The argument of the box that finished its edit, in every selected action; the other
// seven keep what each action holds.
void MainWindow::OnAnimActionArgsChanged()
{
    // Finds the box by comparing it with sender(), which is set only while a signal is being
    // delivered. Called directly, the handler would match no box and change nothing.
    for (int i = 0; i < AnimAction::kArgumentCount; ++i) {
        if (sender() == ui->*kArgumentBoxes[i]) {
            // The edit is made here and not as a constant because i is known only now. It picks
            // the box and the component alike: the third box has i = 2 and writes args[2].
            EditSelection(*this, Edit(kAction, Get<&AnimAction::args>, FloatBox{kArgumentBoxes[i], i},
                                      Make<UC_AnimActionArgs>, "Key Frame Action Args"));
            return;
        }
    }
}

// The offset of the page's bone in the pose the skinned viewport last drew: x and y
// against the root bone with the sign turned, z the bone's own height.
void MainWindow::OnAnimActionPosToBonePressed()
{
    // Filled by ShownIndexes with the place of the action on the page, and used again after the
    // edit to find the same action.
    At at;
    // Goes on only if the page shows a key frame action and its indexes still lead to a record;
    // otherwise nothing is computed or changed.
    if (!ShownIndexes(*this, kAnimationSide, ItemKeyFrameAction, at) || !kAction.locate(at))
        return;
    // The bone comes from the box on the page, not from each selected action, so one bone decides
    // the offset for the whole selection.
    const int bone = ui->sbAnimActionNode->value();
    const QVector<QMatrix4x4>& pose = ui->openGLWidget->model->bones;
    // An empty pose is caught here too: with size 0, even bone 0 is turned away, so pose[0] below
    // is not read from an empty list.
    if (bone >= pose.size()) {
        dialogs::Information(this, QStringLiteral("Error"),
                             QStringLiteral("Bone %1 is not a valid bone for this skinned mesh").arg(bone));
        return;
    }
    // Mapping the zero vector through a bone's matrix gives the place of that bone's origin in the
    // pose.
    const QVector3D root = pose[0].map(QVector3D());
    const QVector3D position = pose[bone].map(QVector3D());
    // With the root at (1, 2, 10) and the bone at (4, 6, 15) the offset is (-3, -4, 15): x and y
    // are root minus bone, while z ignores the root.
    const QVector3D offset(root.x() - position.x(), root.y() - position.y(), position.z());
    // Whole carries a finished value instead of reading boxes, so all three components are
    // replaced in every selected action.
    EditSelection(*this, Edit(kAction, Get<&AnimAction::offset>, Whole<QVector3D>{offset},
                              Make<UC_AnimActionOffset>, "Key Frame Action Position To Bone"));
    // The action is looked up again after the edit, so the preview is drawn from the record as it
    // now stands and not through a pointer taken before the commands ran.
    if (const AnimAction* action = kAction.locate(at))
        UpdateActionRadiusPreview(*action);
}
