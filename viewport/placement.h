#pragma once
// Where a frame puts things, without GL: the projection, the turn from the documents'
// z-up frame into the view's y-up frame, the ground's height, and the placement of the
// wire sphere and the point marker against the current pose.

#include <QMatrix4x4>
#include <QQuaternion>
#include <QString>
#include <QVector>
#include <QVector3D>

// 90 degrees vertically, near 5.12, far 100000; a height of 0 counts as 1.
QMatrix4x4 ProjectionMatrix(int width, int height);

// Sends a model point (x, y, z) to (-x, z, y).
QQuaternion ZUpToYUp();
QMatrix4x4 BaseModelMatrix();

// The ground follows a model that reaches below z = 0 down, never up.
QMatrix4x4 GroundMatrix(float lowestZ);

// Column 3 of a pose matrix; zero for a bone the pose does not have.
QVector3D BoneTranslation(const QVector<QMatrix4x4>& bones, int bone);

// The marker of a hot point, vertex or key frame action offset.
QMatrix4x4 MarkerMatrix(const QMatrix4x4& base, const QVector<QMatrix4x4>& bones,
                        bool usesBoneMatrix, int bone, const QVector3D& offset);

// The wire sphere of a key frame action's radius, measured from the root bone.
QMatrix4x4 SphereMatrix(const QMatrix4x4& base, const QVector<QMatrix4x4>& bones,
                        const QVector3D& offset, float scale);

// The gizmo: at the origin, twice its size, without the root rotation.
QMatrix4x4 GizmoMatrix();
