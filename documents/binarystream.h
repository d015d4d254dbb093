#pragma once
// One process-wide little-endian binary stream shared by the three model formats, with
// 32-bit IEEE floats. A reader begins the stream on its open device, pulls every field
// with the typed Read functions and tests for an error once per record; the first read
// that finds the data exhausted (or cut inside the value) records a message naming the
// type it wanted, and every read after that returns zero.
//
// For speed the stream does not go through QDataStream value by value: BeginStream
// takes what a readable device still holds in one read and the Read functions walk
// that copy; the Write functions collect the bytes and CommitStream hands them to the
// device in one write before it commits. Writers therefore finish with CommitStream.
// The numeric reads and writes are inline: a value that fits the bytes at hand is
// taken or put in place, and only the end of the data (or of the collected output)
// goes through a function of its own.

#include <QByteArray>
#include <QString>
#include <QVector2D>
#include <QVector3D>
#include <QVector4D>
#include <QtEndian>
#include <QtGlobal>

#include <cstring>

class QIODevice;
class QSaveFile;

struct BinaryStream;
extern BinaryStream* gBinaryStream;
extern QString gStreamError;

void BeginStream(QIODevice* device);
void EndStream();
inline bool StreamHasError()
{
    return !gStreamError.isEmpty();
}
// Writes the collected bytes to the save-file and commits it; false when either fails
// (the file that was there is then left as it was).
bool CommitStream(QSaveFile& file);
// The bytes written since BeginStream that are not yet handed to the device.
const QByteArray& StreamOutput();
// Bytes the open stream's device still holds; readers compare list counts against it
// before they size a list, so a hostile count fails at once instead of allocating.
qint64 StreamBytesLeft();
// True when `count` records of at least `minimumBytes` each can still be in the data.
bool StreamCanHold(qint64 count, qint64 minimumBytes);
// The next `count` bytes of the data, consumed at once, for a list whose values the data
// is known to hold whole; null, with nothing consumed, when it holds fewer or an error
// is recorded.
const uchar* TakeBytes(qint64 count);
// How many whole uint16 values the data holds before the first one equal to `marker`,
// without consuming any; -1 when none is, or an error is recorded.
qint64 StreamUInt16sBefore(quint16 marker);

namespace binarystream_detail {

// The unread input and the unfilled output of the open stream. Without a stream, and
// once a read error is recorded, no input is left, so every read takes the slow path.
struct Window
{
    const uchar* readNext = nullptr;
    const uchar* readEnd = nullptr;
    uchar* writeNext = nullptr;
    uchar* writeEnd = nullptr;
};
extern Window gWindow;

enum class ValueType { Float, Int32, UInt16, Int8, UInt8 };

// A value that the data does not hold whole: records its type's message (unless an
// error is recorded already or no stream is open) and leaves no input.
void RecordEndOfData(ValueType type);
// Makes room for `width` more output bytes and puts them.
void PutSlow(const void* bytes, int width);

template <class T>
inline T Take(ValueType type)
{
    if (gWindow.readEnd - gWindow.readNext >= qptrdiff(sizeof(T))) {
        const T value = qFromLittleEndian<T>(gWindow.readNext);
        gWindow.readNext += sizeof(T);
        return value;
    }
    RecordEndOfData(type);
    return T(0);
}

template <class T>
inline void Put(T value)
{
    if (gWindow.writeEnd - gWindow.writeNext >= qptrdiff(sizeof(T))) {
        qToLittleEndian(value, gWindow.writeNext);
        gWindow.writeNext += sizeof(T);
        return;
    }
    const T little = qToLittleEndian(value);
    PutSlow(&little, int(sizeof(T)));
}

} // namespace binarystream_detail

// Through the integer, so every bit pattern (NaN payloads, -0.0, denormals) survives.
inline float ReadFloat()
{
    const quint32 bits = binarystream_detail::Take<quint32>(binarystream_detail::ValueType::Float);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}
inline qint32 ReadInt32()
{
    return binarystream_detail::Take<qint32>(binarystream_detail::ValueType::Int32);
}
inline quint16 ReadUInt16()
{
    return binarystream_detail::Take<quint16>(binarystream_detail::ValueType::UInt16);
}
inline qint8 ReadInt8()
{
    return qint8(binarystream_detail::Take<quint8>(binarystream_detail::ValueType::Int8));
}
inline quint8 ReadUInt8()
{
    return binarystream_detail::Take<quint8>(binarystream_detail::ValueType::UInt8);
}
// Components are read one after another: one that is not read is 0.
inline QVector2D ReadVec2()
{
    const float x = ReadFloat();
    const float y = ReadFloat();
    return QVector2D(x, y);
}
inline QVector3D ReadVec3()
{
    const float x = ReadFloat();
    const float y = ReadFloat();
    const float z = ReadFloat();
    return QVector3D(x, y, z);
}
inline QVector4D ReadVec4()
{
    const float x = ReadFloat();
    const float y = ReadFloat();
    const float z = ReadFloat();
    const float w = ReadFloat();
    return QVector4D(x, y, z, w);
}
// Latin-1 bytes up to a 0 byte, which is consumed; a text cut off by the end of the data
// comes back with the characters read so far and records the uint8 message.
QString ReadString();

inline void WriteFloat(float value)
{
    quint32 bits;
    std::memcpy(&bits, &value, sizeof bits);
    binarystream_detail::Put(bits);
}
inline void WriteInt32(qint32 value)
{
    binarystream_detail::Put(value);
}
inline void WriteInt16(quint16 value)
{
    binarystream_detail::Put(value);
}
inline void WriteInt8(quint8 value)
{
    binarystream_detail::Put(value);
}
inline void WriteVec2(const QVector2D& value)
{
    WriteFloat(value.x());
    WriteFloat(value.y());
}
inline void WriteVec3(const QVector3D& value)
{
    WriteFloat(value.x());
    WriteFloat(value.y());
    WriteFloat(value.z());
}
inline void WriteVec4(const QVector4D& value)
{
    WriteFloat(value.x());
    WriteFloat(value.y());
    WriteFloat(value.z());
    WriteFloat(value.w());
}
void WriteString(const QString& text);

// Values of fixed-size records that the data holds whole (TakeBytes), taken from their
// bytes without a test per value: the same values the Read functions give. StreamValues
// has the same calls over the open stream, so one record reader serves both.
class HeldBytes
{
public:
    explicit HeldBytes(const uchar* bytes) : next_(bytes) {}
    const uchar* Next() const { return next_; }

    float Float()
    {
        const quint32 bits = Take<quint32>();
        float value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    qint32 Int32() { return Take<qint32>(); }
    quint16 UInt16() { return Take<quint16>(); }
    qint8 Int8() { return qint8(Take<quint8>()); }
    quint8 UInt8() { return Take<quint8>(); }
    QVector2D Vec2()
    {
        const float x = Float();
        const float y = Float();
        return QVector2D(x, y);
    }
    QVector3D Vec3()
    {
        const float x = Float();
        const float y = Float();
        const float z = Float();
        return QVector3D(x, y, z);
    }

private:
    template <class T>
    T Take()
    {
        const T value = qFromLittleEndian<T>(next_);
        next_ += sizeof(T);
        return value;
    }

    const uchar* next_;
};

struct StreamValues
{
    float Float() { return ReadFloat(); }
    qint32 Int32() { return ReadInt32(); }
    quint16 UInt16() { return ReadUInt16(); }
    qint8 Int8() { return ReadInt8(); }
    quint8 UInt8() { return ReadUInt8(); }
    QVector2D Vec2() { return ReadVec2(); }
    QVector3D Vec3() { return ReadVec3(); }
};

// True when every character of `text` is one non-zero Latin-1 byte, so that
// WriteString writes it unchanged and ReadString gives the same text back.
bool IsWritableString(const QString& text);

// Ends the stream when it goes out of scope, so every exit of a reader or writer
// ends the stream exactly once.
class StreamScope
{
public:
    explicit StreamScope(QIODevice* device) { BeginStream(device); }
    ~StreamScope() { EndStream(); }
    StreamScope(const StreamScope&) = delete;
    StreamScope& operator=(const StreamScope&) = delete;
};
