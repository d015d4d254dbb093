#pragma once
// Geometry of the meshes every viewport makes itself (ground, axis gizmo, hot point
// marker), without GL, in the documents' z-up frame.

#include "viewport/glmesh.h"

#include <QVector>
#include <QVector3D>

enum class UnitShape { Quad, Box };

// Appends the unit quad (4 vertices) or unit box (24 vertices, six faces of four) with
// every position scaled component-wise and then moved by offset; returns the shape's
// triangle list offset by where its vertices start, in 16-bit arithmetic (wrapping).
QVector<quint16> AppendUnitShape(QVector<GLVertex>& vertices, UnitShape shape, QVector3D scale,
                                 QVector3D offset);

// One bar of the axis gizmo: half extents, centre and texture.
struct GizmoBar
{
    QVector3D scale;
    QVector3D offset;
    const char* texture;
};
// Surfaces 0, 1, 2: the x bar (red), the z bar (green), the y bar (blue).
extern const GizmoBar kGizmoBars[3];

extern const QVector3D kGroundScale;
