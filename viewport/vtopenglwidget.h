#pragma once
// The OpenGL viewport. The form holds two: openGLWidget (tab 0, the skinned mesh posed
// by the current animation; isSkinned set by the main window) and staticOpenGLWidget
// (tab 1). Each owns five meshes, whose GL objects belong to its own context.

#include <QBasicTimer>
#include <QElapsedTimer>
#include <QMatrix4x4>
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <QOpenGLWidget>
#include <QPoint>
#include <QVector>
#include <QVector3D>

#include "viewport/framestate.h"
#include "viewport/repaintpacer.h"

#include <functional>
#include <optional>

class GLMesh;
class QColor;

class VTOpenGLWidget : public QOpenGLWidget, protected QOpenGLFunctions
{
    Q_OBJECT

public:
    explicit VTOpenGLWidget(QWidget* parent = nullptr);
    ~VTOpenGLWidget() override;

    void HideMarkers();
    void SetBackgroundColor(const QColor& colour);
    void SetSelectedSurface(int surface);
    void ShowHotPoint(QVector3D offset, bool useBoneMatrix, int bone);
    void ResetCamera();
    QMatrix4x4 ViewMatrix();
    // One tick at `now` seconds of the clock; timerEvent calls it with the main window's
    // elapsed time, or the clock given here (tests).
    void Tick(float now);
    void SetClock(std::function<float()> clock);

protected:
    void timerEvent(QTimerEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    // Keys and capture are let go when the viewport loses the focus or its window is
    // deactivated, so a key released elsewhere never keeps the camera flying and the
    // cursor never stays hidden.
    void focusOutEvent(QFocusEvent* event) override;
    bool event(QEvent* event) override;
    void initializeGL() override;
    void resizeGL(int w, int h) override;
    void paintGL() override;

private:
    void LoadShaders();
    void ApplyCulling();
    // Poses the skinned mesh for this frame; base gets the root rotation.
    void PoseModel(QMatrix4x4& base);
    void UploadBones();
    float Now() const;
    // This viewport is on the tab the main form shows.
    bool OnCurrentTab() const;
    void EndCapture();
    void LetGoOfInput();
    // Deletes the GL objects of the five meshes while the context still exists.
    void ReleaseMeshes();

    // ---- frames whose picture would not change ----
public:
    // What a frame drawn now would be drawn from.
    FrameState CurrentFrameState();
private:
    // The tick's repaint request: paced, and dropped when the frame would show the same
    // picture as the last one drawn.
    void RequestFrame();
    std::optional<FrameState> drawnFrame_;
    // The colour the colour buffer is cleared with (GL state, set outside paintGL).
    QColor clearColour_;

public:
    QOpenGLShaderProgram plainProgram;
    QOpenGLShaderProgram highlightProgram;
    QOpenGLShaderProgram skinProgram;
    bool isSkinned = false;
    QBasicTimer timer;
    QMatrix4x4 projection;
    GLMesh* model = nullptr;
    GLMesh* axisGizmo = nullptr;
    GLMesh* ground = nullptr;
    GLMesh* hotPointMarker = nullptr;
    GLMesh* wireSphere = nullptr;
    float yaw = 180.0f;
    float pitch = 0.0f;
    float targetYaw = 180.0f;
    float targetPitch = 0.0f;
    QVector3D position = QVector3D(0.0f, -300.0f, 600.0f);
    QVector3D targetPosition = QVector3D(0.0f, -300.0f, 600.0f);
    QPoint captureCentre;
    QPoint savedCursorPos;
    bool captured = false;
    int capturedTicks = 0;
    bool rightHeld = false;
    bool leftHeld = false;
    bool keyW = false;
    bool keyS = false;
    bool keyA = false;
    bool keyD = false;
    bool keyShift = false;
    float lastTime = 0.0f;
    QVector3D positionVelocity;
    float yawVelocity = 0.0f;
    float pitchVelocity = 0.0f;
    bool cullState = false;
    bool glInitialised = false;
    bool needsRepaint = false;
    float statusAccumulator = 0.0f;
    int lastShownFrame = -1;
    int lastShownMode = -1;
    QVector3D hotPointOffset;
    bool showHotPoint = false;
    bool hotPointUsesBoneMatrix = false;
    int hotPointBone = -1;
    QVector3D sphereOffset;
    float sphereScale = 1.0f;
    bool showSphere = false;
    // The tick's repaint requests go through it, at most one frame per screen refresh.
    RepaintPacer repaintPacer{this};

private:
    // gBones[i] locations of the linked skin program, up to the first name it lacks.
    QVector<int> boneLocations;
    // The build of model whose missing bone uniform was last reported.
    int boneNoticeBuild = -1;
    std::function<float()> clock_;
    // Time base without a main window.
    QElapsedTimer ownClock_;
};
