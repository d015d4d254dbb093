/*
 * Draws a viewport's scene with OpenGL and drives it from a 1 ms timer. A tick advances the shared
 * playback time, moves the camera by the held keys or towards the drag targets, and asks for a
 * frame. RequestFrame drops the request if the picture would equal the last one drawn, otherwise
 * the pacer decides when to paint. paintGL poses the mesh, uploads its bones, draws, and records
 * the state that later requests are compared with. The input handlers only fill in key, button and
 * target fields for the tick to read, apart from wheel steps and the camera reset, which move the
 * camera themselves.
 */
#include "viewport/vtopenglwidget.h"

#include "app/console.h"
#include "app/form/ui_mainwindow.h"
#include "app/mainwindow.h"
#include "documents/animfile.h"
#include "documents/geometryhelpers.h"
#include "viewport/camera.h"
#include "viewport/glcontextscope.h"
#include "viewport/glmesh.h"
#include "viewport/placement.h"
#include "viewport/playback.h"
#include "viewport/viewtick.h"
#include "viewport/viewsettings.h"

#include <QColor>
#include <QDebug>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QTimer>
#include <QWheelEvent>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// A software rasteriser (Mesa's, without a GPU) allocates and frees its vertex buffers at
// every draw. With glibc's default thresholds the freed memory goes back to the system
// each time and returns as fresh zeroed pages, which cost a third of a large mesh's
// frame; the process keeps up to 64 MB of freed memory for reuse instead.
void KeepFreedMemoryForDrawing()
{
#if defined(__GLIBC__)
    // The static initialiser runs once per process, so a second viewport does not set the options
    // again. Setting either threshold also stops glibc from adjusting them by itself.
    static const bool kept = [] {
        mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
        mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
        return true;
    }();
    Q_UNUSED(kept)
#endif
}

} // namespace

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
    // Now() falls back on this clock, and elapsed() is undefined on a timer that was never
    // started.
    ownClock_.start();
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
    // The caller has to make the context current first, as the aboutToBeDestroyed handler does.
    // The mesh objects themselves stay alive until the destructor deletes them.
    for (GLMesh* mesh : {model, axisGizmo, ground, hotPointMarker, wireSphere})
        mesh->ReleaseGL();
}

void VTOpenGLWidget::HideMarkers()
{
    // Only flags change and no frame is asked for here. CurrentFrameState copies the two show
    // flags, so a later request can tell that the picture differs.
    showHotPoint = false;
    hotPointUsesBoneMatrix = false;
    showSphere = false;
}

void VTOpenGLWidget::SetBackgroundColor(const QColor& colour)
{
    // Before initializeGL there is no GL state to set, and initializeGL takes its background from
    // the view settings.
    if (!glInitialised)
        return;
    GLContextScope scope(this);
    if (scope.IsCurrent()) {
        glClearColor(float(colour.redF()), float(colour.greenF()), float(colour.blueF()), 1.0f);
        // Stored only when glClearColor really ran, so the copy keeps matching the colour that the
        // next glClear uses.
        clearColour_ = colour;
    }
}

void VTOpenGLWidget::SetSelectedSurface(int surface)
{
    model->selectedSurface = surface;
    // The flag waits for the next Tick, so no context is needed here and several calls before that
    // tick ask for one frame.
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
    // A failing step hides the viewport and is reported with the compiler's log; the
    // remaining steps still run.
    const auto failed = [this](const QString& what, const QString& log) {
        // initializeGL runs while the widget is being shown; a close() now would be
        // undone by the rest of the show, so it waits for the event loop.
        QTimer::singleShot(0, this, &QWidget::close);
        const QString reason = log.trimmed().isEmpty() ? QStringLiteral("the source could not be read") : log.trimmed();
        const QString line = QStringLiteral("[Viewport] %1 failed: %2").arg(what, reason);
        if (gConsole)
            gConsole->Error(line);
        else
            qWarning().noquote() << line;
    };
    for (const ProgramSource& source : sources) {
        for (const auto& [type, file] : {std::pair{QOpenGLShader::Vertex, source.vertex},
                                         std::pair{QOpenGLShader::Fragment, source.fragment}}) {
            const QString path = QString::fromLatin1(file);
            // A shader that fails is not added; the program keeps its compile log.
            if (!source.program->addShaderFromSourceFile(type, path))
                failed(QStringLiteral("Compiling %1").arg(path), source.program->log());
        }
        if (!source.program->link())
            failed(QStringLiteral("Linking %1 with %2").arg(QLatin1String(source.vertex), QLatin1String(source.fragment)),
                   source.program->log());
    }
    boneLocations.clear();
    // Asks for gBones[0], gBones[1] and so on until a name is missing, so a program with 64
    // matrices ends the loop at gBones[64]. Doing it once after linking spares UploadBones a
    // lookup by name for every bone in every frame. If the program did not link, the first lookup
    // already gives -1 and the list stays empty.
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
    // Puts cullState into effect, so the field is set before the call and the context must be
    // current. Triangles whose corners run counter-clockwise on screen count as front faces and
    // survive.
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
    KeepFreedMemoryForDrawing();
    // The inherited gl functions may be called only after this has resolved them for the current
    // context.
    initializeOpenGLFunctions();
    // The handler must run inside the signal, while the context can still be made current; a
    // queued call would come after the context is gone.
    connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, [this] {
        GLContextScope scope(this);
        ReleaseMeshes();
    }, Qt::DirectConnection);

    const QColor background = ViewSettings::Current().bgColor;
    glClearColor(float(background.redF()), float(background.greenF()), float(background.blueF()), 1.0f);
    clearColour_ = background;
    LoadShaders();
    glEnable(GL_DEPTH_TEST);
    // cullState is still false: culling starts off and the first frame applies the option.
    ApplyCulling();
    glEnable(GL_BLEND);
    // Lets the vertex shader choose the size of points through gl_PointSize; otherwise the fixed
    // glPointSize value would apply.
    glEnable(GL_PROGRAM_POINT_SIZE);
    // A fragment with alpha 0.25 gives a quarter of its own colour and keeps three quarters of
    // what is already there, so the order of the draws matters.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    model->SetDefaultTexture();
    axisGizmo->BuildAxisGizmo();
    ground->BuildGround();
    hotPointMarker->BuildHotPointMarker();
    wireSphere->BuildWireSphere();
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
    // Without an animation that fits, the matrices stay as they are.
    if (!ShownAnimBlock())
        return;
    // Mode 0 leaves base alone. In the other modes the root rotation goes into base instead of the
    // bones, so the sphere and hot point matrices, which are built from base later in the frame,
    // receive it too.
    if (gPlayMode == 0) {
        model->InitialPose(gSkinnedMesh, gAnimFile, gAnimIndex);
        return;
    }
    QQuaternion rootRotation;
    model->SampledPose(gSkinnedMesh, gAnimFile, gAnimIndex, rootRotation);
    base.rotate(rootRotation);
}

void VTOpenGLWidget::UploadBones()
{
    // The skin program must be bound here, as setUniformValue writes to the current program. The
    // count ends at the smaller of the two lists: 70 bones with 64 locations upload 64 matrices
    // and set gBoneCount to 64.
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
    repaintPacer.Painted();
    // Queued mesh work runs first, while the context is current, so the bounds and bones read
    // below belong to the mesh that is drawn.
    model->FlushPendingWork();
    const ViewSettings view = ViewSettings::Current();
    QOpenGLContext* gl = context();
    const QMatrix4x4 viewProjection = projection * ViewMatrix();
    // The matrices apply from right to left: m places the mesh in the world, then the view and the
    // projection follow.
    const auto setMvp = [&viewProjection](QOpenGLShaderProgram& program, const QMatrix4x4& m) {
        program.setUniformValue("mvp_matrix", viewProjection * m);
    };
    // Uniform values belong to one program, so the plain and the skin program each need this call,
    // made while that program is bound. The 0 is the texture unit, not a texture name.
    const auto setShading = [&view](QOpenGLShaderProgram& program) {
        program.setUniformValue("texture", 0);
        program.setUniformValue("brightness", view.brightness);
    };

    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    plainProgram.bind();
    // cullState remembers what GL was last told, so the culling calls run only when the option
    // changes.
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
    // The ground's 25 would otherwise stay in the program and also apply to the static model,
    // sphere, hot point and gizmo.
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
        // This order matters: PoseModel can fill the bones and rotate base, UploadBones sends
        // those bones, and setMvp needs the finished base.
        PoseModel(base);
        UploadBones();
        setMvp(skinProgram, base);
        model->Draw(&skinProgram, gl);
        if (mode != 0) {
            if (outlineOnTop)
                glClear(GL_DEPTH_BUFFER_BIT);
            // The skin program stays bound, so the outline is drawn with the same bone matrices as
            // the mesh.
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

    // No depth clear here, so the model can hide parts of the sphere. The hot point and the gizmo
    // clear the depth first and therefore show through everything drawn before them.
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
    // Taken at the end, because flushing and posing above can change the bones and revisions. A
    // state taken earlier would differ from the next one and cause a needless repaint.
    drawnFrame_ = CurrentFrameState();
}

FrameState VTOpenGLWidget::CurrentFrameState()
{
    const ViewSettings view = ViewSettings::Current();
    FrameState state;
    state.viewProjection = projection * ViewMatrix();
    state.clearColour = clearColour_;
    state.brightness = view.brightness;
    state.surfaceSelectMode = view.surfaceSelectMode;
    state.backCull = view.backCull;
    state.showGround = view.showGround;
    state.showAxisGizmo = view.showAxisGizmo;
    // The order must stay fixed, since two states are compared by index, and meshRevisions may
    // have no more entries than this list.
    const GLMesh* const meshes[] = {model, axisGizmo, ground, hotPointMarker, wireSphere};
    for (std::size_t i = 0; i < state.meshRevisions.size(); ++i) {
        state.meshRevisions[i] = meshes[i]->Revision();
        state.pendingWork = state.pendingWork || meshes[i]->HasPendingWork();
    }
    state.selectedSurface = model->selectedSurface;
    state.boundsMin = model->boundsMin;
    state.boundsMax = model->boundsMax;
    // These are the bones of the last pose. The playback time is not part of the state;
    // animationShown below records that an animation is being posed.
    state.bones = model->bones;
    state.showHotPoint = showHotPoint;
    state.hotPointUsesBoneMatrix = hotPointUsesBoneMatrix;
    state.hotPointBone = hotPointBone;
    state.hotPointOffset = hotPointOffset;
    state.showSphere = showSphere;
    state.sphereOffset = sphereOffset;
    state.sphereScale = sphereScale;
    state.animationShown = isSkinned && ShownAnimBlock();
    return state;
}

void VTOpenGLWidget::RequestFrame()
{
    // Until the first paint drawnFrame_ is empty, so a request always goes through.
    if (drawnFrame_ && DrawsTheSamePicture(*drawnFrame_, CurrentFrameState()))
        return;
    repaintPacer.Request();
}

void VTOpenGLWidget::SetClock(std::function<float()> clock)
{
    // An empty function brings back the default clocks.
    clock_ = std::move(clock);
}

float VTOpenGLWidget::Now() const
{
    if (clock_)
        return clock_();
    // The timer counts whole milliseconds, so 1500 becomes 1.5 s and two ticks within the same
    // millisecond get a dt of 0.
    if (gMainWindow && gMainWindow->elapsedTimer.isValid())
        return float(gMainWindow->elapsedTimer.elapsed()) / 1000.0f;
    return float(ownClock_.elapsed()) / 1000.0f;
}

bool VTOpenGLWidget::OnCurrentTab() const
{
    const QTabWidget* tabs = gUi ? gUi->tabWidget : nullptr;
    // The viewport may sit at any depth inside the tab's page, so ancestry is tested and not the
    // page itself.
    return tabs && tabs->currentWidget() && tabs->currentWidget()->isAncestorOf(this);
}

void VTOpenGLWidget::timerEvent(QTimerEvent* event)
{
    // The timer's id is not looked at, so any other basic timer started on this object would also
    // run a tick.
    Q_UNUSED(event)
    Tick(Now());
}

void VTOpenGLWidget::Tick(float now)
{
    const float dt = now - lastTime;
    // Stored before the early returns below, so a tick that ends in smoothing still leaves the
    // right base for the next dt.
    lastTime = now;
    const QTabWidget* tabs = gUi ? gUi->tabWidget : nullptr;

    // gAnimTime is shared, so only the skinned viewport advances it, and only while tab 0 is
    // current; on another tab playback stands still.
    if (isSkinned && tabs && tabs->currentIndex() == 0) {
        const AnimBlock* block = ShownAnimBlock();
        PlaybackTickInput input;
        input.animationFits = block != nullptr;
        if (block) {
            input.frames = block->frames.size();
            input.speed = block->speed;
        }
        input.playMode = gPlayMode;
        input.time = gAnimTime;
        input.dt = dt;
        input.lastShownFrame = lastShownFrame;
        input.lastShownMode = lastShownMode;
        const PlaybackTickOutput output = AdvancePlayback(input);
        gAnimTime = output.time;
        lastShownFrame = output.lastShownFrame;
        lastShownMode = output.lastShownMode;
        // tabs being set implies that gUi is, so gUi needs no test of its own here.
        if (output.writeLabel && gUi->lblAnimTrackFrames)
            gUi->lblAnimTrackFrames->setText(output.label);
        // The skinned viewport asks for a frame at every tick while its tab is shown.
        needsRepaint = true;
    }

    statusAccumulator += dt;
    // Time also builds up on a hidden tab, so the readout returns at once when the tab is shown.
    // With ticks of 0.06 s the sum reaches 0.12 at the second tick and the text is written.
    // OnCurrentTab must come before gUi->statusBar, as it is false when gUi is null.
    if (statusAccumulator > kStatusInterval && OnCurrentTab() && gUi->statusBar) {
        statusAccumulator = 0.0f;
        gUi->statusBar->showMessage(StatusReadout(position));
    }

    bool repaint = needsRepaint;
    // Cleared before the smoothing returns; those branches ask for a frame themselves, so the
    // request is not lost.
    needsRepaint = false;
    // While the left button is held the drag target steers the position, so the keys are left out.
    // The step takes no dt, which ties the flying speed to the tick rate.
    if (!leftHeld) {
        FlightKeys keys;
        keys.w = keyW;
        keys.s = keyS;
        keys.a = keyA;
        keys.d = keyD;
        keys.shift = keyShift;
        if (FlyByKeys(position, keys, yaw, pitch, ViewSettings::Current().cameraSpeed))
            repaint = true;
    }

    // The first tick of a capture raises the count to 1 and smooths nothing, but lets
    // mouseMoveEvent start reading drags. Smoothing begins at the second tick, with a count of 2.
    if (captured && ++capturedTicks > 1) {
        const auto smooth = [dt](float& current, float target, float& velocity) {
            current = SmoothDamp(current, target, velocity, kSmoothTime, dt);
        };
        const auto smoothAxis = [this, &smooth](int axis) {
            float value = position[axis];
            float velocity = positionVelocity[axis];
            smooth(value, targetPosition[axis], velocity);
            position[axis] = value;
            positionVelocity[axis] = velocity;
        };
        switch (ChooseSmoothing(leftHeld, rightHeld, position, targetPosition, yaw, targetYaw, pitch, targetPitch)) {
        case SmoothingStep::Position:
            smoothAxis(0);
            smoothAxis(1);
            smoothAxis(2);
            RequestFrame();
            return;
        // The height is left untouched here, so y keeps its value while x and z approach the
        // target.
        case SmoothingStep::PositionXZ:
            smoothAxis(0);
            smoothAxis(2);
            RequestFrame();
            return;
        case SmoothingStep::Look:
            smooth(yaw, targetYaw, yawVelocity);
            smooth(pitch, targetPitch, pitchVelocity);
            RequestFrame();
            return;
        case SmoothingStep::None:
            break;
        }
    }
    if (repaint)
        RequestFrame();
}
