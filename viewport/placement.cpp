/*
 * Builds the matrices that place the model, ground, marker, sphere and gizmo in the view. They
 * share one turn from z-up to y-up, and the marker and sphere start from a base matrix the caller
 * passes in. All functions depend on their arguments alone, and a bone outside the pose counts as
 * lying at the origin.
 */
#include "viewport/placement.h"

QMatrix4x4 ProjectionMatrix(int width, int height)
{
    QMatrix4x4 projection;
    const double aspect = double(width) / double(height == 0 ? 1 : height);
    projection.perspective(90.0f, float(aspect), 5.12f, 100000.0f);
    return projection;
}

QQuaternion ZUpToYUp()
{
    // The model's z axis goes to the view's y and its y axis to the view's z; x must then flip to
    // keep the frame right-handed.
    return QQuaternion::fromDirection(QVector3D(0, 1, 0), QVector3D(0, 0, 1));
}

QMatrix4x4 BaseModelMatrix()
{
    QMatrix4x4 base;
    base.rotate(ZUpToYUp());
    return base;
}

QMatrix4x4 GroundMatrix(float lowestZ)
{
    QMatrix4x4 ground;
    // Moved before the turn, so the height is along the view's y: a lowest z of -12 puts the
    // ground at y = -12, and 3 leaves it at 0.
    ground.translate(0, lowestZ < 0.0f ? lowestZ : 0.0f, 0);
    ground.rotate(ZUpToYUp());
    return ground;
}

QVector3D BoneTranslation(const QVector<QMatrix4x4>& bones, int bone)
{
    if (bone < 0 || bone >= bones.size())
        return QVector3D();
    return bones[bone].column(3).toVector3D();
}

QMatrix4x4 MarkerMatrix(const QMatrix4x4& base, const QVector<QMatrix4x4>& bones,
                        bool usesBoneMatrix, int bone, const QVector3D& offset)
{
    const bool known = bone >= 0 && bone < bones.size();
    QMatrix4x4 marker = base;
    if (usesBoneMatrix && bone < 0) {
        // Measured from the root with x and y reversed; no root: from the origin.
        const QVector3D root = BoneTranslation(bones, 0);
        marker.translate(root.x() - offset.x(), root.y() - offset.y(), offset.z());
    } else if (usesBoneMatrix && known) {
        // The offset lies in the bone's own frame and turns with it.
        marker *= bones[bone];
        marker.translate(offset);
    } else if (known) {
        const QVector3D t = BoneTranslation(bones, bone);
        // Uses the bone's position without its rotation: a bone at (1, 2, 3) with offset (4, 5, 6)
        // gives (-3, -3, 9).
        marker.translate(t.x() - offset.x(), t.y() - offset.y(), t.z() + offset.z());
    } else {
        marker.translate(offset);
    }
    return marker;
}

QMatrix4x4 SphereMatrix(const QMatrix4x4& base, const QVector<QMatrix4x4>& bones,
                        const QVector3D& offset, float scale)
{
    const QVector3D root = BoneTranslation(bones, 0);
    QMatrix4x4 sphere = base;
    // Same placement as a marker with a negative bone; the root's height is left out. Scaling
    // comes last, so it sizes the sphere without stretching the offset.
    sphere.translate(root.x() - offset.x(), root.y() - offset.y(), offset.z());
    sphere.scale(scale);
    return sphere;
}

QMatrix4x4 GizmoMatrix()
{
    QMatrix4x4 gizmo = BaseModelMatrix();
    gizmo.scale(2.0f);
    return gizmo;
}
