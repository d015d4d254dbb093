// The edit handlers of the skinned mesh pages: the document's own box and head track on
// the root's page (one command each), and the fields of bones, child bone indexes, hot
// points, surfaces, triangle indexes and vertices over the selection (one macro each).
// The hidden "Copy SFlags" button puts every bone's symbol flags on the clipboard.

#include "app/pages/flagbuttons.h"
#include "documents/skinnedmesh.h"
#include "editing/editflow.h"
#include "editing/skinnedmeshcommands.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>

using namespace editing;
using UiForm = Ui::MainWindow;

namespace {

// ---- the records ------------------------------------------------------------------------
const RecordKind<SkinnedMesh> kMesh{kSkinnedSide, ItemSkinnedMesh, [](const At&) { return gSkinnedMesh; }};
// at.a is the bone's index in the mesh's nodes. The lookup reads gSkinnedMesh directly, so a
// skinned mesh has to be loaded first.
const RecordKind<SkinnedMeshNode> kBone{kSkinnedSide, ItemBone,
                                        [](const At& at) { return ElementOf(&gSkinnedMesh->nodes, at.a); }};
// at.a is the parent bone and at.b the entry in its childNodes. The record is the cell that holds
// an index, not the child bone it points to.
const RecordKind<IndexCell> kChildBoneIndex{kSkinnedSide, ItemChildBoneIndex, [](const At& at) {
    return ElementOf(MemberOf(ElementOf(&gSkinnedMesh->nodes, at.a), &SkinnedMeshNode::childNodes), at.b);
}};
const RecordKind<HotPoint> kHotPoint{kSkinnedSide, ItemHotPoint,
                                     [](const At& at) { return ElementOf(&gSkinnedMesh->hotPoints, at.a); }};
const RecordKind<MeshSurface> kSurface{kSkinnedSide, ItemSurface,
                                       [](const At& at) { return ElementOf(&gSkinnedMesh->surfaces, at.a); }};
// at.a is the surface and at.b the position in its indices, so an item stands for one corner of a
// triangle and not for a whole triangle.
const RecordKind<IndexCell> kTriangleIndex{kSkinnedSide, ItemTriangleIndex, [](const At& at) {
    return ElementOf(MemberOf(ElementOf(&gSkinnedMesh->surfaces, at.a), &MeshSurface::indices), at.b);
}};
const RecordKind<SkinnedVertex> kVertex{kSkinnedSide, ItemVertex,
                                        [](const At& at) { return ElementOf(&gSkinnedMesh->vertices, at.a); }};

// The hot point command writes both effect ids: the one not edited as each hot point has it.
UC_Base* WithEffect1(const At& at, const HotPoint& point, const quint16& effect1)
{
    // With 3 typed as the first effect, hot points whose second effect is 5 and 9 get the pairs
    // (3, 5) and (3, 9).
    return new UC_SkinnedMeshHPEffect(at.a, effect1, point.effect2);
}
UC_Base* WithEffect2(const At& at, const HotPoint& point, const quint16& effect2)
{
    // The command expects the first effect before the second, so here the stored id leads and the
    // new one follows.
    return new UC_SkinnedMeshHPEffect(at.a, point.effect1, effect2);
}
UC_Base* WithSymbolFlags(const At& at, const SkinnedMeshNode&, const qint8& flags)
{
    // The field is a signed byte but the command takes an unsigned one. The cast keeps the bits:
    // -64 becomes 192.
    return new UC_SkinnedMeshNodeSFlags(at.a, quint8(flags));
}
// The largest 16-bit value, used in effect1 in place of an effect id. It therefore cannot serve as
// an ordinary id in that field.
constexpr quint16 kDealsDamage = 0xFFFF;

// ---- the document's own fields (one command, the root re-selected) ------------------------
const auto kBBMinX = Edit(kMesh, Get<&SkinnedMesh::bbMin>, FloatBox{&UiForm::sbSMBBMinX, 0},
                          Make<UC_SkinnedMeshBBMin>);
// These edits carry no macro name, unlike those over the selection: the mesh is a single record,
// and EditShown issues one command for it. The index after the box picks the axis of the corner.
const auto kBBMinY = Edit(kMesh, Get<&SkinnedMesh::bbMin>, FloatBox{&UiForm::sbSMBBMinY, 1},
                          Make<UC_SkinnedMeshBBMin>);
const auto kBBMinZ = Edit(kMesh, Get<&SkinnedMesh::bbMin>, FloatBox{&UiForm::sbSMBBMinZ, 2},
                          Make<UC_SkinnedMeshBBMin>);
const auto kBBMaxX = Edit(kMesh, Get<&SkinnedMesh::bbMax>, FloatBox{&UiForm::sbSMBBMaxX, 0},
                          Make<UC_SkinnedMeshBBMax>);
const auto kBBMaxY = Edit(kMesh, Get<&SkinnedMesh::bbMax>, FloatBox{&UiForm::sbSMBBMaxY, 1},
                          Make<UC_SkinnedMeshBBMax>);
const auto kBBMaxZ = Edit(kMesh, Get<&SkinnedMesh::bbMax>, FloatBox{&UiForm::sbSMBBMaxZ, 2},
                          Make<UC_SkinnedMeshBBMax>);
const auto kHTStart = Edit(kMesh, Get<&SkinnedMesh::headTrackStart>, IntBox{&UiForm::sbSMHTStartNode},
                           Make<UC_SkinnedMeshHTStart>);
const auto kHTEnd = Edit(kMesh, Get<&SkinnedMesh::headTrackEnd>, IntBox{&UiForm::sbSMHTEndNode},
                         Make<UC_SkinnedMeshHTEnd>);
const auto kHTFactor = Edit(kMesh, Get<&SkinnedMesh::headTrackFactor>, IntBox{&UiForm::sbSMHTFactor},
                            Make<UC_SkinnedMeshHTFactor>);

// ---- child bone indexes, hot points and bones (over the selection) ------------------------
const auto kCNodeIndex = Edit(kChildBoneIndex, Get<&IndexCell::value>, IntBox{&UiForm::sbCNIIndex},
                              Make<UC_SkinnedMeshCnode>, "Child Bone Index");
// Each axis is an edit of its own, so hot points selected together can be lined up on one axis
// while keeping their places on the other two.
const auto kHPOriginX = Edit(kHotPoint, Get<&HotPoint::origin>, FloatBox{&UiForm::sbHPOriginX, 0},
                             Make<UC_SkinnedMeshHPOrigin>, "Hot Point Origin X");
const auto kHPOriginY = Edit(kHotPoint, Get<&HotPoint::origin>, FloatBox{&UiForm::sbHPOriginY, 1},
                             Make<UC_SkinnedMeshHPOrigin>, "Hot Point Origin Y");
const auto kHPOriginZ = Edit(kHotPoint, Get<&HotPoint::origin>, FloatBox{&UiForm::sbHPOriginZ, 2},
                             Make<UC_SkinnedMeshHPOrigin>, "Hot Point Origin Z");
const auto kHPFlags = Edit(kHotPoint, Get<&HotPoint::flags>, IntBox{&UiForm::sbHPFlags}, Make<UC_SkinnedMeshHPFlags>,
                           "Hot Point Flags");
const auto kHPNodeID = Edit(kHotPoint, Get<&HotPoint::nodeId>, IntBox{&UiForm::sbHPNodeID},
                            Make<UC_SkinnedMeshHPNodeID>, "Hot Point BoneID");
// Uses WithEffect1 instead of Make because the command needs the hot point's other id as well,
// which Make is not given a way to fill in here.
const auto kHPEffect1 = Edit(kHotPoint, Get<&HotPoint::effect1>, IntBox{&UiForm::sbHPParticleEffect1ID},
                             WithEffect1, "Hot Point Particle Effect 1");
const auto kHPEffect2 = Edit(kHotPoint, Get<&HotPoint::effect2>, IntBox{&UiForm::sbHPParticleEffect2ID},
                             WithEffect2, "Hot Point Particle Effect 2");
// The box of a single bone, apart from the mesh's own box above: it has other commands and is
// applied to every selected bone.
const auto kNodeBBMinX = Edit(kBone, Get<&SkinnedMeshNode::bbMin>, FloatBox{&UiForm::sbNodeBBMinX, 0},
                              Make<UC_SkinnedMeshNodeBBMin>, "Bone Bounding Box Min X");
const auto kNodeBBMinY = Edit(kBone, Get<&SkinnedMeshNode::bbMin>, FloatBox{&UiForm::sbNodeBBMinY, 1},
                              Make<UC_SkinnedMeshNodeBBMin>, "Bone Bounding Box Min Y");
const auto kNodeBBMinZ = Edit(kBone, Get<&SkinnedMeshNode::bbMin>, FloatBox{&UiForm::sbNodeBBMinZ, 2},
                              Make<UC_SkinnedMeshNodeBBMin>, "Bone Bounding Box Min Z");
const auto kNodeBBMaxX = Edit(kBone, Get<&SkinnedMeshNode::bbMax>, FloatBox{&UiForm::sbNodeBBMaxX, 0},
                              Make<UC_SkinnedMeshNodeBBMax>, "Bone Bounding Box Max X");
const auto kNodeBBMaxY = Edit(kBone, Get<&SkinnedMeshNode::bbMax>, FloatBox{&UiForm::sbNodeBBMaxY, 1},
                              Make<UC_SkinnedMeshNodeBBMax>, "Bone Bounding Box Max Y");
const auto kNodeBBMaxZ = Edit(kBone, Get<&SkinnedMeshNode::bbMax>, FloatBox{&UiForm::sbNodeBBMaxZ, 2},
                              Make<UC_SkinnedMeshNodeBBMax>, "Bone Bounding Box Max Z");
const auto kNodeImpactType = Edit(kBone, Get<&SkinnedMeshNode::impactType>, ComboValue{&UiForm::cbNodeImpactType},
                                  Make<UC_SkinnedMeshNodeImpactType>, "Bone Impact Type");
// The parent index and the child bone indexes are separate records with separate commands. An edit
// of one issues no edit for the other, so both sides of a link have to be set.
const auto kNodeParentNode = Edit(kBone, Get<&SkinnedMeshNode::parentNode>, IntBox{&UiForm::sbNodeParentNode},
                                  Make<UC_SkinnedMeshNodeParentNode>, "Parent Bone Index");
const auto kNodeDamageScale = Edit(kBone, Get<&SkinnedMeshNode::damageScale>, FloatBox{&UiForm::sbNodeDamageScale},
                                   Make<UC_SkinnedMeshNodeDamageScale>, "Bone Damage Scale");

// ---- surfaces, triangle indexes and vertices (over the selection) --------------------------
const auto kSurfMaterial = Edit(kSurface, Get<&MeshSurface::material>, TextEdit{&UiForm::txtSurfMaterial},
                                Make<UC_SkinnedMeshSurfaceMaterial>, "Surface Material");
// Changes one corner of a triangle: the number typed replaces the value of the selected index
// cells.
const auto kTriIndex = Edit(kTriangleIndex, Get<&IndexCell::value>, IntBox{&UiForm::sbTIIndex},
                            Make<UC_SkinnedMeshTriIndex>, "Triangle Index");
const auto kVertNodeIndex = Edit(kVertex, Get<&SkinnedVertex::nodeIndex>, IntBox{&UiForm::sbVertNodeIndex},
                                 Make<UC_SkinnedMeshVertNodeIndex>, "Vertex Bone Index");
// Vertices are edited one axis at a time, so setting Z for a selection flattens it onto one height
// without moving it in X and Y. The static pages read the whole vector instead.
const auto kVertPosX = Edit(kVertex, Get<&SkinnedVertex::position>, FloatBox{&UiForm::sbVertPosX, 0},
                            Make<UC_SkinnedMeshVertPosition>, "Vertex Position X");
const auto kVertPosY = Edit(kVertex, Get<&SkinnedVertex::position>, FloatBox{&UiForm::sbVertPosY, 1},
                            Make<UC_SkinnedMeshVertPosition>, "Vertex Position Y");
const auto kVertPosZ = Edit(kVertex, Get<&SkinnedVertex::position>, FloatBox{&UiForm::sbVertPosZ, 2},
                            Make<UC_SkinnedMeshVertPosition>, "Vertex Position Z");
const auto kVertUVX = Edit(kVertex, Get<&SkinnedVertex::uv>, FloatBox{&UiForm::sbVertUVX, 0},
                           Make<UC_SkinnedMeshVertUV>, "Vertex UV X");
const auto kVertUVY = Edit(kVertex, Get<&SkinnedVertex::uv>, FloatBox{&UiForm::sbVertUVY, 1},
                           Make<UC_SkinnedMeshVertUV>, "Vertex UV Y");
// The normal is taken as typed, component by component; the edit does not scale it back to unit
// length.
const auto kVertNormalX = Edit(kVertex, Get<&SkinnedVertex::normal>, FloatBox{&UiForm::sbVertNormalX, 0},
                               Make<UC_SkinnedMeshVertNormal>, "Vertex Normal X");
const auto kVertNormalY = Edit(kVertex, Get<&SkinnedVertex::normal>, FloatBox{&UiForm::sbVertNormalY, 1},
                               Make<UC_SkinnedMeshVertNormal>, "Vertex Normal Y");
const auto kVertNormalZ = Edit(kVertex, Get<&SkinnedVertex::normal>, FloatBox{&UiForm::sbVertNormalZ, 2},
                               Make<UC_SkinnedMeshVertNormal>, "Vertex Normal Z");

} // namespace

// The handlers of the mesh's own fields use EditShown, matching their edits without a macro name.
void MainWindow::OnSkinMeshBoundingBoxMinXChanged() { EditShown(*this, kBBMinX); }
void MainWindow::OnSkinMeshBoundingBoxMinYChanged() { EditShown(*this, kBBMinY); }
void MainWindow::OnSkinMeshBoundingBoxMinZChanged() { EditShown(*this, kBBMinZ); }
void MainWindow::OnSkinMeshBoundingBoxMaxXChanged() { EditShown(*this, kBBMaxX); }
void MainWindow::OnSkinMeshBoundingBoxMaxYChanged() { EditShown(*this, kBBMaxY); }
void MainWindow::OnSkinMeshBoundingBoxMaxZChanged() { EditShown(*this, kBBMaxZ); }
void MainWindow::OnSkinMeshHeadTrackStartChanged() { EditShown(*this, kHTStart); }
void MainWindow::OnSkinMeshHeadTrackEndChanged() { EditShown(*this, kHTEnd); }
void MainWindow::OnSkinMeshHeadTrackFactorChanged() { EditShown(*this, kHTFactor); }

// From here on the handlers use EditSelection, so one change in a box reaches all selected records
// of that kind.
void MainWindow::OnSkinMeshCNodeIndexChanged() { EditSelection(*this, kCNodeIndex); }
void MainWindow::OnSkinMeshHPOriginXChanged() { EditSelection(*this, kHPOriginX); }
void MainWindow::OnSkinMeshHPOriginYChanged() { EditSelection(*this, kHPOriginY); }
void MainWindow::OnSkinMeshHPOriginZChanged() { EditSelection(*this, kHPOriginZ); }
void MainWindow::OnSkinMeshHPFlagsChanged() { EditSelection(*this, kHPFlags); }
void MainWindow::OnSkinMeshHPNodeIDChanged() { EditSelection(*this, kHPNodeID); }
// Writes the same field as the "Deal Damage" box, so typing an id replaces the damage mark.
void MainWindow::OnSkinMeshHPEffect1Changed() { EditSelection(*this, kHPEffect1); }
void MainWindow::OnSkinMeshHPEffect2Changed() { EditSelection(*this, kHPEffect2); }
void MainWindow::OnSkinMeshNodeBBMinXChanged() { EditSelection(*this, kNodeBBMinX); }
void MainWindow::OnSkinMeshNodeBBMinYChanged() { EditSelection(*this, kNodeBBMinY); }
void MainWindow::OnSkinMeshNodeBBMinZChanged() { EditSelection(*this, kNodeBBMinZ); }
void MainWindow::OnSkinMeshNodeBBMaxXChanged() { EditSelection(*this, kNodeBBMaxX); }
void MainWindow::OnSkinMeshNodeBBMaxYChanged() { EditSelection(*this, kNodeBBMaxY); }
void MainWindow::OnSkinMeshNodeBBMaxZChanged() { EditSelection(*this, kNodeBBMaxZ); }
// The combo index passed by the signal is ignored; the edit reads the current item itself.
void MainWindow::OnSkinMeshNodeImpactTypeChanged(int) { EditSelection(*this, kNodeImpactType); }
void MainWindow::OnSkinMeshNodeParentNodeChanged() { EditSelection(*this, kNodeParentNode); }
void MainWindow::OnSkinMeshNodeDamageScaleChanged() { EditSelection(*this, kNodeDamageScale); }
void MainWindow::OnSkinMeshSurfMaterialFileChanged() { EditSelection(*this, kSurfMaterial); }
void MainWindow::OnSkinMeshTriIndexChanged() { EditSelection(*this, kTriIndex); }
void MainWindow::OnSkinMeshVertNodeIndexChanged() { EditSelection(*this, kVertNodeIndex); }
void MainWindow::OnSkinMeshVertPosXChanged() { EditSelection(*this, kVertPosX); }
void MainWindow::OnSkinMeshVertPosYChanged() { EditSelection(*this, kVertPosY); }
void MainWindow::OnSkinMeshVertPosZChanged() { EditSelection(*this, kVertPosZ); }
void MainWindow::OnSkinMeshVertUVXChanged() { EditSelection(*this, kVertUVX); }
void MainWindow::OnSkinMeshVertUVYChanged() { EditSelection(*this, kVertUVY); }
void MainWindow::OnSkinMeshVertNormalXChanged() { EditSelection(*this, kVertNormalX); }
void MainWindow::OnSkinMeshVertNormalYChanged() { EditSelection(*this, kVertNormalY); }
void MainWindow::OnSkinMeshVertNormalZChanged() { EditSelection(*this, kVertNormalZ); }

// Checking "Deal Damage" turns the first effect id into the damage mark; unchecking
// leaves 0, not the id it had before (undo brings that back).
void MainWindow::OnSkinMeshHPDamageCheckChanged(bool checked)
{
    // A hot point with effect 12 gets 65535 when the box is checked and 0 when it is unchecked
    // again.
    const quint16 effect1 = checked ? kDealsDamage : 0;
    // WithEffect1 keeps the second effect of each hot point. The macro has the same name as an
    // edit of the first id, since it is the same field that changes.
    EditSelection(*this, Edit(kHotPoint, Get<&HotPoint::effect1>, Whole<quint16>{effect1}, WithEffect1,
                              "Hot Point Particle Effect 1"));
}

// Every selected bone gets the whole word the 32 buttons show, not only the bit clicked.
void MainWindow::OnSkinMeshNodeFlagsChanged(bool)
{
    // The word is built from zero and all buttons are read again, so the state passed by the
    // signal is not needed.
    quint32 flags = 0;
    for (int bit = 0; bit < 32; ++bit) {
        // The position of a button in kFlagButtons is its bit number, so the table's order decides
        // the meaning. Buttons 0 and 5 alone give 1 + 32 = 33. The unsigned 1u matters for bit 31,
        // which would not fit a signed int.
        if ((ui->*Ui::kFlagButtons[bit])->isChecked())
            flags |= 1u << bit;
    }
    // Selected bones that differed in other bits become equal: with the buttons showing 33, a bone
    // holding 4 ends up with 33, not 37.
    EditSelection(*this, Edit(kBone, Get<&SkinnedMeshNode::flags>, Whole<quint32>{flags},
                              Make<UC_SkinnedMeshNodeFlags>, "Bone Flags"));
}

// The byte the three symbol boxes compose; bits 3 to 5, which no box shows, end up 0.
void MainWindow::OnSkinMeshNodeSFlagsChanged(int)
{
    // A box without a current item (being refilled) composes no byte.
    for (const QComboBox* combo : {ui->cbNodeSymbolType, ui->cbNodeSymbolSide, ui->cbNodeSymbolPart}) {
        // Leaving here also keeps row -1 from reaching ComboItemValue below. One box without an
        // item is enough to stop the edit.
        if (combo->currentIndex() < 0)
            return;
    }
    // Takes the value attached to the current item and not its row, so the order of the entries
    // does not have to follow the bit values.
    const auto shown = [](const QComboBox* combo) { return ComboItemValue(combo, combo->currentIndex()); };
    // The type fills the bits from 0, the side is bit 2 and the part starts at bit 6. Type 2, side
    // 1 and part 3 give 2 + 4 + 192 = 198. The shifts bind tighter than the |, so no further
    // brackets are needed.
    const quint8 flags = quint8(shown(ui->cbNodeSymbolType) | shown(ui->cbNodeSymbolSide) << 2
                                | shown(ui->cbNodeSymbolPart) << 6);
    // The field is signed, so 198 is compared and carried as -58; WithSymbolFlags turns it back
    // into 198 for the command. Without the cast here the value would not have the type of the
    // field.
    EditSelection(*this, Edit(kBone, Get<&SkinnedMeshNode::symbolFlags>, Whole<qint8>{qint8(flags)},
                              WithSymbolFlags, "Bone Symbol Flags"));
}

// Reads all bones of the mesh whatever the selection is, and changes nothing in the document.
void MainWindow::OnSkinMeshCopyBoneFlags()
{
    QString text;
    // One line per bone in index order, with the byte as a signed number: bone 3 with the byte 198
    // gives "BoneSFlags_3 -58".
    for (int bone = 0; bone < gSkinnedMesh->nodes.size(); ++bone)
        text += QStringLiteral("BoneSFlags_%1 %2\n").arg(bone).arg(int(gSkinnedMesh->nodes[bone]->symbolFlags));
    // Replaces what the clipboard held. A mesh without bones puts an empty text there.
    QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
}
