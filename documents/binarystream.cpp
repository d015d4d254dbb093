#include "documents/binarystream.h"

#include <QIODevice>
#include <QSaveFile>

#include <algorithm>

struct BinaryStream
{
    QIODevice* device = nullptr;
    QByteArray input;
    QByteArray output;  // its first `written` bytes are the output; the rest is room
    qint64 written = 0;
};

BinaryStream* gBinaryStream = nullptr;
QString gStreamError;

namespace binarystream_detail {

Window gWindow;

namespace {

const char* Message(ValueType type)
{
    switch (type) {
    case ValueType::Float:
        return "Attempting to read float value from file, but reached end of file.";
    case ValueType::Int32:
        return "Attempting to read int32 value from file, but reached end of file.";
    case ValueType::UInt16:
        return "Attempting to read uint16 value from file, but reached end of file.";
    case ValueType::Int8:
        return "Attempting to read int8 value from file, but reached end of file.";
    case ValueType::UInt8:
        break;
    }
    return "Attempting to read uint8 value from file, but reached end of file.";
}

// Brings the output's size back to what was written, so it can be handed on, and
// leaves no room, so the next write makes its room again.
void SettleOutput()
{
    BinaryStream* stream = gBinaryStream;
    if (!stream || !gWindow.writeEnd)
        return;
    stream->written = gWindow.writeNext - reinterpret_cast<uchar*>(stream->output.data());
    stream->output.resize(int(stream->written));
    gWindow.writeNext = gWindow.writeEnd = nullptr;
}

} // namespace

void RecordEndOfData(ValueType type)
{
    // A value cut by the end of the data records its own type's message, so a file that
    // ends inside a value fails exactly like one that ends between values.
    if (!gBinaryStream || !gStreamError.isEmpty())
        return;
    gStreamError = QString::fromLatin1(Message(type));
    gWindow.readNext = gWindow.readEnd;
}

void PutSlow(const void* bytes, int width)
{
    BinaryStream* stream = gBinaryStream;
    if (!stream)
        return;
    SettleOutput();
    const qint64 needed = stream->written + width;
    // Doubling keeps the many small writes of a large file amortised.
    const qint64 room = std::max<qint64>({needed, 2 * stream->written, 64 * 1024});
    stream->output.resize(int(room));
    uchar* data = reinterpret_cast<uchar*>(stream->output.data());
    std::memcpy(data + stream->written, bytes, size_t(width));
    gWindow.writeNext = data + needed;
    gWindow.writeEnd = data + room;
}

} // namespace binarystream_detail

using binarystream_detail::gWindow;

void BeginStream(QIODevice* device)
{
    EndStream();
    gStreamError.clear();
    gBinaryStream = new BinaryStream();
    gBinaryStream->device = device;
    if (device && device->isReadable()) {
        gBinaryStream->input = device->readAll();
        const uchar* data = reinterpret_cast<const uchar*>(gBinaryStream->input.constData());
        gWindow.readNext = data;
        gWindow.readEnd = data + gBinaryStream->input.size();
    }
}

void EndStream()
{
    delete gBinaryStream;
    gBinaryStream = nullptr;
    gWindow = binarystream_detail::Window();
}

bool CommitStream(QSaveFile& file)
{
    if (!gBinaryStream)
        return false;
    const QByteArray& bytes = StreamOutput();
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        file.commit();
        return false;
    }
    gBinaryStream->output.clear();
    gBinaryStream->written = 0;
    return file.commit();
}

const QByteArray& StreamOutput()
{
    static const QByteArray none;
    if (!gBinaryStream)
        return none;
    binarystream_detail::SettleOutput();
    return gBinaryStream->output;
}

qint64 StreamBytesLeft()
{
    return gWindow.readEnd - gWindow.readNext;
}

bool StreamCanHold(qint64 count, qint64 minimumBytes)
{
    if (count < 0)
        return false;
    if (minimumBytes <= 0 || count == 0)
        return true;
    return count <= StreamBytesLeft() / minimumBytes;
}

const uchar* TakeBytes(qint64 count)
{
    if (!gBinaryStream || !gStreamError.isEmpty() || count < 0 || count > StreamBytesLeft())
        return nullptr;
    const uchar* bytes = gWindow.readNext;
    gWindow.readNext += count;
    return bytes;
}

qint64 StreamUInt16sBefore(quint16 marker)
{
    if (!gBinaryStream || !gStreamError.isEmpty())
        return -1;
    const uchar low = uchar(marker & 0xFF);
    const uchar high = uchar(marker >> 8);
    const uchar* const begin = gWindow.readNext;
    const uchar* const end = gWindow.readEnd;
    // The low byte is looked for with memchr, which is far faster than a loop over the
    // values; only a hit at the start of a value is a candidate.
    const uchar* from = begin;
    while (end - from >= 2) {
        const auto* hit = static_cast<const uchar*>(std::memchr(from, low, size_t(end - from - 1)));
        if (!hit)
            return -1;
        if ((hit - begin) % 2 == 0 && hit[1] == high)
            return (hit - begin) / 2;
        from = hit + 1;
    }
    return -1;
}

QString ReadString()
{
    if (!gBinaryStream || !gStreamError.isEmpty())
        return QString();
    const char* begin = reinterpret_cast<const char*>(gWindow.readNext);
    const qint64 left = StreamBytesLeft();
    const void* zero = left > 0 ? std::memchr(begin, 0, size_t(left)) : nullptr;
    if (!zero) {
        // Cut off by the end of the data: the characters read so far, and the message.
        const QString text = QString::fromLatin1(begin, int(left));
        binarystream_detail::RecordEndOfData(binarystream_detail::ValueType::UInt8);
        return text;
    }
    const qint64 length = static_cast<const char*>(zero) - begin;
    gWindow.readNext += length + 1;
    return QString::fromLatin1(begin, int(length));
}

void WriteString(const QString& text)
{
    const QByteArray bytes = text.toLatin1();
    for (const char c : bytes)
        WriteInt8(quint8(c));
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
