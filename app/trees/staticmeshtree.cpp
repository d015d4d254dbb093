// The static mesh tree: surfaces with their triangle index lists, and vertices. Its
// items point at their records; its groups carry no data. While "HideMeshData" is on,
// the index items and the whole vertex group are left out.

#include "app/form/ui_mainwindow.h"
#include "app/mainwindow.h"
#include "app/trees/treebuilding.h"
#include "documents/staticmesh.h"

#include <QTreeWidget>

using namespace vt::trees;

void MainWindow::BuildStaticMeshTree(const QString& rootText)
{
    const bool hideMeshData = HideOption("HideMeshData");
    StaticMesh& mesh = *gStaticMesh;
    QTreeWidget* tree = ui->staticTreeWidget;
    const BulkFill bulk(tree);
    QTreeWidgetItem* root = StartTree(tree, rootText, [&mesh](QTreeWidgetItem* item) {
        SetItemPointer(item, ItemStaticMesh, &mesh);
    });

    QTreeWidgetItem* surfaces = NewGroupItem(GroupText("Surfaces", mesh.surfaces.size()));
    surfaces->addChildren(MakeItems(mesh.surfaces.size(), [&](int s) {
        MeshSurface* surface = mesh.surfaces[s];
        QTreeWidgetItem* item = NewPointerItem(s, ItemStaticSurface, surface);
        if (!hideMeshData) {
            QTreeWidgetItem* cells = NewGroupItem(GroupText("Triangle Indexes", surface->indices.size()));
            item->addChild(WithChildren(cells, MakeItems(surface->indices.size(), [surface](int t) {
                                            return NewPointerItem(t, ItemStaticTriangleIndex, surface->indices[t]);
                                        })));
        }
        return item;
    }));
    QList<QTreeWidgetItem*> groups{surfaces};
    if (!hideMeshData) {
        QTreeWidgetItem* vertices = NewGroupItem(GroupText("Vertices", mesh.vertices.size()));
        groups.append(WithChildren(vertices, MakeItems(mesh.vertices.size(), [&mesh](int v) {
                                       return NewPointerItem(v, ItemStaticVertex, mesh.vertices[v]);
                                   })));
    }
    root->addChildren(groups);
}
