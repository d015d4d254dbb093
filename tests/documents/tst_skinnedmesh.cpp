// The skinned mesh document and its file: the default file byte for byte, a rich file
// that reads and writes back unchanged (floats bit for bit), every cut of it failing
// with the message of the value that was cut, hostile and negative counts, the writer's
// refusals that leave the old file alone, the validity test and the bone names.

#include "documents/binarystream.h"
#include "documents/documentbytes.h"
#include "documents/skinnedmesh.h"
#include "testsupport.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <limits>

namespace {

using vt::test::BitsOf;
using vt::test::EndOfDataMessage;
using vt::test::FloatFromBits;

// A file written by hand, value by value, recording for every byte the type of the value
// it belongs to: the message a read cut at that byte must fail with.
class HandFile
{
public:
    // Each writer returns the file itself, so one chain of calls spells out a file in storage
    // order. The last argument of Put is the type name that EndOfDataMessage later turns into the
    // expected message.
    HandFile& Int32(qint32 value) { return Put(&value, 4, "int32"); }
    // Takes the pattern as an integer, so a NaN payload never passes through a float on its way
    // into the bytes, yet it is recorded as a float because the reader takes it for one.
    HandFile& Bits(quint32 bits) { return Put(&bits, 4, "float"); }
    HandFile& Float(float value) { return Put(&value, 4, "float"); }
    HandFile& Vec3(float x, float y, float z) { return Float(x).Float(y).Float(z); }
    HandFile& UInt16(quint16 value) { return Put(&value, 2, "uint16"); }
    HandFile& UInt8(quint8 value) { return Put(&value, 1, "uint8"); }
    HandFile& Int8(qint8 value) { return Put(&value, 1, "int8"); }
    // The size plus one takes in the zero that QByteArray keeps after its data, and that zero ends
    // the string in the file. Each character counts as a uint8 of its own, so a cut anywhere in a
    // string gives the uint8 message.
    HandFile& String(const QByteArray& latin1) { return Put(latin1.constData(), latin1.size() + 1, "uint8"); }

    QByteArray bytes;
    // Has one entry for each byte of the byte array, so types[n] names the value that byte n
    // belongs to.
    QVector<const char*> types;

private:
    // Both containers must grow by the same size here. An Int32 adds four bytes and four "int32"
    // entries; if the two drifted apart, the cut test would expect the wrong message.
    HandFile& Put(const void* value, int size, const char* type)
    {
        bytes.append(static_cast<const char*>(value), size);  // the test machine is little-endian
        types.insert(types.size(), size, type);
        return *this;
    }
};

// The header up to and with the bone count.
HandFile Header(qint32 boneCount)
{
    HandFile file;
    // Version, two box corners, three head track bytes and the count: 4 + 12 + 12 + 3 + 4 = 35
    // bytes.
    file.Int32(3).Vec3(-1, -1, -1).Vec3(1, 1, 1).UInt8(0xFF).UInt8(0xFF).Int8(1).Int32(boneCount);
    return file;
}

// One bone without children, its record and an empty hot point list.
HandFile OneBoneUpToHotPoints()
{
    HandFile file = Header(1);
    // The child lists of all bones come before the first bone record, so the leading zero is this
    // bone's child count. Count and record take 4 + 35 = 39 bytes.
    file.Int32(0).Vec3(0, 0, 0).Vec3(0, 0, 0).UInt8(0).Int8(0).UInt8(0xFF).Float(1).Int32(0);
    // This is opaqueA. Callers go on with the hot point count, then opaqueB, the surface count and
    // the surfaces, and a vertex count only if there are surfaces.
    file.Int32(1);
    return file;
}

// Three bones with children, two hot points, three surfaces (one empty) and four
// vertices, with odd floats in many places: -0.0, NaN payloads, denormals, infinities.
HandFile RichFile()
{
    HandFile file;
    // The two corners hold -0.0, the smallest denormal, a NaN with a payload, both infinities and
    // a NaN whose quiet bit is clear: values that a comparison or a conversion of floats could
    // hide or change.
    file.Int32(7)
        .Bits(0x80000000).Bits(0x00000001).Bits(0x7FC12345)
        .Bits(0x7F800000).Bits(0xFF800000).Bits(0x7F800001)
        .UInt8(2).UInt8(1).Int8(-3)
        .Int32(3);
    // Bone 0 has children 1 and 2, bone 1 has none and bone 2 names bone 0 again. That closes a
    // loop, which neither the reader nor IsValid turns down.
    file.Int32(2).UInt16(1).UInt16(2);
    file.Int32(0);
    file.Int32(1).UInt16(0);
    for (int bone = 0; bone < 3; ++bone) {
        // The values depend on the bone number, so records read in the wrong order or mixed up
        // would show. The symbol flags run 0xC3, 0xC2, 0xC1, and the last field sets its top bit
        // to show that it is read back as unsigned.
        file.Vec3(-bone, -0.5f, FloatFromBits(0x807FFFFF)).Vec3(bone, 0.5f, 2)
            .UInt8(quint8(10 + bone)).Int8(qint8(0xC3 - bone)).UInt8(bone == 0 ? 0xFF : 0)
            .Float(0.25f * bone).Int32(qint32(0x80000001u));
    }
    file.Int32(0x12345678);
    file.Int32(2);
    // A hot point is a position, 32 bits of flags and three uint16 values, 22 bytes in all. The
    // 0xFFFF here is plain data: it is an end marker only within a surface's index list.
    file.Vec3(1, 2, 3).Int32(-1).UInt16(2).UInt16(0xFFFF).UInt16(17);
    file.Vec3(-1, -2, FloatFromBits(0xFFC00001)).Int32(4).UInt16(0).UInt16(5).UInt16(0);
    file.Int32(-5);
    file.Int32(3);
    file.String("m").UInt16(0).UInt16(1).UInt16(2).UInt16(0xFFFF);
    // The smallest surface takes three bytes: the zero of an empty material and the end marker.
    file.String("").UInt16(0xFFFF);
    // The bytes above 0x7F show that materials are read as Latin-1; taken for UTF-8 they would not
    // come back the same.
    file.String("skin/\xe9t\xe9").UInt16(3).UInt16(2).UInt16(1).UInt16(0).UInt16(1).UInt16(2).UInt16(0xFFFF);
    file.Int32(4);
    for (int vertex = 0; vertex < 4; ++vertex) {
        // A vertex takes 34 bytes: a position, two uv floats, another vector and the node index.
        // With four of them the whole file is 394 bytes long.
        file.Vec3(vertex, -0.0f, FloatFromBits(0x00000010 + vertex))
            .Float(0.5f).Float(FloatFromBits(0x7FA00000 + vertex))
            .Vec3(0, 0, 1).UInt16(quint16(vertex % 3));
    }
    return file;
}

// The caller owns the mesh; the tests hold it in a QScopedPointer. The bones keep their default
// values and have no children, and zero bones is allowed.
SkinnedMesh* NewMesh(int boneCount)
{
    auto* mesh = new SkinnedMesh();
    for (int i = 0; i < boneCount; ++i)
        mesh->nodes.append(new SkinnedMeshNode());
    return mesh;
}

// Makes a new cell for each index and checks none of them, so a test can build surfaces that the
// writer or IsValid must turn down. The result is meant to be appended to a mesh.
MeshSurface* NewSurface(const QString& material, const QVector<quint16>& indices)
{
    auto* surface = new MeshSurface();
    surface->material = material;
    for (const quint16 value : indices)
        surface->indices.append(new IndexCell(value));
    return surface;
}

using MeshChange = std::function<void(SkinnedMesh&)>;

} // namespace

// Lets a change travel through a test data column. The macro has to stand at global scope, hence
// after the anonymous namespace is closed.
Q_DECLARE_METATYPE(MeshChange)

class TestSkinnedMesh : public QObject
{
    Q_OBJECT

private slots:
    void defaultMeshIsTheSmallestFile();
    void richFileReadsAndWritesBackUnchanged();
    void largeMeshKeepsEveryRecord();
    // Qt Test calls a slot ending in _data first and then runs the slot of the same name without
    // the ending once for each row, so the two names must stay in step.
    void everyCutFailsWithTheCutValuesMessage_data();
    void everyCutFailsWithTheCutValuesMessage();
    void hostileCountsFailAtOnce_data();
    void hostileCountsFailAtOnce();
    void negativeCountsFailWithoutMessage_data();
    void negativeCountsFailWithoutMessage();
    void surfacesDecideWhetherVerticesAreStored();
    void endMarkerEndsTheSurfaceInAFile_data();
    void endMarkerEndsTheSurfaceInAFile();
    void readFromMissingFileTouchesNothing();
    void writerRefusesAndLeavesTheOldFile_data();
    void writerRefusesAndLeavesTheOldFile();
    void failedCommitIsFailure();
    void validity_data();
    void validity();
    void boneNames_data();
    void boneNames();
    void copyIsDeepAndClearKeepsTheHeader();
    void fuzzSeedsAreTheWritersFiles();
};

void TestSkinnedMesh::defaultMeshIsTheSmallestFile()
{
    SkinnedMesh mesh;
    QCOMPARE(mesh.version, 3);
    QCOMPARE(mesh.bbMin, QVector3D(-5.12f, -5.12f, -5.12f));
    QCOMPARE(mesh.bbMax, QVector3D(5.12f, 5.12f, 5.12f));
    QCOMPARE(mesh.headTrackStart, quint8(0xFF));
    QCOMPARE(mesh.headTrackEnd, quint8(0xFF));
    QCOMPARE(mesh.headTrackFactor, qint8(1));
    QCOMPARE(mesh.opaqueA, 1);
    QCOMPARE(mesh.opaqueB, 1);
    // 255 names no bone of a valid mesh, since IsValid accepts at most 254 bones.
    QCOMPARE(SkinnedVertex().nodeIndex, quint16(255));
    mesh.nodes.append(new SkinnedMeshNode());

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("default.skinnedmesh"));
    // Write, Read and ReadFromBytes return true on failure, so a negated call is the one that
    // expects success.
    QVERIFY(!mesh.Write(path));
    const QByteArray bytes = vt::test::ReadAll(path);
    // In file order: version 3, corners of -5.12 and 5.12, head track bytes, one bone without
    // children, its record with vectors of -0.05 and 0.05, then opaqueA 1, no hot points, opaqueB
    // 1 and no surfaces. That makes 90 bytes, with no vertex count after them.
    QCOMPARE(bytes.toHex(' '),
             QByteArray("03 00 00 00 "
                        "0a d7 a3 c0 0a d7 a3 c0 0a d7 a3 c0 0a d7 a3 40 0a d7 a3 40 0a d7 a3 40 "
                        "ff ff 01 01 00 00 00 00 00 00 00 "
                        "cd cc 4c bd cd cc 4c bd cd cc 4c bd cd cc 4c 3d cd cc 4c 3d cd cc 4c 3d "
                        "00 00 ff 00 00 80 3f 00 00 00 00 "
                        "01 00 00 00 00 00 00 00 01 00 00 00 00 00 00 00"));

    SkinnedMesh read;
    QVERIFY(!read.Read(path));
    QCOMPARE(read.nodes.size(), 1);
    QVERIFY(read.vertices.isEmpty() && read.surfaces.isEmpty() && read.hotPoints.isEmpty());
    QCOMPARE(WriteToBytes(read), bytes);
}

void TestSkinnedMesh::richFileReadsAndWritesBackUnchanged()
{
    const QByteArray bytes = RichFile().bytes;
    SkinnedMesh mesh;
    // The reader stops after the last vertex, so the text behind it neither fails the read nor
    // comes back when the mesh is written.
    QVERIFY(!ReadFromBytes(mesh, bytes + QByteArray("ignored trailing bytes")));
    QVERIFY(gStreamError.isEmpty());

    QCOMPARE(mesh.version, 7);
    // Floats are compared by their bits because a NaN is unequal even to itself, and -0.0 equals
    // 0.0.
    QCOMPARE(BitsOf(mesh.bbMin.z()), 0x7FC12345u);
    QCOMPARE(BitsOf(mesh.bbMax.z()), 0x7F800001u);
    QCOMPARE(mesh.headTrackFactor, qint8(-3));
    QCOMPARE(mesh.opaqueA, 0x12345678);
    QCOMPARE(mesh.opaqueB, -5);
    QCOMPARE(mesh.nodes.size(), 3);
    QCOMPARE(mesh.nodes[0]->childNodes.size(), 2);
    QCOMPARE(mesh.nodes[2]->childNodes[0]->value, quint16(0));
    QCOMPARE(mesh.nodes[1]->symbolFlags, qint8(0xC2));
    QCOMPARE(mesh.nodes[2]->flags, 0x80000001u);
    QCOMPARE(mesh.hotPoints.size(), 2);
    QCOMPARE(mesh.hotPoints[0]->flags, 0xFFFFFFFFu);
    QCOMPARE(mesh.hotPoints[0]->effect1, quint16(0xFFFF));
    QCOMPARE(mesh.surfaces.size(), 3);
    QCOMPARE(mesh.surfaces[1]->indices.size(), 0);
    QCOMPARE(mesh.surfaces[2]->material, QString::fromLatin1("skin/\xe9t\xe9"));
    QCOMPARE(mesh.surfaces[2]->indices.size(), 6);
    QCOMPARE(mesh.vertices.size(), 4);
    QCOMPARE(BitsOf(mesh.vertices[3]->uv.y()), 0x7FA00003u);
    QCOMPARE(mesh.vertices[2]->nodeIndex, quint16(2));
    // Every child is below 3, every index below 4, and the index counts 3, 0 and 6 divide by
    // three. NaN coordinates and the loop among the bones do not count against the mesh.
    QVERIFY(mesh.IsValid());

    // Write, read that, write again: the same bytes each time.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rich.skinnedmesh"));
    QVERIFY(!mesh.Write(path));
    QCOMPARE(vt::test::ReadAll(path), bytes);
    SkinnedMesh again;
    QVERIFY(!again.Read(path));
    QCOMPARE(WriteToBytes(again), bytes);
}

void TestSkinnedMesh::largeMeshKeepsEveryRecord()
{
    // Many index cells and vertices, made, dropped and made again between reads, so
    // that records come from reused memory: each keeps its own value.
    SkinnedMesh mesh;
    mesh.nodes.append(new SkinnedMeshNode());
    for (int surface = 0; surface < 3; ++surface) {
        QVector<quint16> indices;
        // The remainder by 65535 keeps the indexes within 0 to 65534. A remainder by 65536 could
        // give 65535, the end marker, which the writer refuses.
        for (int i = 0; i < 60000; ++i)
            indices.append(quint16((i * 7 + surface) % 65535));
        mesh.surfaces.append(NewSurface(QStringLiteral("s%1").arg(surface), indices));
    }
    for (int i = 0; i < 70000; ++i) {
        auto* vertex = new SkinnedVertex();
        vertex->position = QVector3D(i, -i, 0.5f * i);
        // Wraps above 65535, so vertex 69999 gets 4463. The writer stores it as it is, without
        // comparing it with the single bone.
        vertex->nodeIndex = quint16(i);
        mesh.vertices.append(vertex);
    }
    const QByteArray bytes = WriteToBytes(mesh);
    // 90 bytes for a mesh of one bone, then for each surface a two-letter name with its zero,
    // 60000 indexes and the marker, then the vertex count and 34 bytes a vertex: 2740109 in all.
    QCOMPARE(bytes.size(), 90 + 3 * (3 + 120000 + 2) + 4 + 70000 * 34);

    // Declared outside the loop, so the second and third reads must first drop the records of the
    // round before.
    SkinnedMesh read;
    for (int round = 0; round < 3; ++round) {
        QVERIFY(!ReadFromBytes(read, bytes));
        QCOMPARE(read.surfaces[2]->indices[59999]->value, quint16((59999 * 7 + 2) % 65535));
        QCOMPARE(read.vertices[69999]->position, QVector3D(69999, -69999, 0.5f * 69999));
        SkinnedMesh copy;
        copy.CopyFrom(read);
        QCOMPARE(WriteToBytes(copy), bytes);
        // The first round frees the original's 180000 cells and 70000 vertices for later rounds to
        // reuse; after that the mesh is already empty. The copy goes at the end of each round.
        mesh.Clear();
    }
}

void TestSkinnedMesh::everyCutFailsWithTheCutValuesMessage_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("message");
    const HandFile file = RichFile();
    // Runs to one byte short of the whole file, whose full length would succeed. A cut to n bytes
    // loses byte n first, so types[n] names the value that fails: 254 bytes end before the vertex
    // count, an int32, and 258 before the first vertex's float.
    for (int length = 0; length < file.bytes.size(); ++length) {
        QTest::addRow("%d bytes, in %s", length, file.types[length])
            << length << EndOfDataMessage(file.types[length]);
    }
}

void TestSkinnedMesh::everyCutFailsWithTheCutValuesMessage()
{
    QFETCH(int, length);
    QFETCH(QString, message);
    SkinnedMesh mesh;
    // The message must be the same whether the cut falls before a value or in the middle of it.
    QVERIFY(ReadFromBytes(mesh, RichFile().bytes.left(length)));
    QCOMPARE(gStreamError, message);
}

void TestSkinnedMesh::hostileCountsFailAtOnce_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    // Each row claims 2147483647 records and supplies few or none. The expected type is that of
    // the first value the reader then misses, not that of the count, which is itself complete.
    const qint32 huge = std::numeric_limits<qint32>::max();

    QTest::newRow("bones, in a 35-byte file") << Header(huge).bytes << EndOfDataMessage("int32");
    QTest::newRow("bones, with some child lists")
        << Header(huge).Int32(0).Int32(0).Int32(0).bytes << EndOfDataMessage("int32");
    // The first child is there and the second is missing, hence a uint16.
    QTest::newRow("children") << Header(1).Int32(huge).UInt16(0).bytes << EndOfDataMessage("uint16");
    QTest::newRow("hot points") << OneBoneUpToHotPoints().Int32(huge).bytes << EndOfDataMessage("float");
    QTest::newRow("surfaces") << OneBoneUpToHotPoints().Int32(0).Int32(1).Int32(huge).bytes
                              << EndOfDataMessage("uint8");
    // The first surface is complete, so the read fails at the first material byte of the second.
    QTest::newRow("surfaces, one there")
        << OneBoneUpToHotPoints().Int32(0).Int32(1).Int32(huge).String("m").UInt16(0xFFFF).bytes
        << EndOfDataMessage("uint8");
    QTest::newRow("vertices")
        << OneBoneUpToHotPoints().Int32(0).Int32(1).Int32(1).String("").UInt16(0xFFFF).Int32(huge).bytes
        << EndOfDataMessage("float");
}

void TestSkinnedMesh::hostileCountsFailAtOnce()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    // A list sized for the count would need gigabytes; nothing of the sort is reserved.
    SkinnedMesh mesh;
    QVERIFY(ReadFromBytes(mesh, bytes));
    QCOMPARE(gStreamError, message);
    // A list reserved by its count would show in its capacity. One is allowed for the single bone
    // or surface that some rows really hold; no row holds a complete hot point or vertex.
    QVERIFY(mesh.nodes.capacity() <= 1 && mesh.hotPoints.capacity() == 0);
    QVERIFY(mesh.surfaces.capacity() <= 1 && mesh.vertices.capacity() == 0);
}

void TestSkinnedMesh::negativeCountsFailWithoutMessage_data()
{
    // These counts are whole values that are refused for their sign. No data ran out, so no
    // end-of-data message is due.
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("bones") << Header(-1).bytes;
    QTest::newRow("children") << Header(1).Int32(-1).bytes;
    QTest::newRow("hot points") << OneBoneUpToHotPoints().Int32(-1).bytes;
    QTest::newRow("surfaces") << OneBoneUpToHotPoints().Int32(0).Int32(1).Int32(-1).bytes;
    QTest::newRow("vertices")
        << OneBoneUpToHotPoints().Int32(0).Int32(1).Int32(1).String("").UInt16(0xFFFF).Int32(-2).bytes;
}

void TestSkinnedMesh::negativeCountsFailWithoutMessage()
{
    QFETCH(QByteArray, bytes);
    SkinnedMesh mesh;
    mesh.nodes.append(new SkinnedMeshNode());
    // Marks the old bone, so the test can tell whether it is still the same one after the failed
    // read.
    mesh.nodes[0]->damageScale = 9;
    QVERIFY(ReadFromBytes(mesh, bytes));
    // Earlier tests may have left a message in gStreamError, so an empty one also shows that the
    // read clears it.
    QVERIFY(gStreamError.isEmpty());
    if (QByteArray(QTest::currentDataTag()) == "bones") {
        // Failed before the bones were touched.
        QCOMPARE(mesh.nodes.size(), 1);
        QCOMPARE(mesh.nodes[0]->damageScale, 9.0f);
    }
}

void TestSkinnedMesh::surfacesDecideWhetherVerticesAreStored()
{
    // Vertices but no surfaces: the file ends after the surface count.
    QScopedPointer<SkinnedMesh> mesh(NewMesh(1));
    mesh->vertices.append(new SkinnedVertex());
    const QByteArray withoutSurfaces = WriteToBytes(*mesh);
    // 35 bytes of header, 39 for the bone and 16 for opaqueA, the hot point count, opaqueB and the
    // surface count. The vertex leaves no trace in the file.
    QCOMPARE(withoutSurfaces.size(), 90);
    SkinnedMesh read;
    // A vertex from before the read must go, even though the file has no vertex count to replace
    // it with.
    read.vertices.append(new SkinnedVertex());
    QVERIFY(!ReadFromBytes(read, withoutSurfaces));
    QVERIFY(read.vertices.isEmpty());

    // Surfaces but no vertices: V = 0 is stored. The surface "m" 0 1 2 takes 10 bytes.
    qDeleteAll(mesh->vertices);
    // The list holds bare pointers, so it is cleared right after the deletion; otherwise the mesh
    // would keep pointers to deleted vertices.
    mesh->vertices.clear();
    mesh->surfaces.append(NewSurface(QStringLiteral("m"), {0, 1, 2}));
    const QByteArray withoutVertices = WriteToBytes(*mesh);
    QCOMPARE(withoutVertices.size(), withoutSurfaces.size() + 10 + 4);
    QCOMPARE(withoutVertices.right(14).toHex(' '), QByteArray("6d 00 00 00 01 00 02 00 ff ff 00 00 00 00"));
    QVERIFY(!ReadFromBytes(read, withoutVertices));
    QCOMPARE(read.surfaces.size(), 1);
    QVERIFY(read.vertices.isEmpty());
    // Reading checks only the form of the file. That the three indexes point at vertices which do
    // not exist is for IsValid to find.
    QVERIFY(!read.IsValid());
}

// In the first row the value 0x0062 is stored as the bytes 62 00, which read as the material "b"
// and its ending zero. The marker after it then closes a second surface without indexes, which is
// why that row claims two surfaces.
void TestSkinnedMesh::endMarkerEndsTheSurfaceInAFile_data()
{
    QTest::addColumn<int>("surfaceCount");
    QTest::addColumn<QByteArray>("surfaceBytes");
    QTest::addColumn<QString>("surfaces");
    // A surface 0 1 FFFF 2 ... as another program might store it: the list ends at the
    // marker and the bytes after it are taken for the next surface's material.
    QTest::newRow("index like the marker")
        << 2 << HandFile().String("a").UInt16(0).UInt16(0xFFFF).UInt16(0x0062).UInt16(0xFFFF).bytes
        << QStringLiteral("a: 0 | b:");
    // 0xFF00 then 0x00FF: the bytes 00 FF FF 00 hold FF FF, but not as one value.
    QTest::newRow("marker bytes across two indexes")
        << 1 << HandFile().String("a").UInt16(0xFF00).UInt16(0x00FF).UInt16(7).UInt16(0xFFFF).bytes
        << QStringLiteral("a: 65280 255 7");
}

void TestSkinnedMesh::endMarkerEndsTheSurfaceInAFile()
{
    QFETCH(int, surfaceCount);
    QFETCH(QByteArray, surfaceBytes);
    QFETCH(QString, surfaces);
    // The surface bytes go in raw between the surface count and a vertex count of zero, which must
    // follow whenever there are surfaces.
    const QByteArray bytes = OneBoneUpToHotPoints().Int32(0).Int32(1).Int32(surfaceCount).bytes + surfaceBytes
        + HandFile().Int32(0).bytes;
    SkinnedMesh mesh;
    QVERIFY(!ReadFromBytes(mesh, bytes));
    QStringList read;
    for (const MeshSurface* surface : mesh.surfaces) {
        // Writes each surface as its material, a colon and its indexes, so one string shows both
        // where a surface ended and what it held.
        QString text = surface->material + QLatin1Char(':');
        for (const IndexCell* cell : surface->indices)
            text += QLatin1Char(' ') + QString::number(cell->value);
        read << text;
    }
    QCOMPARE(read.join(QStringLiteral(" | ")), surfaces);
}

void TestSkinnedMesh::readFromMissingFileTouchesNothing()
{
    QTemporaryDir dir;
    // A read that cannot open its file must leave even the message alone, so both it and the
    // version get values that a default mesh would not have.
    gStreamError = QStringLiteral("earlier");
    SkinnedMesh mesh;
    mesh.version = 9;
    QVERIFY(mesh.Read(dir.filePath(QStringLiteral("missing.skinnedmesh"))));
    QCOMPARE(mesh.version, 9);
    QCOMPARE(gStreamError, QStringLiteral("earlier"));
}

void TestSkinnedMesh::writerRefusesAndLeavesTheOldFile_data()
{
    QTest::addColumn<MeshChange>("change");
    QTest::newRow("no bones") << MeshChange([](SkinnedMesh& mesh) {
        // The bones are deleted by hand before the list is cleared, since clearing a list of
        // pointers deletes nothing.
        qDeleteAll(mesh.nodes);
        mesh.nodes.clear();
    });
    QTest::newRow("index 65535, the end marker") << MeshChange([](SkinnedMesh& mesh) {
        // Written as it is, this would end the list after four indexes, and the bytes behind it
        // would be taken for the vertex count.
        mesh.surfaces[2]->indices[4]->value = 0xFFFF;
    });
    QTest::newRow("material beyond latin-1") << MeshChange([](SkinnedMesh& mesh) {
        // U+0101 does not fit in the single byte that the file has for each character.
        mesh.surfaces[0]->material = QStringLiteral("sk\u0101n");
    });
    QTest::newRow("material with a zero character") << MeshChange([](SkinnedMesh& mesh) {
        // A zero ends the string in the file, so a reader would take "a" for the material and the
        // rest for indexes.
        mesh.surfaces[1]->material = QStringLiteral("a") + QChar(0) + QStringLiteral("b");
    });
}

void TestSkinnedMesh::writerRefusesAndLeavesTheOldFile()
{
    QFETCH(MeshChange, change);
    SkinnedMesh mesh;
    QVERIFY(!ReadFromBytes(mesh, RichFile().bytes));
    // The rich mesh can be written as it stands, so the change is the only reason for the refusals
    // below.
    change(mesh);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.skinnedmesh"));
    QVERIFY(vt::test::WriteAll(path, "old content"));
    QVERIFY(mesh.Write(path));
    QCOMPARE(vt::test::ReadAll(path), QByteArray("old content"));
    QVERIFY(mesh.Write(dir.filePath(QStringLiteral("new.skinnedmesh"))));
    // The refused new file must not exist, and no temporary file may be left beside the old one.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("old.skinnedmesh")});
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(mesh.Write(&buffer));
    // A buffer has no old content to fall back on, so the refusal has to come before the first
    // byte is written.
    QVERIFY(buffer.data().isEmpty());
}

void TestSkinnedMesh::failedCommitIsFailure()
{
    // The target turns out to be a folder: the commit's rename fails.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("taken.skinnedmesh"));
    QVERIFY(QDir().mkpath(path));
    // One bone is enough for the writer, so the failure can come only from the target path.
    QScopedPointer<SkinnedMesh> mesh(NewMesh(1));
    QVERIFY(mesh->Write(path));
    QVERIFY(QFileInfo(path).isDir());
}

void TestSkinnedMesh::validity_data()
{
    QTest::addColumn<MeshChange>("change");
    QTest::addColumn<bool>("valid");
    const auto bones = [](int count) {
        // Captures the count by value, because the change runs in validity(), long after this
        // function has returned.
        return [count](SkinnedMesh& mesh) {
            while (mesh.nodes.size() < count)
                mesh.nodes.append(new SkinnedMeshNode());
        };
    };
    const auto surface = [](QVector<quint16> indices, int vertexCount) {
        return [indices, vertexCount](SkinnedMesh& mesh) {
            // Adds the one bone a valid mesh needs, so that the indexes and the vertex count alone
            // decide the row.
            mesh.nodes.append(new SkinnedMeshNode());
            mesh.surfaces.append(NewSurface(QString(), indices));
            for (int i = 0; i < vertexCount; ++i)
                mesh.vertices.append(new SkinnedVertex());
        };
    };
    QTest::newRow("no bones") << MeshChange(bones(0)) << false;
    QTest::newRow("1 bone") << MeshChange(bones(1)) << true;
    QTest::newRow("254 bones") << MeshChange(bones(254)) << true;
    QTest::newRow("255 bones") << MeshChange(bones(255)) << false;
    QTest::newRow("child is the last bone") << MeshChange([](SkinnedMesh& mesh) {
        mesh.nodes = {new SkinnedMeshNode(), new SkinnedMeshNode()};
        mesh.nodes[0]->childNodes.append(new IndexCell(1));
    }) << true;
    // With two bones the valid children are 0 and 1, so 2 is the first value out of range.
    QTest::newRow("child equal to the bone count") << MeshChange([](SkinnedMesh& mesh) {
        mesh.nodes = {new SkinnedMeshNode(), new SkinnedMeshNode()};
        mesh.nodes[1]->childNodes.append(new IndexCell(2));
    }) << false;
    QTest::newRow("vertices, no surfaces, whatever they are") << MeshChange([](SkinnedMesh& mesh) {
        mesh.nodes.append(new SkinnedMeshNode());
        mesh.vertices.append(new SkinnedVertex());
    }) << true;
    QTest::newRow("empty surface, no vertices") << MeshChange(surface({}, 0)) << true;
    // The default vertices carry node index 255 although there is one bone: IsValid does not hold
    // a vertex's node index against the mesh.
    QTest::newRow("triangle of the last vertex") << MeshChange(surface({0, 1, 2}, 3)) << true;
    QTest::newRow("index equal to the vertex count") << MeshChange(surface({0, 1, 3}, 3)) << false;
    // All four indexes are in range; the row fails because four does not divide into triangles.
    QTest::newRow("4 indexes") << MeshChange(surface({0, 1, 2, 0}, 3)) << false;
    QTest::newRow("index, no vertices") << MeshChange(surface({0, 0, 0}, 0)) << false;
}

void TestSkinnedMesh::validity()
{
    QFETCH(MeshChange, change);
    QFETCH(bool, valid);
    SkinnedMesh mesh;
    change(mesh);
    QCOMPARE(mesh.IsValid(), valid);
}

void TestSkinnedMesh::boneNames_data()
{
    // As the rows show, bits 0-1 choose the limb or body group, bit 2 the side and bits 6-7 the
    // part. 0xC3 has 3 in both fields and bit 2 clear, Left Foot; 0xFF sets bit 2 as well, Right
    // Foot.
    QTest::addColumn<int>("symbolFlags");
    QTest::addColumn<QString>("name");
    QTest::newRow("0x00") << 0x00 << "Left Root";
    QTest::newRow("0x06") << 0x06 << "Right Shoulder";
    QTest::newRow("0xC3") << 0xC3 << "Left Foot";
    QTest::newRow("0x47") << 0x47 << "Right Upper Leg";
    QTest::newRow("0xFF") << 0xFF << "Right Foot";
    QTest::newRow("0x81") << 0x81 << "Left Chin";
    QTest::newRow("0xB8, bits 3-5 unused") << 0xB8 << "Left Lower Torso";
    QTest::newRow("0x66") << 0x66 << "Right Upper Arm";
}

void TestSkinnedMesh::boneNames()
{
    QFETCH(int, symbolFlags);
    QFETCH(QString, name);
    QScopedPointer<SkinnedMesh> mesh(NewMesh(2));
    // The field is signed, so 0xC3 is stored as -61, and its top two bits must still count as 3.
    // Bone 1 is used because bone 0 keeps flags of 0 and would answer "Left Root" for a wrong
    // index.
    mesh->nodes[1]->symbolFlags = qint8(symbolFlags);
    QCOMPARE(mesh->BoneName(1), name);
}

void TestSkinnedMesh::copyIsDeepAndClearKeepsTheHeader()
{
    SkinnedMesh source;
    QVERIFY(!ReadFromBytes(source, RichFile().bytes));
    SkinnedMesh copy;
    // The copy starts with a bone of its own; if CopyFrom added to the list instead of replacing
    // it, the bytes below would differ.
    copy.nodes.append(new SkinnedMeshNode());
    copy.CopyFrom(source);
    QCOMPARE(WriteToBytes(copy), RichFile().bytes);
    QVERIFY(copy.nodes[0] != source.nodes[0]);
    QVERIFY(copy.nodes[0]->childNodes[0] != source.nodes[0]->childNodes[0]);
    QVERIFY(copy.surfaces[0]->indices[0] != source.surfaces[0]->indices[0]);
    // The pointers differ at every level checked above; this shows that a change to the copy does
    // not reach the source either.
    copy.nodes[0]->childNodes[0]->value = 2;
    QCOMPARE(source.nodes[0]->childNodes[0]->value, quint16(1));

    copy.Clear();
    QVERIFY(copy.nodes.isEmpty() && copy.hotPoints.isEmpty());
    QVERIFY(copy.surfaces.isEmpty() && copy.vertices.isEmpty());
    // Clear empties the four lists only. Version, box, head track and the opaque values stay as
    // they were copied, down to the sign of -0.0.
    QCOMPARE(copy.version, 7);
    QCOMPARE(copy.headTrackFactor, qint8(-3));
    QCOMPARE(copy.opaqueA, 0x12345678);
    QCOMPARE(copy.opaqueB, -5);
    QCOMPARE(BitsOf(copy.bbMin.x()), 0x80000000u);
}

void TestSkinnedMesh::fuzzSeedsAreTheWritersFiles()
{
    // The fuzz target's seeds are what the writer makes of these documents; with
    // VT_WRITE_FUZZ_SEEDS set the test writes them afresh.
    QScopedPointer<SkinnedMesh> single(NewMesh(1));
    QScopedPointer<SkinnedMesh> triangle(NewMesh(2));
    triangle->nodes[0]->childNodes.append(new IndexCell(1));
    triangle->nodes[1]->parentNode = 0;
    triangle->hotPoints.append(new HotPoint());
    triangle->surfaces.append(NewSurface(QStringLiteral("skin"), {0, 1, 2}));
    triangle->surfaces.append(NewSurface(QString(), {}));
    for (int i = 0; i < 3; ++i) {
        triangle->vertices.append(new SkinnedVertex());
        // Gives 0, 1, 0, so each vertex names one of the two bones.
        triangle->vertices[i]->nodeIndex = quint16(i % 2);
    }
    SkinnedMesh rich;
    QVERIFY(!ReadFromBytes(rich, RichFile().bytes));
    // Holds plain pointers; the scoped pointers and the local mesh above own the documents and
    // outlive the loop.
    const QVector<QPair<QString, const SkinnedMesh*>> seeds = {
        {QStringLiteral("single-bone.skinnedmesh"), single.data()},
        {QStringLiteral("triangle.skinnedmesh"), triangle.data()},
        {QStringLiteral("rich.skinnedmesh"), &rich},
    };
    const QDir folder(QStringLiteral(VT_SOURCE_DIR "/tests/fuzz/corpus/skinnedmesh"));
    for (const auto& seed : seeds) {
        const QByteArray bytes = WriteToBytes(*seed.second);
        QVERIFY(!bytes.isEmpty());
        if (qEnvironmentVariableIsSet("VT_WRITE_FUZZ_SEEDS"))
            QVERIFY(vt::test::WriteAll(folder.filePath(seed.first), bytes));
        // Also runs after a fresh write. Without the variable, a change to the writer's output or
        // a missing seed file fails here.
        QCOMPARE(vt::test::ReadAll(folder.filePath(seed.first)), bytes);
    }
}

// The test needs no window system, so it runs with a QCoreApplication.
QTEST_GUILESS_MAIN(TestSkinnedMesh)
#include "tst_skinnedmesh.moc"
