// Reads arbitrary bytes as a skinned mesh. A read must fail cleanly or give a document
// whose file, written again, is exactly the bytes it was read from (trailing bytes
// aside) and reads back to the same file.

#include "documents/documentbytes.h"
#include "documents/skinnedmesh.h"
#include "undeletedrecords.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const ReportUndeletedRecords report;
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), int(size));
    SkinnedMesh mesh;
    if (ReadFromBytes(mesh, bytes))
        return 0;
    if (mesh.IsValid()) {
        for (int bone = 0; bone < mesh.nodes.size(); ++bone)
            (void)mesh.BoneName(bone);
    }
    SkinnedMesh copy;
    copy.CopyFrom(mesh);

    const QByteArray written = WriteToBytes(copy);
    if (written.isEmpty()) {
        if (!mesh.nodes.isEmpty())
            std::abort();  // only a mesh without bones may be refused
        return 0;
    }
    if (!bytes.startsWith(written))
        std::abort();
    SkinnedMesh again;
    if (ReadFromBytes(again, written) || WriteToBytes(again) != written)
        std::abort();
    return 0;
}
