// GPU meshes made from the open documents: vertices, one index buffer and texture per
// surface, and the bone matrices sized for the pose.

#include "app/console.h"
#include "app/mainwindow.h"
#include "documents/meshsurface.h"
#include "documents/skinnedmesh.h"
#include "documents/staticmesh.h"
#include "viewport/documentmesh.h"
#include "viewport/glmesh.h"

#include <QDebug>
#include <QImage>
#include <QOpenGLTexture>
#include <QSettings>

namespace {

const QString kSkinnedPrefix = QStringLiteral("[GLMesh From Skinned Mesh]");
const QString kStaticPrefix = QStringLiteral("[GLMesh From Static Mesh]");

// Without a main window (a viewport on its own) the lines go to the debug log.
void ConsoleError(const QString& text)
{
    if (gConsole)
        gConsole->Error(text);
    else
        qDebug().noquote() << text;
}

void ConsoleWarning(const QString& text)
{
    if (gConsole)
        gConsole->Warning(text);
    else
        qDebug().noquote() << text;
}

} // namespace

// Runs inside the callbacks given to RequestBuild, so the owner's context is already current.
// Vertices go up first, then one index buffer per surface, then the textures. Surface i uses
// texture i throughout, which keeps the three lists in step.
void GLMesh::BuildFromDocument(const QVector<MeshSurface*>& documentSurfaces,
                               const QVector<GLVertex>& vertices, const QString& prefix)
{
    ClearObjects();
    const QSettings settings;
    const QString gamePath = settings.value(QStringLiteral("GamePath")).toString();
    const QString outputDir = settings.value(QStringLiteral("OutputDir")).toString();
    // Created here rather than left to UploadVertices, so that a failure ends the build before any
    // surface or texture is made.
    if (!vertexBuffer.create())
        return;
    UploadVertices(vertices);

    surfaces.resize(documentSurfaces.size());
    for (int i = 0; i < documentSurfaces.size(); ++i) {
        bool dropped = false;
        // The vertex count is passed so that triangles pointing past the vertices can be left out:
        // with 100 vertices the valid indices are 0 to 99. The flag tells whether that happened,
        // and gives one warning per surface.
        UploadSurfaceIndices(i, SurfaceIndexList(*documentSurfaces[i], vertices.size(), dropped));
        surfaces[i].textureIndex = i;
        if (dropped)
            ConsoleWarning(QStringLiteral("%1 Surface %2 has triangles with vertex indices past the %3 vertices; they are not drawn")
                               .arg(prefix).arg(i).arg(vertices.size()));
    }

    QVector<TextureSource> sources(documentSurfaces.size());
    MaterialFiles materialFiles;
    for (int i = 0; i < documentSurfaces.size(); ++i)
        sources[i] = FindSurfaceTexture(documentSurfaces[i]->material, outputDir, gamePath, prefix, &materialFiles);
    const QVector<QImage> blank = MipChain(QImage(QStringLiteral(":/Images/textures/blank.png")));
    // Sized before loading because the callback stores by surface index; the result is then right
    // in whatever order the surfaces arrive.
    textures.resize(documentSurfaces.size());
    // The callback captures the local blank by reference and creates GL textures, so it must run
    // before this function returns and on the thread where the context is current.
    LoadSurfaceTextures(sources, [this, &blank](int i, const SurfaceTexture& found) {
        for (const QString& line : found.errors)
            ConsoleError(line);
        for (const QString& line : found.warnings)
            ConsoleWarning(line);
        // Every surface gets a texture object of its own.
        textures[i] = CreateTexture(found.image.isNull() ? blank : found.chain);
    });
}

void GLMesh::BuildFromSkinnedMesh(SkinnedMesh* mesh)
{
    // The pose needs its matrices at once, also while the GL work waits for a context.
    bones = QVector<QMatrix4x4>(mesh->nodes.size());
    // The callback keeps the bare mesh pointer and may run later, or again in a new context. The
    // document must therefore outlive this mesh's stored build.
    RequestBuild([this, mesh] {
        const QVector<GLVertex> vertices = SkinnedVertexRecords(*mesh, boundsMin, boundsMax);
        BuildFromDocument(mesh->surfaces, vertices, kSkinnedPrefix);
        // Sized again because the node count may have changed while the build waited, and CanPose
        // refuses a pose when the sizes differ. The new matrices are identity until the next pose.
        bones = QVector<QMatrix4x4>(mesh->nodes.size());
    });
}

void GLMesh::BuildFromStaticMesh(StaticMesh* mesh)
{
    // A static mesh has no pose. With the list empty, BoneTranslation gives zero for any bone.
    bones.clear();
    RequestBuild([this, mesh] {
        const QVector<GLVertex> vertices = StaticVertexRecords(*mesh, boundsMin, boundsMax);
        BuildFromDocument(mesh->surfaces, vertices, kStaticPrefix);
    });
}

// Refills the vertex buffer and bounds but leaves index buffers, textures and bones alone. A
// change to the surfaces, their triangles or the node count needs BuildFromSkinnedMesh instead.
void GLMesh::UpdateSkinnedVertices(SkinnedMesh* mesh)
{
    RequestVertexUpload([this, mesh] {
        const QVector<GLVertex> vertices = SkinnedVertexRecords(*mesh, boundsMin, boundsMax);
        // UploadVertices would create a missing buffer, so this check keeps an update from making
        // vertices for a mesh that has not been built. The bounds are worked out either way.
        if (vertexBuffer.isCreated())
            UploadVertices(vertices);
    });
}

void GLMesh::UpdateStaticVertices(StaticMesh* mesh)
{
    RequestVertexUpload([this, mesh] {
        const QVector<GLVertex> vertices = StaticVertexRecords(*mesh, boundsMin, boundsMax);
        if (vertexBuffer.isCreated())
            UploadVertices(vertices);
    });
}
