#pragma once
// A real OpenGL context (Mesa under Xvfb in CI) with a framebuffer to draw into, the
// program's own shaders, and small builders of test geometry, for the GL tests.

#include "testsupport.h"
#include "viewport/glmesh.h"

#include <QColor>
#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <QOpenGLTexture>
#include <QSurfaceFormat>

#include <memory>

namespace vt::test {

// The format main() installs: 24-bit depth, core profile, no version.
inline void UseProgramSurfaceFormat()
{
    QSurfaceFormat format;
    format.setDepthBufferSize(24);
    format.setProfile(QSurfaceFormat::CoreProfile);
    QSurfaceFormat::setDefaultFormat(format);
}

class GLFixture
{
public:
    // Makes a context current with a size x size framebuffer bound; false on failure.
    bool Init(int size = 64)
    {
        surface_.setFormat(QSurfaceFormat::defaultFormat());
        surface_.create();
        context.setFormat(QSurfaceFormat::defaultFormat());
        if (!context.create() || !context.makeCurrent(&surface_))
            return false;
        KeepGraphicsDriversLoaded();
        QOpenGLFramebufferObjectFormat fboFormat;
        fboFormat.setAttachment(QOpenGLFramebufferObject::Depth);
        fbo = std::make_unique<QOpenGLFramebufferObject>(size, size, fboFormat);
        if (!fbo->bind())
            return false;
        gl = context.functions();
        gl->glViewport(0, 0, size, size);
        gl->glEnable(GL_DEPTH_TEST);
        gl->glEnable(GL_PROGRAM_POINT_SIZE);
        return Link(plain, "vshader", "fshader") && Link(highlight, "vshaderHighlight", "fshaderHighlight")
            && Link(skin, "vshaderSkin", "fshaderSkin");
    }

    // Makes the context and framebuffer current again after a viewport took over.
    bool Resume() { return context.makeCurrent(&surface_) && fbo->bind(); }

    ~GLFixture()
    {
        if (QOpenGLContext::currentContext() == &context) {
            fbo.reset();
            context.doneCurrent();
        }
    }

    void Clear(const QColor& colour = Qt::black)
    {
        gl->glClearColor(float(colour.redF()), float(colour.greenF()), float(colour.blueF()), 1.0f);
        gl->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    // Binds a textured program with an identity transform and neutral shading.
    void Use(QOpenGLShaderProgram& program)
    {
        program.bind();
        program.setUniformValue("mvp_matrix", QMatrix4x4());
        program.setUniformValue("texture", 0);
        program.setUniformValue("brightness", 1.0f);
        program.setUniformValue("tiling", 1.0f);
    }

    // The pixel at normalised device coordinates (x, y).
    QColor PixelAt(float x, float y)
    {
        const QImage image = fbo->toImage();
        const int px = qBound(0, int((x + 1.0f) * 0.5f * image.width()), image.width() - 1);
        const int py = qBound(0, int((1.0f - y) * 0.5f * image.height()), image.height() - 1);
        return image.pixelColor(px, py);
    }

    QOpenGLContext context;
    QOpenGLFunctions* gl = nullptr;
    std::unique_ptr<QOpenGLFramebufferObject> fbo;
    QOpenGLShaderProgram plain;
    QOpenGLShaderProgram highlight;
    QOpenGLShaderProgram skin;

private:
    static bool Link(QOpenGLShaderProgram& program, const char* vertex, const char* fragment)
    {
        return program.addShaderFromSourceFile(QOpenGLShader::Vertex, QStringLiteral(":/shaders/%1.glsl").arg(QLatin1String(vertex)))
            && program.addShaderFromSourceFile(QOpenGLShader::Fragment, QStringLiteral(":/shaders/%1.glsl").arg(QLatin1String(fragment)))
            && program.link();
    }

    QOffscreenSurface surface_;
};

// Appends the rectangle x0..x1 by y0..y1 at height z (two counter-clockwise triangles
// over four vertices of its own, texcoords 0 to 1 across it) whose vertices follow bone.
inline void AppendRect(QVector<GLVertex>& vertices, QVector<quint16>& indices, float x0, float y0,
                       float x1, float y1, int bone = 0, float z = 0.0f)
{
    const quint16 base = quint16(vertices.size());
    const float corners[4][2] = {{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}};
    for (int i = 0; i < 4; ++i) {
        GLVertex vertex;
        vertex.position = QVector3D(corners[i][0], corners[i][1], z);
        vertex.texcoord = QVector2D(float(i % 2), float(i / 2));
        vertex.bone = bone;
        vertices.append(vertex);
    }
    for (int i : {0, 1, 2, 2, 1, 3})
        indices.append(quint16(base + i));
}

inline QImage SolidImage(const QColor& colour)
{
    QImage image(8, 8, QImage::Format_RGBA8888);
    image.fill(colour);
    return image;
}

// Fills mesh with one surface per entry of `surfaceIndices`, each with a solid texture.
inline void FillMesh(GLMesh& mesh, const QVector<GLVertex>& vertices,
                     const QVector<QVector<quint16>>& surfaceIndices, const QColor& colour = Qt::red)
{
    mesh.Clear();
    mesh.UploadVertices(vertices);
    mesh.surfaces.resize(surfaceIndices.size());
    for (int i = 0; i < surfaceIndices.size(); ++i) {
        mesh.UploadSurfaceIndices(i, surfaceIndices[i]);
        mesh.surfaces[i].textureIndex = i;
        mesh.textures.append(GLMesh::CreateTexture(SolidImage(colour)));
    }
}

} // namespace vt::test
