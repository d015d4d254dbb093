// The edit handlers of the static mesh pages: the record of the static tree's current
// item alone, one command per edit, the vectors read from all boxes of their group.

#include "documents/staticmesh.h"
#include "editing/editflow.h"
#include "editing/staticmeshcommands.h"

using namespace editing;
using UiForm = Ui::MainWindow;

namespace {

// Shares its name and record type with the skinned pages' kSurface; the unnamed namespace keeps
// the two apart. This one looks in gStaticMesh, which has to be loaded.
const RecordKind<MeshSurface> kSurface{kStaticSide, ItemStaticSurface,
                                       [](const At& at) { return ElementOf(&gStaticMesh->surfaces, at.a); }};
// at.a is the surface and at.b the position in its indices, as for skinned meshes.
const RecordKind<IndexCell> kTriangleIndex{kStaticSide, ItemStaticTriangleIndex, [](const At& at) {
    return ElementOf(MemberOf(ElementOf(&gStaticMesh->surfaces, at.a), &MeshSurface::indices), at.b);
}};
const RecordKind<StaticVertex> kVertex{kStaticSide, ItemStaticVertex,
                                       [](const At& at) { return ElementOf(&gStaticMesh->vertices, at.a); }};

// No edit here has a macro name, because each change is a single command on a single record.
const auto kSurfMaterial = Edit(kSurface, Get<&MeshSurface::material>, TextEdit{&UiForm::txtStaticSurfMaterial},
                                Make<UC_StaticMeshSurfaceMaterial>);
const auto kTriIndex = Edit(kTriangleIndex, Get<&IndexCell::value>, IntBox{&UiForm::sbStaticTIIndex},
                            Make<UC_StaticMeshTriIndex>);
// The three boxes form one value, so a change in one of them writes the position with all three as
// shown.
const auto kVertPos = Edit(kVertex, Get<&StaticVertex::position>,
                           VectorBoxes<3>{{&UiForm::sbStaticVertPosX, &UiForm::sbStaticVertPosY,
                                           &UiForm::sbStaticVertPosZ}},
                           Make<UC_StaticMeshVertPos>);
const auto kVertNormal = Edit(kVertex, Get<&StaticVertex::normal>,
                              VectorBoxes<3>{{&UiForm::sbStaticVertNormalX, &UiForm::sbStaticVertNormalY,
                                              &UiForm::sbStaticVertNormalZ}},
                              Make<UC_StaticMeshVertNormal>);
// Texture coordinates have two components, hence two boxes; otherwise it works like the position.
const auto kVertUV = Edit(kVertex, Get<&StaticVertex::uv>,
                          VectorBoxes<2>{{&UiForm::sbStaticVertUVX, &UiForm::sbStaticVertUVY}},
                          Make<UC_StaticMeshVertUV>);

} // namespace

// EditShown limits the change to the record on the page, even if more items are selected.
void MainWindow::OnStaticMeshSurfMaterialFileChanged() { EditShown(*this, kSurfMaterial); }
void MainWindow::OnStaticMeshTriIndexChanged() { EditShown(*this, kTriIndex); }
// One handler for all boxes of the vector; it need not know which one changed.
void MainWindow::OnStaticMeshVertPosChanged() { EditShown(*this, kVertPos); }
void MainWindow::OnStaticMeshVertNormalChanged() { EditShown(*this, kVertNormal); }
void MainWindow::OnStaticMeshVertUVChanged() { EditShown(*this, kVertUV); }
