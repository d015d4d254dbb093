// The float comparison, the box repair, the camera's smoothing and the folder-text
// normalisers.

#include "documents/geometryhelpers.h"

#include <QtTest>

#include <cstring>
#include <limits>

namespace {

// Copies the bits as they are. A cast would convert the number instead: 7 would become 7.0f and
// not the seventh subnormal.
float FloatFromBits(quint32 bits)
{
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

} // namespace

class TestGeometryHelpers : public QObject
{
    Q_OBJECT

private slots:
    void fuzzyEqual_data();
    void fuzzyEqual();
    void sortMinMax();
    void smoothDamp_data();
    void smoothDamp();
    void stripSlashes_data();
    void stripSlashes();
};

void TestGeometryHelpers::fuzzyEqual_data()
{
    QTest::addColumn<float>("a");
    QTest::addColumn<float>("b");
    QTest::addColumn<bool>("equal");
    const float nan = std::numeric_limits<float>::quiet_NaN();
    QTest::newRow("0 and 0") << 0.0f << 0.0f << true;
    // The tolerance is relative, so a small number is not taken for zero just because it is small.
    QTest::newRow("1e-6 and 0") << 1e-6f << 0.0f << false;
    // The limit near 1 lies between this row and the next: a difference of 1e-6 passes and one of
    // 2e-6 doesn't.
    QTest::newRow("1 and 1.000001") << 1.0f << 1.000001f << true;
    QTest::newRow("1 and 1.000002") << 1.0f << 1.000002f << false;
    // The allowance grows with the values: a difference of 1e-4 passes at 100, though it would
    // fail at 1.
    QTest::newRow("100 and 100.0001") << 100.0f << 100.0001f << true;
    QTest::newRow("-100 and -100.0001") << -100.0f << -100.0001f << true;
    // Next to zero a tiny allowance remains: 7 steps of the smallest subnormal pass and 8 don't.
    QTest::newRow("0 and 7 smallest subnormals") << 0.0f << FloatFromBits(7) << true;
    QTest::newRow("0 and 8 smallest subnormals") << 0.0f << FloatFromBits(8) << false;
    QTest::newRow("-0 and 0") << -0.0f << 0.0f << true;
    // NaN equals nothing, itself included.
    QTest::newRow("NaN and NaN") << nan << nan << false;
    QTest::newRow("1 and NaN") << 1.0f << nan << false;
}

void TestGeometryHelpers::fuzzyEqual()
{
    QFETCH(float, a);
    QFETCH(float, b);
    QFETCH(bool, equal);
    QCOMPARE(FuzzyEqual(a, b), equal);
    // The order of the arguments must not matter, so each row is tried both ways.
    QCOMPARE(FuzzyEqual(b, a), equal);
}

void TestGeometryHelpers::sortMinMax()
{
    QVector3D minimum(1, -2, 3);
    QVector3D maximum(-1, 2, 3);
    // Sorts each axis by itself: x holds 1 and -1 and is swapped, y is in order already, and z is
    // equal on both sides.
    SortMinMax(minimum, maximum);
    QCOMPARE(minimum, QVector3D(-1, -2, 3));
    QCOMPARE(maximum, QVector3D(1, 2, 3));

    // A NaN component stays where it is.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    minimum = QVector3D(nan, 5, 0);
    maximum = QVector3D(-1, nan, 0);
    SortMinMax(minimum, maximum);
    // Tested component by component, because a vector with a NaN in it would not compare equal to
    // anything.
    QVERIFY(qIsNaN(minimum.x()) && maximum.x() == -1.0f);
    QVERIFY(minimum.y() == 5.0f && qIsNaN(maximum.y()));
}

void TestGeometryHelpers::smoothDamp_data()
{
    QTest::addColumn<float>("current");
    QTest::addColumn<float>("target");
    QTest::addColumn<float>("smoothTime");
    QTest::addColumn<float>("deltaTime");
    QTest::addColumn<float>("output");
    QTest::addColumn<float>("velocity");
    // With 2 / 0.05 = 40 and x = 40 * 0.001 = 0.04, the decay is 1 / (1 + x + 0.48x^2 + 0.235x^3)
    // = 0.960815. The output is 1 - 1.04 * 0.960815 = 0.000752 and the velocity 40 * 0.04 *
    // 0.960815 = 1.537.
    QTest::newRow("one tick up") << 0.0f << 1.0f << 0.05f << 0.001f << 0.000752f << 1.537f;
    QTest::newRow("one tick down") << 0.0f << -1.0f << 0.05f << 0.001f << -0.000752f << -1.537f;
    // A smoothing time of 0 is taken as 0.0001 s: 1 - 21/2093 and 400000/2093.
    QTest::newRow("no smoothing time") << 0.0f << 1.0f << 0.0f << 0.001f << 0.98996655f << 191.11323f;
    QTest::newRow("at the target") << 1.0f << 1.0f << 0.05f << 0.5f << 1.0f << 0.0f;
    // Both times are zero here. A NaN from a division by zero would fail the comparisons in
    // smoothDamp, as it is less than nothing.
    QTest::newRow("at the target, no time") << 1.0f << 1.0f << 0.0f << 0.0f << 1.0f << 0.0f;
}

void TestGeometryHelpers::smoothDamp()
{
    QFETCH(float, current);
    QFETCH(float, target);
    QFETCH(float, smoothTime);
    QFETCH(float, deltaTime);
    QFETCH(float, output);
    QFETCH(float, velocity);
    // Passed by reference: it goes in as the speed so far, here at rest, and comes out as the new
    // speed.
    float speed = 0.0f;
    const float result = SmoothDamp(current, target, speed, smoothTime, deltaTime);
    // The velocity gets a wider tolerance than the output, since the table gives it with fewer
    // decimals.
    QVERIFY2(qAbs(result - output) < 1e-6f, qPrintable(QString::number(double(result), 'g', 9)));
    QVERIFY2(qAbs(speed - velocity) < 1e-3f, qPrintable(QString::number(double(speed), 'g', 9)));
    // A smoothing time of zero must act just like 0.0001, the smallest one used, in both the
    // result and the speed.
    if (smoothTime == 0.0f) {
        float sameSpeed = 0.0f;
        QCOMPARE(SmoothDamp(current, target, sameSpeed, 0.0001f, deltaTime), result);
        QCOMPARE(sameSpeed, speed);
    }
}

void TestGeometryHelpers::stripSlashes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stripped");
    QTest::addColumn<QString>("trailingStripped");
    // Whole runs of slashes go, not just one. The slash inside the text stays.
    QTest::newRow("both ends") << "//models/anims//" << "models/anims" << "//models/anims";
    QTest::newRow("lone slash") << "/" << "" << "";
    QTest::newRow("drive folder") << "C:/mods/" << "C:/mods" << "C:/mods";
    QTest::newRow("leading only") << "/mods" << "mods" << "/mods";
    // Only the forward slash counts: a backslash is kept, and so are blanks at the ends.
    QTest::newRow("backslash and blank kept") << " mods\\ " << " mods\\ " << " mods\\ ";
    QTest::newRow("empty") << "" << "" << "";
}

void TestGeometryHelpers::stripSlashes()
{
    QFETCH(QString, text);
    QFETCH(QString, stripped);
    QFETCH(QString, trailingStripped);
    // Both functions change their argument in place, so each one gets a fresh copy of the text.
    QString both = text;
    StripSlashes(both);
    QCOMPARE(both, stripped);
    QString trailing = text;
    StripTrailingSlashes(trailing);
    QCOMPARE(trailing, trailingStripped);
}

// Plain arithmetic and text, so no window system is started.
QTEST_GUILESS_MAIN(TestGeometryHelpers)
#include "tst_geometryhelpers.moc"
