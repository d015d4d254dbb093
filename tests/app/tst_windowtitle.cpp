// The window title's unsaved marker, the active document of tab 0 and which undo pair
// carries the standard keys.

#include "app/form/ui_mainwindow.h"
#include "app/mainwindow.h"
#include "testsupport.h"
#include "viewport/vtopenglwidget.h"

#include <QAction>
#include <QUndoStack>
#include <QtTest>

namespace {

// Drives a MainWindow through its undo stacks, tabs and active-document switch, then reads the
// title, the shortcuts and the blocked signals. Commands of this class carry just a text:
// QUndoCommand's own undo and redo do nothing without children, so a push changes the stack's
// state and no document data. The title is a fixed prefix, a path and, for a dirty document, a
// star. Three undo/redo pairs exist, and the tests check that the standard keys sit on the shown
// document's pair or on none. Each test gets its own settings and window, the settings being made
// first.
class NamedCommand : public QUndoCommand
{
public:
    explicit NamedCommand(const QString& text) { setText(text); }
};

// Used as title text; the tests do not create a file at this path.
const QString kStaticPath = QStringLiteral("C:/m/x.staticmesh");

} // namespace

class TestWindowTitle : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void startsWithAnEmptyPath();
    void markerFollowsTheStack();
    void markerDescribesTheShownDocument();
    void savedFlagMarksACleanStack();
    void tabsWithoutADocument();
    void backToTabZeroWithTheAnimationActive();
    void undoActionsAtStart();
    void undoActionFollowsItsStackOnly();

private:
    // The order matters to callers: undo actions sit at even indexes and redo actions at odd ones,
    // with the skinned undo action first.
    QList<QAction*> Actions() const;
    QList<QAction*> ActionsWithKeys() const;

    // Declared before window_, so that even without cleanup the window is destroyed first, as
    // members go in reverse order.
    std::unique_ptr<vt::test::TemporarySettings> settings_;
    std::unique_ptr<MainWindow> window_;
};

void TestWindowTitle::init()
{
    settings_ = std::make_unique<vt::test::TemporarySettings>();
    window_ = std::make_unique<MainWindow>();
}

void TestWindowTitle::cleanup()
{
    // The window goes while its settings store is still there; the reverse order would leave it
    // alive without one.
    window_.reset();
    settings_.reset();
}

QList<QAction*> TestWindowTitle::Actions() const
{
    return {window_->skinnedUndoAction, window_->skinnedRedoAction, window_->animUndoAction,
            window_->animRedoAction,    window_->staticUndoAction,  window_->staticRedoAction};
}

// Keeps the order of Actions(), so a result can be compared with an {undo, redo} list. Equality
// with such a pair also proves that the other four actions hold no key.
QList<QAction*> TestWindowTitle::ActionsWithKeys() const
{
    QList<QAction*> withKeys;
    for (QAction* action : Actions()) {
        if (!action->shortcut().isEmpty())
            withKeys << action;
    }
    return withKeys;
}

void TestWindowTitle::startsWithAnEmptyPath()
{
    // With no document loaded the path is empty and the title ends right after the separator, with
    // no star.
    QCOMPARE(window_->windowTitle(), QStringLiteral("Vantorel - "));
    QVERIFY(window_->skinnedActive);
    QCOMPARE(ActionsWithKeys(), (QList<QAction*>{window_->skinnedUndoAction, window_->skinnedRedoAction}));
    QCOMPARE(window_->skinnedUndoAction->shortcut(), QKeySequence(QKeySequence::Undo));
    QCOMPARE(window_->skinnedRedoAction->shortcut(), QKeySequence(QKeySequence::Redo));
}

// After the one explicit UpdateWindowTitle call, the star must come and go through the stack
// alone: push adds it, and undo back to the clean index removes it.
void TestWindowTitle::markerFollowsTheStack()
{
    window_->ui->tabWidget->setCurrentIndex(1);
    window_->staticPath = kStaticPath;
    window_->UpdateWindowTitle(kStaticPath);
    QCOMPARE(window_->windowTitle(), QStringLiteral("Vantorel - ") + kStaticPath);
    // The stack takes ownership of the pushed command, so the test does not delete it.
    window_->staticUndoStack->push(new NamedCommand(QStringLiteral("Move")));
    QCOMPARE(window_->windowTitle(), QStringLiteral("Vantorel - ") + kStaticPath + QStringLiteral(" * "));
    window_->staticUndoStack->undo();
    QCOMPARE(window_->windowTitle(), QStringLiteral("Vantorel - ") + kStaticPath);
}

// The path shown and the star come from different sources: UpdateWindowTitle takes the path as
// given, while the star depends on the document that is active. With only the animation edited,
// "a.anim" gets no star while the mesh is active, and "a.skinnedmesh" gets one once the animation
// is.
void TestWindowTitle::markerDescribesTheShownDocument()
{
    window_->skinnedPath = QStringLiteral("a.skinnedmesh");
    window_->animPath = QStringLiteral("a.anim");
    // The paths above were assigned without a refresh, so the title checked next shows that a push
    // rebuilds it, even one on a stack that is not shown.
    window_->animUndoStack->push(new NamedCommand(QStringLiteral("Speed")));
    // The skinned mesh is shown: the animation's edit does not mark it.
    QCOMPARE(window_->windowTitle(), QStringLiteral("Vantorel - a.skinnedmesh"));
    // A path of another document still gets the shown document's marker.
    window_->UpdateWindowTitle(window_->animPath);
    QCOMPARE(window_->windowTitle(), QStringLiteral("Vantorel - a.anim"));
    window_->SetSkinnedMeshActive(false);
    window_->RefreshWindowTitle();
    QCOMPARE(window_->windowTitle(), QStringLiteral("Vantorel - a.anim * "));
    window_->UpdateWindowTitle(window_->skinnedPath);
    QCOMPARE(window_->windowTitle(), QStringLiteral("Vantorel - a.skinnedmesh * "));
}

// A document is also dirty when its saved flag is false, whatever its stack says. The flag is kept
// per document, so the skinned mesh stays unmarked.
void TestWindowTitle::savedFlagMarksACleanStack()
{
    window_->ui->tabWidget->setCurrentIndex(1);
    window_->staticPath = kStaticPath;
    window_->savedFlags[MainWindow::StaticMeshDocument] = false;
    QVERIFY(window_->staticUndoStack->isClean());
    window_->RefreshWindowTitle();
    QCOMPARE(window_->windowTitle(), QStringLiteral("Vantorel - ") + kStaticPath + QStringLiteral(" * "));
    QVERIFY(window_->IsDocumentDirty(MainWindow::StaticMeshDocument));
    QVERIFY(!window_->IsDocumentDirty(MainWindow::SkinnedMeshDocument));
}

// Tabs 2 to 4 show no document. There the keys leave all three pairs and both viewport widgets
// have their signals blocked, but the title keeps the text it had on tab 1.
void TestWindowTitle::tabsWithoutADocument()
{
    window_->ui->tabWidget->setCurrentIndex(1);
    window_->staticPath = kStaticPath;
    window_->RefreshWindowTitle();
    QCOMPARE(ActionsWithKeys(), (QList<QAction*>{window_->staticUndoAction, window_->staticRedoAction}));
    QVERIFY(window_->ui->openGLWidget->signalsBlocked());
    QVERIFY(!window_->ui->staticOpenGLWidget->signalsBlocked());
    for (int tab = 2; tab <= 4; ++tab) {
        window_->ui->tabWidget->setCurrentIndex(tab);
        QVERIFY(ActionsWithKeys().isEmpty());
        QVERIFY(window_->ui->openGLWidget->signalsBlocked());
        QVERIFY(window_->ui->staticOpenGLWidget->signalsBlocked());
        QCOMPARE(window_->windowTitle(), QStringLiteral("Vantorel - ") + kStaticPath);
        QCOMPARE(window_->ShownDocumentKind(), int(MainWindow::NoDocument));
    }
}

// Which document of tab 0 is active must survive a visit to tab 1. The keys go from the animation
// pair to the static pair and back, and the title follows without an explicit refresh.
void TestWindowTitle::backToTabZeroWithTheAnimationActive()
{
    window_->animPath = QStringLiteral("walk.anim");
    window_->SetSkinnedMeshActive(false);
    QCOMPARE(ActionsWithKeys(), (QList<QAction*>{window_->animUndoAction, window_->animRedoAction}));
    window_->ui->tabWidget->setCurrentIndex(1);
    QCOMPARE(ActionsWithKeys(), (QList<QAction*>{window_->staticUndoAction, window_->staticRedoAction}));
    window_->ui->tabWidget->setCurrentIndex(0);
    QVERIFY(!window_->ui->openGLWidget->signalsBlocked());
    QVERIFY(window_->ui->staticOpenGLWidget->signalsBlocked());
    QVERIFY(!window_->skinnedActive);
    QCOMPARE(ActionsWithKeys(), (QList<QAction*>{window_->animUndoAction, window_->animRedoAction}));
    QCOMPARE(window_->windowTitle(), QStringLiteral("Vantorel - walk.anim"));
}

void TestWindowTitle::undoActionsAtStart()
{
    const QList<QAction*> actions = Actions();
    for (int i = 0; i < actions.size(); ++i) {
        QVERIFY(!actions[i]->isEnabled());
        QCOMPARE(actions[i]->text(), i % 2 ? QStringLiteral("Redo") : QStringLiteral("Undo"));
        // Application-wide shortcuts make a key sequence ambiguous when two enabled actions hold
        // it, which is why one pair at a time may carry the keys.
        QCOMPARE(actions[i]->shortcutContext(), Qt::ApplicationShortcut);
        QCOMPARE(actions[i]->parent(), window_.get());
    }
    QVERIFY(window_->skinnedUndoStack->isClean() && window_->animUndoStack->isClean()
            && window_->staticUndoStack->isClean());
    // A limit of 0 means that QUndoStack keeps any number of commands.
    QCOMPARE(window_->skinnedUndoStack->undoLimit(), 0);
}

void TestWindowTitle::undoActionFollowsItsStackOnly()
{
    window_->skinnedUndoStack->push(new NamedCommand(QStringLiteral("Vertex Position")));
    QVERIFY(window_->skinnedUndoAction->isEnabled());
    QCOMPARE(window_->skinnedUndoAction->text(), QStringLiteral("Undo Vertex Position"));
    // All but the skinned undo action: a push must not enable its own redo action or the actions
    // of the other two stacks.
    for (QAction* action : Actions().mid(1))
        QVERIFY(!action->isEnabled());
    // Undoes through the action and not the stack, which proves that the two are connected. The
    // command's text then moves to the redo action.
    window_->skinnedUndoAction->trigger();
    QVERIFY(window_->skinnedUndoStack->isClean());
    QCOMPARE(window_->skinnedRedoAction->text(), QStringLiteral("Redo Vertex Position"));
    QVERIFY(window_->skinnedRedoAction->isEnabled());
}

QTEST_MAIN(TestWindowTitle)
#include "tst_windowtitle.moc"
