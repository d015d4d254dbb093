/*
 * Computes a CRC-32 from lookup tables built at compile time. Crc32 folds eight bytes per step
 * through all eight tables, then takes the remaining bytes singly through table 0: 19 bytes make
 * two steps and three single bytes.
 */
#include "network/packets/crc32.h"

namespace {

// Slice-by-8: table 0 is the byte-wise table, table k advances a byte through k more
// zero bytes, so eight bytes fold in one step.
struct Crc32Tables
{
    quint32 table[8][256];
};

constexpr Crc32Tables MakeCrc32Tables()
{
    Crc32Tables tables{};
    for (quint32 byte = 0; byte < 256; ++byte) {
        quint32 crc = byte;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1u) ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
        tables.table[0][byte] = crc;
    }
    // Runs after table 0 is complete, because every later table looks up entries in it.
    for (int byte = 0; byte < 256; ++byte) {
        for (int slice = 1; slice < 8; ++slice) {
            const quint32 previous = tables.table[slice - 1][byte];
            tables.table[slice][byte] = (previous >> 8) ^ tables.table[0][previous & 0xFFu];
        }
    }
    return tables;
}

constexpr Crc32Tables kTables = MakeCrc32Tables();

// Built from single bytes, so neither host byte order nor alignment matters.
inline quint32 LittleEndianWord(const uchar* bytes)
{
    return quint32(bytes[0]) | quint32(bytes[1]) << 8 | quint32(bytes[2]) << 16 | quint32(bytes[3]) << 24;
}

} // namespace

quint32 Crc32(const void* data, int length, quint32 previous)
{
    const auto& t = kTables.table;
    const uchar* next = static_cast<const uchar*>(data);
    // Undoes the final inversion of the previous part. Zero length therefore returns previous
    // unchanged.
    quint32 crc = ~previous;
    for (; length >= 8; length -= 8, next += 8) {
        const quint32 low = LittleEndianWord(next) ^ crc;
        const quint32 high = LittleEndianWord(next + 4);
        // The first byte uses table 7 because seven more bytes follow it.
        crc = t[7][low & 0xFFu] ^ t[6][(low >> 8) & 0xFFu] ^ t[5][(low >> 16) & 0xFFu] ^ t[4][low >> 24]
              ^ t[3][high & 0xFFu] ^ t[2][(high >> 8) & 0xFFu] ^ t[1][(high >> 16) & 0xFFu] ^ t[0][high >> 24];
    }
    for (; length > 0; --length, ++next)
        crc = (crc >> 8) ^ t[0][(crc ^ *next) & 0xFFu];
    return ~crc;
}
