// The tick's repaint requests on a shown viewport: a burst within one refresh interval
// of the last frame gives one frame, at the end of the interval; a request after a whole
// interval paints at once; a wheel step still paints at once; the interval is the
// screen's. A request for a frame that would show the same picture as the last one
// draws nothing, unless an animation is shown. A long interval keeps the timing clear
// of a busy machine.

#include "app/mainwindow.h"
#include "documents/animfile.h"
#include "documents/skinnedmesh.h"
#include "documents/staticmesh.h"
#include "glfixture.h"
#include "testsupport.h"
#include "viewport/glmesh.h"
#include "viewport/playback.h"
#include "viewport/vtopenglwidget.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QScreen>
#include <QWheelEvent>
#include <QtTest>

#include <functional>

namespace {

constexpr double kInterval = 300.0;

class CountingViewport : public VTOpenGLWidget
{
public:
    using VTOpenGLWidget::VTOpenGLWidget;
    int paints = 0;
    QElapsedTimer sinceLastPaint;
    qint64 lastGap = -1;  // milliseconds between the last two frames

protected:
    void paintGL() override
    {
        ++paints;
        lastGap = sinceLastPaint.isValid() ? sinceLastPaint.elapsed() : -1;
        sinceLastPaint.start();
        VTOpenGLWidget::paintGL();
    }
};

// Something that changes what the viewport draws.
using Change = std::function<void(VTOpenGLWidget&)>;

} // namespace

Q_DECLARE_METATYPE(Change)

class TestRepaintPacing : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup() { viewport_.reset(); }
    void burstWithinOneIntervalGivesOnePaint();
    void requestAfterAWholeIntervalPaintsAtOnce();
    void wheelStepPaintsAtOnce();
    void intervalIsTheScreensRefresh();
    void unchangedPictureDrawsNothing_data();
    void unchangedPictureDrawsNothing();
    void shownAnimationDrawsAtEveryRequest();

private:
    // A frame drawn now; the count after it, or -1 when none came.
    int FreshPaint();
    // A tick that asks for a frame, as selecting another surface does.
    void RequestingTick() { viewport_->SetSelectedSurface(++selected_), viewport_->Tick(0.0f); }
    // A tick that asks for a frame of what the last frame showed.
    void UnchangedTick() { viewport_->SetSelectedSurface(selected_), viewport_->Tick(0.0f); }

    std::unique_ptr<CountingViewport> viewport_;
    int selected_ = -1;
};

void TestRepaintPacing::init()
{
    viewport_ = std::make_unique<CountingViewport>(nullptr);
    selected_ = viewport_->model->selectedSurface;
    viewport_->repaintPacer.SetInterval(kInterval);
    viewport_->resize(64, 64);
    viewport_->show();
    QVERIFY(QTest::qWaitForWindowExposed(viewport_.get()) && viewport_->context());
    vt::test::KeepGraphicsDriversLoaded();
    QTRY_VERIFY(viewport_->paints > 0);
}

int TestRepaintPacing::FreshPaint()
{
    const int before = viewport_->paints;
    viewport_->update();
    return QTest::qWaitFor([&] { return viewport_->paints > before; }) ? viewport_->paints : -1;
}

void TestRepaintPacing::burstWithinOneIntervalGivesOnePaint()
{
    const int painted = FreshPaint();
    QVERIFY(painted > 0);
    int requests = 0;
    // Requests for the first half of the interval, the event loop running between them.
    QElapsedTimer burst;
    burst.start();
    while (burst.elapsed() < kInterval / 2) {
        RequestingTick();
        ++requests;
        QTest::qWait(2);
    }
    QVERIFY(requests > 10);
    QCOMPARE(viewport_->paints, painted);
    QVERIFY(viewport_->repaintPacer.Waiting());

    QTRY_COMPARE_WITH_TIMEOUT(viewport_->paints, painted + 1, int(10 * kInterval));
    // The frame came at the end of the interval, not before.
    QVERIFY2(viewport_->lastGap >= qint64(kInterval) - 2, qPrintable(QString::number(viewport_->lastGap)));
    QTest::qWait(int(2 * kInterval));
    QCOMPARE(viewport_->paints, painted + 1);
}

void TestRepaintPacing::requestAfterAWholeIntervalPaintsAtOnce()
{
    const int painted = FreshPaint();
    QVERIFY(painted > 0);
    QTest::qWait(int(kInterval) + 20);
    RequestingTick();
    QVERIFY(!viewport_->repaintPacer.Waiting());
    QTRY_COMPARE_WITH_TIMEOUT(viewport_->paints, painted + 1, int(kInterval / 2));
}

void TestRepaintPacing::wheelStepPaintsAtOnce()
{
    const int painted = FreshPaint();
    QVERIFY(painted > 0);
    const QPoint centre(32, 32);
    QWheelEvent wheel(QPointF(centre), QPointF(viewport_->mapToGlobal(centre)), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(viewport_.get(), &wheel);
    QTRY_COMPARE_WITH_TIMEOUT(viewport_->paints, painted + 1, int(kInterval / 2));
}

void TestRepaintPacing::intervalIsTheScreensRefresh()
{
    viewport_->repaintPacer.SetInterval(0.0);
    const qreal rate = viewport_->windowHandle()->screen()->refreshRate();
    QCOMPARE(viewport_->repaintPacer.IntervalMs(), 1000.0 / (rate > 0 ? rate : 60.0));
}

void TestRepaintPacing::unchangedPictureDrawsNothing_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<bool>("paints");
    QTest::newRow("nothing") << Change([](VTOpenGLWidget&) {}) << false;
    QTest::newRow("camera") << Change([](VTOpenGLWidget& view) { view.position += QVector3D(0, 0, 1); }) << true;
    QTest::newRow("camera turned") << Change([](VTOpenGLWidget& view) { view.yaw += 0.5f; }) << true;
    QTest::newRow("background") << Change([](VTOpenGLWidget& view) { view.SetBackgroundColor(Qt::darkRed); }) << true;
    QTest::newRow("hot point shown") << Change([](VTOpenGLWidget& view) { view.ShowHotPoint(QVector3D(1, 2, 3), false, -1); })
                                     << true;
    QTest::newRow("hot point moved (undo command)")
        << Change([](VTOpenGLWidget& view) { view.hotPointOffset = QVector3D(4, 5, 6); }) << true;
    QTest::newRow("sphere shown") << Change([](VTOpenGLWidget& view) { view.showSphere = true; }) << true;
    QTest::newRow("mesh built") << Change([](VTOpenGLWidget& view) {
        // The mesh keeps the document it was built from, to build again in a new context.
        static StaticMesh mesh;
        if (mesh.vertices.isEmpty())
            mesh.vertices.append(new StaticVertex);
        view.model->BuildFromStaticMesh(&mesh);
    }) << true;
    QTest::newRow("pose matrices") << Change([](VTOpenGLWidget& view) {
        view.model->bones = QVector<QMatrix4x4>(2);
    }) << true;
}

void TestRepaintPacing::unchangedPictureDrawsNothing()
{
    QFETCH(Change, change);
    QFETCH(bool, paints);
    const int painted = FreshPaint();
    QVERIFY(painted > 0);
    // Requests over two whole intervals: none of them draws the same picture again.
    QElapsedTimer idle;
    idle.start();
    while (idle.elapsed() < 2 * kInterval) {
        UnchangedTick();
        QTest::qWait(5);
    }
    QCOMPARE(viewport_->paints, painted);
    QVERIFY(!viewport_->repaintPacer.Waiting());

    change(*viewport_);
    UnchangedTick();
    if (paints) {
        QTRY_COMPARE_WITH_TIMEOUT(viewport_->paints, painted + 1, int(kInterval / 2));
    } else {
        QTest::qWait(int(kInterval / 2));
        QCOMPARE(viewport_->paints, painted);
    }
}

void TestRepaintPacing::shownAnimationDrawsAtEveryRequest()
{
    // A mesh of one bone and an animation whose block fits it: the pose is worked out
    // while drawing, so the frame may differ however still the rest stands.
    SkinnedMesh mesh;
    mesh.nodes.append(new SkinnedMeshNode);
    AnimFile animation;
    animation.blocks.append(new AnimBlock);
    animation.blocks.first()->nodes.append(new AnimNode);
    animation.blocks.first()->frames = QVector<float>(10, 0.0f);
    const auto restore = qScopeGuard([mesh = gSkinnedMesh, file = gAnimFile, index = gAnimIndex] {
        gSkinnedMesh = mesh;
        gAnimFile = file;
        gAnimIndex = index;
    });
    gSkinnedMesh = &mesh;
    gAnimFile = &animation;
    gAnimIndex = 0;
    viewport_->isSkinned = true;
    viewport_->model->bones = QVector<QMatrix4x4>(1);

    for (int frame = 0; frame < 3; ++frame) {
        const int painted = FreshPaint();
        QVERIFY(painted > 0);
        QTest::qWait(int(kInterval) + 20);
        UnchangedTick();
        QTRY_COMPARE_WITH_TIMEOUT(viewport_->paints, painted + 1, int(kInterval / 2));
    }
}

int main(int argc, char** argv)
{
    vt::test::UseProgramSurfaceFormat();
    QApplication application(argc, argv);
    TestRepaintPacing test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_gl_repaintpacing.moc"
