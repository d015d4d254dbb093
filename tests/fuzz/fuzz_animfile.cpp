// Reads arbitrary bytes as an animation file. A read must fail cleanly, keeping only
// blocks whose tables hold one key per frame, or give a document whose file, written
// again, is exactly the bytes it was read from (trailing bytes aside) and reads back to
// the same file.

#include "documents/animfile.h"
#include "documents/documentbytes.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// Left out of the coverage: counted per table, its branches only slowed the search.
__attribute__((no_sanitize("coverage"))) bool TablesHoldOneKeyPerFrame(const AnimFile& anim)
{
    for (const AnimBlock* block : anim.blocks) {
        for (const auto& table : block->translations)
            if (table.size() != block->frames.size())
                return false;
        for (const auto& table : block->rotations)
            if (table.size() != block->frames.size())
                return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), int(size));
    AnimFile anim;
    // A document read whole is checked by the writer, which refuses any table that does
    // not hold one key per frame.
    if (ReadFromBytes(anim, bytes)) {
        if (!TablesHoldOneKeyPerFrame(anim))
            std::abort();
        return 0;
    }
    AnimFile copy;
    copy.CopyFrom(anim);
    const QByteArray written = WriteToBytes(copy);
    if (written.isEmpty()) {
        if (!anim.blocks.isEmpty())
            std::abort(); // only a document without blocks may be refused
        return 0;
    }
    if (!bytes.startsWith(written))
        std::abort();
    AnimFile again;
    if (ReadFromBytes(again, written) || WriteToBytes(again) != written)
        std::abort();
    return 0;
}
