#pragma once
// Records that a document holds by the hundred thousand (index cells, vertices) are
// allocated and deleted one by one like every other record, but one malloc and one free
// each were most of the time of reading a large file. Deriving from PooledRecord gives
// such a record a class operator new and delete over per-thread slots carved from large
// blocks; blocks are kept for the life of the process and their slots reused. Freed
// slots are kept as runs of neighbouring slots rather than linked through the slots:
// a list deleted in order gives back one run, and the records of a list read later are
// taken from it in one step, without touching the memory of each slot to find the next.
//
// Under AddressSanitizer the pool stays on and tells the sanitizer about its slots:
// every slot that holds no record is poisoned, and a slot handed out is unpoisoned for
// exactly its record, so that a use of a deleted record, a record deleted twice or a
// read past the end of one is reported. Shadow memory marks 8-byte granules, addressable
// only from their start, so there a slot is padded to whole granules: each can be
// poisoned without its neighbours, and its padding stays poisoned.

#include <cstddef>
#include <new>
#include <type_traits>

#if defined(__SANITIZE_ADDRESS__)
#define VT_RECORD_POOL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VT_RECORD_POOL_ASAN 1
#endif
#endif
#ifndef VT_RECORD_POOL_ASAN
#define VT_RECORD_POOL_ASAN 0
#endif

#if VT_RECORD_POOL_ASAN
#include <sanitizer/asan_interface.h>

#include <atomic>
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

#if VT_RECORD_POOL_ASAN
// The slots of one kind of record handed out and not given back. A record that is never
// deleted lies in a block that the pool still reaches, so LeakSanitizer cannot see it;
// the pool counts them instead (see ReportUndeletedPooledRecords).
struct HandedOut
{
    // Registers the kind; `leakBlocks(n)` leaks n heap blocks the size of its record.
    explicit HandedOut(void (*leakBlocks)(std::ptrdiff_t));

    std::atomic<std::ptrdiff_t> count{0};
    std::ptrdiff_t reported = 0;
    void (*const leak)(std::ptrdiff_t);
    HandedOut* next = nullptr;
};

// Takes a pointer out of the compiler's sight.
void Drop(void* block);

// Named after the record kind, so that LeakSanitizer's report of the blocks it leaks
// says which records were never deleted.
template <class Record>
[[gnu::noinline]] void UndeletedPooledRecords(std::ptrdiff_t count)
{
    for (std::ptrdiff_t i = 0; i < count; ++i)
        Drop(::operator new(sizeof(Record)));
}
#endif

} // namespace recordpool_detail

#if VT_RECORD_POOL_ASAN
// Makes each pooled record that is handed out and not deleted, and not reported before,
// a heap block that nothing points to, allocated in its kind's name: LeakSanitizer then
// reports it, at its next check, like the leak of a record on the heap. Called at exit,
// after the static objects are destroyed, and by the fuzz targets after each input.
void ReportUndeletedPooledRecords();
#endif

template <class Record>
class PooledRecord
{
public:
    static void* operator new(std::size_t size)
    {
        if (size != sizeof(Record))
            return ::operator new(size);
        recordpool_detail::SlotList& list = Slots();
        if (list.runCount > 0) {
            recordpool_detail::FreedRun& top = list.runs[list.runCount - 1];
            char* const slot = top.first + --top.count * kSlotSize;
            if (top.count == 0)
                --list.runCount;
            return HandOut(slot, 1);
        }
        if (list.unusedEnd - list.unused >= std::ptrdiff_t(kSlotSize)) {
            char* const slot = list.unused;
            list.unused += kSlotSize;
            return HandOut(slot, 1);
        }
        return HandOut(static_cast<char*>(recordpool_detail::TakeFromNewBlock(list, kSlotSize)), 1);
    }

    static void operator delete(void* pointer, std::size_t size)
    {
        if (!pointer)
            return;
        if (size != sizeof(Record)) {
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
    // of them; `count` gets how many, and InRun finds the others. Each is then made in
    // its slot with placement new and, like any record, deleted with delete. The last
    // freed run is used first, then the rest of the newest block, then a new block.
    // Until a record is made in it a slot is raw memory.
    static Record* TakeRun(std::size_t most, std::size_t& count)
    {
        if (most == 0) {
            count = 0;
            return nullptr;
        }
        recordpool_detail::SlotList& list = Slots();
        if (list.runCount > 0) {
            recordpool_detail::FreedRun& top = list.runs[list.runCount - 1];
            count = most < top.count ? most : top.count;
            top.count -= count;
            if (top.count == 0)
                --list.runCount;
            return reinterpret_cast<Record*>(HandOut(top.first + top.count * kSlotSize, count));
        }
        if (list.unusedEnd - list.unused < std::ptrdiff_t(kSlotSize))
            list.unused = static_cast<char*>(recordpool_detail::TakeFromNewBlock(list, kSlotSize));
        const std::size_t unused = std::size_t(list.unusedEnd - list.unused) / kSlotSize;
        count = most < unused ? most : unused;
        char* const first = list.unused;
        list.unused += count * kSlotSize;
        return reinterpret_cast<Record*>(HandOut(first, count));
    }

    // Slot `index` of a run from TakeRun.
    static Record* InRun(Record* first, std::size_t index)
    {
        return reinterpret_cast<Record*>(reinterpret_cast<char*>(first) + index * kSlotSize);
    }

private:
    // `count` slots side by side from `first` on; next to the last run (a list deleted in
    // either order) they join it.
    static void GiveBackRun(recordpool_detail::SlotList& list, char* first, std::size_t count)
    {
        TakeBack(first, count);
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

#if VT_RECORD_POOL_ASAN
    static constexpr std::size_t kShadowGranule = 8;
    // Slots follow one another in a block, each taking whole shadow granules.
    static constexpr std::size_t kSlotSize = (sizeof(Record) + kShadowGranule - 1) / kShadowGranule * kShadowGranule;

    static recordpool_detail::HandedOut& Counted()
    {
        static recordpool_detail::HandedOut handedOut(&recordpool_detail::UndeletedPooledRecords<Record>);
        return handedOut;
    }

    // Makes the records of `count` slots from `first` on addressable, and no more.
    static char* HandOut(char* first, std::size_t count)
    {
        for (std::size_t i = 0; i < count; ++i)
            ASAN_UNPOISON_MEMORY_REGION(first + i * kSlotSize, sizeof(Record));
        Counted().count.fetch_add(std::ptrdiff_t(count), std::memory_order_relaxed);
        return first;
    }

    // Poisons `count` slots from `first` on. A slot whose record is already poisoned was
    // given back before (or never handed out): reading it has the sanitizer report that
    // here, before the pool would hand the slot out twice.
    static void TakeBack(char* first, std::size_t count)
    {
        for (std::size_t i = 0; i < count; ++i) {
            char* const slot = first + i * kSlotSize;
            if (__asan_address_is_poisoned(slot))
                (void)*static_cast<volatile char*>(slot);
        }
        ASAN_POISON_MEMORY_REGION(first, count * kSlotSize);
        Counted().count.fetch_sub(std::ptrdiff_t(count), std::memory_order_relaxed);
    }
#else
    // Slots follow one another in a block like the elements of an array, so that the
    // records of a run are reached from its first as in one.
    static constexpr std::size_t kSlotSize = sizeof(Record);

    static char* HandOut(char* first, std::size_t) { return first; }
    static void TakeBack(char*, std::size_t) {}
#endif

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

// Record `index` of a run from TakeRecordRun.
template <class Record>
Record* RecordInRun(Record* first, std::size_t index)
{
    if constexpr (std::is_base_of_v<PooledRecord<Record>, Record>)
        return Record::InRun(first, index);
    else
        return first + index;
}
