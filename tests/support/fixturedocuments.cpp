/*
 * Constant tables describe a skinned mesh, an animation and a static mesh, and the fill functions
 * turn them into documents. Each fill function clears its document first, then sets the scalar
 * fields and appends one heap object per row or vertex, in table order, so a row's position is the
 * index other rows refer to. The two meshes share the corner and surface helpers. Writing the
 * files builds all three documents afresh and saves each under its fixed name.
 */
#include "fixturedocuments.h"

#include "documents/animfile.h"
#include "documents/skinnedmesh.h"
#include "documents/staticmesh.h"

#include <QDir>
#include <QVector2D>

#include <cmath>
#include <initializer_list>

namespace vt::test {

namespace {

struct BoneRow
{
    quint8 parent;
    // An initializer_list does not own its elements. They live as long as the table because the
    // rows are aggregates initialized in place; a constructor taking the list would leave it
    // dangling.
    std::initializer_list<quint16> children;
    quint8 symbolFlags;
    quint8 impactType;
    float damageScale;
    quint32 flags;
    QVector3D bbMin;
    QVector3D bbMax;
};

// 0x00 Left Root, 0x45 Right Face, 0xC6 Right Hand, 0x83 Left Lower Leg.
const BoneRow kBones[kFixtureBones] = {
    {0xFF, {1, 3}, 0x00, 4, 1.0f, 0x80000001u, {-20, -20, -20}, {20, 20, 20}},
    {0, {2}, 0x45, 5, 10.0f, 0x00000002u, {-8, -8, -8}, {8, 8, 8}},
    {1, {}, 0xC6, 2, 0.5f, 0x00000000u, {-4, -4, -4}, {4, 4, 4}},
    {0, {}, 0x83, 9, 1.5f, 0x00010010u, {-6, -12, -6}, {6, 0, 6}},
};

struct HotPointRow
{
    QVector3D origin;
    quint32 flags;
    quint16 nodeId;
    quint16 effect1;
    quint16 effect2;
};

// Row 0 names effects 12 and 7. Row 1 has 0xFFFF in effect1 and carries its damage, 16384, in
// effect2.
const HotPointRow kHotPoints[kFixtureHotPoints] = {
    {{1, 2, 3}, 5, 1, 12, 7},
    {{0, 10, -4}, 0, 2, 0xFFFF, 16384},
};

struct SurfaceRow
{
    const char* material;
    std::initializer_list<quint16> indices;
};

// Indexes come in threes and must stay below the vertex count of 8; the highest here is 6. The
// array size comes from the header, so an extra row does not compile, but a missing one would
// become an empty surface.
const SurfaceRow kSkinnedSurfaces[kFixtureSkinnedSurfaces] = {
    {"materials/fixture/body", {0, 1, 2, 2, 1, 3}},
    {"materials/fixture/head", {4, 5, 6}},
};

const SurfaceRow kStaticSurfaces[kFixtureStaticSurfaces] = {
    {"materials/fixture/crate", {0, 1, 2}},
    {"materials/fixture/lid", {2, 3, 4}},
    {"materials/fixture/side", {4, 5, 6, 6, 7, 4}},
};

// A box of eight corners, 40 units a side, standing on the ground.
QVector3D Corner(int v)
{
    // Bits 0, 1 and 2 of v choose the x, y and z side: v = 5 is binary 101 and gives (20, 0, 20).
    return QVector3D(v & 1 ? 20.0f : -20.0f, v & 2 ? 40.0f : 0.0f, v & 4 ? 20.0f : -20.0f);
}

QVector2D CornerUV(int v)
{
    // Bit 2 is ignored, so corners 1 and 5 share the coordinate (1, 0).
    return QVector2D(v & 1 ? 1.0f : 0.0f, v & 2 ? 1.0f : 0.0f);
}

QVector3D CornerNormal(int v)
{
    // The direction runs from the origin, which is the middle of the box's floor, so corners 0, 1,
    // 4 and 5 get level normals. No corner lies at the origin, so the length is never zero.
    return Corner(v).normalized();
}

// Taking the table by reference keeps its array size, so one loop serves tables of different
// lengths.
template <class Surfaces>
void FillSurfaces(QVector<MeshSurface*>& list, const Surfaces& rows)
{
    for (const SurfaceRow& row : rows) {
        auto* surface = new MeshSurface;
        surface->material = QString::fromLatin1(row.material);
        for (quint16 index : row.indices)
            surface->indices.append(new IndexCell(index));
        list.append(surface);
    }
}

struct ActionRow
{
    quint16 frame;
    quint16 eventType;
    quint16 node;
    QVector3D offset;
    std::initializer_list<float> args;
};

// The counts say how many nodes, frames and tables the fill function generates; only the actions
// are spelled out. Neither table count exceeds the bone count, since a table beyond it would
// belong to no bone.
struct BlockRow
{
    qint32 animID;
    int bones;
    int frames;
    int translationTables;
    int rotationTables;
    quint16 blendLength, blendStart, blendEnd, loopFrame;
    float frameScale, speed;
    std::initializer_list<ActionRow> actions;
};

// Action frames stay below the block's frame count: 1 and 2 of 3 in the first block, 0 of 2 in the
// second. The last block has one bone fewer than the mesh and covers the empty case.
const BlockRow kBlocks[kFixtureBlocks] = {
    {kFixtureNamedAnimID, kFixtureBones, 3, 2, 2, 4, 0, 2, 1, 1.0f, 15.0f,
     {{1, 17, 0, {1, 2, 3}, {292.3522f, 16384, 0, 0, 1, 0, 0, 0}},
      {2, 0, 1, {0, 0, 0}, {310, 0, 0, 0, 0, 0, 0, 0}}}},
    {kFixtureOtherAnimID, kFixtureBones, 2, 1, 1, 0, 0, 0, 0, 0.5f, 30.0f,
     {{0, 9, 0xFFFF, {0, 0, 0}, {255, 255, 128, 0, 0.1f, 0.2f, 0.3f, 0}}}},
    {kFixtureUnsetAnimID, kFixtureBones - 1, 0, 0, 0, 0, 0, 0, 0, 1.0f, 15.0f, {}},
};

// Keys that differ per table and frame, so a test sees which one a page shows.
QVector3D TranslationKey(int block, int table, int frame)
{
    // Block 1, table 0, frame 1 gives (2.5, 0, 2). The added 0.5 keeps even the very first key
    // from being zero.
    return QVector3D(float(block), float(table), float(frame)) * 2.0f + QVector3D(0.5f, 0, 0);
}

// Rotation table 0 of block 1 turns a quarter about z at frame 1; the other keys are
// small turns about x.
QVector4D RotationKey(int block, int table, int frame)
{
    // The components are x, y, z, w, and a quaternion holds the half angle: 0.7071068 is both the
    // sine and the cosine of 45 degrees, for a turn of 90.
    if (block == 1 && table == 0 && frame == 1)
        return QVector4D(0.0f, 0.0f, 0.7071068f, 0.7071068f);
    // Table and frame count only as a sum, and the block not at all: table 1 at frame 0 and table
    // 0 at frame 1 both turn by 0.2 radians.
    const float angle = 0.1f * float(1 + table + frame);
    return QVector4D(std::sin(angle / 2), 0.0f, 0.0f, std::cos(angle / 2));
}

} // namespace

void FillFixtureSkinnedMesh(SkinnedMesh& mesh)
{
    mesh.Clear();
    mesh.version = 3;
    // This box is wider than the vertices, which span 0 to 40 in y, whereas the static mesh's box
    // fits them exactly.
    mesh.bbMin = QVector3D(-25, -15, -25);
    mesh.bbMax = QVector3D(25, 45, 25);
    mesh.headTrackStart = 1;
    // 0xFF stands for no bone, as it does for the root's parent.
    mesh.headTrackEnd = 0xFF;
    mesh.headTrackFactor = -1;
    mesh.opaqueA = 1;
    mesh.opaqueB = 1;
    for (const BoneRow& row : kBones) {
        auto* node = new SkinnedMeshNode;
        for (quint16 child : row.children)
            node->childNodes.append(new IndexCell(child));
        node->bbMin = row.bbMin;
        node->bbMax = row.bbMax;
        node->impactType = row.impactType;
        // The cast keeps the bits but changes the sign of values above 0x7F: 0xC6 is stored as
        // -58, so compare it as unsigned.
        node->symbolFlags = qint8(row.symbolFlags);
        node->parentNode = row.parent;
        node->damageScale = row.damageScale;
        node->flags = row.flags;
        mesh.nodes.append(node);
    }
    for (const HotPointRow& row : kHotPoints) {
        auto* point = new HotPoint;
        point->origin = row.origin;
        point->flags = row.flags;
        point->nodeId = row.nodeId;
        point->effect1 = row.effect1;
        point->effect2 = row.effect2;
        mesh.hotPoints.append(point);
    }
    FillSurfaces(mesh.surfaces, kSkinnedSurfaces);
    for (int v = 0; v < kFixtureSkinnedVertices; ++v) {
        auto* vertex = new SkinnedVertex;
        vertex->position = Corner(v);
        vertex->uv = CornerUV(v);
        vertex->normal = CornerNormal(v);
        // The remainder keeps the index within the bones: vertices 4 to 7 return to bones 0 to 3,
        // two vertices for each bone.
        vertex->nodeIndex = quint16(v % kFixtureBones);
        mesh.vertices.append(vertex);
    }
}

void FillFixtureAnimation(AnimFile& animation)
{
    animation.Clear();
    animation.version = 2;
    for (int b = 0; b < kFixtureBlocks; ++b) {
        const BlockRow& row = kBlocks[b];
        auto* block = new AnimBlock;
        block->animID = row.animID;
        block->frameScale = row.frameScale;
        block->blendLength = row.blendLength;
        block->blendStart = row.blendStart;
        block->blendEnd = row.blendEnd;
        block->speed = row.speed;
        block->loopFrame = row.loopFrame;
        for (int n = 0; n < row.bones; ++n) {
            auto* node = new AnimNode;
            node->initialTranslation = QVector3D(0.0f, float(n) * 10.0f, 0.0f);
            // Bones beyond the tables keep their initial pose (no table).
            if (n < row.translationTables)
                node->translationIndex = quint16(n);
            // A bone's table has the bone's own number. In block 0 bones 0 and 1 get tables, while
            // bones 2 and 3 leave the index as the constructor set it.
            if (n < row.rotationTables)
                node->rotationIndex = quint16(n);
            block->nodes.append(node);
        }
        for (int f = 0; f < row.frames; ++f)
            block->frames.append(0.05f * float(f));
        // Every table gets one key per frame, so its length matches the frames list; the last
        // block ends with no tables at all.
        for (int t = 0; t < row.translationTables; ++t) {
            QVector<QVector3D> keys;
            for (int f = 0; f < row.frames; ++f)
                keys.append(TranslationKey(b, t, f));
            block->translations.append(keys);
        }
        for (int r = 0; r < row.rotationTables; ++r) {
            QVector<QVector4D> keys;
            for (int f = 0; f < row.frames; ++f)
                keys.append(RotationKey(b, r, f));
            block->rotations.append(keys);
        }
        for (const ActionRow& actionRow : row.actions) {
            auto* action = new AnimAction;
            action->frame = actionRow.frame;
            action->eventType = actionRow.eventType;
            action->node = actionRow.node;
            action->offset = actionRow.offset;
            action->args = QVector<float>(actionRow.args);
            block->actions.append(action);
        }
        animation.blocks.append(block);
    }
}

void FillFixtureStaticMesh(StaticMesh& mesh)
{
    mesh.Clear();
    mesh.version = 2;
    mesh.bbMin = QVector3D(-20, 0, -20);
    mesh.bbMax = QVector3D(20, 40, 20);
    FillSurfaces(mesh.surfaces, kStaticSurfaces);
    for (int v = 0; v < kFixtureStaticVertices; ++v) {
        auto* vertex = new StaticVertex;
        vertex->position = Corner(v);
        vertex->uv = CornerUV(v);
        vertex->normal = CornerNormal(v);
        mesh.vertices.append(vertex);
    }
}

FixtureFiles FixtureFilesIn(const QString& folder)
{
    // Only the paths are put together; the folder is neither created nor checked.
    const QDir dir(folder);
    return {dir.filePath(QStringLiteral("fixture.skinnedmesh")), dir.filePath(QStringLiteral("fixture.anim")),
            dir.filePath(QStringLiteral("fixture.staticmesh"))};
}

FixtureFiles CommittedFixtureFiles()
{
    // VT_TEST_DATA_DIR must be a string literal, because the compiler joins it to "/fixtures".
    return FixtureFilesIn(QStringLiteral(VT_TEST_DATA_DIR "/fixtures"));
}

// The writes run in order and stop at the first failure, so a false result can leave earlier files
// already written.
bool WriteFixtureFiles(const QString& folder)
{
    const FixtureFiles files = FixtureFilesIn(folder);
    SkinnedMesh skinned;
    FillFixtureSkinnedMesh(skinned);
    AnimFile animation;
    FillFixtureAnimation(animation);
    StaticMesh staticMesh;
    FillFixtureStaticMesh(staticMesh);
    // The writers return true on failure.
    return !skinned.Write(files.skinnedMesh) && !animation.Write(files.animation)
        && !staticMesh.Write(files.staticMesh);
}

} // namespace vt::test
