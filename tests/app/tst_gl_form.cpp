// The main window shown on a real display: its shortcuts, the console dock's close and
// reopen, what keeps its size when the window is resized, and a screenshot of the
// window at its start size with its five tabs.

#include "app/form/ui_mainwindow.h"
#include "app/mainwindow.h"
#include "testsupport.h"

#include <QtTest>
#include <QtWidgets>

#include <memory>

// Every test gets its own MainWindow, built by init over temporary settings and left hidden until
// the test calls showWindow. The tests then drive that window by key clicks, actions, tab switches
// and resizes, and read the resulting geometry, visibility or pixels through ui(). Because the
// window is rebuilt each time, a test may close, resize or replace it without affecting the next
// one.
class TestGlForm : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void showingTheWindowWarnsOfNothing();
    void shortcutsTriggerTheirActions();
    void consoleDockClosesAndComesBack();
    void fixedHeightsAndMinimumSizeHoldWhenResized();
    void picturesNeitherMoveNorScale();
    void screenshotAt1280x720();

private:
    void showWindow();
    std::unique_ptr<vt::test::TemporarySettings> settings_;
    std::unique_ptr<MainWindow> window_;
    Ui::MainWindow* ui() const { return window_->ui; }
};

void TestGlForm::init()
{
    settings_ = std::make_unique<vt::test::TemporarySettings>();
    settings_->SeedFolders();
    window_ = std::make_unique<MainWindow>();
}

void TestGlForm::cleanup()
{
    // The window goes first, so that its destructor still runs with the temporary settings in
    // place.
    window_.reset();
    settings_.reset();
}

void TestGlForm::showWindow()
{
    window_->show();
    window_->activateWindow();
    // Shortcuts reach only an active window, so being shown is not enough for the tests that send
    // keys.
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    vt::test::KeepGraphicsDriversLoaded();
}

void TestGlForm::showingTheWindowWarnsOfNothing()
{
    // The window from init was built before the guard existed. Building a second one under the
    // guard lets warnings from the constructor count too, not just those from showing it.
    window_.reset();
    vt::test::FailOnQtWarnings guard;
    window_ = std::make_unique<MainWindow>();
    showWindow();
    for (QWidget* tab : {ui()->tabStaticMesh, ui()->tabDatabase, ui()->tabTuts, ui()->tabCom, ui()->tabSkinnedMesh}) {
        ui()->tabWidget->setCurrentWidget(tab);
        // Runs the event loop for a moment, so that each tab is laid out and painted while the
        // guard still listens.
        QTest::qWait(20);
    }
    QCOMPARE(vt::test::FailOnQtWarnings::warnings(), QStringList());
}

void TestGlForm::shortcutsTriggerTheirActions()
{
    showWindow();
    QSignalSpy saveAs(ui()->actionSaveAs, &QAction::triggered);
    QTest::keyClick(window_.get(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(saveAs.count(), 1);
    QTest::keyClick(window_.get(), Qt::Key_Q, Qt::ControlModifier);
    // Closing only hides the window here; the object stays alive, which is why the same window can
    // be shown again below.
    QTRY_VERIFY(!window_->isVisible());

    // File > Quit closes the window the same way.
    showWindow();
    ui()->actionQuit->trigger();
    QTRY_VERIFY(!window_->isVisible());
}

void TestGlForm::consoleDockClosesAndComesBack()
{
    showWindow();
    QDockWidget* dock = ui()->consoleDockWidget;
    // The window starts without the dock; the Window menu's action shows it.
    QVERIFY(dock->isHidden());
    ui()->actionConsole->trigger();
    QVERIFY(dock->isVisible());
    // Closed directly and not through the action, so the next trigger proves that the action also
    // brings back a dock it did not close itself.
    dock->close();
    QVERIFY(dock->isHidden());
    ui()->actionConsole->trigger();
    QVERIFY(dock->isVisible());
    QCOMPARE(window_->dockWidgetArea(dock), Qt::BottomDockWidgetArea);
}

void TestGlForm::fixedHeightsAndMinimumSizeHoldWhenResized()
{
    showWindow();
    for (const QSize& size : {QSize(768, 432), QSize(1280, 720), QSize(1900, 1000)}) {
        window_->resize(size);
        // The window system may apply a resize later, so the size is polled before any height is
        // read.
        QTRY_COMPARE(window_->size(), size);
        QApplication::processEvents();
        QCOMPARE(ui()->AnimTrackFrame->height(), 64);
        for (QWidget* strip : {ui()->skinnedToolbarContainer, ui()->animToolbarContainer,
                               ui()->skinnedAnimToolbarContainer})
            QCOMPARE(strip->height(), 34);
        QVERIFY(ui()->stackedWidget->width() >= 250);
    }
    // The loop ended at 1900x1000, so reaching 768x432 shows that the request took effect and was
    // stopped at the minimum size, not ignored.
    window_->resize(100, 100);
    QTRY_COMPARE(window_->size(), QSize(768, 432));
}

void TestGlForm::picturesNeitherMoveNorScale()
{
    showWindow();
    const char* const pictures[] = {"label_4", "label_5", "label_2", "label_8", "label_16",
                                    "label_22", "label_18", "label_19", "label_20"};
    // Holds each picture's place at the first size, 1280x720. In that pass a place is compared
    // with itself; the passes at 1900x1000 and 768x432 do the real checking.
    QHash<QString, QRect> atStart;
    for (const QSize& size : {QSize(1280, 720), QSize(1900, 1000), QSize(768, 432)}) {
        window_->resize(size);
        QTRY_COMPARE(window_->size(), size);
        // A tab's page gets its new geometry when it is shown, so both tabs are made current after
        // each resize before the labels are measured.
        for (QWidget* tab : {ui()->tabTuts, ui()->tabCom}) {
            ui()->tabWidget->setCurrentWidget(tab);
            QApplication::processEvents();
        }
        for (const char* name : pictures) {
            auto* label = window_->findChild<QLabel*>(QString::fromLatin1(name));
            // The place is measured relative to the label's grandparent, so each label must stay
            // exactly two levels below its tab.
            const QWidget* tab = label->parentWidget()->parentWidget();
            const QRect place(label->mapTo(tab, QPoint(0, 0)), label->size());
            QCOMPARE(place.size(), QSize(320, 180));
            if (!atStart.contains(name))
                atStart[name] = place;
            QCOMPARE(place, atStart[name]);
        }
    }
}

void TestGlForm::screenshotAt1280x720()
{
    showWindow();
    // Nothing has resized the window yet, so this is the size it gives itself.
    QCOMPARE(window_->size(), QSize(1280, 720));
    QCOMPARE(ui()->tabWidget->count(), 5);
    QCOMPARE(ui()->tabWidget->currentIndex(), 0);
    QTest::qWait(100);

    // The test's own build folder holds the pictures, for a look by eye.
    const QString folder = qEnvironmentVariableIsSet("VT_TEST_HOME") ? qEnvironmentVariable("VT_TEST_HOME")
                                                                      : QDir::tempPath();
    QVERIFY(QDir().mkpath(folder));
    for (int tab = 0; tab < ui()->tabWidget->count(); ++tab) {
        ui()->tabWidget->setCurrentIndex(tab);
        QTest::qWait(50);
        const QImage shot = window_->grab().toImage();
        // The grab is in device pixels: at a ratio of 2 it is 2560x1440, which divides back to
        // 1280x720.
        QCOMPARE(shot.size() / shot.devicePixelRatio(), QSize(1280, 720));
        // Not a blank frame: the tab bar, trees and frames give many colours.
        QSet<QRgb> colours;
        // Every seventh pixel each way is enough: at a ratio of 1 that is 183 columns by 103 rows,
        // 18849 samples.
        for (int y = 0; y < shot.height(); y += 7)
            for (int x = 0; x < shot.width(); x += 7)
                colours.insert(shot.pixel(x, y));
        QVERIFY(colours.size() > 8);
        const QString path = QStringLiteral("%1/form-1280x720-tab%2.png").arg(folder).arg(tab);
        QVERIFY(shot.save(path));
        qInfo("screenshot: %s", qPrintable(path));
    }
}

QTEST_MAIN(TestGlForm)
#include "tst_gl_form.moc"
