// The pool behind the records held by the hundred thousand: whatever order records are
// deleted in, one at a time or a whole list in one call, the slots it hands out again,
// one at a time or a run of neighbours at once, never overlap a live record. (Under AddressSanitizer the records are plain heap blocks and
// the same checks hold trivially.)

#include "documents/meshsurface.h"
#include "documents/skinnedmesh.h"

#include <QtTest>

#include <algorithm>
#include <random>
#include <set>
#include <vector>

namespace {

enum class Order { Ascending, Descending, Interleaved, Shuffled };

// The records in the order they are to be deleted.
template <class Record>
std::vector<Record*> InDeletionOrder(std::vector<Record*> records, Order order)
{
    switch (order) {
    case Order::Ascending:
        break;
    case Order::Descending:
        std::reverse(records.begin(), records.end());
        break;
    case Order::Interleaved: {
        // Every other record first, then the rest: runs that never join.
        std::vector<Record*> interleaved;
        for (int parity : {0, 1})
            for (std::size_t i = std::size_t(parity); i < records.size(); i += 2)
                interleaved.push_back(records[i]);
        records = interleaved;
        break;
    }
    case Order::Shuffled:
        std::shuffle(records.begin(), records.end(), std::mt19937(21));
        break;
    }
    return records;
}

// Deletes the records in the order given, one by one or all in one call (a list that
// may hold an empty position).
template <class Record>
void DeleteAll(std::vector<Record*> records, bool inOneCall)
{
    if (!inOneCall) {
        for (Record* record : records)
            delete record;
        return;
    }
    records.insert(records.begin() + std::ptrdiff_t(records.size() / 2), nullptr);
    Record::GiveBackSlots(records.data(), records.size());
}

// Slots for `count` records in a row, taken a run at a time as a list read takes them.
template <class Record>
void TakeSlots(std::vector<Record*>& memory)
{
    for (std::size_t done = 0; done < memory.size();) {
        std::size_t run = 0;
        Record* const first = Record::TakeRun(memory.size() - done, run);
        for (std::size_t i = 0; i < run; ++i)
            memory[done + i] = first + i;
        done += run;
    }
}

// Records made one at a time and in a row, some deleted in `order` and made again both
// ways, more than were freed; every live record keeps its own value.
template <class Record, class Value, class Set>
void CheckSlotsNeverOverlap(Order order, bool inOneCall, Value valueOf, Set set)
{
    constexpr int kCount = 3000;
    std::vector<Record*> single;
    for (int i = 0; i < kCount; ++i)
        single.push_back(new Record());
    std::vector<Record*> inRow(kCount);
    TakeSlots(inRow);
    for (Record*& slot : inRow)
        slot = ::new (static_cast<void*>(slot)) Record();

    DeleteAll(InDeletionOrder(single, order), inOneCall);
    std::vector<Record*> again(kCount + 500);
    TakeSlots(again);
    for (Record*& slot : again)
        slot = ::new (static_cast<void*>(slot)) Record();
    for (int i = 0; i < 500; ++i)
        again.push_back(new Record());

    std::vector<Record*> live = inRow;
    live.insert(live.end(), again.begin(), again.end());
    const std::set<Record*> distinct(live.begin(), live.end());
    QCOMPARE(distinct.size(), live.size());
    for (std::size_t i = 0; i < live.size(); ++i)
        set(*live[i], int(i));
    for (std::size_t i = 0; i < live.size(); ++i)
        QCOMPARE(valueOf(*live[i]), int(i));
    DeleteAll(InDeletionOrder(live, order), inOneCall);
}

} // namespace

Q_DECLARE_METATYPE(Order)

class TestRecordPool : public QObject
{
    Q_OBJECT

private slots:
    void slotsNeverOverlapALiveRecord_data();
    void slotsNeverOverlapALiveRecord();
};

void TestRecordPool::slotsNeverOverlapALiveRecord_data()
{
    QTest::addColumn<Order>("order");
    QTest::addColumn<bool>("inOneCall");
    for (const bool inOneCall : {false, true}) {
        const char* const how = inOneCall ? ", in one call" : "";
        QTest::addRow("ascending%s", how) << Order::Ascending << inOneCall;
        QTest::addRow("descending%s", how) << Order::Descending << inOneCall;
        QTest::addRow("interleaved%s", how) << Order::Interleaved << inOneCall;
        QTest::addRow("shuffled%s", how) << Order::Shuffled << inOneCall;
    }
}

void TestRecordPool::slotsNeverOverlapALiveRecord()
{
    QFETCH(Order, order);
    QFETCH(bool, inOneCall);
    // Two-byte cells sit side by side; vertices are larger than a pointer.
    CheckSlotsNeverOverlap<IndexCell>(
        order, inOneCall, [](const IndexCell& cell) { return int(cell.value); },
        [](IndexCell& cell, int value) { cell.value = quint16(value); });
    if (QTest::currentTestFailed())
        return;
    CheckSlotsNeverOverlap<SkinnedVertex>(
        order, inOneCall, [](const SkinnedVertex& vertex) { return int(vertex.position.x()) + 65536 * vertex.nodeIndex; },
        [](SkinnedVertex& vertex, int value) {
            vertex.position.setX(float(value % 65536));
            vertex.nodeIndex = quint16(value / 65536);
        });
}

QTEST_APPLESS_MAIN(TestRecordPool)
#include "tst_recordpool.moc"
