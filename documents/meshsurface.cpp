/*
 * Gives each surface index cells of its own.
 */
#include "documents/meshsurface.h"

#include "documents/recordlist.h"

MeshSurface::MeshSurface(const MeshSurface& other)
{
    *this = other;
}

MeshSurface& MeshSurface::operator=(const MeshSurface& other)
{
    // CopyRecords deletes the target's cells before copying, so self-assignment must be skipped.
    if (this != &other) {
        material = other.material;
        CopyRecords(indices, other.indices);
    }
    return *this;
}

MeshSurface::~MeshSurface()
{
    DeleteRecords(indices);
}
