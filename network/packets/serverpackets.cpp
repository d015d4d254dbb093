/*
 * Builds the server browser's queries and parses the replies to them. ParseServerList leaves the
 * last entry it read in two globals, and MakeMasterServerQuery sends them back, so a list is paged
 * by alternating the two calls. Info packets pass through ScramblePacket and UnscramblePacket, and
 * ParseServerInfo then walks a table of fields with InfoReader. Reads are checked against the
 * bytes left in the stream, so a short datagram ends the parse early.
 */
#include "network/packets/serverpackets.h"

#include <QDataStream>
#include <QDebug>
#include <QIODevice>
#include <QStringList>

quint32 gLastServerAddress = 0;
quint16 gLastServerPort = 0;

namespace {

// The key repeats every four bytes, most significant first: for 0x11223344, index 0 gives 0x11,
// index 3 gives 0x44 and index 4 gives 0x11 again.
inline char KeyByte(quint32 key, int index)
{
    return char(key >> (24 - 8 * (index % 4)));
}

void AppendBigEndian(QByteArray& bytes, quint32 value)
{
    for (int index = 0; index < 4; ++index)
        bytes.append(KeyByte(value, index));
}

void AppendLittleEndian(QByteArray& bytes, quint32 value, int width)
{
    for (int index = 0; index < width; ++index)
        bytes.append(char(value >> (8 * index)));
}

qint64 BytesLeft(const QDataStream& stream)
{
    const QIODevice* device = stream.device();
    return device ? device->size() - device->pos() : 0;
}

// The info reply, field by field; a field that does not begin within the data rejects it.
enum class InfoField { Opcode, Text, Byte, Count, Records };
// Count has to stand before Records, since it says how many records Read goes through.
constexpr InfoField kInfoReplyLayout[] = {
    InfoField::Opcode, InfoField::Text,  InfoField::Text, InfoField::Byte,
    InfoField::Count,  InfoField::Byte,  InfoField::Text, InfoField::Text,
    InfoField::Text,   InfoField::Records, InfoField::Text, InfoField::Text};
constexpr InfoField kInfoRecordLayout[] = {InfoField::Text, InfoField::Byte, InfoField::Byte};

struct InfoReader
{
    QDataStream& stream;
    QStringList texts;
    quint8 count = 0;

    // False when the field does not begin within the data or is not what it must be.
    bool Read(InfoField field)
    {
        // Handled before the check for data, so a count of 0 passes even at the end of the reply.
        // The recursion is one level deep because the record layout holds no Records.
        if (field == InfoField::Records) {
            for (int record = 0; record < count; ++record) {
                for (InfoField part : kInfoRecordLayout) {
                    if (!Read(part))
                        return false;
                }
            }
            return true;
        }
        // Asks for one byte only: a text that begins but is cut short reads as empty and does not
        // reject the reply by itself.
        if (!StreamHasData(stream))
            return false;
        switch (field) {
        case InfoField::Opcode: {
            quint8 opcode = 0;
            stream >> opcode;
            return opcode == kInfoOpcode;
        }
        case InfoField::Text:
            texts << ReadVarString(stream);
            if (texts.size() == 2)
                qDebug().noquote() << "Server info:" << texts[0] << texts[1];
            return true;
        case InfoField::Byte: {
            quint8 unused = 0;
            stream >> unused;
            return true;
        }
        case InfoField::Count:
            stream >> count;
            return true;
        case InfoField::Records:
            break;
        }
        return true;
    }
};

} // namespace

bool StreamHasData(QDataStream& stream)
{
    return BytesLeft(stream) > 0;
}

QByteArray ScramblePacket(const QByteArray& payload, quint32 key)
{
    QByteArray packet;
    packet.reserve(4 + payload.size());
    // The checksum covers the plain payload, so it is taken before the XOR and compared after
    // undoing it.
    AppendBigEndian(packet, Crc32(payload.constData(), payload.size()));
    for (int index = 0; index < payload.size(); ++index)
        packet.append(char(payload[index] ^ KeyByte(key, index)));
    return packet;
}

bool UnscramblePacket(QByteArray& packet, quint32 key)
{
    if (packet.size() <= 4)
        return false;
    const auto* bytes = reinterpret_cast<const uchar*>(packet.constData());
    // Read before data() is called: that call may detach a shared array and leave bytes pointing
    // at the old buffer.
    const quint32 stored = quint32(bytes[0]) << 24 | quint32(bytes[1]) << 16 | quint32(bytes[2]) << 8 | bytes[3];
    char* data = packet.data();
    // Indexing from 4 keeps the key in step with ScramblePacket, which counts from 0, because the
    // key repeats every 4 bytes.
    for (int index = 4; index < packet.size(); ++index)
        data[index] = char(data[index] ^ KeyByte(key, index));
    return stored == Crc32(data + 4, packet.size() - 4);
}

QByteArray MakeServerInfoQuery()
{
    QByteArray payload(1, char(kInfoOpcode));
    AppendBigEndian(payload, kQueryReplyKey);
    return ScramblePacket(payload, kQueryRequestKey);
}

QByteArray MakeMasterServerQuery()
{
    QByteArray query(1, char(kListQueryOpcode));
    AppendBigEndian(query, kListQueryHeader);
    AppendLittleEndian(query, gLastServerAddress, 4);
    AppendLittleEndian(query, gLastServerPort, 2);
    return query;
}

bool ParseServerList(const QByteArray& data, QString* lastAddress)
{
    QDataStream stream(data);
    stream.setByteOrder(QDataStream::LittleEndian);
    // A tail shorter than one entry is ignored, and the result is then false: the list has not
    // ended.
    while (BytesLeft(stream) >= 6) {
        quint8 parts[4] = {};
        quint16 port = 0;
        for (quint8& part : parts)
            stream >> part;
        stream >> port;
        // Both must be zero; a zero address with a port counts as an entry.
        if ((parts[0] | parts[1] | parts[2] | parts[3]) == 0 && port == 0) {
            qDebug() << "Received list of all Servers";
            return true;
        }
        // The first dotted part comes last in the data: bytes 04 03 02 01 read as 1.2.3.4.
        const QString dotted = QStringLiteral("%1.%2.%3.%4").arg(parts[3]).arg(parts[2]).arg(parts[1]).arg(parts[0]);
        if (lastAddress)
            *lastAddress = dotted;
        qDebug().noquote() << QStringLiteral("Found Server: %1:%2").arg(dotted).arg(port);
        gLastServerAddress = quint32(parts[3]) << 24 | quint32(parts[2]) << 16 | quint32(parts[1]) << 8 | parts[0];
        gLastServerPort = port;
    }
    return false;
}

bool ParseServerInfo(const QByteArray& datagram)
{
    // A copy, because unscrambling works in place.
    QByteArray packet = datagram;
    if (!UnscramblePacket(packet, kQueryReplyKey))
        return true;
    QDataStream stream(packet);
    stream.setByteOrder(QDataStream::LittleEndian);
    // Steps over the checksum; the packet is known to be longer than 4 bytes here.
    stream.skipRawData(4);
    InfoReader reader{stream, {}, 0};
    for (InfoField field : kInfoReplyLayout) {
        if (!reader.Read(field))
            return true;
    }
    return false;
}

qint64 ReadVarInt(QDataStream& stream)
{
    if (!StreamHasData(stream))
        return 0;
    quint8 byte = 0;
    stream >> byte;
    // Example: AC 02 gives 0x2C, then 2 << 7 is added, making 300.
    quint64 value = byte & 0x7Fu;
    for (int count = 1; byte & 0x80u; ++count) {
        // count is the number of bytes read so far. The tenth byte is shifted by 63, so only its
        // lowest bit is kept.
        if (count == kMaxVarIntBytes || !StreamHasData(stream))
            return 0;
        stream >> byte;
        value |= quint64(byte & 0x7Fu) << (7 * count);
    }
    return qint64(value);
}

QString ReadVarString(QDataStream& stream)
{
    if (!StreamHasData(stream))
        return QString();
    // Keeps the low 32 bits as a signed number: 0xFFFFFFFF becomes -1 and gives an empty text.
    const auto length = qint32(quint32(quint64(ReadVarInt(stream))));
    if (length <= 0)
        return QString();
    // Too few bytes: the rest is used up and the text is empty, as if read one by one.
    if (length > BytesLeft(stream)) {
        // Fewer bytes are left than length, so the count fits an int.
        stream.skipRawData(int(BytesLeft(stream)));
        return QString();
    }
    QByteArray bytes(length, Qt::Uninitialized);
    stream.readRawData(bytes.data(), length);
    // Every byte is one character, NUL included (the QByteArray overload stops at a NUL).
    return QString::fromLatin1(bytes.constData(), bytes.size());
}
