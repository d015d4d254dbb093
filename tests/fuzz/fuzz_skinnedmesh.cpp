// Reads arbitrary bytes as a skinned mesh. A read must fail cleanly or give a document
// whose file, written again, is exactly the bytes it was read from (trailing bytes
// aside) and reads back to the same file.

#include "documents/skinnedmesh.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

bool ReadBytes(SkinnedMesh& mesh, const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return mesh.Read(&buffer);
}

// Empty when the writer refuses the document (a mesh without bones).
QByteArray WrittenBytes(const SkinnedMesh& mesh)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (mesh.Write(&buffer))
        return QByteArray();
    return buffer.data();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), int(size));
    SkinnedMesh mesh;
    if (ReadBytes(mesh, bytes))
        return 0;
    if (mesh.IsValid()) {
        for (int bone = 0; bone < mesh.nodes.size(); ++bone)
            (void)mesh.BoneName(bone);
    }
    SkinnedMesh copy;
    copy.CopyFrom(mesh);

    const QByteArray written = WrittenBytes(copy);
    if (written.isEmpty()) {
        if (!mesh.nodes.isEmpty())
            std::abort();  // only a mesh without bones may be refused
        return 0;
    }
    if (!bytes.startsWith(written))
        std::abort();
    SkinnedMesh again;
    if (ReadBytes(again, written) || WrittenBytes(again) != written)
        std::abort();
    return 0;
}
