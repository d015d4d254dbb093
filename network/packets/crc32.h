#pragma once
// The CRC-32 of IEEE 802.3 (reflected polynomial 0xEDB88320, preset and final inversion),
// the value zlib's crc32 gives; `previous` continues a checksum over split data.

#include <QtGlobal>

quint32 Crc32(const void* data, int length, quint32 previous = 0);
