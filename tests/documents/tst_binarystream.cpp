// The little-endian binary stream: encodings, the first-error rule with its messages
// (a value cut by the end of the data fails like one that finds no byte), floats bit for
// bit, the count check against the bytes left, and the save-file commit.

#include "documents/binarystream.h"
#include "testsupport.h"

#include <QBuffer>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <limits>

namespace {

using vt::test::BitsOf;
using vt::test::EndOfDataMessage;
using vt::test::FloatFromBits;

// A stream over bytes in memory, ended when the object goes.
class ReadingStream
{
public:
    // buffer_ keeps the address of data_, so the bytes are copied into data_ before open() and the
    // object can't be moved while the stream runs. The copy also lets a test pass a temporary
    // array.
    explicit ReadingStream(const QByteArray& bytes) : buffer_(&data_)
    {
        data_ = bytes;
        buffer_.open(QIODevice::ReadOnly);
        BeginStream(&buffer_);
    }
    ~ReadingStream() { EndStream(); }

private:
    // Declared before buffer_ because members are destroyed in reverse order: the buffer goes
    // first, then the bytes it points to. The destructor body ends the stream before either of
    // them.
    QByteArray data_;
    QBuffer buffer_;
};

// The bytes that `write` puts into a fresh stream.
QByteArray Written(const std::function<void()>& write)
{
    // This array just gives the buffer something to open. The result comes from StreamOutput(), so
    // nothing has to be committed to the device.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Declared after the buffer, so the stream ends before its device goes. The returned array is
    // built before either is destroyed.
    StreamScope stream(&buffer);
    write();
    return StreamOutput();
}

using Reader = std::function<void()>;

} // namespace

// Qt Test keeps table values in QVariant-like storage, which needs a registered type. Without this
// line addColumn<Reader> and QFETCH(Reader, ...) would not compile.
Q_DECLARE_METATYPE(Reader)

class TestBinaryStream : public QObject
{
    Q_OBJECT

private slots:
    void encodesLittleEndian();
    void outputGrowsAndCanBeTakenMidway();
    void cutOrMissingValueRecordsItsTypeOnce_data();
    void cutOrMissingValueRecordsItsTypeOnce();
    void vectorStopsAtTheMissingComponent();
    void stringsEndAtZeroOrAtTheEndOfData();
    void bytesReadSignedAndUnsigned();
    void floatsKeepEveryBit_data();
    void floatsKeepEveryBit();
    void errorLifetime();
    void countsAreCheckedAgainstBytesLeft_data();
    void countsAreCheckedAgainstBytesLeft();
    void writableStrings_data();
    void writableStrings();
    void commitReplacesOnlyOnSuccess();
};

void TestBinaryStream::encodesLittleEndian()
{
    // Pins the exact bytes first and then reads them back, so a matching mistake in a writer and
    // its reader can't hide. The 51 bytes are 4 + 2 + 1 + 4 for the scalars, 8 + 12 + 16 for the
    // vectors and 3 + 1 for the strings.
    const QByteArray bytes = Written([] {
        WriteInt32(0x01020304);
        WriteInt16(0xA1B2);
        WriteInt8(0xFF);
        WriteFloat(1.0f);
        WriteVec2(QVector2D(1.0f, -2.0f));
        WriteVec3(QVector3D(0.0f, 0.5f, 2.0f));
        WriteVec4(QVector4D(1.0f, 1.0f, 1.0f, -1.0f));
        // A string is one Latin-1 byte per character and a closing zero, with no length in front:
        // this one gives 61 e9 00, and the empty one below gives a single 00.
        WriteString(QString::fromLatin1("a\xe9"));
        WriteString(QString());
    });
    QCOMPARE(bytes.toHex(' '),
             QByteArray("04 03 02 01 b2 a1 ff 00 00 80 3f "
                        "00 00 80 3f 00 00 00 c0 "
                        "00 00 00 00 00 00 00 3f 00 00 00 40 "
                        "00 00 80 3f 00 00 80 3f 00 00 80 3f 00 00 80 bf "
                        "61 e9 00 00"));

    // Written has already ended its own stream here. The read functions take no stream argument,
    // so the calls below all work on the one begun on this line, in the order of the writes.
    ReadingStream stream(bytes);
    QCOMPARE(ReadInt32(), 0x01020304);
    QCOMPARE(ReadUInt16(), quint16(0xA1B2));
    // The byte written as 0xFF comes back as -1, since this reader is the signed one.
    QCOMPARE(ReadInt8(), qint8(-1));
    QCOMPARE(ReadFloat(), 1.0f);
    QCOMPARE(ReadVec2(), QVector2D(1.0f, -2.0f));
    QCOMPARE(ReadVec3(), QVector3D(0.0f, 0.5f, 2.0f));
    QCOMPARE(ReadVec4(), QVector4D(1.0f, 1.0f, 1.0f, -1.0f));
    QCOMPARE(ReadString(), QString::fromLatin1("a\xe9"));
    QCOMPARE(ReadString(), QString());
    QCOMPARE(StreamBytesLeft(), 0);
    QVERIFY(!StreamHasError());
}

void TestBinaryStream::outputGrowsAndCanBeTakenMidway()
{
    // Output is gathered even with no device behind the stream, so writing and StreamOutput() work
    // with a null pointer.
    StreamScope stream(nullptr);
    WriteInt32(1);
    // Taken as a copy, so the 200000 bytes written afterwards must not show up in it. The
    // comparison below expects the first four bytes alone.
    const QByteArray early = StreamOutput();
    for (int i = 0; i < 100000; ++i)
        WriteInt16(quint16(i));
    const QByteArray& all = StreamOutput();
    QCOMPARE(early, QByteArray("\x01\0\0\0", 4));
    QCOMPARE(all.size(), 4 + 200000);
    // The two values around the 16-bit limit: 65534 is fe ff and 65535 is ff ff. After them the
    // cast wraps to 0.
    QCOMPARE(all.mid(4 + 2 * 65534, 4), QByteArray("\xfe\xff\xff\xff", 4));
    // The last value is 99999 - 65536 = 34463 = 0x869F, stored low byte first.
    QCOMPARE(all.right(2), QByteArray("\x9f\x86", 2));
}

void TestBinaryStream::cutOrMissingValueRecordsItsTypeOnce_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Reader>("read");
    QTest::addColumn<QString>("message");

    // Each reader does its own comparison, because the value types differ and the table has one
    // column for them all. A failed QCOMPARE leaves just the lambda, but Qt Test still records the
    // failure.
    const Reader readFloat = [] { QCOMPARE(ReadFloat(), 0.0f); };
    const Reader readInt32 = [] { QCOMPARE(ReadInt32(), 0); };
    const Reader readUInt16 = [] { QCOMPARE(ReadUInt16(), quint16(0)); };
    const Reader readInt8 = [] { QCOMPARE(ReadInt8(), qint8(0)); };
    const Reader readUInt8 = [] { QCOMPARE(ReadUInt8(), quint8(0)); };
    const Reader readString = [] { QCOMPARE(ReadString(), QString()); };

    QTest::newRow("float, no data") << QByteArray() << readFloat << EndOfDataMessage("float");
    QTest::newRow("float, 3 bytes") << QByteArray(3, 'x') << readFloat << EndOfDataMessage("float");
    QTest::newRow("int32, no data") << QByteArray() << readInt32 << EndOfDataMessage("int32");
    QTest::newRow("int32, 2 bytes") << QByteArray(2, 'x') << readInt32 << EndOfDataMessage("int32");
    QTest::newRow("uint16, no data") << QByteArray() << readUInt16 << EndOfDataMessage("uint16");
    QTest::newRow("uint16, 1 byte") << QByteArray(1, 'x') << readUInt16 << EndOfDataMessage("uint16");
    QTest::newRow("int8, no data") << QByteArray() << readInt8 << EndOfDataMessage("int8");
    QTest::newRow("uint8, no data") << QByteArray() << readUInt8 << EndOfDataMessage("uint8");
    // A string is read a byte at a time up to its zero, so the message names the byte type and not
    // a string type.
    QTest::newRow("string, no data") << QByteArray() << readString << EndOfDataMessage("uint8");
    // Vectors are read float by float, so the message names the component's type. It is the same
    // for two components as for four.
    QTest::newRow("vec2, no data") << QByteArray() << Reader([] { QCOMPARE(ReadVec2(), QVector2D()); })
                                   << EndOfDataMessage("float");
    QTest::newRow("vec4, no data") << QByteArray() << Reader([] { QCOMPARE(ReadVec4(), QVector4D()); })
                                   << EndOfDataMessage("float");
}

void TestBinaryStream::cutOrMissingValueRecordsItsTypeOnce()
{
    QFETCH(QByteArray, bytes);
    QFETCH(Reader, read);
    QFETCH(QString, message);

    // Begins with an empty error, so the message compared below can't be left over from the row
    // before.
    ReadingStream stream(bytes);
    read();
    QCOMPARE(gStreamError, message);
    // Nothing is left even when the data held part of a value: after a failed float on 3 bytes the
    // count is 0, not 3.
    QCOMPARE(StreamBytesLeft(), 0);
    // Every later read returns zero and leaves the first message.
    QCOMPARE(ReadInt32(), 0);
    QCOMPARE(ReadString(), QString());
    QCOMPARE(ReadVec3(), QVector3D());
    // The three reads above would each have failed with a type of their own, so an unchanged
    // message shows that the first error wins.
    QCOMPARE(gStreamError, message);
}

void TestBinaryStream::vectorStopsAtTheMissingComponent()
{
    // Seven bytes: a whole float for x and three stray bytes where y should be. They must not leak
    // into y, and x must survive the failure.
    const QByteArray bytes = Written([] { WriteFloat(2.5f); }) + QByteArray(3, '\x7f');
    ReadingStream stream(bytes);
    QCOMPARE(ReadVec3(), QVector3D(2.5f, 0.0f, 0.0f));
    QCOMPARE(gStreamError, EndOfDataMessage("float"));
}

void TestBinaryStream::stringsEndAtZeroOrAtTheEndOfData()
{
    {
        // The length is given because the array holds a zero in the middle; without it the array
        // would end at "abc". Reading the string also consumes its zero, so the next byte read is
        // 5.
        ReadingStream stream(QByteArray("abc\0\x05", 5));
        QCOMPARE(ReadString(), QStringLiteral("abc"));
        QCOMPARE(ReadUInt8(), quint8(5));
        QVERIFY(!StreamHasError());
    }
    // Cut off: the characters read so far, and the message.
    ReadingStream stream(QByteArray("ab"));
    QCOMPARE(ReadString(), QStringLiteral("ab"));
    QCOMPARE(gStreamError, EndOfDataMessage("uint8"));
}

void TestBinaryStream::bytesReadSignedAndUnsigned()
{
    // The same byte twice, once for each reader: 255 unsigned, -1 signed.
    ReadingStream stream(QByteArray("\xff\xff", 2));
    QCOMPARE(ReadUInt8(), quint8(255));
    QCOMPARE(ReadInt8(), qint8(-1));
    QVERIFY(!StreamHasError());
}

void TestBinaryStream::floatsKeepEveryBit_data()
{
    // The table holds bit patterns instead of floats because a comparison of floats can't do this
    // job: NaN differs from itself, and -0.0 equals 0.0.
    QTest::addColumn<quint32>("bits");
    QTest::newRow("-0.0") << 0x80000000u;
    QTest::newRow("smallest denormal") << 0x00000001u;
    QTest::newRow("largest negative denormal") << 0x807FFFFFu;
    QTest::newRow("quiet NaN with payload") << 0x7FC12345u;
    // Arithmetic that quiets this NaN would give 0x7FC00001, so the row fails if a value is
    // computed with on its way instead of just moved.
    QTest::newRow("signalling NaN with payload") << 0x7F800001u;
    QTest::newRow("negative NaN") << 0xFFFFFFFFu;
    QTest::newRow("-infinity") << 0xFF800000u;
}

void TestBinaryStream::floatsKeepEveryBit()
{
    QFETCH(quint32, bits);
    const float value = FloatFromBits(bits);
    const QByteArray bytes = Written([value] {
        WriteFloat(value);
        WriteVec3(QVector3D(value, value, value));
    });
    // Ties the float's bytes to the integer encoding: the same 32 bits must give the same four
    // bytes, low byte first.
    QCOMPARE(bytes.left(4), Written([bits] { WriteInt32(qint32(bits)); }));

    ReadingStream stream(bytes);
    QCOMPARE(BitsOf(ReadFloat()), bits);
    const QVector3D vector = ReadVec3();
    QCOMPARE(BitsOf(vector.x()), bits);
    QCOMPARE(BitsOf(vector.z()), bits);
}

void TestBinaryStream::errorLifetime()
{
    EndStream();  // no stream: nothing happens
    {
        // Braces are needed: with round ones this line would declare a function that returns a
        // ReadingStream, and no stream would begin.
        ReadingStream stream{QByteArray()};
        // The value is dropped; the read is here to raise the error that has to outlive the
        // stream.
        ReadUInt16();
    }
    // Ending the stream keeps the error for the caller; the next begin empties it.
    QCOMPARE(gStreamError, EndOfDataMessage("uint16"));
    QVERIFY(StreamHasError());
    ReadingStream stream(QByteArray(4, '\0'));
    QVERIFY(!StreamHasError());
    // Four zero bytes are a valid 0. The result is the same as after a failed read, so a caller
    // must ask StreamHasError() to tell them apart.
    QCOMPARE(ReadInt32(), 0);
    QVERIFY(!StreamHasError());
}

void TestBinaryStream::countsAreCheckedAgainstBytesLeft_data()
{
    QTest::addColumn<qint64>("count");
    QTest::addColumn<qint64>("minimumBytes");
    QTest::addColumn<bool>("canHold");

    // 100 bytes are left.
    QTest::newRow("none") << qint64(0) << qint64(39) << true;
    QTest::newRow("exactly fits") << qint64(25) << qint64(4) << true;
    // 26 * 4 = 104 is more than the 100 bytes left but equals the whole data, so this row also
    // shows that bytes already read don't count.
    QTest::newRow("one too many") << qint64(26) << qint64(4) << false;
    QTest::newRow("negative") << qint64(-1) << qint64(1) << false;
    // 2147483647 * 39 is about 8.4e10, too large for 32 bits, so the check can't be done in int.
    QTest::newRow("largest int32") << qint64(std::numeric_limits<qint32>::max()) << qint64(39) << false;
    // Multiplied in 64 bits these two would wrap to 1, which seems to fit in 100 bytes. The check
    // has to refuse them without trusting such a product.
    QTest::newRow("largest int64") << std::numeric_limits<qint64>::max() << std::numeric_limits<qint64>::max()
                                   << false;
}

void TestBinaryStream::countsAreCheckedAgainstBytesLeft()
{
    QFETCH(qint64, count);
    QFETCH(qint64, minimumBytes);
    QFETCH(bool, canHold);

    ReadingStream stream(QByteArray(104, '\0'));
    // Uses up 4 of the 104 bytes, which leaves the 100 that the table is written for.
    ReadInt32();
    QCOMPARE(StreamBytesLeft(), 100);
    QCOMPARE(StreamCanHold(count, minimumBytes), canHold);
}

void TestBinaryStream::writableStrings_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("writable");
    QTest::newRow("empty") << QString() << true;
    QTest::newRow("ascii path") << QStringLiteral("textures/skin.png") << true;
    QTest::newRow("latin-1 letters") << QString::fromLatin1("\xe9\xff") << true;
    // A zero inside the text would be taken for its end when read back, so it can't be written.
    QTest::newRow("zero character") << QString(QChar(0)) << false;
    // U+0101 is past 0xFF and has no single Latin-1 byte.
    QTest::newRow("beyond latin-1") << QString(QChar(0x0101)) << false;
}

void TestBinaryStream::writableStrings()
{
    QFETCH(QString, text);
    QFETCH(bool, writable);
    QCOMPARE(IsWritableString(text), writable);
    // A refused text is not passed to WriteString; the test says nothing about what that would
    // write.
    if (!writable)
        return;
    const QByteArray bytes = Written([&text] { WriteString(text); });
    // One byte for each character and one for the closing zero. The empty text gives 1.
    QCOMPARE(bytes.size(), text.size() + 1);
    ReadingStream stream(bytes);
    QCOMPARE(ReadString(), text);
}

void TestBinaryStream::commitReplacesOnlyOnSuccess()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("file.bin"));
    // The old content is there to be replaced, so the first commit is tested over an existing file
    // and not just on a new name.
    QVERIFY(vt::test::WriteAll(path, "old"));
    {
        QSaveFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        StreamScope stream(&file);
        WriteInt32(7);
        QVERIFY(CommitStream(file));
    }
    QCOMPARE(vt::test::ReadAll(path), QByteArray("\x07\0\0\0", 4));

    // A folder put in the way after the open: the commit's rename fails, and that is a
    // failure that leaves no temporary file behind.
    const QString folder = dir.filePath(QStringLiteral("folder"));
    QSaveFile file(folder);
    // Must come before mkpath: QSaveFile won't open a name that is already a folder, and then the
    // test would never reach the commit.
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(QDir().mkpath(folder));
    StreamScope stream(&file);
    WriteInt32(7);
    QVERIFY(!CommitStream(file));
    QVERIFY(QFileInfo(folder).isDir());
    // The QSaveFile is still alive here, so its temporary file was removed by the failed commit
    // and not by the destructor.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("file.bin")});
}

// A core application without a window system is enough, since the vector classes of QtGui need no
// screen.
QTEST_GUILESS_MAIN(TestBinaryStream)
#include "tst_binarystream.moc"
