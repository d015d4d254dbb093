// The meshes every viewport makes itself: ground, axis gizmo, hot point marker and wire
// sphere. Built in the viewport's initializeGL, with its context current.

#include "viewport/builtingeometry.h"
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
