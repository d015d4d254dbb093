#pragma once
// The skinned mesh document: a skeleton of bones, hot points on bones, textured triangle
// surfaces and vertices that each follow one bone, with its .skinnedmesh reader and
// writer.

#include "documents/meshsurface.h"

#include <QString>
#include <QVector2D>
#include <QVector3D>
#include <QVector>
#include <QtGlobal>

class QIODevice;

// One bone. Its index in SkinnedMesh::nodes is its bone number.
class SkinnedMeshNode
{
public:
    SkinnedMeshNode() = default;
    // Copies are deep: new child cells with the same values.
    SkinnedMeshNode(const SkinnedMeshNode& other);
    SkinnedMeshNode& operator=(const SkinnedMeshNode& other);
    ~SkinnedMeshNode();

    QVector<IndexCell*> childNodes;
    QVector3D bbMin{-0.05f, -0.05f, -0.05f};
    QVector3D bbMax{0.05f, 0.05f, 0.05f};
    quint8 impactType = 0;
    qint8 symbolFlags = 0;     // kind bits 0-1, side bit 2, part bits 6-7 (see BoneName)
    quint8 parentNode = 0xFF;  // 0xFF: a root bone
    float damageScale = 1.0f;
    quint32 flags = 0;
};

class HotPoint
{
public:
    HotPoint() = default;
    HotPoint(const HotPoint& other) = default;
    HotPoint& operator=(const HotPoint& other) = default;

    QVector3D origin{0.0f, 0.0f, 0.0f};
    quint32 flags = 0;
    quint16 nodeId = 0;
    quint16 effect1 = 0;  // 0xFFFF: "Deal Damage"
    quint16 effect2 = 0;
};

class SkinnedVertex : public PooledRecord<SkinnedVertex>
{
public:
    SkinnedVertex() = default;

    QVector3D position{0.0f, 0.0f, 0.0f};
    QVector2D uv{0.0f, 0.0f};
    QVector3D normal{0.0f, 0.0f, 0.0f};
    quint16 nodeIndex = 255;  // a new vertex follows no real bone until it is given one
};

class SkinnedMesh
{
public:
    SkinnedMesh() = default;
    ~SkinnedMesh();
    // Documents are copied only on purpose, through CopyFrom.
    SkinnedMesh(const SkinnedMesh&) = delete;
    SkinnedMesh& operator=(const SkinnedMesh&) = delete;

    // Deletes every record; the scalar fields keep their values.
    void Clear();
    // Replaces this document's content with a deep copy of `other` (never this one).
    void CopyFrom(const SkinnedMesh& other);
    // "Left " or "Right " and the body part named by the bone's symbol flags.
    QString BoneName(int bone) const;
    // The name of part 0-3 of symbol kind 0-3 (body, head, arm, leg), as BoneName uses it.
    static QString PartName(int kind, int part);

    // Reader and writer; true means failure. Read replaces the content in place, so a
    // failed read leaves a document fit only to be discarded: read into a temporary.
    bool Read(const QString& path);
    // Reads from an open, readable device (for instance a QBuffer over bytes in memory).
    bool Read(QIODevice* device);
    // Writes through a QSaveFile: the file at `path` is replaced only when the whole
    // document was written and committed.
    bool Write(const QString& path) const;
    // Writes the whole file to an open device in one write; nothing is committed.
    bool Write(QIODevice* device) const;
    // True when the document may replace the open one: 1 to 254 bones, child bone
    // numbers below the bone count and, with surfaces, whole triangles of existing
    // vertices.
    bool IsValid() const;

    // Whole-mesh transforms, defined beside the static mesh's.
    void Rotate(float pitch, float yaw, float roll);
    void RotateNormals(float pitch, float yaw, float roll);
    void Scale(float factor);
    void FlipBoundsYZ();

    qint32 version = 3;
    QVector3D bbMin{-5.12f, -5.12f, -5.12f};
    QVector3D bbMax{5.12f, 5.12f, 5.12f};
    quint8 headTrackStart = 0xFF;  // 0xFF: none
    quint8 headTrackEnd = 0xFF;    // 0xFF: none
    qint8 headTrackFactor = 1;
    // Stored after the bones and after the hot points; carried through unchanged.
    qint32 opaqueA = 1;
    qint32 opaqueB = 1;

    QVector<SkinnedMeshNode*> nodes;
    QVector<HotPoint*> hotPoints;
    QVector<MeshSurface*> surfaces;
    QVector<SkinnedVertex*> vertices;

private:
    // Puts the whole file into the open stream; false when the document cannot be written.
    bool WriteRecords() const;
};
