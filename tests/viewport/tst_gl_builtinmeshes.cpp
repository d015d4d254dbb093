// The built-in meshes as built on the GPU: vertex and index buffer contents read back,
// one texture per surface, and a rebuild replacing everything.

#include "glfixture.h"
#include "testsupport.h"

#include <QtTest>

namespace {

// Needs a current context, and the buffer bound before size() and read() can reach it. The size is
// in bytes, hence the division by the record size.
QVector<GLVertex> ReadVertices(GLMesh& mesh)
{
    mesh.vertexBuffer.bind();
    QVector<GLVertex> vertices(mesh.vertexBuffer.size() / int(sizeof(GLVertex)));
    mesh.vertexBuffer.read(0, vertices.data(), vertices.size() * int(sizeof(GLVertex)));
    mesh.vertexBuffer.release();
    return vertices;
}

// Indices are stored in two bytes each and widened to int here to compare with the table.
QVector<int> ReadIndices(SurfaceBuffer& surface)
{
    surface.indexBuffer.bind();
    QVector<quint16> indices(surface.indexBuffer.size() / 2);
    surface.indexBuffer.read(0, indices.data(), indices.size() * 2);
    surface.indexBuffer.release();
    return QVector<int>(indices.begin(), indices.end());
}

// The expected indices of count vertices, four to a face and six indices per face. Range(24, 24)
// begins 24, 25, 26, 26, 25, 27 and holds 36 indices.
QVector<int> Range(int first, int count)
{
    QVector<int> indices;
    for (int face = 0; face < count / 4; ++face)
        for (int i : {0, 1, 2, 2, 1, 3})
            indices.append(first + face * 4 + i);
    return indices;
}

} // namespace

class TestBuiltinMeshes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(gl_.Init()); }
    void groundGizmoAndMarker_data();
    void groundGizmoAndMarker();
    void rebuildReplacesEverything();

private:
    // Keeps the context for the whole run; the meshes are locals of the tests, so they are gone
    // before it.
    vt::test::GLFixture gl_;
};

void TestBuiltinMeshes::groundGizmoAndMarker_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<int>("vertexCount");
    QTest::addColumn<QVector<QVector<int>>>("surfaceIndices");
    QTest::newRow("ground") << 0 << 4 << QVector<QVector<int>>{Range(0, 4)};
    // Three surfaces of six faces share one vertex buffer, so the second starts at vertex 24 and
    // the third at 48: 3 * 24 = 72 vertices.
    QTest::newRow("gizmo") << 1 << 72 << QVector<QVector<int>>{Range(0, 24), Range(24, 24), Range(48, 24)};
    QTest::newRow("marker") << 2 << 4 << QVector<QVector<int>>{Range(0, 4)};
}

void TestBuiltinMeshes::groundGizmoAndMarker()
{
    QFETCH(int, which);
    QFETCH(int, vertexCount);
    QFETCH(QVector<QVector<int>>, surfaceIndices);
    GLMesh mesh;
    // A value no builder would arrive at by chance, so that the check further down shows the
    // bounds were left alone.
    mesh.boundsMin = QVector3D(1, 2, 3);
    (which == 0 ? mesh.BuildGround() : which == 1 ? mesh.BuildAxisGizmo() : mesh.BuildHotPointMarker());
    const QVector<GLVertex> vertices = ReadVertices(mesh);
    QCOMPARE(vertices.size(), vertexCount);
    QCOMPARE(mesh.surfaces.size(), surfaceIndices.size());
    QCOMPARE(mesh.textures.size(), surfaceIndices.size());
    for (int i = 0; i < mesh.surfaces.size(); ++i) {
        QCOMPARE(ReadIndices(mesh.surfaces[i]), surfaceIndices[i]);
        // Textures are not shared between surfaces: surface i uses texture i.
        QCOMPARE(mesh.surfaces[i].textureIndex, i);
        QVERIFY(mesh.textures[i] && mesh.textures[i]->isCreated());
    }
    if (which == 0)
        QCOMPARE(vertices[3].position, QVector3D(5000, 5000, 1));
    // All corners of the marker lie at the origin, so positions alone cannot tell them apart.
    if (which == 2)
        for (const GLVertex& vertex : vertices)
            QCOMPARE(vertex.position, QVector3D());
    // Built-in meshes keep the bounds and have no pose.
    QCOMPARE(mesh.boundsMin, QVector3D(1, 2, 3));
    QVERIFY(mesh.bones.isEmpty());
    QCOMPARE(mesh.selectedSurface, -1);
}

void TestBuiltinMeshes::rebuildReplacesEverything()
{
    // From the larger mesh to the smaller: any of the gizmo's 3 surfaces, 3 textures or 72
    // vertices left over would show in the counts.
    GLMesh mesh;
    mesh.BuildAxisGizmo();
    mesh.BuildGround();
    QCOMPARE(mesh.surfaces.size(), 1);
    QCOMPARE(mesh.textures.size(), 1);
    QCOMPARE(ReadVertices(mesh).size(), 4);
    // The ground's texture is the grass image.
    QCOMPARE(mesh.textures[0]->width(), 64);
}

// Written out instead of QTEST_MAIN, which would construct the application before the surface
// format could be chosen.
int main(int argc, char** argv)
{
    vt::test::UseProgramSurfaceFormat();
    QGuiApplication application(argc, argv);
    TestBuiltinMeshes test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_gl_builtinmeshes.moc"
