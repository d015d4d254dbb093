#pragma once
// The fly camera's arithmetic, without a widget: orientation, view matrix, what a mouse
// drag does to the targets, key flight and which smoothing step a tick runs.

#include <QMatrix4x4>
#include <QQuaternion>
#include <QVector3D>

constexpr float kCameraStartYaw = 180.0f;
constexpr float kCameraStartPitch = 0.0f;
const QVector3D kCameraStartPosition(0.0f, -300.0f, 600.0f);
constexpr float kPitchLimit = 89.0f;
constexpr float kSmoothTime = 0.05f;

// Qt's Euler order: roll about z, then pitch about x, then yaw about y; roll is 0.
QQuaternion CameraOrientation(float yaw, float pitch);
QVector3D CameraForward(float yaw, float pitch);
QVector3D CameraRight(float yaw, float pitch);

// The camera stands at forward - position and looks along -forward, y up.
QMatrix4x4 CameraViewMatrix(float yaw, float pitch, const QVector3D& position);

struct DragTargets
{
    QVector3D position;
    float yaw = 0.0f;
    float pitch = 0.0f;
};

// A captured mouse move of (dx, dy) pixels from the centre with the buttons held.
// Left: move in the horizontal plane; right: look; both: up and down and sideways.
void ApplyDrag(DragTargets& targets, bool left, bool right, float dx, float dy, float speed,
               float yaw, float pitch);

struct FlightKeys
{
    bool w = false;
    bool s = false;
    bool a = false;
    bool d = false;
    bool shift = false;
};

// One tick of key flight (W before S, D before A; Shift triples the step). Returns
// whether a key moved the camera.
bool FlyByKeys(QVector3D& position, const FlightKeys& keys, float yaw, float pitch, float speed);

enum class SmoothingStep { None, Position, PositionXZ, Look };

// The first smoothing step of a captured tick that has something to do.
SmoothingStep ChooseSmoothing(bool left, bool right, const QVector3D& position,
                              const QVector3D& targetPosition, float yaw, float targetYaw,
                              float pitch, float targetPitch);
