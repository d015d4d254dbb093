#pragma once
// Records shared by the skinned and the static mesh: the heap-held 16-bit index and the
// textured triangle surface.

#include "documents/recordpool.h"

#include <QString>
#include <QVector>
#include <QtGlobal>

// One 16-bit index, held by pointer in child-bone and triangle index lists.
class IndexCell : public PooledRecord<IndexCell>
{
public:
    IndexCell() = default;
    explicit IndexCell(quint16 cellValue) : value(cellValue) {}

    quint16 value = 0;
};

// One surface: the material name its texture is found by and a triangle list, every
// three consecutive cells being the vertex numbers of one triangle.
class MeshSurface
{
public:
    MeshSurface() = default;
    // Copies are deep: new cells with the same values.
    MeshSurface(const MeshSurface& other);
    MeshSurface& operator=(const MeshSurface& other);
    ~MeshSurface();

    QString material;
    QVector<IndexCell*> indices;
};
