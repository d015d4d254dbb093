#include "documents/binarystream.h"

#include <QIODevice>
#include <QSaveFile>
#include <QtEndian>

#include <cstring>

struct BinaryStream
{
    QIODevice* device = nullptr;
    QByteArray input;
    qint64 position = 0;
    QByteArray output;
};

BinaryStream* gBinaryStream = nullptr;
QString gStreamError;

namespace {

const char* const kFloatMessage = "Attempting to read float value from file, but reached end of file.";
const char* const kInt32Message = "Attempting to read int32 value from file, but reached end of file.";
const char* const kUInt16Message = "Attempting to read uint16 value from file, but reached end of file.";
const char* const kInt8Message = "Attempting to read int8 value from file, but reached end of file.";
const char* const kUInt8Message = "Attempting to read uint8 value from file, but reached end of file.";

// Returns the bytes of the next value, or null when an error is recorded or the data
// does not hold the whole value. A value cut by the end of the data records its own
// type's message, so a file that ends inside a value fails exactly like one that ends
// between values.
const uchar* Take(qint64 width, const char* message)
{
    BinaryStream* stream = gBinaryStream;
    if (!stream || !gStreamError.isEmpty())
        return nullptr;
    if (stream->input.size() - stream->position < width) {
        gStreamError = QString::fromLatin1(message);
        stream->position = stream->input.size();
        return nullptr;
    }
    const uchar* bytes = reinterpret_cast<const uchar*>(stream->input.constData()) + stream->position;
    stream->position += width;
    return bytes;
}

void Put(const void* bytes, int width)
{
    if (gBinaryStream)
        gBinaryStream->output.append(static_cast<const char*>(bytes), width);
}

} // namespace

void BeginStream(QIODevice* device)
{
    EndStream();
    gStreamError.clear();
    gBinaryStream = new BinaryStream();
    gBinaryStream->device = device;
    if (device && device->isReadable())
        gBinaryStream->input = device->readAll();
}

void EndStream()
{
    delete gBinaryStream;
    gBinaryStream = nullptr;
}

bool StreamHasError()
{
    return !gStreamError.isEmpty();
}

bool CommitStream(QSaveFile& file)
{
    if (!gBinaryStream)
        return false;
    const QByteArray& bytes = gBinaryStream->output;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        file.commit();
        return false;
    }
    gBinaryStream->output.clear();
    return file.commit();
}

const QByteArray& StreamOutput()
{
    static const QByteArray none;
    return gBinaryStream ? gBinaryStream->output : none;
}

qint64 StreamBytesLeft()
{
    if (!gBinaryStream)
        return 0;
    return gBinaryStream->input.size() - gBinaryStream->position;
}

bool StreamCanHold(qint64 count, qint64 minimumBytes)
{
    if (count < 0)
        return false;
    if (minimumBytes <= 0 || count == 0)
        return true;
    return count <= StreamBytesLeft() / minimumBytes;
}

float ReadFloat()
{
    const uchar* bytes = Take(4, kFloatMessage);
    if (!bytes)
        return 0.0f;
    // Through the integer, so every bit pattern (NaN payloads, -0.0, denormals) survives.
    const quint32 bits = qFromLittleEndian<quint32>(bytes);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

qint32 ReadInt32()
{
    const uchar* bytes = Take(4, kInt32Message);
    return bytes ? qFromLittleEndian<qint32>(bytes) : 0;
}

quint16 ReadUInt16()
{
    const uchar* bytes = Take(2, kUInt16Message);
    return bytes ? qFromLittleEndian<quint16>(bytes) : 0;
}

qint8 ReadInt8()
{
    const uchar* bytes = Take(1, kInt8Message);
    return bytes ? qint8(bytes[0]) : 0;
}

quint8 ReadUInt8()
{
    const uchar* bytes = Take(1, kUInt8Message);
    return bytes ? bytes[0] : 0;
}

QVector2D ReadVec2()
{
    const float x = ReadFloat();
    const float y = ReadFloat();
    return QVector2D(x, y);
}

QVector3D ReadVec3()
{
    const float x = ReadFloat();
    const float y = ReadFloat();
    const float z = ReadFloat();
    return QVector3D(x, y, z);
}

QVector4D ReadVec4()
{
    const float x = ReadFloat();
    const float y = ReadFloat();
    const float z = ReadFloat();
    const float w = ReadFloat();
    return QVector4D(x, y, z, w);
}

QString ReadString()
{
    if (!gBinaryStream || !gStreamError.isEmpty())
        return QString();
    BinaryStream& stream = *gBinaryStream;
    const char* begin = stream.input.constData() + stream.position;
    const qint64 left = stream.input.size() - stream.position;
    const void* zero = std::memchr(begin, 0, size_t(left));
    if (!zero) {
        // Cut off by the end of the data: the characters read so far, and the message.
        stream.position = stream.input.size();
        gStreamError = QString::fromLatin1(kUInt8Message);
        return QString::fromLatin1(begin, int(left));
    }
    const qint64 length = static_cast<const char*>(zero) - begin;
    stream.position += length + 1;
    return QString::fromLatin1(begin, int(length));
}

void WriteFloat(float value)
{
    quint32 bits;
    std::memcpy(&bits, &value, sizeof bits);
    const quint32 little = qToLittleEndian(bits);
    Put(&little, 4);
}

void WriteInt32(qint32 value)
{
    const qint32 little = qToLittleEndian(value);
    Put(&little, 4);
}

void WriteInt16(quint16 value)
{
    const quint16 little = qToLittleEndian(value);
    Put(&little, 2);
}

void WriteInt8(quint8 value)
{
    Put(&value, 1);
}

void WriteVec2(const QVector2D& value)
{
    WriteFloat(value.x());
    WriteFloat(value.y());
}

void WriteVec3(const QVector3D& value)
{
    WriteFloat(value.x());
    WriteFloat(value.y());
    WriteFloat(value.z());
}

void WriteVec4(const QVector4D& value)
{
    WriteFloat(value.x());
    WriteFloat(value.y());
    WriteFloat(value.z());
    WriteFloat(value.w());
}

void WriteString(const QString& text)
{
    const QByteArray bytes = text.toLatin1();
    Put(bytes.constData(), bytes.size());
    WriteInt8(0);
}

bool IsWritableString(const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() == 0 || c.unicode() > 0xFF)
            return false;
    }
    return true;
}
