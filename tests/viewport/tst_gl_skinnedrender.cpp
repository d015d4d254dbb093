// Frames of the skinned viewport under Mesa, from real documents through the real
// shaders: the mesh posed by the initial pose and by a playing animation with its root
// yaw, the outline following the pose, a marker through a bone's matrix, the wire
// sphere, bones past the shader's array, and a static mesh document in the static
// viewport. The camera stays at its start (see tst_gl_viewportrender.cpp).

#include "app/console.h"
#include "app/mainwindow.h"
#include "documents/animfile.h"
#include "documents/meshsurface.h"
#include "documents/skinnedmesh.h"
#include "documents/staticmesh.h"
#include "glfixture.h"
#include "testsupport.h"
#include "viewport/glmesh.h"
#include "viewport/placement.h"
#include "viewport/playback.h"
#include "viewport/vtopenglwidget.h"

#include <QApplication>
#include <QtTest>

namespace {

constexpr int kSize = 200;
const QColor kRed(255, 0, 0);

// Appends an upright rectangle x0..x1 by z0..z1 at depth y whose vertices follow bone.
template <class Mesh, class Vertex>
void AddRect(Mesh& mesh, float x0, float x1, float z0, float z1, float y, int bone = 0)
{
    const int base = mesh.vertices.size();
    const float corners[4][2] = {{x0, z0}, {x1, z0}, {x0, z1}, {x1, z1}};
    for (const auto& corner : corners) {
        auto* vertex = new Vertex;
        vertex->position = QVector3D(corner[0], y, corner[1]);
        vertex->uv = QVector2D(0.25f, 0.25f);  // inside one square of the blank texture
        if constexpr (std::is_same_v<Vertex, SkinnedVertex>)
            vertex->nodeIndex = quint16(bone);
        mesh.vertices.append(vertex);
    }
    auto* surface = new MeshSurface;
    surface->material = QStringLiteral("materials/none/_white");
    for (int i : {0, 1, 2, 2, 1, 3})
        surface->indices.append(new IndexCell(quint16(base + i)));
    mesh.surfaces.append(surface);
}

bool IsBlank(const QColor& colour)
{
    // The blank texture: magenta and white squares.
    return colour == QColor(255, 0, 255) || colour == QColor(255, 255, 255);
}

// A message handler that keeps the debug lines.
QStringList gDebugLines;
void KeepDebugLines(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtDebugMsg)
        gDebugLines << text;
}

} // namespace

class TestSkinnedRender : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void withoutAnimationTheBuildsMatricesStay();
    void initialPoseMovesABonesVertices();
    void playingAddsTheRootYaw();
    void outlineFollowsThePose();
    void markerThroughABonesMatrix();
    void wireSphereIsDrawnWhileShown();
    void bonesPastTheArrayStayAndAreReportedOnce();
    void staticMeshDocument();

private:
    VTOpenGLWidget* Show(bool skinned);
    QColor PixelOf(const QImage& frame, const QVector3D& modelPoint, const QMatrix4x4& turn = QMatrix4x4()) const;
    // Two rectangles side by side at depth 400: bone 0 on the left, bone 1 on the right.
    void TwoBoneMesh(int bones = 2);
    AnimBlock* Block(int bones, int frames = 2);

    std::unique_ptr<vt::test::TemporarySettings> settings_;
    std::unique_ptr<MainWindow> window_;
    std::unique_ptr<VTOpenGLWidget> viewport_;
};

void TestSkinnedRender::init()
{
    settings_ = std::make_unique<vt::test::TemporarySettings>();
    settings_->SeedFolders();
    window_ = std::make_unique<MainWindow>();
    gPlayMode = 0;
    gAnimIndex = 0;
    gAnimTime = 0.0f;
}

void TestSkinnedRender::cleanup()
{
    viewport_.reset();
    window_.reset();
    settings_.reset();
}

VTOpenGLWidget* TestSkinnedRender::Show(bool skinned)
{
    viewport_ = std::make_unique<VTOpenGLWidget>(nullptr);
    viewport_->isSkinned = skinned;
    viewport_->resize(kSize, kSize);
    viewport_->show();
    if (!QTest::qWaitForWindowExposed(viewport_.get()))
        return nullptr;
    vt::test::KeepGraphicsDriversLoaded();
    return viewport_.get();
}

QColor TestSkinnedRender::PixelOf(const QImage& frame, const QVector3D& modelPoint, const QMatrix4x4& turn) const
{
    const QVector3D ndc = (viewport_->projection * viewport_->ViewMatrix() * BaseModelMatrix() * turn).map(modelPoint);
    const int x = qBound(0, int((ndc.x() + 1) * 0.5f * frame.width()), frame.width() - 1);
    const int y = qBound(0, int((1 - ndc.y()) * 0.5f * frame.height()), frame.height() - 1);
    return frame.pixelColor(x, y);
}

void TestSkinnedRender::TwoBoneMesh(int bones)
{
    for (int i = 0; i < bones; ++i)
        gSkinnedMesh->nodes.append(new SkinnedMeshNode);
    for (int i = 1; i < bones; ++i)
        gSkinnedMesh->nodes[0]->childNodes.append(new IndexCell(quint16(i)));
    AddRect<SkinnedMesh, SkinnedVertex>(*gSkinnedMesh, -200, 0, 200, 400, 400, 0);
    AddRect<SkinnedMesh, SkinnedVertex>(*gSkinnedMesh, 0, 200, 200, 400, 400, 1);
}

AnimBlock* TestSkinnedRender::Block(int bones, int frames)
{
    auto* block = new AnimBlock;
    for (int i = 0; i < bones; ++i)
        block->nodes.append(new AnimNode);
    block->frames = QVector<float>(frames, 0.0f);
    gAnimFile->blocks.append(block);
    return block;
}

void TestSkinnedRender::withoutAnimationTheBuildsMatricesStay()
{
    TwoBoneMesh();
    QVERIFY(Show(true));
    viewport_->model->BuildFromSkinnedMesh(gSkinnedMesh);
    const QImage frame = viewport_->grabFramebuffer();
    QVERIFY(IsBlank(PixelOf(frame, {-100, 400, 300})));
    QVERIFY(IsBlank(PixelOf(frame, {100, 400, 300})));
}

void TestSkinnedRender::initialPoseMovesABonesVertices()
{
    TwoBoneMesh();
    Block(2)->nodes[1]->initialTranslation = QVector3D(0, 0, -150);
    QVERIFY(Show(true));
    viewport_->model->BuildFromSkinnedMesh(gSkinnedMesh);
    const QImage frame = viewport_->grabFramebuffer();
    QVERIFY(IsBlank(PixelOf(frame, {-100, 400, 300})));
    // Bone 1's rectangle went down by 150.
    QCOMPARE(PixelOf(frame, {100, 400, 350}), window_->bgColor);
    QVERIFY(IsBlank(PixelOf(frame, {100, 400, 150})));
}

void TestSkinnedRender::playingAddsTheRootYaw()
{
    TwoBoneMesh();
    AnimBlock* block = Block(2, 3);
    block->speed = 1;
    block->frames = {1.5707964f, 1.5707964f, 1.5707964f};  // a quarter turn at every frame
    QVERIFY(Show(true));
    viewport_->model->BuildFromSkinnedMesh(gSkinnedMesh);
    QVERIFY(IsBlank(PixelOf(viewport_->grabFramebuffer(), {-100, 400, 300})));
    gPlayMode = 1;
    gAnimTime = 0.5f;
    const QImage frame = viewport_->grabFramebuffer();
    // The model turned a quarter about its up axis: the wall left the view.
    QCOMPARE(PixelOf(frame, {-100, 400, 300}), window_->bgColor);
    QMatrix4x4 turn;
    turn.rotate(-90, 0, 0, 1);
    QVERIFY(IsBlank(PixelOf(frame, {-100, 400, 300}, turn)));
    QCOMPARE(gAnimTime, 0.5f);
}

void TestSkinnedRender::outlineFollowsThePose()
{
    TwoBoneMesh();
    Block(2)->nodes[1]->initialTranslation = QVector3D(0, 0, -150);
    QVERIFY(Show(true));
    viewport_->model->BuildFromSkinnedMesh(gSkinnedMesh);
    viewport_->SetSelectedSurface(1);
    window_->surfaceSelectMode = 2;
    const QImage frame = viewport_->grabFramebuffer();
    // Red outline texture plus the tint of the last surface drawn, the selected one.
    QCOMPARE(PixelOf(frame, {100, 400, 50}), QColor(255, 0, 128));
    QCOMPARE(PixelOf(frame, {200, 400, 150}), QColor(255, 0, 128));
    // Where the right edge was before the pose: nothing.
    QCOMPARE(PixelOf(frame, {200, 400, 300}), window_->bgColor);
}

void TestSkinnedRender::markerThroughABonesMatrix()
{
    TwoBoneMesh();
    Block(2)->nodes[1]->initialTranslation = QVector3D(0, 0, -150);
    QVERIFY(Show(true));
    viewport_->model->BuildFromSkinnedMesh(gSkinnedMesh);
    viewport_->ShowHotPoint(QVector3D(100, 400, 300), true, 1);
    const QImage frame = viewport_->grabFramebuffer();
    QCOMPARE(PixelOf(frame, {100, 400, 150}), kRed);
    QVERIFY(PixelOf(frame, {100, 400, 300}) != kRed);
}

void TestSkinnedRender::wireSphereIsDrawnWhileShown()
{
    TwoBoneMesh();
    Block(2);
    QVERIFY(Show(true));
    viewport_->model->BuildFromSkinnedMesh(gSkinnedMesh);
    const auto greenPixels = [this] {
        const QImage frame = viewport_->grabFramebuffer();
        int count = 0;
        for (int y = 0; y < frame.height(); ++y)
            for (int x = 0; x < frame.width(); ++x)
                count += frame.pixelColor(x, y) == QColor(0, 255, 0);
        return count;
    };
    QCOMPARE(greenPixels(), 0);
    viewport_->showSphere = true;
    viewport_->sphereOffset = QVector3D(0, -100, 300);  // from the root: (0, 100, 300)
    viewport_->sphereScale = 250;
    QVERIFY(greenPixels() > 50);
    viewport_->HideMarkers();
    QCOMPARE(greenPixels(), 0);
}

void TestSkinnedRender::bonesPastTheArrayStayAndAreReportedOnce()
{
    TwoBoneMesh(130);
    AddRect<SkinnedMesh, SkinnedVertex>(*gSkinnedMesh, -50, 50, 450, 550, 400, 129);
    AnimBlock* block = Block(130);
    block->nodes[1]->initialTranslation = QVector3D(0, 0, -150);
    block->nodes[129]->initialTranslation = QVector3D(0, 0, -1000);
    QVERIFY(Show(true));
    viewport_->model->BuildFromSkinnedMesh(gSkinnedMesh);
    gDebugLines.clear();
    const QtMessageHandler previous = qInstallMessageHandler(KeepDebugLines);
    viewport_->grabFramebuffer();
    const QImage frame = viewport_->grabFramebuffer();
    qInstallMessageHandler(previous);
    QCOMPARE(gDebugLines.filter("not found in shader"), QStringList{"gBones[128] not found in shader"});
    // Bone 1 is uploaded and moves; bone 129 has no matrix in the shader and stays.
    QVERIFY(IsBlank(PixelOf(frame, {100, 400, 150})));
    QVERIFY(IsBlank(PixelOf(frame, {0, 400, 500})));
    QCOMPARE(viewport_->model->bones.size(), 130);
    // A new build is a new mesh: reported once again.
    viewport_->model->BuildFromSkinnedMesh(gSkinnedMesh);
    gDebugLines.clear();
    qInstallMessageHandler(KeepDebugLines);
    viewport_->grabFramebuffer();
    viewport_->grabFramebuffer();
    qInstallMessageHandler(previous);
    QCOMPARE(gDebugLines.filter("not found in shader").size(), 1);
}

void TestSkinnedRender::staticMeshDocument()
{
    AddRect<StaticMesh, StaticVertex>(*gStaticMesh, -200, 200, 200, 400, 400);
    QVERIFY(Show(false));
    viewport_->model->BuildFromStaticMesh(gStaticMesh);
    QImage frame = viewport_->grabFramebuffer();
    QVERIFY(IsBlank(PixelOf(frame, {-100, 400, 300})));
    // No pose: a root-relative marker measures from the origin.
    viewport_->ShowHotPoint(QVector3D(100, -400, 300), true, -1);
    frame = viewport_->grabFramebuffer();
    QCOMPARE(PixelOf(frame, {-100, 400, 300}), kRed);
    // The outline of the static viewport is constant red.
    viewport_->HideMarkers();
    viewport_->SetSelectedSurface(0);
    window_->surfaceSelectMode = 2;
    frame = viewport_->grabFramebuffer();
    QCOMPARE(PixelOf(frame, {0, 400, 200}), kRed);
}

int main(int argc, char** argv)
{
    vt::test::UseProgramSurfaceFormat();
    QApplication application(argc, argv);
    TestSkinnedRender test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_gl_skinnedrender.moc"
