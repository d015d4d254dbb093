// The viewport's arithmetic without GL or widgets: camera orientation and view matrix,
// mouse drags, key flight and smoothing choice; projection, the z-up turn, ground,
// marker and sphere placement; the tick's playback decisions and texts.

#include "viewport/camera.h"
#include "viewport/placement.h"
#include "viewport/playback.h"
#include "viewport/viewtick.h"

#include <QtTest>

namespace {

// The bound is strict and measures straight-line distance, so the errors of the three axes add up.
// A thousandth of a unit leaves room for float rounding at coordinates in the hundreds, such as
// the start camera's.
bool Near(const QVector3D& a, const QVector3D& b, float tolerance = 1e-3f)
{
    return (a - b).length() < tolerance;
}

QString Text(const QVector3D& v)
{
    return QStringLiteral("(%1, %2, %3)").arg(double(v.x())).arg(double(v.y())).arg(double(v.z()));
}

QMatrix4x4 Translation(float x, float y, float z)
{
    QMatrix4x4 m;
    m.translate(x, y, z);
    return m;
}

} // namespace

// No test keeps state in the object: each one builds its inputs locally and calls free functions,
// so tests and rows can run in any order or alone.
class TestViewMath : public QObject
{
    Q_OBJECT

private slots:
    void startCameraLooksAlongPlusZ();
    // Qt Test pairs a test with its table by name: dragMovesTargets_data() fills the rows, then
    // dragMovesTargets() runs once per row. Renaming one of a pair without the other leaves the
    // test without its data.
    void dragMovesTargets_data();
    void dragMovesTargets();
    void keyFlight_data();
    void keyFlight();
    void smoothingChoice_data();
    void smoothingChoice();
    void projectionTreatsHeightZeroAsOne();
    void zUpTurnsIntoYUp();
    void groundMovesDownOnly_data();
    void groundMovesDownOnly();
    void markerPlacement_data();
    void markerPlacement();
    void sphereFromTheRoot();
    void playbackTick_data();
    void playbackTick();
    void statusReadoutSwapsYAndZ();
};

// The forward vector is (0, 0, -1) while the view looks along +z: the view matrix looks from the
// tip of the forward vector back to the origin, so the line of sight runs against it.
void TestViewMath::startCameraLooksAlongPlusZ()
{
    QVERIFY(Near(CameraForward(kCameraStartYaw, kCameraStartPitch), QVector3D(0, 0, -1)));
    QVERIFY(Near(CameraRight(kCameraStartYaw, kCameraStartPitch), QVector3D(-1, 0, 0)));
    const QMatrix4x4 view = CameraViewMatrix(kCameraStartYaw, kCameraStartPitch, kCameraStartPosition);
    // The eye is the forward vector minus the start position, because the position moves the scene
    // and not the eye: (0, 0, -1) - (0, -300, 600) = (0, 300, -601).
    const QVector3D eye(0, 300, -601);
    QVERIFY(Near(view.map(eye), QVector3D()));
    // Ten units along +z lies straight ahead (camera space looks down -z).
    QVERIFY2(Near(view.map(eye + QVector3D(0, 0, 10)), QVector3D(0, 0, -10)),
             qPrintable(Text(view.map(eye + QVector3D(0, 0, 10)))));
}

// With speed 2, dx 10 and dy 5, the left button gives x = 0 - (-1 * 10 * 2) = 20 and z = 0 - (-1 *
// 5 * 2) = 10. With both buttons dy goes to the height instead.
void TestViewMath::dragMovesTargets_data()
{
    QTest::addColumn<bool>("left");
    QTest::addColumn<bool>("right");
    QTest::addColumn<float>("startPitch");
    QTest::addColumn<float>("dx");
    QTest::addColumn<float>("dy");
    QTest::addColumn<QVector3D>("position");
    QTest::addColumn<float>("yaw");
    QTest::addColumn<float>("pitch");
    // Camera at yaw 180, pitch 0: forward (0, 0, -1), right (-1, 0, 0); speed 2.
    QTest::newRow("left moves in the plane") << true << false << 0.f << 10.f << 5.f << QVector3D(20, 0, 10) << 350.f << 0.f;
    QTest::newRow("both move up and sideways") << true << true << 0.f << 10.f << 5.f << QVector3D(20, 10, 0) << 350.f << 0.f;
    // Looking takes half a degree per pixel and ignores speed: yaw 350 + 20 = 370 is not brought
    // back to 10, and pitch is 0 - 5.
    QTest::newRow("right looks, yaw unwrapped") << false << true << 0.f << -40.f << 10.f << QVector3D() << 370.f << -5.f;
    // The drag asks for 80 + 200 = 280 degrees and is cut to 89.
    QTest::newRow("pitch stops at 89") << false << true << 80.f << 0.f << -400.f << QVector3D() << 350.f << 89.f;
    QTest::newRow("pitch stops at -89") << false << true << -80.f << 0.f << 400.f << QVector3D() << 350.f << -89.f;
    QTest::newRow("middle button moves nothing") << false << false << 0.f << 10.f << 5.f << QVector3D() << 350.f << 0.f;
}

void TestViewMath::dragMovesTargets()
{
    QFETCH(bool, left);
    QFETCH(bool, right);
    QFETCH(float, startPitch);
    QFETCH(float, dx);
    QFETCH(float, dy);
    QFETCH(QVector3D, position);
    QFETCH(float, yaw);
    QFETCH(float, pitch);
    DragTargets targets;
    targets.yaw = 350;
    targets.pitch = startPitch;
    // The directions come from the yaw 180 and pitch 0 passed here, not from the target yaw of
    // 350. Steering by the targets would change the expected positions of the rows that move.
    ApplyDrag(targets, left, right, dx, dy, 2.0f, 180.0f, 0.0f);
    QVERIFY2(Near(targets.position, position), qPrintable(Text(targets.position)));
    QCOMPARE(targets.yaw, yaw);
    QCOMPARE(targets.pitch, pitch);
}

// Each letter is a held key and the capital S is Shift, so "ws" holds W and S while "wS" holds W
// and Shift.
void TestViewMath::keyFlight_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QVector3D>("moved");
    // Forward (0, 0, -1) and right (-1, 0, 0); speed 1.
    QTest::newRow("W") << "w" << QVector3D(0, 0, -1);
    QTest::newRow("S") << "s" << QVector3D(0, 0, 1);
    QTest::newRow("W with S is W") << "ws" << QVector3D(0, 0, -1);
    QTest::newRow("Shift triples") << "wS" << QVector3D(0, 0, -3);
    // D adds the negated right vector, -(-1, 0, 0) = (1, 0, 0), because the position shifts the
    // scene and not the eye.
    QTest::newRow("D") << "d" << QVector3D(1, 0, 0);
    QTest::newRow("D with A is D") << "da" << QVector3D(1, 0, 0);
    // The two axes are added without normalising, so a diagonal step is longer than a straight
    // one: its length is about 1.41 at speed 1.
    QTest::newRow("A and S") << "as" << QVector3D(-1, 0, 1);
    QTest::newRow("Shift alone") << "S" << QVector3D();
}

void TestViewMath::keyFlight()
{
    QFETCH(QString, keys);
    QFETCH(QVector3D, moved);
    FlightKeys flight;
    // QString::contains() is case-sensitive by default, which keeps the S key apart from Shift.
    flight.w = keys.contains('w');
    flight.s = keys.contains('s');
    flight.a = keys.contains('a');
    flight.d = keys.contains('d');
    flight.shift = keys.contains('S');
    // Starting away from the origin shows that the step is added to the position and does not
    // replace it.
    QVector3D position(5, 5, 5);
    // The return value tells whether a movement key was held, so Shift alone must give false.
    QCOMPARE(FlyByKeys(position, flight, 180.0f, 0.0f, 1.0f), !moved.isNull());
    QVERIFY2(Near(position - QVector3D(5, 5, 5), moved), qPrintable(Text(position)));
}

// Each row is compared with position (1, 2, 3), yaw 20 and pitch 0. A target yaw of 10 therefore
// differs in nearly every row, which shows when position takes precedence over look and when the
// look is ignored for want of the right button.
void TestViewMath::smoothingChoice_data()
{
    QTest::addColumn<bool>("left");
    QTest::addColumn<bool>("right");
    QTest::addColumn<QVector3D>("target");
    QTest::addColumn<float>("targetYaw");
    // The enum travels as an int, which Qt Test can store and print without a metatype
    // declaration.
    QTest::addColumn<int>("step");
    const QVector3D here(1, 2, 3);
    QTest::newRow("both, position differs") << true << true << QVector3D(1, 5, 3) << 10.f << int(SmoothingStep::Position);
    QTest::newRow("both, settled, look follows") << true << true << here << 10.f << int(SmoothingStep::Look);
    QTest::newRow("left, height ignored") << true << false << QVector3D(1, 5, 3) << 10.f << int(SmoothingStep::None);
    QTest::newRow("left, plane differs") << true << false << QVector3D(4, 2, 3) << 10.f << int(SmoothingStep::PositionXZ);
    QTest::newRow("right, look differs") << false << true << QVector3D(4, 2, 3) << 10.f << int(SmoothingStep::Look);
    // qFuzzyCompare() on floats allows a relative difference of one in 100,000, about 0.0002 at
    // 20, so a gap of 0.00001 counts as arrived.
    QTest::newRow("right, within fuzz") << false << true << here << 20.00001f << int(SmoothingStep::None);
    QTest::newRow("nothing held") << false << false << QVector3D(4, 2, 3) << 10.f << int(SmoothingStep::None);
}

void TestViewMath::smoothingChoice()
{
    QFETCH(bool, left);
    QFETCH(bool, right);
    QFETCH(QVector3D, target);
    QFETCH(float, targetYaw);
    QFETCH(int, step);
    QCOMPARE(int(ChooseSmoothing(left, right, QVector3D(1, 2, 3), target, 20.0f, targetYaw, 0.0f, 0.0f)), step);
}

// Matrices are compared with operator==, which has no tolerance, so the expected ones must be
// built with the very same angle, aspect and planes. Height 0 gives the aspect 640 / 1.
void TestViewMath::projectionTreatsHeightZeroAsOne()
{
    QMatrix4x4 expected;
    expected.perspective(90.0f, 640.0f, 5.12f, 100000.0f);
    QCOMPARE(ProjectionMatrix(640, 0), expected);
    QMatrix4x4 wide;
    wide.perspective(90.0f, float(800.0 / 600.0), 5.12f, 100000.0f);
    QCOMPARE(ProjectionMatrix(800, 600), wide);
}

// The turn maps (x, y, z) to (-x, z, y). Negating x along with the swap keeps it a rotation; the
// swap alone would mirror the model. The gizmo adds a scale of 2 to the same turn.
void TestViewMath::zUpTurnsIntoYUp()
{
    QVERIFY(Near(BaseModelMatrix().map(QVector3D(1, 2, 3)), QVector3D(-1, 3, 2)));
    QVERIFY(Near(GizmoMatrix().map(QVector3D(1, 2, 3)), QVector3D(-2, 6, 4)));
}

void TestViewMath::groundMovesDownOnly_data()
{
    QTest::addColumn<float>("lowestZ");
    QTest::addColumn<float>("height");
    QTest::newRow("above the floor") << 12.f << 0.f;
    QTest::newRow("at the floor") << 0.f << 0.f;
    QTest::newRow("below the floor") << -50.f << -50.f;
}

// The quad's z = 1 becomes y = 1 after the turn, and the height is added to that: a lowest point
// of -50 puts the ground at y = -49, while 12 leaves it at 1.
void TestViewMath::groundMovesDownOnly()
{
    QFETCH(float, lowestZ);
    QFETCH(float, height);
    // The ground quad lies at z = 1 of its own geometry.
    QVERIFY(Near(GroundMatrix(lowestZ).map(QVector3D(0, 0, 1)), QVector3D(0, height + 1, 0)));
}

void TestViewMath::markerPlacement_data()
{
    QTest::addColumn<int>("boneCount");
    QTest::addColumn<bool>("usesBoneMatrix");
    QTest::addColumn<int>("bone");
    QTest::addColumn<QVector3D>("placed");
    // Bone 0 stands at (10, 20, 30), bone 1 at (1, 2, 3) turned 90 degrees about z;
    // the offset is (1, 2, 3). Where the marker's origin lands:
    QTest::newRow("root-relative") << 2 << true << -1 << QVector3D(9, 18, 3);
    QTest::newRow("root-relative without bones") << 0 << true << -1 << QVector3D(-1, -2, 3);
    // The quarter turn takes the offset (1, 2, 3) to (-2, 1, 3) before the bone's position is
    // added.
    QTest::newRow("through the bone's matrix") << 2 << true << 1 << QVector3D(1 - 2, 2 + 1, 3 + 3);
    // Only the bone's position counts here, not its turn: x and y are subtracted, 1 - 1 and 2 - 2,
    // while z is added, 3 + 3.
    QTest::newRow("from the bone's position") << 2 << false << 1 << QVector3D(0, 0, 6);
    QTest::newRow("no bone: the offset itself") << 2 << false << -1 << QVector3D(1, 2, 3);
    QTest::newRow("unknown bone: the offset itself") << 2 << false << 2 << QVector3D(1, 2, 3);
    // The pose has bones 0 and 1, so index 2 must be caught before the list is read, on both the
    // matrix and the position path.
    QTest::newRow("matrix of a bone past the pose") << 2 << true << 2 << QVector3D(1, 2, 3);
}

void TestViewMath::markerPlacement()
{
    QFETCH(int, boneCount);
    QFETCH(bool, usesBoneMatrix);
    QFETCH(int, bone);
    QFETCH(QVector3D, placed);
    QMatrix4x4 turned = Translation(1, 2, 3);
    // rotate() multiplies from the right, so a point is turned first and then moved, and the
    // bone's own origin stays at (1, 2, 3).
    turned.rotate(90, 0, 0, 1);
    const QVector<QMatrix4x4> bones = QVector<QMatrix4x4>{Translation(10, 20, 30), turned}.mid(0, boneCount);
    const QMatrix4x4 marker = MarkerMatrix(QMatrix4x4(), bones, usesBoneMatrix, bone, QVector3D(1, 2, 3));
    QVERIFY2(Near(marker.map(QVector3D()), placed), qPrintable(Text(marker.map(QVector3D()))));
    // The base matrix comes first.
    const QMatrix4x4 based = MarkerMatrix(BaseModelMatrix(), bones, usesBoneMatrix, bone, QVector3D(1, 2, 3));
    QVERIFY(Near(based.map(QVector3D()), BaseModelMatrix().map(placed)));
}

// The centre follows the marker's root-relative rule, (9, 18, 3), and the radius 2 carries the
// unit point on x to 11. Without bones the root counts as the origin: -1 + 2 = 1.
void TestViewMath::sphereFromTheRoot()
{
    const QVector<QMatrix4x4> bones{Translation(10, 20, 30)};
    const QMatrix4x4 sphere = SphereMatrix(QMatrix4x4(), bones, QVector3D(1, 2, 3), 2.0f);
    QVERIFY(Near(sphere.map(QVector3D(1, 0, 0)), QVector3D(11, 18, 3)));
    const QMatrix4x4 noPose = SphereMatrix(QMatrix4x4(), {}, QVector3D(1, 2, 3), 2.0f);
    QVERIFY(Near(noPose.map(QVector3D(1, 0, 0)), QVector3D(1, -2, 3)));
}

// A tick adds dt = 0.25 only in mode 1, with a block that fits and has more than one frame. The
// label is written when the frame or the mode differs from what was last shown; -1 matches no
// frame and so forces a write.
void TestViewMath::playbackTick_data()
{
    QTest::addColumn<bool>("fits");
    QTest::addColumn<int>("frames");
    QTest::addColumn<float>("speed");
    QTest::addColumn<int>("mode");
    QTest::addColumn<float>("time");
    QTest::addColumn<int>("lastFrame");
    QTest::addColumn<int>("lastMode");
    QTest::addColumn<float>("newTime");
    QTest::addColumn<QString>("label");  // empty: nothing written
    QTest::newRow("single frame does not advance") << true << 1 << 15.f << 1 << 0.f << -1 << -1 << 0.f << "Frame:    0 / 0";
    QTest::newRow("playing advances") << true << 31 << 15.f << 1 << 0.75f << -1 << -1 << 1.0f << "Frame:   15 / 30";
    QTest::newRow("stopped keeps the time") << true << 31 << 15.f << 2 << 1.0f << -1 << -1 << 1.0f << "Frame:   15 / 30";
    QTest::newRow("past the last shows the last") << true << 31 << 15.f << 2 << 3.0f << -1 << -1 << 3.0f << "Frame:   30 / 30";
    // At the raised speed of 1, 2.6 seconds show as frame 3, so the frame is not truncated. The
    // given speed of 0.5 would reach only 1.3.
    QTest::newRow("speed below 1 counts as 1") << true << 31 << 0.5f << 2 << 2.6f << -1 << -1 << 2.6f << "Frame:    3 / 30";
    QTest::newRow("initial pose") << true << 31 << 15.f << 0 << 0.f << -1 << -1 << 0.f << "Initial Pose";
    QTest::newRow("same frame and mode: no write") << true << 31 << 15.f << 2 << 1.0f << 15 << 2 << 1.0f << "";
    QTest::newRow("mode change rewrites") << true << 31 << 15.f << 1 << 0.75f << 15 << 2 << 1.0f << "Frame:   15 / 30";
    QTest::newRow("no frames") << true << 0 << 15.f << 1 << 0.f << -1 << -1 << 0.f << "Frame:    0 / 0";
    QTest::newRow("does not fit") << false << 31 << 15.f << 1 << 0.5f << 3 << 1 << 0.5f << "Invalid Animation";
    // The -2 is what a tick remembers after writing the invalid text, so the text is not written
    // again.
    QTest::newRow("does not fit, already shown") << false << 31 << 15.f << 1 << 0.5f << -2 << 1 << 0.5f << "";
}

void TestViewMath::playbackTick()
{
    QFETCH(bool, fits);
    QFETCH(int, frames);
    QFETCH(float, speed);
    QFETCH(int, mode);
    QFETCH(float, time);
    QFETCH(int, lastFrame);
    QFETCH(int, lastMode);
    QFETCH(float, newTime);
    QFETCH(QString, label);
    PlaybackTickInput input;
    input.animationFits = fits;
    input.frames = frames;
    input.speed = speed;
    input.playMode = mode;
    input.time = time;
    input.dt = 0.25f;
    input.lastShownFrame = lastFrame;
    input.lastShownMode = lastMode;
    const PlaybackTickOutput output = AdvancePlayback(input);
    QCOMPARE(output.time, newTime);
    QCOMPARE(output.writeLabel, !label.isEmpty());
    QCOMPARE(output.label, label);
    if (output.writeLabel) {
        // PlaybackFrame() gets no frame count, so the remembered frame is not capped as the label
        // is: time 3 at speed 15 is frame 45, shown as 30.
        QCOMPARE(output.lastShownFrame, fits ? PlaybackFrame(newTime, speed) : kInvalidAnimationShown);
        if (fits)
            QCOMPARE(output.lastShownMode, mode);
    } else {
        // A tick that writes nothing must leave the memory of the last write as it was, or the
        // next comparison would be made against a frame never shown.
        QCOMPARE(output.lastShownFrame, lastFrame);
    }
}

// Y shows the stored z and Z the stored y, as in the documents' z-up frame; signs stay as they are
// and six decimals are printed.
void TestViewMath::statusReadoutSwapsYAndZ()
{
    QCOMPARE(StatusReadout(kCameraStartPosition), QStringLiteral("X: 0.000000 Y: 600.000000 Z: -300.000000"));
    QCOMPARE(StatusReadout(QVector3D(-1.5f, 2, 3.25f)), QStringLiteral("X: -1.500000 Y: 3.250000 Z: 2.000000"));
}

QTEST_MAIN(TestViewMath)
#include "tst_viewmath.moc"
