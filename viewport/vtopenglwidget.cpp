#include "viewport/vtopenglwidget.h"

#include "viewport/glcontextscope.h"
#include "viewport/glmesh.h"
#include "viewport/viewsettings.h"

#include <QColor>
#include <QOpenGLContext>

VTOpenGLWidget::VTOpenGLWidget(QWidget* parent)
    : QOpenGLWidget(parent)
    , model(new GLMesh)
    , axisGizmo(new GLMesh)
    , ground(new GLMesh)
    , hotPointMarker(new GLMesh)
    , wireSphere(new GLMesh)
{
    for (GLMesh* mesh : {model, axisGizmo, ground, hotPointMarker, wireSphere})
        mesh->SetOwner(this);
}

VTOpenGLWidget::~VTOpenGLWidget()
{
    // The context outlives this part of the object; its teardown must not call back.
    if (QOpenGLContext* own = context())
        disconnect(own, nullptr, this, nullptr);
    // Each mesh makes this widget's context current to delete its GL objects.
    delete model;
    delete axisGizmo;
    delete ground;
    delete hotPointMarker;
    delete wireSphere;
}

void VTOpenGLWidget::ReleaseMeshes()
{
    for (GLMesh* mesh : {model, axisGizmo, ground, hotPointMarker, wireSphere})
        mesh->ReleaseGL();
}

void VTOpenGLWidget::HideMarkers()
{
    showHotPoint = false;
    hotPointUsesBoneMatrix = false;
    showSphere = false;
}

void VTOpenGLWidget::SetBackgroundColor(const QColor& colour)
{
    if (!glInitialised)
        return;
    GLContextScope scope(this);
    if (scope.IsCurrent())
        glClearColor(float(colour.redF()), float(colour.greenF()), float(colour.blueF()), 1.0f);
}

void VTOpenGLWidget::SetSelectedSurface(int surface)
{
    model->selectedSurface = surface;
    needsRepaint = true;
}

void VTOpenGLWidget::ShowHotPoint(QVector3D offset, bool useBoneMatrix, int bone)
{
    hotPointOffset = offset;
    hotPointUsesBoneMatrix = useBoneMatrix;
    hotPointBone = bone;
    showHotPoint = true;
}

void VTOpenGLWidget::LoadShaders()
{
    struct ProgramSource
    {
        QOpenGLShaderProgram* program;
        const char* vertex;
        const char* fragment;
    };
    const ProgramSource sources[] = {
        {&plainProgram, ":/shaders/vshader.glsl", ":/shaders/fshader.glsl"},
        {&highlightProgram, ":/shaders/vshaderHighlight.glsl", ":/shaders/fshaderHighlight.glsl"},
        {&skinProgram, ":/shaders/vshaderSkin.glsl", ":/shaders/fshaderSkin.glsl"},
    };
    // A failing step hides the viewport; the remaining steps still run.
    for (const ProgramSource& source : sources) {
        if (!source.program->addShaderFromSourceFile(QOpenGLShader::Vertex, QString::fromLatin1(source.vertex)))
            close();
        if (!source.program->addShaderFromSourceFile(QOpenGLShader::Fragment, QString::fromLatin1(source.fragment)))
            close();
        if (!source.program->link())
            close();
    }
}

void VTOpenGLWidget::initializeGL()
{
    glInitialised = true;
    initializeOpenGLFunctions();
    connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, [this] {
        GLContextScope scope(this);
        ReleaseMeshes();
    }, Qt::DirectConnection);

    const QColor background = ViewSettings::Current().bgColor;
    glClearColor(float(background.redF()), float(background.greenF()), float(background.blueF()), 1.0f);
    LoadShaders();
    glEnable(GL_DEPTH_TEST);
    if (cullState) {
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glFrontFace(GL_CCW);
    } else {
        glDisable(GL_CULL_FACE);
    }
    glEnable(GL_BLEND);
    glEnable(GL_PROGRAM_POINT_SIZE);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    model->SetDefaultTexture();
    // Work asked for before this viewport had a context is done now, in this context.
    model->FlushPendingWork();
}

void VTOpenGLWidget::resizeGL(int w, int h)
{
    Q_UNUSED(w)
    Q_UNUSED(h)
}

void VTOpenGLWidget::paintGL()
{
    model->FlushPendingWork();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void VTOpenGLWidget::timerEvent(QTimerEvent* event)
{
    QOpenGLWidget::timerEvent(event);
}

void VTOpenGLWidget::mousePressEvent(QMouseEvent* event)
{
    QOpenGLWidget::mousePressEvent(event);
}

void VTOpenGLWidget::mouseReleaseEvent(QMouseEvent* event)
{
    QOpenGLWidget::mouseReleaseEvent(event);
}

void VTOpenGLWidget::mouseMoveEvent(QMouseEvent* event)
{
    QOpenGLWidget::mouseMoveEvent(event);
}

void VTOpenGLWidget::wheelEvent(QWheelEvent* event)
{
    QOpenGLWidget::wheelEvent(event);
}

void VTOpenGLWidget::keyPressEvent(QKeyEvent* event)
{
    QOpenGLWidget::keyPressEvent(event);
}

void VTOpenGLWidget::keyReleaseEvent(QKeyEvent* event)
{
    QOpenGLWidget::keyReleaseEvent(event);
}
