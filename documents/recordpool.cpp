#include "documents/recordpool.h"

#if VT_RECORD_POOL_ASAN
#include <cstdlib>
#include <mutex>
#endif

namespace recordpool_detail {

void* TakeFromNewBlock(SlotList& list, std::size_t slotSize)
{
    // Blocks are never given back: their slots serve the records of later documents.
    const std::size_t blockBytes = std::size_t(256) * 1024;
    const std::size_t slots = blockBytes / slotSize > 0 ? blockBytes / slotSize : 1;
    char* block = static_cast<char*>(::operator new(slots * slotSize));
#if VT_RECORD_POOL_ASAN
    ASAN_POISON_MEMORY_REGION(block, slots * slotSize);
#endif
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

#if VT_RECORD_POOL_ASAN
namespace {

std::mutex gKindsMutex;
HandedOut* gKinds = nullptr;

// Registered before the program's static objects are made, so that it runs after they
// are destroyed, and before LeakSanitizer's own check at exit, which then sees the
// blocks it leaks.
[[gnu::constructor(101)]] void ReportAtExit()
{
    std::atexit(ReportUndeletedPooledRecords);
}

} // namespace

HandedOut::HandedOut(void (*leakBlocks)(std::ptrdiff_t)) : leak(leakBlocks)
{
    const std::lock_guard<std::mutex> lock(gKindsMutex);
    next = gKinds;
    gKinds = this;
}

void Drop(void*) {}
#endif

} // namespace recordpool_detail

#if VT_RECORD_POOL_ASAN
void ReportUndeletedPooledRecords()
{
    const std::lock_guard<std::mutex> lock(recordpool_detail::gKindsMutex);
    for (recordpool_detail::HandedOut* kind = recordpool_detail::gKinds; kind; kind = kind->next) {
        const std::ptrdiff_t unreported = kind->count.load(std::memory_order_relaxed) - kind->reported;
        if (unreported > 0) {
            kind->leak(unreported);
            kind->reported += unreported;
        }
    }
}
#endif
