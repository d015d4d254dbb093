// StaticMesh::Read over arbitrary bytes. A file that reads and writes must give back
// the bytes it was read from, and read again.

#include "documents/staticmesh.h"

#include <QBuffer>

#include <cstdint>
#include <cstdlib>

namespace {

bool ReadBytes(StaticMesh& mesh, const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return mesh.Read(&buffer);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), int(size));
    StaticMesh mesh;
    if (ReadBytes(mesh, bytes))
        return 0;
    mesh.IsValid();
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    if (mesh.Write(&out))
        return 0; // no surfaces: nothing to compare
    if (!bytes.startsWith(out.data()))
        std::abort();
    StaticMesh again;
    if (ReadBytes(again, out.data()) || again.vertices.size() != mesh.vertices.size())
        std::abort();
    return 0;
}
