// Filling pages 1 to 7 of the property stack from the skinned mesh record that is current
// in the skinned mesh tree, and marking that record in the skinned viewport.

#include "app/form/ui_mainwindow.h"
#include "app/form/vttreeview.h"
#include "app/mainwindow.h"
#include "app/pages/flagbuttons.h"
#include "app/pages/pagefill.h"
#include "documents/skinnedmesh.h"
#include "viewport/vtopenglwidget.h"

using namespace vt::pages;

namespace {

// The stack index that stays chosen when the record type is unknown or an index check fails.
constexpr int kEmptyPage = 0;
// As a hot point's first effect this value is a marker and not an effect number; see
// FillHotPointEffects.
constexpr quint16 kDealsDamage = 0xFFFF;

// Each fills its page from a record whose indexes were checked and returns the page.
int ShowMesh(Ui::MainWindow& ui, const SkinnedMesh& mesh)
{
    // The page numbers returned here and below are stack indexes, so they have to follow the order
    // of the AddPage calls in setupSkinnedPages.
    ShowValue(ui.sbSMVersion, mesh.version);
    ShowVector({ui.sbSMBBMinX, ui.sbSMBBMinY, ui.sbSMBBMinZ}, mesh.bbMin);
    ShowVector({ui.sbSMBBMaxX, ui.sbSMBBMaxY, ui.sbSMBBMaxZ}, mesh.bbMax);
    ShowValue(ui.sbSMHTStartNode, mesh.headTrackStart);
    ShowValue(ui.sbSMHTEndNode, mesh.headTrackEnd);
    ShowValue(ui.sbSMHTFactor, mesh.headTrackFactor);
    return 1;
}

// The pages of one 16-bit cell of a list: a child bone index or a triangle index.
int ShowCell(QLabel* title, const QString& text, QSpinBox* box, const IndexCell& cell, int page)
{
    // The title with its indexes replaces the general one that retranslateSkinnedPages sets.
    title->setText(text);
    ShowValue(box, cell.value);
    return page;
}

int ShowSurface(Ui::MainWindow& ui, int s, const MeshSurface& surface)
{
    ui.lblSurfTitle->setText(QStringLiteral("Surface %1 Properties").arg(s));
    ShowText(ui.txtSurfMaterial, surface.material);
    // Only this page selects a surface; FillSkinnedMeshProperties has cleared the earlier
    // selection before it gets here.
    ui.openGLWidget->SetSelectedSurface(s);
    return 5;
}

int ShowVertex(Ui::MainWindow& ui, int v, const SkinnedVertex& vertex)
{
    ui.lblVertTitle->setText(QStringLiteral("Vertex %1 Properties").arg(v));
    ShowValue(ui.sbVertNodeIndex, vertex.nodeIndex);
    ShowVector({ui.sbVertPosX, ui.sbVertPosY, ui.sbVertPosZ}, vertex.position);
    ShowVector({ui.sbVertUVX, ui.sbVertUVY}, vertex.uv);
    ShowVector({ui.sbVertNormalX, ui.sbVertNormalY, ui.sbVertNormalZ}, vertex.normal);
    // A vertex is marked through the hot point call, with true where the hot point page passes
    // false.
    ui.openGLWidget->ShowHotPoint(vertex.position, true, vertex.nodeIndex);
    return 7;
}

} // namespace

// Resets the marks in the viewport, reads the current item's indexes, checks them against the
// mesh, fills the matching page and raises it last. A stale or foreign item ends on the empty page
// instead of reaching into a list.
void MainWindow::FillSkinnedMeshProperties()
{
    VTOpenGLWidget* view = ui->openGLWidget;
    // Cleared before the record is known, so that moving from a surface to any other record, or to
    // none, leaves no surface selected.
    view->SetSelectedSurface(-1);
    const RecordIndexes record = IndexesOfItemIn(currentSkinnedItem, ui->treeWidget);
    const int a = record.a;
    const int b = record.b;
    UpdateWindowTitle(skinnedPath);
    view->HideMarkers();

    // Bound before the record type is looked at, so a mesh has to exist even when no item is
    // current.
    const SkinnedMesh& mesh = *gSkinnedMesh;
    int page = kEmptyPage;
    switch (record.type) {
    case ItemSkinnedMesh:
        page = ShowMesh(*ui, mesh);
        break;
    case ItemChildBoneIndex:
        // The order of the two checks matters: the child list can be reached only once a is known
        // to be a valid bone.
        if (InRange(a, mesh.nodes) && InRange(b, mesh.nodes[a]->childNodes))
            page = ShowCell(ui->lblCNITitle, QStringLiteral("Bone %1 - Child Bone Index %2 Properties").arg(a).arg(b),
                            ui->sbCNIIndex, *mesh.nodes[a]->childNodes[b], 2);
        break;
    case ItemHotPoint: {
        // A hot point past the end shows the last one; without hot points there is none.
        const int count = mesh.hotPoints.size();
        if (count == 0 || a < 0)
            break;
        // With three hot points, a = 5 gives h = 2, and the title, the boxes and the marker all
        // use that 2. A negative a has already left for the empty page.
        const int h = qMin(a, count - 1);
        const HotPoint& point = *mesh.hotPoints[h];
        ui->lblHPTitle->setText(QStringLiteral("Hot Point %1 Properties").arg(h));
        ShowVector({ui->sbHPOriginX, ui->sbHPOriginY, ui->sbHPOriginZ}, point.origin);
        // The cast matches the signed range of the box: 0xFFFFFFFF shows as -1.
        ShowValue(ui->sbHPFlags, qint32(point.flags));
        ShowValue(ui->sbHPNodeID, point.nodeId);
        FillHotPointEffects(point);
        view->ShowHotPoint(point.origin, false, point.nodeId);
        page = 3;
        break;
    }
    case ItemBone: {
        if (!InRange(a, mesh.nodes))
            break;
        const SkinnedMeshNode& bone = *mesh.nodes[a];
        ui->lblNodeTitle->setText(QStringLiteral("Bone %1 Properties").arg(a));
        ShowVector({ui->sbNodeBBMinX, ui->sbNodeBBMinY, ui->sbNodeBBMinZ}, bone.bbMin);
        ShowVector({ui->sbNodeBBMaxX, ui->sbNodeBBMaxY, ui->sbNodeBBMaxZ}, bone.bbMax);
        FillBoneSymbolFlags(bone);
        // Impact types past the named ones still show, as a temporary numbered item.
        ShowComboValue(ui->cbNodeImpactType, bone.impactType);
        ShowValue(ui->sbNodeParentNode, bone.parentNode);
        ShowValue(ui->sbNodeDamageScale, double(bone.damageScale));
        FillBoneFlags(bone);
        page = 4;
        break;
    }
    case ItemSurface:
        if (InRange(a, mesh.surfaces))
            page = ShowSurface(*ui, a, *mesh.surfaces[a]);
        break;
    case ItemTriangleIndex:
        if (InRange(a, mesh.surfaces) && InRange(b, mesh.surfaces[a]->indices))
            page = ShowCell(ui->lblTITitle, QStringLiteral("Surface %1 - Triangle Index %2 Properties").arg(a).arg(b),
                            ui->sbTIIndex, *mesh.surfaces[a]->indices[b], 6);
        break;
    case ItemVertex:
        if (InRange(a, mesh.vertices))
            page = ShowVertex(*ui, a, *mesh.vertices[a]);
        break;
    default:
        break;
    }
    // Raised only after the fill, so the page appears with its new values.
    ui->stackedWidget->setCurrentIndex(page);
}

void MainWindow::FillHotPointEffects(const HotPoint& hotPoint)
{
    const bool dealsDamage = hotPoint.effect1 == kDealsDamage;
    ShowValue(ui->sbHPParticleEffect1ID, hotPoint.effect1);
    ShowValue(ui->sbHPParticleEffect2ID, hotPoint.effect2);
    // While the field holds the marker, its box shows 65535 and cannot be edited; clearing the
    // check box state in a later fill enables it again.
    ui->sbHPParticleEffect1ID->setEnabled(!dealsDamage);
    ShowChecked(ui->cbHPDamage, dealsDamage);
    // The second effect field holds the damage while the hot point deals damage.
    ui->lblHPParticleEffect2ID->setText(dealsDamage ? QStringLiteral("Damage") : QStringLiteral("Particle Effect 2 ID"));
}

void MainWindow::FillBoneFlags(const SkinnedMeshNode& bone)
{
    // Bit n belongs to entry n of kFlagButtons, so flags of 5 check buttons 0 and 2 and uncheck
    // the other thirty.
    for (int bit = 0; bit < 32; ++bit)
        ShowChecked(ui->*Ui::kFlagButtons[bit], (bone.flags >> bit) & 1u);
}

void MainWindow::FillBoneSymbolFlags(const SkinnedMeshNode& bone)
{
    // Unsigned, so that the shift by 6 leaves 0 to 3. The byte 0x86 gives type 2 (Arm), side 1
    // (Right) and part 2; bits 3 to 5 are not shown on the page.
    const quint8 bits = quint8(bone.symbolFlags);
    const int kind = bits & 0x03;
    ShowComboValue(ui->cbNodeSymbolType, kind);
    ShowComboValue(ui->cbNodeSymbolSide, (bits >> 2) & 0x01);
    ShowComboValue(ui->cbNodeSymbolPart, bits >> 6);
    // The type box's own slot does not run while its signals are blocked.
    SetSymbolPartNames(kind);
}

void MainWindow::SetSymbolPartNames(int symbolKind)
{
    // An emptied combo box reports index -1, and a temporary item would lie past the four kinds;
    // neither has part names.
    if (!InRange(symbolKind, 4))
        return;
    // Renaming in place keeps the chosen part index, which is what the flags byte stores.
    for (int part = 0; part < 4; ++part)
        ui->cbNodeSymbolPart->setItemText(part, SkinnedMesh::PartName(symbolKind, part));
}

// Covers a type change made outside a fill; FillBoneSymbolFlags calls SetSymbolPartNames itself.
void MainWindow::on_cbNodeSymbolType_currentIndexChanged(int type)
{
    SetSymbolPartNames(type);
}
