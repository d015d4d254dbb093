// AnimFile::Read over arbitrary bytes. A file that reads must write, and what it writes
// must read back and write again byte for byte.

#include "documents/animfile.h"

#include <QBuffer>

#include <cstdint>
#include <cstdlib>

namespace {

bool ReadBytes(AnimFile& anim, const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return anim.Read(&buffer);
}

QByteArray WriteBytes(const AnimFile& anim, bool& failed)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    failed = anim.Write(&buffer);
    return buffer.data();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), int(size));
    AnimFile anim;
    const bool failed = ReadBytes(anim, bytes);
    for (const AnimBlock* block : anim.blocks) {
        for (const auto& table : block->translations)
            if (table.size() != block->frames.size())
                std::abort();
        for (const auto& table : block->rotations)
            if (table.size() != block->frames.size())
                std::abort();
    }
    if (failed || anim.blocks.isEmpty())
        return 0;
    bool writeFailed = false;
    const QByteArray written = WriteBytes(anim, writeFailed);
    if (writeFailed || !bytes.startsWith(written))
        std::abort();
    AnimFile again;
    if (ReadBytes(again, written) || WriteBytes(again, writeFailed) != written)
        std::abort();
    return 0;
}
