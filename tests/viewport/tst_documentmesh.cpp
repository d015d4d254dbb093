// What the GPU mesh of a document is made of, without GL: vertex records and bounds,
// surface index lists with out-of-range triangles left out, paths that may not leave
// their folder, case-insensitive look-up, and texture resolution through .kmat files
// over temporary mod and game folders.

#include "documents/meshsurface.h"
#include "documents/skinnedmesh.h"
#include "documents/staticmesh.h"
#include "testsupport.h"
#include "viewport/documentmesh.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

namespace {

// Handed to every look-up here and expected back at the front of each message, followed by one
// space.
const QString kPrefix = QStringLiteral("[GLMesh From Skinned Mesh]");

// Makes the folders on the way, since QImage::save does not create them. The picture has one
// colour, so a single pixel tells which file was loaded. A failing QVERIFY returns from this
// helper alone: the failure is recorded, but the caller carries on.
void WriteImage(const QString& path, const QColor& colour)
{
    QDir().mkpath(QFileInfo(path).path());
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(colour);
    QVERIFY(image.save(path));
}

void WriteText(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).path());
    QVERIFY(vt::test::WriteAll(path, text));
}

// One material block with a single "diffuse" sampler. Blocks can be joined with +, which is how
// one .kmat gets several materials.
QByteArray Material(const char* name, const char* texture)
{
    return QByteArray("material ") + name + " {\n\tsampler \"diffuse\" 0 \"" + texture + "\" {\n\t}\n}\n";
}

// The caller owns the result. Indices are narrowed to 16 bits, so 65535 is the largest a row can
// ask for.
MeshSurface* Surface(const QVector<int>& indices)
{
    auto* surface = new MeshSurface;
    for (int index : indices)
        surface->indices.append(new IndexCell(quint16(index)));
    return surface;
}

} // namespace

// Qt Test runs the private slots in declaration order, after initTestCase. A slot ending in _data
// fills the table for the slot of the same name, which then runs once per row.
class TestDocumentMesh : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void skinnedVertexRecords();
    void staticVertexRecordsAndEmptyBounds();
    void surfaceIndexList_data();
    void surfaceIndexList();
    void staysInsideFolder_data();
    void staysInsideFolder();
    void findInFolderIgnoresCase();
    void textureLookUp_data();
    void textureLookUp();
    void manySurfacesLoadAsEachAlone();
    void mipChainHalvesDownToOneTexel();

private:
    // Removed with everything in it when the test object goes; mod_ and game_ both lie below it.
    QTemporaryDir root_;
    QString mod_;
    QString game_;
};

// Fills the folders once for the look-up tests. They share these files, so a test that changed one
// would change the results of the tests after it.
void TestDocumentMesh::initTestCase()
{
    mod_ = root_.filePath(QStringLiteral("mod"));
    game_ = root_.filePath(QStringLiteral("game"));
    // Each material stands for one outcome: surf_0 has its texture in both folders, surf_1 in the
    // game's alone, surf_2 in neither, surf_3 asks for the blank texture, surf_4 and surf_6 name
    // paths to refuse, and surf_5 differs from the stored name in case.
    WriteText(mod_ + "/materials/foo.kmat",
              Material("surf_0", "textures/foo.png") + Material("surf_1", "textures/gameonly.png")
                  + Material("surf_2", "textures/missing.png") + Material("surf_3", "_white")
                  + Material("surf_4", "../outside.png") + Material("surf_5", "Textures/MIXED.png")
                  + Material("surf_6", "/abs/olute.png"));
    WriteText(mod_ + "/materials/twice.kmat", Material("a", "textures/foo.png") + Material("a", "textures/foo.png"));
    WriteImage(mod_ + "/textures/foo.png", Qt::red);
    // The stored spelling matches neither "Textures/MIXED.png" in the material nor
    // "TEXTURES\Mixed.png" in findInFolderIgnoresCase, so an exact comparison cannot find it.
    WriteImage(mod_ + "/textures/mixed.PNG", Qt::yellow);
    // Same name as the mod's red image but blue, so the colour shows which folder won.
    WriteImage(game_ + "/textures/foo.png", Qt::blue);
    WriteImage(game_ + "/textures/gameonly.png", Qt::green);
    // Exists on purpose, right where "../outside.png" leads from either folder. Were it missing, a
    // look-up that left the folder would also find nothing, and the refusal would go untested.
    WriteImage(root_.filePath("outside.png"), Qt::white);
    WriteText(game_ + "/Materials/Game.KMAT", Material("surf_0", "textures/gameonly.png"));
}

void TestDocumentMesh::skinnedVertexRecords()
{
    SkinnedMesh mesh;
    // Neither vertex is the lowest or highest on all axes: the low corner takes x and z from the
    // second and y from the first, the high corner the reverse. Bounds copied from one vertex
    // would fail.
    for (const auto& [position, bone] : {std::pair{QVector3D(1, -2, 3), 255}, std::pair{QVector3D(-4, 5, -6), 3}}) {
        auto* vertex = new SkinnedVertex;
        vertex->position = position;
        vertex->uv = QVector2D(0.25f, 0.25f);
        vertex->normal = QVector3D(0, 0, 1);
        vertex->nodeIndex = quint16(bone);
        mesh.vertices.append(vertex);
    }
    QVector3D low, high;
    const QVector<GLVertex> records = SkinnedVertexRecords(mesh, low, high);
    QCOMPARE(records.size(), 2);
    // The v coordinate is flipped, 1 - 0.25 = 0.75, while u stays 0.25.
    QCOMPARE(records[0].texcoord, QVector2D(0.25f, 0.75f));
    QCOMPARE(records[0].normal, QVector3D(0, 0, 1));
    QCOMPARE(records[0].bone, 255);
    QCOMPARE(records[1].bone, 3);
    QCOMPARE(records[1].position, QVector3D(-4, 5, -6));
    QCOMPARE(low, QVector3D(-4, -2, -6));
    QCOMPARE(high, QVector3D(1, 5, 3));
}

void TestDocumentMesh::staticVertexRecordsAndEmptyBounds()
{
    StaticMesh mesh;
    QVector3D low, high;
    // With no vertex the bounds stay inverted, low above high, so that any ordinary position would
    // replace both.
    QVERIFY(StaticVertexRecords(mesh, low, high).isEmpty());
    QCOMPARE(low, QVector3D(999999, 999999, 999999));
    QCOMPARE(high, QVector3D(-999999, -999999, -999999));
    auto* vertex = new StaticVertex;
    vertex->uv = QVector2D(1, 0);
    mesh.vertices.append(vertex);
    // Reuses low and high from the empty mesh. The one vertex stands at the origin, so both
    // corners collapse onto it.
    const QVector<GLVertex> records = StaticVertexRecords(mesh, low, high);
    // A static mesh has no bones, yet shares the record type; its records carry bone 0.
    QCOMPARE(records[0].bone, 0);
    QCOMPARE(records[0].texcoord, QVector2D(1, 1));
    QCOMPARE(low, QVector3D());
    QCOMPARE(high, QVector3D());
}

// Valid indices are 0 to 3, because the test passes a vertex count of 4. Indices are judged in
// groups of three.
void TestDocumentMesh::surfaceIndexList_data()
{
    QTest::addColumn<QVector<int>>("indices");
    QTest::addColumn<QVector<int>>("kept");
    QTest::addColumn<bool>("dropped");
    // Four vertices.
    QTest::newRow("all inside") << QVector<int>{0, 1, 2, 2, 1, 3} << QVector<int>{0, 1, 2, 2, 1, 3} << false;
    // Only the 4 is out of range, but its neighbours 2 and 3 go with it. Dropping the single index
    // would shift the ones after it and join corners of different triangles.
    QTest::newRow("a triangle past the end goes whole")
        << QVector<int>{0, 1, 2, 2, 4, 3, 3, 2, 1} << QVector<int>{0, 1, 2, 3, 2, 1} << true;
    // A check that added one in 16 bits would wrap 65535 to 0 and let it pass.
    QTest::newRow("the largest index") << QVector<int>{65535, 0, 1} << QVector<int>{} << true;
    QTest::newRow("a short last triangle is kept when inside") << QVector<int>{0, 1, 2, 3} << QVector<int>{0, 1, 2, 3} << false;
    QTest::newRow("and left out when not") << QVector<int>{0, 1, 2, 9} << QVector<int>{0, 1, 2} << true;
    QTest::newRow("no indices") << QVector<int>{} << QVector<int>{} << false;
}

void TestDocumentMesh::surfaceIndexList()
{
    QFETCH(QVector<int>, indices);
    QFETCH(QVector<int>, kept);
    QFETCH(bool, dropped);
    const std::unique_ptr<MeshSurface> surface(Surface(indices));
    // Starts as the opposite of the expected value, so the check passes only if the function
    // writes the flag in both cases, also when nothing is dropped.
    bool wasDropped = !dropped;
    const QVector<quint16> list = SurfaceIndexList(*surface, 4, wasDropped);
    QCOMPARE(QVector<int>(list.begin(), list.end()), kept);
    QCOMPARE(wasDropped, dropped);
}

// The rows concern the text of the path; none of them relies on a file being there.
void TestDocumentMesh::staysInsideFolder_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("inside");
    QTest::newRow("relative") << "textures/a.png" << true;
    QTest::newRow("dot part") << "./textures/a.png" << true;
    // Two dots count as a step up only when they are a whole part of the path, not inside a name.
    QTest::newRow("dots in a name") << "a..b/c..png" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("absolute") << "/etc/passwd" << false;
    QTest::newRow("drive") << "C:/game/a.png" << false;
    QTest::newRow("parent") << "../a.png" << false;
    // One folder down and two up ends above the start, although the path begins harmlessly.
    QTest::newRow("parent inside") << "textures/../../a.png" << false;
    // Backslashes separate parts here too, also on systems where they are ordinary characters in a
    // file name.
    QTest::newRow("parent with backslashes") << "textures\\..\\..\\a.png" << false;
    QTest::newRow("backslash absolute") << "\\server\\a.png" << false;
}

void TestDocumentMesh::staysInsideFolder()
{
    QFETCH(QString, path);
    QFETCH(bool, inside);
    QCOMPARE(StaysInsideFolder(path), inside);
}

void TestDocumentMesh::findInFolderIgnoresCase()
{
    QCOMPARE(FindInFolder(mod_, "textures/foo.png"), mod_ + "/textures/foo.png");
    // Wrong case in folder and file, plus a backslash. The result has the spelling on disk, which
    // a case-sensitive file system needs to open it.
    QCOMPARE(FindInFolder(mod_, "TEXTURES\\Mixed.png"), mod_ + "/textures/mixed.PNG");
    QCOMPARE(FindInFolder(game_, "materials/game.kmat"), game_ + "/Materials/Game.KMAT");
    QCOMPARE(FindInFolder(mod_, "textures/none.png"), QString());
    QCOMPARE(FindInFolder(mod_, "textures"), QString());  // a folder is not a file
    // An unset folder finds nothing, rather than making the name relative to the root or the
    // working folder.
    QCOMPARE(FindInFolder(QString(), "textures/foo.png"), QString());
    // The file is there, so an empty result means the path was refused.
    QCOMPARE(FindInFolder(mod_, "../outside.png"), QString());
}

// Materials are written as .kmat path without its ending, then the material's name:
// "materials/foo/surf_0" is surf_0 in materials/foo.kmat. Error and warning hold the text expected
// after the prefix; empty means no message of that kind.
void TestDocumentMesh::textureLookUp_data()
{
    QTest::addColumn<QString>("material");
    QTest::addColumn<bool>("modSet");
    QTest::addColumn<QColor>("colour");  // invalid: the blank texture
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("warning");
    const QColor blank;
    QTest::newRow("_white reads nothing") << "materials/foo/_white" << true << blank << "" << "";
    QTest::newRow("mod first") << "materials/foo/surf_0" << true << QColor(Qt::red) << "" << "";
    QTest::newRow("then the game") << "materials/foo/surf_1" << true << QColor(Qt::green) << "" << "";
    // The message names the game folder, the last place tried.
    QTest::newRow("in neither folder")
        << "materials/foo/surf_2" << true << blank << ""
        << "Failed to load texture '" + game_ + "/textures/missing.png' using blank texture instead";
    QTest::newRow("texture _white") << "materials/foo/surf_3" << true << blank << "" << "";
    // A .kmat that was read but does not list the name gives the blank texture without any
    // message.
    QTest::newRow("name not listed") << "materials/foo/surf_9" << true << blank << "" << "";
    QTest::newRow("texture leaving the folder") << "materials/foo/surf_4" << true << blank << ""
                                                << "Refused '../outside.png'";
    QTest::newRow("absolute texture") << "materials/foo/surf_6" << true << blank << "" << "Refused '/abs/olute.png'";
    QTest::newRow("case of the texture") << "materials/foo/surf_5" << true << QColor(Qt::yellow) << "" << "";
    QTest::newRow("case of the .kmat, from the game") << "MATERIALS/game/surf_0" << true << QColor(Qt::green) << "" << "";
    // With a mod folder set, the error names the path there, although the game folder was open to
    // the look-up as well; the last row shows the game path taking its place when no mod folder is
    // set.
    QTest::newRow(".kmat in neither folder") << "materials/none/surf_0" << true << blank
                                             << "Unable to read .kMat file at " + mod_ + "/materials/none.kmat" << "";
    // The folder of a bare name is ".", and adding ".kmat" to it makes the odd "..kmat".
    QTest::newRow("no folder part") << "surf_0" << true << blank << "Unable to read .kMat file at " + mod_ + "/..kmat" << "";
    QTest::newRow("material leaving the folder") << "../../etc/passwd" << true << blank << "" << "Refused '../../etc/passwd'";
    QTest::newRow("absolute material") << "/etc/x/surf_0" << true << blank << "" << "Refused '/etc/x/surf_0'";
    // The repeated name is reported as an error, yet the texture is still found.
    QTest::newRow("duplicate material") << "materials/twice/a" << true << QColor(Qt::red)
                                        << ".kMat file has a material with the same name - a" << "";
    QTest::newRow("mod folder not set") << "materials/foo/surf_0" << false << blank
                                        << "Unable to read .kMat file at " + game_ + "/materials/foo.kmat" << "";
}

void TestDocumentMesh::textureLookUp()
{
    QFETCH(QString, material);
    QFETCH(bool, modSet);
    QFETCH(QColor, colour);
    QFETCH(QString, error);
    QFETCH(QString, warning);
    // Alone, then twice in one build, where the second look-up takes the .kmat read by the
    // first: the same result each time.
    MaterialFiles build;
    // The cast is needed because the loop deduces one element type from the braces, and a bare
    // nullptr has a type of its own.
    for (MaterialFiles* files : {static_cast<MaterialFiles*>(nullptr), &build, &build}) {
        const SurfaceTexture found = LookUpSurfaceTexture(material, modSet ? mod_ : QString(), game_, kPrefix, files);
        // The look-up reports a blank texture as a null image, whatever the reason for it.
        QCOMPARE(found.image.isNull(), !colour.isValid());
        if (colour.isValid())
            QCOMPARE(found.image.pixelColor(0, 0), colour);
        QCOMPARE(found.errors.size(), error.isEmpty() ? 0 : 1);
        // Compares the beginning only, which leaves room for further text after the path or name.
        if (!error.isEmpty())
            QVERIFY2(found.errors[0].startsWith(kPrefix + " " + error), qPrintable(found.errors[0]));
        QCOMPARE(found.warnings.size(), warning.isEmpty() ? 0 : 1);
        if (!warning.isEmpty())
            QVERIFY2(found.warnings[0].startsWith(kPrefix + " " + warning), qPrintable(found.warnings[0]));
    }
}

void TestDocumentMesh::manySurfacesLoadAsEachAlone()
{
    // More surfaces than one stretch of reads holds, files shared near and far apart,
    // images found, failing and blank: each surface gets what its own look-up gives.
    const QStringList materials = {"materials/foo/surf_0", "materials/foo/surf_1", "materials/foo/surf_2",
                                   "materials/foo/_white", "materials/none/surf_0", "materials/foo/surf_5",
                                   "MATERIALS/game/surf_0", "materials/twice/a", "materials/foo/surf_4"};
    QVector<TextureSource> sources;
    QStringList used;
    MaterialFiles files;
    // Scales with the machine: with 8 threads this makes 37 surfaces.
    for (int i = 0; i < 4 * QThread::idealThreadCount() + 5; ++i) {
        // Mixes the nine materials without a plain cycle: i = 0 to 5 picks 0, 1, 4, 1, 8, 8, so
        // the same file turns up both side by side and further apart.
        used << materials[(i * i + i / 3) % materials.size()];
        sources << FindSurfaceTexture(used.last(), mod_, game_, kPrefix, &files);
    }
    int next = 0;
    // The callback must come once per surface and in order, although loading may overlap; next
    // counts the calls and is compared with the total below. A failing check inside returns from
    // the lambda alone.
    LoadSurfaceTextures(sources, [&](int i, const SurfaceTexture& found) {
        QCOMPARE(i, next++);
        // No shared MaterialFiles here, so the reference result does not depend on what the other
        // look-ups have read.
        const SurfaceTexture alone = LookUpSurfaceTexture(used[i], mod_, game_, kPrefix);
        QCOMPARE(found.image, alone.image);
        QCOMPARE(found.path, alone.path);
        QCOMPARE(found.errors, alone.errors);
        QCOMPARE(found.warnings, alone.warnings);
        QCOMPARE(found.chain, MipChain(alone.image));
    });
    QCOMPARE(next, sources.size());
}

void TestDocumentMesh::mipChainHalvesDownToOneTexel()
{
    // An odd width and a format other than RGBA8888, so halving has to drop a column and the first
    // level has to be converted.
    QImage image(5, 2, QImage::Format_ARGB32);
    // Channels are averaged separately, alpha included and without weighting. The first 2 x 2
    // block sums to 0 + 255 + 1 + 3 = 259 in red, and 259 / 4 = 64.75 rounds to 65; the other
    // three channels give the same sum.
    const QRgb texels[2][5] = {{qRgba(0, 0, 0, 0), qRgba(255, 255, 255, 255), qRgba(10, 20, 30, 40), qRgba(11, 21, 31, 41), qRgba(90, 90, 90, 90)},
                               {qRgba(1, 2, 3, 4), qRgba(3, 2, 1, 0), qRgba(10, 20, 30, 40), qRgba(12, 22, 32, 42), qRgba(7, 7, 7, 7)}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 5; ++x)
            image.setPixel(x, y, texels[y][x]);
    const QVector<QImage> chain = MipChain(image);
    // 5 x 2 halves to 2 x 1, then 1 x 1: sides round down but never below one.
    QCOMPARE(chain.size(), 3);
    QCOMPARE(chain[0].format(), QImage::Format_RGBA8888);
    QCOMPARE(chain[0], image.convertToFormat(QImage::Format_RGBA8888));
    QCOMPARE(chain[1].size(), QSize(2, 1));
    QCOMPARE(chain[2].size(), QSize(1, 1));
    // Rounded means of 2 x 2 blocks; the fifth column has no partner at this size.
    QCOMPARE(chain[1].pixelColor(0, 0), QColor(65, 65, 65, 65));
    // Red is (10 + 11 + 10 + 12) / 4 = 10.75, so 11; cutting off the fraction would give 10. The
    // last level then has (65 + 11) / 2 = 38 in red.
    QCOMPARE(chain[1].pixelColor(1, 0), QColor(11, 21, 31, 41));
    // A 1-texel-high level averages its row with itself.
    QCOMPARE(chain[2].pixelColor(0, 0), QColor(38, 43, 48, 53));
    // The null image of a blank surface has no levels at all.
    QVERIFY(MipChain(QImage()).isEmpty());
}

QTEST_MAIN(TestDocumentMesh)
#include "tst_documentmesh.moc"
