// The fly camera driven by real Qt events on a shown viewport, with the tick run on an
// injected clock: capture and release, drags, the pitch limit, wheel steps, keys with
// Shift and opposite keys, key repeat, and letting go when the focus or the window goes.

#include "app/mainwindow.h"
#include "glfixture.h"
#include "testsupport.h"
#include "viewport/camera.h"
#include "viewport/vtopenglwidget.h"

#include <QApplication>
#include <QLineEdit>
#include <QtTest>

namespace {

// Sizes the square viewport, and with it the centre (100, 100) that the capture is expected to
// measure mouse moves from.
constexpr int kSize = 200;
const QPoint kCentre(kSize / 2, kSize / 2);

// The event is delivered synchronously, so a test can read the viewport's state on the next line.
// button is the one that changed and held the state after the change: a press includes its own
// button, a release leaves it out, and a move passes NoButton. The global position has to match
// the local one, because the viewport saves it on capture.
void Send(QWidget* widget, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, QPoint at = kCentre)
{
    QMouseEvent event(type, at, widget->mapToGlobal(at), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

// Returns whether the event was taken. A wheel event starts out accepted, so false means that the
// handler ignored it. Only the angle delta is filled in; the pixel delta stays null.
bool Wheel(QWidget* widget, QPoint delta)
{
    QWheelEvent event(QPointF(kCentre), QPointF(widget->mapToGlobal(kCentre)), QPoint(), delta, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(widget, &event);
    return event.isAccepted();
}

// An absolute tolerance: two points are near when they lie less than 0.001 apart, whatever their
// size.
bool Near(const QVector3D& a, const QVector3D& b)
{
    return (a - b).length() < 1e-3f;
}

// A macro rather than a function, so that a failure is reported at the caller's line and returns
// from the test itself. It evaluates actual several times, so pass nothing with side effects.
#define QCOMPARE_NEAR(actual, expected)                                                         \
    QVERIFY2(Near(actual, expected), qPrintable(QStringLiteral("%1, %2, %3")                      \
                                                    .arg(double((actual).x()))                    \
                                                    .arg(double((actual).y()))                    \
                                                    .arg(double((actual).z()))))

// The modifier state is left empty even for Shift. A test that wants Shift sends Key_Shift as a
// key of its own, and the viewport has to remember it.
bool Key(QWidget* widget, QEvent::Type type, int key, bool repeat = false)
{
    QKeyEvent event(type, key, Qt::NoModifier, QString(), repeat);
    QCoreApplication::sendEvent(widget, &event);
    return event.isAccepted();
}

} // namespace

// The window is made once and shared, while the viewport is new for each test function and each
// data row. A test may therefore leave keys, buttons or targets in any state, but changes to the
// window last into the tests after it.
class TestViewportInput : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { delete window_; }
    void init();
    void cleanup();
    void anyButtonCapturesUntilItIsReleased();
    void pitchStaysWithinTheLimit();
    void rightDragSmoothsTheLookFromTheSecondTick();
    void leftDragMovesInThePlaneAndStopsTheKeys();
    void wheelMovesOneStepPerEvent();
    void keysFlyPerTick_data();
    void keysFlyPerTick();
    void repeatsAndOtherKeys();
    void cKeyResetsTheCamera();
    void focusLossAndDeactivationLetGo();

private:
    // Moves the clock on before the tick and hands over the same value that the injected clock
    // returns, so both sources of time agree.
    void Tick() { viewport_->Tick(now_ += 0.01f); }

    // Declared as a member, so it exists before initTestCase makes the window and outlives the
    // window's deletion in cleanupTestCase.
    vt::test::TemporarySettings settings_;
    MainWindow* window_ = nullptr;
    VTOpenGLWidget* viewport_ = nullptr;
    // Not reset between tests: time only moves forward, also across viewports.
    float now_ = 0.0f;
};

void TestViewportInput::initTestCase()
{
    settings_.SeedFolders();
    window_ = new MainWindow;
    // The expected distances rest on this value: one key tick or wheel event is 2 units, and ten
    // pixels of left drag are 20.
    window_->cameraSpeed = 2.0f;
}

void TestViewportInput::init()
{
    // Without a parent the viewport is a window of its own, which can be exposed, activated and
    // focused.
    viewport_ = new VTOpenGLWidget(nullptr);
    // The lambda reads now_ at each call, so an event handled between two ticks sees the time of
    // the last tick.
    viewport_->SetClock([this] { return now_; });
    viewport_->setFocusPolicy(Qt::WheelFocus);
    viewport_->resize(kSize, kSize);
    viewport_->show();
    // If the window does not appear, init returns here and Qt Test does not run the test function.
    QVERIFY(QTest::qWaitForWindowExposed(viewport_));
    vt::test::KeepGraphicsDriversLoaded();
    viewport_->activateWindow();
    viewport_->setFocus();
    // One tick up front, so that the first tick inside a test is not the first one of the
    // viewport's life.
    Tick();
}

void TestViewportInput::cleanup()
{
    delete viewport_;
    viewport_ = nullptr;
}

void TestViewportInput::anyButtonCapturesUntilItIsReleased()
{
    // Pressed away from the centre on purpose: the capture centre (100, 100) and the saved cursor
    // position, the global form of (30, 40), can then not be mistaken for each other.
    Send(viewport_, QEvent::MouseButtonPress, Qt::MiddleButton, Qt::MiddleButton, QPoint(30, 40));
    QVERIFY(viewport_->captured);
    QCOMPARE(viewport_->cursor().shape(), Qt::BlankCursor);
    QCOMPARE(viewport_->captureCentre, kCentre);
    QCOMPARE(viewport_->savedCursorPos, viewport_->mapToGlobal(QPoint(30, 40)));
    // Moves before the capture's first tick are dropped whatever the button. Ticking first makes
    // sure that the unchanged targets below are due to the middle button alone.
    Tick();
    Tick();
    Send(viewport_, QEvent::MouseMove, Qt::NoButton, Qt::MiddleButton, kCentre + QPoint(50, 50));
    Send(viewport_, QEvent::MouseButtonRelease, Qt::MiddleButton, Qt::NoButton);
    QVERIFY(!viewport_->captured);
    QCOMPARE(viewport_->cursor().shape(), Qt::ArrowCursor);
    // The middle button moves nothing.
    QCOMPARE_NEAR(viewport_->targetPosition, kCameraStartPosition);
    QCOMPARE(viewport_->targetYaw, kCameraStartYaw);
    QCOMPARE(viewport_->targetPitch, kCameraStartPitch);
}

void TestViewportInput::pitchStaysWithinTheLimit()
{
    Send(viewport_, QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton);
    // Moves before the capture's first tick change no target.
    Send(viewport_, QEvent::MouseMove, Qt::NoButton, Qt::RightButton, kCentre + QPoint(0, 80));
    QCOMPARE(viewport_->targetPitch, 0.0f);
    Tick();
    // Each move is measured from the centre, not from the move before, so the same position counts
    // ten times. At half a unit per pixel, -100 pixels add 50 to the yaw each time, 500 in all.
    for (int i = 0; i < 10; ++i)
        Send(viewport_, QEvent::MouseMove, Qt::NoButton, Qt::RightButton, kCentre + QPoint(-100, 90));
    QCOMPARE(viewport_->targetPitch, -kPitchLimit);
    // Yaw is not wrapped.
    QCOMPARE(viewport_->targetYaw, kCameraStartYaw + 10 * 50.0f);
    // The same distance back up ends at the upper limit and not at the start, because the clamp
    // drops the excess of each move instead of saving it up.
    for (int i = 0; i < 10; ++i)
        Send(viewport_, QEvent::MouseMove, Qt::NoButton, Qt::RightButton, kCentre + QPoint(0, -90));
    QCOMPARE(viewport_->targetPitch, kPitchLimit);
}

void TestViewportInput::rightDragSmoothsTheLookFromTheSecondTick()
{
    Send(viewport_, QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton);
    Tick();  // the capture's first tick: no smoothing yet
    // 40 pixels to the left are +20 of yaw. The move sets the target alone; the camera's own yaw
    // waits for the next tick.
    Send(viewport_, QEvent::MouseMove, Qt::NoButton, Qt::RightButton, kCentre + QPoint(-40, 0));
    QCOMPARE(viewport_->yaw, kCameraStartYaw);
    QCOMPARE(viewport_->targetYaw, kCameraStartYaw + 20);
    Tick();
    const float first = viewport_->yaw;
    QVERIFY(first > kCameraStartYaw && first < kCameraStartYaw + 20);
    // 200 ticks give the smoothing time to settle. QCOMPARE on floats allows a small relative
    // difference, so the yaw need not match to the last bit.
    for (int i = 0; i < 200; ++i)
        Tick();
    QCOMPARE(viewport_->yaw, kCameraStartYaw + 20);
    // A press of the other button re-synchronises the targets with the camera.
    viewport_->targetPosition = QVector3D(1, 2, 3);
    Send(viewport_, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton | Qt::RightButton);
    QCOMPARE(viewport_->targetPosition, viewport_->position);
    // The right button is still down, so the capture has to survive this release and end with the
    // next one.
    Send(viewport_, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::RightButton);
    QVERIFY(viewport_->captured);
    Send(viewport_, QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton);
    QVERIFY(!viewport_->captured);
}

void TestViewportInput::leftDragMovesInThePlaneAndStopsTheKeys()
{
    Send(viewport_, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
    Tick();
    // At speed 2, 10 pixels to the right shift the target by 20 in x and 5 pixels down by 10 in z.
    // The height does not change.
    Send(viewport_, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, kCentre + QPoint(10, 5));
    // Forward (0, 0, -1), right (-1, 0, 0), speed 2.
    QCOMPARE_NEAR(viewport_->targetPosition, kCameraStartPosition + QVector3D(20, 0, 10));
    // The press is recorded although it has no effect yet: after the left button goes up, the next
    // tick flies 2 units forward without a new press.
    Key(viewport_, QEvent::KeyPress, Qt::Key_W);
    for (int i = 0; i < 300; ++i)
        Tick();
    // Only the smoothing moved the camera: W is disabled while the left button is held.
    QVERIFY((viewport_->position - viewport_->targetPosition).length() < 1e-3f);
    Send(viewport_, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
    const QVector3D before = viewport_->position;
    Tick();
    QCOMPARE_NEAR(viewport_->position, before + QVector3D(0, 0, -2));
}

void TestViewportInput::wheelMovesOneStepPerEvent()
{
    // No tick is needed, as the handler moves the camera at once. Only the sign of the delta
    // counts: 120 and 15 both give 2 units forward, and -480 gives 2 back, not 8.
    QVERIFY(Wheel(viewport_, QPoint(0, 120)));
    QCOMPARE_NEAR(viewport_->position, kCameraStartPosition + QVector3D(0, 0, -2));
    QVERIFY(Wheel(viewport_, QPoint(0, 15)));
    QCOMPARE_NEAR(viewport_->position, kCameraStartPosition + QVector3D(0, 0, -4));
    QVERIFY(Wheel(viewport_, QPoint(0, -480)));
    QCOMPARE_NEAR(viewport_->position, kCameraStartPosition + QVector3D(0, 0, -2));
    // A purely horizontal turn is neither taken nor turned into a move.
    QVERIFY(!Wheel(viewport_, QPoint(120, 0)));
    QCOMPARE_NEAR(viewport_->position, kCameraStartPosition + QVector3D(0, 0, -2));
    // The wheel moves the camera, not its target.
    QCOMPARE_NEAR(viewport_->targetPosition, kCameraStartPosition);
}

void TestViewportInput::keysFlyPerTick_data()
{
    // The keys are pressed in the listed order, and step is the move expected from one tick.
    QTest::addColumn<QVector<int>>("keys");
    QTest::addColumn<QVector3D>("step");
    QTest::newRow("W") << QVector<int>{Qt::Key_W} << QVector3D(0, 0, -2);
    // Shift triples the step, from 2 to 6.
    QTest::newRow("Shift with W") << QVector<int>{Qt::Key_Shift, Qt::Key_W} << QVector3D(0, 0, -6);
    // In both rows with opposite keys the one that wins is pressed last. The two neither cancel
    // out nor add up.
    QTest::newRow("W with S is W") << QVector<int>{Qt::Key_S, Qt::Key_W} << QVector3D(0, 0, -2);
    QTest::newRow("D with A is D") << QVector<int>{Qt::Key_A, Qt::Key_D} << QVector3D(2, 0, 0);
    QTest::newRow("A") << QVector<int>{Qt::Key_A} << QVector3D(-2, 0, 0);
}

void TestViewportInput::keysFlyPerTick()
{
    QFETCH(QVector<int>, keys);
    QFETCH(QVector3D, step);
    for (int key : keys)
        QVERIFY(Key(viewport_, QEvent::KeyPress, key));
    // Two ticks give exactly two steps, -12 in z for Shift with W: key flight starts at full speed
    // on the first tick, without smoothing.
    Tick();
    Tick();
    QCOMPARE_NEAR(viewport_->position, kCameraStartPosition + 2 * step);
    for (int key : keys)
        Key(viewport_, QEvent::KeyRelease, key);
    // A tick after the release must add nothing, so the flight has no run-out.
    Tick();
    QCOMPARE_NEAR(viewport_->position, kCameraStartPosition + 2 * step);
}

void TestViewportInput::repeatsAndOtherKeys()
{
    // Auto-repeat must not count as a change of the key. A repeated press alone does not start the
    // flight, and a repeated release, which Qt can send while the key is still down, does not stop
    // it.
    Key(viewport_, QEvent::KeyPress, Qt::Key_W, true);
    QVERIFY(!viewport_->keyW);
    Key(viewport_, QEvent::KeyPress, Qt::Key_W);
    Key(viewport_, QEvent::KeyRelease, Qt::Key_W, true);
    QVERIFY(viewport_->keyW);
    // Any other key is left to the parents.
    QVERIFY(!Key(viewport_, QEvent::KeyPress, Qt::Key_Q));
    QVERIFY(!Key(viewport_, QEvent::KeyRelease, Qt::Key_Q));
}

void TestViewportInput::cKeyResetsTheCamera()
{
    viewport_->position = viewport_->targetPosition = QVector3D(1, 2, 3);
    viewport_->yaw = viewport_->targetYaw = 10;
    viewport_->pitch = viewport_->targetPitch = 20;
    // Set to a value that a reset to zero would destroy: C restores position and angles but leaves
    // the smoothing velocity as it is.
    viewport_->yawVelocity = 5;
    Key(viewport_, QEvent::KeyPress, Qt::Key_C);
    QCOMPARE_NEAR(viewport_->position, kCameraStartPosition);
    QCOMPARE_NEAR(viewport_->targetPosition, kCameraStartPosition);
    QCOMPARE(viewport_->yaw, kCameraStartYaw);
    QCOMPARE(viewport_->targetPitch, kCameraStartPitch);
    QCOMPARE(viewport_->yawVelocity, 5.0f);
}

void TestViewportInput::focusLossAndDeactivationLetGo()
{
    // The second window takes over the activation at the end. The line edit is declared after its
    // parent and so is destroyed first, which keeps the parent from deleting a stack object.
    QWidget other;
    QLineEdit field(&other);
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    // Each event has to let go by itself, so the keys and the button are pressed again for the
    // second pass.
    for (const bool byFocus : {true, false}) {
        viewport_->activateWindow();
        viewport_->setFocus();
        // The window system grants activation with a delay, hence the retrying check.
        QTRY_VERIFY(viewport_->hasFocus());
        Key(viewport_, QEvent::KeyPress, Qt::Key_W);
        Key(viewport_, QEvent::KeyPress, Qt::Key_Shift);
        Send(viewport_, QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton);
        QVERIFY(viewport_->captured && viewport_->keyW);
        if (byFocus) {
            // Sent directly, the event runs the viewport's handler but does not move Qt's real
            // focus.
            QFocusEvent focusOut(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
            QCoreApplication::sendEvent(viewport_, &focusOut);
        } else {
            QEvent deactivate(QEvent::WindowDeactivate);
            QCoreApplication::sendEvent(viewport_, &deactivate);
        }
        QVERIFY(!viewport_->keyW && !viewport_->keyShift && !viewport_->rightHeld);
        QVERIFY(!viewport_->captured);
        QCOMPARE(viewport_->cursor().shape(), Qt::ArrowCursor);
        const QVector3D before = viewport_->position;
        Tick();
        // QVector3D compares exactly here: neither a key nor leftover smoothing may move the
        // camera at all.
        QCOMPARE(viewport_->position, before);
    }
    // And a real change of window does the same.
    Key(viewport_, QEvent::KeyPress, Qt::Key_D);
    other.activateWindow();
    field.setFocus();
    // Waits for the real focus change, which must have cleared the key by the time the focus is
    // gone.
    QTRY_VERIFY(!viewport_->hasFocus());
    QVERIFY(!viewport_->keyD);
}

int main(int argc, char** argv)
{
    // Set before the application object exists, since Qt needs a default surface format that early
    // on some platforms. The test object comes last, so it is destroyed before the application.
    vt::test::UseProgramSurfaceFormat();
    QApplication application(argc, argv);
    TestViewportInput test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_gl_viewportinput.moc"
