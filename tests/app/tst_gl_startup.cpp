// The built window on screen: the standard undo keys reach the active document's stack
// only, the start-up timers ask a new user for the folders and otherwise neither block
// nor fail, and the hidden button stays hidden.

#include "app/console.h"
#include "app/form/ui_mainwindow.h"
#include "app/form/ui_optionsdialog.h"
#include "app/mainwindow.h"
#include "app/preferencesdialog.h"
#include "scripteddialogs.h"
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
    void startUpAsksForMissingFolders_data();
    void startUpAsksForMissingFolders();
    void builtAndDestroyedTwiceOnScreen();

private:
    std::unique_ptr<vt::test::TemporarySettings> settings_;
};

void TestGlStartup::init()
{
    settings_ = std::make_unique<vt::test::TemporarySettings>();
    settings_->SeedFolders();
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

void TestGlStartup::startUpAsksForMissingFolders_data()
{
    QTest::addColumn<bool>("firstStart");
    QTest::newRow("empty store: the box, then the preferences") << true;
    QTest::newRow("both folders set: neither") << false;
}

void TestGlStartup::startUpAsksForMissingFolders()
{
    QFETCH(bool, firstStart);
    if (firstStart)
        QSettings().clear();
    const QString game = settings_->path() + QStringLiteral("/unzipped game");
    const QString mod = settings_->path() + QStringLiteral("/my mod");
    QVERIFY(QDir().mkpath(game) && QDir().mkpath(mod));
    const QVariant seededGame = QSettings().value(QStringLiteral("GamePath"));

    // The new user types both folders (with a trailing slash) and presses OK.
    vt::test::ScriptedDialogs answers;
    QElapsedTimer sinceBuilt;
    qint64 preferencesAfter = -1;
    answers.QueueMessage(QMessageBox::Ok);
    answers.QueueDialog([&](QDialog& dialog) {
        preferencesAfter = sinceBuilt.elapsed();
        Ui::OptionsDialog* form = static_cast<OptionsDialog&>(dialog).ui;
        for (const auto& [edit, folder] : {std::pair(form->txtGame, game), std::pair(form->txtT2Dir, mod)}) {
            QTest::keyClicks(edit, folder + QLatin1Char('/'));
            QTest::keyClick(edit, Qt::Key_Return);
        }
        form->buttonBox->button(QDialogButtonBox::Ok)->click();
        return dialog.result();
    });

    vt::test::FailOnQtWarnings guard;
    sinceBuilt.start();
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    vt::test::KeepGraphicsDriversLoaded();
    if (firstStart) {
        QTRY_COMPARE(answers.requests().size(), 2);
        QCOMPARE(answers.titles(), (QStringList{"Setup Folder Paths", "Options"}));
        QCOMPARE(answers.requests().at(0).kind, vt::test::ScriptedDialogs::Request::Message);
        QCOMPARE(answers.requests().at(1).dialogClass, QStringLiteral("OptionsDialog"));
        QVERIFY2(preferencesAfter >= 50, qPrintable(QString::number(preferencesAfter)));
        QCOMPARE(QSettings().value(QStringLiteral("GamePath")).toString(), game);
        QCOMPARE(QSettings().value(QStringLiteral("OutputDir")).toString(), mod);
    }
    // Both single shots have fired by now; neither may have opened anything else, a
    // modal window or a network request.
    QTest::qWait(200);
    QCOMPARE(answers.requests().size(), firstStart ? 2 : 0);
    if (!firstStart)
        QCOMPARE(QSettings().value(QStringLiteral("GamePath")), seededGame);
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
