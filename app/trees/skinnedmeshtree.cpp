// The skinned mesh tree: bones with their child index lists, hot points, surfaces with
// their triangle index lists, and vertices. The per-index and per-vertex items are left
// out while "HideMeshData" is on; the groups always show the full counts.

#include "app/form/ui_mainwindow.h"
#include "app/form/vttreeview.h"
#include "app/mainwindow.h"
#include "app/trees/treebuilding.h"
#include "documents/animfile.h"
#include "documents/skinnedmesh.h"

#include <QFileInfo>
#include <QTreeWidget>

using namespace vt::trees;

namespace {

QString BoneLabel(const SkinnedMesh& mesh, int bone)
{
    return QStringLiteral("%1: %2").arg(bone).arg(mesh.BoneName(bone));
}

// Gives bone `bone` of every block of the animation tree the label, up to the first
// block that does not list it (its bones hidden, or fewer bone records).
void RelabelAnimationBone(QTreeWidget* animTree, int blocks, int bone, const QString& label)
{
    for (int j = 0; j < blocks; ++j) {
        QTreeWidgetItem* item = MainWindow::ItemFromPath(animTree, {0, j, 0, bone});
        if (!item)
            return;
        item->setText(0, label);
    }
}

// A group of numbered cells: child bone indexes of a bone or triangle indexes of a surface.
QTreeWidgetItem* CellGroup(const char* name, int groupType, int cellType, int owner, int cells)
{
    QTreeWidgetItem* group = NewIndexedItem(GroupText(name, cells), groupType, owner);
    return WithChildren(group, MakeItems(cells, [cellType, owner](int k) {
                            return NewNumberedItem(k, cellType, owner, k);
                        }));
}

} // namespace

void MainWindow::BuildSkinnedMeshTree(const QString& fileName)
{
    const bool hideMeshData = HideOption("HideMeshData");
    const SkinnedMesh& mesh = *gSkinnedMesh;
    QTreeWidget* tree = ui->treeWidget;
    const BulkFill bulk(tree);
    // The old items go without the selection slot seeing it.
    currentSkinnedItem = nullptr;
    QTreeWidgetItem* root = StartTree(tree, QFileInfo(fileName).completeBaseName(), [](QTreeWidgetItem* item) {
        SetItemIndexes(item, ItemSkinnedMesh, 0, 0, 0);
    });

    const bool animationFits = gAnimFile->IsCompatibleWith(mesh);
    const int blocks = gAnimFile->blocks.size();
    QTreeWidgetItem* bones = NewIndexedItem(GroupText("Bones", mesh.nodes.size()), ItemBones);
    bones->addChildren(MakeItems(mesh.nodes.size(), [&](int b) {
        const QString label = BoneLabel(mesh, b);
        QTreeWidgetItem* bone = NewIndexedItem(label, ItemBone, b);
        if (animationFits)
            RelabelAnimationBone(ui->animTreeWidget, blocks, b, label);
        if (!hideMeshData)
            bone->addChild(CellGroup("Child Bone Indexes", ItemChildBoneIndexes, ItemChildBoneIndex, b,
                                     mesh.nodes[b]->childNodes.size()));
        return bone;
    }));

    QTreeWidgetItem* hotPoints = NewIndexedItem(GroupText("Hot Points", mesh.hotPoints.size()), ItemHotPoints);
    hotPoints->addChildren(MakeItems(mesh.hotPoints.size(), [](int h) {
        return NewNumberedItem(h, ItemHotPoint, h);
    }));

    QTreeWidgetItem* surfaces = NewIndexedItem(GroupText("Surfaces", mesh.surfaces.size()), ItemSurfaces);
    surfaces->addChildren(MakeItems(mesh.surfaces.size(), [&](int s) {
        QTreeWidgetItem* surface = NewNumberedItem(s, ItemSurface, s);
        if (!hideMeshData)
            surface->addChild(CellGroup("Triangle Indexes", ItemTriangleIndexes, ItemTriangleIndex, s,
                                        mesh.surfaces[s]->indices.size()));
        return surface;
    }));

    QTreeWidgetItem* vertices = NewIndexedItem(GroupText("Vertices", mesh.vertices.size()), ItemVertices);
    if (!hideMeshData)
        vertices->addChildren(MakeItems(mesh.vertices.size(), [](int v) {
            return NewNumberedItem(v, ItemVertex, v);
        }));

    root->addChildren({bones, hotPoints, surfaces, vertices});
}

void MainWindow::RelabelBone(int bone)
{
    if (bone < 0 || bone >= gSkinnedMesh->nodes.size())
        return;
    const QString label = BoneLabel(*gSkinnedMesh, bone);
    if (QTreeWidgetItem* item = ItemFromPath(ui->treeWidget, {0, 0, bone}))
        item->setText(0, label);
    if (gAnimFile->IsCompatibleWith(*gSkinnedMesh))
        RelabelAnimationBone(ui->animTreeWidget, gAnimFile->blocks.size(), bone, label);
}
