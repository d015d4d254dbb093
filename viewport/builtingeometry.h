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

// One surface of a built-in mesh: a unit shape's half extents, its centre and texture.
struct BuiltInPart
{
    UnitShape shape;
    QVector3D scale;
    QVector3D offset;
    const char* texture;
};

// A 10,000-wide grass quad at height 1.
extern const BuiltInPart kGround[1];
// Surfaces 0, 1, 2: the x bar (red), the z bar (green), the y bar (blue).
extern const BuiltInPart kGizmoBars[3];
// Four red vertices at the origin, drawn as points and placed by the model matrix.
extern const BuiltInPart kHotPointMarker[1];
