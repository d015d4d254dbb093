#include "documents/staticmesh.h"

#include "documents/binarystream.h"
#include "documents/documentfile.h"
#include "documents/recordlist.h"


namespace {

// The fewest bytes one record can take in the file; a count is checked against the bytes
// left before its list is sized.
constexpr qint64 kMinimumSurfaceBytes = 1 + 4; // empty material and triangle count
constexpr qint64 kVertexBytes = 32;  // a fixed size

// The material, the triangle count and three indexes a triangle; true on failure.
bool ReadSurface(MeshSurface& surface)
{
    surface.material = ReadString();
    const qint32 triangleCount = ReadInt32();
    if (triangleCount < 0 || triangleCount > 0x7FFFFFFF / 3)
        return true;
    return ReadUInt16Cells(surface.indices, triangleCount * 3);
}

// From the stream or from bytes the data holds whole.
const auto ReadVertex = [](auto& in, StaticVertex& vertex) {
    vertex.position = in.Vec3();
    vertex.uv = in.Vec2();
    vertex.normal = in.Vec3();
};

} // namespace

StaticMesh::~StaticMesh()
{
    Clear();
}

void StaticMesh::Clear()
{
    DeleteRecords(surfaces);
    DeleteRecords(vertices);
}

void StaticMesh::CopyFrom(const StaticMesh& other)
{
    Clear();
    version = other.version;
    bbMin = other.bbMin;
    bbMax = other.bbMax;
    CopyRecords(surfaces, other.surfaces);
    CopyRecords(vertices, other.vertices);
}

bool StaticMesh::IsValid() const
{
    const int vertexCount = vertices.size();
    for (const MeshSurface* surface : surfaces) {
        if (surface->indices.size() % 3 != 0)
            return false;
        for (const IndexCell* cell : surface->indices) {
            if (cell->value >= vertexCount)
                return false;
        }
    }
    return true;
}

bool StaticMesh::Read(const QString& path)
{
    return ReadFromFile(*this, path);
}

bool StaticMesh::Read(QIODevice* device)
{
    StreamScope stream(device);
    version = ReadInt32();
    bbMin = ReadVec3();
    bbMax = ReadVec3();
    if (ReadRecords(surfaces, ReadInt32(), kMinimumSurfaceBytes, ReadSurface))
        return true;
    // The vertex count is stored also when there are no surfaces.
    if (ReadFixedRecords(vertices, ReadInt32(), kVertexBytes, ReadVertex))
        return true;
    // Also fails a read that ran out of data inside the very last value.
    return StreamHasError();
}

bool StaticMesh::CanWrite() const
{
    if (surfaces.isEmpty())
        return false;
    // The file stores a triangle count, so a partial triangle would shift every value
    // after it; a material character that is not one non-zero Latin-1 byte would change
    // on the way or end the text early.
    for (const MeshSurface* surface : surfaces) {
        if (surface->indices.size() % 3 != 0 || !IsWritableString(surface->material))
            return false;
    }
    return true;
}

bool StaticMesh::WriteRecords() const
{
    if (!CanWrite())
        return false;
    WriteInt32(version);
    WriteVec3(bbMin);
    WriteVec3(bbMax);
    WriteInt32(surfaces.size());
    for (const MeshSurface* surface : surfaces) {
        WriteString(surface->material);
        WriteInt32(surface->indices.size() / 3);
        for (const IndexCell* cell : surface->indices)
            WriteInt16(cell->value);
    }
    WriteInt32(vertices.size());
    for (const StaticVertex* vertex : vertices) {
        WriteVec3(vertex->position);
        WriteVec2(vertex->uv);
        WriteVec3(vertex->normal);
    }
    return true;
}

bool StaticMesh::Write(const QString& path) const
{
    return WriteToFile(path, [this] { return WriteRecords(); });
}

bool StaticMesh::Write(QIODevice* device) const
{
    return WriteToDevice(device, [this] { return WriteRecords(); });
}
