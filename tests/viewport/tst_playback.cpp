// Frame selection of pose sampling as a table: frame, next frame, fraction and the new
// playback time from frame count, speed, loop frame, time, play mode and loop button,
// including the end of a block, the loop frame, and times and speeds that are not
// usable; the root yaw and the track's displayed frame.

#include "viewport/playback.h"

#include <QtTest>

#include <cmath>
#include <limits>

// Lets the enum travel through QVariant, which the test table's columns use. It has to stand at
// global scope, before the first addColumn or QFETCH with this type.
Q_DECLARE_METATYPE(FrameChoice::Kind)

class TestPlayback : public QObject
{
    Q_OBJECT

private slots:
    void selectFrame_data();
    void selectFrame();
    void rootYawTurnsAboutUp();
    void displayedFrame_data();
    void displayedFrame();
};

void TestPlayback::selectFrame_data()
{
    QTest::addColumn<int>("frames");
    QTest::addColumn<float>("speed");
    QTest::addColumn<int>("loopFrame");
    QTest::addColumn<float>("time");
    QTest::addColumn<int>("playMode");
    QTest::addColumn<bool>("loop");
    QTest::addColumn<FrameChoice::Kind>("kind");
    QTest::addColumn<int>("frame");
    QTest::addColumn<int>("next");
    QTest::addColumn<float>("fraction");
    QTest::addColumn<float>("newTime");

    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const auto S = FrameChoice::Sampled;
    // A block of 11 frames at speed 10 lasts 1 s; its loop frame is 4.
    QTest::newRow("inside the block") << 11 << 10.f << 4 << 0.25f << 1 << false << S << 2 << 3 << 0.5f << 0.25f;
    // The time past the end is dropped: playback goes on at loop frame / speed = 4 / 10 = 0.4, not
    // at 0.4 plus the excess of 0.2.
    QTest::newRow("past the end jumps to the loop frame") << 11 << 10.f << 4 << 1.2f << 1 << false << S << 4 << 5 << 0.f << 0.4f;
    // There is no frame after 10, so next stays on it.
    QTest::newRow("loop frame on the last frame") << 11 << 10.f << 10 << 1.2f << 1 << false << S << 10 << 10 << 0.f << 1.0f;
    // Frame 11 does not exist in a block of 0 to 10, so the time wraps over the length of the
    // block instead: 1.2 - 1.0 = 0.2, which is frame 2.
    QTest::newRow("loop frame past the block wraps") << 11 << 10.f << 11 << 1.2f << 1 << false << S << 2 << 3 << 0.f << 0.2f;
    // The loop button overrides the loop frame. Two whole blocks are taken off 2.5, leaving 0.5
    // and frame 5.
    QTest::newRow("force loop wraps over the block") << 11 << 10.f << 4 << 2.5f << 1 << true << S << 5 << 6 << 0.f << 0.5f;
    // In play mode 2 the time comes back unchanged even past the end; only the frame is held at
    // the last one.
    QTest::newRow("stopped past the end holds the last") << 11 << 10.f << 4 << 2.5f << 2 << false << S << 10 << 10 << 0.f << 2.5f;
    QTest::newRow("stopped with force loop holds too") << 11 << 10.f << 4 << 2.5f << 2 << true << S << 10 << 10 << 0.f << 2.5f;
    QTest::newRow("stopped inside the block") << 11 << 10.f << 4 << 0.55f << 2 << false << S << 5 << 6 << 0.5f << 0.55f;
    // At speed 1 the block lasts 10 s, so 2.5 lies inside it, at frame 2 and a half. The next
    // three rows replace their speed in the same way.
    QTest::newRow("speed below 1 plays at 1") << 11 << 0.5f << 4 << 2.5f << 1 << false << S << 2 << 3 << 0.5f << 2.5f;
    QTest::newRow("speed 0 plays at 1") << 11 << 0.f << 4 << 2.5f << 1 << false << S << 2 << 3 << 0.5f << 2.5f;
    QTest::newRow("infinite speed plays at 1") << 11 << inf << 4 << 2.5f << 1 << false << S << 2 << 3 << 0.5f << 2.5f;
    QTest::newRow("speed NaN plays at 1") << 11 << nan << 4 << 2.5f << 1 << false << S << 2 << 3 << 0.5f << 2.5f;
    QTest::newRow("negative time restarts") << 11 << 10.f << 4 << -3.f << 1 << false << S << 0 << 1 << 0.f << 0.f;
    QTest::newRow("NaN time restarts") << 11 << 10.f << 4 << nan << 1 << false << S << 0 << 1 << 0.f << 0.f;
    // The restart also applies in play mode 2, where a finite time past the end would be kept.
    QTest::newRow("infinite time restarts") << 11 << 10.f << 4 << inf << 2 << false << S << 0 << 1 << 0.f << 0.f;
    // 1.7 s less one float step lands on the last frame of 18 at speed 10: next stays in.
    QTest::newRow("just below the end") << 18 << 10.f << 40 << std::nextafter(1.7f, 0.f) << 1 << false << S << 17 << 17 << 1.f << std::nextafter(1.7f, 0.f);
    // With fewer than two frames there is nothing to blend, and the time passes through untouched.
    QTest::newRow("single frame: initial pose") << 1 << 10.f << 0 << 5.f << 1 << false << FrameChoice::Initial << 0 << 0 << 0.f << 5.f;
    QTest::newRow("no frames: nothing") << 0 << 10.f << 0 << 5.f << 1 << false << FrameChoice::Nothing << 0 << 0 << 0.f << 5.f;
}

void TestPlayback::selectFrame()
{
    QFETCH(int, frames);
    QFETCH(float, speed);
    QFETCH(int, loopFrame);
    QFETCH(float, time);
    QFETCH(int, playMode);
    QFETCH(bool, loop);
    QFETCH(FrameChoice::Kind, kind);
    QFETCH(int, frame);
    QFETCH(int, next);
    QFETCH(float, fraction);
    QFETCH(float, newTime);
    FrameQuery query;
    query.frames = frames;
    query.speed = speed;
    query.loopFrame = loopFrame;
    query.time = time;
    query.playMode = playMode;
    query.loop = loop;
    const FrameChoice choice = SelectFrame(query);
    QCOMPARE(choice.kind, kind);
    QCOMPARE(choice.frame, frame);
    QCOMPARE(choice.next, next);
    // The fraction matters only for a blend of two different frames. When frame and next are
    // equal, any fraction gives the same pose, so it is not compared.
    QVERIFY2(std::abs(choice.fraction - fraction) < 1e-4f || kind != FrameChoice::Sampled || frame == next,
             qPrintable(QString::number(double(choice.fraction))));
    // The new time is checked for every kind, since it is handed back even when nothing is
    // sampled.
    QVERIFY2(std::abs(choice.time - newTime) < 1e-6f, qPrintable(QString::number(double(choice.time))));
}

void TestPlayback::rootYawTurnsAboutUp()
{
    const QVector<float> yaw{0, 0, 0, 0.5f};
    const QVector3D angles = RootYaw(yaw, 2, 3, 0.5f).toEulerAngles();
    // Halfway from 0 to 0.5 rad is 0.25 rad, or 14.32 degrees. The turn about z has the opposite
    // sign of the yaw value.
    QVERIFY(std::abs(angles.z() + 14.32f) < 0.01f);
    QVERIFY(std::abs(angles.x()) < 1e-4f && std::abs(angles.y()) < 1e-4f);
    // With both frames on 3 the full 0.5 rad remains, 28.65 degrees.
    QCOMPARE(RootYaw(yaw, 3, 3, 0.f).toEulerAngles().z(), -28.647890f);
    // Frames outside the list turn nothing.
    QCOMPARE(RootYaw(yaw, 7, -1, 0.5f), QQuaternion());
}

void TestPlayback::displayedFrame_data()
{
    QTest::addColumn<float>("time");
    QTest::addColumn<float>("speed");
    QTest::addColumn<int>("frame");
    QTest::newRow("one second at 15") << 1.0f << 15.f << 15;
    QTest::newRow("rounds to nearest") << 0.49f << 1.f << 0;
    // 2.6 times a speed of 1 rounds up to 3; the given speed of 0.5 would have led to 1.
    QTest::newRow("speed below 1 counts as 1") << 2.6f << 0.5f << 3;
    // The product is far beyond an int, so the result is capped at a thousand million before the
    // conversion.
    QTest::newRow("huge stays in range") << 1e30f << 1e30f << 1000000000;
    // NaN needs a case of its own, as converting it to an int is undefined in C++.
    QTest::newRow("NaN shows 0") << std::numeric_limits<float>::quiet_NaN() << 15.f << 0;
}

void TestPlayback::displayedFrame()
{
    QFETCH(float, time);
    QFETCH(float, speed);
    QFETCH(int, frame);
    QCOMPARE(PlaybackFrame(time, speed), frame);
}

// Frame selection is plain arithmetic, so this test runs without a GUI application or a display.
QTEST_GUILESS_MAIN(TestPlayback)
#include "tst_playback.moc"
