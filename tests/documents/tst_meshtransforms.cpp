// Whole-mesh rotation and scaling of the skinned and the static mesh: normals and boxes
// turn with the positions, boxes stay around the mesh, undo by opposite single-axis
// rotations restores the mesh.

#include "documents/skinnedmesh.h"
#include "documents/staticmesh.h"

#include <QMatrix4x4>
#include <QQuaternion>
#include <QtTest>

#include <cmath>
#include <type_traits>

namespace {

// The tolerance is an absolute distance, fit for the small coordinates used here. A NaN fails,
// since it compares false.
bool Near(const QVector3D& a, const QVector3D& b, float tolerance = 1e-5f)
{
    return (a - b).length() <= tolerance;
}

QString Text(const QVector3D& v)
{
    return QStringLiteral("(%1, %2, %3)").arg(v.x()).arg(v.y()).arg(v.z());
}

// The arguments are used more than once in the expansion, so they should have no side effects. A
// failure returns from the function it stands in, which must therefore return void.
#define VERIFY_NEAR(actual, expected) \
    QVERIFY2(Near((actual), (expected)), qPrintable(Text(actual) + " != " + Text(expected)))

// Vertices on the corners of a lopsided box and on its axes; each normal is its
// position made unit, so that a normal turned like its position stays equal to it.
QVector<QVector3D> SamplePoints()
{
    // The order matters: the tests use index 0 for the point on the y axis and index 3 for the
    // first corner, (-1, -0.5, -2).
    QVector<QVector3D> points = {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}};
    // Each bit of the number picks one side of the box: bit 0 for x, bit 1 for y, bit 2 for z.
    // Corner 5 is 101 in binary and gives (2, -0.5, 1.5).
    for (int corner = 0; corner < 8; ++corner)
        points.append(QVector3D(corner & 1 ? 2.0f : -1.0f, corner & 2 ? 3.0f : -0.5f, corner & 4 ? 1.5f : -2.0f));
    return points;
}

// The vertex type is taken from the mesh's own list of pointers, so one template fills both kinds
// of mesh.
template <class Mesh>
void FillVerticesAndBox(Mesh& mesh)
{
    using Vertex = std::remove_pointer_t<typename decltype(mesh.vertices)::value_type>;
    for (const QVector3D& point : SamplePoints()) {
        Vertex* vertex = new Vertex();
        vertex->position = point;
        vertex->normal = point.normalized();
        mesh.vertices.append(vertex);
    }
    // The exact extent of SamplePoints, so the two must be changed together.
    mesh.bbMin = QVector3D(-1, -0.5f, -2);
    mesh.bbMax = QVector3D(2, 3, 1.5f);
}

// The skinned mesh also gets a bone with the same box and a hot point.
void FillSkinned(SkinnedMesh& mesh)
{
    FillVerticesAndBox(mesh);
    SkinnedMeshNode* node = new SkinnedMeshNode();
    node->bbMin = mesh.bbMin;
    node->bbMax = mesh.bbMax;
    mesh.nodes.append(node);
    HotPoint* point = new HotPoint();
    // Not a vertex and off the axes, so any turn or scaling applied to it by mistake would show.
    point->origin = QVector3D(1, 2, 3);
    mesh.hotPoints.append(point);
}

void FillStatic(StaticMesh& mesh)
{
    FillVerticesAndBox(mesh);
}

// Works because the normals start as unit positions and the turns are about the origin. A failure
// here leaves just this helper, so the test goes on but is marked as failed.
template <class Vertex>
void VerifyNormalsFollowPositions(const QVector<Vertex*>& vertices)
{
    for (const Vertex* vertex : vertices)
        VERIFY_NEAR(vertex->normal, vertex->position.normalized());
}

// Checks that no vertex sticks out, not that the box is tight: a turned box may be larger than the
// mesh. The slack covers rounding.
template <class Vertex>
void VerifyBoxHolds(const QVector<Vertex*>& vertices, const QVector3D& bbMin, const QVector3D& bbMax)
{
    for (const Vertex* vertex : vertices) {
        for (int axis = 0; axis < 3; ++axis) {
            QVERIFY(vertex->position[axis] >= bbMin[axis] - 1e-5f);
            QVERIFY(vertex->position[axis] <= bbMax[axis] + 1e-5f);
        }
    }
}

// The rotate command: one axis a call, and undo with the opposite angles in reverse.
template <class Mesh>
void Redo(Mesh& mesh, float pitch, float yaw, float roll)
{
    mesh.Rotate(pitch, 0, 0);
    mesh.Rotate(0, yaw, 0);
    mesh.Rotate(0, 0, roll);
}

// Rotations about different axes don't commute, so the last turn has to be taken back first.
template <class Mesh>
void Undo(Mesh& mesh, float pitch, float yaw, float roll)
{
    mesh.Rotate(0, 0, -roll);
    mesh.Rotate(0, -yaw, 0);
    mesh.Rotate(-pitch, 0, 0);
}

} // namespace

class TestMeshTransforms : public QObject
{
    Q_OBJECT

private slots:
    void quarterTurnAboutX();
    void rotations_data();
    void rotations();
    void scaling();
    void normalsAloneAndBoxFlip();
};

void TestMeshTransforms::quarterTurnAboutX()
{
    SkinnedMesh skinned;
    FillSkinned(skinned);
    // A box of its own, unrelated to the vertices, shows that the corners of the box are turned
    // and that it is not measured anew from the mesh.
    skinned.bbMin = QVector3D(0, 0, 0);
    skinned.bbMax = QVector3D(1, 2, 3);
    skinned.Rotate(90, 0, 0);
    VERIFY_NEAR(skinned.vertices[0]->position, QVector3D(0, 0, 1));
    VERIFY_NEAR(skinned.vertices[0]->normal, QVector3D(0, 0, 1));
    // The turn maps (x, y, z) to (x, -z, y), so z from 0 to 3 becomes y from -3 to 0, and y from 0
    // to 2 becomes z.
    VERIFY_NEAR(skinned.bbMin, QVector3D(0, -3, 0));
    VERIFY_NEAR(skinned.bbMax, QVector3D(1, 0, 2));
    // The same map on the bone's box: z from -2 to 1.5 gives y from -1.5 to 2, and y from -0.5 to
    // 3 gives z.
    VERIFY_NEAR(skinned.nodes[0]->bbMin, QVector3D(-1, -1.5f, -0.5f));
    VERIFY_NEAR(skinned.nodes[0]->bbMax, QVector3D(2, 2, 3));
    // Hot points are not turned with the mesh.
    QCOMPARE(skinned.hotPoints[0]->origin, QVector3D(1, 2, 3));

    // The static mesh turns the opposite way, positions, normals and box alike.
    StaticMesh fixed;
    FillStatic(fixed);
    fixed.bbMin = QVector3D(0, 0, 0);
    fixed.bbMax = QVector3D(1, 2, 3);
    fixed.Rotate(90, 0, 0);
    // Here the map is (x, y, z) to (x, z, -y), the inverse of the one above, so the box reaches
    // from -2 to 0 in z.
    VERIFY_NEAR(fixed.vertices[0]->position, QVector3D(0, 0, -1));
    VERIFY_NEAR(fixed.vertices[0]->normal, QVector3D(0, 0, -1));
    VERIFY_NEAR(fixed.bbMin, QVector3D(0, 0, -2));
    VERIFY_NEAR(fixed.bbMax, QVector3D(1, 3, 0));

    // No turn at all keeps every value and only sorts a box that was upside down.
    SkinnedMesh still;
    FillSkinned(still);
    still.bbMin = QVector3D(1, 1, 1);
    still.bbMax = QVector3D(0, 0, 0);
    still.Rotate(0, 0, 0);
    QCOMPARE(still.vertices[3]->position, SamplePoints()[3]);
    QCOMPARE(still.vertices[3]->normal, SamplePoints()[3].normalized());
    QCOMPARE(still.bbMin, QVector3D(0, 0, 0));
    QCOMPARE(still.bbMax, QVector3D(1, 1, 1));
}

void TestMeshTransforms::rotations_data()
{
    QTest::addColumn<float>("pitch");
    QTest::addColumn<float>("yaw");
    QTest::addColumn<float>("roll");
    QTest::newRow("pitch") << 90.0f << 0.0f << 0.0f;
    QTest::newRow("yaw 45") << 0.0f << 45.0f << 0.0f;
    QTest::newRow("roll -30") << 0.0f << 0.0f << -30.0f;
    QTest::newRow("all three") << 33.0f << -71.0f << 128.0f;
    // Angles beyond a full turn wrap: 400 degrees acts like 40.
    QTest::newRow("large angles") << 400.0f << 190.0f << -275.0f;
}

void TestMeshTransforms::rotations()
{
    QFETCH(float, pitch);
    QFETCH(float, yaw);
    QFETCH(float, roll);

    SkinnedMesh skinned;
    FillSkinned(skinned);
    Redo(skinned, pitch, yaw, roll);
    VerifyNormalsFollowPositions(skinned.vertices);
    VerifyBoxHolds(skinned.vertices, skinned.bbMin, skinned.bbMax);
    // The bone's box started equal to the mesh's box, so it has to hold all vertices after the
    // same turns.
    VerifyBoxHolds(skinned.vertices, skinned.nodes[0]->bbMin, skinned.nodes[0]->bbMax);
    QCOMPARE(skinned.hotPoints[0]->origin, QVector3D(1, 2, 3));
    Undo(skinned, pitch, yaw, roll);
    // Positions and normals return within the tolerance. The boxes are not compared, since a box
    // put around a turned box grows and undo doesn't shrink it.
    for (int i = 0; i < skinned.vertices.size(); ++i) {
        VERIFY_NEAR(skinned.vertices[i]->position, SamplePoints()[i]);
        VERIFY_NEAR(skinned.vertices[i]->normal, SamplePoints()[i].normalized());
    }

    StaticMesh fixed;
    FillStatic(fixed);
    Redo(fixed, pitch, yaw, roll);
    VerifyNormalsFollowPositions(fixed.vertices);
    VerifyBoxHolds(fixed.vertices, fixed.bbMin, fixed.bbMax);
    Undo(fixed, pitch, yaw, roll);
    for (int i = 0; i < fixed.vertices.size(); ++i) {
        VERIFY_NEAR(fixed.vertices[i]->position, SamplePoints()[i]);
        VERIFY_NEAR(fixed.vertices[i]->normal, SamplePoints()[i].normalized());
    }

    // One call with all three angles is the same turn for both kinds, in opposite ways.
    SkinnedMesh once;
    FillSkinned(once);
    // A single call on a fresh mesh. Qt's Euler angles apply roll, then pitch, then yaw, so with
    // several angles this differs from Redo, which goes pitch, yaw, roll.
    once.Rotate(pitch, yaw, roll);
    StaticMesh back;
    FillStatic(back);
    back.Rotate(pitch, yaw, roll);
    QMatrix4x4 turn;
    turn.rotate(QQuaternion::fromEulerAngles(pitch, yaw, roll));
    for (int i = 0; i < once.vertices.size(); ++i) {
        VERIFY_NEAR(once.vertices[i]->position, turn.map(SamplePoints()[i]));
        // The static mesh turns by the inverse, so applying the forward turn to its result must
        // lead back to the start.
        VERIFY_NEAR(turn.map(back.vertices[i]->position), SamplePoints()[i]);
    }
}

void TestMeshTransforms::scaling()
{
    SkinnedMesh skinned;
    FillSkinned(skinned);
    // Scales positions and both boxes; normals keep their length and hot points stay in place.
    skinned.Scale(2);
    QCOMPARE(skinned.vertices[3]->position, SamplePoints()[3] * 2);
    QCOMPARE(skinned.vertices[3]->normal, SamplePoints()[3].normalized());
    QCOMPARE(skinned.bbMin, QVector3D(-2, -1, -4));
    QCOMPARE(skinned.nodes[0]->bbMax, QVector3D(4, 6, 3));
    QCOMPARE(skinned.hotPoints[0]->origin, QVector3D(1, 2, 3));

    // A mirroring factor keeps each minimum below its maximum.
    skinned.Scale(-0.5f);
    QCOMPARE(skinned.vertices[3]->position, -SamplePoints()[3]);
    QCOMPARE(skinned.bbMin, QVector3D(-2, -3, -1.5f));
    QCOMPARE(skinned.bbMax, QVector3D(1, 0.5f, 2));
    QCOMPARE(skinned.nodes[0]->bbMin, QVector3D(-2, -3, -1.5f));

    StaticMesh fixed;
    FillStatic(fixed);
    fixed.Scale(-1);
    QCOMPARE(fixed.vertices[3]->position, -SamplePoints()[3]);
    // A negative factor leaves the normals as they were, so they no longer match the positions.
    // VerifyNormalsFollowPositions can't be used after it.
    QCOMPARE(fixed.vertices[3]->normal, SamplePoints()[3].normalized());
    QCOMPARE(fixed.bbMin, QVector3D(-2, -3, -1.5f));
    QCOMPARE(fixed.bbMax, QVector3D(1, 0.5f, 2));
}

void TestMeshTransforms::normalsAloneAndBoxFlip()
{
    SkinnedMesh mesh;
    FillSkinned(mesh);
    // Turns the normals alone, and the opposite way to Rotate: 90 degrees takes (0, 1, 0) to (0,
    // 0, -1), where Rotate gives (0, 0, 1).
    mesh.RotateNormals(90, 0, 0);
    QCOMPARE(mesh.vertices[0]->position, QVector3D(0, 1, 0));
    VERIFY_NEAR(mesh.vertices[0]->normal, QVector3D(0, 0, -1));
    QCOMPARE(mesh.bbMin, QVector3D(-1, -0.5f, -2));

    mesh.bbMin = QVector3D(1, 2, 3);
    mesh.bbMax = QVector3D(4, 5, 6);
    // Negates y and z, which turns each minimum into a maximum: y from 2 to 5 becomes -5 to -2. x
    // stays.
    mesh.FlipBoundsYZ();
    QCOMPARE(mesh.bbMin, QVector3D(1, -5, -6));
    QCOMPARE(mesh.bbMax, QVector3D(4, -2, -3));
    // The bones' boxes are flipped too, while the vertices checked below stay where they are.
    QCOMPARE(mesh.nodes[0]->bbMin, QVector3D(-1, -3, -1.5f));
    QCOMPARE(mesh.nodes[0]->bbMax, QVector3D(2, 0.5f, 2));
    QCOMPARE(mesh.vertices[3]->position, SamplePoints()[3]);
}

// The matrix and vector classes work without a window system.
QTEST_GUILESS_MAIN(TestMeshTransforms)
#include "tst_meshtransforms.moc"
