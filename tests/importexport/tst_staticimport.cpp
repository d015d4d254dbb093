// Static mesh import: real OBJ and 3DS models against assimp's own scene, the package's
// invalid files, the file's own normals, the box around the vertices, meshes sharing a
// surface, skinned models taken as geometry only, and the vertex limit.

#include "documents/documentbytes.h"
#include "documents/staticmesh.h"
#include "importexport/modelimport.h"
#include "importtestsupport.h"

#include <QtTest>

#include <assimp/Importer.hpp>
#include <assimp/config.h>

#include <memory>

using namespace vt::test;

namespace {

// The converted surfaces take their material names from this path without its extension, followed
// by /surf_ and the surface's number.
const QString kKmat = QStringLiteral("materials/mat_crate.kmat");
// Names the same path that Convert() passes, so the two have to change together.
const QString kPrefix = QStringLiteral("[Static Mesh Import] '/models/crate.3ds'");
const quint32 kFlags = importflags::kStaticBase | importflags::kGenerateNormals;

// Takes ownership of the raw pointer the import returns. The mesh is null when the import is
// refused, so tests check it before they use it.
struct Result
{
    std::unique_ptr<StaticMesh> mesh;
    QStringList textures;
};

Result Import(const QString& path, quint32 flags = kFlags)
{
    Result result;
    result.mesh.reset(ImportStaticMesh(path, kKmat, flags, &result.textures));
    return result;
}

// Runs only the conversion, on a scene built in memory. The path is not opened: it appears in the
// messages, and its folder is put before the texture names.
Result Convert(const aiScene& scene)
{
    Result result;
    result.mesh.reset(ConvertStaticScene(scene, QStringLiteral("/models/crate.3ds"), kKmat, &result.textures));
    return result;
}

} // namespace

class TestStaticImport : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void unreadableFiles_data();
    void unreadableFiles();
    void realModels_data();
    void realModels();
    void fileNormalsStay();
    void meshesSharingATextureShareASurface();
    void noMeshes();
    void vertexLimit_data();
    void vertexLimit();
};

void TestStaticImport::init()
{
    // The tests compare the complete list of errors, so lines of an earlier row must not remain.
    gConsole->Clear();
}

void TestStaticImport::unreadableFiles_data()
{
    QTest::addColumn<QString>("path");
    for (const char* file : {"empty.3ds", "empty.ase", "empty.lwo", "empty.md5mesh", "empty.obj", "empty.off",
                             "empty.ply", "empty.raw", "empty.x", "emptyIrrMesh.xml", "malformed.obj", "readme.txt"})
        QTest::newRow(file) << TestModel(QStringLiteral("invalid/") + QLatin1String(file));
    QTest::newRow("an OBJ without faces") << TestModel(QStringLiteral("OBJ/point_cloud.obj"));
    // assimp's glTF 2 reader would end the program on these.
    for (const char* file : {"skin_without_inverse_bind.gltf", "skin_without_inverse_bind.glb"})
        QTest::newRow(file) << QStringLiteral(VT_TEST_DATA_DIR "/models/") + QLatin1String(file);
}

void TestStaticImport::unreadableFiles()
{
    QFETCH(QString, path);
    const Result result = Import(path);
    QVERIFY(!result.mesh);
    QVERIFY(result.textures.isEmpty());
    const QStringList errors = gConsole->Errors();
    QCOMPARE(errors.size(), 1);
    // Only the start of the message is fixed; the reason that follows depends on the file and is
    // not compared.
    QVERIFY2(errors[0].startsWith(QStringLiteral("[Static Mesh Import] '%1' Could not read file. ").arg(path)),
             qPrintable(errors[0]));
}

void TestStaticImport::realModels_data()
{
    QTest::addColumn<QString>("model");
    for (const char* model : {"OBJ/box.obj", "OBJ/spider.obj", "OBJ/WusonOBJ.obj", "OBJ/regr01.obj", "3DS/fels.3ds",
                              "3DS/cube_with_diffuse_texture.3DS", "3DS/test1.3ds", "X/anim_test.x",
                              "FBX/animation_with_skeleton.fbx"})
        QTest::newRow(model) << TestModel(QLatin1String(model));
}

// assimp's vertices and triangles, its box computed from the vertices, one texture
// entry per surface, and a document that is written and read back whole. The last two
// rows are skinned models taken as geometry only.
void TestStaticImport::realModels()
{
    QFETCH(QString, model);
    // The importer owns the scene it returns, so it has to live as long as the scene is read.
    Assimp::Importer importer;
    // The reference has to be read with matching flags and removed components, because
    // post-processing decides how many vertices are left and the counts are compared exactly.
    importer.SetPropertyInteger(AI_CONFIG_PP_RVC_FLAGS, StaticRemovedComponents());
    const aiScene* scene = importer.ReadFile(model.toUtf8().constData(), kFlags | importflags::kValidate);
    QVERIFY(scene);
    int vertices = 0;
    int triangles = 0;
    // Starts inverted so that the first vertex sets both corners, as the box is later compared
    // exactly, without a margin.
    QVector3D low(1e30f, 1e30f, 1e30f);
    QVector3D high = -low;
    for (unsigned m = 0; m < scene->mNumMeshes; ++m) {
        const aiMesh& mesh = *scene->mMeshes[m];
        vertices += int(mesh.mNumVertices);
        triangles += int(mesh.mNumFaces);
        for (unsigned v = 0; v < mesh.mNumVertices; ++v) {
            const QVector3D p(mesh.mVertices[v].x, mesh.mVertices[v].y, mesh.mVertices[v].z);
            for (int axis = 0; axis < 3; ++axis) {
                low[axis] = qMin(low[axis], p[axis]);
                high[axis] = qMax(high[axis], p[axis]);
            }
        }
    }

    const Result result = Import(model);
    QVERIFY2(gConsole->Errors().isEmpty(), qPrintable(gConsole->Errors().join('\n')));
    QVERIFY(result.mesh);
    const StaticMesh& mesh = *result.mesh;
    QCOMPARE(mesh.vertices.size(), vertices);
    int indices = 0;
    for (const MeshSurface* surface : mesh.surfaces)
        indices += surface->indices.size();
    // Meshes may be merged into fewer surfaces, so indexes are summed over all of them; merging
    // moves triangles but must not lose any. Counting three per face relies on the scene being
    // triangulated.
    QCOMPARE(indices, 3 * triangles);
    QCOMPARE(result.textures.size(), mesh.surfaces.size());
    QCOMPARE(mesh.bbMin, low);
    QCOMPARE(mesh.bbMax, high);
    QVERIFY(mesh.IsValid());
    StaticMesh readBack;
    // A false result from ReadFromBytes means that the document was read without an error.
    QVERIFY(!ReadFromBytes(readBack, WriteToBytes(mesh)));
    QCOMPARE(readBack.vertices.size(), vertices);
    QCOMPARE(readBack.bbMax, high);
}

// Unlike the skinned import, normals come from the file when none are generated.
void TestStaticImport::fileNormalsStay()
{
    const QString model = TestModel(QStringLiteral("OBJ/WusonOBJ.obj"));
    // Leaves out kGenerateNormals, which the default flags of Import() contain, so the normals can
    // only be the file's own.
    const Result result = Import(model, importflags::kStaticBase);
    QVERIFY2(gConsole->Errors().isEmpty(), qPrintable(gConsole->Errors().join('\n')));
    QVERIFY(result.mesh);
    Assimp::Importer importer;
    importer.SetPropertyInteger(AI_CONFIG_PP_RVC_FLAGS, StaticRemovedComponents());
    const aiScene* scene =
        importer.ReadFile(model.toUtf8().constData(), importflags::kStaticBase | importflags::kValidate);
    const aiVector3D& normal = scene->mMeshes[0]->mNormals[0];
    // Vertex 0 of the document is compared with vertex 0 of the first mesh, which works because
    // meshes are appended in scene order.
    QCOMPARE(result.mesh->vertices[0]->normal, QVector3D(normal.x, normal.y, normal.z));
}

void TestStaticImport::meshesSharingATextureShareASurface()
{
    // Image extensions are replaced by .png, so wood.tga and wood.bmp become the same texture,
    // while sub/wood.tga differs by its folder. Meshes 0 and 2 therefore share surface 0, and mesh
    // 1 gets surface 1.
    const auto scene = Scene({Material("wood.tga"), Material("sub/wood.tga"), Material("wood.bmp")},
                             {StripMesh(0, 3), StripMesh(1, 6, 10), StripMesh(2, 3, 20)});
    const Result result = Convert(*scene);
    QVERIFY(gConsole->Errors().isEmpty());
    const StaticMesh& mesh = *result.mesh;
    QCOMPARE(result.textures, (QStringList{"/models/wood.png", "/models/sub/wood.png"}));
    QCOMPARE(mesh.surfaces.size(), 2);
    QCOMPARE(mesh.surfaces[0]->material, QStringLiteral("materials/mat_crate/surf_0"));
    QCOMPARE(mesh.surfaces[1]->material, QStringLiteral("materials/mat_crate/surf_1"));
    QVector<int> first;
    for (const IndexCell* cell : mesh.surfaces[0]->indices)
        first << cell->value;
    // The third mesh's triangle comes after the 3 + 6 vertices of the two before it.
    QCOMPARE(first, (QVector<int>{0, 1, 2, 9, 10, 11}));
    // Merging surfaces does not reorder vertices: the third mesh still starts at 3 + 6 = 9, and
    // its first vertex has the x of 20 it was built with.
    QCOMPARE(mesh.vertices[9]->position, QVector3D(20, 0, 0));
    QCOMPARE(mesh.vertices[9]->uv, QVector2D(20, 0));
    QCOMPARE(mesh.bbMin, QVector3D(0, 0, 0));
    QCOMPARE(mesh.bbMax, QVector3D(22, 2, 0));
}

void TestStaticImport::noMeshes()
{
    const auto scene = Scene({Material()}, {});
    const Result result = Convert(*scene);
    QCOMPARE(gConsole->Errors(), QStringList{kPrefix + " does not contain any meshes"});
    // A scene without meshes reports an error but still gives an empty document, unlike one with
    // too many vertices, which gives null.
    QVERIFY(result.mesh && result.mesh->surfaces.isEmpty());
    // With no vertices the box has to be zero, not the extreme values a search for the corners
    // would start from.
    QCOMPARE(result.mesh->bbMax, QVector3D(0, 0, 0));
}

void TestStaticImport::vertexLimit_data()
{
    QTest::addColumn<unsigned>("vertices");
    QTest::addColumn<QString>("error"); // empty: the mesh fits
    // Indexes of 16 bits reach from 0 to 65535, so 65536 vertices is the last count that fits.
    QTest::newRow("65,536 fit") << 65536u << QString();
    QTest::newRow("70,000") << 70000u << kPrefix + " has 70000 vertices, but the mesh can hold at most 65536";
}

// Two meshes whose vertices together pass the 16-bit indexes.
void TestStaticImport::vertexLimit()
{
    QFETCH(unsigned, vertices);
    QFETCH(QString, error);
    // Neither mesh passes the limit alone: the second has 35536 or 40000 vertices. Only a check on
    // the sum can refuse the larger row.
    const auto scene = Scene({Material("a.tga")}, {StripMesh(0, 30000), StripMesh(0, vertices - 30000)});
    const Result result = Convert(*scene);
    if (error.isEmpty()) {
        QVERIFY(gConsole->Errors().isEmpty());
        QVERIFY(result.mesh->IsValid());
        // The last index is 35534 within the second mesh plus the 30000 vertices before it. It is
        // close to the top of the 16-bit range and must not have wrapped.
        QCOMPARE(result.mesh->surfaces[0]->indices.last()->value, quint16(65534));
        return;
    }
    QCOMPARE(gConsole->Errors(), QStringList{error});
    QVERIFY(!result.mesh);
    // A refused scene gives no textures either, so the caller is not left with a list that belongs
    // to no mesh.
    QVERIFY(result.textures.isEmpty());
}

VT_CONSOLE_TEST_MAIN(TestStaticImport)
#include "tst_staticimport.moc"
