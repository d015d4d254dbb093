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

void GrowFreed(SlotList& list)
{
    // Never given back either, like the blocks whose slots it lists.
    const std::size_t capacity = list.freedCapacity > 0 ? 2 * list.freedCapacity : 4096;
    void** freed = static_cast<void**>(::operator new(capacity * sizeof(void*)));
    for (std::size_t i = 0; i < list.freedCount; ++i)
        freed[i] = list.freed[i];
    ::operator delete(list.freed);
    list.freed = freed;
    list.freedCapacity = capacity;
}

} // namespace recordpool_detail
