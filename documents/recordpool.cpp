#include "documents/recordpool.h"

namespace recordpool_detail {

void* TakeFromNewBlock(SlotList& list, std::size_t slotSize)
{
    // Blocks are never given back: their slots serve the records of later documents.
    const std::size_t blockBytes = std::size_t(256) * 1024;
    const std::size_t slots = blockBytes / slotSize > 0 ? blockBytes / slotSize : 1;
    char* block = static_cast<char*>(::operator new(slots * slotSize));
    list.unused = block + slotSize;
    list.unusedEnd = block + slots * slotSize;
    return block;
}

} // namespace recordpool_detail
