// Skinned mesh import: real models of every skinned format against assimp's own scene,
// and scenes built here for surfaces and their numbering, the console lines, weights,
// the bone tree, the default bone and what the format cannot hold.

#include "documents/animfile.h"
#include "documents/documentbytes.h"
#include "documents/skinnedmesh.h"
#include "importexport/memorybudget.h"
#include "importexport/modelimport.h"
#include "importtestsupport.h"

#include <QtTest>

#include <assimp/Importer.hpp>
#include <assimp/config.h>

#include <cmath>
#include <memory>

using namespace vt::test;

namespace {

// The most memory this process has held at once (VmHWM), in bytes.
quint64 PeakResidentBytes()
{
    // The kernel writes the wanted line as a name, padding, a count and a unit, so "VmHWM:   20480
    // kB" loses its six leading characters, is trimmed, and its first field 20480 times 1024 gives
    // 20971520 bytes.
    QFile status(QStringLiteral("/proc/self/status"));
    // The result 0 means the peak is unknown, either here or when the status has no such line. It
    // is not a measurement.
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toULongLong() * 1024;
    }
    return 0;
}

// No file is read at this path. Converted scenes only need it for the console prefix and for its
// folder, from which texture keys such as "/models/a.png" are made.
const QString kModel = QStringLiteral("/models/crate.fbx");
// The path without its extension becomes the folder of the surface materials, as in
// "materials/mat_crate/surf_0".
const QString kKmat = QStringLiteral("materials/mat_crate.kmat");
const QString kPrefix = QStringLiteral("[Skinned Mesh Import] '/models/crate.fbx'");

// A null mesh means the import failed, and a null animations pointer means there are none to
// install. A mesh without nodes and surfaces is a different outcome, which noMeshes() expects.
struct Result
{
    std::unique_ptr<SkinnedMesh> mesh;
    std::unique_ptr<AnimFile> animations;
    QStringList textures;
};

// Takes the results of one conversion into owners.
template <class Run>
Result Collect(Run run)
{
    // The raw pointers start as null, so a run that fails without setting them leaves both owners
    // empty. The owners take the pointers only after the run has returned, and from then on they
    // free the documents, also when a failed check leaves the test early.
    Result result;
    SkinnedMesh* mesh = nullptr;
    AnimFile* animations = nullptr;
    run(&result.textures, &mesh, &animations);
    result.mesh.reset(mesh);
    result.animations.reset(animations);
    return result;
}

// Converts a scene built in memory, so no file reader or post-processing step of assimp comes
// between the test's data and the conversion.
Result Convert(const aiScene& scene, const QString& kmat = kKmat)
{
    return Collect([&](QStringList* textures, SkinnedMesh** mesh, AnimFile** animations) {
        ConvertSkinnedScene(scene, kModel, kmat, textures, mesh, animations);
    });
}

// Goes the whole way from a file on disk, with assimp's reading and the post-processing chosen by
// the flags.
Result Import(const QString& path, quint32 flags)
{
    return Collect([&](QStringList* textures, SkinnedMesh** mesh, AnimFile** animations) {
        ImportSkinnedMesh(path, kKmat, flags, textures, mesh, animations);
    });
}

// Bones named in the hierarchy: the first node named like a bone, climbed to the child
// of the root, with its whole subtree; 1 (the default bone) without one.
int ExpectedBoneCount(const aiScene& scene)
{
    // Bones are matched to nodes by name alone. The names are gathered over all meshes first,
    // because the top bone is decided by node order and not by mesh or bone order.
    QSet<QString> boneNames;
    for (unsigned m = 0; m < scene.mNumMeshes; ++m)
        for (unsigned b = 0; b < scene.mMeshes[m]->mNumBones; ++b)
            boneNames.insert(QString::fromUtf8(scene.mMeshes[m]->mBones[b]->mName.C_Str()));
    // Children are inserted right behind their parent and ahead of its remaining siblings, which
    // gives depth-first order without recursion. For a root with X and Y, where X has the child Z,
    // the list grows from root to root, X, Y and then to root, X, Z, Y.
    QList<const aiNode*> preOrder{scene.mRootNode};
    for (int i = 0; i < preOrder.size(); ++i)
        for (unsigned c = 0; c < preOrder[i]->mNumChildren; ++c)
            preOrder.insert(i + 1 + int(c), preOrder[i]->mChildren[c]);
    const aiNode* top = nullptr;
    for (const aiNode* node : preOrder) {
        if (boneNames.contains(QString::fromUtf8(node->mName.C_Str()))) {
            top = node;
            break;
        }
    }
    if (!top)
        return 1;
    // Stops one level below the root, so the root itself is left out of the count. If the root is
    // the node named like a bone, the loop does not run and the whole tree is counted.
    while (top != scene.mRootNode && top->mParent != scene.mRootNode)
        top = top->mParent;
    // Every node of the branch counts, whether or not a mesh names it as a bone, and repeated
    // names count again.
    int count = 0;
    QList<const aiNode*> pending{top};
    while (!pending.isEmpty()) {
        const aiNode* node = pending.takeFirst();
        ++count;
        for (unsigned c = 0; c < node->mNumChildren; ++c)
            pending.append(node->mChildren[c]);
    }
    return count;
}

// A chain root -> b0 -> b1 -> ... of `count` bone nodes, the mesh weighted to b0.
std::unique_ptr<aiScene> BoneChainScene(int count)
{
    // The chain is built from its deepest node upwards, because a node is given its children when
    // it is made. The first round has nothing below it and makes a leaf. The count must be at
    // least 1, or the root would be handed a null child.
    aiMesh* mesh = StripMesh(0, 3);
    AddBones(mesh, {Bone("b0", {{0, 1.0f}})});
    aiNode* below = nullptr;
    for (int i = count - 1; i >= 0; --i)
        below = Node(QByteArray("b" + QByteArray::number(i)).constData(),
                     below ? std::vector<aiNode*>{below} : std::vector<aiNode*>{});
    return Scene({Material("wood.tga")}, {mesh}, Node("root", {below}));
}

} // namespace

// QtTest keeps the values of data columns by their meta type, and Qt does not declare one for this
// vector by itself. The faceSizes column of meshLines_data() needs it.
Q_DECLARE_METATYPE(std::vector<unsigned>)

class TestSkinnedImport : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void unreadableFiles_data();
    void unreadableFiles();
    void hugeCountsFailWithinTheBudget();
    void realModels_data();
    void realModels();
    void fileNormalsStayWithoutGeneratedOnes_data();
    void fileNormalsStayWithoutGeneratedOnes();

    void surfaces_data();
    void surfaces();
    void meshLines_data();
    void meshLines();
    void noMeshes();
    void weightsAndBounds();
    void boneTreeFromTheBranchOfTheFirstBone();
    void defaultBone();
    void refusedScenes_data();
    void refusedScenes();
};

void TestSkinnedImport::init()
{
    // QtTest calls this before every test function and every data row, so tests can compare the
    // complete list of console lines without seeing those of an earlier row.
    gConsole->Clear();
}

void TestSkinnedImport::unreadableFiles_data()
{
    // The rows differ in why reading fails, but all expect the same outcome: one error with the
    // common beginning, and no documents or textures.
    QTest::addColumn<QString>("path");
    QTest::newRow("no such file") << QStringLiteral("/nonexistent/model.x");
    QTest::newRow("empty X file") << TestModel(QStringLiteral("invalid/empty.x"));
    QTest::newRow("empty SMD file") << TestModel(QStringLiteral("invalid/empty.smd"));
    // assimp's glTF 2 reader would end the program on these.
    QTest::newRow("glTF skin without inverse bind matrices")
        << QStringLiteral(VT_TEST_DATA_DIR "/models/skin_without_inverse_bind.gltf");
    QTest::newRow("binary glTF skin without inverse bind matrices")
        << QStringLiteral(VT_TEST_DATA_DIR "/models/skin_without_inverse_bind.glb");
}

// 309 bytes that ask for billions of vertices: the read fails within its memory budget.
void TestSkinnedImport::hugeCountsFailWithinTheBudget()
{
    // The test relies on a huge allocation failing inside the process. Without the cap that cannot
    // be provoked, so it is skipped rather than left to fail or exhaust the machine.
    if (!AddressSpaceBudget::Available())
        QSKIP("no address space cap here (the sanitizers' allocator ends the program on a failed allocation)");
    const QString path = TestModel(QStringLiteral("invalid/OutOfMemory.off"));
    const Result result = Import(path, importflags::kSkinnedBase | importflags::kGenerateNormals);
    QVERIFY(!result.mesh);
    const ConsoleLines lines = Lines();
    QCOMPARE(lines.errors.size(), 1);
    // The full text is compared here, unlike in unreadableFiles(), because the reason matters: it
    // shows that the memory limit stopped the read and not some other complaint about the file.
    QCOMPARE(lines.errors[0], QStringLiteral("[Skinned Mesh Import] '%1' Could not read file. It asks for more "
                                             "memory than a model may take.")
                                  .arg(path));
    // The high-water mark belongs to the whole process and does not fall when memory is freed, so
    // anything run earlier counts towards this 1 GiB limit. The slot is declared before
    // realModels() and QtTest runs slots in declaration order, which keeps the large models out of
    // the figure.
    QVERIFY2(PeakResidentBytes() < (quint64(1) << 30), qPrintable(QString::number(PeakResidentBytes())));
}

void TestSkinnedImport::unreadableFiles()
{
    QFETCH(QString, path);
    const Result result = Import(path, importflags::kSkinnedBase | importflags::kGenerateNormals);
    QVERIFY(!result.mesh);
    QVERIFY(!result.animations);
    QVERIFY(result.textures.isEmpty());
    const ConsoleLines lines = Lines();
    QCOMPARE(lines.errors.size(), 1);
    const QString start = QStringLiteral("[Skinned Mesh Import] '%1' Could not read file. ").arg(path);
    // The reason after the common beginning varies with the reader, so its wording is left open,
    // but the size check demands that there is one.
    QVERIFY2(lines.errors[0].startsWith(start) && lines.errors[0].size() > start.size(), qPrintable(lines.errors[0]));
    QVERIFY(lines.warnings.isEmpty() && lines.infos.isEmpty());
}

void TestSkinnedImport::realModels_data()
{
    QTest::addColumn<QString>("model");
    for (const char* model : {"X/anim_test.x", "X/BCN_Epileptic.X", "X/Testwuson.X",
                              "glTF2/simple_skin/simple_skin.gltf", "SMD/WusonSMD.smd", "IQM/mrfixit.iqm",
                              "B3D/WusonBlitz.b3d", "MS3D/jeep1.ms3d", "FBX/animation_with_skeleton.fbx",
                              "FBX/huesitos.fbx", "Collada/box_nested_animation.dae", "Collada/human.zae"})
        QTest::newRow(model) << TestModel(QLatin1String(model));
}

// The document has assimp's vertices and triangles, one bone per node of the bone branch,
// one block per animation, and is written and read back whole.
void TestSkinnedImport::realModels()
{
    QFETCH(QString, model);
    const quint32 flags = importflags::kSkinnedBase | importflags::kGenerateNormals;
    // The reference scene has to be read with the same flags, removed components and weight limit
    // as the import uses. Steps that join, split or drop data change the vertex and face counts,
    // and the comparison below would then fail for reasons unrelated to the conversion.
    Assimp::Importer importer;
    importer.SetPropertyInteger(AI_CONFIG_PP_RVC_FLAGS, SkinnedRemovedComponents(flags));
    importer.SetPropertyInteger(AI_CONFIG_PP_LBW_MAX_WEIGHTS, 1);
    const aiScene* scene = importer.ReadFile(model.toUtf8().constData(), flags | importflags::kValidate);
    QVERIFY(scene);
    int vertices = 0;
    int triangles = 0;
    for (unsigned m = 0; m < scene->mNumMeshes; ++m) {
        vertices += int(scene->mMeshes[m]->mNumVertices);
        triangles += int(scene->mMeshes[m]->mNumFaces);
    }

    const Result result = Import(model, flags);
    QVERIFY2(gConsole->Errors().isEmpty(), qPrintable(gConsole->Errors().join('\n')));
    QVERIFY(result.mesh);
    const SkinnedMesh& mesh = *result.mesh;
    QCOMPARE(mesh.vertices.size(), vertices);
    // Surfaces can gather several meshes, so only the sum over all of them is comparable. Three
    // indices for each assimp face also shows that no face was dropped and that each one was a
    // triangle.
    int indices = 0;
    for (const MeshSurface* surface : mesh.surfaces)
        indices += surface->indices.size();
    QCOMPARE(indices, 3 * triangles);
    QCOMPARE(mesh.nodes.size(), ExpectedBoneCount(*scene));
    // The list runs parallel to the surfaces: an untextured surface still has an entry, which is
    // an empty string.
    QCOMPARE(result.textures.size(), mesh.surfaces.size());
    QVERIFY(mesh.IsValid());
    // 0xFF marks a bone without a parent, and only the first bone may have it. Each later bone
    // must come after its parent, so one forward pass over the nodes always finds the parent
    // already handled.
    QCOMPARE(mesh.nodes[0]->parentNode, quint8(0xFF));
    for (int b = 1; b < mesh.nodes.size(); ++b)
        QVERIFY(mesh.nodes[b]->parentNode < b);

    const QByteArray bytes = WriteToBytes(mesh);
    QVERIFY(!bytes.isEmpty());
    SkinnedMesh readBack;
    // A result that tests as false means the read succeeded, hence the negation.
    QVERIFY(!ReadFromBytes(readBack, bytes));
    QCOMPARE(readBack.vertices.size(), vertices);
    QCOMPARE(readBack.nodes.size(), mesh.nodes.size());

    // A file without animations must give a null pointer and not an empty document, so the
    // pointer's presence is checked against assimp's count before it is followed.
    QCOMPARE(result.animations != nullptr, scene->mNumAnimations > 0);
    if (!result.animations)
        return;
    const AnimFile& animations = *result.animations;
    QCOMPARE(animations.blocks.size(), int(scene->mNumAnimations));
    QVERIFY(animations.IsCompatibleWith(mesh));
    for (int a = 0; a < animations.blocks.size(); ++a) {
        const AnimBlock& block = *animations.blocks[a];
        // One frame is expected for each whole tick, with both ends included: a duration of 10
        // gives 11 frames, and 10.9 also gives 11 because the fraction is cut off. A duration of 0
        // gives 1, and qMax keeps that minimum for negative durations as well.
        QCOMPARE(block.frames.size(), qMax(1, int(scene->mAnimations[a]->mDuration) + 1));
        QCOMPARE(block.speed, float(scene->mAnimations[a]->mTicksPerSecond));
        // 0xFFFF stands for a node without a translation track. Any other value is an index into
        // this block's own translations and must lie inside them.
        for (const AnimNode* node : block.nodes)
            QVERIFY(node->translationIndex == 0xFFFF || node->translationIndex < block.translations.size());
    }
    QVERIFY(!WriteToBytes(animations).isEmpty());
}

void TestSkinnedImport::fileNormalsStayWithoutGeneratedOnes_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<bool>("fileHasNormals");
    QTest::newRow("a model with normals") << TestModel(QStringLiteral("X/anim_test.x")) << true;
    QTest::newRow("a model without") << TestModel(QStringLiteral("glTF2/simple_skin/simple_skin.gltf")) << false;
}

void TestSkinnedImport::fileNormalsStayWithoutGeneratedOnes()
{
    QFETCH(QString, model);
    QFETCH(bool, fileHasNormals);
    // The flag that generates normals is left out on purpose, so whatever normals the document has
    // can only come from the file.
    const Result result = Import(model, importflags::kSkinnedBase);
    const QString noNormals =
        QStringLiteral("[Skinned Mesh Import] '%1' Mesh 0 does not contain any normals").arg(model);
    QCOMPARE(gConsole->Errors().contains(noNormals), !fileHasNormals);
    QCOMPARE(gConsole->Errors().isEmpty(), fileHasNormals);
    // A mesh without normals contributes no vertices, as meshLines() checks, so there would be
    // nothing to compare below.
    if (!fileHasNormals)
        return;

    Assimp::Importer importer;
    importer.SetPropertyInteger(AI_CONFIG_PP_RVC_FLAGS, SkinnedRemovedComponents(importflags::kSkinnedBase));
    // Reads the model again without generated normals and compares the first one, which shows that
    // the import neither recalculates nor turns the normals of the file.
    const aiScene* scene =
        importer.ReadFile(model.toUtf8().constData(), importflags::kSkinnedBase | importflags::kValidate);
    QVERIFY(scene && scene->mMeshes[0]->mNormals);
    const aiVector3D& normal = scene->mMeshes[0]->mNormals[0];
    QCOMPARE(result.mesh->vertices[0]->normal, QVector3D(normal.x, normal.y, normal.z));
}

void TestSkinnedImport::surfaces_data()
{
    QTest::addColumn<QStringList>("textures");           // per material, "" for none
    QTest::addColumn<QVector<int>>("meshMaterials");      // per mesh
    // A mesh listed here is refused by the conversion, which is how a row gets a surface that ends
    // up empty.
    QTest::addColumn<QVector<int>>("meshesWithoutNormals");
    QTest::addColumn<QString>("kmat");
    QTest::addColumn<QStringList>("materials");           // per surface
    QTest::addColumn<QStringList>("keys");                // per surface
    QTest::addColumn<QVector<int>>("indexCounts");        // per surface

    // Both names reduce to the key "/models/a.png", since the extension is replaced, so the two
    // materials become one surface with the 3 + 3 indices of both meshes.
    QTest::newRow("same folder and base name share a surface")
        << QStringList{"a.tga", "a.png"} << QVector<int>{0, 1} << QVector<int>{} << kKmat
        << QStringList{"materials/mat_crate/surf_0"} << QStringList{"/models/a.png"} << QVector<int>{6};
    // Sharing depends on a texture: two materials without one have equal empty keys and still keep
    // separate surfaces.
    QTest::newRow("each untextured material has a surface")
        << QStringList{"", ""} << QVector<int>{0, 1} << QVector<int>{} << kKmat << QStringList{"_white", "_white"}
        << QStringList{"", ""} << QVector<int>{3, 3};
    // The number is the position among all surfaces and not a count of the textured ones, so the
    // third surface is surf_2 although surf_1 does not occur.
    QTest::newRow("white surfaces keep their place in the numbering")
        << QStringList{"a.tga", "", "b.tga"} << QVector<int>{0, 1, 2} << QVector<int>{} << kKmat
        << QStringList{"materials/mat_crate/surf_0", "_white", "materials/mat_crate/surf_2"}
        << QStringList{"/models/a.png", "", "/models/b.png"} << QVector<int>{3, 3, 3};
    // Mesh 1 has no normals, so the surface of b.tga receives no triangles and is removed together
    // with its key. The surface of c.tga moves from position 2 to 1 and is called surf_1, which
    // means names can only be given after the removal.
    QTest::newRow("a surface left empty goes with its texture")
        << QStringList{"a.tga", "b.tga", "c.tga"} << QVector<int>{0, 1, 2} << QVector<int>{1} << kKmat
        << QStringList{"materials/mat_crate/surf_0", "materials/mat_crate/surf_1"}
        << QStringList{"/models/a.png", "/models/c.png"} << QVector<int>{3, 3};
    QTest::newRow("a .kmat path without a folder") << QStringList{"a.tga"} << QVector<int>{0} << QVector<int>{}
                                                   << QStringLiteral("crate.kmat") << QStringList{"./crate/surf_0"}
                                                   << QStringList{"/models/a.png"} << QVector<int>{3};
    // Backslashes count as separators and "sub\.." cancels out, leaving tex/wood below the model's
    // folder. The upper-case extension is replaced like any other.
    QTest::newRow("folders and Windows separators") << QStringList{"tex\\sub\\..\\wood.TGA"} << QVector<int>{0}
                                                    << QVector<int>{} << kKmat
                                                    << QStringList{"materials/mat_crate/surf_0"}
                                                    << QStringList{"/models/tex/wood.png"} << QVector<int>{3};
    // In the first name the space, the quote, the line break, the semicolon and both braces each
    // become one underscore, so four stand in a row before the x. The leading dot of the second
    // name is replaced too, so the key does not name a hidden file.
    QTest::newRow("unsafe characters of a name are reduced")
        << QStringList{"my wood\"\n;{x}.tga", ".hidden.tga"} << QVector<int>{0, 1} << QVector<int>{} << kKmat
        << QStringList{"materials/mat_crate/surf_0", "materials/mat_crate/surf_1"}
        << QStringList{"/models/my_wood____x_.png", "/models/_hidden.png"} << QVector<int>{3, 3};
}

// Materials to surfaces with the texture list, meshes into them, empty surfaces removed
// and the textured ones numbered by their final positions.
void TestSkinnedImport::surfaces()
{
    QFETCH(QStringList, textures);
    QFETCH(QVector<int>, meshMaterials);
    QFETCH(QVector<int>, meshesWithoutNormals);
    QFETCH(QString, kmat);
    QFETCH(QStringList, materials);
    QFETCH(QStringList, keys);
    QFETCH(QVector<int>, indexCounts);

    std::vector<aiMaterial*> sceneMaterials;
    for (const QString& texture : textures)
        sceneMaterials.push_back(texture.isEmpty() ? Material() : Material(texture.toUtf8().constData()));
    std::vector<aiMesh*> meshes;
    // Each mesh is a single triangle with three vertices of its own, so an index count of 6 can
    // only come from two meshes in one surface.
    for (int m = 0; m < meshMaterials.size(); ++m)
        meshes.push_back(Mesh(unsigned(meshMaterials[m]), {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}},
                              {!meshesWithoutNormals.contains(m), true}));
    const auto scene = Scene(sceneMaterials, meshes);
    const Result result = Convert(*scene, kmat);

    QVERIFY(result.mesh);
    QStringList names;
    QVector<int> counts;
    for (const MeshSurface* surface : result.mesh->surfaces) {
        names << surface->material;
        counts << surface->indices.size();
    }
    QCOMPARE(names, materials);
    QCOMPARE(result.textures, keys);
    QCOMPARE(counts, indexCounts);
    // A later mesh's triangles are offset by the vertices before it.
    if (meshMaterials == QVector<int>{0, 1} && materials.size() == 1) {
        // Only the row whose two materials merge gets here. The second mesh's triangle 0, 1, 2
        // must have become 3, 4, 5, and cells 3 and 5 are its first and last corners.
        const QVector<IndexCell*>& cells = result.mesh->surfaces[0]->indices;
        QCOMPARE(cells[3]->value, quint16(3));
        QCOMPARE(cells[5]->value, quint16(5));
    }
}

void TestSkinnedImport::meshLines_data()
{
    QTest::addColumn<std::vector<unsigned>>("faceSizes"); // empty: no faces
    QTest::addColumn<bool>("normals");
    QTest::addColumn<bool>("uvs");
    QTest::addColumn<QStringList>("errors");
    QTest::addColumn<QStringList>("warnings");

    const QString mesh = kPrefix + QStringLiteral(" Mesh 0 ");
    QTest::newRow("triangles only") << std::vector<unsigned>{3, 3} << true << true << QStringList() << QStringList();
    QTest::newRow("a quad among triangles")
        << std::vector<unsigned>{3, 4, 3} << true << true
        << QStringList{mesh + "contains more than 3 indices per face. A face must contain only 3 indices."}
        << QStringList();
    // Two faces are unsuitable here but one line is expected, so the message comes once per mesh
    // and not once per face. The same wording covers faces with fewer than three corners.
    QTest::newRow("lines and points")
        << std::vector<unsigned>{2, 1, 3} << true << true
        << QStringList{mesh + "contains more than 3 indices per face. A face must contain only 3 indices."}
        << QStringList();
    QTest::newRow("no normals") << std::vector<unsigned>{3} << false << true
                                << QStringList{mesh + "does not contain any normals"} << QStringList();
    QTest::newRow("no texture coordinates") << std::vector<unsigned>{3} << true << false << QStringList()
                                            << QStringList{mesh + "does not contain any UVs"};
    QTest::newRow("no faces") << std::vector<unsigned>{} << true << true
                              << QStringList{mesh + "does not contain any faces"} << QStringList();
    // The lists are compared in order, so the line about normals has to come before the one about
    // faces, and finding the first problem must not hide the others.
    QTest::newRow("neither normals nor texture coordinates nor faces")
        << std::vector<unsigned>{} << false << false
        << QStringList{mesh + "does not contain any normals", mesh + "does not contain any faces"}
        << QStringList{mesh + "does not contain any UVs"};
}

void TestSkinnedImport::meshLines()
{
    QFETCH(std::vector<unsigned>, faceSizes);
    QFETCH(bool, normals);
    QFETCH(bool, uvs);
    QFETCH(QStringList, errors);
    QFETCH(QStringList, warnings);
    std::vector<std::vector<unsigned>> faces;
    // A face of size n uses the vertices 0 to n - 1. The mesh below has four vertices, so sizes up
    // to 4 stay in range and do not set off the index check that refusedScenes() covers.
    for (unsigned size : faceSizes) {
        std::vector<unsigned> face;
        for (unsigned i = 0; i < size; ++i)
            face.push_back(i);
        faces.push_back(face);
    }
    const auto scene =
        Scene({Material("a.tga")}, {Mesh(0, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}, faces, {normals, uvs})});
    const Result result = Convert(*scene);
    const ConsoleLines lines = Lines();
    QCOMPARE(lines.errors, errors);
    QCOMPARE(lines.warnings, warnings);
    QVERIFY(result.mesh);
    int triangles = 0;
    for (unsigned size : faceSizes)
        triangles += size == 3 ? 1 : 0;
    // A surface that received no indices has been removed, so a missing surface counts as 0 and is
    // not an error.
    const int indices = result.mesh->surfaces.isEmpty() ? 0 : result.mesh->surfaces[0]->indices.size();
    // Missing normals discard the whole mesh, while an unsuitable face only discards itself: sizes
    // 3, 4, 3 leave 6 indices. The vertices stay even when no face uses them, so a mesh with
    // normals but no faces still has all 4.
    QCOMPARE(indices, normals ? 3 * triangles : 0);
    QCOMPARE(result.mesh->vertices.size(), normals ? 4 : 0);
}

void TestSkinnedImport::noMeshes()
{
    // The scene carries an animation so that the test can show it is not converted when there is
    // no mesh to move.
    const auto scene = Scene({Material()}, {}, nullptr, {Animation("Idle", 10, 30, {})});
    const Result result = Convert(*scene);
    QCOMPARE(Lines().errors, QStringList{kPrefix + " does not contain any meshes"});
    QVERIFY(result.mesh);
    QVERIFY(result.mesh->nodes.isEmpty() && result.mesh->surfaces.isEmpty());
    QVERIFY(result.textures.isEmpty());
    QVERIFY(!result.animations);
}

// Armature -> A -> B: A is the first bone, so the branch from Armature makes the bones.
void TestSkinnedImport::weightsAndBounds()
{
    aiMesh* mesh = Mesh(0, {{0, 0, 0}, {1, 2, 3}, {-4, 5, 1}, {9, -9, 9}, {2, 2, 2}}, {{0, 1, 2}, {2, 3, 4}});
    // The bones are numbered Armature 0, A 1 and B 2. Vertex 1 has more than half on both A and B,
    // vertex 2 has no weight at all, and vertex 3 is weighted only to a name that is not in the
    // tree.
    AddBones(mesh, {Bone("A", {{0, 0.5f}, {1, 0.6f}}), Bone("B", {{1, 0.7f}, {4, 0.51f}}), Bone("Ghost", {{3, 0.9f}})});
    const auto scene = Scene({Material("a.tga")}, {mesh}, Node("root", {Node("Armature", {Node("A", {Node("B")})})}));
    const Result result = Convert(*scene);

    QVERIFY(gConsole->Errors().isEmpty());
    QCOMPARE(gConsole->Warnings(), QStringList{kPrefix + " 1 vertices are not assigned to a bone"});
    const SkinnedMesh& document = *result.mesh;
    QCOMPARE(document.nodes.size(), 3);
    QVector<int> bones;
    for (const SkinnedVertex* vertex : document.vertices)
        bones << vertex->nodeIndex;
    // Exactly one half is not enough; the later of two qualifying weights wins; a vertex
    // no weight reaches stays on the top bone; a bone outside the branch is no bone.
    QCOMPARE(bones, (QVector<int>{0, 2, 0, 255, 2}));
    // The box of bone 0 spans vertices 0 and 2, the ones left on it: (0, 0, 0) and (-4, 5, 1).
    QCOMPARE(document.nodes[0]->bbMin, QVector3D(-4, 0, 0));
    QCOMPARE(document.nodes[0]->bbMax, QVector3D(0, 5, 1));
    QCOMPARE(document.nodes[1]->bbMin, QVector3D(-0.05f, -0.05f, -0.05f)); // no vertices: the default box
    // Vertices 1 and 4 belong to B, and (1, 2, 3) with (2, 2, 2) gives these corners. Vertex 1 is
    // missing from A's box because B won it.
    QCOMPARE(document.nodes[2]->bbMin, QVector3D(1, 2, 2));
    QCOMPARE(document.nodes[2]->bbMax, QVector3D(2, 2, 3));
    // The box of the mesh covers vertex 3 at (9, -9, 9) as well, although that vertex belongs to
    // no bone and is in no bone's box.
    QCOMPARE(document.bbMin, QVector3D(-4, -9, 0));
    QCOMPARE(document.bbMax, QVector3D(9, 5, 9));
}

void TestSkinnedImport::boneTreeFromTheBranchOfTheFirstBone()
{
    aiMesh* mesh = StripMesh(0, 3);
    // The bones have no weights, since their names alone select the branch. Spine is the first
    // match in pre-order and leads up to Armature, so its sibling Body gets no bone.
    AddBones(mesh, {Bone("Spine", {}), Bone("Tail", {})});
    // Pre-order: Armature 0, Hip 1, Spine 2, LegL 3, Tail 4, Hip again 5, Toe 6.
    aiNode* root = Node("root", {Node("Body"), Node("Armature", {Node("Hip", {Node("Spine"), Node("LegL")}),
                                                                  Node("Tail", {Node("Hip", {Node("Toe")})})})});
    const auto scene = Scene({Material("a.tga")}, {mesh}, root);
    const Result result = Convert(*scene);

    QCOMPARE(gConsole->Errors(), QStringList{"Node Hip already exists."});
    const SkinnedMesh& document = *result.mesh;
    QVector<int> parents;
    QVector<QVector<int>> children;
    for (const SkinnedMeshNode* bone : document.nodes) {
        parents << bone->parentNode;
        QVector<int> list;
        for (const IndexCell* cell : bone->childNodes)
            list << cell->value;
        children << list;
    }
    // The repeated Hip's child takes the first Hip's number as its parent.
    QCOMPARE(parents, (QVector<int>{255, 0, 1, 1, 0, 4, 1}));
    // The child lists follow the tree by position: Toe (6) is listed under the second Hip (5),
    // while its parent entry above is the first Hip (1).
    QCOMPARE(children, (QVector<QVector<int>>{{1, 4}, {2, 3}, {}, {}, {5}, {6}, {}}));
}

void TestSkinnedImport::defaultBone()
{
    aiMesh* mesh = Mesh(0, {{1, 2, 3}, {-1, 0, 5}, {0, 4, -2}}, {{0, 1, 2}});
    // Its weight on vertex 0 must have no effect: with the default bone, every vertex is assigned
    // to bone 0.
    AddBones(mesh, {Bone("Ghost", {{0, 0.9f}})}); // names no node
    const auto scene = Scene({Material("a.tga")}, {mesh});
    const Result result = Convert(*scene);

    QCOMPARE(gConsole->Infos(), QStringList{kPrefix + " has no bones. Creating a default bone."});
    QVERIFY(gConsole->Errors().isEmpty() && gConsole->Warnings().isEmpty());
    const SkinnedMesh& document = *result.mesh;
    QCOMPARE(document.nodes.size(), 1);
    QCOMPARE(document.nodes[0]->parentNode, quint8(0xFF));
    for (const SkinnedVertex* vertex : document.vertices)
        QCOMPARE(vertex->nodeIndex, quint16(0));
    QCOMPARE(document.bbMin, QVector3D(-1, 0, -2));
    QCOMPARE(document.bbMax, QVector3D(1, 4, 5));
    // The single bone owns all vertices, so its box must equal the box of the mesh.
    QCOMPARE(document.nodes[0]->bbMin, document.bbMin);
    QCOMPARE(document.nodes[0]->bbMax, document.bbMax);
}

void TestSkinnedImport::refusedScenes_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("error"); // empty: the scene fits

    // Vertex and bone limits are tested in pairs, the largest size that fits and the first that
    // does not, so a limit shifted by one fails one of the two rows.
    QTest::newRow("65,535 vertices fit") << 0 << QString();
    QTest::newRow("65,536 vertices")
        << 1 << kPrefix + " has 65536 vertices, but the mesh can hold at most 65535";
    // Bone numbers run from 0 to 253 here. They must stay clear of 255, which stands for no parent
    // in a node and for no bone in a vertex.
    QTest::newRow("254 bones fit") << 2 << QString();
    QTest::newRow("255 bones") << 3 << kPrefix + " has more than 254 bones, the most a skinned mesh can hold";
    QTest::newRow("face index out of range")
        << 4 << kPrefix + " Mesh 0 has a face with vertex index 3, but only 3 vertices";
    QTest::newRow("weight index out of range")
        << 5 << kPrefix + " Mesh 0 bone 'b0' weighs vertex 7, but only 3 vertices";
    QTest::newRow("material index out of range")
        << 6 << kPrefix + " Mesh 0 uses material 1, but there are only 1 materials";
}

// What the documents cannot hold fails with one error and gives nothing to install.
void TestSkinnedImport::refusedScenes()
{
    QFETCH(int, kind);
    QFETCH(QString, error);
    // The scene is built from the row's number because a unique_ptr cannot be copied into a data
    // column.
    std::unique_ptr<aiScene> scene;
    switch (kind) {
    case 0:
    case 1:
        // Kind 0 gives 65535 vertices and kind 1 gives 65536.
        scene = Scene({Material("a.tga")}, {StripMesh(0, 65535 + unsigned(kind))});
        break;
    case 2:
    case 3:
        // Kind 2 gives a chain of 254 bones and kind 3 one of 255.
        scene = BoneChainScene(254 + kind - 2);
        break;
    case 4:
        scene = Scene({Material("a.tga")}, {Mesh(0, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 3}})});
        break;
    case 5: {
        aiMesh* mesh = StripMesh(0, 3);
        AddBones(mesh, {Bone("b0", {{7, 1.0f}})});
        scene = Scene({Material("a.tga")}, {mesh}, Node("root", {Node("b0")}));
        break;
    }
    case 6:
        // The only material has index 0, so a mesh that asks for 1 is just past the end.
        scene = Scene({Material("a.tga")}, {StripMesh(1, 3)});
        break;
    }
    const Result result = Convert(*scene);
    if (error.isEmpty()) {
        QVERIFY2(gConsole->Errors().isEmpty(), qPrintable(gConsole->Errors().join('\n')));
        // At the limit the document must also be valid and writable, because a count that fits in
        // memory could still be too large for a field of the file.
        QVERIFY(result.mesh && result.mesh->IsValid());
        QVERIFY(!WriteToBytes(*result.mesh).isEmpty());
        return;
    }
    // The list has to hold exactly this error: the conversion stops at the first thing that does
    // not fit and reports nothing further.
    QCOMPARE(gConsole->Errors(), QStringList{error});
    QVERIFY(!result.mesh);
    QVERIFY(!result.animations);
    QVERIFY(result.textures.isEmpty());
}

VT_CONSOLE_TEST_MAIN(TestSkinnedImport)
#include "tst_skinnedimport.moc"
