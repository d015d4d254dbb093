// The meshes every viewport makes itself: ground, axis gizmo, hot point marker and wire
// sphere. Built in the viewport's initializeGL, with its context current.

#include "documents/staticmesh.h"
#include "viewport/builtingeometry.h"
#include "viewport/documentmesh.h"
#include "viewport/glcontextscope.h"
#include "viewport/glmesh.h"

#include <QImage>
#include <QOpenGLTexture>

namespace {

// The caller owns the returned texture object and needs a current context, since CreateTexture
// makes a GL object.
QOpenGLTexture* ResourceTexture(const char* path)
{
    return GLMesh::CreateTexture(QImage(QString::fromLatin1(path)));
}

} // namespace

void GLMesh::AppendQuad(QVector<GLVertex>& vertices, QVector3D scale, QVector3D offset, int surface)
{
    // The nested call runs first: it adds the shape to the shared vertex list and returns the
    // indices that go into this surface's own buffer. The surfaces list must already have an entry
    // at this index.
    UploadSurfaceIndices(surface, AppendUnitShape(vertices, UnitShape::Quad, scale, offset));
    surfaces[surface].textureIndex = surface;
}

void GLMesh::AppendBox(QVector<GLVertex>& vertices, QVector3D scale, QVector3D offset, int surface)
{
    UploadSurfaceIndices(surface, AppendUnitShape(vertices, UnitShape::Box, scale, offset));
    surfaces[surface].textureIndex = surface;
}

// All parts share one vertex list, uploaded once after the loop, while each part becomes a surface
// with its own index buffer. Without a current context the function returns before anything is
// cleared, so the mesh keeps what it had.
void GLMesh::BuildFromParts(const BuiltInPart* parts, int count)
{
    GLContextScope scope(owner_);
    if (!scope.IsCurrent())
        return;
    ClearObjects();
    QVector<GLVertex> vertices;
    // Sized before the loop because AppendQuad and AppendBox write to surfaces[i] and do not grow
    // the list.
    surfaces.resize(count);
    for (int i = 0; i < count; ++i) {
        if (parts[i].shape == UnitShape::Quad)
            AppendQuad(vertices, parts[i].scale, parts[i].offset, i);
        else
            AppendBox(vertices, parts[i].scale, parts[i].offset, i);
    }
    UploadVertices(vertices);
    // Appended in part order, so that textures[i] is the one surface i names in its textureIndex.
    for (int i = 0; i < count; ++i)
        textures.append(ResourceTexture(parts[i].texture));
}

void GLMesh::BuildGround()
{
    BuildFromParts(kGround, 1);
}

void GLMesh::BuildAxisGizmo()
{
    BuildFromParts(kGizmoBars, 3);
}

void GLMesh::BuildHotPointMarker()
{
    BuildFromParts(kHotPointMarker, 1);
}

bool GLMesh::LoadStaticMeshFile(const QString& path)
{
    StaticMesh file;
    // Read returns true on failure. Reading the file before ClearObjects is what leaves the mesh
    // intact when the file is bad.
    if (file.Read(path))
        return true;
    GLContextScope scope(owner_);
    if (!scope.IsCurrent())
        return true;
    ClearObjects();
    QVector<GLVertex> vertices;
    vertices.reserve(file.vertices.size());
    for (const StaticVertex* vertex : file.vertices) {
        // The bone field keeps its default of 0, as a static vertex has none to give.
        GLVertex record;
        record.position = vertex->position;
        record.texcoord = vertex->uv;
        record.normal = vertex->normal;
        vertices.append(record);
    }
    surfaces.resize(file.surfaces.size());
    for (int i = 0; i < file.surfaces.size(); ++i) {
        bool dropped = false;
        UploadSurfaceIndices(i, SurfaceIndexList(*file.surfaces[i], vertices.size(), dropped));
        surfaces[i].textureIndex = i;
    }
    UploadVertices(vertices);
    return false;
}

void GLMesh::BuildWireSphere()
{
    // An unreadable resource leaves the sphere empty: it draws nothing.
    if (LoadStaticMeshFile(QStringLiteral(":/models/spherewire.staticmesh")))
        return;
    // The file loader makes no textures, so the list is sized here to match the surfaces. Entries
    // after the first stay null; a file without surfaces leaves the list empty, and there is then
    // no entry 0 to set.
    textures.resize(surfaces.size());
    if (!textures.isEmpty())
        textures[0] = ResourceTexture(":/Images/textures/green.png");
}
