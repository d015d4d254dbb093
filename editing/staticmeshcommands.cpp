// The fields of the static mesh document that the value commands change: where each
// sits, the page widgets that show it and what else shows it (the static viewport's
// marker and vertex buffer).

#include "editing/staticmeshcommands.h"

#include "app/form/ui_mainwindow.h"
#include "app/itempaths.h"
#include "app/mainwindow.h"
#include "app/pages/pagefill.h"
#include "documents/staticmesh.h"
#include "viewport/glmesh.h"
#include "viewport/vtopenglwidget.h"

using namespace editing;
using vt::pages::ShowText;
using vt::pages::ShowValue;
using vt::pages::ShowVector;

namespace {

// Looks the surface up in the current gStaticMesh at every call, so no field keeps a pointer to a
// record between a push and a later undo.
MeshSurface* Surface(const At& at)
{
    return ElementOf(&gStaticMesh->surfaces, at.a);
}
// The vertex fields read at.a as a vertex number, where the surface fields read it as a surface
// number.
StaticVertex* Vertex(const At& at)
{
    return ElementOf(&gStaticMesh->vertices, at.a);
}

const Place kSurface{Tree::Static, [](const At& at) { return itempaths::StaticSurface(at.a); }, {"surface"}};
// The only place here with two indexes: at.a picks the surface and at.b the entry in that
// surface's own index list, so {2, 5} is entry 5 of surface 2.
const Place kTriangleIndex{Tree::Static, [](const At& at) { return itempaths::StaticTriangleIndex(at.a, at.b); },
                           {"surface", "index"}};
const Place kVertex{Tree::Static, [](const At& at) { return itempaths::StaticVertex(at.a); }, {"vertex"}};

// The viewport uploads the vertices once for all the requests of one event-loop turn.
void UploadVertices()
{
    VTOpenGLWidget* view = gUi->staticOpenGLWidget;
    // The vertex data is refreshed from the whole mesh before the repaint is requested; update()
    // only schedules the paint, so the paint that follows finds the new data.
    view->model->UpdateStaticVertices(gStaticMesh);
    view->update();
}

// The first function finds the value in the document and the second writes it to the page. With no
// third function, a change of material leaves the viewport alone.
const Field<QString> kSurfaceMaterial{
    "Surface Material", kSurface, [](const At& at) { return MemberOf(Surface(at), &MeshSurface::material); },
    [](const At&, const QString& material) { ShowText(gUi->txtStaticSurfMaterial, material); }};
const Field<quint16> kTriIndex{
    "Triangle Index", kTriangleIndex,
    [](const At& at) {
        // Goes from the surface to its index list, then to cell at.b, then to the number inside
        // the cell, each helper taking the result of the one before.
        return MemberOf(ElementOf(MemberOf(Surface(at), &MeshSurface::indices), at.b), &IndexCell::value);
    },
    [](const At&, const quint16& vertex) { ShowValue(gUi->sbStaticTIIndex, vertex); }};
const Field<QVector3D> kVertPos{
    "Vertex Position", kVertex, [](const At& at) { return MemberOf(Vertex(at), &StaticVertex::position); },
    [](const At&, const QVector3D& position) {
        ShowVector({gUi->sbStaticVertPosX, gUi->sbStaticVertPosY, gUi->sbStaticVertPosZ}, position);
    },
    [](const At&, const QVector3D& position) {
        // The marker follows the edited vertex: its offset takes the same position that goes into
        // the vertex buffer, so one repaint moves both.
        gUi->staticOpenGLWidget->hotPointOffset = position;
        UploadVertices();
    }};
// The third function ignores the value it is given, because the upload reads the coordinates from
// the mesh itself.
const Field<QVector2D> kVertUV{
    "Vertex UV", kVertex, [](const At& at) { return MemberOf(Vertex(at), &StaticVertex::uv); },
    [](const At&, const QVector2D& uv) { ShowVector({gUi->sbStaticVertUVX, gUi->sbStaticVertUVY}, uv); },
    [](const At&, const QVector2D&) { UploadVertices(); }};
// The viewport shows a new normal from the mesh's next build on.
const Field<QVector3D> kVertNormal{
    "Vertex Normal", kVertex, [](const At& at) { return MemberOf(Vertex(at), &StaticVertex::normal); },
    [](const At&, const QVector3D& normal) {
        ShowVector({gUi->sbStaticVertNormalX, gUi->sbStaticVertNormalY, gUi->sbStaticVertNormalZ}, normal);
    }};

} // namespace

UC_StaticMeshSurfaceMaterial::UC_StaticMeshSurfaceMaterial(int surface, QString value, QUndoCommand* parent)
    : UC_Base(parent), change_(this, kSurfaceMaterial, {surface}, std::move(value))
{
}

// The order in the braces matters: surface becomes at.a and index becomes at.b, as kTriangleIndex
// and the lookup of kTriIndex read them.
UC_StaticMeshTriIndex::UC_StaticMeshTriIndex(int surface, int index, quint16 value, QUndoCommand* parent)
    : UC_Base(parent), change_(this, kTriIndex, {surface, index}, value)
{
}

UC_StaticMeshVertPos::UC_StaticMeshVertPos(int vertex, QVector3D value, QUndoCommand* parent)
    : UC_Base(parent), change_(this, kVertPos, {vertex}, value)
{
}

UC_StaticMeshVertUV::UC_StaticMeshVertUV(int vertex, QVector2D value, QUndoCommand* parent)
    : UC_Base(parent), change_(this, kVertUV, {vertex}, value)
{
}

UC_StaticMeshVertNormal::UC_StaticMeshVertNormal(int vertex, QVector3D value, QUndoCommand* parent)
    : UC_Base(parent), change_(this, kVertNormal, {vertex}, value)
{
}
