/*
 * Keeps one mesh's buffers and textures on the GPU and draws its surfaces. GL work arrives as
 * functions through RequestBuild and RequestVertexUpload and runs in FlushPendingWork once the
 * owner's context can be made current; until then it waits. ReleaseGL queues the last build again,
 * so the mesh can return in a new context, whereas Clear forgets it. The upload and draw methods
 * make no context current themselves and expect the caller to have done so. Changes to the GL
 * objects raise revision_, so that a change can be told from an unchanged mesh.
 */
#include "viewport/glmesh.h"

#include "viewport/documentmesh.h"
#include "viewport/glcontextscope.h"
#include "viewport/viewsettings.h"

#include <QColor>
#include <QImage>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QOpenGLPixelTransferOptions>
#include <QOpenGLShaderProgram>
#include <QOpenGLTexture>
#include <QOpenGLWidget>
#include <QTimer>

namespace {

// How each GLVertex field reaches the shaders. The bone index is an integer attribute:
// converted to float it would pick the wrong matrix once indices grow.
struct AttributeBinding
{
    const char* name;
    GLenum type;
    int offset;
    int components;
    bool integer;
};

// A GLVertex field reaches the shaders only through an entry here, under exactly the name the
// shader gives its input.
const AttributeBinding kAttributes[] = {
    {"a_position", GL_FLOAT, int(offsetof(GLVertex, position)), 3, false},
    {"a_texcoord", GL_FLOAT, int(offsetof(GLVertex, texcoord)), 2, false},
    {"a_normal", GL_FLOAT, int(offsetof(GLVertex, normal)), 3, false},
    {"a_boneID", GL_INT, int(offsetof(GLVertex, bone)), 1, true},
};
constexpr int kAttributeCount = int(sizeof(kAttributes) / sizeof(kAttributes[0]));

// The attribute arrays one draw enabled; they are disabled again when it goes out of
// scope, so a later draw with another program never reads a stale array.
class EnabledAttributes
{
public:
    // The vertex buffer must be bound beforehand: the pointer calls record the buffer bound at
    // that moment, and offset counts bytes into it.
    EnabledAttributes(QOpenGLShaderProgram* program, QOpenGLContext* context)
        : gl_(context->functions())
    {
        QOpenGLExtraFunctions* extra = context->extraFunctions();
        for (const AttributeBinding& binding : kAttributes) {
            // Negative when the linked program has no such active input; skipping it lets programs
            // with fewer inputs draw from the same buffer.
            const int location = program->attributeLocation(binding.name);
            if (location < 0)
                continue;
            const void* offset = reinterpret_cast<const void*>(std::size_t(binding.offset));
            if (binding.integer)
                extra->glVertexAttribIPointer(GLuint(location), binding.components, binding.type,
                                              int(sizeof(GLVertex)), offset);
            else
                gl_->glVertexAttribPointer(GLuint(location), binding.components, binding.type,
                                           GL_FALSE, int(sizeof(GLVertex)), offset);
            gl_->glEnableVertexAttribArray(GLuint(location));
            locations_[count_++] = location;
        }
    }
    ~EnabledAttributes()
    {
        for (int i = 0; i < count_; ++i)
            gl_->glDisableVertexAttribArray(GLuint(locations_[i]));
    }
    EnabledAttributes(const EnabledAttributes&) = delete;
    EnabledAttributes& operator=(const EnabledAttributes&) = delete;

private:
    QOpenGLFunctions* gl_;
    int locations_[kAttributeCount] = {};
    int count_ = 0;
};

const QColor kSelectedTint(0, 0, 128, 255);
const QColor kNoTint(0, 0, 0, 255);

} // namespace

GLMesh::GLMesh() = default;

GLMesh::~GLMesh()
{
    // Deleting GL objects needs their context current, so the scope stays open until the end of
    // the destructor.
    GLContextScope scope(owner_);
    pendingBuild_ = nullptr;
    pendingVertices_ = nullptr;
    if (scope.IsCurrent()) {
        ClearObjects();
        delete outlineTexture;
    }
    // Without the context the objects died with it (ReleaseGL) or were never made.
}

// ---- buffers, textures and drawing ------------------------------------------------------

void GLMesh::Clear()
{
    pendingBuild_ = nullptr;
    pendingVertices_ = nullptr;
    // Without lastBuild_ a later ReleaseGL has nothing to queue again, so the cleared mesh does
    // not come back. The outline texture survives a Clear.
    lastBuild_ = nullptr;
    GLContextScope scope(owner_);
    ClearObjects();
}

void GLMesh::ClearObjects()
{
    ++revision_;
    vertexBuffer.destroy();
    qDeleteAll(textures);
    textures.clear();
    surfaces.clear();
    bones.clear();
}

QOpenGLTexture* GLMesh::CreateTexture(const QImage& image)
{
    return CreateTexture(MipChain(image));
}

QOpenGLTexture* GLMesh::CreateTexture(const QVector<QImage>& chain)
{
    auto* texture = new QOpenGLTexture(QOpenGLTexture::Target2D);
    // A null image gives an empty chain and ends here, as a texture object without storage. The
    // caller owns the returned object in either case.
    if (chain.isEmpty())
        return texture;
    // The chain is uploaded level by level: the driver's generation makes a software
    // rasteriser's threads meet at every level.
    const QOpenGLContext* context = QOpenGLContext::currentContext();
    // OpenGL ES 2 accepts only unsized internal formats for texture images, so it gets plain RGBA
    // and the others the sized RGBA8.
    const bool oldES = context && context->isOpenGLES() && context->format().majorVersion() < 3;
    texture->setFormat(oldES ? QOpenGLTexture::RGBAFormat : QOpenGLTexture::RGBA8_UNorm);
    texture->setSize(chain[0].width(), chain[0].height());
    // Format, size and level count have to be set before allocateStorage, which fixes them. A full
    // MipChain has just as many levels as this maximum: four for 8 x 2.
    texture->setMipLevels(texture->maximumMipLevels());
    texture->setAutoMipMapGenerationEnabled(false);
    texture->allocateStorage(QOpenGLTexture::RGBA, QOpenGLTexture::UInt8);
    QOpenGLPixelTransferOptions tightRows;
    tightRows.setAlignment(1);
    for (int mip = 0; mip < texture->mipLevels() && mip < chain.size(); ++mip)
        texture->setData(mip, QOpenGLTexture::RGBA, QOpenGLTexture::UInt8, chain[mip].constBits(), &tightRows);
    // Linear filtering on both ends: the mip levels stay unused.
    texture->setMinificationFilter(QOpenGLTexture::Linear);
    texture->setMagnificationFilter(QOpenGLTexture::Linear);
    texture->setWrapMode(QOpenGLTexture::Repeat);
    return texture;
}

void GLMesh::SetDefaultTexture()
{
    if (outlineTexture)
        return;
    GLContextScope scope(owner_);
    // Without a context nothing is stored, so outlineTexture stays null and a later call tries
    // again.
    if (scope.IsCurrent()) {
        outlineTexture = CreateTexture(QImage(QStringLiteral(":/Images/textures/red.png")));
        ++revision_;
    }
}

void GLMesh::BindSurfaceTexture(const SurfaceBuffer& surface)
{
    // No usable texture: whatever is bound stays in effect.
    if (surface.textureIndex < 0 || surface.textureIndex >= textures.size())
        return;
    if (QOpenGLTexture* texture = textures[surface.textureIndex])
        texture->bind(0);
}

void GLMesh::DrawSurfaces(QOpenGLShaderProgram* program, QOpenGLContext* context, GLenum primitive,
                          bool tintSelected)
{
    if (!vertexBuffer.isCreated())
        return;
    QOpenGLFunctions* gl = context->functions();
    if (!tintSelected)
        program->setUniformValue("color_highlight", kNoTint);
    vertexBuffer.bind();
    for (int i = 0; i < surfaces.size(); ++i) {
        SurfaceBuffer& surface = surfaces[i];
        if (tintSelected)
            program->setUniformValue("color_highlight", i == selectedSurface ? kSelectedTint : kNoTint);
        // A surface whose index buffer was never created is skipped. The null pointer given to
        // glDrawElements means offset 0 only while an index buffer is bound.
        if (!surface.indexBuffer.bind())
            continue;
        EnabledAttributes attributes(program, context);
        BindSurfaceTexture(surface);
        gl->glDrawElements(primitive, surface.indexCount, GL_UNSIGNED_SHORT, nullptr);
    }
    vertexBuffer.release();
}

void GLMesh::Draw(QOpenGLShaderProgram* program, QOpenGLContext* context)
{
    DrawSurfaces(program, context, GL_TRIANGLES, true);
}

void GLMesh::DrawPoints(QOpenGLShaderProgram* program, QOpenGLContext* context)
{
    // One point per index, never tinted.
    DrawSurfaces(program, context, GL_POINTS, false);
}

void GLMesh::DrawSelectedSurfaceOutline(QOpenGLShaderProgram* program, QOpenGLContext* context)
{
    DrawSelectedSurfaceOutline(program, context, ViewSettings::Current().surfaceSelectMode);
}

void GLMesh::DrawSelectedSurfaceOutline(QOpenGLShaderProgram* program, QOpenGLContext* context,
                                        int mode)
{
    // ClearObjects leaves selectedSurface alone, so it can outlast the surfaces it pointed into
    // and is checked against the present list.
    if (!vertexBuffer.isCreated() || selectedSurface < 0 || selectedSurface >= surfaces.size())
        return;
    SurfaceBuffer& surface = surfaces[selectedSurface];
    vertexBuffer.bind();
    if (surface.indexBuffer.bind()) {
        EnabledAttributes attributes(program, context);
        if (outlineTexture)
            outlineTexture->bind(0);
        QOpenGLFunctions* gl = context->functions();
        if (mode == 1 || mode == 2) {
            // Pairs of the triangle list as separate segments: 0-1, 2-3, ...
            gl->glLineWidth(2.0f);
            gl->glDrawElements(GL_LINES, surface.indexCount, GL_UNSIGNED_SHORT, nullptr);
        } else {
            gl->glDrawElements(GL_POINTS, surface.indexCount, GL_UNSIGNED_SHORT, nullptr);
        }
    }
    vertexBuffer.release();
}

void GLMesh::UploadVertices(const QVector<GLVertex>& vertices)
{
    if (!vertexBuffer.isCreated() && !vertexBuffer.create())
        return;
    vertexBuffer.bind();
    // Replaces both contents and size, so repeated uploads reuse one buffer object even when the
    // vertex count changes.
    vertexBuffer.allocate(vertices.constData(), int(vertices.size() * int(sizeof(GLVertex))));
    vertexBuffer.release();
    ++vertexUploads_;
    ++revision_;
}

void GLMesh::UploadSurfaceIndices(int surface, const QVector<quint16>& indices)
{
    // The entry must already exist in surfaces; only its GL buffer is created on demand. The
    // indices are 16-bit to match GL_UNSIGNED_SHORT in the draw calls, so they reach vertices 0 to
    // 65535.
    SurfaceBuffer& buffer = surfaces[surface];
    if (!buffer.indexBuffer.isCreated() && !buffer.indexBuffer.create())
        return;
    buffer.indexBuffer.bind();
    buffer.indexBuffer.allocate(indices.constData(), int(indices.size() * int(sizeof(quint16))));
    buffer.indexBuffer.release();
    // Set together with the new contents, so that a draw asks for as many indices as were
    // uploaded. If the buffer cannot be created, the old count stays.
    buffer.indexCount = indices.size();
    ++revision_;
}

// ---- the owning viewport's context ------------------------------------------------------

void GLMesh::SetOwner(QOpenGLWidget* owner)
{
    // Waiting work is not started here; it stays until the next flush. With a null owner the flush
    // uses whatever context is current.
    owner_ = owner;
}

void GLMesh::RequestBuild(std::function<void()> build)
{
    ++buildGeneration_;
    // A waiting upload was meant for the mesh that this build replaces.
    pendingVertices_ = nullptr;
    // The copy for ReleaseGL has to be taken first, because the move below gives build away.
    lastBuild_ = build;
    pendingBuild_ = std::move(build);
    FlushPendingWork();
}

void GLMesh::RequestVertexUpload(std::function<void()> upload)
{
    // A waiting build takes precedence: the upload is dropped, not kept for after it.
    if (pendingBuild_)
        return;
    pendingVertices_ = std::move(upload);
    if (!owner_) {
        FlushPendingWork();
        return;
    }
    // One timer serves all requests made before it fires, and the latest function wins: three
    // requests in a row lead to one upload, the third.
    if (flushQueued_)
        return;
    flushQueued_ = true;
    // With owner_ as the timer's context object, Qt drops the call if the widget is destroyed
    // first.
    QTimer::singleShot(0, owner_, [this] {
        // Cleared before the flush, so that a request made during the upload can queue a timer of
        // its own.
        flushQueued_ = false;
        FlushPendingWork();
    });
}

void GLMesh::FlushPendingWork()
{
    // Tested before the scope opens, to spare a context switch when nothing waits.
    if (!pendingBuild_ && !pendingVertices_)
        return;
    GLContextScope scope(owner_);
    if (!scope.IsCurrent())
        return;
    if (pendingBuild_) {
        // Taken out of the member before the call, because the build may itself request work,
        // which must not overwrite the function that is running. With pendingBuild_ empty, an
        // upload requested by the build is accepted.
        const std::function<void()> build = std::move(pendingBuild_);
        pendingBuild_ = nullptr;
        build();
    }
    // Looked at after the build, so an upload that the build requested runs under the same scope;
    // the timer it queued then finds nothing to do.
    if (pendingVertices_) {
        const std::function<void()> upload = std::move(pendingVertices_);
        pendingVertices_ = nullptr;
        upload();
    }
}

void GLMesh::ReleaseGL()
{
    GLContextScope scope(owner_);
    if (scope.IsCurrent()) {
        // ClearObjects empties bones too, but the pose is no GL object and has to outlive the
        // context.
        const QVector<QMatrix4x4> pose = bones;
        ClearObjects();
        bones = pose;
        delete outlineTexture;
        // Null again, so that SetDefaultTexture creates the texture anew in the next context.
        outlineTexture = nullptr;
        ++revision_;
    }
    // The next context gets the mesh again from its document.
    pendingVertices_ = nullptr;
    // Done even when the context could not be made current. After a Clear, lastBuild_ is empty and
    // nothing is queued.
    pendingBuild_ = lastBuild_;
}
