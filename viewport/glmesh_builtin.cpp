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

QOpenGLTexture* ResourceTexture(const char* path)
{
    return GLMesh::CreateTexture(QImage(QString::fromLatin1(path)));
}

} // namespace

void GLMesh::AppendQuad(QVector<GLVertex>& vertices, QVector3D scale, QVector3D offset, int surface)
{
    UploadSurfaceIndices(surface, AppendUnitShape(vertices, UnitShape::Quad, scale, offset));
    surfaces[surface].textureIndex = surface;
}

void GLMesh::AppendBox(QVector<GLVertex>& vertices, QVector3D scale, QVector3D offset, int surface)
{
    UploadSurfaceIndices(surface, AppendUnitShape(vertices, UnitShape::Box, scale, offset));
    surfaces[surface].textureIndex = surface;
}

void GLMesh::BuildGround()
{
    GLContextScope scope(owner_);
    if (!scope.IsCurrent())
        return;
    ClearObjects();
    QVector<GLVertex> vertices;
    surfaces.resize(1);
    AppendQuad(vertices, kGroundScale, QVector3D(), 0);
    UploadVertices(vertices);
    textures = {ResourceTexture(":/Images/textures/ground.png")};
}

void GLMesh::BuildAxisGizmo()
{
    GLContextScope scope(owner_);
    if (!scope.IsCurrent())
        return;
    ClearObjects();
    QVector<GLVertex> vertices;
    surfaces.resize(3);
    for (int bar = 0; bar < 3; ++bar)
        AppendBox(vertices, kGizmoBars[bar].scale, kGizmoBars[bar].offset, bar);
    UploadVertices(vertices);
    for (const GizmoBar& bar : kGizmoBars)
        textures.append(ResourceTexture(bar.texture));
}

void GLMesh::BuildHotPointMarker()
{
    GLContextScope scope(owner_);
    if (!scope.IsCurrent())
        return;
    ClearObjects();
    QVector<GLVertex> vertices;
    surfaces.resize(1);
    // Four vertices at the origin: drawn as points, placed by the model matrix.
    AppendQuad(vertices, QVector3D(), QVector3D(), 0);
    UploadVertices(vertices);
    textures = {ResourceTexture(":/Images/textures/red.png")};
}

bool GLMesh::LoadStaticMeshFile(const QString& path)
{
    StaticMesh file;
    if (file.Read(path))
        return true;
    GLContextScope scope(owner_);
    if (!scope.IsCurrent())
        return true;
    ClearObjects();
    QVector<GLVertex> vertices;
    vertices.reserve(file.vertices.size());
    for (const StaticVertex* vertex : file.vertices) {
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
    textures.resize(surfaces.size());
    if (!textures.isEmpty())
        textures[0] = ResourceTexture(":/Images/textures/green.png");
}
