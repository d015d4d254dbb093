#include "viewport/vtopenglwidget.h"

#include "viewport/camera.h"
#include "viewport/glcontextscope.h"
#include "viewport/glmesh.h"
#include "viewport/placement.h"
#include "viewport/viewsettings.h"

#include <QColor>
#include <QDebug>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QWheelEvent>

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
    boneLocations.clear();
    for (;;) {
        const QByteArray name = QByteArrayLiteral("gBones[") + QByteArray::number(boneLocations.size()) + ']';
        const int location = skinProgram.uniformLocation(name.constData());
        if (location < 0)
            break;
        boneLocations.append(location);
    }
}

void VTOpenGLWidget::ApplyCulling()
{
    if (cullState) {
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glFrontFace(GL_CCW);
    } else {
        glDisable(GL_CULL_FACE);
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
    // cullState is still false: culling starts off and the first frame applies the option.
    ApplyCulling();
    glEnable(GL_BLEND);
    glEnable(GL_PROGRAM_POINT_SIZE);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    model->SetDefaultTexture();
    axisGizmo->BuildAxisGizmo();
    ground->BuildGround();
    hotPointMarker->BuildHotPointMarker();
    // Work asked for before this viewport had a context is done now, in this context.
    model->FlushPendingWork();

    timer.start(1, Qt::PreciseTimer, this);
}

void VTOpenGLWidget::resizeGL(int w, int h)
{
    projection = ProjectionMatrix(w, h);
}

void VTOpenGLWidget::PoseModel(QMatrix4x4& base)
{
    Q_UNUSED(base)
}

void VTOpenGLWidget::UploadBones()
{
    int uploaded = 0;
    for (; uploaded < model->bones.size(); ++uploaded) {
        if (uploaded >= boneLocations.size()) {
            // Once per built mesh, not at every frame.
            if (boneNoticeBuild != model->BuildGeneration()) {
                boneNoticeBuild = model->BuildGeneration();
                qDebug().noquote() << QStringLiteral("gBones[%1] not found in shader").arg(uploaded);
            }
            break;
        }
        skinProgram.setUniformValue(boneLocations[uploaded], model->bones[uploaded]);
    }
    // Vertices of bones past this count are drawn unmoved.
    skinProgram.setUniformValue("gBoneCount", uploaded);
}

void VTOpenGLWidget::paintGL()
{
    model->FlushPendingWork();
    const ViewSettings view = ViewSettings::Current();
    QOpenGLContext* gl = context();
    const QMatrix4x4 viewProjection = projection * ViewMatrix();
    const auto setMvp = [&viewProjection](QOpenGLShaderProgram& program, const QMatrix4x4& m) {
        program.setUniformValue("mvp_matrix", viewProjection * m);
    };
    const auto setShading = [&view](QOpenGLShaderProgram& program) {
        program.setUniformValue("texture", 0);
        program.setUniformValue("brightness", view.brightness);
    };

    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    plainProgram.bind();
    if (view.backCull != cullState) {
        cullState = view.backCull;
        ApplyCulling();
    }
    QMatrix4x4 base = BaseModelMatrix();
    const QMatrix4x4 groundMatrix = GroundMatrix(model->boundsMin.z());
    setShading(plainProgram);
    if (view.showGround) {
        plainProgram.setUniformValue("tiling", 25.0f);
        setMvp(plainProgram, groundMatrix);
        ground->Draw(&plainProgram, gl);
    }
    plainProgram.setUniformValue("tiling", 1.0f);
    // The ground never hides the model.
    glClear(GL_DEPTH_BUFFER_BIT);

    const int mode = view.surfaceSelectMode;
    // "Lines Hidden" and "Points Hidden" show the outline through the mesh.
    const bool outlineOnTop = mode == 2 || mode == 4;
    if (isSkinned) {
        skinProgram.bind();
        setShading(skinProgram);
        skinProgram.setUniformValue("tiling", 1.0f);
        PoseModel(base);
        UploadBones();
        setMvp(skinProgram, base);
        model->Draw(&skinProgram, gl);
        if (mode != 0) {
            if (outlineOnTop)
                glClear(GL_DEPTH_BUFFER_BIT);
            model->DrawSelectedSurfaceOutline(&skinProgram, gl, mode);
        }
    } else {
        setMvp(plainProgram, base);
        model->Draw(&plainProgram, gl);
        if (mode != 0) {
            if (outlineOnTop)
                glClear(GL_DEPTH_BUFFER_BIT);
            highlightProgram.bind();
            setMvp(highlightProgram, base);
            model->DrawSelectedSurfaceOutline(&highlightProgram, gl, mode);
        }
    }

    if (showSphere) {
        plainProgram.bind();
        setMvp(plainProgram, SphereMatrix(base, model->bones, sphereOffset, sphereScale));
        wireSphere->Draw(&plainProgram, gl);
    }
    if (showHotPoint) {
        glClear(GL_DEPTH_BUFFER_BIT);
        plainProgram.bind();
        setMvp(plainProgram, MarkerMatrix(base, model->bones, hotPointUsesBoneMatrix, hotPointBone, hotPointOffset));
        hotPointMarker->DrawPoints(&plainProgram, gl);
    }
    if (view.showAxisGizmo) {
        glClear(GL_DEPTH_BUFFER_BIT);
        plainProgram.bind();
        setMvp(plainProgram, GizmoMatrix());
        axisGizmo->Draw(&plainProgram, gl);
    }
}

void VTOpenGLWidget::timerEvent(QTimerEvent* event)
{
    QOpenGLWidget::timerEvent(event);
}
