// Whole-mesh rotation and scaling of the skinned and the static mesh.
//
// A rotation turns every normal and box exactly like the positions, so a turned mesh
// stays lit right and inside its boxes: a box becomes the bound of its eight turned
// corners. The skinned mesh turns by the rotation matrix (column product), the static
// mesh by its transpose (row product), the opposite way; the imports rely on that.

#include "documents/geometryhelpers.h"
#include "documents/skinnedmesh.h"
#include "documents/staticmesh.h"

#include <QMatrix4x4>
#include <QQuaternion>

#include <algorithm>

namespace {

QMatrix4x4 RotationMatrix(float pitch, float yaw, float roll)
{
    QMatrix4x4 matrix;
    matrix.rotate(QQuaternion::fromEulerAngles(pitch, yaw, roll));
    return matrix;
}

// Turns a vector by the matrix (column product) or by its transpose (row product).
class Turn
{
public:
    Turn(const QMatrix4x4& matrix, bool rowProduct) : matrix_(matrix), rowProduct_(rowProduct) {}

    QVector3D operator()(const QVector3D& v) const { return rowProduct_ ? v * matrix_ : matrix_ * v; }

    // The bound of the box's eight turned corners.
    void Box(QVector3D& bbMin, QVector3D& bbMax) const
    {
        QVector3D low, high;
        for (int corner = 0; corner < 8; ++corner) {
            const QVector3D turned = (*this)(QVector3D(corner & 1 ? bbMax.x() : bbMin.x(),
                                                       corner & 2 ? bbMax.y() : bbMin.y(),
                                                       corner & 4 ? bbMax.z() : bbMin.z()));
            for (int axis = 0; axis < 3; ++axis) {
                low[axis] = corner == 0 ? turned[axis] : std::min(low[axis], turned[axis]);
                high[axis] = corner == 0 ? turned[axis] : std::max(high[axis], turned[axis]);
            }
        }
        bbMin = low;
        bbMax = high;
    }

private:
    QMatrix4x4 matrix_;
    bool rowProduct_;
};

// Scales a box; a negative factor swaps its corners, so it is sorted again.
void ScaleBox(QVector3D& bbMin, QVector3D& bbMax, float factor)
{
    bbMin *= factor;
    bbMax *= factor;
    SortMinMax(bbMin, bbMax);
}

void FlipBoxYZ(QVector3D& bbMin, QVector3D& bbMax)
{
    const QVector3D oldMin = bbMin;
    bbMin.setY(-bbMax.y());
    bbMin.setZ(-bbMax.z());
    bbMax.setY(-oldMin.y());
    bbMax.setZ(-oldMin.z());
}

template <class Vertex>
void TurnVertices(const QVector<Vertex*>& vertices, const Turn& turn)
{
    for (Vertex* vertex : vertices) {
        vertex->position = turn(vertex->position);
        vertex->normal = turn(vertex->normal);
    }
}

} // namespace

void SkinnedMesh::Rotate(float pitch, float yaw, float roll)
{
    const Turn turn(RotationMatrix(pitch, yaw, roll), false);
    TurnVertices(vertices, turn);
    turn.Box(bbMin, bbMax);
    for (SkinnedMeshNode* node : nodes)
        turn.Box(node->bbMin, node->bbMax);
}

void SkinnedMesh::RotateNormals(float pitch, float yaw, float roll)
{
    const Turn turn(RotationMatrix(pitch, yaw, roll), true);
    for (SkinnedVertex* vertex : vertices)
        vertex->normal = turn(vertex->normal);
}

void SkinnedMesh::Scale(float factor)
{
    for (SkinnedVertex* vertex : vertices)
        vertex->position *= factor;
    ScaleBox(bbMin, bbMax, factor);
    for (SkinnedMeshNode* node : nodes)
        ScaleBox(node->bbMin, node->bbMax, factor);
}

void SkinnedMesh::FlipBoundsYZ()
{
    FlipBoxYZ(bbMin, bbMax);
    for (SkinnedMeshNode* node : nodes)
        FlipBoxYZ(node->bbMin, node->bbMax);
}

void StaticMesh::Rotate(float pitch, float yaw, float roll)
{
    const Turn turn(RotationMatrix(pitch, yaw, roll), true);
    TurnVertices(vertices, turn);
    turn.Box(bbMin, bbMax);
}

void StaticMesh::Scale(float factor)
{
    for (StaticVertex* vertex : vertices)
        vertex->position *= factor;
    ScaleBox(bbMin, bbMax, factor);
}
