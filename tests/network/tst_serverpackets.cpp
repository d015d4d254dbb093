// The server query's packets: CRC-32 against zlib's, the scrambled framing, the two
// queries and the readers of both replies and their var-ints and var-strings.

#include "network/packets/serverpackets.h"

#include <QBuffer>
#include <QDataStream>
#include <QRandomGenerator>
#include <QtTest>

#include <zlib.h>

namespace {

// The reference side of the tests: zlib's crc32, started from 0, supplies the expected checksums,
// so Crc32 and ScramblePacket are never judged by their own arithmetic.
quint32 ZlibCrc(const QByteArray& bytes)
{
    // zlib takes unsigned bytes and a uInt length; the inputs here stay at a few thousand bytes,
    // so the narrowing loses nothing.
    return quint32(crc32(0, reinterpret_cast<const Bytef*>(bytes.constData()), uInt(bytes.size())));
}

// The framing written out from its description, on zlib's CRC: the checksum most
// significant byte first, then each payload byte XORed with key byte (index mod 4).
QByteArray FrameByHand(const QByteArray& payload, quint32 key)
{
    // The checksum covers the plain payload and is itself sent unscrambled, so it must be taken
    // before the XOR and stays outside it.
    const quint32 crc = ZlibCrc(payload);
    QByteArray packet;
    // Shifts 24, 16, 8, 0 emit 0xCBF43926 as CB F4 39 26.
    for (int shift = 24; shift >= 0; shift -= 8)
        packet.append(char(crc >> shift));
    // With key 0xA1B2C3D4, indexes 0 to 3 use A1, B2, C3, D4, and index 4 starts again at A1.
    for (int index = 0; index < payload.size(); ++index)
        packet.append(char(quint8(payload[index]) ^ quint8(key >> (24 - 8 * (index % 4)))));
    return packet;
}

// Prefixes the text with its length as a var-int: seven bits to a byte, lowest group first, the
// top bit set while more bytes follow. Length 200 gives 200 & 0x7F = 0x48 with the top bit, C8,
// then 200 >> 7 = 01.
QByteArray VarString(const QByteArray& text)
{
    QByteArray bytes;
    quint32 length = quint32(text.size());
    // The body must run once even for length 0, so that an empty text still has its single 00
    // length byte.
    do {
        bytes.append(char((length & 0x7F) | (length > 0x7F ? 0x80 : 0)));
        length >>= 7;
    } while (length);
    return bytes + text;
}

// A plain info reply with two records; `textSevenAt` receives where text 7 begins.
QByteArray InfoPayload(int* textSevenAt = nullptr, quint8 opcode = kInfoOpcode, quint8 count = 2)
{
    QByteArray payload(1, char(opcode));
    payload += VarString("Peer Alpha") + VarString(QByteArray(200, 'm')); // a length of two var-int bytes
    // `count` is only what the payload claims. Two records are written below whatever it says, so
    // callers can make the claim disagree with the data.
    payload += QByteArray::fromHex("07") + char(count) + QByteArray::fromHex("01");
    payload += VarString("ctf") + VarString("") + VarString("rules");
    payload += VarString("Ann") + QByteArray::fromHex("0A 02") + VarString("Bo") + QByteArray::fromHex("05 01");
    payload += VarString("six");
    // Taken before the last text is appended, so it is the offset of that text's length byte: 243
    // with the default arguments, in a payload of 249 bytes.
    if (textSevenAt)
        *textSevenAt = payload.size();
    return payload + VarString("seven");
}

// What one read gave and where it stopped. Only the member for the kind of read is filled; the
// other keeps its 0 or empty text.
struct Reading
{
    qint64 value;
    QString text;
    qint64 position;
};

// Runs one reader from the start of `bytes`, as a var-string or as a var-int, on a fresh stream,
// so no error state carries over between rows.
Reading Read(const QByteArray& bytes, bool asString)
{
    QDataStream stream(bytes);
    stream.setByteOrder(QDataStream::LittleEndian);
    Reading reading{0, QString(), 0};
    if (asString)
        reading.text = ReadVarString(stream);
    else
        reading.value = ReadVarInt(stream);
    // The device position is the number of bytes consumed. It matters as much as the value,
    // because in a real packet the next field is read from there.
    reading.position = stream.device()->pos();
    return reading;
}

} // namespace

// Writers are compared with bytes assembled by the helpers above, and readers are fed hand-written
// hex or hand-made frames. A mistake shared by ScramblePacket and UnscramblePacket would therefore
// still show. Qt Test runs a function once for each row of its `_data` partner.
class TestServerPackets : public QObject
{
    Q_OBJECT

private slots:
    void crc32MatchesZlib();
    void framing_data();
    void framing();
    void infoQuery();
    void listQueryCarriesTheLastServer();
    void serverList_data();
    void serverList();
    void varInt_data();
    void varInt();
    void varString_data();
    void varString();
    void serverInfo_data();
    void serverInfo();
    void infoReplyCutBeforeTextSevenIsRejected();
};

void TestServerPackets::crc32MatchesZlib()
{
    // The published check value of CRC-32 for these nine digits; it ties the test to the standard
    // as well as to zlib.
    QCOMPARE(Crc32("123456789", 9), 0xCBF43926u);
    // A fixed seed gives the same bytes on each run, so a failure can be repeated.
    QRandomGenerator random(20);
    // The 64 spare bytes keep the longest case inside the array: offset 7 plus length 4096 ends at
    // 4103 of 4160. Past the end, mid() would silently return a shorter part.
    QByteArray bytes(4096 + 64, Qt::Uninitialized);
    for (char& byte : bytes)
        byte = char(random.bounded(256));
    // Every length through two slices and a tail, from every alignment, and long runs.
    QList<int> lengths;
    for (int length = 0; length <= 40; ++length)
        lengths << length;
    lengths << 1000 << 4095 << 4096;
    for (int offset = 0; offset < 8; ++offset) {
        for (int length : lengths) {
            const QByteArray part = bytes.mid(offset, length);
            QCOMPARE(Crc32(part.constData(), part.size()), ZlibCrc(part));
            // Continued over a split, as zlib continues.
            const int split = length / 3;
            // The checksum of the first part seeds the second. Length 40 is split as 13 and 27;
            // lengths 0 to 2 split at 0, so an empty first call must hand on the plain starting
            // value.
            QCOMPARE(Crc32(part.constData() + split, length - split, Crc32(part.constData(), split)), ZlibCrc(part));
        }
    }
}

void TestServerPackets::framing_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::newRow("one byte") << QByteArray("\x0d", 1);
    QTest::newRow("key bytes wrap") << QByteArray("abcdefghij");
    // Zero XOR key is the key, so the nine scrambled bytes read as the key twice and then its
    // first byte.
    QTest::newRow("zeros show the key") << QByteArray(9, '\0');
    QTest::newRow("an info reply") << InfoPayload();
}

void TestServerPackets::framing()
{
    QFETCH(QByteArray, payload);
    const quint32 key = 0xA1B2C3D4u;
    const QByteArray packet = ScramblePacket(payload, key);
    QCOMPARE(packet.toHex(), FrameByHand(payload, key).toHex());

    // UnscramblePacket writes into its argument, so each call gets a copy and `packet` stays as
    // the reference.
    QByteArray restored = packet;
    QVERIFY(UnscramblePacket(restored, key));
    // The payload starts at byte 4, after the checksum, which unscrambling leaves as it was.
    QCOMPARE(restored.mid(4), payload);
    QCOMPARE(restored.left(4), packet.left(4));

    // The check fails, and the payload is unscrambled in place all the same, with the
    // key given: each byte one bit off.
    QByteArray wrongKey = packet;
    // The key becomes 0xA0B3C2D5: bit 0 flips in each of its four bytes, so bit 0 is wrong in each
    // payload byte and the checksum cannot match.
    QVERIFY(!UnscramblePacket(wrongKey, key ^ 0x01010101u));
    QByteArray offByOneBit = payload;
    for (char& byte : offByOneBit)
        byte = char(byte ^ 0x01);
    QCOMPARE(wrongKey.mid(4).toHex(), offByOneBit.toHex());
    QCOMPARE(wrongKey.left(4), packet.left(4));
}

void TestServerPackets::infoQuery()
{
    const QByteArray query = MakeServerInfoQuery();
    // Four checksum bytes, the opcode and the four bytes of the reply key.
    QCOMPARE(query.size(), 9);
    QByteArray payload(1, char(kInfoOpcode));
    // The key for the reply travels inside the query, most significant byte first, while the query
    // itself is scrambled with the request key.
    for (int shift = 24; shift >= 0; shift -= 8)
        payload.append(char(kQueryReplyKey >> shift));
    QCOMPARE(query.toHex(), FrameByHand(payload, kQueryRequestKey).toHex());

    // The shortest packets: no payload fails, one byte with its checksum passes.
    QByteArray four = query.left(4);
    QVERIFY(!UnscramblePacket(four, kQueryRequestKey));
    // Here the failing call must leave the four bytes alone, as there is no payload to unscramble.
    QCOMPARE(four, query.left(4));
    QByteArray five = FrameByHand(QByteArray(1, 'x'), kQueryReplyKey);
    QVERIFY(UnscramblePacket(five, kQueryReplyKey));
    QCOMPARE(five.mid(4), QByteArray(1, 'x'));
}

void TestServerPackets::listQueryCarriesTheLastServer()
{
    // MakeMasterServerQuery takes its last six bytes from these globals, so they are zeroed to get
    // the query for the first page.
    gLastServerAddress = 0;
    gLastServerPort = 0;
    QByteArray head(1, char(kListQueryOpcode));
    for (int shift = 24; shift >= 0; shift -= 8)
        head.append(char(kListQueryHeader >> shift));
    // The list query is compared as plain bytes, with no checksum or key: opcode, four header
    // bytes, then address and port, 11 in total.
    QCOMPARE(MakeMasterServerQuery().toHex(), (head + QByteArray(6, '\0')).toHex());

    QString last;
    // Parsing is what moves the globals. 04030201 is read lowest byte first as 0x01020304, and
    // 581B as 0x1B58 = 7000; the next query must send back the same six bytes. fromHex skips the
    // space between the fields.
    QVERIFY(ParseServerList(QByteArray::fromHex("04030201 581B 000000000000"), &last));
    QCOMPARE(MakeMasterServerQuery().toHex(), (head + QByteArray::fromHex("04030201 581B")).toHex());
}

void TestServerPackets::serverList_data()
{
    // `ended` is the parser's return value: true once an entry of six zero bytes is met. The last
    // two columns are the globals it leaves behind.
    QTest::addColumn<QByteArray>("datagram");
    QTest::addColumn<bool>("ended");
    QTest::addColumn<QString>("lastAddress"); // "unchanged": as it was
    QTest::addColumn<quint32>("lastServer");
    QTest::addColumn<quint16>("lastPort");

    const QByteArray entry = QByteArray::fromHex("04030201 581B");
    const QByteArray end(6, '\0');
    QTest::newRow("one entry, then the end") << entry + end << true << "1.2.3.4" << 0x01020304u << quint16(7000);
    QTest::newRow("one entry, more to come") << entry << false << "1.2.3.4" << 0x01020304u << quint16(7000);
    // Five zeros are one byte short of an entry, so they neither end the list nor replace the last
    // server.
    QTest::newRow("five bytes after it change nothing") << entry + QByteArray(5, '\0') << false << "1.2.3.4"
                                                        << 0x01020304u << quint16(7000);
    QTest::newRow("two entries") << entry + QByteArray::fromHex("0A00007F 0100") << false << "127.0.0.10"
                                 << 0x7F00000Au << quint16(1);
    // Bytes above 0x7F would spoil the address if they were widened as signed chars; FF FE FD FC
    // must become 0xFCFDFEFF.
    QTest::newRow("high bytes are unsigned") << QByteArray::fromHex("FFFEFDFC FFFF") << false << "252.253.254.255"
                                             << 0xFCFDFEFFu << quint16(65535);
    // Only six zero bytes mean the end; port bytes 50 00, which are 80, make this an ordinary
    // entry.
    QTest::newRow("a zero address with a port is an entry") << QByteArray::fromHex("00000000 5000") << false
                                                            << "0.0.0.0" << 0u << quint16(80);
    // Reading stops at the end marker, so the entry behind it must not reach the globals.
    QTest::newRow("the end first") << end + entry << true << "unchanged" << 0u << quint16(0);
    QTest::newRow("no entry") << QByteArray::fromHex("0403020158") << false << "unchanged" << 0u << quint16(0);
    QTest::newRow("empty") << QByteArray() << false << "unchanged" << 0u << quint16(0);
}

void TestServerPackets::serverList()
{
    QFETCH(QByteArray, datagram);
    // The globals survive from row to row, and rows without an entry expect to find them still 0.
    gLastServerAddress = 0;
    gLastServerPort = 0;
    QString last = QStringLiteral("unchanged");
    QTEST(ParseServerList(datagram, &last), "ended");
    QTEST(last, "lastAddress");
    QTEST(gLastServerAddress, "lastServer");
    QTEST(gLastServerPort, "lastPort");
}

void TestServerPackets::varInt_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qint64>("value");
    QTest::addColumn<qint64>("position");
    QTest::newRow("one byte") << QByteArray::fromHex("7F") << qint64(127) << qint64(1);
    QTest::newRow("two bytes") << QByteArray::fromHex("8101") << qint64(129) << qint64(2);
    // 0x65 + 0x0E * 128 + 0x26 * 16384 = 101 + 1792 + 622592 = 624485. The FF behind it must stay
    // unread.
    QTest::newRow("three bytes") << QByteArray::fromHex("E58E26 FF") << qint64(624485) << qint64(3);
    // A value cut off in the middle is 0, not the 1893 gathered so far, though both bytes are
    // consumed.
    QTest::newRow("cut") << QByteArray::fromHex("E58E") << qint64(0) << qint64(2);
    // Nine bytes carry 63 bits and the tenth supplies bit 63; with all 64 set the signed value is
    // -1.
    QTest::newRow("ten bytes, all bits") << QByteArray::fromHex("FFFFFFFFFFFFFFFFFF01") << qint64(-1) << qint64(10);
    // The tenth byte still announces another one. Reading gives up there with 0 and leaves the
    // eleventh byte in the stream.
    QTest::newRow("eleven bytes") << QByteArray::fromHex("FFFFFFFFFFFFFFFFFFFF01") << qint64(0) << qint64(10);
    QTest::newRow("empty") << QByteArray() << qint64(0) << qint64(0);
}

void TestServerPackets::varInt()
{
    QFETCH(QByteArray, bytes);
    const Reading reading = Read(bytes, false);
    QTEST(reading.value, "value");
    QTEST(reading.position, "position");
}

void TestServerPackets::varString_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("three letters") << QByteArray::fromHex("03 616263 64") << "abc";
    QTest::newRow("Latin-1") << QByteArray::fromHex("02 E9FF") << QString::fromLatin1("\xe9\xff");
    // The explicit length 5 is needed because a C string would end at the NUL.
    QTest::newRow("a NUL byte inside") << QByteArray::fromHex("05 E9FF8000C0") << QString::fromLatin1("\xe9\xff\x80\0\xc0", 5);
    // A text that runs past the data comes back empty, not as the three bytes present.
    QTest::newRow("longer than the data") << QByteArray::fromHex("05 616263") << "";
    QTest::newRow("zero length") << QByteArray::fromHex("00 61") << "";
    // Four groups of seven ones and 0F make 0xFFFFFFFF, which is -1 in 32 signed bits.
    QTest::newRow("negative as 32 bits") << QByteArray::fromHex("FFFFFFFF0F 61") << "";
    // 1 + 0x10 * 2^28 is 2^32 + 1; the low 32 bits leave a length of 1.
    QTest::newRow("length beyond 32 bits wraps") << QByteArray::fromHex("8180808010 61") << "a";
    // The length is 0x7FFFFFFF, the largest positive one, with three bytes behind it.
    QTest::newRow("a huge length, little data") << QByteArray::fromHex("FFFFFFFF07 616263") << "";
    QTest::newRow("empty") << QByteArray() << "";
}

void TestServerPackets::varString()
{
    QFETCH(QByteArray, bytes);
    QTEST(Read(bytes, true).text, "text");
}

void TestServerPackets::serverInfo_data()
{
    QTest::addColumn<QByteArray>("datagram");
    // ParseServerInfo returns true for a reply it rejects, so `true` in these rows means failure.
    QTest::addColumn<bool>("rejected");

    const QByteArray reply = FrameByHand(InfoPayload(), kQueryReplyKey);
    QByteArray corrupt = reply;
    // Byte 10 is payload byte 6, the space in "Peer Alpha". The lengths around it stay intact, so
    // the checksum alone can give the change away.
    corrupt[10] = char(corrupt[10] ^ 0x20);
    // Three records are claimed and two are there. Cutting off the two closing texts keeps the
    // reader from taking them for the third record.
    QByteArray shortRecords = InfoPayload(nullptr, kInfoOpcode, 3);
    shortRecords.chop(VarString("six").size() + VarString("seven").size());

    QTest::newRow("a whole reply") << reply << false;
    QTest::newRow("no records") << FrameByHand(InfoPayload(nullptr, kInfoOpcode, 0), kQueryReplyKey) << false;
    QTest::newRow("another opcode") << FrameByHand(InfoPayload(nullptr, 0x0C), kQueryReplyKey) << true;
    QTest::newRow("a changed byte") << corrupt << true;
    QTest::newRow("the request key") << FrameByHand(InfoPayload(), kQueryRequestKey) << true;
    QTest::newRow("more records than sent") << FrameByHand(shortRecords, kQueryReplyKey) << true;
    QTest::newRow("only the checksum") << reply.left(4) << true;
    QTest::newRow("empty") << QByteArray() << true;
}

void TestServerPackets::serverInfo()
{
    QFETCH(QByteArray, datagram);
    QTEST(ParseServerInfo(datagram), "rejected");
}

void TestServerPackets::infoReplyCutBeforeTextSevenIsRejected()
{
    int textSevenAt = 0;
    const QByteArray payload = InfoPayload(&textSevenAt);
    // Every field must begin within the data; text 7 once begun may be cut.
    for (int length = 0; length < payload.size(); ++length) {
        // Each cut is framed anew with a matching checksum, so a rejection can only come from
        // reading the fields. Cuts 0 to 243 must be rejected: at 243 the last text has no byte at
        // all. Cuts 244 to 248 pass.
        const bool rejected = ParseServerInfo(FrameByHand(payload.left(length), kQueryReplyKey));
        QVERIFY2(rejected == (length <= textSevenAt), qPrintable(QStringLiteral("cut at %1").arg(length)));
    }
}

// Nothing here needs a window, so a QCoreApplication is enough and the test runs without a
// display.
QTEST_GUILESS_MAIN(TestServerPackets)
#include "tst_serverpackets.moc"
