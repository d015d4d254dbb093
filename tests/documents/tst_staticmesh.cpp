// The static mesh document and its .staticmesh format: the byte layout, round trips,
// every truncation, hostile counts, validity and the writer's refusals.

#include "documents/binarystream.h"
#include "documents/documentbytes.h"
#include "documents/staticmesh.h"
#include "bytelayout.h"
#include "testsupport.h"

#include <QtTest>

using vt::test::ByteLayout;
using vt::test::ReadAll;
using vt::test::WriteAll;

namespace {

// Builds a surface from a flat index list without checking its length or range, so tests can make
// broken surfaces too. Each index becomes its own heap cell; callers append the returned raw
// pointer to a mesh.
MeshSurface* Surface(const QString& material, std::initializer_list<quint16> indices)
{
    MeshSurface* surface = new MeshSurface();
    surface->material = material;
    for (quint16 index : indices)
        surface->indices.append(new IndexCell(index));
    return surface;
}

StaticVertex* Vertex(const QVector3D& position, const QVector2D& uv, const QVector3D& normal)
{
    StaticVertex* vertex = new StaticVertex();
    vertex->position = position;
    vertex->uv = uv;
    vertex->normal = normal;
    return vertex;
}

// Writes version 2, the two box corners and the surface count, 4 + 12 + 12 + 4 = 32 bytes. The
// count isn't checked, so callers can pass hostile values and must append matching surfaces
// themselves.
ByteLayout Header(qint32 surfaces)
{
    return ByteLayout().i32(2).vec({-1, -2, -3}).vec({1, 2, 3}).i32(surfaces);
}

// Two surfaces, one of them without triangles and named in Latin-1, and vertices with
// awkward floats.
ByteLayout RichFile()
{
    ByteLayout file = Header(2);
    // The number after the name counts triangles, not indexes: 2 here, followed by six 16-bit
    // values.
    file.str("models/rock").i32(2).u16(0).u16(1).u16(2).u16(2).u16(1).u16(0);
    file.str("\xe9t\xe9").i32(0);
    file.i32(3);
    file.vec({-0.0f, 1, 2}).vec({0.5f, 0.25f}).vec({0, 0, 1});
    // The first position mixes a NaN with a payload and a denormal. NaN never equals itself and
    // -0.0 equals 0.0, so only a byte comparison can show that such values survive.
    file.floatBits(0x7FC00001).vec({1e-40f, 3}).vec({1, 1}).vec({0, 1, 0});
    file.vec({7, 8, 9}).vec({0, 0}).vec({1, 0, 0});
    return file;
}

} // namespace

// Mind the polarity throughout: Read, ReadFromBytes and Write return true on failure, so a negated
// check means success. WriteToBytes has no flag and reports a refusal by returning an empty array.
class TestStaticMesh : public QObject
{
    Q_OBJECT

private slots:
    void emptyFileIs36Bytes();
    void oneTriangleFileIsExact();
    void richFileRoundTripsByteForByte();
    void everyPrefixFailsWithTheCutValuesMessage();
    void countsThatFail_data();
    void countsThatFail();
    void validity();
    void writerRefusesUnreadableDocuments();
    void copiesAreDeepAndClearKeepsTheBox();
};

void TestStaticMesh::emptyFileIs36Bytes()
{
    // The 32-byte header plus a 4-byte vertex count of zero gives the 36 bytes.
    const ByteLayout bytes = Header(0).i32(0);
    QCOMPARE(bytes.size(), 36);
    StaticMesh mesh;
    QVERIFY(!ReadFromBytes(mesh, bytes.bytes()));
    QVERIFY(mesh.IsValid());
    QCOMPARE(mesh.bbMin, QVector3D(-1, -2, -3));

    // Valid, but a document without surfaces is never saved.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("keep.staticmesh"));
    QVERIFY(WriteAll(path, "old"));
    // True means refused. The old content put there beforehand shows that the refusal happens
    // without truncating the target file.
    QVERIFY(mesh.Write(path));
    QCOMPARE(ReadAll(path), QByteArray("old"));
}

void TestStaticMesh::oneTriangleFileIsExact()
{
    StaticMesh mesh;
    mesh.surfaces.append(Surface(QStringLiteral("_white"), {0, 1, 2}));
    for (int i = 0; i < 3; ++i)
        mesh.vertices.append(Vertex(QVector3D(i, 0, 0), QVector2D(0, i), QVector3D(0, 0, 1)));

    // The version and box are never set on this mesh, so these bytes also pin the defaults:
    // version 2 and a zero box.
    ByteLayout expected = ByteLayout().i32(2).vec({0, 0, 0}).vec({0, 0, 0}).i32(1);
    expected.str("_white").i32(1).u16(0).u16(1).u16(2).i32(3);
    for (int i = 0; i < 3; ++i)
        expected.vec({float(i), 0, 0}).vec({0, float(i)}).vec({0, 0, 1});
    // 32 for the header, 7 for the name with its terminating zero, 4 + 6 for one triangle, 4 for
    // the vertex count and 3 * 32 for the vertices: 149.
    QCOMPARE(expected.size(), 149);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tri.staticmesh"));
    QVERIFY(!mesh.Write(path));
    QCOMPARE(ReadAll(path), expected.bytes());
    StaticMesh back;
    QVERIFY(!back.Read(path));
    QVERIFY(back.IsValid());
    QCOMPARE(back.surfaces[0]->material, QStringLiteral("_white"));
    QCOMPARE(back.surfaces[0]->indices.size(), 3);
    QCOMPARE(back.vertices[2]->uv, QVector2D(0, 2));
}

void TestStaticMesh::richFileRoundTripsByteForByte()
{
    const ByteLayout rich = RichFile();
    StaticMesh mesh;
    // The reader stops after the last vertex it was told to expect, so the extra bytes cause no
    // error and must not reappear when the mesh is written.
    QVERIFY(!ReadFromBytes(mesh, rich.bytes() + "trailing bytes are ignored"));
    QCOMPARE(mesh.surfaces.size(), 2);
    QCOMPARE(mesh.surfaces[1]->material, QStringLiteral("\u00e9t\u00e9"));
    QVERIFY(mesh.surfaces[1]->indices.isEmpty());
    QCOMPARE(mesh.vertices.size(), 3);
    QCOMPARE(WriteToBytes(mesh), rich.bytes());

    StaticMesh again;
    QVERIFY(!ReadFromBytes(again, WriteToBytes(mesh)));
    QCOMPARE(WriteToBytes(again), rich.bytes());
}

void TestStaticMesh::everyPrefixFailsWithTheCutValuesMessage()
{
    const ByteLayout rich = RichFile();
    // Stops one short of the full size, because the complete file reads successfully. Length 0 is
    // included, so empty input must fail as well.
    for (int length = 0; length < rich.size(); ++length) {
        StaticMesh mesh;
        QVERIFY2(ReadFromBytes(mesh, rich.bytes().left(length)), qPrintable(QString::number(length)));
        // The message names the type of the value that was cut, which ties each failure to the
        // exact read in progress.
        QCOMPARE(gStreamError, rich.messageForPrefix(length));
    }
}

void TestStaticMesh::countsThatFail_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error");

    const QString uint16Message =
        QStringLiteral("Attempting to read uint16 value from file, but reached end of file.");
    // An empty expected message means the count itself is rejected, as opposed to the data running
    // out while the counted items are read.
    QTest::newRow("negative surfaces") << Header(-1).i32(0).bytes() << QString();
    QTest::newRow("negative triangles") << Header(1).str("m").i32(-1).i32(0).bytes() << QString();
    // 715827883 * 3 = 2147483649, just above the signed 32-bit limit of 2147483647. One triangle
    // fewer gives 2147483646, which fits, so the later row gets past the count and fails on
    // missing data.
    QTest::newRow("triangles beyond 32-bit indexes")
        << Header(1).str("m").i32(715827883).i32(0).bytes() << QString();
    QTest::newRow("negative vertices") << Header(0).i32(-1).bytes() << QString();
    // The count is legal, but the input ends right after it, so the first byte of the first
    // material name is what's missing.
    QTest::newRow("2^31-1 surfaces")
        << Header(0x7FFFFFFF).bytes()
        << QStringLiteral("Attempting to read uint8 value from file, but reached end of file.");
    // One index is present and the second is missing; the vertex row below does the same with one
    // float.
    QTest::newRow("715827882 triangles") << Header(1).str("m").i32(715827882).u16(0).bytes() << uint16Message;
    QTest::newRow("2^31-1 vertices")
        << Header(0).i32(0x7FFFFFFF).f32(1).bytes()
        << QStringLiteral("Attempting to read float value from file, but reached end of file.");
}

void TestStaticMesh::countsThatFail()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    StaticMesh mesh;
    QVERIFY(ReadFromBytes(mesh, bytes));
    // The prefix test leaves a message behind when it runs first, so the rows expecting none also
    // need a failed read to reset the old text.
    QCOMPARE(gStreamError, error);
}

void TestStaticMesh::validity()
{
    StaticMesh mesh;
    mesh.vertices.append(new StaticVertex());
    QVERIFY(mesh.IsValid()); // without surfaces the vertices are not looked at
    mesh.vertices.append(new StaticVertex());
    mesh.vertices.append(new StaticVertex());
    mesh.surfaces.append(Surface(QStringLiteral("a"), {0, 1, 2}));
    QVERIFY(mesh.IsValid());

    // An index equal to the vertex count is read, but the document is not valid.
    mesh.surfaces.append(Surface(QStringLiteral("b"), {0, 1, 3}));
    StaticMesh back;
    // Success here also shows that the writer doesn't check index range: a refusal would give no
    // bytes, and reading no bytes fails.
    QVERIFY(!ReadFromBytes(back, WriteToBytes(mesh)));
    QVERIFY(!back.IsValid());

    // Every index is in range for the single vertex, so only the incomplete second triangle makes
    // this invalid.
    StaticMesh partial;
    partial.vertices.append(new StaticVertex());
    partial.surfaces.append(Surface(QStringLiteral("c"), {0, 0, 0, 0}));
    QVERIFY(!partial.IsValid());
}

void TestStaticMesh::writerRefusesUnreadableDocuments()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("keep.staticmesh"));
    QVERIFY(WriteAll(path, "old"));
    // Only the first name can be stored. A zero character would end the name early in the file,
    // and U+0100 lies outside Latin-1, which has one byte per character up to U+00FF.
    const QStringList materials = {QStringLiteral("ok"), QStringLiteral("a") + QChar(0) + "b",
                                   QStringLiteral("\u0100")};
    for (int i = 0; i < materials.size(); ++i) {
        StaticMesh mesh;
        mesh.vertices.append(new StaticVertex());
        mesh.surfaces.append(Surface(materials[i], {0, 0, 0}));
        QCOMPARE(WriteToBytes(mesh).isEmpty(), i > 0);
        QCOMPARE(mesh.Write(path), i > 0);
        // The first material really does replace the file, so the old content is restored before
        // the next refusal is tried.
        QVERIFY(WriteAll(path, "old"));
        mesh.surfaces[0]->indices.append(new IndexCell(0)); // four indexes
        QVERIFY(mesh.Write(path));
    }
    QCOMPARE(ReadAll(path), QByteArray("old"));
}

void TestStaticMesh::copiesAreDeepAndClearKeepsTheBox()
{
    StaticMesh source;
    source.version = 5;
    source.bbMax = QVector3D(1, 2, 3);
    source.surfaces.append(Surface(QStringLiteral("s"), {0, 0, 0}));
    source.vertices.append(Vertex(QVector3D(1, 1, 1), QVector2D(1, 0), QVector3D(0, 0, 1)));

    StaticMesh copy;
    // Gives the target a surface of its own, so the byte comparison fails if CopyFrom appends
    // instead of replacing.
    copy.surfaces.append(Surface(QStringLiteral("old"), {}));
    copy.CopyFrom(source);
    QCOMPARE(WriteToBytes(copy), WriteToBytes(source));
    QVERIFY(copy.surfaces[0] != source.surfaces[0]);
    QVERIFY(copy.surfaces[0]->indices[0] != source.surfaces[0]->indices[0]);
    // Changes the copy at both depths, an index cell inside a surface and a vertex, to show that
    // the source shares neither.
    copy.surfaces[0]->indices[0]->value = 9;
    copy.vertices[0]->position = QVector3D();
    QCOMPARE(source.surfaces[0]->indices[0]->value, quint16(0));
    QCOMPARE(source.vertices[0]->position, QVector3D(1, 1, 1));

    copy.Clear();
    QVERIFY(copy.surfaces.isEmpty() && copy.vertices.isEmpty());
    QCOMPARE(copy.version, 5);
    QCOMPARE(copy.bbMax, QVector3D(1, 2, 3));
}

QTEST_GUILESS_MAIN(TestStaticMesh)
#include "tst_staticmesh.moc"
