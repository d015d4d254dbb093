// The window class: its slots, its process-wide pointers over a construction and a
// destruction, and the start values of its members.

#include "app/mainwindow.h"
#include "testsupport.h"

#include <QMetaMethod>
#include <QtTest>

// Checks MainWindow in three tests that do not depend on each other. One reads only the static
// meta-object and needs no window. The two others construct real windows, each after a
// TemporarySettings object in an outer or equal scope, so the settings outlive the window. What
// the tests have in common is the set of process-wide pointers, which must be null again once a
// window is gone.
class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void declaresItsSlotsAndNoSignals();
    void pointersLiveExactlyAsLongAsTheWindow();
    void startValues();
};

void TestMainWindow::declaresItsSlotsAndNoSignals()
{
    const QMetaObject& meta = MainWindow::staticMetaObject;
    int slotCount = 0;
    int signalCount = 0;
    // methodOffset() is the index of the first method the class declares itself, so inherited
    // slots and signals stay out of both sums.
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        const QMetaMethod method = meta.method(i);
        slotCount += method.methodType() == QMetaMethod::Slot;
        signalCount += method.methodType() == QMetaMethod::Signal;
    }
    QCOMPARE(slotCount, 162);
    QCOMPARE(signalCount, 0);
}

void TestMainWindow::pointersLiveExactlyAsLongAsTheWindow()
{
    vt::test::TemporarySettings settings;
    // The second round starts from what the first destruction left behind, so a pointer that stays
    // set fails here.
    for (int round = 0; round < 2; ++round) {
        QVERIFY(!gMainWindow);
        {
            MainWindow window;
            QCOMPARE(gMainWindow, &window);
            QVERIFY(gSkinnedMesh && gAnimFile && gStaticMesh && gConsole);
            QCOMPARE(gUi, window.ui);
        }
        QVERIFY(!gMainWindow && !gUi && !gSkinnedMesh && !gAnimFile && !gStaticMesh && !gConsole);
    }
}

void TestMainWindow::startValues()
{
    vt::test::TemporarySettings settings;
    MainWindow window;
    QCOMPARE(window.skinnedPath, QStringLiteral("Skinned Mesh"));
    QCOMPARE(window.animPath, QStringLiteral("Animation"));
    QCOMPARE(window.staticPath, QStringLiteral("Static Mesh"));
    QVERIFY(window.skinnedActive);
    QVERIFY(!window.editing && !window.updateInFlight);
    QVERIFY(window.savedFlags[0] && window.savedFlags[1] && window.savedFlags[2]);
    QVERIFY(!window.hotPointClipboard && !window.animBlockClipboard && !window.udpSocket);
    QVERIFY(!window.currentSkinnedItem && !window.currentAnimItem);
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
