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

#include <QByteArray>
#include <QString>
#include <QVector2D>
#include <QVector3D>
#include <QVector4D>
#include <QtGlobal>

class QIODevice;
class QSaveFile;

struct BinaryStream;
extern BinaryStream* gBinaryStream;
extern QString gStreamError;

void BeginStream(QIODevice* device);
void EndStream();
bool StreamHasError();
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

float ReadFloat();
qint32 ReadInt32();
quint16 ReadUInt16();
qint8 ReadInt8();
quint8 ReadUInt8();
QVector2D ReadVec2();
QVector3D ReadVec3();
QVector4D ReadVec4();
QString ReadString();

void WriteFloat(float value);
void WriteInt32(qint32 value);
void WriteInt16(quint16 value);
void WriteInt8(quint8 value);
void WriteVec2(const QVector2D& value);
void WriteVec3(const QVector3D& value);
void WriteVec4(const QVector4D& value);
void WriteString(const QString& text);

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
