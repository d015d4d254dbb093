// Frames of a real viewport under Mesa: clear colour, ground, model with its selected
// surface, the outline modes, culling, brightness, marker and gizmo, checked by pixel.
// The camera stays at its start: standing 300 above the ground and looking along the
// model's +y axis, so model points with y = 400 and z = 200 to 400 fill the centre.

#include "app/mainwindow.h"
#include "glfixture.h"
#include "testsupport.h"
#include "viewport/glmesh.h"
#include "viewport/placement.h"
#include "viewport/vtopenglwidget.h"

#include <QApplication>
#include <QtTest>

namespace {

// The width and height of the viewport, which the fixed pixel positions in the tests are counted
// from.
constexpr int kSize = 200;

// A rectangle standing upright in the model's x-z plane at depth y, facing the camera
// (or away from it when flipped).
void AppendUpright(QVector<GLVertex>& vertices, QVector<quint16>& indices, float x0, float x1,
                   float z0, float z1, float y, bool flipped = false)
{
    // Taken before the corners are appended, so that several rectangles can share one vertex list:
    // the second one starts at 4 and its indices become 4 to 7. Indices are 16 bits wide, which
    // limits the list to 65536 vertices.
    const quint16 base = quint16(vertices.size());
    // Corners 0 and 1 form the bottom edge and 2 and 3 the top edge, with x0 at the even ones. The
    // outline test relies on this numbering.
    const float corners[4][2] = {{x0, z0}, {x1, z0}, {x0, z1}, {x1, z1}};
    for (int i = 0; i < 4; ++i) {
        GLVertex vertex;
        vertex.position = QVector3D(corners[i][0], y, corners[i][1]);
        vertex.texcoord = QVector2D(float(i % 2), float(i / 2));
        vertices.append(vertex);
    }
    // Both orders split the rectangle along the diagonal 1-2. The flipped one reverses the winding
    // of both triangles, which is all that back-face culling looks at.
    const QVector<int> order = flipped ? QVector<int>{0, 2, 1, 1, 2, 3} : QVector<int>{0, 1, 2, 2, 1, 3};
    for (int i : order)
        indices.append(quint16(base + i));
}

} // namespace

// The tests change options on the shared window and read the effect from grabFramebuffer, which
// renders a new frame at each call. A changed option therefore shows in the next grab without any
// update request.
class TestViewportRender : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { delete window_; }
    void init();
    void cleanup();
    void clearColourAndGround();
    void groundFollowsAModelBelowTheFloor();
    void modelAndSelectedSurface();
    void outlineThroughTheMeshOnlyWhenHidden_data();
    void outlineThroughTheMeshOnlyWhenHidden();
    void cullingFollowsTheOptionFromTheFirstFrame();
    void brightnessScalesTheColour();
    void markerAndGizmoDrawOverEverything();

private:
    // Replaces the viewport's model with the given surfaces, each in its own colour.
    void SetModel(const QVector<GLVertex>& vertices, const QVector<QVector<quint16>>& surfaces,
                  const QVector<QColor>& colours);
    QColor PixelOf(const QImage& frame, const QVector3D& modelPoint) const;
    // Renders a frame of its own, so it reflects the options at the time of the call.
    QColor Centre() { return viewport_->grabFramebuffer().pixelColor(kSize / 2, kSize / 2); }

    vt::test::TemporarySettings settings_;
    MainWindow* window_ = nullptr;
    VTOpenGLWidget* viewport_ = nullptr;
};

void TestViewportRender::initTestCase()
{
    settings_.SeedFolders();
    window_ = new MainWindow;
}

void TestViewportRender::init()
{
    // The window outlives the single test, so options changed by an earlier one are put back here,
    // before the new viewport draws anything.
    window_->showGround = window_->showAxisGizmo = window_->backCull = false;
    window_->surfaceSelectMode = 0;
    window_->brightness = 1.0f;
    viewport_ = new VTOpenGLWidget(nullptr);
    viewport_->resize(kSize, kSize);
    viewport_->show();
    QVERIFY(QTest::qWaitForWindowExposed(viewport_));
    vt::test::KeepGraphicsDriversLoaded();
}

void TestViewportRender::cleanup()
{
    delete viewport_;
    viewport_ = nullptr;
}

void TestViewportRender::SetModel(const QVector<GLVertex>& vertices,
                                  const QVector<QVector<quint16>>& surfaces, const QVector<QColor>& colours)
{
    GLMesh* mesh = viewport_->model;
    // The lambda captures by value: it holds its own copies of the lists and stays valid even if
    // it runs after SetModel has returned.
    mesh->RequestBuild([=] {
        // The mesh is filled first, as the loop then replaces the textures in its slots. There
        // must be no more colours than slots.
        vt::test::FillMesh(*mesh, vertices, surfaces);
        for (int i = 0; i < colours.size(); ++i) {
            // The texture in the slot is deleted before its pointer is overwritten, which would
            // otherwise leak it.
            delete mesh->textures[i];
            mesh->textures[i] = GLMesh::CreateTexture(vt::test::SolidImage(colours[i]));
        }
    });
}

QColor TestViewportRender::PixelOf(const QImage& frame, const QVector3D& modelPoint) const
{
    // The same chain of matrices that puts the model on the screen. map() divides by w, so a
    // visible point comes out between -1 and 1 on both axes.
    const QVector3D ndc = (viewport_->projection * viewport_->ViewMatrix() * BaseModelMatrix()).map(modelPoint);
    // Scaled by the size of the frame itself: x = 0 in a frame 200 wide gives pixel 100. The right
    // border, x = 1, would give 200 and is clamped to 199, and so is a point outside the view,
    // which yields a border pixel instead of an error.
    const int x = qBound(0, int((ndc.x() + 1) * 0.5f * frame.width()), frame.width() - 1);
    // y is turned over, because image rows count from the top and device coordinates from the
    // bottom.
    const int y = qBound(0, int((1 - ndc.y()) * 0.5f * frame.height()), frame.height() - 1);
    return frame.pixelColor(x, y);
}

void TestViewportRender::clearColourAndGround()
{
    const QColor sky = window_->bgColor;
    QImage frame = viewport_->grabFramebuffer();
    // With the ground off, even a pixel near the bottom edge shows the background. The same pixel
    // is read again below with the ground on.
    QCOMPARE(frame.pixelColor(kSize / 2, kSize - 5), sky);
    window_->showGround = true;
    frame = viewport_->grabFramebuffer();
    // Below the horizon the grass; above it the background.
    const QColor grass = frame.pixelColor(kSize / 2, kSize - 5);
    // The ground has no single fixed colour to compare with, so green only has to lead red and
    // blue by more than 30.
    QVERIFY2(grass.green() > grass.red() + 30 && grass.green() > grass.blue() + 30, qPrintable(grass.name()));
    QCOMPARE(frame.pixelColor(kSize / 2, 5), sky);
}

void TestViewportRender::groundFollowsAModelBelowTheFloor()
{
    window_->showGround = true;
    // Only the lower bound changes between the frames; no geometry is added, so any difference
    // comes from the height of the ground.
    const auto frameWithLowest = [this](float z) {
        viewport_->model->boundsMin = QVector3D(0, 0, z);
        return viewport_->grabFramebuffer();
    };
    const QImage atFloor = frameWithLowest(0);
    // A model that starts above the floor does not lift the ground: 12 gives the same image as 0,
    // while -50 moves it.
    QCOMPARE(frameWithLowest(12), atFloor);
    QVERIFY(frameWithLowest(-50) != atFloor);
}

void TestViewportRender::modelAndSelectedSurface()
{
    QVector<GLVertex> vertices;
    QVector<quint16> left, right;
    AppendUpright(vertices, left, -200, 0, 200, 400, 400);
    AppendUpright(vertices, right, 0, 200, 200, 400, 400);
    // Both surfaces are the same red, so a difference between them can only come from the
    // selection.
    SetModel(vertices, {left, right}, {Qt::red, Qt::red});
    QImage frame = viewport_->grabFramebuffer();
    QCOMPARE(PixelOf(frame, QVector3D(-100, 400, 300)), QColor(255, 0, 0));
    QCOMPARE(PixelOf(frame, QVector3D(100, 400, 300)), QColor(255, 0, 0));
    viewport_->SetSelectedSurface(1);
    frame = viewport_->grabFramebuffer();
    QCOMPARE(PixelOf(frame, QVector3D(-100, 400, 300)), QColor(255, 0, 0));
    // The selection raises blue from 0 to 128 on surface 1; surface 0 keeps its plain red.
    QCOMPARE(PixelOf(frame, QVector3D(100, 400, 300)), QColor(255, 0, 128));
}

void TestViewportRender::outlineThroughTheMeshOnlyWhenHidden_data()
{
    // Each mode is looked at where it draws: lines along the bottom edge (segment 0-1),
    // points only at the corners.
    const QVector3D edgeMidpoint(0, 500, 250);
    // Vertex 0 of the rear rectangle, whose bottom edge runs from x = -100 to 100 at z = 250. The
    // midpoint of that edge would miss the points, which are drawn at the corners.
    const QVector3D corner(-100, 500, 250);
    QTest::addColumn<int>("mode");
    QTest::addColumn<QVector3D>("where");
    QTest::addColumn<bool>("seen");
    QTest::newRow("none") << 0 << edgeMidpoint << false;
    // Modes 1 and 3 respect depth and vanish behind the front surface; modes 2 and 4 draw through
    // it.
    QTest::newRow("lines") << 1 << edgeMidpoint << false;
    QTest::newRow("lines hidden") << 2 << edgeMidpoint << true;
    QTest::newRow("points") << 3 << corner << false;
    QTest::newRow("points hidden") << 4 << corner << true;
}

void TestViewportRender::outlineThroughTheMeshOnlyWhenHidden()
{
    QFETCH(int, mode);
    QFETCH(QVector3D, where);
    QFETCH(bool, seen);
    // The selected surface stands behind a nearer one that covers it.
    QVector<GLVertex> vertices;
    QVector<quint16> back, front;
    // The rear surface at depth 500 is smaller than the front one at 300 in both directions, so
    // from the camera it is fully covered and only its outline can show up.
    AppendUpright(vertices, back, -100, 100, 250, 350, 500);
    AppendUpright(vertices, front, -200, 200, 200, 400, 300);
    SetModel(vertices, {back, front}, {Qt::blue, Qt::blue});
    viewport_->SetSelectedSurface(0);
    window_->surfaceSelectMode = mode;
    const QImage frame = viewport_->grabFramebuffer();
    // The static viewport outlines in constant red over the blue front surface.
    QCOMPARE(PixelOf(frame, where), seen ? QColor(255, 0, 0) : QColor(0, 0, 255));
}

void TestViewportRender::cullingFollowsTheOptionFromTheFirstFrame()
{
    QVector<GLVertex> vertices;
    QVector<quint16> facing, away;
    AppendUpright(vertices, facing, -200, 0, 200, 400, 400);
    // Same plane and colour as its neighbour, but wound the other way: culling alone can tell the
    // two apart.
    AppendUpright(vertices, away, 0, 200, 200, 400, 400, true);
    SetModel(vertices, {facing, away}, {Qt::red, Qt::red});
    // Checked before the first grab, so the state starts out off, in line with the option set in
    // init.
    QVERIFY(!viewport_->cullState);
    QImage frame = viewport_->grabFramebuffer();
    QCOMPARE(PixelOf(frame, QVector3D(100, 400, 300)), QColor(255, 0, 0));
    window_->backCull = true;
    frame = viewport_->grabFramebuffer();
    QVERIFY(viewport_->cullState);
    QCOMPARE(PixelOf(frame, QVector3D(-100, 400, 300)), QColor(255, 0, 0));
    // With the ground off, nothing stands behind the culled surface, so the background appears.
    QCOMPARE(PixelOf(frame, QVector3D(100, 400, 300)), window_->bgColor);
    window_->backCull = false;
    // Turning the option off has to bring the surface back, not just stop changing the state.
    QCOMPARE(PixelOf(viewport_->grabFramebuffer(), QVector3D(100, 400, 300)), QColor(255, 0, 0));
}

void TestViewportRender::brightnessScalesTheColour()
{
    QVector<GLVertex> vertices;
    QVector<quint16> indices;
    AppendUpright(vertices, indices, -200, 200, 200, 400, 400);
    // Doubled, this gives (200, 120, 40). No channel reaches 255, so clamping cannot hide a wrong
    // factor, and the tolerance of 2 covers rounding.
    SetModel(vertices, {indices}, {QColor(100, 60, 20)});
    window_->brightness = 2.0f;
    const QColor shown = Centre();
    QVERIFY2(qAbs(shown.red() - 200) <= 2 && qAbs(shown.green() - 120) <= 2 && qAbs(shown.blue() - 40) <= 2,
             qPrintable(shown.name()));
}

void TestViewportRender::markerAndGizmoDrawOverEverything()
{
    // A wall between the camera and everything else.
    QVector<GLVertex> vertices;
    QVector<quint16> indices;
    // The camera looks along +y, so the wall at y = -300 is nearer than the marker at 600 and the
    // gizmo at 0. With ordinary depth testing both would be hidden behind the blue.
    AppendUpright(vertices, indices, -300, 300, 0, 600, -300);
    SetModel(vertices, {indices}, {Qt::blue});
    // A static vertex's marker stands at the vertex.
    viewport_->ShowHotPoint(QVector3D(0, 600, 300), false, -1);
    QImage frame = viewport_->grabFramebuffer();
    QCOMPARE(PixelOf(frame, QVector3D(0, 600, 300)), QColor(255, 0, 0));
    // Blue at the same pixel after hiding proves that the red came from the marker.
    viewport_->HideMarkers();
    QCOMPARE(PixelOf(viewport_->grabFramebuffer(), QVector3D(0, 600, 300)), QColor(0, 0, 255));

    // The gizmo's z bar (green) rises from the origin to 140.
    window_->showAxisGizmo = true;
    frame = viewport_->grabFramebuffer();
    QCOMPARE(PixelOf(frame, QVector3D(0, 0, 100)), QColor(0, 255, 0));
    // A point above the end of the bar shows the wall again, so the green is limited to the bar's
    // length.
    QCOMPARE(PixelOf(frame, QVector3D(0, 0, 200)), QColor(0, 0, 255));
}

int main(int argc, char** argv)
{
    vt::test::UseProgramSurfaceFormat();
    QApplication application(argc, argv);
    TestViewportRender test;
    const int result = QTest::qExec(&test, argc, argv);
    return result;
}

#include "tst_gl_viewportrender.moc"
