/*
 * Builds vertices and triangle lists from two constant corner tables, and describes the built-in
 * meshes as scaled, moved copies of them. AppendUnitShape() picks a table, appends four vertices
 * per face and returns indices into the shared vertex list, so several parts can be appended one
 * after another.
 */
#include "viewport/builtingeometry.h"

namespace {

struct UnitVertex
{
    float x, y, z;
};

// Every face lists its corners in the texcoord order (0, 0), (1, 0), (0, 1), (1, 1).
const UnitVertex kQuad[4] = {{-1, -1, 1}, {1, -1, 1}, {-1, 1, 1}, {1, 1, 1}};
// Corners are repeated for each face, 24 instead of 8, because a texcoord belongs to a corner of
// one face.
const UnitVertex kBox[24] = {
    {-1, -1, 1}, {1, -1, 1}, {-1, 1, 1}, {1, 1, 1},         // z = +1
    {1, -1, 1}, {1, -1, -1}, {1, 1, 1}, {1, 1, -1},         // x = +1
    {1, -1, -1}, {-1, -1, -1}, {1, 1, -1}, {-1, 1, -1},     // z = -1
    {-1, -1, -1}, {-1, -1, 1}, {-1, 1, -1}, {-1, 1, 1},     // x = -1
    {-1, -1, -1}, {1, -1, -1}, {-1, -1, 1}, {1, -1, 1},     // y = -1
    {-1, 1, 1}, {1, 1, 1}, {-1, 1, -1}, {1, 1, -1},         // y = +1
};
// Both triangles run counter-clockwise seen from outside the shape; a negative scale on one axis
// would reverse that.
const int kFaceIndices[6] = {0, 1, 2, 2, 1, 3};

} // namespace

const BuiltInPart kGround[1] = {
    {UnitShape::Quad, {5000, 5000, 1}, {0, 0, 0}, ":/Images/textures/ground.png"},
};

const BuiltInPart kGizmoBars[3] = {
    {UnitShape::Box, {35, 2, 2}, {35.5f, 0, 0.5f}, ":/Images/textures/red.png"},
    {UnitShape::Box, {2.05f, 2.05f, 35}, {0, 0, 35}, ":/Images/textures/green.png"},
    {UnitShape::Box, {2, 35, 2}, {0, 35.5f, 0.5f}, ":/Images/textures/blue.png"},
};

const BuiltInPart kHotPointMarker[1] = {
    {UnitShape::Quad, {0, 0, 0}, {0, 0, 0}, ":/Images/textures/red.png"},
};

QVector<quint16> AppendUnitShape(QVector<GLVertex>& vertices, UnitShape shape, QVector3D scale,
                                 QVector3D offset)
{
    const UnitVertex* corners = shape == UnitShape::Quad ? kQuad : kBox;
    const int faces = shape == UnitShape::Quad ? 1 : 6;
    // Must be read before the loop appends. With base 4, the first face gets 4, 5, 6, 6, 5, 7.
    const int base = vertices.size();
    QVector<quint16> indices;
    indices.reserve(faces * 6);
    for (int face = 0; face < faces; ++face) {
        for (int corner = 0; corner < 4; ++corner) {
            const UnitVertex& unit = corners[face * 4 + corner];
            GLVertex vertex;
            vertex.position = QVector3D(unit.x, unit.y, unit.z) * scale + offset;
            vertex.texcoord = QVector2D(float(corner % 2), float(corner / 2));
            vertices.append(vertex);
        }
        for (int index : kFaceIndices)
            indices.append(quint16(base + face * 4 + index));
    }
    return indices;
}
