#include "documents/skinnedmesh.h"

#include "documents/documentfile.h"

#include "documents/binarystream.h"
#include "documents/recordlist.h"


namespace {

// The fewest bytes one record can take in the file; a count is checked against the bytes
// left before its list is sized.
constexpr qint64 kMinimumBoneBytes = 4 + 35;  // child count and bone record
constexpr qint64 kMinimumSurfaceBytes = 1 + 2;  // empty material and end marker
// Records of a fixed size.
constexpr qint64 kHotPointBytes = 22;
constexpr qint64 kVertexBytes = 34;

// Ends a surface's triangle list in the file, so no surface can hold it as an index.
constexpr quint16 kEndOfIndices = 0xFFFF;

const char* const kPartNames[4][4] = {
    {"Root", "Upper Torso", "Lower Torso", "Pelvis"},
    {"Skull", "Face", "Chin", "Neck"},
    {"Shoulder", "Upper Arm", "Lower Arm", "Hand"},
    {"Hip", "Upper Leg", "Lower Leg", "Foot"},
};

bool ReadChildList(SkinnedMeshNode& node)
{
    return ReadUInt16Cells(node.childNodes, ReadInt32());
}

void ReadBoneRecord(SkinnedMeshNode& node)
{
    node.bbMin = ReadVec3();
    node.bbMax = ReadVec3();
    node.impactType = ReadUInt8();
    node.symbolFlags = ReadInt8();
    node.parentNode = ReadUInt8();
    node.damageScale = ReadFloat();
    node.flags = quint32(ReadInt32());
}

// Fixed records, from the stream or from bytes the data holds whole.
const auto ReadHotPoint = [](auto& in, HotPoint& point) {
    point.origin = in.Vec3();
    point.flags = quint32(in.Int32());
    point.nodeId = in.UInt16();
    point.effect1 = in.UInt16();
    point.effect2 = in.UInt16();
};

// The material, then indexes up to the end marker; true on failure.
bool ReadSurface(MeshSurface& surface)
{
    surface.material = ReadString();
    return ReadUInt16CellsUpTo(surface.indices, kEndOfIndices);
}

const auto ReadVertex = [](auto& in, SkinnedVertex& vertex) {
    vertex.position = in.Vec3();
    vertex.uv = in.Vec2();
    vertex.normal = in.Vec3();
    vertex.nodeIndex = in.UInt16();
};

bool ReadBones(QVector<SkinnedMeshNode*>& nodes, qint32 count)
{
    // Every child list comes before the first bone record.
    if (ReadRecords(nodes, count, kMinimumBoneBytes, ReadChildList))
        return true;
    // A count the data could not hold kept no bones; its records are still read, into a
    // scratch bone, so that the failure names the value the data cuts.
    const bool kept = nodes.size() == count;
    for (qint32 i = 0; i < count; ++i) {
        if (StreamHasError())
            return true;
        SkinnedMeshNode scratch;
        ReadBoneRecord(kept ? *nodes[i] : scratch);
    }
    return false;
}

} // namespace

SkinnedMeshNode::SkinnedMeshNode(const SkinnedMeshNode& other)
{
    *this = other;
}

SkinnedMeshNode& SkinnedMeshNode::operator=(const SkinnedMeshNode& other)
{
    if (this != &other) {
        CopyRecords(childNodes, other.childNodes);
        bbMin = other.bbMin;
        bbMax = other.bbMax;
        impactType = other.impactType;
        symbolFlags = other.symbolFlags;
        parentNode = other.parentNode;
        damageScale = other.damageScale;
        flags = other.flags;
    }
    return *this;
}

SkinnedMeshNode::~SkinnedMeshNode()
{
    DeleteRecords(childNodes);
}

SkinnedMesh::~SkinnedMesh()
{
    Clear();
}

void SkinnedMesh::Clear()
{
    DeleteRecords(nodes);
    DeleteRecords(hotPoints);
    DeleteRecords(surfaces);
    DeleteRecords(vertices);
}

void SkinnedMesh::CopyFrom(const SkinnedMesh& other)
{
    Clear();
    version = other.version;
    bbMin = other.bbMin;
    bbMax = other.bbMax;
    headTrackStart = other.headTrackStart;
    headTrackEnd = other.headTrackEnd;
    headTrackFactor = other.headTrackFactor;
    opaqueA = other.opaqueA;
    opaqueB = other.opaqueB;
    CopyRecords(surfaces, other.surfaces);
    CopyRecords(vertices, other.vertices);
    CopyRecords(nodes, other.nodes);
    CopyRecords(hotPoints, other.hotPoints);
}

QString SkinnedMesh::BoneName(int bone) const
{
    const quint8 bits = quint8(nodes[bone]->symbolFlags);
    const char* const side = (bits & 0x04) ? "Right " : "Left ";
    return QLatin1String(side) + PartName(bits & 0x03, bits >> 6);
}

QString SkinnedMesh::PartName(int kind, int part)
{
    return QLatin1String(kPartNames[kind & 0x03][part & 0x03]);
}

bool SkinnedMesh::Read(const QString& path)
{
    return ReadFromFile(*this, path);
}

bool SkinnedMesh::Read(QIODevice* device)
{
    StreamScope stream(device);
    version = ReadInt32();
    bbMin = ReadVec3();
    bbMax = ReadVec3();
    headTrackStart = ReadUInt8();
    headTrackEnd = ReadUInt8();
    headTrackFactor = ReadInt8();
    if (ReadBones(nodes, ReadInt32()))
        return true;

    opaqueA = ReadInt32();
    if (ReadFixedRecords(hotPoints, ReadInt32(), kHotPointBytes, ReadHotPoint))
        return true;

    opaqueB = ReadInt32();
    const qint32 surfaceCount = ReadInt32();
    if (ReadRecords(surfaces, surfaceCount, kMinimumSurfaceBytes, ReadSurface))
        return true;

    // Vertices are stored only after at least one surface.
    DeleteRecords(vertices);
    if (surfaceCount != 0) {
        if (ReadFixedRecords(vertices, ReadInt32(), kVertexBytes, ReadVertex))
            return true;
    }
    // Also fails a read that ran out of data inside the very last value.
    return StreamHasError();
}

bool SkinnedMesh::WriteRecords() const
{
    // No file is written for a mesh without bones, nor for one that would reopen as a
    // different mesh: an index of 65535 would be taken for the end marker, and a material
    // character that is not one non-zero Latin-1 byte would change on the way.
    if (nodes.isEmpty())
        return false;
    WriteInt32(version);
    WriteVec3(bbMin);
    WriteVec3(bbMax);
    WriteInt8(headTrackStart);
    WriteInt8(headTrackEnd);
    WriteInt8(quint8(headTrackFactor));
    WriteInt32(nodes.size());
    for (const SkinnedMeshNode* node : nodes) {
        WriteInt32(node->childNodes.size());
        for (const IndexCell* cell : node->childNodes)
            WriteInt16(cell->value);
    }
    for (const SkinnedMeshNode* node : nodes) {
        WriteVec3(node->bbMin);
        WriteVec3(node->bbMax);
        WriteInt8(node->impactType);
        WriteInt8(quint8(node->symbolFlags));
        WriteInt8(node->parentNode);
        WriteFloat(node->damageScale);
        WriteInt32(qint32(node->flags));
    }
    WriteInt32(opaqueA);
    WriteInt32(hotPoints.size());
    for (const HotPoint* point : hotPoints) {
        WriteVec3(point->origin);
        WriteInt32(qint32(point->flags));
        WriteInt16(point->nodeId);
        WriteInt16(point->effect1);
        WriteInt16(point->effect2);
    }
    WriteInt32(opaqueB);
    WriteInt32(surfaces.size());
    for (const MeshSurface* surface : surfaces) {
        if (!IsWritableString(surface->material))
            return false;
        WriteString(surface->material);
        for (const IndexCell* cell : surface->indices) {
            if (cell->value == kEndOfIndices)
                return false;
            WriteInt16(cell->value);
        }
        WriteInt16(kEndOfIndices);
    }
    if (surfaces.isEmpty())
        return true;
    WriteInt32(vertices.size());
    for (const SkinnedVertex* vertex : vertices) {
        WriteVec3(vertex->position);
        WriteVec2(vertex->uv);
        WriteVec3(vertex->normal);
        WriteInt16(vertex->nodeIndex);
    }
    return true;
}

bool SkinnedMesh::Write(const QString& path) const
{
    return WriteToFile(path, [this] { return WriteRecords(); });
}

bool SkinnedMesh::Write(QIODevice* device) const
{
    return WriteToDevice(device, [this] { return WriteRecords(); });
}

bool SkinnedMesh::IsValid() const
{
    const int boneCount = nodes.size();
    if (boneCount < 1 || boneCount > 254)
        return false;
    for (const SkinnedMeshNode* node : nodes) {
        for (const IndexCell* cell : node->childNodes) {
            if (cell->value >= boneCount)
                return false;
        }
    }
    if (surfaces.isEmpty())
        return true;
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
