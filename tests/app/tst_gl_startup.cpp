// The built window on screen: the standard undo keys reach the active document's stack
// only, the start-up timers neither block nor fail, and the hidden button stays hidden.

#include "app/console.h"
#include "app/form/ui_mainwindow.h"
#include "app/mainwindow.h"
#include "testsupport.h"

#include <QtTest>
#include <QtWidgets>

namespace {

class NamedCommand : public QUndoCommand
{
public:
    explicit NamedCommand(const QString& text) { setText(text); }
};

} // namespace

class TestGlStartup : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void undoKeyUndoesOnTheActiveStackOnly();
    void startUpTimersNeitherBlockNorFail();
    void builtAndDestroyedTwiceOnScreen();

private:
    std::unique_ptr<vt::test::TemporarySettings> settings_;
};

void TestGlStartup::init()
{
    settings_ = std::make_unique<vt::test::TemporarySettings>();
}

void TestGlStartup::cleanup()
{
    settings_.reset();
}

void TestGlStartup::undoKeyUndoesOnTheActiveStackOnly()
{
    MainWindow window;
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    vt::test::KeepGraphicsDriversLoaded();
    window.skinnedUndoStack->push(new NamedCommand(QStringLiteral("Bone Flags")));
    window.animUndoStack->push(new NamedCommand(QStringLiteral("Speed")));
    window.staticUndoStack->push(new NamedCommand(QStringLiteral("Material")));

    // The key works wherever the focus is, the console dock included.
    window.ui->actionConsole->trigger();
    window.ui->consoleList->setFocus();
    QTRY_VERIFY(window.ui->consoleList->hasFocus());
    QTest::keySequence(window.ui->consoleList, QKeySequence::Undo);
    QVERIFY(window.skinnedUndoStack->isClean());
    QVERIFY(!window.animUndoStack->isClean());
    QVERIFY(!window.staticUndoStack->isClean());

    window.ui->tabWidget->setCurrentIndex(1);
    QTest::keySequence(&window, QKeySequence::Undo);
    QVERIFY(window.staticUndoStack->isClean());
    QVERIFY(!window.animUndoStack->isClean());
    QTest::keySequence(&window, QKeySequence::Redo);
    QVERIFY(!window.staticUndoStack->isClean());

    // On the database tab no stack has the keys.
    window.ui->tabWidget->setCurrentIndex(2);
    QTest::keySequence(&window, QKeySequence::Undo);
    QVERIFY(!window.staticUndoStack->isClean());
    QVERIFY(!window.animUndoStack->isClean());
}

void TestGlStartup::startUpTimersNeitherBlockNorFail()
{
    vt::test::FailOnQtWarnings guard;
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    vt::test::KeepGraphicsDriversLoaded();
    // Both single shots have fired by now; neither may have opened a dialog or a
    // network request.
    QTest::qWait(200);
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(!window.ui->btnSMCopyBoneFlags->isVisible());
    QVERIFY(window.ui->consoleDockWidget->isHidden());
    QVERIFY(!window.updateInFlight);
    QCOMPARE(vt::test::FailOnQtWarnings::warnings(), QStringList());
}

void TestGlStartup::builtAndDestroyedTwiceOnScreen()
{
    for (int round = 0; round < 2; ++round) {
        {
            MainWindow window;
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            vt::test::KeepGraphicsDriversLoaded();
            window.ui->tabWidget->setCurrentIndex(1);
            window.ui->actionConsole->trigger();
            gConsole->Info(QStringLiteral("line"));
            QCOMPARE(window.ui->consoleList->count(), 1);
            QTest::qWait(50);
        }
        // Nothing is left to reach through a freed pointer, and the console writes
        // nothing once the form is gone.
        QVERIFY(!gMainWindow && !gUi && !gConsole && !gSkinnedMesh && !gAnimFile && !gStaticMesh);
        Console::AddLine(QStringLiteral("after"), QIcon(), Console::InfoLine);
    }
}

QTEST_MAIN(TestGlStartup)
#include "tst_gl_startup.moc"
