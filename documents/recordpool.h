#pragma once
// Records that a document holds by the hundred thousand (index cells, vertices) are
// allocated and deleted one by one like every other record, but one malloc and one free
// each were most of the time of reading a large file. Deriving from PooledRecord gives
// such a record a class operator new and delete over per-thread slots carved from large
// blocks; blocks are kept for the life of the process and their slots reused. Freed
// slots are kept as runs of neighbouring slots rather than linked through the slots:
// a list deleted in order gives back one run, and the records of a list read later are
// taken from it in one step, without touching the memory of each slot to find the next.
// Under AddressSanitizer the records stay plain heap allocations, so the sanitizer
// still watches every one of them.

#include <cstddef>
#include <new>
#include <type_traits>

#if defined(__SANITIZE_ADDRESS__)
#define VT_POOLED_RECORDS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VT_POOLED_RECORDS 0
#endif
#endif
#ifndef VT_POOLED_RECORDS
#define VT_POOLED_RECORDS 1
#endif

namespace recordpool_detail {

// `count` freed slots side by side from `first` on.
struct FreedRun
{
    char* first;
    std::size_t count;
};

// Freed runs first, then the untouched rest of the newest block. Trivially destructible,
// so a record deleted late in the process's exit still finds it.
struct SlotList
{
    FreedRun* runs = nullptr;
    std::size_t runCount = 0;
    std::size_t runCapacity = 0;
    char* unused = nullptr;
    char* unusedEnd = nullptr;
};

// Starts a new block for `list` and returns its first slot.
void* TakeFromNewBlock(SlotList& list, std::size_t slotSize);
// Makes room for more freed runs.
void GrowRuns(SlotList& list);

} // namespace recordpool_detail

template <class Record>
class PooledRecord
{
public:
    static void* operator new(std::size_t size)
    {
        if (!VT_POOLED_RECORDS || size != sizeof(Record))
            return ::operator new(size);
        recordpool_detail::SlotList& list = Slots();
        if (list.runCount > 0) {
            recordpool_detail::FreedRun& top = list.runs[list.runCount - 1];
            void* slot = top.first + --top.count * kSlotSize;
            if (top.count == 0)
                --list.runCount;
            return slot;
        }
        if (list.unusedEnd - list.unused >= std::ptrdiff_t(kSlotSize)) {
            void* slot = list.unused;
            list.unused += kSlotSize;
            return slot;
        }
        return recordpool_detail::TakeFromNewBlock(list, kSlotSize);
    }

    static void operator delete(void* pointer, std::size_t size)
    {
        if (!pointer)
            return;
        if (!VT_POOLED_RECORDS || size != sizeof(Record)) {
            ::operator delete(pointer);
            return;
        }
        GiveBackRun(Slots(), static_cast<char*>(pointer), 1);
    }

    // Destroys and deletes `count` records at once, as delete would one by one: slots
    // that lie side by side in the list go back as one run. For records without a
    // destructor of their own.
    static void GiveBackSlots(Record* const* records, std::size_t count)
    {
        static_assert(std::is_trivially_destructible_v<Record>, "records are not destroyed one by one");
        if (!VT_POOLED_RECORDS) {
            for (std::size_t i = 0; i < count; ++i)
                delete records[i];
            return;
        }
        recordpool_detail::SlotList& list = Slots();
        for (std::size_t i = 0; i < count;) {
            char* const first = reinterpret_cast<char*>(records[i]);
            if (!first) {
                ++i;
                continue;
            }
            std::size_t run = 1;
            while (i + run < count && reinterpret_cast<char*>(records[i + run]) == first + run * kSlotSize)
                ++run;
            GiveBackRun(list, first, run);
            i += run;
        }
    }

    // Memory for up to `most` records side by side (at least one), returned as the first
    // of them; `count` gets how many. Each is then made in its slot with placement new
    // and, like any record, deleted with delete. The last freed run is used first, then
    // the rest of the newest block, then a new block. Until a record is made in it a slot
    // is raw memory.
    static Record* TakeRun(std::size_t most, std::size_t& count)
    {
        if (!VT_POOLED_RECORDS || most == 0) {
            count = most == 0 ? 0 : 1;
            return most == 0 ? nullptr : static_cast<Record*>(::operator new(sizeof(Record)));
        }
        recordpool_detail::SlotList& list = Slots();
        if (list.runCount > 0) {
            recordpool_detail::FreedRun& top = list.runs[list.runCount - 1];
            count = most < top.count ? most : top.count;
            top.count -= count;
            if (top.count == 0)
                --list.runCount;
            return reinterpret_cast<Record*>(top.first + top.count * kSlotSize);
        }
        if (list.unusedEnd - list.unused < std::ptrdiff_t(kSlotSize))
            list.unused = static_cast<char*>(recordpool_detail::TakeFromNewBlock(list, kSlotSize));
        const std::size_t unused = std::size_t(list.unusedEnd - list.unused) / kSlotSize;
        count = most < unused ? most : unused;
        char* const first = list.unused;
        list.unused += count * kSlotSize;
        return reinterpret_cast<Record*>(first);
    }

private:
    // `count` slots side by side from `first` on; next to the last run (a list deleted in
    // either order) they join it.
    static void GiveBackRun(recordpool_detail::SlotList& list, char* first, std::size_t count)
    {
        if (list.runCount > 0) {
            recordpool_detail::FreedRun& top = list.runs[list.runCount - 1];
            if (first == top.first + top.count * kSlotSize) {
                top.count += count;
                return;
            }
            if (first + count * kSlotSize == top.first) {
                top.first = first;
                top.count += count;
                return;
            }
        }
        if (list.runCount == list.runCapacity)
            recordpool_detail::GrowRuns(list);
        list.runs[list.runCount++] = recordpool_detail::FreedRun{first, count};
    }

    // Slots follow one another in a block like the elements of an array, so that the
    // records of a run can be reached from its first.
    static constexpr std::size_t kSlotSize = sizeof(Record);

    static recordpool_detail::SlotList& Slots()
    {
        static thread_local recordpool_detail::SlotList list;
        return list;
    }
};

// Memory for up to `most` records of any kind side by side (see PooledRecord::TakeRun);
// a record kind without a pool gets one heap block at a time.
template <class Record>
Record* TakeRecordRun(std::size_t most, std::size_t& count)
{
    if constexpr (std::is_base_of_v<PooledRecord<Record>, Record>) {
        return Record::TakeRun(most, count);
    } else {
        count = most == 0 ? 0 : 1;
        return most == 0 ? nullptr : static_cast<Record*>(::operator new(sizeof(Record)));
    }
}
