// The viewport's fly camera: mouse capture and drags, wheel steps and keys.

#include "viewport/camera.h"
#include "viewport/viewsettings.h"
#include "viewport/vtopenglwidget.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

QMatrix4x4 VTOpenGLWidget::ViewMatrix()
{
    return CameraViewMatrix(yaw, pitch, position);
}

void VTOpenGLWidget::ResetCamera()
{
    // The targets move along with the camera; with old targets the smoothing would pull it back.
    position = targetPosition = kCameraStartPosition;
    yaw = targetYaw = kCameraStartYaw;
    pitch = targetPitch = kCameraStartPitch;
    update();
}

void VTOpenGLWidget::mousePressEvent(QMouseEvent* event)
{
    // A second button pressed during a capture must not overwrite the saved cursor position with
    // the pinned one.
    if (!captured) {
        // Any button captures: the cursor hides and is pinned to the centre.
        captureCentre = QPoint(width() / 2, height() / 2);
        // Kept in screen coordinates, which is what EndCapture hands to QCursor::setPos.
        savedCursorPos = mapToGlobal(event->pos());
        QCursor::setPos(mapToGlobal(captureCentre));
        setCursor(Qt::BlankCursor);
        captured = true;
        capturedTicks = 0;
    }
    if (event->button() == Qt::LeftButton) {
        // The drag starts at rest from where the camera is; an old target or velocity would make
        // it drift at once.
        targetPosition = position;
        positionVelocity = QVector3D();
        leftHeld = true;
    }
    if (event->button() == Qt::RightButton) {
        targetYaw = yaw;
        targetPitch = pitch;
        yawVelocity = 0.0f;
        pitchVelocity = 0.0f;
        rightHeld = true;
    }
    // If the right button joins a left drag, the x and z velocities carry on and only the vertical
    // one stops.
    if (leftHeld && rightHeld) {
        targetPosition = position;
        positionVelocity.setY(0.0f);
    }
}

void VTOpenGLWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        leftHeld = false;
    if (event->button() == Qt::RightButton)
        rightHeld = false;
    // A middle press captures without setting a flag, so its release finds both flags false and
    // ends the capture.
    if (captured && !leftHeld && !rightHeld)
        EndCapture();
}

void VTOpenGLWidget::EndCapture()
{
    captured = false;
    QCursor::setPos(savedCursorPos);
    setCursor(Qt::ArrowCursor);
}

void VTOpenGLWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (!captured)
        return;
    // Moves before the capture's first tick only re-centre the cursor.
    if (capturedTicks >= 1) {
        // Each move puts the cursor back, so the distance from the centre is the movement since
        // the last event: centre (400, 300) and cursor (407, 298) give 7 and -2. The move caused
        // by the re-centring itself gives 0 and 0.
        const float dx = float(event->pos().x() - captureCentre.x());
        const float dy = float(event->pos().y() - captureCentre.y());
        DragTargets targets{targetPosition, targetYaw, targetPitch};
        ApplyDrag(targets, leftHeld, rightHeld, dx, dy, ViewSettings::Current().cameraSpeed, yaw, pitch);
        targetPosition = targets.position;
        targetYaw = targets.yaw;
        targetPitch = targets.pitch;
    }
    QCursor::setPos(mapToGlobal(QPoint(width() / 2, height() / 2)));
    setCursor(Qt::BlankCursor);
    update();
}

void VTOpenGLWidget::wheelEvent(QWheelEvent* event)
{
    // One step per event, whatever the size of the delta.
    const int delta = event->angleDelta().y();
    // A purely horizontal scroll has no y delta and is left to the parent widget.
    if (delta == 0) {
        event->ignore();
        return;
    }
    const QVector3D step = CameraForward(yaw, pitch) * ViewSettings::Current().cameraSpeed;
    position += delta > 0 ? step : -step;
    event->accept();
    update();
}

void VTOpenGLWidget::keyPressEvent(QKeyEvent* event)
{
    if (event->isAutoRepeat())
        return;
    switch (event->key()) {
    case Qt::Key_W: keyW = true; break;
    case Qt::Key_S: keyS = true; break;
    case Qt::Key_A: keyA = true; break;
    case Qt::Key_D: keyD = true; break;
    case Qt::Key_Shift: keyShift = true; break;
    case Qt::Key_C: ResetCamera(); break;
    default: QWidget::keyPressEvent(event); break;
    }
}

void VTOpenGLWidget::keyReleaseEvent(QKeyEvent* event)
{
    // Some platforms send release and press pairs while a key is held; acting on them would
    // interrupt the flight.
    if (event->isAutoRepeat())
        return;
    switch (event->key()) {
    case Qt::Key_W: keyW = false; break;
    case Qt::Key_S: keyS = false; break;
    case Qt::Key_A: keyA = false; break;
    case Qt::Key_D: keyD = false; break;
    case Qt::Key_Shift: keyShift = false; break;
    default: QWidget::keyReleaseEvent(event); break;
    }
}

void VTOpenGLWidget::LetGoOfInput()
{
    // The release events may go to another widget, so the flags are cleared without waiting for
    // them.
    keyW = keyS = keyA = keyD = keyShift = false;
    leftHeld = rightHeld = false;
    if (captured)
        EndCapture();
}

void VTOpenGLWidget::focusOutEvent(QFocusEvent* event)
{
    LetGoOfInput();
    QOpenGLWidget::focusOutEvent(event);
}

bool VTOpenGLWidget::event(QEvent* event)
{
    // The event is not consumed; the base class still handles it below.
    if (event->type() == QEvent::WindowDeactivate)
        LetGoOfInput();
    return QOpenGLWidget::event(event);
}
