// Value commands in a shown window on a real display: a box that holds the keyboard
// focus while an undo or redo replaces its page reports no edit, so its edit handler
// pushes no command from inside the undo or redo; and the vertex commands of one macro upload the
// viewport's vertices once.

#include "app/form/ui_mainwindow.h"
#include "app/form/vttreeview.h"
#include "app/mainwindow.h"
#include "editing/animcommands.h"
#include "editing/skinnedmeshcommands.h"
#include "editing/staticmeshcommands.h"
#include "editing/structuralcommands.h"
#include "fixturewindow.h"

#include <QSignalSpy>
#include <QUndoStack>
#include <QtTest>

#include <functional>
#include <memory>

using namespace vt::test;

namespace {

using Path = QVector<int>;
using MakeCommand = std::function<UC_Base*()>;
using MakeVertexCommand = std::function<UC_Base*(int)>;

constexpr int kSkinned = MainWindow::SkinnedMeshDocument;
constexpr int kAnimation = MainWindow::AnimationDocument;
constexpr int kStatic = MainWindow::StaticMeshDocument;

} // namespace

Q_DECLARE_METATYPE(MakeCommand)
Q_DECLARE_METATYPE(MakeVertexCommand)

class TestGlValueCommands : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void focusedBoxPushesNothing_data();
    void focusedBoxPushesNothing();
    void macroUploadsOnce_data();
    void macroUploadsOnce();

private:
    // Shows the page of the record and gives its box the focus with a new value typed
    // into it, not committed.
    bool TypeInto(int kind, const Path& record, QWidget* box);

    std::unique_ptr<FixtureWindowSession> session_;
    MainWindow* window_ = nullptr;
    Ui::MainWindow* ui_ = nullptr;
};

void TestGlValueCommands::initTestCase()
{
    session_ = std::make_unique<FixtureWindowSession>();
    window_ = session_->window.get();
    ui_ = window_->ui;
    QVERIFY(session_->ShowActive());
    KeepGraphicsDriversLoaded();
}

void TestGlValueCommands::init()
{
    ui_->tabWidget->setCurrentIndex(0);
    session_->Reload();
}

void TestGlValueCommands::cleanupTestCase()
{
    session_.reset();
}

bool TestGlValueCommands::TypeInto(int kind, const Path& record, QWidget* box)
{
    session_->Select(kind, record);
    if (!QTest::qWaitFor([box] { return box->isVisible(); }))
        return false;
    box->setFocus(Qt::MouseFocusReason);
    if (!QTest::qWaitFor([box] { return QApplication::focusWidget() == box; }))
        return false;
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, QStringLiteral("77"));
    return true;
}

void TestGlValueCommands::focusedBoxPushesNothing_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<MakeCommand>("command");
    QTest::addColumn<bool>("redo");
    QTest::addColumn<int>("boxKind");
    QTest::addColumn<Path>("boxRecord");
    QTest::addColumn<QString>("box");

    const MakeCommand vertex = [] { return new UC_SkinnedMeshVertPosition(2, QVector3D(1, 2, 3)); };
    const MakeCommand staticVertex = [] { return new UC_StaticMeshVertPos(6, QVector3D(1, 2, 3)); };
    for (bool redo : {false, true}) {
        const char* run = redo ? "redo" : "undo";
        QTest::addRow("skinned mesh box, skinned %s", run)
            << kSkinned << vertex << redo << kSkinned << Path{0} << QStringLiteral("sbSMBBMinX");
        QTest::addRow("animation box, skinned %s", run)
            << kSkinned << vertex << redo << kAnimation << Path{0, 0} << QStringLiteral("sbAnimSpeed");
        QTest::addRow("static line edit, static %s", run)
            << kStatic << staticVertex << redo << kStatic << Path{0, 0, 1} << QStringLiteral("txtStaticSurfMaterial");
        // Structural commands replace the page through the selection they make.
        QTest::addRow("skinned mesh box, hot point removal %s", run)
            << kSkinned << MakeCommand([] { return new UC_SkinnedMeshRemoveHotPoint(0); }) << redo << kSkinned
            << Path{0} << QStringLiteral("sbSMBBMinX");
        QTest::addRow("animation box, action addition %s", run)
            << kAnimation << MakeCommand([] { return new UC_AnimAddAction(0); }) << redo << kAnimation << Path{0, 0}
            << QStringLiteral("sbAnimSpeed");
    }
}

void TestGlValueCommands::focusedBoxPushesNothing()
{
    QFETCH(int, kind);
    QFETCH(MakeCommand, command);
    QFETCH(bool, redo);
    QFETCH(int, boxKind);
    QFETCH(Path, boxRecord);
    QFETCH(QString, box);
    QUndoStack* stack = window_->UndoStackOf(kind);
    QUndoStack* boxStack = window_->UndoStackOf(boxKind);
    QWidget* widget = window_->findChild<QWidget*>(box);
    QVERIFY(widget);
    stack->push(command());
    if (redo)
        stack->undo();

    // The box's own edit handler pushes whatever the box was changed to.
    QSignalSpy finished(widget, SIGNAL(editingFinished()));

    // A new value typed into the box of another record's page.
    QVERIFY(TypeInto(boxKind, boxRecord, widget));
    const int boxEntries = boxStack->count();
    const int index = stack->index();

    // The command re-selects its vertex: that page replaces the box's.
    if (redo)
        stack->redo();
    else
        stack->undo();
    QVERIFY(!widget->isVisible());
    QVERIFY(!widget->hasFocus());
    QCOMPARE(finished.count(), 0);
    QCOMPARE(boxStack->count(), boxEntries);
    QCOMPARE(stack->index(), redo ? index + 1 : index - 1);
    QVERIFY(!widget->signalsBlocked());

    // Outside an undo or redo the box reports its edits as ever.
    QVERIFY(TypeInto(boxKind, boxRecord, widget));
    const int boxIndex = boxStack->index();
    widget->clearFocus();
    QCOMPARE(finished.count(), 1);
    QCOMPARE(boxStack->index(), boxIndex + 1);
}

void TestGlValueCommands::macroUploadsOnce_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<MakeVertexCommand>("command");

    QTest::newRow("skinned positions") << kSkinned << MakeVertexCommand([](int v) {
        return new UC_SkinnedMeshVertPosition(v, gSkinnedMesh->vertices[v]->position * 2.0f);
    });
    QTest::newRow("skinned texture coordinates") << kSkinned << MakeVertexCommand([](int v) {
        return new UC_SkinnedMeshVertUV(v, QVector2D(0.5f, 0.5f));
    });
    QTest::newRow("static positions") << kStatic << MakeVertexCommand([](int v) {
        return new UC_StaticMeshVertPos(v, gStaticMesh->vertices[v]->position * 2.0f);
    });
}

void TestGlValueCommands::macroUploadsOnce()
{
    QFETCH(int, kind);
    QFETCH(MakeVertexCommand, command);
    ui_->tabWidget->setCurrentIndex(kind == kStatic ? 1 : 0);
    GLMesh* model = (kind == kStatic ? ui_->staticOpenGLWidget : ui_->openGLWidget)->model;
    QTRY_VERIFY(!model->HasPendingWork());
    QTest::qWait(50);
    QUndoStack* stack = window_->UndoStackOf(kind);
    const int uploads = model->VertexUploadCount();

    window_->editing = true;
    stack->beginMacro(QStringLiteral("Vertices"));
    for (int v = 0; v < 8; ++v)
        stack->push(command(v));
    stack->endMacro();
    window_->editing = false;
    QCOMPARE(model->VertexUploadCount(), uploads);
    QTRY_COMPARE(model->VertexUploadCount(), uploads + 1);

    stack->undo();
    QTRY_COMPARE(model->VertexUploadCount(), uploads + 2);
    QTest::qWait(50);
    QCOMPARE(model->VertexUploadCount(), uploads + 2);
}

QTEST_MAIN(TestGlValueCommands)
#include "tst_gl_valuecommands.moc"
