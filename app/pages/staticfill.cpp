// Filling the static mesh tab's property stack from the record that the current item of
// the static mesh tree points to, and marking it in the static viewport.

#include "app/form/ui_mainwindow.h"
#include "app/mainwindow.h"
#include "app/pages/pagefill.h"
#include "documents/staticmesh.h"
#include "viewport/vtopenglwidget.h"

using namespace vt::pages;

namespace {

constexpr int kEmptyPage = 0;

// The surface a triangle index item belongs to: the record of its group's parent.
MeshSurface* SurfaceOfIndexItem(QTreeWidgetItem* item)
{
    QTreeWidgetItem* group = item->parent();
    return static_cast<MeshSurface*>(MainWindow::GetItemPointer(group ? group->parent() : nullptr));
}

} // namespace

void MainWindow::FillStaticMeshProperties()
{
    VTOpenGLWidget* view = ui->staticOpenGLWidget;
    view->SetSelectedSurface(-1);
    QTreeWidgetItem* item = ui->staticTreeWidget->currentItem();
    if (!item) {
        ui->staticStackedWidget->setCurrentIndex(kEmptyPage);
        return;
    }
    view->HideMarkers();

    // The pointers are compared with the document's records before one is read, so an
    // item left over from records that were replaced shows nothing.
    const StaticMesh& mesh = *gStaticMesh;
    void* record = GetItemPointer(item);
    int page = kEmptyPage;
    switch (GetItemValue(item, 0)) {
    case ItemStaticMesh:
        if (record != &mesh)
            break;
        ShowValue(ui->sbStaticVersion, mesh.version);
        ShowVector({ui->sbStaticBBMinX, ui->sbStaticBBMinY, ui->sbStaticBBMinZ}, mesh.bbMin);
        ShowVector({ui->sbStaticBBMaxX, ui->sbStaticBBMaxY, ui->sbStaticBBMaxZ}, mesh.bbMax);
        page = 1;
        break;
    case ItemStaticSurface: {
        const int s = mesh.surfaces.indexOf(static_cast<MeshSurface*>(record));
        if (s < 0)
            break;
        ShowText(ui->txtStaticSurfMaterial, mesh.surfaces[s]->material);
        view->SetSelectedSurface(s);
        page = 2;
        break;
    }
    case ItemStaticTriangleIndex: {
        MeshSurface* surface = SurfaceOfIndexItem(item);
        const int s = mesh.surfaces.indexOf(surface);
        const int t = s < 0 ? -1 : surface->indices.indexOf(static_cast<IndexCell*>(record));
        if (t < 0)
            break;
        ShowValue(ui->sbStaticTIIndex, surface->indices[t]->value);
        page = 3;
        break;
    }
    case ItemStaticVertex: {
        const int v = mesh.vertices.indexOf(static_cast<StaticVertex*>(record));
        if (v < 0)
            break;
        const StaticVertex& vertex = *mesh.vertices[v];
        ShowVector({ui->sbStaticVertPosX, ui->sbStaticVertPosY, ui->sbStaticVertPosZ}, vertex.position);
        ShowVector({ui->sbStaticVertNormalX, ui->sbStaticVertNormalY, ui->sbStaticVertNormalZ}, vertex.normal);
        ShowVector({ui->sbStaticVertUVX, ui->sbStaticVertUVY}, vertex.uv);
        view->ShowHotPoint(vertex.position, false, -1);
        page = 4;
        break;
    }
    default:
        break;
    }
    ui->staticStackedWidget->setCurrentIndex(page);
}

void MainWindow::on_staticTreeWidget_itemSelectionChanged()
{
    FillStaticMeshProperties();
}
