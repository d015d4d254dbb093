#pragma once
// The static mesh document: an unanimated model made of textured triangle surfaces over
// one shared vertex list, with its .staticmesh reader and writer.

#include "documents/meshsurface.h"
#include "documents/recordpool.h"

#include <QString>
#include <QVector2D>
#include <QVector3D>
#include <QVector>
#include <QtGlobal>

class QIODevice;

// Held by the ten thousand, so allocated from a pool.
class StaticVertex : public PooledRecord<StaticVertex>
{
public:
    StaticVertex() = default;

    QVector3D position{0.0f, 0.0f, 0.0f};
    QVector2D uv{0.0f, 0.0f};
    QVector3D normal{0.0f, 0.0f, 0.0f};
};

class StaticMesh
{
public:
    StaticMesh() = default;
    ~StaticMesh();
    // Documents are copied only on purpose, through CopyFrom.
    StaticMesh(const StaticMesh&) = delete;
    StaticMesh& operator=(const StaticMesh&) = delete;

    // Deletes every surface and vertex; version and box keep their values.
    void Clear();
    void CopyFrom(const StaticMesh& other);
    // True when every surface holds whole triangles of existing vertices.
    bool IsValid() const;

    // Reader and writer; true means failure. A failed read leaves a document fit only to
    // be discarded: read into a temporary.
    bool Read(const QString& path);
    // Reads from an open, readable device (for instance a QBuffer over bytes in memory).
    bool Read(QIODevice* device);
    // Writes through a QSaveFile: the file at `path` is replaced only when the whole
    // document was written and committed. Fails for a document without surfaces, with a
    // surface that does not hold whole triangles, or with a material text that is not
    // one non-zero Latin-1 byte a character.
    bool Write(const QString& path) const;
    // Writes the whole file to an open device in one write; nothing is committed.
    bool Write(QIODevice* device) const;

    // Whole-mesh transforms (degrees; the box is turned and scaled with the vertices).
    void Rotate(float pitch, float yaw, float roll);
    void Scale(float factor);

    qint32 version = 2;
    QVector3D bbMin{0.0f, 0.0f, 0.0f};
    QVector3D bbMax{0.0f, 0.0f, 0.0f};
    QVector<MeshSurface*> surfaces;
    QVector<StaticVertex*> vertices;

private:
    bool CanWrite() const;
    // Collects the file in the binary stream; false, writing nothing, for a document
    // that could not be read back.
    bool WriteRecords() const;
};
