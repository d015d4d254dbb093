#pragma once
// The packets of the game's server browser protocol: the master server's list query and
// reply (plain) and a game server's info query and reply (a CRC-32 of the payload, most
// significant byte first, then the payload XORed with a 4-byte key). Numbers inside a
// payload are little-endian. Only Qt Core: the fuzz targets link this without Qt Network.

#include "network/packets/crc32.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

class QDataStream;

constexpr quint8 kListQueryOpcode = 0x0B;
constexpr quint8 kInfoOpcode = 0x0D;
constexpr quint16 kMasterServerPort = 20700;
// Build settings (network/packets/CMakeLists.txt).
constexpr quint32 kQueryRequestKey = VT_QUERY_REQUEST_KEY;
constexpr quint32 kQueryReplyKey = VT_QUERY_REPLY_KEY;
constexpr quint32 kListQueryHeader = VT_QUERY_LIST_HEADER;
// A var-int of more bytes than this would not fit 64 bits; it reads as 0.
constexpr int kMaxVarIntBytes = 10;

// The last entry read from a list reply: its address with the first dotted part in the
// most significant byte, and its port. The next list query asks for the entries after it.
extern quint32 gLastServerAddress;
extern quint16 gLastServerPort;

// The scrambled packet of `payload`: its CRC-32, then the payload XORed with the key's
// bytes, most significant first.
QByteArray ScramblePacket(const QByteArray& payload, quint32 key);
// Unscrambles bytes 4 onwards in place (also when the check fails); true when the stored
// CRC-32 matches the payload. A packet of 4 bytes or fewer is left as it is: false.
bool UnscramblePacket(QByteArray& packet, quint32 key);

// The 9-byte info query: the info opcode and the reply key, scrambled with the request key.
QByteArray MakeServerInfoQuery();
// The 11-byte list query: opcode, list header, then the last listed server (zeros before
// any reply, which asks for the start of the list).
QByteArray MakeMasterServerQuery();

// Reads the 6-byte entries of a list reply; true when an all-zero entry ended the list.
// Each entry becomes the last listed server and its dotted address goes to *lastAddress,
// which is left as it was when the datagram holds no entry.
bool ParseServerList(const QByteArray& data, QString* lastAddress);
// True on failure: a reply whose check fails, whose opcode is wrong or which ends before
// one of its fields begins is rejected as a whole. Its first two texts go to the debug log.
bool ParseServerInfo(const QByteArray& datagram);

// 7 bits a byte, least significant group first, high bit set while more follow; 0 when
// the data ends inside it or it runs past kMaxVarIntBytes.
qint64 ReadVarInt(QDataStream& stream);
// A var-int length and that many Latin-1 bytes; empty when the data ends before them.
QString ReadVarString(QDataStream& stream);
bool StreamHasData(QDataStream& stream);
