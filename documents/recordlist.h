#pragma once
// The documents hold their records one by one on the heap in vectors of pointers and own
// them. These helpers delete, deep-copy and read such lists.

#include "documents/binarystream.h"

#include <QVector>
#include <QtGlobal>

#include <type_traits>

// Deletes every record of the list and empties it.
template <class Record>
void DeleteRecords(QVector<Record*>& list)
{
    qDeleteAll(list);
    list.clear();
}

// Replaces `to` with new records copied from those of `from`, in the same order.
template <class Record>
void CopyRecords(QVector<Record*>& to, const QVector<Record*>& from)
{
    DeleteRecords(to);
    to.reserve(from.size());
    for (const Record* record : from)
        to.append(new Record(*record));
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
    list.reserve(count);
    for (qint32 i = 0; i < count; ++i) {
        if (StreamHasError())
            return true;
        Record* record = new Record();
        list.append(record);
        if (recordlist_detail::ReadOneFailed(readOne, *record))
            return true;
    }
    return false;
}
