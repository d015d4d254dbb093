// The pool behind the records held by the hundred thousand: whatever order records are
// deleted in, one at a time or a whole list in one call, the slots it hands out again,
// one at a time or a run of neighbours at once, never overlap a live record. Under
// AddressSanitizer exactly the live records are addressable throughout, and a process
// that misuses a pooled record is stopped by the sanitizer's report.

#include "documents/meshsurface.h"
#include "documents/recordlist.h"
#include "documents/skinnedmesh.h"
#include "documents/staticmesh.h"

#include <QCoreApplication>
#include <QProcess>
#include <QtTest>

#include <algorithm>
#include <cstring>
#include <iterator>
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
            memory[done + i] = Record::InRun(first, i);
        done += run;
    }
}

// Under AddressSanitizer: every byte of a live record is addressable and no byte of a
// freed slot is, nor the byte after a record unless a live record starts there.
template <class Record>
bool ShadowIsExact(const std::vector<Record*>& live, const std::vector<Record*>& freed)
{
#if VT_RECORD_POOL_ASAN
    std::set<const char*> starts;
    for (Record* record : live)
        starts.insert(reinterpret_cast<const char*>(record));
    for (Record* record : live) {
        const char* const end = reinterpret_cast<const char*>(record) + sizeof(Record);
        if (__asan_region_is_poisoned(record, sizeof(Record)) || (!starts.count(end) && !__asan_address_is_poisoned(end)))
            return false;
    }
    for (Record* record : freed) {
        for (std::size_t i = 0; i < sizeof(Record); ++i) {
            if (!__asan_address_is_poisoned(reinterpret_cast<const char*>(record) + i))
                return false;
        }
    }
#else
    (void)live;
    (void)freed;
#endif
    return true;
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
    QVERIFY(ShadowIsExact(inRow, single));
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
    QVERIFY(ShadowIsExact(live, {}));
    for (std::size_t i = 0; i < live.size(); ++i)
        set(*live[i], int(i));
    for (std::size_t i = 0; i < live.size(); ++i)
        QCOMPARE(valueOf(*live[i]), int(i));
    DeleteAll(InDeletionOrder(live, order), inOneCall);
    QVERIFY(ShadowIsExact({}, live));
}

// Reads the value at `address` as the program would, whatever the compiler knows of it.
template <class Value>
void Read(const void* address)
{
    (void)*static_cast<const volatile Value*>(address);
}

// A pointer the compiler cannot follow.
template <class Record>
Record* Hidden(Record* record)
{
    Record* volatile hidden = record;
    return hidden;
}

// Ways to misuse pooled records, each run in a child process of its own, so with fresh
// pools, and what the sanitizer's report of it says.
struct Misuse
{
    const char* name;
    void (*run)();
    const char* report[2];
};

const Misuse kMisuses[] = {
    {"cell read after its delete",
     [] {
         IndexCell* const cell = Hidden(new IndexCell(7));
         delete cell;
         Read<quint16>(&cell->value);
     },
     {"AddressSanitizer: use-after-poison", "READ of size 2"}},
    {"vertex read after its list is deleted",
     [] {
         QVector<StaticVertex*> list;
         AppendMade(list, 3, [](qint64, void* slot) { ::new (slot) StaticVertex(); });
         StaticVertex* const middle = Hidden(list[1]);
         DeleteRecords(list);
         Read<float>(&middle->normal);
     },
     {"AddressSanitizer: use-after-poison", "READ of size 4"}},
    {"cell deleted twice",
     [] {
         IndexCell* const cell = Hidden(new IndexCell(7));
         delete cell;
         delete Hidden(cell);
     },
     {"AddressSanitizer: use-after-poison", "READ of size 1"}},
    {"read past the end of a cell",
     [] {
         IndexCell* const cell = new IndexCell(7);
         Read<char>(reinterpret_cast<const char*>(cell) + sizeof(IndexCell));
         delete cell;
     },
     {"AddressSanitizer: use-after-poison", "READ of size 1"}},
    {"read past a vertex into a deleted neighbour",
     [] {
         std::size_t count = 0;
         StaticVertex* const first = StaticVertex::TakeRun(2, count);  // from a new block
         if (count != 2)
             return;
         ::new (static_cast<void*>(first)) StaticVertex();
         delete ::new (static_cast<void*>(StaticVertex::InRun(first, 1))) StaticVertex();
         Read<float>(reinterpret_cast<const char*>(first) + sizeof(StaticVertex));
         delete first;
     },
     {"AddressSanitizer: use-after-poison", "READ of size 4"}},
    {"read past a vertex into the unused rest of a block",
     [] {
         StaticVertex* const vertex = new StaticVertex();
         Read<float>(reinterpret_cast<const char*>(vertex) + sizeof(StaticVertex));
         delete vertex;
     },
     {"AddressSanitizer: use-after-poison", "READ of size 4"}},
    {"cells never deleted",
     [] {
         for (int i = 0; i < 3; ++i)
             (void)Hidden(new IndexCell(7));
     },
     {"LeakSanitizer: detected memory leaks", "UndeletedPooledRecords<IndexCell>"}},
};

} // namespace

Q_DECLARE_METATYPE(Order)

class TestRecordPool : public QObject
{
    Q_OBJECT

private slots:
    void slotsNeverOverlapALiveRecord_data();
    void slotsNeverOverlapALiveRecord();
    void misuseIsReported_data();
    void misuseIsReported();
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
    // Two-byte cells sit side by side; vertices are larger than a pointer. Under
    // AddressSanitizer cells and skinned vertices leave padding in their slots, and a
    // static vertex fills its own, so that the next slot starts where it ends.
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
    if (QTest::currentTestFailed())
        return;
    CheckSlotsNeverOverlap<StaticVertex>(
        order, inOneCall, [](const StaticVertex& vertex) { return int(vertex.uv.x()) + 65536 * int(vertex.uv.y()); },
        [](StaticVertex& vertex, int value) { vertex.uv = QVector2D(float(value % 65536), float(value / 65536)); });
}

void TestRecordPool::misuseIsReported_data()
{
    QTest::addColumn<int>("misuse");
    for (int i = 0; i < int(std::size(kMisuses)); ++i)
        QTest::newRow(kMisuses[i].name) << i;
}

void TestRecordPool::misuseIsReported()
{
#if VT_RECORD_POOL_ASAN
    QFETCH(int, misuse);
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--misuse"), QString::fromLatin1(kMisuses[misuse].name)});
    QVERIFY(child.waitForFinished(120000));
    const QByteArray report = child.readAllStandardError();
    QVERIFY2(child.exitStatus() == QProcess::CrashExit || child.exitCode() != 0, report.constData());
    for (const char* line : kMisuses[misuse].report)
        QVERIFY2(report.contains(line), report.constData());
#else
    QSKIP("the pool tells only AddressSanitizer about its slots");
#endif
}

// With --misuse <name> the program only misuses records that way (see kMisuses).
int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--misuse") == 0) {
        for (const Misuse& misuse : kMisuses) {
            if (std::strcmp(argv[2], misuse.name) == 0) {
                misuse.run();
                return 0;
            }
        }
        return 2;
    }
    QCoreApplication application(argc, argv);
    TestRecordPool test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_recordpool.moc"
