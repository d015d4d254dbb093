// The animation document and its .anim format: the byte layout, round trips, every
// truncation, hostile counts, the writer's refusals, the save order and the count
// operations.

#include "documents/animfile.h"
#include "documents/binarystream.h"
#include "documents/documentbytes.h"
#include "documents/skinnedmesh.h"
#include "bytelayout.h"
#include "testsupport.h"

#include <QtTest>

using vt::test::BitsOf;
using vt::test::ByteLayout;
using vt::test::FloatFromBits;
using vt::test::ReadAll;
using vt::test::WriteAll;

namespace {

// Checks the animation document against byte sequences built by hand, both in memory and on disk.
// ByteLayout produces the expected bytes and also the error expected for a cut at a given length;
// the tests feed these bytes to the reader and compare the writer's output with them. Reads,
// writes and count changes give a result that tests false on success and true on failure, and
// failed stream reads also leave their text in the global gStreamError. The rule behind most
// checks is that every translation and rotation table holds one key per frame.
const QString kNodeLengthMessage =
    QStringLiteral("nodeLength is different value than initialNodeLength. They should be the same.");

// Builds the 44 bytes that open a block: seven int32 values (28), then a float, three uint16, a
// float and a uint16 (16). The node count is written twice, and a negative initialNodes repeats
// nodes, so a mismatch needs an explicit value such as 10 against 9.
ByteLayout BlockHeader(qint32 id, qint32 frames, qint32 nodes, qint32 translations, qint32 rotations,
                       qint32 actions, qint32 initialNodes = -1)
{
    ByteLayout b;
    b.i32(id).i32(frames).i32(nodes).i32(initialNodes < 0 ? nodes : initialNodes);
    b.i32(translations).i32(rotations).i32(actions);
    b.f32(0.5f).u16(3).u16(4).u16(5).f32(30.0f).u16(1);
    return b;
}

// Two blocks: one with every kind of record and awkward floats, one with no frames and
// three empty translation tables.
ByteLayout RichFile()
{
    ByteLayout file;
    file.i32(9).i32(2);
    file.append(BlockHeader(7, 2, 2, 1, 2, 1));
    // The table indexes of both nodes come first, then the initial transforms of both. Node 0 uses
    // translation table 0 and rotation table 1; node 1 has 0xFFFF for its translation and rotation
    // table 0.
    file.u16(0).u16(1).u16(0xFFFF).u16(0);
    file.vec({1, 2, 3}).vec({0, 0, 0, 1}).vec({-1, -2, -3}).vec({0.5f, 0.5f, 0.5f, 0.5f});
    // The two frame times are a negative zero and a NaN with a payload. A reader or writer that
    // normalized floats would change these bits.
    file.f32(-0.0f).floatBits(0x7FC01234);
    // One translation table of two keys, then two rotation tables of two keys. The first key holds
    // denormal values, which flushing to zero would lose.
    file.vec({FloatFromBits(1), 1e-40f, 4}).vec({5, 6, 7});
    file.vec({0, 0, 0, 1}).vec({0, 1, 0, 0}).vec({1, 0, 0, 0}).vec({0, 0, 1, 0});
    file.u16(1).u16(12).u16(0).vec({0.25f, 0.5f, 0.75f}).vec({1, 2, 3, 4}).vec({5, 6, 7, 8});
    file.append(BlockHeader(-2, 0, 1, 3, 0, 0));
    file.u16(0xFFFF).u16(0xFFFF).vec({0, 0, 0}).vec({0, 0, 0, 1});
    return file;
}

// The rule that frames and tables must keep in step. A failed QCOMPARE here records the failure
// but returns from this helper alone, so the calling test runs on.
void VerifyTablesHoldOneKeyPerFrame(const AnimBlock& block)
{
    for (const QVector<QVector3D>& table : block.translations)
        QCOMPARE(table.size(), block.frames.size());
    for (const QVector<QVector4D>& table : block.rotations)
        QCOMPARE(table.size(), block.frames.size());
}

// A block of 3 frames with two translation and one rotation table of distinct keys.
void FillBlock(AnimBlock& block)
{
    // The last keys differ between tables, {3, 3, 3} and {6, 6, 6}, so a test can tell which table
    // a repeated key came from.
    block.frames = {0.1f, 0.2f, 0.3f};
    block.translations = {{{1, 1, 1}, {2, 2, 2}, {3, 3, 3}}, {{4, 4, 4}, {5, 5, 5}, {6, 6, 6}}};
    block.rotations = {{{0, 0, 0, 1}, {0, 1, 0, 0}, {1, 0, 0, 0}}};
}

} // namespace

class TestAnimFile : public QObject
{
    Q_OBJECT

private slots:
    void blocksForAMeshAndCompatibility();
    void smallestBlockFileIsExact();
    void richFileRoundTripsByteForByte();
    void everyPrefixFailsWithTheCutValuesMessage();
    void countsThatFail_data();
    void countsThatFail();
    void tablesWithoutFramesTakeNoBytes();
    void framelessTablesOfAFileAreBounded();
    void failedReadsKeepWholeBlocksOnly();
    void fileLevelCases();
    void writerRefusesUnreadableDocuments();
    void saveCopyIsInUnsignedIdOrder();
    void copiesAreDeep();
    void countOperations();
    void countOperationsGrowFromNothing();
    void countOperationsRefuseHugeCounts();
};

// A block built for a mesh gets one node per mesh node, with 0xFFFF in both indexes and an
// identity rotation, plus two frames at time 0 and no tables.
void TestAnimFile::blocksForAMeshAndCompatibility()
{
    SkinnedMesh mesh;
    for (int i = 0; i < 12; ++i)
        mesh.nodes.append(new SkinnedMeshNode());
    AnimBlock block(mesh);
    QCOMPARE(block.nodes.size(), 12);
    for (const AnimNode* node : block.nodes) {
        QCOMPARE(node->translationIndex, quint16(0xFFFF));
        QCOMPARE(node->rotationIndex, quint16(0xFFFF));
        QCOMPARE(node->initialRotation, QVector4D(0, 0, 0, 1));
    }
    QCOMPARE(block.frames, (QVector<float>{0.0f, 0.0f}));
    QVERIFY(block.translations.isEmpty() && block.rotations.isEmpty() && block.actions.isEmpty());
    QCOMPARE(block.animID, -1);
    QCOMPARE(block.frameScale, 1.0f);
    QCOMPARE(block.speed, 15.0f);

    AnimFile anim;
    // A document without blocks fits no mesh. Otherwise the first block's node count decides: 12
    // against 12 fits, 12 against 13 does not, and 0 against 0 does.
    QVERIFY(!anim.IsCompatibleWith(mesh));
    anim.blocks.append(new AnimBlock(mesh));
    anim.blocks.append(new AnimBlock()); // later blocks are not compared
    QVERIFY(anim.IsCompatibleWith(mesh));
    mesh.nodes.append(new SkinnedMeshNode());
    QVERIFY(!anim.IsCompatibleWith(mesh));
    SkinnedMesh boneless;
    AnimFile nodeless;
    nodeless.blocks.append(new AnimBlock());
    QVERIFY(nodeless.IsCompatibleWith(boneless));
}

// Pins the format with the smallest useful block, written field by field, so that an error made
// alike in reader and writer cannot hide in a round trip.
void TestAnimFile::smallestBlockFileIsExact()
{
    AnimFile anim;
    AnimBlock* block = new AnimBlock();
    anim.blocks.append(block);
    block->animID = 3;
    block->nodes.append(new AnimNode());
    block->nodes[0]->translationIndex = 0;
    block->nodes[0]->initialTranslation = QVector3D(1, 2, 3);
    block->frames = {0.0f, 1.5f};
    block->translations = {{{1, 0, 0}, {2, 0, 0}}};
    block->rotations = {{{0, 0, 0, 1}, {0, 0, 1, 0}}};

    ByteLayout expected;
    expected.i32(2).i32(1);
    expected.i32(3).i32(2).i32(1).i32(1).i32(1).i32(1).i32(0);
    expected.f32(1.0f).u16(0).u16(0).u16(0).f32(15.0f).u16(0);
    expected.u16(0).u16(0xFFFF).vec({1, 2, 3}).vec({0, 0, 0, 1});
    expected.f32(0.0f).f32(1.5f).vec({1, 0, 0}).vec({2, 0, 0}).vec({0, 0, 0, 1}).vec({0, 0, 1, 0});
    // The sum is 8 for version and block count, 44 for the block header, 4 for the indexes, 28 for
    // the initial transform, 8 for the frames, 24 for the translations and 32 for the rotations.
    QCOMPARE(expected.size(), 148);
    QCOMPARE(WriteToBytes(anim), expected.bytes());

    AnimFile back;
    QVERIFY(!ReadFromBytes(back, expected.bytes()));
    QCOMPARE(back.blocks.size(), 1);
    QCOMPARE(back.blocks[0]->nodes[0]->initialTranslation, QVector3D(1, 2, 3));
    QCOMPARE(back.blocks[0]->rotations, block->rotations);
    QCOMPARE(WriteToBytes(back), expected.bytes());
}

void TestAnimFile::richFileRoundTripsByteForByte()
{
    const ByteLayout rich = RichFile();
    AnimFile anim;
    QVERIFY(!ReadFromBytes(anim, rich.bytes()));
    QCOMPARE(anim.version, 9);
    QCOMPARE(anim.blocks.size(), 2);
    const AnimBlock& first = *anim.blocks[0];
    QCOMPARE(first.nodes[1]->translationIndex, quint16(0xFFFF));
    QCOMPARE(first.nodes[1]->initialRotation, QVector4D(0.5f, 0.5f, 0.5f, 0.5f));
    // The bits are compared because a NaN never equals itself, while -0.0 equals 0.0 and a lost
    // sign would pass.
    QCOMPARE(BitsOf(first.frames[0]), 0x80000000u);
    QCOMPARE(BitsOf(first.frames[1]), 0x7FC01234u);
    QCOMPARE(BitsOf(first.translations[0][0].x()), 1u);
    QCOMPARE(first.actions[0]->eventType, quint16(12));
    // The eight arguments come from the action's last two groups of four floats, in file order.
    QCOMPARE(first.actions[0]->args, (QVector<float>{1, 2, 3, 4, 5, 6, 7, 8}));
    QCOMPARE(anim.blocks[1]->translations.size(), 3);
    QCOMPARE(anim.blocks[1]->animID, -2);

    // Bytes after the last block are not part of the document.
    AnimFile trailing;
    QVERIFY(!ReadFromBytes(trailing, rich.bytes() + "trailing"));
    QCOMPARE(WriteToBytes(trailing), rich.bytes());

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rich.anim"));
    QVERIFY(!anim.Write(path));
    QCOMPARE(ReadAll(path), rich.bytes());
    AnimFile fromDisk;
    QVERIFY(!fromDisk.Read(path));
    QCOMPARE(WriteToBytes(fromDisk), rich.bytes());
}

// Cuts the file after every possible number of bytes from 0 to one short of the whole. The
// expected message depends on the type of the value that the cut falls in.
void TestAnimFile::everyPrefixFailsWithTheCutValuesMessage()
{
    const ByteLayout rich = RichFile();
    for (int length = 0; length < rich.size(); ++length) {
        AnimFile anim;
        QVERIFY2(ReadFromBytes(anim, rich.bytes().left(length)), qPrintable(QString::number(length)));
        QCOMPARE(gStreamError, rich.messageForPrefix(length));
        // A failed read may leave earlier blocks behind, but each must be consistent.
        for (const AnimBlock* block : anim.blocks)
            VerifyTablesHoldOneKeyPerFrame(*block);
    }
}

// Rows with a default QString are refused because of the count itself. The others name the message
// of the read that fails first.
void TestAnimFile::countsThatFail_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error");

    const auto file = [](const ByteLayout& block) { return ByteLayout().i32(2).i32(1).append(block); };
    const QString uint16Message =
        QStringLiteral("Attempting to read uint16 value from file, but reached end of file.");

    QTest::newRow("negative blocks") << ByteLayout().i32(2).i32(-1).bytes() << QString();
    QTest::newRow("negative frames") << file(BlockHeader(0, -1, 0, 0, 0, 0)).bytes() << QString();
    QTest::newRow("negative nodes") << file(BlockHeader(0, 0, -1, 0, 0, 0)).bytes() << QString();
    QTest::newRow("negative translations") << file(BlockHeader(0, 0, 0, -1, 0, 0)).bytes() << QString();
    QTest::newRow("negative rotations") << file(BlockHeader(0, 0, 0, 0, -1, 0)).bytes() << QString();
    QTest::newRow("negative actions") << file(BlockHeader(0, 0, 0, 0, 0, -1)).bytes() << QString();
    // One more than the 65,535 tables that a block without frames may have. Such tables take no
    // bytes, so running out of data could never stop the count.
    QTest::newRow("frameless, 65536 translations")
        << file(BlockHeader(0, 0, 0, 65536, 0, 0)).bytes() << QString();
    QTest::newRow("frameless, 2^31-1 rotations")
        << file(BlockHeader(0, 0, 0, 0, 0x7FFFFFFF, 0)).bytes() << QString();
    // Ten nodes would need 40 bytes of indexes and 280 of transforms. The 32 and 400 bytes added
    // here exceed that, so the end of the data cannot be the cause of the failure.
    QTest::newRow("nodeLength mismatch")
        << file(BlockHeader(0, 0, 10, 0, 0, 0, 9)).append(ByteLayout().vec({0, 0, 0, 0, 0, 0, 0, 0})).bytes()
               + QByteArray(400, '\0')
        << kNodeLengthMessage;
    // Counts far beyond the data fail on the first value the data cuts, sizing nothing.
    QTest::newRow("2^31-1 blocks")
        << ByteLayout().i32(2).i32(0x7FFFFFFF).bytes()
        << QStringLiteral("Attempting to read int32 value from file, but reached end of file.");
    QTest::newRow("2^31-1 nodes") << file(BlockHeader(0, 0, 0x7FFFFFFF, 0, 0, 0)).bytes() << uint16Message;
    QTest::newRow("2^31-1 actions") << file(BlockHeader(0, 0, 0, 0, 0, 0x7FFFFFFF)).bytes() << uint16Message;
    QTest::newRow("2^31-1 frames, one table")
        << file(BlockHeader(0, 0x7FFFFFFF, 0, 1, 0, 0)).bytes()
        << QStringLiteral("Attempting to read float value from file, but reached end of file.");
    // With frames present, 65,536 tables are not refused up front as in the row above for no
    // frames. The data holds one of the frame times, and the read of the second one fails.
    QTest::newRow("65536 frames of 65536 tables")
        << file(BlockHeader(0, 65536, 0, 65536, 65536, 0)).append(ByteLayout().f32(1)).bytes()
        << QStringLiteral("Attempting to read float value from file, but reached end of file.");
}

void TestAnimFile::countsThatFail()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    AnimFile anim;
    QVERIFY(ReadFromBytes(anim, bytes));
    QCOMPARE(gStreamError, error);
    // The one block never became complete, so it is not kept.
    QVERIFY(anim.blocks.isEmpty());
}

// 65,535 tables is the largest count accepted for a block without frames. The reader must still
// create the empty tables, or writing the document back would lose their count.
void TestAnimFile::tablesWithoutFramesTakeNoBytes()
{
    ByteLayout bytes;
    bytes.i32(2).i32(1).append(BlockHeader(0, 0, 0, 65535, 3, 0));
    AnimFile anim;
    QVERIFY(!ReadFromBytes(anim, bytes.bytes()));
    QCOMPARE(anim.blocks[0]->translations.size(), 65535);
    QCOMPARE(anim.blocks[0]->rotations.size(), 3);
    VerifyTablesHoldOneKeyPerFrame(*anim.blocks[0]);
    QCOMPARE(WriteToBytes(anim), bytes.bytes());

    // Each frameless block may hold 65,535 tables of a kind, whatever the blocks before.
    const QByteArray two = QByteArray::fromHex("02000000" "02000000"
                                               "00000000000000000000000000000000" "ffff0000"
                                               "000000000000000000000000000000000000000000000000"
                                               "00000000000000000000000000000000" "01000000"
                                               "000000000000000000000000000000000000000000000000");
    // 8 bytes of file header and two blocks of 44 bytes, with nothing stored for the tables.
    QCOMPARE(two.size(), 96);
    QVERIFY(!ReadFromBytes(anim, two));
    QCOMPARE(anim.blocks.size(), 2);
    QCOMPARE(anim.blocks[0]->translations.size(), 65535);
    QCOMPARE(anim.blocks[1]->translations.size(), 1);
    QCOMPARE(WriteToBytes(anim), two);
}

void TestAnimFile::framelessTablesOfAFileAreBounded()
{
    // 32 full frameless blocks fit the file's budget; a file of 440 kB holding ten
    // thousand such blocks asks for ten gigabytes of empty tables and fails once the
    // budget is spent.
    const auto file = [](int blocks) {
        // Every block is a bare 44-byte header asking for 65,535 tables of both kinds, that is
        // 131,070 tables for no further data.
        return ByteLayout().i32(2).i32(blocks).bytes()
            + BlockHeader(0, 0, 0, 65535, 65535, 0).bytes().repeated(blocks);
    };
    AnimFile anim;
    // 32 such blocks make 4,194,240 tables, which the budget has to allow.
    QVERIFY(!ReadFromBytes(anim, file(32)));
    QCOMPARE(anim.blocks.size(), 32);

    const QByteArray hostile = file(10000);
    QCOMPARE(hostile.size(), 440008);
    QVERIFY(ReadFromBytes(anim, hostile));
    // The budget ran out, not the data, so there is no stream message to report.
    QVERIFY(gStreamError.isEmpty());
    // Counts what the failed read kept: the blocks it leaves behind must stay within the budget
    // too.
    qint64 tables = 0;
    for (const AnimBlock* block : anim.blocks)
        tables += block->translations.size() + block->rotations.size();
    QVERIFY(tables <= AnimFile::kMaxFramelessTables);
}

// The read replaces the block that was there before. The first block of the file stays because it
// was complete, and the half-read second one is dropped, while the version is kept from the file
// header.
void TestAnimFile::failedReadsKeepWholeBlocksOnly()
{
    const ByteLayout rich = RichFile();
    AnimFile anim;
    anim.blocks.append(new AnimBlock());
    // Cut inside the second block's initial transform.
    QVERIFY(ReadFromBytes(anim, rich.bytes().left(rich.size() - 8)));
    QCOMPARE(anim.version, 9);
    QCOMPARE(anim.blocks.size(), 1);
    QCOMPARE(anim.blocks[0]->animID, 7);
    VerifyTablesHoldOneKeyPerFrame(*anim.blocks[0]);
}

void TestAnimFile::fileLevelCases()
{
    QTemporaryDir dir;
    AnimFile anim;
    anim.blocks.append(new AnimBlock());
    gStreamError = QStringLiteral("earlier");
    // A file that cannot be opened changes nothing: the document keeps its block and gStreamError
    // its earlier text. Empty data is different, as that read starts, clears the blocks and fails
    // on the first int32.
    QVERIFY(anim.Read(dir.filePath(QStringLiteral("missing.anim"))));
    QCOMPARE(anim.blocks.size(), 1);
    QCOMPARE(gStreamError, QStringLiteral("earlier"));

    QVERIFY(ReadFromBytes(anim, QByteArray()));
    QCOMPARE(gStreamError, QStringLiteral("Attempting to read int32 value from file, but reached end of file."));
    QVERIFY(anim.blocks.isEmpty());

    // A file with zero blocks is valid to read, although the writer refuses a document without
    // blocks.
    QVERIFY(!ReadFromBytes(anim, ByteLayout().i32(4).i32(0).bytes()));
    QCOMPARE(anim.version, 4);
    QVERIFY(anim.blocks.isEmpty());
}

void TestAnimFile::writerRefusesUnreadableDocuments()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("keep.anim"));
    // The old content shows whether a refused write touched the file, so the checks have to come
    // before the file is opened for writing.
    QVERIFY(WriteAll(path, "old"));

    AnimFile empty;
    QVERIFY(empty.Write(path));

    // The unary plus turns each lambda into a function pointer. Lambdas have distinct types, and
    // the list needs a single one.
    const auto breakers = {
        +[](AnimBlock& block) { block.translations[1].removeLast(); },
        +[](AnimBlock& block) { block.rotations[0].append(QVector4D()); },
        +[](AnimBlock& block) { block.actions[0]->args.removeLast(); },
        +[](AnimBlock& block) { block.frames.append(0.0f); },
    };
    for (const auto breakBlock : breakers) {
        AnimFile anim;
        AnimBlock* block = new AnimBlock();
        anim.blocks.append(block);
        FillBlock(*block);
        block->actions.append(new AnimAction());
        // Proves that the block could be written before it was broken, so the refusal below comes
        // from that one change.
        QVERIFY(!WriteToBytes(anim).isEmpty());
        breakBlock(*block);
        QVERIFY(anim.Write(path));
    }
    QCOMPARE(ReadAll(path), QByteArray("old"));
    // A refused write must not leave an empty file at a new path either.
    QVERIFY(AnimFile().Write(dir.filePath(QStringLiteral("none.anim"))));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("none.anim"))));
}

// Compared as unsigned numbers, -2 is 0xFFFFFFFE and -1 is 0xFFFFFFFF, so both sort after 7. A
// signed comparison would put them first.
void TestAnimFile::saveCopyIsInUnsignedIdOrder()
{
    AnimFile anim;
    for (qint32 id : {5, -1, 0, -2, 7}) {
        anim.blocks.append(new AnimBlock());
        anim.blocks.last()->animID = id;
    }
    // Saving writes a sorted copy; the open document keeps the user's order.
    AnimFile copy;
    copy.CopyFrom(anim);
    copy.SortBlocksByAnimID();
    QVector<qint32> sorted, original;
    for (const AnimBlock* block : copy.blocks)
        sorted.append(block->animID);
    for (const AnimBlock* block : anim.blocks)
        original.append(block->animID);
    QCOMPARE(sorted, (QVector<qint32>{0, 5, 7, -2, -1}));
    QCOMPARE(original, (QVector<qint32>{5, -1, 0, -2, 7}));
}

void TestAnimFile::copiesAreDeep()
{
    AnimFile source;
    source.version = 6;
    AnimBlock* block = new AnimBlock();
    source.blocks.append(block);
    block->animID = 42;
    block->loopFrame = 9;
    block->nodes.append(new AnimNode());
    block->actions.append(new AnimAction());
    block->frames = {1, 2};
    block->translations = {{{1, 1, 1}}}; // a table of its own length is copied as it is

    AnimFile copy;
    copy.blocks.append(new AnimBlock());
    copy.CopyFrom(source);
    QCOMPARE(copy.version, 6);
    QCOMPARE(copy.blocks.size(), 1);
    const AnimBlock& copied = *copy.blocks[0];
    QCOMPARE(copied.animID, 42);
    QCOMPARE(copied.loopFrame, quint16(9));
    QCOMPARE(copied.translations[0].size(), 1);
    // The blocks hold pointers to nodes and actions, so copying the lists alone would share the
    // objects. The change made to the copy below must not reach the source.
    QVERIFY(copied.nodes[0] != block->nodes[0] && copied.actions[0] != block->actions[0]);
    copied.actions[0]->args[0] = 5.0f;
    QCOMPARE(block->actions[0]->args[0], 0.0f);

    // Copying an empty document also clears the blocks and resets the version to the default of 2.
    copy.CopyFrom(AnimFile());
    QVERIFY(copy.blocks.isEmpty());
    QCOMPARE(copy.version, 2);
}

void TestAnimFile::countOperations()
{
    AnimBlock block;
    FillBlock(block);
    block.nodes.append(new AnimNode());
    block.nodes[0]->translationIndex = 1;

    QVERIFY(!block.SetFrameCount(5));
    VerifyTablesHoldOneKeyPerFrame(block);
    // New frame times are 0, while new keys repeat the last key of their own table. Growing from 3
    // to 5 frames leaves {6, 6, 6} at indexes 2, 3 and 4.
    QCOMPARE(block.frames, (QVector<float>{0.1f, 0.2f, 0.3f, 0.0f, 0.0f}));
    QCOMPARE(block.translations[1].mid(2), (QVector<QVector3D>(3, {6, 6, 6})));
    QCOMPARE(block.rotations[0].mid(2), (QVector<QVector4D>(3, {1, 0, 0, 0})));

    // Shrinking cuts from the end, so the first two frames and keys stay as they were.
    QVERIFY(!block.SetFrameCount(2));
    VerifyTablesHoldOneKeyPerFrame(block);
    QCOMPARE(block.frames, (QVector<float>{0.1f, 0.2f}));
    QCOMPARE(block.translations[0], (QVector<QVector3D>{{1, 1, 1}, {2, 2, 2}}));

    QVERIFY(!block.SetTranslationCount(4));
    VerifyTablesHoldOneKeyPerFrame(block);
    // Added tables are copies of the last existing one, cut to two keys by the step before.
    QCOMPARE(block.translations[2], block.translations[1]);
    QCOMPARE(block.translations[3], block.translations[1]);

    QVERIFY(!block.SetTranslationCount(1));
    VerifyTablesHoldOneKeyPerFrame(block);
    QCOMPARE(block.translations.size(), 1);
    QCOMPARE(block.nodes[0]->translationIndex, quint16(1)); // indexes are not adjusted

    // Going through 0 leaves no rotation table to copy, so the two new ones are filled with
    // identity rotations, one for each of the two frames.
    QVERIFY(!block.SetRotationCount(0));
    QVERIFY(!block.SetRotationCount(2));
    VerifyTablesHoldOneKeyPerFrame(block);
    QCOMPARE(block.rotations[1], (QVector<QVector4D>(2, {0, 0, 0, 1})));

    QVERIFY(!block.SetFrameCount(2)); // the current count changes nothing
    QCOMPARE(block.frames.size(), 2);
}

// With no earlier key or table to repeat, translations are filled with zeros and rotations with
// the identity (0, 0, 0, 1), as an all-zero vector is no valid rotation.
void TestAnimFile::countOperationsGrowFromNothing()
{
    AnimBlock block;
    block.translations.resize(2);
    block.rotations.resize(1);
    QVERIFY(!block.SetFrameCount(3));
    VerifyTablesHoldOneKeyPerFrame(block);
    QCOMPARE(block.translations[1], (QVector<QVector3D>(3, {0, 0, 0})));
    QCOMPARE(block.rotations[0], (QVector<QVector4D>(3, {0, 0, 0, 1})));

    QVERIFY(!block.SetTranslationCount(0));
    QVERIFY(!block.SetTranslationCount(2));
    VerifyTablesHoldOneKeyPerFrame(block);
    QCOMPARE(block.translations[0], (QVector<QVector3D>(3, {0, 0, 0})));

    // Without frames the tables still count: five rotation tables are created, all of them empty.
    QVERIFY(!block.SetFrameCount(0));
    QVERIFY(!block.SetRotationCount(5));
    VerifyTablesHoldOneKeyPerFrame(block);
    QCOMPARE(block.rotations.size(), 5);
}

void TestAnimFile::countOperationsRefuseHugeCounts()
{
    AnimBlock block;
    FillBlock(block);
    // These copies stay as they are while the block changes, because QVector detaches shared data
    // on the first write.
    const QVector<float> frames = block.frames;
    const QVector<QVector<QVector3D>> translations = block.translations;
    const QVector<QVector<QVector4D>> rotations = block.rotations;
    const auto unchanged = [&] {
        return block.frames == frames && block.translations == translations && block.rotations == rotations;
    };

    // 65,536 is the first count above the limit and -1 lies below the range. A refusal must leave
    // all three lists as they were, not half resized.
    for (int count : {65536, 2147483647, -1}) {
        QVERIFY(block.SetFrameCount(count));
        QVERIFY(block.SetTranslationCount(count));
        QVERIFY(block.SetRotationCount(count));
        QVERIFY(unchanged());
    }
    // Within the count limit but beyond any memory: 65,535 frames of 65,535 tables.
    QVERIFY(!block.SetFrameCount(65535));
    // This would take 65,535 x 65,535 keys of 12 bytes, about 51 GB, although both counts are
    // allowed on their own. The refusal must keep the two tables at their 65,535 keys.
    QVERIFY(block.SetTranslationCount(65535));
    VerifyTablesHoldOneKeyPerFrame(block);
    QCOMPARE(block.translations.size(), 2);
}

QTEST_GUILESS_MAIN(TestAnimFile)
#include "tst_animfile.moc"
