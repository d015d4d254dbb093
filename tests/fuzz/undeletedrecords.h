#pragma once
// Pooled records lie in blocks that the pool keeps, so libFuzzer's leak check after an
// input sees none of them leaked. Made first in a fuzz target, so destroyed after its
// documents, this has the pool report the records the input left behind as leaks of
// its own while the input is still known.

#include "documents/recordpool.h"

struct ReportUndeletedRecords
{
    ReportUndeletedRecords() = default;
    ReportUndeletedRecords(const ReportUndeletedRecords&) = delete;
    ReportUndeletedRecords& operator=(const ReportUndeletedRecords&) = delete;
    ~ReportUndeletedRecords()
    {
#if VT_RECORD_POOL_ASAN
        ReportUndeletedPooledRecords();
#endif
    }
};
