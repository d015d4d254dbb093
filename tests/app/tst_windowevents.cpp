// Window geometry kept between runs, the settings version stamp and the view toggles.

#include "app/mainwindow.h"
#include "testsupport.h"

#include <QSettings>
#include <QtTest>

// Runs MainWindow objects against a settings store that is set up anew for each test, and checks
// what they save and load. The geometry tests change a window, close it and then read its size,
// position and maximized flag back through QSettings, so the close has to come before the read.
// The other tests call the version stamp and the toggle slots directly and compare the result with
// the stored keys. Qt Test runs init and cleanup around every test function and data row, so
// settings_ is in place before a window is built.
class TestWindowEvents : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void geometryComesBackAfterARestart();
    void maximizedKeepsTheNormalGeometry();
    void restoredWindowKeepsThePositionBeforeMaximizing();
    void sessionThatStartsAndEndsMaximized();
    void versionStamp_data();
    void versionStamp();
    void viewTogglesFlipAndStore();

private:
    std::unique_ptr<vt::test::TemporarySettings> settings_;
};

void TestWindowEvents::init()
{
    settings_ = std::make_unique<vt::test::TemporarySettings>();
    settings_->SeedFolders();
}

void TestWindowEvents::cleanup()
{
    settings_.reset();
}

// The inner scope destroys the first window before the second is built, which stands in for a
// restart within one process.
void TestWindowEvents::geometryComesBackAfterARestart()
{
    {
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        vt::test::KeepGraphicsDriversLoaded();
        window.resize(1000, 600);
        window.move(50, 60);
        // Delivers the pending resize and move events, so the window has seen its new geometry
        // before it closes.
        QCoreApplication::processEvents();
        QVERIFY(window.close());
    }
    QSettings settings;
    QCOMPARE(settings.value(QStringLiteral("MainWindowSize")).toSize(), QSize(1000, 600));
    QCOMPARE(settings.value(QStringLiteral("MainWindowPos")).toPoint(), QPoint(50, 60));
    QCOMPARE(settings.value(QStringLiteral("MainWindowMaximized")).toBool(), false);

    MainWindow next;
    QCOMPARE(next.size(), QSize(1000, 600));
    QCOMPARE(next.pos(), QPoint(50, 60));
    // With the maximized flag stored as false, construction alone must not show the window. The
    // maximized case differs, see sessionThatStartsAndEndsMaximized.
    QVERIFY(!next.isVisible());
}

// The normal geometry is set before the first show. After maximizing, the store must still hold
// 1280 x 720 at (100, 100) beside the true flag, not the size that fills the screen.
void TestWindowEvents::maximizedKeepsTheNormalGeometry()
{
    {
        MainWindow window;
        window.resize(1280, 720);
        window.move(100, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        vt::test::KeepGraphicsDriversLoaded();
        window.showMaximized();
        // The window system may apply the state change later, so the check is repeated until it
        // holds or times out.
        QTRY_VERIFY(window.isMaximized());
        QCoreApplication::processEvents();
        QVERIFY(window.close());
    }
    QSettings settings;
    QCOMPARE(settings.value(QStringLiteral("MainWindowMaximized")).toBool(), true);
    QCOMPARE(settings.value(QStringLiteral("MainWindowSize")).toSize(), QSize(1280, 720));
    QCOMPARE(settings.value(QStringLiteral("MainWindowPos")).toPoint(), QPoint(100, 100));
}

// Here the geometry changes after the show, and the window goes to maximized and back before
// closing. The position from before maximizing must win, and the flag must end up false.
void TestWindowEvents::restoredWindowKeepsThePositionBeforeMaximizing()
{
    {
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        vt::test::KeepGraphicsDriversLoaded();
        window.move(120, 130);
        window.resize(900, 500);
        QCoreApplication::processEvents();
        window.showMaximized();
        QTRY_VERIFY(window.isMaximized());
        window.showNormal();
        QTRY_VERIFY(!window.isMaximized());
        QCoreApplication::processEvents();
        QVERIFY(window.close());
    }
    QSettings settings;
    QCOMPARE(settings.value(QStringLiteral("MainWindowMaximized")).toBool(), false);
    QCOMPARE(settings.value(QStringLiteral("MainWindowSize")).toSize(), QSize(900, 500));
    QCOMPARE(settings.value(QStringLiteral("MainWindowPos")).toPoint(), QPoint(120, 130));
}

void TestWindowEvents::sessionThatStartsAndEndsMaximized()
{
    {
        QSettings settings;
        settings.setValue(QStringLiteral("MainWindowSize"), QSize(900, 500));
        settings.setValue(QStringLiteral("MainWindowPos"), QPoint(30, 40));
        settings.setValue(QStringLiteral("MainWindowMaximized"), true);
    }
    // The second run starts from what the first one stored, so a maximized size saved by mistake
    // in run 0 would show up as a changed size in run 1.
    for (int run = 0; run < 2; ++run) {
        MainWindow window;
        // Shown maximized by the constructor, before anyone calls show().
        QVERIFY(window.isVisible());
        QTRY_VERIFY(window.isMaximized());
        vt::test::KeepGraphicsDriversLoaded();
        QCoreApplication::processEvents();
        // The window still exists when the settings are read below, so the values must be stored
        // by the time close() returns.
        QVERIFY(window.close());
        QSettings settings;
        QCOMPARE(settings.value(QStringLiteral("MainWindowMaximized")).toBool(), true);
        QCOMPARE(settings.value(QStringLiteral("MainWindowSize")).toSize(), QSize(900, 500));
        QCOMPARE(settings.value(QStringLiteral("MainWindowPos")).toPoint(), QPoint(30, 40));
    }
}

// The written column tells whether StampSettingsVersion stores a version for the given text: it
// does for 0.8 and 0.5, and does not for 0.9.2.
void TestWindowEvents::versionStamp_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("written");
    QTest::newRow("older version") << QStringLiteral("0.8") << true;
    QTest::newRow("the default of an empty store") << QStringLiteral("0.5") << true;
    QTest::newRow("current version") << QStringLiteral("0.9.2") << false;
}

void TestWindowEvents::versionStamp()
{
    QFETCH(QString, stored);
    QFETCH(bool, written);
    MainWindow window;
    // Once the window is built, the store already holds the current version. The key has to be
    // removed below, or a later write could not be told from this value.
    QCOMPARE(QSettings().value(QStringLiteral("Version")).toString(), QStringLiteral("0.9.2"));
    // The stamp looks only at the text it is given: with the key removed, a stamp that
    // writes nothing leaves it absent.
    QSettings().remove(QStringLiteral("Version"));
    window.StampSettingsVersion(stored);
    QCOMPARE(QSettings().contains(QStringLiteral("Version")), written);
    if (written)
        QCOMPARE(QSettings().value(QStringLiteral("Version")).toString(), QStringLiteral("0.9.2"));
}

void TestWindowEvents::viewTogglesFlipAndStore()
{
    // Stored before the window is built, because the constructor's result is checked next:
    // showGround must start as true.
    QSettings().setValue(QStringLiteral("ShowGround"), true);
    MainWindow window;
    QVERIFY(window.showGround);
    QVERIFY(!window.backCull);
    window.on_actionCullBack_triggered();
    QVERIFY(window.backCull);
    QCOMPARE(QSettings().value(QStringLiteral("BackCull")).toBool(), true);
    // The second trigger proves that the slot flips the value both ways and stores false too,
    // instead of just setting it.
    window.on_actionCullBack_triggered();
    QVERIFY(!window.backCull);
    QCOMPARE(QSettings().value(QStringLiteral("BackCull")).toBool(), false);
    window.on_actionGround_triggered();
    QVERIFY(!window.showGround);
    QCOMPARE(QSettings().value(QStringLiteral("ShowGround")).toBool(), false);
    window.on_actionTransGizmo_triggered();
    QVERIFY(window.showAxisGizmo);
    QCOMPARE(QSettings().value(QStringLiteral("ShowAxisGizmo")).toBool(), true);
}

QTEST_MAIN(TestWindowEvents)
#include "tst_windowevents.moc"
