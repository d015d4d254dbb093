// GPU meshes built from documents in a real context: buffer contents and sizes, one
// texture per surface, bone matrices, console lines for dropped triangles and missing
// textures, work kept until the owning viewport has a context, coalesced vertex
// uploads, and the wire sphere read from its resource.

#include "app/console.h"
#include "app/form/ui_mainwindow.h"
#include "app/mainwindow.h"
#include "documents/meshsurface.h"
#include "documents/skinnedmesh.h"
#include "documents/staticmesh.h"
#include "glfixture.h"
#include "testsupport.h"
#include "viewport/vtopenglwidget.h"

#include <QApplication>
#include <QSettings>
#include <QtTest>

namespace {

// A template because both document types keep a list of MeshSurface pointers under the same name.
// The new surface is handed to the mesh.
template <class Mesh>
void AddSurface(Mesh& mesh, const QString& material, const QVector<int>& indices)
{
    auto* surface = new MeshSurface;
    surface->material = material;
    for (int index : indices)
        surface->indices.append(new IndexCell(quint16(index)));
    mesh.surfaces.append(surface);
}

// Vertex i stands at (i, -i, 2i), so the bounds follow from the count: 4 vertices reach from (0,
// -3, 0) to (3, 0, 6). Bones repeat 0, 1, 2.
void AddSkinnedVertices(SkinnedMesh& mesh, int count)
{
    for (int i = 0; i < count; ++i) {
        auto* vertex = new SkinnedVertex;
        vertex->position = QVector3D(float(i), float(-i), float(2 * i));
        vertex->uv = QVector2D(0.25f, 0.25f);
        vertex->nodeIndex = quint16(i % 3);
        mesh.vertices.append(vertex);
    }
}

// Needs a current context. The size is asked of the bound buffer, and the release leaves no buffer
// bound for the code under test.
int BufferBytes(QOpenGLBuffer& buffer)
{
    buffer.bind();
    const int size = buffer.size();
    buffer.release();
    return size;
}

} // namespace

class TestGLDocumentMesh : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    // A viewport's teardown leaves no context current.
    void init() { gConsole->Clear(); QVERIFY(gl_.Resume()); }
    void skinnedMeshBuffersTexturesAndBones();
    void trianglesPastTheVerticesAreDroppedWithOneWarning();
    void staticMeshHasNoBones();
    void vertexUpdateKeepsSurfacesAndRecomputesBounds();
    void updateOfAMeshNeverBuiltOnlyRecomputesBounds();
    void buildWaitsForTheViewportsContext();
    void editsOverManyVerticesUploadOnce();
    void wireSphereFromItsResource();
    void loadStaticMeshFile();

private:
    vt::test::GLFixture gl_;
    // Made in initTestCase, after the settings, and deleted in cleanupTestCase, while gl_ and
    // settings_ still exist.
    MainWindow* window_ = nullptr;
    std::unique_ptr<vt::test::TemporarySettings> settings_;
};

void TestGLDocumentMesh::initTestCase()
{
    // The folders are seeded before the window is built, so they are in place for anything that
    // reads them from then on.
    settings_ = std::make_unique<vt::test::TemporarySettings>();
    settings_->SeedFolders();
    window_ = new MainWindow;
    QVERIFY(gl_.Init());
}

void TestGLDocumentMesh::cleanupTestCase()
{
    delete window_;
}

void TestGLDocumentMesh::skinnedMeshBuffersTexturesAndBones()
{
    SkinnedMesh document;
    // The nodes matter here only by number: one bone matrix is expected for each.
    for (int i = 0; i < 40; ++i)
        document.nodes.append(new SkinnedMeshNode);
    AddSkinnedVertices(document, 4);
    AddSurface(document, "materials/a/_white", {0, 1, 2, 2, 1, 3});
    AddSurface(document, "materials/a/_white", {});
    AddSurface(document, "materials/a/_white", {3, 2, 1});

    GLMesh mesh;
    // Set before the build, to show that building keeps the selection.
    mesh.selectedSurface = 2;
    mesh.BuildFromSkinnedMesh(&document);
    // Default-constructed matrices are identities, so this checks the values as well as the count.
    QCOMPARE(mesh.bones, QVector<QMatrix4x4>(40));
    // A record takes 36 bytes: position 12, normal 12, texture coordinates 8 and bone 4.
    QCOMPARE(BufferBytes(mesh.vertexBuffer), 4 * 36);
    QCOMPARE(mesh.surfaces.size(), 3);
    // Two bytes per index: 6 indices, none, and 3. The empty surface still gets a buffer and a
    // texture of its own, which keeps surface and texture numbers in step.
    const int bytes[] = {12, 0, 6};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(BufferBytes(mesh.surfaces[i].indexBuffer), bytes[i]);
        QCOMPARE(mesh.surfaces[i].textureIndex, i);
        // "_white": the blank texture, one object per surface.
        QVERIFY(mesh.textures[i] && mesh.textures[i]->width() == 64);
    }
    QVERIFY(mesh.textures[0] != mesh.textures[1]);
    QCOMPARE(mesh.boundsMin, QVector3D(0, -3, 0));
    QCOMPARE(mesh.boundsMax, QVector3D(3, 0, 6));
    QCOMPARE(mesh.selectedSurface, 2);
    // A "_white" surface reads no .kmat and writes nothing.
    QCOMPARE(window_->ui->consoleList->count(), 0);

    mesh.vertexBuffer.bind();
    GLVertex vertex;
    // Offset 36 is the start of the second record, vertex 1, whose bone is 1 % 3 = 1.
    mesh.vertexBuffer.read(36, &vertex, 36);
    mesh.vertexBuffer.release();
    QCOMPARE(vertex.texcoord, QVector2D(0.25f, 0.75f));
    QCOMPARE(vertex.bone, 1);
}

void TestGLDocumentMesh::trianglesPastTheVerticesAreDroppedWithOneWarning()
{
    SkinnedMesh document;
    document.nodes.append(new SkinnedMeshNode);
    AddSkinnedVertices(document, 3);
    // Three vertices allow indices 0 to 2. The second triangle has a 3 and the third a 9, so 6 of
    // 12 indices remain; the two losses share one warning.
    AddSurface(document, "materials/a/_white", {0, 1, 2, 0, 1, 3, 2, 1, 9, 2, 1, 0});
    GLMesh mesh;
    mesh.BuildFromSkinnedMesh(&document);
    QCOMPARE(mesh.surfaces[0].indexCount, 6);
    QCOMPARE(gConsole->Warnings().size(), 1);
    QVERIFY2(gConsole->Warnings()[0].contains("Surface 0"), qPrintable(gConsole->Warnings()[0]));
}

void TestGLDocumentMesh::staticMeshHasNoBones()
{
    QTemporaryDir folders;
    // Both settings point to the same empty folder, so the .kmat cannot be found in either.
    QSettings().setValue("OutputDir", folders.path());
    QSettings().setValue("GamePath", folders.path());
    StaticMesh document;
    auto* vertex = new StaticVertex;
    document.vertices.append(vertex);
    // One vertex is enough for {0, 0, 0}, so no triangle is dropped.
    AddSurface(document, "materials/none/surf_0", {0, 0, 0});
    AddSurface(document, "materials/none/surf_1", {0, 0, 0});
    GLMesh mesh;
    // Stands for a skinned mesh shown before; its matrices must not outlive the change to a static
    // one.
    mesh.bones.resize(5);
    mesh.BuildFromStaticMesh(&document);
    QVERIFY(mesh.bones.isEmpty());
    QCOMPARE(mesh.textures.size(), 2);
    // The .kmat is missing: one error line per surface that reads it.
    QCOMPARE(gConsole->Errors().size(), 2);
    QVERIFY(gConsole->Errors()[0].startsWith("[GLMesh From Static Mesh] Unable to read .kMat file at "));
    // Puts the seeded folders back for the tests that follow, as the temporary folder is removed
    // on return.
    settings_->SeedFolders();
}

void TestGLDocumentMesh::vertexUpdateKeepsSurfacesAndRecomputesBounds()
{
    SkinnedMesh document;
    AddSkinnedVertices(document, 3);
    AddSurface(document, "materials/a/_white", {0, 1, 2});
    GLMesh mesh;
    mesh.BuildFromSkinnedMesh(&document);
    // Kept to compare by address: an update that rebuilt the textures would very likely give
    // another object.
    QOpenGLTexture* texture = mesh.textures[0];
    // Moves one vertex and adds another, so the upload must take in new values and also grow from
    // 3 to 4 records. The bounds then come from the moved vertex and vertex 2 at (2, -2, 4).
    document.vertices[1]->position = QVector3D(-10, 20, -30);
    document.vertices.append(new SkinnedVertex);
    mesh.UpdateSkinnedVertices(&document);
    QCOMPARE(BufferBytes(mesh.vertexBuffer), 4 * 36);
    QCOMPARE(mesh.boundsMin, QVector3D(-10, -2, -30));
    QCOMPARE(mesh.boundsMax, QVector3D(2, 20, 4));
    QCOMPARE(mesh.textures[0], texture);
    QCOMPARE(mesh.surfaces[0].indexCount, 3);
}

// An update must not create the vertex buffer of a mesh that was never built. The bounds are still
// worked out, and for a document without vertices they come out inverted.
void TestGLDocumentMesh::updateOfAMeshNeverBuiltOnlyRecomputesBounds()
{
    StaticMesh document;
    GLMesh mesh;
    mesh.UpdateStaticVertices(&document);
    QVERIFY(!mesh.vertexBuffer.isCreated());
    QCOMPARE(mesh.boundsMin, QVector3D(999999, 999999, 999999));
    QCOMPARE(mesh.boundsMax, QVector3D(-999999, -999999, -999999));
}

void TestGLDocumentMesh::buildWaitsForTheViewportsContext()
{
    SkinnedMesh document;
    for (int i = 0; i < 3; ++i)
        document.nodes.append(new SkinnedMeshNode);
    AddSkinnedVertices(document, 3);
    AddSurface(document, "materials/a/_white", {0, 1, 2});
    // Until it is shown, this widget has no context of its own, even though the fixture's is
    // current. GPU work for its model therefore has to wait.
    VTOpenGLWidget viewport(nullptr);
    viewport.model->BuildFromSkinnedMesh(&document);
    // The pose has its matrices at once; the GPU objects wait for the viewport.
    QCOMPARE(viewport.model->bones.size(), 3);
    QVERIFY(viewport.model->HasPendingWork());
    QVERIFY(!viewport.model->vertexBuffer.isCreated());
    // Comes while the build is still waiting. It must join that work instead of adding a second
    // upload, which the count of 1 at the end confirms.
    viewport.model->UpdateSkinnedVertices(&document);
    viewport.resize(64, 64);
    viewport.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewport));
    QVERIFY(!viewport.model->HasPendingWork());
    // The checks on the buffer need the viewport's context, where its objects live, not the
    // fixture's.
    viewport.makeCurrent();
    QCOMPARE(BufferBytes(viewport.model->vertexBuffer), 3 * 36);
    QVERIFY(viewport.model->textures[0]->isCreated());
    viewport.doneCurrent();
    QCOMPARE(viewport.model->VertexUploadCount(), 1);
}

void TestGLDocumentMesh::editsOverManyVerticesUploadOnce()
{
    SkinnedMesh document;
    // Many vertices, yet still within reach of 16-bit indices.
    AddSkinnedVertices(document, 65000);
    AddSurface(document, "materials/a/_white", {0, 1, 2});
    VTOpenGLWidget viewport(nullptr);
    viewport.resize(64, 64);
    viewport.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewport));
    viewport.model->BuildFromSkinnedMesh(&document);
    // Taken after the build, so that the build's own upload is not counted among those of the
    // edits.
    const int uploads = viewport.model->VertexUploadCount();
    // One undo command per selected vertex, all in one turn of the event loop.
    for (int i = 0; i < 10000; ++i) {
        document.vertices[i]->position.setZ(-1000.0f - float(i));
        viewport.model->UpdateSkinnedVertices(&document);
    }
    // No upload during the loop: the edits only mark the vertices as changed, and the event loop
    // does the work once.
    QCOMPARE(viewport.model->VertexUploadCount(), uploads);
    QCoreApplication::processEvents();
    QCOMPARE(viewport.model->VertexUploadCount(), uploads + 1);
    // The last edit gives the lowest z, -1000 - 9999 = -10999, so the bounds include the final
    // state and not just the first edit.
    QCOMPARE(viewport.model->boundsMin.z(), -10999.0f);
}

void TestGLDocumentMesh::wireSphereFromItsResource()
{
    GLMesh mesh;
    mesh.boundsMin = QVector3D(4, 5, 6);
    mesh.BuildWireSphere();
    QCOMPARE(mesh.surfaces.size(), 1);
    // 2208 triangles of three indices each.
    QCOMPARE(mesh.surfaces[0].indexCount, 3 * 2208);
    // 4416 vertices are two for each of the 2208 triangles.
    QCOMPARE(BufferBytes(mesh.vertexBuffer), 4416 * 36);
    QCOMPARE(mesh.textures.size(), 1);
    QVERIFY(mesh.textures[0] && mesh.textures[0]->width() == 8);
    // Like the other built-in meshes, the sphere leaves the bounds as they were set.
    QCOMPARE(mesh.boundsMin, QVector3D(4, 5, 6));
}

void TestGLDocumentMesh::loadStaticMeshFile()
{
    StaticMesh document;
    for (int i = 0; i < 3; ++i)
        document.vertices.append(new StaticVertex);
    AddSurface(document, "_white", {0, 1, 2});
    AddSurface(document, "_white", {0, 1, 2, 2, 1, 0});
    QTemporaryDir folder;
    const QString path = folder.filePath("two.staticmesh");
    // Write and LoadStaticMeshFile return true on failure, hence the negations, and the plain
    // check for the missing file below.
    QVERIFY(!document.Write(path));

    GLMesh mesh;
    QVERIFY(!mesh.LoadStaticMeshFile(path));
    QCOMPARE(mesh.surfaces.size(), 2);
    // 3 and 6 indices of two bytes: 6 and 12 bytes.
    QCOMPARE(BufferBytes(mesh.surfaces[0].indexBuffer), 6);
    QCOMPARE(BufferBytes(mesh.surfaces[1].indexBuffer), 12);
    // Loading from a file fills vertices and indices but makes no textures, unlike a build from a
    // document.
    QVERIFY(mesh.textures.isEmpty());
    // A missing file leaves the mesh as it was.
    QVERIFY(mesh.LoadStaticMeshFile(folder.filePath("missing.staticmesh")));
    QCOMPARE(mesh.surfaces.size(), 2);
    QVERIFY(mesh.vertexBuffer.isCreated());
}

// A QApplication, as the test creates widgets; the surface format is chosen before it is
// constructed.
int main(int argc, char** argv)
{
    vt::test::UseProgramSurfaceFormat();
    QApplication application(argc, argv);
    TestGLDocumentMesh test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_gl_documentmesh.moc"
