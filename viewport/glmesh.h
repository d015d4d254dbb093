#pragma once
// The GPU side of something a viewport draws: one vertex buffer, one index buffer and
// texture per surface, the bone matrices of the current pose, the vertex bounds and the
// selected surface.
//
// Every GL object of a mesh belongs to the context of the viewport that owns it
// (SetOwner). The operations that create or change GL objects make that context current
// themselves; when the viewport has no context yet (its tab was never shown) the work
// is kept and done at its first frame. Vertex re-uploads asked for many times in one
// turn of the event loop are done once. A mesh without an owner works in whatever
// context its caller has made current (tests, benchmarks).

#include <QMatrix4x4>
#include <QOpenGLBuffer>
#include <QQuaternion>
#include <QString>
#include <QVector>
#include <QVector2D>
#include <QVector3D>

#include <cstddef>
#include <functional>

class QImage;
class QOpenGLContext;
class QOpenGLShaderProgram;
class QOpenGLTexture;
class QOpenGLWidget;
class AnimFile;
struct BuiltInPart;
class MeshSurface;
class SkinnedMesh;
class StaticMesh;

// The vertex as the shaders receive it: 36 bytes, packed, stride 36.
struct GLVertex
{
    QVector3D position;
    QVector2D texcoord;
    QVector3D normal;
    qint32 bone = 0;
};
static_assert(sizeof(GLVertex) == 36, "GLVertex must be 36 bytes");
static_assert(offsetof(GLVertex, texcoord) == 12 && offsetof(GLVertex, normal) == 20
                  && offsetof(GLVertex, bone) == 32,
              "GLVertex fields must be packed");

// One surface: its triangle list as 16-bit indices and the texture it is drawn with.
// QOpenGLBuffer is a shared handle; the GL buffer goes when the last copy does.
struct SurfaceBuffer
{
    QOpenGLBuffer indexBuffer{QOpenGLBuffer::IndexBuffer};
    int textureIndex = -1;
    // Indices held by indexBuffer (its size in bytes / 2), kept so drawing needs no query.
    int indexCount = 0;
};

class GLMesh
{
public:
    GLMesh();
    ~GLMesh();
    GLMesh(const GLMesh&) = delete;
    GLMesh& operator=(const GLMesh&) = delete;

    QOpenGLTexture* outlineTexture = nullptr;
    QVector<QMatrix4x4> bones;
    QVector<SurfaceBuffer> surfaces;
    QVector<QOpenGLTexture*> textures;
    QOpenGLBuffer vertexBuffer{QOpenGLBuffer::VertexBuffer};
    QVector3D boundsMin;
    QVector3D boundsMax;
    int selectedSurface = -1;

    // ---- buffers, textures and drawing ----------------------------------------------
    void Clear();
    static QOpenGLTexture* CreateTexture(const QImage& image);
    // The same from the image's mip chain made before (MipChain).
    static QOpenGLTexture* CreateTexture(const QVector<QImage>& chain);
    void SetDefaultTexture();
    void Draw(QOpenGLShaderProgram* program, QOpenGLContext* context);
    void DrawSelectedSurfaceOutline(QOpenGLShaderProgram* program, QOpenGLContext* context);
    // The same with the surface-select mode given (1 and 2 lines, anything else points).
    void DrawSelectedSurfaceOutline(QOpenGLShaderProgram* program, QOpenGLContext* context,
                                    int mode);
    void DrawPoints(QOpenGLShaderProgram* program, QOpenGLContext* context);

    // Low-level uploads for the builders (context current): replaces the vertex buffer's
    // contents, creating it when needed; fills one surface's index buffer.
    void UploadVertices(const QVector<GLVertex>& vertices);
    void UploadSurfaceIndices(int surface, const QVector<quint16>& indices);

    // ---- from documents (the owner's context is made current as needed) -----------------
    void BuildFromSkinnedMesh(SkinnedMesh* mesh);
    void BuildFromStaticMesh(StaticMesh* mesh);
    void UpdateSkinnedVertices(SkinnedMesh* mesh);
    void UpdateStaticVertices(StaticMesh* mesh);

    // ---- built-in meshes (context current) ---------------------------------------------
    // Append the unit quad or box, scaled and moved, and fill surface's index buffer.
    void AppendQuad(QVector<GLVertex>& vertices, QVector3D scale, QVector3D offset, int surface);
    void AppendBox(QVector<GLVertex>& vertices, QVector3D scale, QVector3D offset, int surface);
    void BuildGround();
    void BuildAxisGizmo();
    void BuildHotPointMarker();
    void BuildWireSphere();
    // Reads a .staticmesh file straight into the buffers (no textures, bounds kept);
    // true on failure, the mesh then left as it was.
    bool LoadStaticMeshFile(const QString& path);

    // ---- pose (the matrices only; no GL) ---------------------------------------------------
    // Every pose visits a bone at most once and poses only a block with a record per bone
    // of the mesh; bones out of reach keep their matrices.
    void InitialPose(SkinnedMesh* mesh, AnimFile* animation, int block);
    void SampledPose(SkinnedMesh* mesh, AnimFile* animation, int block, QQuaternion& rootRotation);
    void BonePose(SkinnedMesh* mesh, AnimFile* animation, int bone, int block, const QMatrix4x4& parent);
    void BonePoseInterpolated(SkinnedMesh* mesh, AnimFile* animation, int bone, int block,
                              const QMatrix4x4& parent, int frame, int next, float fraction);

    // ---- the owning viewport's context ---------------------------------------------------
    // The viewport whose context this mesh's GL objects belong to (null: the caller's).
    void SetOwner(QOpenGLWidget* owner);
    QOpenGLWidget* Owner() const { return owner_; }
    // GL work of a builder. A build runs at once when the owner's context can be had and
    // otherwise at the owner's first frame; it replaces any work still waiting and is
    // run again in a new context of the owner. A vertex upload waits for the end of the
    // current turn of the event loop (or the next frame, or FlushPendingWork), so that
    // many requests make one upload; one asked for while a build waits is dropped, the
    // build reading the vertices as they are when it runs.
    void RequestBuild(std::function<void()> build);
    void RequestVertexUpload(std::function<void()> upload);
    // Does the build or vertex upload still waiting for the owner's context, if it can
    // be had now. The viewport calls it at every frame.
    void FlushPendingWork();
    bool HasPendingWork() const { return pendingBuild_ || pendingVertices_; }
    // Deletes every GL object, the outline texture too, with the owner's context current;
    // a mesh built from a document is built again in the owner's next context.
    void ReleaseGL();
    // Times the vertex buffer was filled since construction (shows that edits coalesce).
    int VertexUploadCount() const { return vertexUploads_; }
    // Bumped by every build from a document, so that per-mesh notices are given once.
    int BuildGeneration() const { return buildGeneration_; }
    // Bumped whenever the GL objects change (buffers filled, textures made, objects
    // deleted), so that a viewport can tell whether its picture may have changed.
    int Revision() const { return revision_; }

private:
    void ClearObjects();
    void BuildFromParts(const BuiltInPart* parts, int count);
    void BuildFromDocument(const QVector<MeshSurface*>& documentSurfaces,
                           const QVector<GLVertex>& vertices, const QString& prefix);
    void BindSurfaceTexture(const SurfaceBuffer& surface);
    void DrawSurfaces(QOpenGLShaderProgram* program, QOpenGLContext* context, unsigned primitive,
                      bool tintSelected);
    bool CanPose(const SkinnedMesh* mesh, const AnimFile* animation, int block) const;
    // Marks the bone visited; false when it was already, or cannot be posed.
    bool Visit(const SkinnedMesh* mesh, const AnimFile* animation, int bone, int block);

    QOpenGLWidget* owner_ = nullptr;
    std::function<void()> lastBuild_;
    std::function<void()> pendingBuild_;
    std::function<void()> pendingVertices_;
    bool flushQueued_ = false;
    int vertexUploads_ = 0;
    int buildGeneration_ = 0;
    int revision_ = 0;
    // Bones reached by the pose being evaluated; poseDepth_ 0 starts a new pose.
    QVector<bool> visited_;
    int poseDepth_ = 0;
};
