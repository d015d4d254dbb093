// Static mesh export: each surface's mesh of vertex slotCount and faces, its material from
// the surface's .kmat, the OBJ read back by assimp, the textures copied beside it, the
// console lines of missing files, refused meshes and failed writes, and the Export
// action with its folder dialog and setting.

#include "app/form/ui_mainwindow.h"
#include "documents/staticmesh.h"
#include "fixturedocuments.h"
#include "importexport/staticexport.h"
#include "importtestsupport.h"
#include "scripteddialogs.h"

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <assimp/Importer.hpp>
#include <assimp/material.h>
#include <assimp/scene.h>

#include <algorithm>
#include <memory>

using namespace vt::test;

namespace {

// The fixture's surfaces are materials/fixture/crate, lid and side.
const QByteArray kKmat = "material crate {\n\tsampler \"diffuse\" 0 \"textures/crate.png\" {\n\t}\n}\n"
                         "material lid {\n\tsampler \"diffuse\" 0 \"textures/crate.png\" {\n\t}\n}\n"
                         "material side {\n\tsampler \"diffuse\" 0 \"textures/stone.png\" {\n\t}\n}\n";

// The QVERIFY macros return only from this helper: a failed write marks the test as failed, but
// the caller carries on with its next line. The folder is made first so that callers can name
// nested paths that do not exist yet.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QVERIFY(WriteAll(path, bytes));
}

// The AI_MATKEY macros expand to three arguments, key, type and index, which is why the parameters
// have this shape. A property that is absent and one that holds an empty text both come back as an
// empty string.
QString MaterialString(const aiMaterial& material, const char* key, unsigned type, unsigned index)
{
    aiString value;
    return material.Get(key, type, index, value) == AI_SUCCESS ? QString::fromUtf8(value.C_Str()) : QString();
}

} // namespace

class TestStaticExport : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs init() and cleanup() around each data row, so a row starts with its own folders
    // and a filled mesh. The _data functions run before init(), so they cannot use the paths set
    // there.
    void init();
    void cleanup();

    void surfaceMeshes_data();
    void surfaceMeshes();
    void materialsNameSafeTextureFiles();
    void exportedObjReadsBack();
    void exportingTwiceKeepsTheCopiedTextures();
    void missingFiles_data();
    void missingFiles();
    void refusedMeshes_data();
    void refusedMeshes();
    void failedWriteIsReported();
    void exportAction_data();
    void exportAction();

private:
    void ExportFixture(const QString& name = QStringLiteral("fixture"));

    // Held by pointer so that every row can get a new folder; destroying the QTemporaryDir removes
    // the folder with all that was exported into it.
    std::unique_ptr<QTemporaryDir> dir_;
    // Tests change this mesh in place, for example by replacing indexes or deleting surfaces, so
    // init() calls the fill function on it before each row.
    StaticMesh mesh_;
    QString mod_, game_, out_;
};

void TestStaticExport::init()
{
    gConsole->Clear();
    dir_ = std::make_unique<QTemporaryDir>();
    mod_ = dir_->filePath(QStringLiteral("mod"));
    game_ = dir_->filePath(QStringLiteral("game"));
    out_ = dir_->filePath(QStringLiteral("out"));
    // The output folder has to exist before an export, since the export does not create it;
    // failedWriteIsReported() relies on that.
    QVERIFY(QDir().mkpath(out_));
    WriteFile(mod_ + "/materials/fixture.kmat", kKmat);
    // Each texture is put in one folder only, the crate in the mod and the stone in the game, so
    // an export without warnings has to have looked in both.
    WriteFile(mod_ + "/textures/crate.png", "crate from the mod");
    WriteFile(game_ + "/textures/stone.png", "stone from the game");
    FillFixtureStaticMesh(mesh_);
}

void TestStaticExport::cleanup()
{
    dir_.reset();
}

void TestStaticExport::ExportFixture(const QString& name)
{
    ExportStaticMesh(mesh_, QStringLiteral("%1/%2.obj").arg(out_, name), mod_, game_);
}

void TestStaticExport::surfaceMeshes_data()
{
    QTest::addColumn<QVector<int>>("indices");
    QTest::addColumn<int>("first");                    // the document vertex of slot 0
    QTest::addColumn<QVector<int>>("unusedSlots");
    QTest::addColumn<QVector<QVector<int>>>("faces");

    // Slots count from the surface's lowest index: 2, 3, 4 with first 2 become slots 0, 1, 2, and
    // the face is written in slots, not in document vertices.
    QTest::newRow("consecutive") << QVector<int>{2, 3, 4} << 2 << QVector<int>{} << QVector<QVector<int>>{{0, 1, 2}};
    // Indexes 2, 4, 6 span 6 - 2 + 1 = 5 slots. Vertices 3 and 5 are not named, so slots 1 and 3
    // stay unused, and the face is 0, 2, 4.
    QTest::newRow("gaps keep their slotCount")
        << QVector<int>{2, 4, 6} << 2 << QVector<int>{1, 3} << QVector<QVector<int>>{{0, 2, 4}};
    // The first six indexes give two faces, and the lone 7 cannot fill a third. It still raises
    // the highest index, so there are 7 - 0 + 1 = 8 slots, and slot 7 must hold vertex 7 while 4,
    // 5 and 6 are unused.
    QTest::newRow("a seventh index makes no face but has its slot")
        << QVector<int>{1, 2, 3, 3, 2, 0, 7} << 0 << QVector<int>{4, 5, 6}
        << QVector<QVector<int>>{{1, 2, 3}, {3, 2, 0}};
    QTest::newRow("no indexes") << QVector<int>{} << 0 << QVector<int>{} << QVector<QVector<int>>{};
}

void TestStaticExport::surfaceMeshes()
{
    QFETCH(QVector<int>, indices);
    QFETCH(int, first);
    QFETCH(QVector<int>, unusedSlots);
    QFETCH(QVector<QVector<int>>, faces);
    // The list holds raw pointers. qDeleteAll frees the cells but leaves the dangling pointers in
    // the list, so clear() has to follow before new cells are appended.
    qDeleteAll(mesh_.surfaces[1]->indices);
    mesh_.surfaces[1]->indices.clear();
    for (int index : indices)
        mesh_.surfaces[1]->indices.append(new IndexCell(quint16(index)));

    // The texture names are handed in directly, one per surface, so this test checks geometry
    // without depending on a .kmat.
    const auto scene = BuildObjScene(mesh_, {"_white", "_white", "_white"});
    QCOMPARE(scene->mNumMeshes, 3u);
    QCOMPARE(scene->mRootNode->mNumMeshes, 3u);
    const aiMesh& out = *scene->mMeshes[1];
    // All three texture names are equal here, yet mesh 1 has material 1: the scene keeps a
    // material per surface and does not merge them.
    QCOMPARE(out.mMaterialIndex, 1u);
    // max_element returns the end iterator for an empty list, which must not be dereferenced, so
    // the empty row is handled apart.
    const int slotCount = indices.isEmpty() ? 0 : *std::max_element(indices.begin(), indices.end()) - first + 1;
    QCOMPARE(int(out.mNumVertices), slotCount);
    for (int s = 0; s < slotCount; ++s) {
        const aiVector3D& p = out.mVertices[s];
        const aiVector3D& n = out.mNormals[s];
        const aiVector3D& uv = out.mTextureCoords[0][s];
        // An unused slot is only required to have a zero position; its normal and UV are not
        // compared. Without the skip it would be compared with a document vertex that the surface
        // never names.
        if (unusedSlots.contains(s)) {
            QCOMPARE(QVector3D(p.x, p.y, p.z), QVector3D());
            continue;
        }
        const StaticVertex& vertex = *mesh_.vertices[first + s];
        // Positions are exported at 1/256 of the document's units, so a coordinate of 20 becomes
        // 0.078125. Normals and UVs are not scaled.
        QCOMPARE(QVector3D(p.x, p.y, p.z), vertex.position / 256.0f);
        QCOMPARE(QVector3D(n.x, n.y, n.z), vertex.normal);
        // assimp stores texture coordinates with three components, so the third has to be 0 for a
        // two-component UV.
        QCOMPARE(QVector3D(uv.x, uv.y, uv.z), QVector3D(vertex.uv, 0.0f));
    }
    // A mesh without slots declares no UV components at all, instead of 2 with nothing behind
    // them.
    QCOMPARE(out.mNumUVComponents[0], slotCount ? 2u : 0u);
    QVector<QVector<int>> outFaces;
    for (unsigned f = 0; f < out.mNumFaces; ++f)
        outFaces << QVector<int>{int(out.mFaces[f].mIndices[0]), int(out.mFaces[f].mIndices[1]),
                                 int(out.mFaces[f].mIndices[2])};
    QCOMPARE(outFaces, faces);
}

void TestStaticExport::materialsNameSafeTextureFiles()
{
    // The third name has quotes, spaces and a line break followed by map_Kd, which is itself an
    // .mtl keyword. Written unchanged, it would split into a second statement. Each such character
    // becomes one underscore, so the quote and the line break after wood give two.
    const auto scene = BuildObjScene(mesh_, {"_white", "textures/crate.png", "textures/my \"wood\"\nmap_Kd x.png"});
    QStringList names, files;
    for (unsigned i = 0; i < scene->mNumMaterials; ++i) {
        names << MaterialString(*scene->mMaterials[i], AI_MATKEY_NAME);
        files << MaterialString(*scene->mMaterials[i], AI_MATKEY_TEXTURE_DIFFUSE(0));
        aiColor3D colour;
        // Get() has to succeed as well, which shows that white is set on the material and is not
        // just the value left in the variable.
        QCOMPARE(scene->mMaterials[i]->Get(AI_MATKEY_COLOR_DIFFUSE, colour), AI_SUCCESS);
        QVERIFY(colour == aiColor3D(1, 1, 1));
    }
    // Material names are the file names without folder and extension, while _white stays as it is
    // in both lists.
    QCOMPARE(names, (QStringList{"_white", "crate", "my__wood__map_Kd_x"}));
    QCOMPARE(files, (QStringList{"_white", "crate.png", "my__wood__map_Kd_x.png"}));
}

void TestStaticExport::exportedObjReadsBack()
{
    ExportFixture();
    const ConsoleLines lines = Lines();
    // Checked before the files so that a failing export shows its console lines in the test
    // output.
    QVERIFY2(lines.errors.isEmpty() && lines.warnings.isEmpty(),
             qPrintable((lines.errors + lines.warnings).join('\n')));
    // One copy per texture file, the game's own when the mod has none.
    QCOMPARE(QDir(out_).entryList(QDir::Files), (QStringList{"crate.png", "fixture.mtl", "fixture.obj", "stone.png"}));
    QCOMPARE(ReadAll(out_ + "/stone.png"), QByteArray("stone from the game"));

    Assimp::Importer importer;
    // No post-processing flags are given, so assimp neither joins nor reorders anything and the
    // scene shows what the OBJ itself says.
    const aiScene* scene = importer.ReadFile((out_ + "/fixture.obj").toUtf8().constData(), 0);
    QVERIFY2(scene, importer.GetErrorString());
    unsigned faces = 0;
    // The box starts inverted, low at a huge value and high at its negative, so the first vertex
    // replaces both.
    QVector3D low(1e9f, 1e9f, 1e9f), high = -low;
    for (unsigned m = 0; m < scene->mNumMeshes; ++m) {
        faces += scene->mMeshes[m]->mNumFaces;
        for (unsigned v = 0; v < scene->mMeshes[m]->mNumVertices; ++v) {
            const aiVector3D& p = scene->mMeshes[m]->mVertices[v];
            low = QVector3D(qMin(low.x(), p.x), qMin(low.y(), p.y), qMin(low.z(), p.z));
            high = QVector3D(qMax(high.x(), p.x), qMax(high.y(), p.y), qMax(high.z(), p.z));
        }
    }
    QCOMPARE(faces, 4u);
    // The expected corners are the fixture's own units divided by 256, so the highest y of 40 has
    // to come back as 0.15625.
    QCOMPARE(low, QVector3D(-20, 0, -20) / 256.0f);
    QCOMPARE(high, QVector3D(20, 40, 20) / 256.0f);
    QStringList textures;
    for (unsigned i = 0; i < scene->mNumMaterials; ++i) {
        const QString name = MaterialString(*scene->mMaterials[i], AI_MATKEY_NAME);
        const QString file = MaterialString(*scene->mMaterials[i], AI_MATKEY_TEXTURE_DIFFUSE(0));
        if (!file.isEmpty())
            textures << name + ":" + file;
    }
    // The importer's material order does not matter, so the entries are sorted. Duplicates are not
    // removed: the crate and lid surfaces both use crate.png and must come back as one crate
    // material.
    textures.sort();
    QCOMPARE(textures, (QStringList{"crate:crate.png", "stone:stone.png"}));
}

void TestStaticExport::exportingTwiceKeepsTheCopiedTextures()
{
    ExportFixture();
    // Both files get contents that an export would not write, so the checks below can tell a
    // rewritten file from one left alone.
    WriteFile(out_ + "/fixture.obj", "replaced");
    WriteFile(out_ + "/crate.png", "an older crate");
    // Drops the lines of the first export, so that the warnings below can only come from the
    // second.
    gConsole->Clear();
    ExportFixture();
    QVERIFY(ReadAll(out_ + "/fixture.obj").startsWith("#"));
    // The OBJ is replaced, but a texture already in the folder is kept and only reported with a
    // warning, one per texture.
    QCOMPARE(ReadAll(out_ + "/crate.png"), QByteArray("an older crate"));
    QCOMPARE(
        gConsole->Warnings(),
        (QStringList{
            QStringLiteral("Could not copy texture from '%1/textures/crate.png' to '%2/crate.png'").arg(mod_, out_),
            QStringLiteral("Could not copy texture from '%1/textures/stone.png' to '%2/stone.png'").arg(game_, out_)}));
    QVERIFY(gConsole->Errors().isEmpty());
}

void TestStaticExport::missingFiles_data()
{
    QTest::addColumn<QByteArray>(
        "kmat"); // the mod's materials/fixture.kmat; empty: none; "white": every surface _white
    QTest::addColumn<bool>("foldersSet");
    QTest::addColumn<QStringList>("errors");
    QTest::addColumn<QStringList>("warnings");
    QTest::addColumn<QStringList>("textureFiles"); // the material's texture per surface

    // The temporary folder is not known yet when the rows are built, so they carry <mod> and
    // <game>, which missingFiles() replaces. With no folders set the path begins with /materials.
    const QString kmatError =
        QStringLiteral("[Static Mesh Export] Unable to read .kMat file at %1/materials/fixture.kmat");
    QTest::newRow("white surfaces read no .kmat")
        << QByteArray("white") << true << QStringList() << QStringList() << QStringList{"_white", "_white", "_white"};
    QTest::newRow("no folders set") << QByteArray() << false
                                    << QStringList{kmatError.arg(""), kmatError.arg(""), kmatError.arg("")}
                                    << QStringList() << QStringList{"_white", "_white", "_white"};
    // The error comes once per surface, even though all three look for the same .kmat file.
    QTest::newRow("no .kmat file") << QByteArray() << true
                                   << QStringList{kmatError.arg("<mod>"), kmatError.arg("<mod>"),
                                                  kmatError.arg("<mod>")}
                                   << QStringList() << QStringList{"_white", "_white", "_white"};
    // Only crate's texture is missed. The lid has no entry in this .kmat and falls back to _white
    // without a line, and side names _white, which is not looked up as a file. The material still
    // names gone.png.
    QTest::newRow("a texture in neither folder")
        << QByteArray("material crate {\n\tsampler \"diffuse\" 0 \"textures/gone.png\" {\n\t}\n}\n"
                      "material side {\n\tsampler \"diffuse\" 0 \"_white\" {\n\t}\n}\n")
        << true << QStringList() << QStringList{"[Static Mesh Export] Texture not found '<game>/textures/gone.png' "}
        << QStringList{"gone.png", "_white", "_white"};
    QTest::newRow("a texture outside the folders is not looked for")
        << QByteArray("material crate {\n\tsampler \"diffuse\" 0 \"../secret.png\" {\n\t}\n}\n") << true
        << QStringList() << QStringList{"[Static Mesh Export] Texture not found '<game>/../secret.png' "}
        << QStringList{"secret.png", "_white", "_white"};
}

// Missing files leave surfaces untextured or unfound, with their lines; the OBJ is still
// written and nothing is copied.
void TestStaticExport::missingFiles()
{
    QFETCH(QByteArray, kmat);
    QFETCH(bool, foldersSet);
    QFETCH(QStringList, errors);
    QFETCH(QStringList, warnings);
    QFETCH(QStringList, textureFiles);
    // Takes away the file written by init(), so that an empty kmat value really means that there
    // is none.
    QVERIFY(QFile::remove(mod_ + "/materials/fixture.kmat"));
    if (kmat == "white") {
        for (MeshSurface* surface : mesh_.surfaces)
            surface->material = QStringLiteral("_white");
    } else if (!kmat.isEmpty()) {
        WriteFile(mod_ + "/materials/fixture.kmat", kmat);
    }
    // mod and game both lie directly in this folder, so ../secret.png leads here from either. The
    // file exists, and the export must still report it as not found and not copy it.
    WriteFile(dir_->filePath("secret.png"), "not the mod's");
    const QString mod = foldersSet ? mod_ : QString();
    const QString game = foldersSet ? game_ : QString();
    ExportStaticMesh(mesh_, out_ + "/fixture.obj", mod, game);

    errors.replaceInStrings("<mod>", mod_);
    warnings.replaceInStrings("<game>", game_);
    QCOMPARE(gConsole->Errors(), errors);
    QCOMPARE(gConsole->Warnings(), warnings);
    QCOMPARE(QDir(out_).entryList(QDir::Files), (QStringList{"fixture.mtl", "fixture.obj"}));
    Assimp::Importer importer;
    const aiScene* scene = importer.ReadFile((out_ + "/fixture.obj").toUtf8().constData(), 0);
    QVERIFY(scene);
    QStringList files;
    for (unsigned i = 0; i < scene->mNumMaterials; ++i) {
        const QString name = MaterialString(*scene->mMaterials[i], AI_MATKEY_NAME);
        // assimp's own default material may be in the scene; it belongs to no surface and would
        // add an empty name to the list.
        if (name != QLatin1String(AI_DEFAULT_MATERIAL_NAME))
            files << MaterialString(*scene->mMaterials[i], AI_MATKEY_TEXTURE_DIFFUSE(0));
    }
    // Both lists are reduced to sorted sets, because surfaces with the same texture can come back
    // as one material: gone.png, _white, _white is compared as _white, gone.png.
    textureFiles.removeDuplicates();
    files.removeDuplicates();
    files.sort();
    textureFiles.sort();
    QCOMPARE(files, textureFiles);
}

void TestStaticExport::refusedMeshes_data()
{
    QTest::addColumn<bool>("withoutSurfaces");
    QTest::addColumn<QString>("error");
    QTest::newRow("no surfaces") << true << QStringLiteral("[Static Mesh Export] Mesh has no surfaces");
    // Vertices count from 0, so with 8 of them the highest valid index is 7 and 8 is the first to
    // be refused. The surface number in the message counts from 0 too.
    QTest::newRow("an index past the vertices")
        << false << QStringLiteral("[Static Mesh Export] Surface 2 names vertex 8, but the mesh has 8 vertices");
}

void TestStaticExport::refusedMeshes()
{
    QFETCH(bool, withoutSurfaces);
    QFETCH(QString, error);
    if (withoutSurfaces) {
        qDeleteAll(mesh_.surfaces);
        mesh_.surfaces.clear();
    } else {
        mesh_.surfaces[2]->indices.last()->value = 8;
    }
    ExportFixture();
    QCOMPARE(gConsole->Errors(), QStringList{error});
    QVERIFY(gConsole->Warnings().isEmpty());
    // A refused mesh leaves nothing behind, neither OBJ nor .mtl nor copied textures.
    QVERIFY(QDir(out_).entryList(QDir::Files).isEmpty());
}

void TestStaticExport::failedWriteIsReported()
{
    const QString objPath = dir_->filePath("missing/fixture.obj");
    ExportStaticMesh(mesh_, objPath, mod_, game_);
    const QStringList errors = gConsole->Errors();
    // One error for the whole export, although the .mtl and the textures could not have been
    // written to that folder either.
    QCOMPARE(errors.size(), 1);
    // Only the prefix and the path are compared, not the rest of the message.
    QVERIFY2(errors[0].startsWith("[Static Mesh Export] ") && errors[0].contains(objPath), qPrintable(errors[0]));
    QVERIFY(!QFileInfo::exists(dir_->filePath("missing")));
    QVERIFY(gConsole->Warnings().isEmpty());
}

void TestStaticExport::exportAction_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<bool>("chooseFolder");
    QTest::addColumn<QString>("documentPath");
    QTest::addColumn<QString>("written"); // the file the export writes; empty: none

    QTest::newRow("skinned tab") << 0 << true << QString() << QString();
    QTest::newRow("static tab, cancelled") << 1 << false << QString() << QString();
    QTest::newRow("static tab") << 1 << true << QStringLiteral("/mods/crate.staticmesh") << QStringLiteral("crate.obj");
    // Without a document path the base name is empty, which leaves .obj and .mtl as the whole file
    // names.
    QTest::newRow("static tab, document without a path") << 1 << true << QString() << QStringLiteral(".obj");
    QTest::newRow("database tab") << 2 << true << QString() << QString();
    QTest::newRow("communities tab") << 4 << true << QString() << QString();
}

void TestStaticExport::exportAction()
{
    QFETCH(int, tab);
    QFETCH(bool, chooseFolder);
    QFETCH(QString, documentPath);
    QFETCH(QString, written);
    MainWindow& window = Window();
    FillFixtureStaticMesh(*gStaticMesh);
    window.staticPath = documentPath;
    // A known earlier value shows two things: the dialog opens at the stored folder, and the
    // setting stays as it was when nothing is exported.
    QSettings().setValue("StaticMeshExportPath", "/previous/folder");
    QSettings().setValue("OutputDir", mod_);
    QSettings().setValue("GamePath", game_);
    window.ui->tabWidget->setCurrentIndex(tab);

    // Has to be in place before the action is triggered, because the dialogs open inside
    // trigger(). The cancelled row queues no folder.
    ScriptedDialogs answers;
    if (tab == 1 && chooseFolder)
        answers.QueueFile(out_);
    window.ui->actionExport->trigger();

    // Also guards the requests()[0] reads below: a failed QCOMPARE leaves the test before they
    // run. Tab 0 shows a message, tab 1 the folder dialog, and the other tabs nothing.
    QCOMPARE(answers.requests().size(), tab <= 1 ? 1 : 0);
    if (tab == 0) {
        QCOMPARE(answers.requests()[0].kind, ScriptedDialogs::Request::Message);
        QCOMPARE(answers.requests()[0].message.icon, QMessageBox::Information);
        QCOMPARE(answers.requests()[0].title, QStringLiteral("Error"));
        QCOMPARE(answers.requests()[0].text, QStringLiteral("No dice!"));
    }
    if (tab == 1) {
        QCOMPARE(answers.requests()[0].kind, ScriptedDialogs::Request::File);
        QCOMPARE(answers.requests()[0].file.mode, dialogs::FileMode::Directory);
        QCOMPARE(answers.requests()[0].title, QStringLiteral("Export To Folder"));
        QCOMPARE(answers.requests()[0].text, QStringLiteral("/previous/folder"));
    }
    QCOMPARE(QSettings().value("StaticMeshExportPath").toString(),
             written.isEmpty() ? QStringLiteral("/previous/folder") : out_);
    const QStringList expected =
        written.isEmpty()
            ? QStringList()
            : QStringList{"crate.png", QFileInfo(written).completeBaseName() + ".mtl", written, "stone.png"};
    // Names that begin with a dot are hidden on Unix, so without QDir::Hidden the .obj and .mtl of
    // the row without a path would not be listed there.
    QStringList files = QDir(out_).entryList(QDir::Files | QDir::Hidden);
    files.sort();
    QStringList sortedExpected = expected;
    // The place of the document's files among the textures depends on their name, .mtl coming
    // before crate.png for instance, so both lists are sorted.
    sortedExpected.sort();
    QCOMPARE(files, sortedExpected);
}

VT_CONSOLE_TEST_MAIN(TestStaticExport)
#include "tst_staticexport.moc"
