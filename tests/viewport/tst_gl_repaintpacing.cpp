// The tick's repaint requests on a shown viewport: a burst within one refresh interval
// of the last frame gives one frame, at the end of the interval; a request after a whole
// interval paints at once; a wheel step still paints at once; the interval is the
// screen's. A long interval keeps the timing clear of a busy machine.

#include "glfixture.h"
#include "testsupport.h"
#include "viewport/vtopenglwidget.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScreen>
#include <QWheelEvent>
#include <QtTest>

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

} // namespace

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

private:
    // A frame drawn now; the count after it, or -1 when none came.
    int FreshPaint();
    // A tick that asks for a frame, as selecting a surface does.
    void RequestingTick() { viewport_->SetSelectedSurface(-1), viewport_->Tick(0.0f); }

    std::unique_ptr<CountingViewport> viewport_;
};

void TestRepaintPacing::init()
{
    viewport_ = std::make_unique<CountingViewport>(nullptr);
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

int main(int argc, char** argv)
{
    vt::test::UseProgramSurfaceFormat();
    QApplication application(argc, argv);
    TestRepaintPacing test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_gl_repaintpacing.moc"
