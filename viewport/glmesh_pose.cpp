// Bone matrices of the skinned mesh in the initial pose of an animation block or at the
// playback time. The pose visits each bone once, so a child list that names a bone again
// or loops cannot recurse without end.

#include "app/form/ui_mainwindow.h"
#include "app/mainwindow.h"
#include "documents/animfile.h"
#include "documents/skinnedmesh.h"
#include "viewport/glmesh.h"
#include "viewport/playback.h"

namespace {

// The file keeps the scalar part last, in w, while the QQuaternion constructor takes it first.
QQuaternion Rotation(const QVector4D& stored)
{
    return QQuaternion(stored.w(), stored.x(), stored.y(), stored.z());
}

// Translating before rotating in code means a point is turned first and then moved. With a
// translation of (10, 0, 0) and a quarter turn about z, the point (1, 0, 0) goes to (0, 1, 0) and
// then to (10, 1, 0).
QMatrix4x4 Local(const QVector3D& translation, const QQuaternion& rotation)
{
    QMatrix4x4 local;
    local.translate(translation);
    local.rotate(rotation);
    return local;
}

// Counts the pose calls in progress, so that the outermost one starts afresh.
class PoseScope
{
public:
    PoseScope(int& depth, QVector<bool>& visited, int bones) : depth_(depth)
    {
        // At depth 0 this sizes the list to the bone count and clears it. Recursive calls enter at
        // depth 1 or more and must keep the marks, or a looping child list would recurse without
        // end.
        if (depth_++ == 0)
            visited.fill(false, bones);
    }
    // Runs on every way out, including the early return when Visit refuses a bone, so the depth is
    // back at 0 after the outermost call.
    ~PoseScope() { --depth_; }
    PoseScope(const PoseScope&) = delete;
    PoseScope& operator=(const PoseScope&) = delete;

private:
    int& depth_;
};

} // namespace

// The index is checked at each call because gAnimIndex is a plain global that can be out of step
// with the blocks of the current file.
AnimBlock* ShownAnimBlock()
{
    if (!gAnimFile || !gSkinnedMesh || !gAnimFile->IsCompatibleWith(*gSkinnedMesh))
        return nullptr;
    if (gAnimIndex < 0 || gAnimIndex >= gAnimFile->blocks.size())
        return nullptr;
    return gAnimFile->blocks[gAnimIndex];
}

// The block range is tested before the block is read. Once this returns true, one bone index in
// range is valid for the block's nodes, the mesh's nodes and the bone matrices alike.
bool GLMesh::CanPose(const SkinnedMesh* mesh, const AnimFile* animation, int block) const
{
    if (!mesh || !animation || block < 0 || block >= animation->blocks.size())
        return false;
    // Every block, not only block 0, must hold one record per bone of the mesh.
    return animation->blocks[block]->nodes.size() == mesh->nodes.size() && bones.size() == mesh->nodes.size();
}

bool GLMesh::Visit(const SkinnedMesh* mesh, const AnimFile* animation, int bone, int block)
{
    // The order matters: the bone range must be known before visited_ is indexed. That list has
    // its size from PoseScope, so a scope must exist before this is called.
    if (!CanPose(mesh, animation, block) || bone < 0 || bone >= bones.size() || visited_[bone])
        return false;
    visited_[bone] = true;
    return true;
}

// Walks the tree depth first. Each bone's matrix is its parent's finished matrix times its own
// local one, so a parent is computed before its children. A child index that is out of range is
// turned away by Visit in the nested call.
void GLMesh::BonePose(SkinnedMesh* mesh, AnimFile* animation, int bone, int block, const QMatrix4x4& parent)
{
    PoseScope scope(poseDepth_, visited_, bones.size());
    if (!Visit(mesh, animation, bone, block))
        return;
    const AnimNode* node = animation->blocks[block]->nodes[bone];
    // Normalized because a quaternion that is not of unit length would distort the matrix, and the
    // error would pass on to all bones below.
    const QMatrix4x4 world = parent * Local(node->initialTranslation, Rotation(node->initialRotation).normalized());
    bones[bone] = world;
    for (const IndexCell* child : mesh->nodes[bone]->childNodes)
        BonePose(mesh, animation, child->value, block, world);
}

void GLMesh::BonePoseInterpolated(SkinnedMesh* mesh, AnimFile* animation, int bone, int block,
                                  const QMatrix4x4& parent, int frame, int next, float fraction)
{
    PoseScope scope(poseDepth_, visited_, bones.size());
    if (!Visit(mesh, animation, bone, block))
        return;
    const AnimBlock* animBlock = animation->blocks[block];
    const AnimNode* node = animBlock->nodes[bone];
    // Both frames must have a key: a table of 10 keys serves frames 0 to 9, so frame 9 with next
    // 10 is refused and the initial value stays.
    const auto keysCover = [frame, next](int keys) { return frame >= 0 && next >= 0 && frame < keys && next < keys; };

    // A table index past the tables (0xFFFF among them) or a table too short for the
    // frames keeps the initial value.
    QVector3D translation = node->initialTranslation;
    if (node->translationIndex < animBlock->translations.size()) {
        const QVector<QVector3D>& keys = animBlock->translations[node->translationIndex];
        // A straight blend: between keys 2 and 6 a fraction of 0.25 gives 3.
        if (keysCover(keys.size()))
            translation = keys[frame] + (keys[next] - keys[frame]) * fraction;
    }
    // Translation and rotation are looked up separately, so a bone can have a sampled rotation and
    // still keep its initial translation.
    QQuaternion rotation = Rotation(node->initialRotation);
    if (node->rotationIndex < animBlock->rotations.size()) {
        const QVector<QVector4D>& keys = animBlock->rotations[node->rotationIndex];
        if (keysCover(keys.size()))
            rotation = QQuaternion::slerp(Rotation(keys[frame]), Rotation(keys[next]), fraction);
    }
    const QMatrix4x4 world = parent * Local(translation, rotation.normalized());
    bones[bone] = world;
    for (const IndexCell* child : mesh->nodes[bone]->childNodes)
        BonePoseInterpolated(mesh, animation, child->value, block, world, frame, next, fraction);
}

// Starts at bone 0 with an identity parent, so the matrices are in model space.
void GLMesh::InitialPose(SkinnedMesh* mesh, AnimFile* animation, int block)
{
    BonePose(mesh, animation, 0, block, QMatrix4x4());
}

// Asks SelectFrame which frames to blend, then stores the time back, moves the slider and poses
// the bones. The root's yaw is handed out through rootRotation instead of being put into the bone
// matrices, and is left unchanged unless frames are sampled.
void GLMesh::SampledPose(SkinnedMesh* mesh, AnimFile* animation, int block, QQuaternion& rootRotation)
{
    // Checked before the block is read, so a refused pose changes neither the playback time nor
    // the slider.
    if (!CanPose(mesh, animation, block))
        return;
    const AnimBlock* animBlock = animation->blocks[block];
    // Without a main window both are null: looping then counts as off and no slider is moved.
    QPushButton* loopButton = gUi ? gUi->btnAnimTrackLoop : nullptr;
    QSlider* slider = gUi ? gUi->sliderAnimTrack : nullptr;

    FrameQuery query;
    query.frames = animBlock->frames.size();
    query.speed = animBlock->speed;
    query.loopFrame = animBlock->loopFrame;
    query.time = gAnimTime;
    query.playMode = gPlayMode;
    query.loop = loopButton && loopButton->isChecked();
    const FrameChoice choice = SelectFrame(query);
    if (choice.kind == FrameChoice::Nothing)
        return;
    if (choice.kind == FrameChoice::Initial) {
        BonePose(mesh, animation, 0, block, QMatrix4x4());
        return;
    }
    // SelectFrame may have wrapped the time or moved it to the loop frame; playback goes on from
    // the stored value.
    gAnimTime = choice.time;
    if (slider && slider->value() != choice.frame) {
        // The slider follows the frame without running its own handler.
        const bool wasBlocked = slider->blockSignals(true);
        slider->setValue(choice.frame);
        // Puts back the earlier state instead of plain false, so signals blocked by a caller stay
        // blocked.
        slider->blockSignals(wasBlocked);
    }
    rootRotation = RootYaw(animBlock->frames, choice.frame, choice.next, choice.fraction);
    BonePoseInterpolated(mesh, animation, 0, block, QMatrix4x4(), choice.frame, choice.next, choice.fraction);
}
