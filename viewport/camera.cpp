/*
 * Turns yaw and pitch in degrees into directions and a view matrix, and turns drags and held keys
 * into new positions and angles. The functions keep no state: the caller owns the position and the
 * targets. Movement and view share one orientation, so both follow the same angles. The position
 * shifts the scene, not the eye, which is why the signs of movement look reversed.
 */
#include "viewport/camera.h"

#include <QtGlobal>

QQuaternion CameraOrientation(float yaw, float pitch)
{
    return QQuaternion::fromEulerAngles(pitch, yaw, 0.0f);
}

QVector3D CameraForward(float yaw, float pitch)
{
    return CameraOrientation(yaw, pitch).rotatedVector(QVector3D(0, 0, 1));
}

QVector3D CameraRight(float yaw, float pitch)
{
    return CameraOrientation(yaw, pitch).rotatedVector(QVector3D(1, 0, 0));
}

QMatrix4x4 CameraViewMatrix(float yaw, float pitch, const QVector3D& position)
{
    QMatrix4x4 view;
    // The eye sits one unit out on the forward vector and looks back at the origin.
    view.lookAt(CameraForward(yaw, pitch), QVector3D(0, 0, 0), QVector3D(0, 1, 0));
    view.translate(position);
    return view;
}

void ApplyDrag(DragTargets& targets, bool left, bool right, float dx, float dy, float speed,
               float yaw, float pitch)
{
    const QVector3D forward = CameraForward(yaw, pitch);
    const QVector3D side = CameraRight(yaw, pitch);
    if (left && right) {
        targets.position.setY(targets.position.y() + dy * speed);
        targets.position.setX(targets.position.x() - side.x() * dx * speed);
        targets.position.setZ(targets.position.z() - side.z() * dx * speed);
    } else if (left) {
        // Forward is not normalised in the plane, so dragging slows as pitch grows: at 60 degrees
        // it covers half the distance.
        targets.position.setX(targets.position.x() - forward.x() * dy * speed);
        targets.position.setZ(targets.position.z() - forward.z() * dy * speed);
        targets.position.setX(targets.position.x() - side.x() * dx * speed);
        targets.position.setZ(targets.position.z() - side.z() * dx * speed);
    } else if (right) {
        targets.yaw -= 0.5f * dx;
        // The limit keeps the line of sight off the vertical, where lookAt() has no usable up
        // direction.
        targets.pitch = qBound(-kPitchLimit, targets.pitch - 0.5f * dy, kPitchLimit);
    }
}

bool FlyByKeys(QVector3D& position, const FlightKeys& keys, float yaw, float pitch, float speed)
{
    const float step = keys.shift ? speed * 3.0f : speed;
    bool moved = false;
    if (keys.w || keys.s) {
        const QVector3D forward = CameraForward(yaw, pitch) * step;
        position += keys.w ? forward : -forward;
        moved = true;
    }
    if (keys.d || keys.a) {
        const QVector3D side = CameraRight(yaw, pitch) * step;
        position += keys.d ? -side : side;
        moved = true;
    }
    return moved;
}

SmoothingStep ChooseSmoothing(bool left, bool right, const QVector3D& position,
                              const QVector3D& targetPosition, float yaw, float targetYaw,
                              float pitch, float targetPitch)
{
    // The tolerance is relative, so a value of exactly 0 matches only 0.
    const auto differs = [](float a, float b) { return !qFuzzyCompare(a, b); };
    const bool xz = differs(position.x(), targetPosition.x()) || differs(position.z(), targetPosition.z());
    if (left && right && (xz || differs(position.y(), targetPosition.y())))
        return SmoothingStep::Position;
    // Reached with x or z differing only when the right button is up.
    if (left && xz)
        return SmoothingStep::PositionXZ;
    if (right && (differs(yaw, targetYaw) || differs(pitch, targetPitch)))
        return SmoothingStep::Look;
    return SmoothingStep::None;
}
