// The fields of the skinned mesh document that the value commands change: where each
// sits, the page widgets that show it and what else shows it (bone labels, the
// viewport's marker and vertex buffer).

#include "editing/skinnedmeshcommands.h"

#include "app/form/ui_mainwindow.h"
#include "app/form/vttreeview.h"
#include "app/itempaths.h"
#include "app/mainwindow.h"
#include "app/pages/pagefill.h"
#include "documents/skinnedmesh.h"
#include "viewport/glmesh.h"
#include "viewport/vtopenglwidget.h"

using namespace editing;
using vt::pages::ShowComboValue;
using vt::pages::ShowText;
using vt::pages::ShowValue;
using vt::pages::ShowVector;

namespace {

// The lookups go from an index to the record on every call, so no command or field description
// holds a pointer into the document. The result can be null, and code here that uses the record
// directly tests for that first.
SkinnedMeshNode* Bone(const At& at)
{
    return ElementOf(&gSkinnedMesh->nodes, at.a);
}
HotPoint* HotPointAt(const At& at)
{
    return ElementOf(&gSkinnedMesh->hotPoints, at.a);
}
MeshSurface* Surface(const At& at)
{
    return ElementOf(&gSkinnedMesh->surfaces, at.a);
}
SkinnedVertex* Vertex(const At& at)
{
    return ElementOf(&gSkinnedMesh->vertices, at.a);
}

// A place names the tree, the way to the item there and what each index counts. The mesh itself
// needs no index, so its list of names is empty. Constants in one source file are initialised from
// top to bottom, so the places have to stand before the fields that use them.
const Place kMesh{Tree::Skinned, [](const At&) { return itempaths::SkinnedMesh(); }, {}};
const Place kBone{Tree::Skinned, [](const At& at) { return itempaths::Bone(at.a); }, {"bone"}};
// Two indexes: at.a is the bone and at.b the position in that bone's own list, so {3, 1} is the
// second child entry of bone 3. The names are listed in the same order as the indexes.
const Place kChildBoneIndex{Tree::Skinned, [](const At& at) { return itempaths::ChildBoneIndex(at.a, at.b); },
                            {"bone", "child"}};
const Place kHotPoint{Tree::Skinned, [](const At& at) { return itempaths::HotPoint(at.a); }, {"hot point"}};
const Place kSurface{Tree::Skinned, [](const At& at) { return itempaths::SkinnedSurface(at.a); }, {"surface"}};
// As with child bone indexes, the second number counts within the first record: {2, 5} is the
// sixth index of surface 2, not of the whole mesh.
const Place kTriangleIndex{Tree::Skinned,
                           [](const At& at) { return itempaths::SkinnedTriangleIndex(at.a, at.b); },
                           {"surface", "index"}};
const Place kVertex{Tree::Skinned, [](const At& at) { return itempaths::SkinnedVertex(at.a); }, {"vertex"}};

// The viewport uploads the vertices once for all the requests of one event-loop turn.
void UploadVertices()
{
    // update() only schedules a repaint, so repeated calls before the next paint are merged by Qt.
    VTOpenGLWidget* view = gUi->openGLWidget;
    view->model->UpdateSkinnedVertices(gSkinnedMesh);
    view->update();
}

// ---- the document's own fields --------------------------------------------------------
const Field<QVector3D> kBBMin{
    "Bounding Box Min", kMesh, [](const At&) { return &gSkinnedMesh->bbMin; },
    [](const At&, const QVector3D& box) { ShowVector({gUi->sbSMBBMinX, gUi->sbSMBBMinY, gUi->sbSMBBMinZ}, box); }};
// Each field gives its text, its place, a function that finds the value in the document and one
// that shows a value on the page. An optional last function updates what lies outside the page,
// such as the viewport or a tree label. The document has a single mesh box, so the indexes are
// ignored here.
const Field<QVector3D> kBBMax{
    "Bounding Box Max", kMesh, [](const At&) { return &gSkinnedMesh->bbMax; },
    [](const At&, const QVector3D& box) { ShowVector({gUi->sbSMBBMaxX, gUi->sbSMBBMaxY, gUi->sbSMBBMaxZ}, box); }};
const Field<quint8> kHTStart{"Head Track Start Bone", kMesh, [](const At&) { return &gSkinnedMesh->headTrackStart; },
                             [](const At&, const quint8& bone) { ShowValue(gUi->sbSMHTStartNode, bone); }};
const Field<quint8> kHTEnd{"Head Track End Bone", kMesh, [](const At&) { return &gSkinnedMesh->headTrackEnd; },
                           [](const At&, const quint8& bone) { ShowValue(gUi->sbSMHTEndNode, bone); }};
// Signed, unlike the two head track bones above: the factor runs from -128 to 127, the bone
// numbers from 0 to 255.
const Field<qint8> kHTFactor{"Head Track Factor", kMesh, [](const At&) { return &gSkinnedMesh->headTrackFactor; },
                             [](const At&, const qint8& factor) { ShowValue(gUi->sbSMHTFactor, factor); }};

// ---- bones and their child bone indexes ---------------------------------------------------
const Field<QVector3D> kNodeBBMin{
    "Bone Bounding Box Min", kBone, [](const At& at) { return MemberOf(Bone(at), &SkinnedMeshNode::bbMin); },
    [](const At&, const QVector3D& box) {
        ShowVector({gUi->sbNodeBBMinX, gUi->sbNodeBBMinY, gUi->sbNodeBBMinZ}, box);
    }};
const Field<QVector3D> kNodeBBMax{
    "Bone Bounding Box Max", kBone, [](const At& at) { return MemberOf(Bone(at), &SkinnedMeshNode::bbMax); },
    [](const At&, const QVector3D& box) {
        ShowVector({gUi->sbNodeBBMaxX, gUi->sbNodeBBMaxY, gUi->sbNodeBBMaxZ}, box);
    }};
const Field<quint8> kNodeImpactType{
    "Bone Impact Type", kBone, [](const At& at) { return MemberOf(Bone(at), &SkinnedMeshNode::impactType); },
    [](const At&, const quint8& type) { ShowComboValue(gUi->cbNodeImpactType, type); }};
// The only bone field here with an outside effect: the bone is labelled anew in addition to the
// page being filled.
const Field<qint8> kNodeSFlags{
    "Bone Symbol Flags", kBone, [](const At& at) { return MemberOf(Bone(at), &SkinnedMeshNode::symbolFlags); },
    [](const At& at, const qint8&) {
        // The page function takes the whole bone instead of the single value, so the bone is
        // looked up again. If the index no longer leads to a bone, the widgets stay as they are.
        if (const SkinnedMeshNode* bone = Bone(at))
            gMainWindow->FillBoneSymbolFlags(*bone);
    },
    [](const At& at, const qint8&) { gMainWindow->RelabelBone(at.a); }};
const Field<quint8> kNodeParentNode{
    "Parent Bone Index", kBone, [](const At& at) { return MemberOf(Bone(at), &SkinnedMeshNode::parentNode); },
    [](const At&, const quint8& parent) { ShowValue(gUi->sbNodeParentNode, parent); }};
const Field<float> kNodeDamageScale{
    "Bone Damage Scale", kBone, [](const At& at) { return MemberOf(Bone(at), &SkinnedMeshNode::damageScale); },
    [](const At&, const float& scale) { ShowValue(gUi->sbNodeDamageScale, double(scale)); }};
const Field<quint32> kNodeFlags{"Bone Flags", kBone,
                                [](const At& at) { return MemberOf(Bone(at), &SkinnedMeshNode::flags); },
                                [](const At& at, const quint32&) {
                                    // Filled from the bone as it is in the document, not from the
                                    // value handed in, which is why that parameter has no name.
                                    if (const SkinnedMeshNode* bone = Bone(at))
                                        gMainWindow->FillBoneFlags(*bone);
                                }};
const Field<quint16> kCnode{
    "Child Bone Index", kChildBoneIndex,
    [](const At& at) {
        // Read from the inside out: the bone at.a, its childNodes list, the entry at.b, then the
        // number in that entry. For {4, 2} this is the value in the third entry of bone 4. There
        // is no null test between the steps, so a missing bone is left to ElementOf and MemberOf.
        return MemberOf(ElementOf(MemberOf(Bone(at), &SkinnedMeshNode::childNodes), at.b), &IndexCell::value);
    },
    [](const At&, const quint16& child) { ShowValue(gUi->sbCNIIndex, child); }};

// ---- hot points (their two effect ids are written together, below) --------------------------
const Field<QVector3D> kHPOrigin{
    "Hot Point Origin", kHotPoint, [](const At& at) { return MemberOf(HotPointAt(at), &HotPoint::origin); },
    [](const At&, const QVector3D& origin) {
        ShowVector({gUi->sbHPOriginX, gUi->sbHPOriginY, gUi->sbHPOriginZ}, origin);
    },
    [](const At&, const QVector3D& origin) { gUi->openGLWidget->hotPointOffset = origin; }};
// The number is shown as signed, with the same 32 bits: flags of 4294967295 appear as -1, and
// 2147483648 as -2147483648. Values below 2147483648 look the same either way.
const Field<quint32> kHPFlags{"Hot Point Flags", kHotPoint,
                              [](const At& at) { return MemberOf(HotPointAt(at), &HotPoint::flags); },
                              [](const At&, const quint32& flags) { ShowValue(gUi->sbHPFlags, qint32(flags)); }};
// The marker follows the id as it is, 65535 included: a bone that does not exist.
const Field<quint16> kHPNodeID{"Hot Point BoneID", kHotPoint,
                               [](const At& at) { return MemberOf(HotPointAt(at), &HotPoint::nodeId); },
                               [](const At&, const quint16& bone) { ShowValue(gUi->sbHPNodeID, bone); },
                               [](const At&, const quint16& bone) { gUi->openGLWidget->hotPointBone = bone; }};

// ---- surfaces, triangle indexes and vertices ------------------------------------------------
const Field<QString> kSurfaceMaterial{
    "Surface Material", kSurface, [](const At& at) { return MemberOf(Surface(at), &MeshSurface::material); },
    [](const At&, const QString& material) { ShowText(gUi->txtSurfMaterial, material); }};
const Field<quint16> kTriIndex{
    "Triangle Index", kTriangleIndex,
    [](const At& at) {
        // The same chain as for a child bone index: surface at.a, its indices list, entry at.b,
        // then the vertex number stored there.
        return MemberOf(ElementOf(MemberOf(Surface(at), &MeshSurface::indices), at.b), &IndexCell::value);
    },
    [](const At&, const quint16& vertex) { ShowValue(gUi->sbTIIndex, vertex); }};
// Only the position is written. The mesh box and the bone boxes are fields of their own and do not
// follow a moved vertex.
const Field<QVector3D> kVertPosition{
    "Vertex Position", kVertex, [](const At& at) { return MemberOf(Vertex(at), &SkinnedVertex::position); },
    [](const At&, const QVector3D& position) {
        ShowVector({gUi->sbVertPosX, gUi->sbVertPosY, gUi->sbVertPosZ}, position);
    },
    [](const At&, const QVector3D& position) {
        // The marker offset is shared with the hot points: kHPOrigin sets the same member. Here it
        // moves to the vertex, while hotPointBone is left as it was. The upload is needed as well,
        // since the viewport draws from its own vertex buffer.
        gUi->openGLWidget->hotPointOffset = position;
        UploadVertices();
    }};
// Texture coordinates are part of the uploaded vertices, so a change needs the upload, but it
// moves nothing and leaves the marker alone.
const Field<QVector2D> kVertUV{"Vertex UV", kVertex,
                               [](const At& at) { return MemberOf(Vertex(at), &SkinnedVertex::uv); },
                               [](const At&, const QVector2D& uv) { ShowVector({gUi->sbVertUVX, gUi->sbVertUVY}, uv); },
                               [](const At&, const QVector2D&) { UploadVertices(); }};
// The viewport shows a new normal from the mesh's next build on.
const Field<QVector3D> kVertNormal{
    "Vertex Normal", kVertex, [](const At& at) { return MemberOf(Vertex(at), &SkinnedVertex::normal); },
    [](const At&, const QVector3D& normal) {
        ShowVector({gUi->sbVertNormalX, gUi->sbVertNormalY, gUi->sbVertNormalZ}, normal);
    }};
const Field<quint16> kVertNodeIndex{
    "Vertex Bone Index", kVertex, [](const At& at) { return MemberOf(Vertex(at), &SkinnedVertex::nodeIndex); },
    [](const At&, const quint16& bone) { ShowValue(gUi->sbVertNodeIndex, bone); }};

// One text for the undo entry, the report of a missing hot point and the request to show the page,
// so the three cannot drift apart.
constexpr const char* kHPEffectText = "Hot Point Particle Effect";

} // namespace

// The constructors of the value commands all follow this pattern: change_ receives the command,
// the field description, the indexes of the record and the new value. UC_Base is constructed
// before change_, so the pointer handed over already refers to a finished base. Empty braces stand
// for the mesh itself.
UC_SkinnedMeshBBMin::UC_SkinnedMeshBBMin(QVector3D value, QUndoCommand* parent)
    : UC_Base(parent), change_(this, kBBMin, {}, value)
{
}

UC_SkinnedMeshBBMax::UC_SkinnedMeshBBMax(QVector3D value, QUndoCommand* parent)
    : UC_Base(parent), change_(this, kBBMax, {}, value)
{
}

UC_SkinnedMeshHTStart::UC_SkinnedMeshHTStart(quint8 value, QUndoCommand* parent)
    : UC_Base(parent), change_(this, kHTStart, {}, value)
{
}

UC_SkinnedMeshHTEnd::UC_SkinnedMeshHTEnd(quint8 value, QUndoCommand* parent)
    : UC_Base(parent), change_(this, kHTEnd, {}, value)
{
}

UC_SkinnedMeshHTFactor::UC_SkinnedMeshHTFactor(qint8 value, QUndoCommand* parent)
    : UC_Base(parent), change_(this, kHTFactor, {}, value)
{
}

// The single number in the braces becomes at.a, which kNodeBBMin uses to find the bone. The order
// in the braces has to match the index names of the field's place.
UC_SkinnedMeshNodeBBMin::UC_SkinnedMeshNodeBBMin(int bone, QVector3D value, QUndoCommand* parent)
    : UC_Base(parent), change_(this, kNodeBBMin, {bone}, value)
{
}

UC_SkinnedMeshNodeBBMax::UC_SkinnedMeshNodeBBMax(int bone, QVector3D value, QUndoCommand* parent)
    : UC_Base(parent), change_(this, kNodeBBMax, {bone}, value)
{
}

UC_SkinnedMeshNodeImpactType::UC_SkinnedMeshNodeImpactType(int bone, quint8 value, QUndoCommand* parent)
    : UC_Base(parent), change_(this, kNodeImpactType, {bone}, value)
{
}

// The document keeps the bit field signed; its bits are what the command changes.
UC_SkinnedMeshNodeSFlags::UC_SkinnedMeshNodeSFlags(int bone, quint8 value, QUndoCommand* parent)
    : UC_Base(parent), change_(this, kNodeSFlags, {bone}, qint8(value))
{
}

// Changes only this bone's own parent number. The childNodes lists of the old and the new parent
// are separate data, edited through UC_SkinnedMeshCnode.
UC_SkinnedMeshNodeParentNode::UC_SkinnedMeshNodeParentNode(int bone, quint8 value, QUndoCommand* parent)
    : UC_Base(parent), change_(this, kNodeParentNode, {bone}, value)
{
}

UC_SkinnedMeshNodeDamageScale::UC_SkinnedMeshNodeDamageScale(int bone, float value, QUndoCommand* parent)
    : UC_Base(parent), change_(this, kNodeDamageScale, {bone}, value)
{
}

UC_SkinnedMeshNodeFlags::UC_SkinnedMeshNodeFlags(int bone, quint32 value, QUndoCommand* parent)
    : UC_Base(parent), change_(this, kNodeFlags, {bone}, value)
{
}

// The bone goes first and the position in its list second, as kChildBoneIndex expects. Both are
// plain integers, so the compiler would not notice a swap.
UC_SkinnedMeshCnode::UC_SkinnedMeshCnode(int bone, int child, quint16 value, QUndoCommand* parent)
    : UC_Base(parent), change_(this, kCnode, {bone, child}, value)
{
}

UC_SkinnedMeshHPOrigin::UC_SkinnedMeshHPOrigin(int hotPoint, QVector3D value, QUndoCommand* parent)
    : UC_Base(parent), change_(this, kHPOrigin, {hotPoint}, value)
{
}

UC_SkinnedMeshHPFlags::UC_SkinnedMeshHPFlags(int hotPoint, quint32 value, QUndoCommand* parent)
    : UC_Base(parent), change_(this, kHPFlags, {hotPoint}, value)
{
}

UC_SkinnedMeshHPNodeID::UC_SkinnedMeshHPNodeID(int hotPoint, quint16 value, QUndoCommand* parent)
    : UC_Base(parent), change_(this, kHPNodeID, {hotPoint}, value)
{
}

// Written out by hand because a Field describes one value and this command changes two. Undo then
// brings both ids back in one step.
UC_SkinnedMeshHPEffect::UC_SkinnedMeshHPEffect(int hotPoint, quint16 effect1, quint16 effect2, QUndoCommand* parent)
    : UC_Base(parent), hotPoint_(hotPoint), newEffect1_(effect1), newEffect2_(effect2)
{
    setText(QString::fromLatin1(kHPEffectText));
    // The old ids are read now, not in redo, so the command has to be created while the hot point
    // still holds the values that undo should restore.
    if (const HotPoint* point = HotPointAt({hotPoint})) {
        oldEffect1_ = point->effect1;
        oldEffect2_ = point->effect2;
    } else {
        // The old ids keep their initial 0 in this case. The command still exists and can be
        // pushed; Write looks for the hot point again and changes nothing if it is missing.
        ReportMissing(kHPEffectText, kHotPoint, {hotPoint});
    }
}

void UC_SkinnedMeshHPEffect::undo()
{
    Write(oldEffect1_, oldEffect2_);
}

void UC_SkinnedMeshHPEffect::redo()
{
    // QUndoStack::push calls redo, so this also makes the first change; the constructor leaves the
    // document untouched.
    Write(newEffect1_, newEffect2_);
}

// Common path of undo and redo, which differ only in the pair of ids they pass. For a hot point
// going from 12 and 7 to 12 and 9, redo writes 12, 9 and undo writes 12, 7.
void UC_SkinnedMeshHPEffect::Write(quint16 effect1, quint16 effect2) const
{
    const At at{hotPoint_};
    HotPoint* point = HotPointAt(at);
    // Tested on every run, because the index was only checked when the command was created.
    // Returning here also skips the page and the selection, which would have no hot point to show.
    if (!point) {
        ReportMissing(kHPEffectText, kHotPoint, at);
        return;
    }
    point->effect1 = effect1;
    point->effect2 = effect2;
    // The lambda captures the index by value and not the pointer, since it may run after Write has
    // returned. It finds the hot point again and shows the ids the document holds by then, so a
    // later write is not overwritten on the page by older numbers.
    DeferShow(kHPEffectText, [at] {
        if (const HotPoint* shown = HotPointAt(at))
            gMainWindow->FillHotPointEffects(*shown);
    });
    // Asks for the hot point's item to be selected in the tree, so the user sees which record an
    // undo or redo changed.
    DeferSelect(kHotPoint, at);
}

// The string is taken by value and moved on, which saves a second copy.
UC_SkinnedMeshSurfaceMaterial::UC_SkinnedMeshSurfaceMaterial(int surface, QString value, QUndoCommand* parent)
    : UC_Base(parent), change_(this, kSurfaceMaterial, {surface}, std::move(value))
{
}

UC_SkinnedMeshTriIndex::UC_SkinnedMeshTriIndex(int surface, int index, quint16 value, QUndoCommand* parent)
    : UC_Base(parent), change_(this, kTriIndex, {surface, index}, value)
{
}

UC_SkinnedMeshVertPosition::UC_SkinnedMeshVertPosition(int vertex, QVector3D value, QUndoCommand* parent)
    : UC_Base(parent), change_(this, kVertPosition, {vertex}, value)
{
}

UC_SkinnedMeshVertUV::UC_SkinnedMeshVertUV(int vertex, QVector2D value, QUndoCommand* parent)
    : UC_Base(parent), change_(this, kVertUV, {vertex}, value)
{
}

// The vector is handed on as given; it is not brought to unit length here.
UC_SkinnedMeshVertNormal::UC_SkinnedMeshVertNormal(int vertex, QVector3D value, QUndoCommand* parent)
    : UC_Base(parent), change_(this, kVertNormal, {vertex}, value)
{
}

UC_SkinnedMeshVertNodeIndex::UC_SkinnedMeshVertNodeIndex(int vertex, quint16 value, QUndoCommand* parent)
    : UC_Base(parent), change_(this, kVertNodeIndex, {vertex}, value)
{
}
