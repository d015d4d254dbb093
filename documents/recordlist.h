#pragma once
// The documents hold their records one by one on the heap in vectors of pointers and own
// them. These helpers delete, deep-copy and read such lists.

#include "documents/binarystream.h"
#include "documents/recordpool.h"

#include <QVector>
#include <QtGlobal>

#include <new>
#include <type_traits>

// Deletes every record of the list and empties it. Pooled records without a destructor
// of their own go back to the pool in runs, not one delete each.
template <class Record>
void DeleteRecords(QVector<Record*>& list)
{
    if constexpr (std::is_base_of_v<PooledRecord<Record>, Record> && std::is_trivially_destructible_v<Record>)
        Record::GiveBackSlots(list.constData(), std::size_t(list.size()));
    else
        qDeleteAll(list);
    list.clear();
}

template <class Record, class Make>
void AppendMade(QVector<Record*>& list, qint64 count, Make make);

// Replaces `to` with new records copied from those of `from`, in the same order.
template <class Record>
void CopyRecords(QVector<Record*>& to, const QVector<Record*>& from)
{
    DeleteRecords(to);
    const Record* const* source = from.constData();
    AppendMade(to, from.size(), [source](qint64 i, void* slot) { ::new (slot) Record(*source[i]); });
}

namespace recordlist_detail {

// Calls readOne(record); true when it returns true for a failed record.
template <class Record, class ReadOne>
inline bool ReadOneFailed(ReadOne& readOne, Record& record)
{
    if constexpr (std::is_same_v<decltype(readOne(record)), bool>) {
        return readOne(record);
    } else {
        readOne(record);
        return false;
    }
}

} // namespace recordlist_detail

// Reads a list of `count` records from the open binary stream, each of which takes at
// least `minimumBytes` in the data, with `readOne(Record&)` filling one default-made
// record; `readOne` may return a bool, true when the record itself failed (a negative
// inner count, say). Returns true on failure, like the readers: a negative count (the
// list is left as it was), a failed record, or an error recorded at the head of a record.
//
// The count is checked against the bytes left before the list is sized. A count that
// the data cannot hold sizes nothing: its records are read one at a time into a scratch
// record and dropped, so the read still fails on the value that the data cuts, with that
// value's message, while memory stays bounded by one record.
template <class Record, class ReadOne>
bool ReadRecords(QVector<Record*>& list, qint32 count, qint64 minimumBytes, ReadOne readOne)
{
    if (count < 0)
        return true;
    DeleteRecords(list);
    if (!StreamCanHold(count, minimumBytes)) {
        for (qint32 i = 0; i < count; ++i) {
            if (StreamHasError())
                return true;
            Record scratch;
            if (recordlist_detail::ReadOneFailed(readOne, scratch))
                return true;
        }
        return false;
    }
    // Sized once and filled in place; a failure cuts the list back to the records made,
    // so it never holds an empty position.
    list.reserve(count);  // exactly: resize alone would round the capacity up
    list.resize(count);
    Record** records = list.data();
    for (qint32 i = 0; i < count; ++i) {
        if (StreamHasError()) {
            list.resize(i);
            return true;
        }
        records[i] = new Record();
        if (recordlist_detail::ReadOneFailed(readOne, *records[i])) {
            list.resize(i + 1);
            return true;
        }
    }
    return false;
}

// Appends `count` records made by `makeRun(i, memory, n)`, which makes records i to
// i + n - 1 with placement new in the slots RecordInRun(memory, 0) to
// RecordInRun(memory, n - 1), side by side.
// The list is sized once, then grown a slice at a time, so that the positions it zeroes
// are still in the cache when they are given their records.
template <class Record, class MakeRun>
void AppendMadeInRuns(QVector<Record*>& list, qint64 count, MakeRun makeRun)
{
    constexpr qint64 kSlice = 1024;
    list.reserve(list.size() + int(count));
    for (qint64 done = 0; done < count;) {
        const qint64 slice = qMin(kSlice, count - done);
        const int first = list.size();
        list.resize(first + int(slice));
        Record** records = list.data() + first;
        for (qint64 filled = 0; filled < slice;) {
            std::size_t run = 0;
            Record* const memory = TakeRecordRun<Record>(std::size_t(slice - filled), run);
            makeRun(done + filled, memory, qint64(run));
            for (std::size_t i = 0; i < run; ++i)
                records[filled + qint64(i)] = RecordInRun(memory, i);
            filled += qint64(run);
        }
        done += slice;
    }
}

// The same with record i made by `make(i, slot)` in the memory `slot`.
template <class Record, class Make>
void AppendMade(QVector<Record*>& list, qint64 count, Make make)
{
    AppendMadeInRuns(list, count, [&make](qint64 index, Record* memory, qint64 run) {
        for (qint64 i = 0; i < run; ++i)
            make(index + i, static_cast<void*>(RecordInRun(memory, std::size_t(i))));
    });
}

// Records of exactly `recordBytes` each that cannot fail on their own (vertices, hot
// points), filled by `readOne(values, record)` from HeldBytes or StreamValues. When the
// data holds them all they are read from their bytes without a test per value, which
// gives the result the value by value read would; otherwise as ReadRecords.
template <class Record, class ReadOne>
bool ReadFixedRecords(QVector<Record*>& list, qint32 count, qint64 recordBytes, ReadOne readOne)
{
    if (count < 0)
        return true;
    if (const uchar* bytes = TakeBytes(count * recordBytes)) {
        DeleteRecords(list);
        HeldBytes values(bytes);
        AppendMadeInRuns(list, count, [&values, &readOne](qint64, Record* memory, qint64 run) {
            for (qint64 i = 0; i < run; ++i) {
                // Read whole before it is put in place, so that each slot is written once.
                Record record;
                readOne(values, record);
                ::new (static_cast<void*>(RecordInRun(memory, std::size_t(i)))) Record(record);
            }
        });
        Q_ASSERT(values.Next() == bytes + count * recordBytes);
        return false;
    }
    return ReadRecords(list, count, recordBytes, [&readOne](Record& record) {
        StreamValues values;
        readOne(values, record);
    });
}

// Appends a cell for each of `count` uint16 values at `bytes`.
template <class Cell>
void AppendUInt16Cells(QVector<Cell*>& list, const uchar* bytes, qint64 count)
{
    AppendMadeInRuns(list, count, [bytes](qint64 index, Cell* memory, qint64 run) {
        const uchar* values = bytes + 2 * index;
        for (qint64 i = 0; i < run; ++i)
            ::new (static_cast<void*>(RecordInRun(memory, std::size_t(i)))) Cell(qFromLittleEndian<quint16>(values + 2 * i));
    });
}

// A list of `count` cells of one uint16 each (child and triangle index lists), read like
// ReadRecords with `Cell(quint16)` making each cell. When the data holds every value the
// list is sized once and filled from the bytes in one pass: no value can then find the
// data exhausted, so the result is the one the value by value read would give.
template <class Cell>
bool ReadUInt16Cells(QVector<Cell*>& list, qint32 count)
{
    if (count < 0)
        return true;
    if (const uchar* bytes = TakeBytes(2 * qint64(count))) {
        DeleteRecords(list);
        AppendUInt16Cells(list, bytes, count);
        return false;
    }
    return ReadRecords(list, count, 2, [](Cell& cell) { cell.value = ReadUInt16(); });
}

// Cells up to the first value equal to `marker`, which is consumed and not kept (the
// skinned mesh's triangle lists); true on failure. The marker is looked for in the data
// first, so the list is sized once; data without it is read value by value and fails
// where it ends, with the uint16 message.
template <class Cell>
bool ReadUInt16CellsUpTo(QVector<Cell*>& list, quint16 marker)
{
    const qint64 count = StreamUInt16sBefore(marker);
    if (count >= 0) {
        AppendUInt16Cells(list, TakeBytes(2 * (count + 1)), count);
        return false;
    }
    for (;;) {
        if (StreamHasError())
            return true;
        const quint16 value = ReadUInt16();
        if (value == marker)
            return false;
        list.append(new Cell(value));
    }
}
