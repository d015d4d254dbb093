// Reads arbitrary bytes as a static mesh. A read must fail cleanly or give a document
// whose file, written again, is exactly the bytes it was read from (trailing bytes
// aside) and reads back to the same file.

#include "documents/documentbytes.h"
#include "documents/staticmesh.h"
#include "undeletedrecords.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const ReportUndeletedRecords report;
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), int(size));
    StaticMesh mesh;
    if (ReadFromBytes(mesh, bytes))
        return 0;
    (void)mesh.IsValid();
    StaticMesh copy;
    copy.CopyFrom(mesh);
    const QByteArray written = WriteToBytes(copy);
    if (written.isEmpty()) {
        if (!mesh.surfaces.isEmpty())
            std::abort(); // only a mesh without surfaces may be refused
        return 0;
    }
    if (!bytes.startsWith(written))
        std::abort();
    StaticMesh again;
    if (ReadFromBytes(again, written) || WriteToBytes(again) != written)
        std::abort();
    return 0;
}
