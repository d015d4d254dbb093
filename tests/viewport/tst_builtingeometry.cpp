// Geometry of the built-in meshes, without GL: the unit quad and box, their index lists
// with 16-bit wrapping, the ground and the extents of the gizmo's three bars.

#include "documents/staticmesh.h"
#include "testsupport.h"
#include "viewport/builtingeometry.h"

#include <QtTest>

#include <algorithm>

// Each _data slot fills a table, and Qt Test runs the slot of the same name once per row; slots
// without one run once. All but the last build shapes with AppendUnitShape, which appends vertices
// to the given array and returns the indices of the new shape.
class TestBuiltinGeometry : public QObject
{
    Q_OBJECT

private slots:
    void quadAndBoxShapes_data();
    void quadAndBoxShapes();
    void indicesStartWhereTheShapeStarts_data();
    void indicesStartWhereTheShapeStarts();
    void groundIsTenThousandWideAtHeightOne();
    void gizmoBarExtents_data();
    void gizmoBarExtents();
    void wireSphereResourceReadsBack();
};

void TestBuiltinGeometry::quadAndBoxShapes_data()
{
    QTest::addColumn<int>("shape");
    QTest::addColumn<int>("vertexCount");
    QTest::addColumn<QVector<int>>("firstFace");
    QTest::newRow("quad") << int(UnitShape::Quad) << 4 << QVector<int>{0, 1, 2, 2, 1, 3};
    // A box has six faces with four vertices of their own, hence 24.
    QTest::newRow("box") << int(UnitShape::Box) << 24 << QVector<int>{0, 1, 2, 2, 1, 3};
}

void TestBuiltinGeometry::quadAndBoxShapes()
{
    QFETCH(int, shape);
    QFETCH(int, vertexCount);
    QVector<GLVertex> vertices;
    // Scale 1 and offset 0 leave the plain unit shape to be checked.
    const QVector<quint16> indices = AppendUnitShape(vertices, UnitShape(shape), QVector3D(1, 1, 1), QVector3D());
    QCOMPARE(vertices.size(), vertexCount);
    // Four vertices make one face of two triangles, so 4 vertices give 6 indices and 24 give 36.
    QCOMPARE(indices.size(), vertexCount / 4 * 6);
    for (int face = 0; face < vertexCount / 4; ++face) {
        // The two triangles of a face share the edge between corners 1 and 2. For face 1 this
        // expects 4, 5, 6, 6, 5, 7.
        const QVector<quint16> expected{quint16(4 * face), quint16(4 * face + 1), quint16(4 * face + 2),
                                        quint16(4 * face + 2), quint16(4 * face + 1), quint16(4 * face + 3)};
        QCOMPARE(indices.mid(6 * face, 6), expected);
        // Corners run along u first and then v, so corner 1 is (1, 0) and corner 2 is (0, 1).
        const QVector2D texcoords[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
        for (int corner = 0; corner < 4; ++corner) {
            const GLVertex& vertex = vertices[4 * face + corner];
            QCOMPARE(vertex.texcoord, texcoords[corner]);
            QCOMPARE(vertex.normal, QVector3D());
            QCOMPARE(vertex.bone, 0);
            // Every corner of the unit shapes is at +-1 on each axis.
            for (int axis = 0; axis < 3; ++axis)
                QCOMPARE(qAbs(vertex.position[axis]), 1.0f);
        }
    }
    // The checks above hold for any order of faces, so a few vertices are pinned by position.
    // Vertex 5 is 4 * 1 + 1, corner 1 of face 1.
    if (shape == int(UnitShape::Box)) {
        // Face 1 is the x = +1 face, face 4 the y = -1 face.
        QCOMPARE(vertices[5].position, QVector3D(1, -1, -1));
        QCOMPARE(vertices[16].position, QVector3D(-1, -1, -1));
        // Vertex 23 is 4 * 5 + 3, the last corner of the last face.
        QCOMPARE(vertices[23].position, QVector3D(1, 1, -1));
    }
}

void TestBuiltinGeometry::indicesStartWhereTheShapeStarts_data()
{
    QTest::addColumn<int>("base");
    QTest::addColumn<QVector<int>>("expected");
    QTest::newRow("after a box") << 24 << QVector<int>{24, 25, 26, 26, 25, 27};
    // Indices are kept modulo 65536: the first stays 65535, while 65535 + 1 becomes 0 and 65535 +
    // 3 becomes 2.
    QTest::newRow("wraps at 65536") << 65535 << QVector<int>{65535, 0, 1, 1, 0, 2};
    // Here even the first index has wrapped, as 65538 - 65536 is 2.
    QTest::newRow("past 65536") << 65538 << QVector<int>{2, 3, 4, 4, 3, 5};
}

void TestBuiltinGeometry::indicesStartWhereTheShapeStarts()
{
    QFETCH(int, base);
    QFETCH(QVector<int>, expected);
    // Default vertices stand in for earlier shapes; only their number matters, since it is the
    // base of the new indices.
    QVector<GLVertex> vertices(base);
    const QVector<quint16> indices = AppendUnitShape(vertices, UnitShape::Quad, QVector3D(1, 1, 1), QVector3D());
    QCOMPARE(vertices.size(), base + 4);
    // Widened to int so that the list has the same type as the expected column.
    QVector<int> actual(indices.begin(), indices.end());
    QCOMPARE(actual, expected);
}

void TestBuiltinGeometry::groundIsTenThousandWideAtHeightOne()
{
    QVector<GLVertex> vertices;
    AppendUnitShape(vertices, UnitShape::Quad, kGround[0].scale, kGround[0].offset);
    // Listed in the quad's corner order, x changing before y. The width is 5000 - (-5000) = 10000
    // on both axes.
    const QVector3D expected[] = {{-5000, -5000, 1}, {5000, -5000, 1}, {-5000, 5000, 1}, {5000, 5000, 1}};
    for (int i = 0; i < 4; ++i)
        QCOMPARE(vertices[i].position, expected[i]);
    // The marker's quad collapses onto the origin.
    vertices.clear();
    // A zero scale brings all four corners to the offset, which is zero here too.
    AppendUnitShape(vertices, UnitShape::Quad, QVector3D(), QVector3D());
    for (const GLVertex& vertex : vertices)
        QCOMPARE(vertex.position, QVector3D());
}

void TestBuiltinGeometry::gizmoBarExtents_data()
{
    QTest::addColumn<int>("bar");
    QTest::addColumn<QVector3D>("minimum");
    QTest::addColumn<QVector3D>("maximum");
    // The row number is the index into kGizmoBars, so the order is x, z, y. This bar is 70 long,
    // from 0.5 to 70.5, and 4 thick on the other two axes.
    QTest::newRow("x") << 0 << QVector3D(0.5f, -2, -1.5f) << QVector3D(70.5f, 2, 2.5f);
    QTest::newRow("z") << 1 << QVector3D(-2.05f, -2.05f, 0) << QVector3D(2.05f, 2.05f, 70);
    QTest::newRow("y") << 2 << QVector3D(-2, 0.5f, -1.5f) << QVector3D(2, 70.5f, 2.5f);
}

void TestBuiltinGeometry::gizmoBarExtents()
{
    QFETCH(int, bar);
    QFETCH(QVector3D, minimum);
    QFETCH(QVector3D, maximum);
    QVector<GLVertex> vertices;
    AppendUnitShape(vertices, UnitShape::Box, kGizmoBars[bar].scale, kGizmoBars[bar].offset);
    // Both extents start from a real vertex. Starting from zero would report a minimum of 0 for
    // the x bar, whose lowest x is 0.5.
    QVector3D low = vertices[0].position, high = low;
    for (const GLVertex& vertex : vertices)
        for (int axis = 0; axis < 3; ++axis) {
            low[axis] = std::min(low[axis], vertex.position[axis]);
            high[axis] = std::max(high[axis], vertex.position[axis]);
        }
    QCOMPARE(low, minimum);
    QCOMPARE(high, maximum);
}

void TestBuiltinGeometry::wireSphereResourceReadsBack()
{
    const QString path = QStringLiteral(":/models/spherewire.staticmesh");
    StaticMesh sphere;
    // A successful read gives a false result, and the checks below then look at what it loaded.
    QVERIFY(!sphere.Read(path));
    QCOMPARE(sphere.version, 2);
    QCOMPARE(sphere.bbMin, QVector3D());
    QCOMPARE(sphere.bbMax, QVector3D());
    QCOMPARE(sphere.surfaces.size(), 1);
    QCOMPARE(sphere.surfaces[0]->material, QStringLiteral("_white"));
    // 2208 triangles of three indices make 6624. The file size check below counts 6 bytes per
    // triangle, so 2 per index.
    QCOMPARE(sphere.surfaces[0]->indices.size(), 3 * 2208);
    // Two triangles to a quad give 1104 quads, and four vertices for each of them give 4416.
    QCOMPARE(sphere.vertices.size(), 4416);
    QVERIFY(sphere.IsValid());
    // Nothing follows the last vertex.
    QCOMPARE(vt::test::ReadAll(path).size(), 32 + 7 + 4 + 2208 * 6 + 4 + 4416 * 32);
    // Counts how often the index list names each vertex. The array has one counter per vertex,
    // matching the size checked above.
    int uses[4416] = {};
    for (const IndexCell* cell : sphere.surfaces[0]->indices)
        ++uses[cell->value];
    for (int i = 0; i < sphere.vertices.size(); ++i) {
        const StaticVertex* vertex = sphere.vertices[i];
        QCOMPARE(vertex->uv, QVector2D());
        // The sphere has radius 1 around the origin, so a vertex's distance from the origin is its
        // radius; 1 percent either way is accepted.
        const float radius = vertex->position.length();
        QVERIFY2(radius >= 0.99f && radius <= 1.01f, qPrintable(QString::number(double(radius))));
        // Every quad has four vertices of its own: two used once, two twice.
        QVERIFY(uses[i] == 1 || uses[i] == 2);
    }
    // The meridians reach the poles.
    float top = -2;
    // The search starts at -2, below any z possible at a radius of at most 1.01, so the result is
    // the height of a real vertex.
    for (const StaticVertex* vertex : sphere.vertices)
        top = std::max(top, vertex->position.z());
    QVERIFY(top > 0.999f);
}

// The class is declared in a .cpp file, so its moc output has to be included here, after the
// definition it refers to. Without it the Q_OBJECT members would have no definitions at link time.
QTEST_MAIN(TestBuiltinGeometry)
#include "tst_builtingeometry.moc"
