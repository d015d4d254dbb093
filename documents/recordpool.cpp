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

void GrowRuns(SlotList& list)
{
    // Never given back either, like the blocks whose slots it lists.
    const std::size_t capacity = list.runCapacity > 0 ? 2 * list.runCapacity : 1024;
    auto* runs = static_cast<FreedRun*>(::operator new(capacity * sizeof(FreedRun)));
    for (std::size_t i = 0; i < list.runCount; ++i)
        runs[i] = list.runs[i];
    ::operator delete(list.runs);
    list.runs = runs;
    list.runCapacity = capacity;
}

} // namespace recordpool_detail
