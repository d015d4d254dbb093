#pragma once
// Records that a document holds by the hundred thousand (index cells, vertices) are
// allocated and deleted one by one like every other record, but one malloc and one free
// each were most of the time of reading a large file. Deriving from PooledRecord gives
// such a record a class operator new and delete over a per-thread free list of slots
// carved from large blocks; blocks are kept for the life of the process and reused.
// Under AddressSanitizer the records stay plain heap allocations, so the sanitizer
// still watches every one of them.

#include <cstddef>
#include <new>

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

struct FreeSlot
{
    FreeSlot* next;
};

// Freed slots first, then the untouched rest of the newest block.
struct SlotList
{
    FreeSlot* freed = nullptr;
    char* unused = nullptr;
    char* unusedEnd = nullptr;
};

// Starts a new block for `list` and returns its first slot.
void* TakeFromNewBlock(SlotList& list, std::size_t slotSize);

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
        if (recordpool_detail::FreeSlot* slot = list.freed) {
            list.freed = slot->next;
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
        recordpool_detail::SlotList& list = Slots();
        list.freed = new (pointer) recordpool_detail::FreeSlot{list.freed};
    }

private:
    // Room for the record or a free-list link, keeping both aligned.
    static constexpr std::size_t kAlignment =
        alignof(Record) > alignof(recordpool_detail::FreeSlot) ? alignof(Record)
                                                               : alignof(recordpool_detail::FreeSlot);
    static constexpr std::size_t kBytes =
        sizeof(Record) > sizeof(recordpool_detail::FreeSlot) ? sizeof(Record)
                                                             : sizeof(recordpool_detail::FreeSlot);
    static constexpr std::size_t kSlotSize = (kBytes + kAlignment - 1) / kAlignment * kAlignment;

    static recordpool_detail::SlotList& Slots()
    {
        static thread_local recordpool_detail::SlotList list;
        return list;
    }
};
