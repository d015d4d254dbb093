// The documents' life cycle on real files in a temporary game folder: opening from the
// explorers and through "Open...", the unsaved-changes question, Save, Save As and Save
// All, the animation that follows a skinned mesh, and closing the window.

#include "app/form/ui_mainwindow.h"
#include "app/form/vttreeview.h"
#include "app/mainwindow.h"
#include "documents/animfile.h"
#include "documents/documentbytes.h"
#include "documents/skinnedmesh.h"
#include "documents/staticmesh.h"
#include "fixturedocuments.h"
#include "scripteddialogs.h"
#include "testsupport.h"
#include "viewport/glmesh.h"
#include "viewport/playback.h"
#include "viewport/vtopenglwidget.h"

#include <QAction>
#include <QDir>
#include <QSettings>
#include <QSlider>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QUndoStack>
#include <QtTest>

namespace {

using vt::test::ScriptedDialogs;

// Has no undo or redo effect of its own: pushing it only raises the stack's count and makes the
// stack unclean. The tests change the documents directly, so undoing this command would not bring
// the old values back.
class NamedCommand : public QUndoCommand
{
public:
    NamedCommand() { setText(QStringLiteral("edit")); }
};

// What a test needs to reach one kind's document through the window.
struct Kind
{
    // The kind name also serves as the text of the window's path member until a file is opened, so
    // several checks expect it where a path would stand.
    const char* name;
    // Member pointers, not addresses, because init() builds a new MainWindow for each run; the
    // table stays valid and is applied to whichever window exists.
    QString MainWindow::*path;
    QUndoStack* MainWindow::*stack;
    QString vt::test::FixtureFiles::*fixture;
    // Start of the settings keys of this kind: "SkinnedMesh" gives "SkinnedMeshSavePath" and
    // "SkinnedMeshLoadPath".
    const char* keyPrefix;
    const char* filter;
    // A function rather than a member pointer, so that each entry can convert its own widget to
    // the QTreeWidget* that the helpers take.
    QTreeWidget* (*tree)(Ui::MainWindow& ui);
};

// The position in this table is the kind number used throughout: 0 skinned mesh, 1 animation, 2
// static mesh. The same number indexes the window's savedFlags and selects the cases of the
// switches below, so the order here cannot change alone.
const Kind kKinds[] = {
    {"Skinned Mesh", &MainWindow::skinnedPath, &MainWindow::skinnedUndoStack,
     &vt::test::FixtureFiles::skinnedMesh, "SkinnedMesh", "Skinned Mesh (*.skinnedmesh)",
     [](Ui::MainWindow& ui) -> QTreeWidget* { return ui.treeWidget; }},
    {"Animation", &MainWindow::animPath, &MainWindow::animUndoStack, &vt::test::FixtureFiles::animation,
     "Animation", "Animation (*.anim)",
     [](Ui::MainWindow& ui) -> QTreeWidget* { return ui.animTreeWidget; }},
    {"Static Mesh", &MainWindow::staticPath, &MainWindow::staticUndoStack, &vt::test::FixtureFiles::staticMesh,
     "StaticMesh", "Static Mesh (*.staticmesh)",
     [](Ui::MainWindow& ui) -> QTreeWidget* { return ui.staticTreeWidget; }},
};

// The document as its writer makes it, blocks in the document's own order.
QByteArray DocumentBytes(int kind)
{
    // Reads the global documents, so the result depends on what the window holds at the moment of
    // the call. Tests that need the earlier state take the bytes before they trigger a load.
    switch (kind) {
    case 0: return WriteToBytes(*gSkinnedMesh);
    case 1: return WriteToBytes(*gAnimFile);
    default: return WriteToBytes(*gStaticMesh);
    }
}

// What Save writes of the document: the animation's blocks sorted by id.
QByteArray SavedBytes(int kind)
{
    if (kind != 1)
        return DocumentBytes(kind);
    // Sorting happens on a copy, so that asking for the expected bytes leaves gAnimFile in its own
    // block order, which later checks still compare.
    AnimFile sorted;
    sorted.CopyFrom(*gAnimFile);
    sorted.SortBlocksByAnimID();
    return WriteToBytes(sorted);
}

// A change the file does not hold yet, pushed as an undoable edit.
void Edit(MainWindow& window, int kind)
{
    // The value goes straight into the global document and the command pushed afterwards only
    // marks the stack as changed. Kind 1 needs an animation with at least one block, so the
    // fixture has to be opened first.
    switch (kind) {
    case 0: gSkinnedMesh->bbMax.setX(99.0f); break;
    case 1: gAnimFile->blocks.first()->speed = 99.0f; break;
    default: gStaticMesh->bbMax.setX(99.0f); break;
    }
    (window.*kKinds[kind].stack)->push(new NamedCommand);
}

// An edit that leaves a document its writer refuses.
void EditIntoRefused(MainWindow& window, int kind)
{
    // qDeleteAll frees the objects but leaves their pointers in the list, so clear() has to follow
    // before anything walks the list again. What remains is a document without nodes, blocks or
    // surfaces.
    switch (kind) {
    case 0: qDeleteAll(gSkinnedMesh->nodes); gSkinnedMesh->nodes.clear(); break;
    case 1: qDeleteAll(gAnimFile->blocks); gAnimFile->blocks.clear(); break;
    default: qDeleteAll(gStaticMesh->surfaces); gStaticMesh->surfaces.clear(); break;
    }
    (window.*kKinds[kind].stack)->push(new NamedCommand);
}

// The two-argument arg() fills both places in one pass, so a "%1" inside a path is left as it is.
// An animation never opened gives the kind name twice: "save the Animation?", then "Animation" on
// its own line.
QString QuestionText(const QString& kindName, const QString& path)
{
    return QStringLiteral("Would you like to save the %1?\n\n%2").arg(kindName, path);
}

// Names only, sorted, with hidden files included, so that a leftover file shows up even when its
// name starts with a dot. Subfolders are not listed.
QStringList FilesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// Every item's text in pre-order, two spaces per level.
void CollectTexts(const QTreeWidgetItem* item, int depth, QStringList& texts)
{
    // The indent makes the nesting part of the comparison: an item at depth 2 gets four spaces, so
    // the same text moved to another level makes the lists differ.
    texts << QString(depth * 2, QLatin1Char(' ')) + item->text(0);
    for (int c = 0; c < item->childCount(); ++c)
        CollectTexts(item->child(c), depth + 1, texts);
}

// Flattens the tree into one list, which a single QCOMPARE can check for texts, order and nesting
// at once. Only column 0 is looked at.
QStringList TreeTexts(const QTreeWidget* tree)
{
    QStringList texts;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        CollectTexts(tree->topLevelItem(i), 0, texts);
    return texts;
}

// The ids in stored order, unsorted, since that order is what the callers compare.
QList<int> BlockIds(const AnimFile& animation)
{
    QList<int> ids;
    for (const AnimBlock* block : animation.blocks)
        ids << block->animID;
    return ids;
}

} // namespace

// Qt Test calls init() before and cleanup() after every data row, so each row works on its own
// settings, game folder, fixture files and window. The documents are reached through the globals
// the window sets up, the dialogs through the queued answers in dialogs_. An answer must be queued
// before the action that needs it, because the dialog is answered while that action is still
// running.
class TestLifecycle : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void openFromExplorer_data();
    void openFromExplorer();
    void savedFileIsTheOpenedFile_data();
    void savedFileIsTheOpenedFile();
    void animationBlocksSavedById();
    void failedOpenChangesNothing_data();
    void failedOpenChangesNothing();
    void question_data();
    void question();
    void documentWithoutFileGoesThroughSaveAs_data();
    void documentWithoutFileGoesThroughSaveAs();
    void failedSaveKeepsTheFile_data();
    void failedSaveKeepsTheFile();
    void saveActionsFollowTheShownDocument_data();
    void saveActionsFollowTheShownDocument();
    void saveAll();
    void openAction_data();
    void openAction();
    void playbackAfterAnAnimationLoad_data();
    void playbackAfterAnAnimationLoad();
    void syncPick_data();
    void syncPick();
    void syncKeepsTheOpenAnimation();
    void animExplorerSearchInExplorerOrder();
    void closeAsksForEachUnsavedDocument_data();
    void closeAsksForEachUnsavedDocument();

private:
    void Show(int kind);
    // The explorer's load operation of the kind.
    void Load(int kind, const QString& path);
    // Opens the fixture of the kind with nothing asked; false when that went wrong.
    bool OpenFixture(int kind);
    // Indexing and "." bind tighter than ".*", so the table entry's member pointer is fetched
    // first and then applied to files_.
    QString Fixture(int kind) const { return files_.*kKinds[kind].fixture; }
    // Returns a reference because some tests also assign the path. The get() is needed since
    // unique_ptr has no "->*" operator.
    QString& PathOf(int kind) const { return window_.get()->*kKinds[kind].path; }
    QUndoStack* StackOf(int kind) const { return window_.get()->*kKinds[kind].stack; }
    QStringList Messages() const;

    // Declared in the order init() fills them, so that the window, as the last member, would also
    // be destroyed first if cleanup() had not reset it already.
    std::unique_ptr<vt::test::TemporarySettings> settings_;
    std::unique_ptr<ScriptedDialogs> dialogs_;
    std::unique_ptr<QTemporaryDir> game_;
    QString folder_;
    vt::test::FixtureFiles files_;
    std::unique_ptr<MainWindow> window_;
};

// A QVERIFY that fails in here returns at once, and Qt Test then skips the test function, so no
// test body runs with window_ unset.
void TestLifecycle::init()
{
    // The settings come first, since the QSettings writes below and the window depend on them. The
    // dialog script is also in place before the window exists.
    settings_ = std::make_unique<vt::test::TemporarySettings>();
    dialogs_ = std::make_unique<ScriptedDialogs>();
    game_ = std::make_unique<QTemporaryDir>();
    folder_ = game_->path() + QStringLiteral("/models");
    QVERIFY(QDir().mkpath(folder_));
    QVERIFY(vt::test::WriteFixtureFiles(folder_));
    files_ = vt::test::FixtureFilesIn(folder_);
    QSettings settings;
    settings.setValue(QStringLiteral("GamePath"), game_->path());
    settings.setValue(QStringLiteral("OutputDir"), game_->path());
    // All three explorers show the same folder, which holds one fixture file of each kind.
    // openFromExplorer relies on finding exactly one item named "fixture" in each explorer.
    for (const char* key : {"SkinnedMeshExplorePath", "AnimationExplorePath", "StaticMeshExplorePath"})
        settings.setValue(QLatin1String(key), folder_);
    // The skinned mesh and animation fixtures share a base name, so with syncing on, opening the
    // mesh would bring in the animation as well. Tests about syncing or auto play switch the
    // setting on themselves.
    settings.setValue(QStringLiteral("AnimationSyncSkin"), false);
    settings.setValue(QStringLiteral("AnimationAutoPlay"), false);
    // Built last, so that the window finds the folders and settings above from the start. The
    // window is not shown; the tests work through its widgets and actions.
    window_ = std::make_unique<MainWindow>();
}

void TestLifecycle::cleanup()
{
    // The reverse of init(): the window goes first, while the files, the dialog script and the
    // settings it works with still exist.
    window_.reset();
    game_.reset();
    dialogs_.reset();
    settings_.reset();
}

// Skinned mesh and animation share tab 0, where SetSkinnedMeshActive tells them apart; the static
// mesh has tab 1. Kind 1, for example, becomes tab 0 with the skinned mesh inactive.
void TestLifecycle::Show(int kind)
{
    window_->ui->tabWidget->setCurrentIndex(kind == 2 ? 1 : 0);
    if (kind != 2)
        window_->SetSkinnedMeshActive(kind == 0);
}

void TestLifecycle::Load(int kind, const QString& path)
{
    switch (kind) {
    case 0: window_->LoadSkinnedMesh(path); break;
    case 1: window_->LoadAnimation(path); break;
    default: window_->LoadStaticMesh(path); break;
    }
}

// Compares the number of requests before and after, so it also works once a test has already seen
// dialogs. The path check catches a load that did not take place. The kind's current document must
// have no unsaved changes, otherwise the question counts as a failure.
bool TestLifecycle::OpenFixture(int kind)
{
    const int before = dialogs_->requests().size();
    Load(kind, Fixture(kind));
    return dialogs_->requests().size() == before && PathOf(kind) == Fixture(kind);
}

// Turns each request into one line, "title: text" for a message box and "file: title" for anything
// else, so that one comparison covers the number, the order and the wording of the dialogs.
QStringList TestLifecycle::Messages() const
{
    QStringList messages;
    for (const ScriptedDialogs::Request& request : dialogs_->requests()) {
        if (request.kind == ScriptedDialogs::Request::Message)
            messages << request.title + QStringLiteral(": ") + request.text;
        else
            messages << QStringLiteral("file: ") + request.title;
    }
    return messages;
}

void TestLifecycle::openFromExplorer_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("skinned mesh") << 0;
    QTest::newRow("animation") << 1;
    QTest::newRow("static mesh") << 2;
}

void TestLifecycle::openFromExplorer()
{
    QFETCH(int, kind);
    Show(kind);
    VTOpenGLWidget* viewport = kind == 2 ? window_->ui->staticOpenGLWidget : window_->ui->openGLWidget;
    // The counter is read before the load, so the check below can ask for exactly one rebuild for
    // a mesh and none for an animation, which leaves the model in the viewport alone.
    const int builds = viewport->model->BuildGeneration();
    // An edit to drop: the load asks, and "No" lets the file in.
    StackOf(kind)->push(new NamedCommand);
    dialogs_->QueueMessage(QMessageBox::No);
    // The casts give the conditional operator a common type, QTreeWidget*, for the different
    // explorer widgets.
    QTreeWidget* explorer = kind == 0   ? static_cast<QTreeWidget*>(window_->ui->treeWidgetFolder)
                            : kind == 1 ? static_cast<QTreeWidget*>(window_->ui->animTreeWidgetFolder)
                                        : window_->ui->staticTreeWidgetFolder;
    const QList<QTreeWidgetItem*> items =
        explorer->findItems(QStringLiteral("fixture"), Qt::MatchExactly | Qt::MatchRecursive);
    QCOMPARE(items.size(), 1);
    {
        // Selected without "Load On Select": the double click alone loads.
        const QSignalBlocker quiet(explorer);
        explorer->setCurrentItem(items.first());
    }
    // The skinned viewport hears nothing while the new document's tree is built; the
    // static one is left as it is.
    QTreeWidget* tree = kKinds[kind].tree(*window_->ui);
    QVector<bool> blockedWhileBuilt;
    // The lambda runs inside the load, each time the tree's current item changes, and notes
    // whether the viewport's signals are blocked at that moment. Looking after the load would be
    // too late, as the blocking has ended by then.
    const QMetaObject::Connection watch = connect(tree, &QTreeWidget::currentItemChanged, this,
                                                  [&] { blockedWhileBuilt << viewport->signalsBlocked(); });
    // Emitting the signal stands in for the mouse. The question and the whole load have run when
    // this returns, so the results can be checked directly.
    emit explorer->itemDoubleClicked(items.first(), 0);
    // Done before the first check, because a failed check returns at once and the lambda holds
    // references to local variables.
    disconnect(watch);

    // Nothing was opened before, so the path member still holds the kind name, which therefore
    // appears twice in the question.
    QCOMPARE(Messages(), QStringList{QStringLiteral("Unsaved changes: ") + QuestionText(kKinds[kind].name, kKinds[kind].name)});
    const ScriptedDialogs::Request& asked = dialogs_->requests().first();
    QCOMPARE(asked.message.buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    QCOMPARE(asked.message.defaultButton, QMessageBox::Yes);
    QCOMPARE(asked.message.parent, static_cast<QWidget*>(window_.get()));
    // Writing the loaded document again must give the file's bytes, which checks in one step that
    // reading kept all that the writer puts out.
    QCOMPARE(DocumentBytes(kind), vt::test::ReadAll(Fixture(kind)));
    QCOMPARE(PathOf(kind), Fixture(kind));
    QVERIFY(window_->savedFlags[kind]);
    QCOMPARE(StackOf(kind)->count(), 0);
    QCOMPARE(window_->windowTitle(), QStringLiteral("Vantorel - ") + Fixture(kind));
    QCOMPARE(viewport->model->BuildGeneration(), builds + (kind == 1 ? 0 : 1));
    // Without this, the next comparison would pass on two empty vectors if the tree had reported
    // no change at all.
    QVERIFY(!blockedWhileBuilt.isEmpty());
    // Each recorded value has to be true for the two kinds in the skinned viewport and false for
    // the static mesh.
    QCOMPARE(blockedWhileBuilt, QVector<bool>(blockedWhileBuilt.size(), kind != 2));
    QVERIFY(!viewport->signalsBlocked());
    // The tree is the new document's, its root named after the file and shown on its page.
    QCOMPARE(tree->topLevelItemCount(), 1);
    QCOMPARE(tree->topLevelItem(0)->text(0), QStringLiteral("fixture"));
    QCOMPARE(tree->currentItem(), tree->topLevelItem(0));
    if (kind == 2)
        QCOMPARE(window_->ui->staticStackedWidget->currentIndex(), 1);
    else
        QCOMPARE(window_->ui->stackedWidget->currentIndex(), kind == 0 ? 1 : 8);
}

void TestLifecycle::savedFileIsTheOpenedFile_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("saveAs");
    for (int kind = 0; kind < 3; ++kind) {
        QTest::addRow("%s, save", kKinds[kind].name) << kind << false;
        QTest::addRow("%s, save as", kKinds[kind].name) << kind << true;
    }
}

void TestLifecycle::savedFileIsTheOpenedFile()
{
    QFETCH(int, kind);
    QFETCH(bool, saveAs);
    // The animation's file rewritten with its blocks in id order, as Save writes them,
    // so that the saved file can be the opened one byte for byte.
    AnimFile sorted;
    vt::test::FillFixtureAnimation(sorted);
    sorted.SortBlocksByAnimID();
    // Write and Read return a value that is false on success, hence the negation here and at the
    // other calls.
    QVERIFY(!sorted.Write(files_.animation));
    // Taken after the file was rewritten in sorted order and before the load, as it is the
    // reference for the saved bytes.
    const QByteArray opened = vt::test::ReadAll(Fixture(kind));
    QVERIFY(OpenFixture(kind));
    Show(kind);
    const QString target = saveAs ? game_->path() + QStringLiteral("/out/copy.") + QFileInfo(Fixture(kind)).suffix()
                                  : Fixture(kind);
    // The "out" folder does not exist yet, and Save As needs it. For a plain Save the folder is
    // already there and mkpath simply succeeds.
    QVERIFY(QDir().mkpath(QFileInfo(target).path()));
    if (saveAs) {
        dialogs_->QueueFile(target);
        window_->ui->actionSaveAs->trigger();
    } else {
        // What is written must come from the document, not from the file that was there.
        QVERIFY(vt::test::WriteAll(Fixture(kind), QByteArray("junk")));
        window_->ui->actionSave->trigger();
    }
    QCOMPARE(vt::test::ReadAll(target), opened);
    QCOMPARE(dialogs_->unanswered(), 0);
    QCOMPARE(PathOf(kind), target);
    QCOMPARE(window_->windowTitle(), QStringLiteral("Vantorel - ") + target);
    QVERIFY(StackOf(kind)->isClean());
    if (saveAs) {
        // Save As remembers the folder, not the file: saving ".../out/copy.anim" stores ".../out"
        // under "AnimationSavePath".
        QCOMPARE(QSettings().value(QLatin1String(kKinds[kind].keyPrefix) + QStringLiteral("SavePath")).toString(),
                 QFileInfo(target).path());
        QCOMPARE(kKinds[kind].tree(*window_->ui)->topLevelItem(0)->text(0), QStringLiteral("copy"));
    }
}

void TestLifecycle::animationBlocksSavedById()
{
    // The fixture's blocks carry the ids 42, 7 and -1: the file holds them unsigned-sorted.
    QVERIFY(OpenFixture(1));
    Show(1);
    // Taken before the save, so that a tree rebuilt in sorted order would be noticed below.
    const QStringList blocksBefore = TreeTexts(window_->ui->animTreeWidget);
    const QString target = game_->path() + QStringLiteral("/sorted.anim");
    dialogs_->QueueFile(target);
    window_->ui->actionAnimSaveAs->trigger();
    AnimFile written;
    QVERIFY(!written.Read(target));
    // Read as an unsigned number, -1 is the largest value there is, so it goes last: 7, 42, -1. A
    // signed sort would put it first.
    QCOMPARE(BlockIds(written), (QList<int>{7, 42, -1}));
    // The sort concerns the written file only; the document in memory keeps its blocks as they
    // were, and so do positions such as gAnimIndex that refer to them.
    QCOMPARE(BlockIds(*gAnimFile), (QList<int>{42, 7, -1}));
    // The tree keeps the document's order too; only its root takes the new name.
    QStringList blocksShown = TreeTexts(window_->ui->animTreeWidget);
    // takeFirst() also removes the root, so what is left lines up with blocksBefore without its
    // first entry.
    QCOMPARE(blocksShown.takeFirst(), QStringLiteral("sorted"));
    QCOMPARE(blocksShown, blocksBefore.mid(1));
    // Nothing but the order differs.
    AnimFile fixture;
    vt::test::FillFixtureAnimation(fixture);
    fixture.SortBlocksByAnimID();
    QCOMPARE(vt::test::ReadAll(target), WriteToBytes(fixture));
}

void TestLifecycle::failedOpenChangesNothing_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("missing");
    for (int kind = 0; kind < 3; ++kind) {
        // New documents in each pass, because the last row of a pass changes an index in the mesh
        // it uses.
        SkinnedMesh skinned;
        vt::test::FillFixtureSkinnedMesh(skinned);
        AnimFile animation;
        vt::test::FillFixtureAnimation(animation);
        StaticMesh staticMesh;
        vt::test::FillFixtureStaticMesh(staticMesh);
        const QByteArray whole = kind == 0 ? WriteToBytes(skinned) : kind == 1 ? WriteToBytes(animation)
                                                                             : WriteToBytes(staticMesh);
        // The empty bytes are not written for this row; the flag tells the test to leave the file
        // out altogether.
        QTest::addRow("%s, missing file", kKinds[kind].name) << kind << QByteArray() << true;
        QTest::addRow("%s, cut short", kKinds[kind].name) << kind << whole.left(whole.size() / 2) << false;
        // Everything but the last byte is present, so the reader has to notice the end of the data
        // in the very last field.
        QTest::addRow("%s, cut by one byte", kKinds[kind].name) << kind << whole.left(whole.size() - 1) << false;
        if (kind == 1)
            continue;
        // Read whole, but an index points past the vertices.
        if (kind == 0)
            skinned.surfaces.first()->indices.first()->value = 500;
        else
            staticMesh.surfaces.first()->indices.first()->value = 500;
        // Serialized again here, since "whole" was made before the index was changed. The file has
        // its full length and is refused only for its content.
        QTest::addRow("%s, failing its check", kKinds[kind].name)
            << kind << (kind == 0 ? WriteToBytes(skinned) : WriteToBytes(staticMesh)) << false;
    }
}

void TestLifecycle::failedOpenChangesNothing()
{
    QFETCH(int, kind);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, missing);
    QVERIFY(OpenFixture(kind));
    Show(kind);
    Edit(*window_, kind);
    QTreeWidget* tree = kKinds[kind].tree(*window_->ui);
    VTOpenGLWidget* viewport = kind == 2 ? window_->ui->staticOpenGLWidget : window_->ui->openGLWidget;
    // Taken after the edit, so the comparison at the end also proves that the unsaved change
    // survived the failed load.
    const QByteArray document = DocumentBytes(kind);
    // A record deeper down is shown: it stays shown.
    tree->setCurrentItem(tree->topLevelItem(0)->child(1));
    QStackedWidget* pages = kind == 2 ? window_->ui->staticStackedWidget : window_->ui->stackedWidget;
    const int page = pages->currentIndex();
    const QStringList treeTexts = TreeTexts(tree);
    const QString title = window_->windowTitle();
    const int builds = viewport->model->BuildGeneration();
    // Values other than 0, because a successful animation load sets the index and the slider back
    // to 0 and a wrong reset would show. The 1 also fits the slider after the animation fixture
    // was opened, where the maximum is 2.
    gAnimIndex = 1;
    gPlayMode = 2;
    window_->ui->sliderAnimTrack->setValue(1);

    const QString bad = game_->path() + QStringLiteral("/bad.") + QFileInfo(Fixture(kind)).suffix();
    if (!missing)
        QVERIFY(vt::test::WriteAll(bad, bytes));
    // "No" gives up the edit and lets the load go on to the file, which is where it fails. Even
    // so, the edit must still be there afterwards.
    dialogs_->QueueMessage(QMessageBox::No);
    Load(kind, bad);

    // The order matters: first the question about the document that is open, then the error naming
    // the file that could not be opened.
    QCOMPARE(Messages(), (QStringList{QStringLiteral("Unsaved changes: ") + QuestionText(kKinds[kind].name, Fixture(kind)),
                                      QStringLiteral("File error: Failed to open\n") + bad}));
    QCOMPARE(dialogs_->requests().last().message.icon, QMessageBox::Warning);
    QCOMPARE(DocumentBytes(kind), document);
    QCOMPARE(PathOf(kind), Fixture(kind));
    // The edit's command is still on the stack: the answer "No" alone does not clear it, only a
    // load that succeeds does.
    QCOMPARE(StackOf(kind)->count(), 1);
    QVERIFY(window_->savedFlags[kind]);
    QCOMPARE(TreeTexts(tree), treeTexts);
    QCOMPARE(tree->currentItem(), tree->topLevelItem(0)->child(1));
    QCOMPARE(pages->currentIndex(), page);
    QCOMPARE(window_->windowTitle(), title);
    QCOMPARE(viewport->model->BuildGeneration(), builds);
    QCOMPARE(gAnimIndex, 1);
    QCOMPARE(gPlayMode, 2);
    QCOMPARE(window_->ui->sliderAnimTrack->value(), 1);
    // The next Save writes the document kept over its own file, not over the failed one.
    window_->ui->actionSave->trigger();
    // Still the two requests from the load, so this Save asked nothing and reported no error.
    QCOMPARE(dialogs_->requests().size(), 2);
    QCOMPARE(vt::test::ReadAll(Fixture(kind)), SavedBytes(kind));
    QVERIFY(StackOf(kind)->isClean());
    if (missing)
        QVERIFY(!QFileInfo::exists(bad));
    else
        QCOMPARE(vt::test::ReadAll(bad), bytes);
}

void TestLifecycle::question_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("state");  // "edited", "imported" (saved flag off, stack clean), "refused"
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("saveAs"); // the Save As answer, for a document without a file
    QTest::addColumn<bool>("loads");
    QTest::addColumn<bool>("saves");
    for (int kind = 0; kind < 3; ++kind) {
        const char* name = kKinds[kind].name;
        QTest::addRow("%s: cancel", name) << kind << "edited" << int(QMessageBox::Cancel) << "" << false << false;
        // Closing the box without choosing a button counts as Cancel: nothing is loaded and
        // nothing is saved.
        QTest::addRow("%s: box closed", name) << kind << "edited" << int(QMessageBox::NoButton) << "" << false
                                              << false;
        QTest::addRow("%s: no", name) << kind << "edited" << int(QMessageBox::No) << "" << true << false;
        QTest::addRow("%s: yes", name) << kind << "edited" << int(QMessageBox::Yes) << "" << true << true;
        // A failed save has to stop the load too, or the answer "Yes" would lose the changes it
        // was meant to keep.
        QTest::addRow("%s: yes, save fails", name) << kind << "refused" << int(QMessageBox::Yes) << "" << false
                                                   << false;
        // Cancelling Save As means the document is still unsaved, so the load is given up in the
        // same way as after a failed save.
        QTest::addRow("%s: imported, yes, save as cancelled", name)
            << kind << "imported" << int(QMessageBox::Yes) << "" << false << false;
        QTest::addRow("%s: imported, yes, saved as", name)
            << kind << "imported" << int(QMessageBox::Yes) << "imported" << true << true;
    }
}

void TestLifecycle::question()
{
    QFETCH(int, kind);
    QFETCH(QString, state);
    QFETCH(int, answer);
    QFETCH(QString, saveAs);
    QFETCH(bool, loads);
    QFETCH(bool, saves);
    // A copy of the fixture under another name and outside the explorers' folder, so that the path
    // tells whether the load took place even though the content is the same.
    const QString next = game_->path() + QStringLiteral("/next.") + QFileInfo(Fixture(kind)).suffix();
    QVERIFY(QFile::copy(Fixture(kind), next));
    const QByteArray fixture = vt::test::ReadAll(Fixture(kind));
    // An edited or refused document was opened from the fixture; an imported one has no file.
    if (state == QLatin1String("imported")) {
        switch (kind) {
        case 0: vt::test::FillFixtureSkinnedMesh(*gSkinnedMesh); break;
        case 1: vt::test::FillFixtureAnimation(*gAnimFile); break;
        default: vt::test::FillFixtureStaticMesh(*gStaticMesh); break;
        }
        // The stack is empty and clean in this state, so this flag is the only sign that the
        // document is unsaved.
        window_->savedFlags[kind] = false;
    } else {
        QVERIFY(OpenFixture(kind));
        if (state == QLatin1String("refused"))
            EditIntoRefused(*window_, kind);
        else
            Edit(*window_, kind);
    }
    Show(kind);
    const QString pathBefore = PathOf(kind);
    // These are taken before the load, because afterwards the globals may already hold the next
    // file's document.
    const QByteArray edited = DocumentBytes(kind);
    const QByteArray editedFile = SavedBytes(kind);
    const int commands = StackOf(kind)->count();
    // For an empty saveAs this becomes a name such as "/.anim" in the game folder. It is not
    // queued then, only checked not to exist.
    const QString savedAs = game_->path() + QLatin1Char('/') + saveAs + QLatin1Char('.') + QFileInfo(next).suffix();
    dialogs_->QueueMessage(QMessageBox::StandardButton(answer));
    // Queued after the message because Save As comes up only once "Yes" was given. A null string
    // stands for a cancelled file dialog.
    if (state == QLatin1String("imported"))
        dialogs_->QueueFile(saveAs.isEmpty() ? QString() : savedAs);

    Load(kind, next);

    // Asked once, also for a document whose stack is clean.
    QCOMPARE(Messages().first(), QStringLiteral("Unsaved changes: ") + QuestionText(kKinds[kind].name, pathBefore));
    // Each queued answer was used, so neither the question nor the Save As dialog was skipped.
    QCOMPARE(dialogs_->leftOver(), 0);
    QCOMPARE(PathOf(kind), loads ? next : pathBefore);
    if (loads) {
        QCOMPARE(DocumentBytes(kind), vt::test::ReadAll(next));
        QCOMPARE(StackOf(kind)->count(), 0);
        QVERIFY(window_->savedFlags[kind]);
    } else {
        QCOMPARE(DocumentBytes(kind), edited);
        // One command for an edited or refused document, none for an imported one; the count must
        // be unchanged when the load was given up.
        QCOMPARE(StackOf(kind)->count(), commands);
    }
    if (state == QLatin1String("refused"))
        QCOMPARE(Messages().last(), QStringLiteral("File error: Failed to save\n") + pathBefore);
    // An imported document can only end up in the Save As target. The others are checked in the
    // fixture's file, which holds the edit after "Yes" and its old bytes after any other answer or
    // a failed save.
    if (state == QLatin1String("imported"))
        QCOMPARE(QFileInfo::exists(savedAs), saves);
    else
        QCOMPARE(vt::test::ReadAll(Fixture(kind)), saves ? editedFile : fixture);
    // A document never opened is not written under its kind name in the working folder.
    QVERIFY(!QFileInfo::exists(QLatin1String(kKinds[kind].name)));
}

void TestLifecycle::documentWithoutFileGoesThroughSaveAs_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("path");     // the path member before the save
    QTest::addColumn<QString>("proposed"); // the file name Save As proposes
    QTest::newRow("skinned mesh never saved") << 0 << "Skinned Mesh" << "Skinned Mesh";
    QTest::newRow("animation never saved") << 1 << "Animation" << "Animation";
    QTest::newRow("static mesh never saved") << 2 << "Static Mesh" << "Static Mesh";
    // An imported document has no path; its tree's root names it.
    QTest::newRow("skinned mesh without a path") << 0 << "" << "Skinned Mesh";
    QTest::newRow("imported static mesh") << 2 << "" << "crate";
}

void TestLifecycle::documentWithoutFileGoesThroughSaveAs()
{
    QFETCH(int, kind);
    QFETCH(QString, path);
    QFETCH(QString, proposed);
    const QString working = QDir::currentPath();
    // With the game folder as working folder, a save that took the bare kind name for a path would
    // leave a file there, where it is noticed and cleared away with the folder.
    QVERIFY(QDir::setCurrent(game_->path()));
    switch (kind) {
    case 0: vt::test::FillFixtureSkinnedMesh(*gSkinnedMesh); break;
    case 1: vt::test::FillFixtureAnimation(*gAnimFile); break;
    default: vt::test::FillFixtureStaticMesh(*gStaticMesh); break;
    }
    window_->savedFlags[kind] = false;
    PathOf(kind) = path;
    QTreeWidget* tree = kKinds[kind].tree(*window_->ui);
    // Filling the static mesh builds no tree, so a root is supplied. It is there in the
    // never-saved row too, where the proposed name must come from the path member and not from
    // this root.
    if (kind == 2 && !tree->topLevelItem(0))
        tree->addTopLevelItem(new QTreeWidgetItem(QStringList{QStringLiteral("crate")}));
    const QString saveFolder = game_->path() + QStringLiteral("/saved");
    QVERIFY(QDir().mkpath(saveFolder));
    QSettings().setValue(QLatin1String(kKinds[kind].keyPrefix) + QStringLiteral("SavePath"), saveFolder);
    Show(kind);

    // No answer is queued yet, so the file dialog comes back without a file and nothing may be
    // written.
    window_->ui->actionSave->trigger(); // cancelled
    // Listed after the cancelled save and before the successful one. The folder holds only
    // subfolders at this point, so the list has to be empty.
    const QStringList cwdFiles = FilesIn(game_->path());
    const QString target = saveFolder + QStringLiteral("/mine.") + QFileInfo(Fixture(kind)).suffix();
    dialogs_->QueueFile(target);
    window_->ui->actionSave->trigger();
    // Restored before the checks, since a failed one returns at once and would leave later tests
    // in the wrong working folder.
    QDir::setCurrent(working);

    QCOMPARE(dialogs_->requests().size(), 2);
    const dialogs::FileQuery asked = dialogs_->requests().first().file;
    QCOMPARE(int(asked.mode), int(dialogs::FileMode::Save));
    QCOMPARE(asked.caption, QStringLiteral("Save ") + QLatin1String(kKinds[kind].name));
    // The remembered folder and the proposed name arrive as one path, for example
    // ".../saved/crate" for the imported static mesh, without a suffix.
    QCOMPARE(asked.directory, saveFolder + QLatin1Char('/') + proposed);
    QCOMPARE(asked.filter, QLatin1String(kKinds[kind].filter));
    QCOMPARE(asked.parent, static_cast<QWidget*>(window_.get()));
    QCOMPARE(cwdFiles, QStringList());
    QCOMPARE(vt::test::ReadAll(target), SavedBytes(kind));
    QCOMPARE(PathOf(kind), target);
    // Saved: the title loses its marker although the stack never changed.
    QVERIFY(window_->savedFlags[kind]);
    QCOMPARE(window_->windowTitle(), QStringLiteral("Vantorel - ") + target);
}

void TestLifecycle::failedSaveKeepsTheFile_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("missingFolder");
    for (int kind = 0; kind < 3; ++kind) {
        QTest::addRow("%s, refused by its writer", kKinds[kind].name) << kind << false;
        QTest::addRow("%s, folder gone", kKinds[kind].name) << kind << true;
    }
}

void TestLifecycle::failedSaveKeepsTheFile()
{
    QFETCH(int, kind);
    QFETCH(bool, missingFolder);
    QVERIFY(OpenFixture(kind));
    Show(kind);
    const QByteArray there = vt::test::ReadAll(Fixture(kind));
    QString target = Fixture(kind);
    if (missingFolder) {
        Edit(*window_, kind);
        target = game_->path() + QStringLiteral("/gone/x.") + QFileInfo(target).suffix();
        // Set directly, because the test needs a document whose folder does not exist and this one
        // is not created anywhere in the test.
        PathOf(kind) = target;
    } else {
        EditIntoRefused(*window_, kind);
    }
    QTreeWidget* tree = kKinds[kind].tree(*window_->ui);
    const QStringList treeTexts = TreeTexts(tree);
    const QString title = window_->windowTitle();

    window_->ui->actionSave->trigger();

    // A single box: the document has a path, so a failed Save reports the error and does not fall
    // back to Save As.
    QCOMPARE(Messages(), QStringList{QStringLiteral("File error: Failed to save\n") + target});
    QCOMPARE(dialogs_->requests().first().message.icon, QMessageBox::Warning);
    QCOMPARE(vt::test::ReadAll(Fixture(kind)), there);
    // The full list also shows that the failed attempt left no partial or hidden file beside the
    // fixtures.
    QCOMPARE(FilesIn(folder_), (QStringList{"fixture.anim", "fixture.skinnedmesh", "fixture.staticmesh"}));
    QCOMPARE(PathOf(kind), target);
    // The changes still count as unsaved; marking the stack clean here would let a later close
    // drop them without asking.
    QVERIFY(!StackOf(kind)->isClean());
    QCOMPARE(window_->windowTitle(), title);
    QCOMPARE(TreeTexts(tree), treeTexts);
}

void TestLifecycle::saveActionsFollowTheShownDocument_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<bool>("skinnedActive");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("asked");
    const QStringList skinned{"file: Save Skinned Mesh"};
    const QStringList animation{"file: Save Animation"};
    const QStringList staticMesh{"file: Save Static Mesh"};
    QTest::newRow("save as, tab 0, skinned mesh") << 0 << true << "actionSaveAs" << skinned;
    QTest::newRow("save as, tab 0, animation") << 0 << false << "actionSaveAs" << animation;
    QTest::newRow("save as, tab 1") << 1 << true << "actionSaveAs" << staticMesh;
    // The two toolbar rows show the static mesh's tab and make the other document of tab 0 the
    // active one, so they prove that these actions go by their own kind and not by what is shown.
    QTest::newRow("skinned toolbar save as") << 1 << false << "actionSkinnedSaveAs" << skinned;
    QTest::newRow("animation toolbar save as") << 1 << true << "actionAnimSaveAs" << animation;
    // Tabs 2 to 4 show none of the three documents, so the general actions must open no dialog
    // there. This gives nine rows, three actions on each tab.
    for (int tab = 2; tab <= 4; ++tab) {
        for (const char* action : {"actionSaveAs", "actionSave", "actionOpen"})
            QTest::addRow("tab %d, %s", tab, action) << tab << true << action << QStringList();
    }
}

void TestLifecycle::saveActionsFollowTheShownDocument()
{
    QFETCH(int, tab);
    QFETCH(bool, skinnedActive);
    QFETCH(QString, action);
    QFETCH(QStringList, asked);
    window_->SetSkinnedMeshActive(skinnedActive);
    window_->ui->tabWidget->setCurrentIndex(tab);
    // The strings in the rows have to be the actions' exact object names, as findChild looks them
    // up by name. No answers are queued, so each file dialog is recorded and then cancelled.
    window_->findChild<QAction*>(action)->trigger();
    QCOMPARE(Messages(), asked);
}

void TestLifecycle::saveAll()
{
    // Opened and clean documents are written all the same; one never opened is skipped.
    QVERIFY(OpenFixture(0));
    QVERIFY(OpenFixture(2));
    // The junk makes a rewrite visible: a clean document that Save All passed over would leave
    // these bytes in its file.
    for (int kind : {0, 2})
        QVERIFY(vt::test::WriteAll(Fixture(kind), QByteArray("junk")));
    Show(0);
    window_->ui->actionSaveAll->trigger();
    QCOMPARE(Messages(), QStringList());
    // The plain document bytes are enough here, because only an animation is reordered when it is
    // saved.
    for (int kind : {0, 2})
        QCOMPARE(vt::test::ReadAll(Fixture(kind)), DocumentBytes(kind));
    // The title names the shown document again.
    QCOMPARE(window_->windowTitle(), QStringLiteral("Vantorel - ") + Fixture(0));

    // An unsaved document without a file is offered a Save As.
    window_->savedFlags[1] = false;
    // The two meshes are written again without a dialog. Since no request came before, the list
    // below must hold the animation's Save As and nothing else.
    window_->ui->actionSaveAll->trigger();
    QCOMPARE(Messages(), QStringList{"file: Save Animation"});
}

void TestLifecycle::openAction_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("skinned mesh") << 0;
    QTest::newRow("animation") << 1;
    QTest::newRow("static mesh") << 2;
}

void TestLifecycle::openAction()
{
    QFETCH(int, kind);
    const QString key = QLatin1String(kKinds[kind].keyPrefix) + QStringLiteral("LoadPath");
    // Set to a folder other than the fixture's, so that the change to folder_ afterwards shows
    // that opening a file stores its folder.
    QSettings().setValue(key, game_->path());
    Show(kind);
    gAnimIndex = 2;
    StackOf(kind)->push(new NamedCommand);

    // Replacing an unsaved document asks first; Cancel keeps it.
    dialogs_->QueueFile(Fixture(kind));
    // The order follows the window's: the file is chosen first, and only then does it ask about
    // the document to be replaced.
    dialogs_->QueueMessage(QMessageBox::Cancel);
    window_->ui->actionOpen->trigger();
    // After Cancel the path is still the kind name, so the chosen file has not been taken over.
    QCOMPARE(PathOf(kind), QLatin1String(kKinds[kind].name));
    dialogs_->QueueFile(Fixture(kind));
    dialogs_->QueueMessage(QMessageBox::No);
    window_->ui->actionOpen->trigger();

    // The first attempt's request is the one examined, as it was made while the stored folder was
    // still the one set above.
    const dialogs::FileQuery asked = dialogs_->requests().first().file;
    QCOMPARE(int(asked.mode), int(dialogs::FileMode::Open));
    QCOMPARE(asked.caption, QStringLiteral("Open ") + QLatin1String(kKinds[kind].name));
    QCOMPARE(asked.directory, game_->path());
    QCOMPARE(asked.filter, QLatin1String(kKinds[kind].filter));
    QCOMPARE(QSettings().value(key).toString(), folder_);
    QCOMPARE(PathOf(kind), Fixture(kind));
    QCOMPARE(DocumentBytes(kind), vt::test::ReadAll(Fixture(kind)));
    QCOMPARE(StackOf(kind)->count(), 0);
    // Only an explorer load starts the animation over.
    QCOMPARE(gAnimIndex, 2);
}

void TestLifecycle::playbackAfterAnAnimationLoad_data()
{
    QTest::addColumn<bool>("autoPlay");
    QTest::addColumn<bool>("noBlocks");
    QTest::addColumn<int>("playMode");
    QTest::addColumn<int>("maximum");
    // The fixture's first block has 3 frames.
    QTest::newRow("auto play off") << false << false << 0 << 2;
    QTest::newRow("auto play on") << true << false << 1 << 2;
    // Auto play sets the play mode even when there is nothing to play, while the slider's maximum
    // stays at 0 and does not become -1.
    QTest::newRow("no blocks") << true << true << 1 << 0;
}

void TestLifecycle::playbackAfterAnAnimationLoad()
{
    QFETCH(bool, autoPlay);
    QFETCH(bool, noBlocks);
    QFETCH(int, playMode);
    QFETCH(int, maximum);
    QSettings().setValue(QStringLiteral("AnimationAutoPlay"), autoPlay);
    QString file = Fixture(1);
    if (noBlocks) {
        // Version 2 and a block count of 0: a valid file the writer would never make.
        file = game_->path() + QStringLiteral("/empty.anim");
        // Two four-byte numbers with the lowest byte first: 02 00 00 00 is the version, 00 00 00
        // 00 the block count.
        QVERIFY(vt::test::WriteAll(file, QByteArray::fromHex("0200000000000000")));
    }
    // Every value starts away from what the load should leave, so that a reset left out would be
    // seen.
    gAnimIndex = 2;
    gAnimTime = 1.5f;
    gPlayMode = 2;
    // The maximum is set before the value because a slider clamps its value to the range. 30 lies
    // above both expected maxima, 2 and 0.
    window_->ui->sliderAnimTrack->setMaximum(50);
    window_->ui->sliderAnimTrack->setValue(30);
    window_->LoadAnimation(file);
    QCOMPARE(Messages(), QStringList());
    QCOMPARE(window_->animPath, file);
    QCOMPARE(gAnimFile->blocks.size(), noBlocks ? 0 : vt::test::kFixtureBlocks);
    QCOMPARE(gAnimIndex, 0);
    QCOMPARE(gAnimTime, 0.0f);
    QCOMPARE(gPlayMode, playMode);
    QCOMPARE(window_->ui->sliderAnimTrack->value(), 0);
    QCOMPARE(window_->ui->sliderAnimTrack->maximum(), maximum);
}

// The rows spell out the choice: only animations with exactly the mesh's base name count; among
// them the first whose folder has the same name as the mesh's folder wins, otherwise the one with
// the shortest folder path, and on a tie the first in explorer order.
void TestLifecycle::syncPick_data()
{
    QTest::addColumn<QString>("mesh");       // under the game folder
    QTest::addColumn<QStringList>("anims");  // under the animation explorer's folder
    QTest::addColumn<QString>("chosen");     // empty: nothing is loaded
    QTest::addColumn<bool>("sync");
    // "c" is shorter than "d/x", but the mesh lies in a folder "x" as well, and that decides
    // before the length is looked at.
    QTest::newRow("same folder name beats a shorter path")
        << "meshes/x/m.skinnedmesh" << QStringList{"c/m.anim", "d/x/m.anim"} << "d/x/m.anim" << true;
    QTest::newRow("first of two with the folder name")
        << "meshes/x/m.skinnedmesh" << QStringList{"a/x/m.anim", "b/x/m.anim"} << "a/x/m.anim" << true;
    QTest::newRow("shortest folder path")
        << "meshes/x/m.skinnedmesh" << QStringList{"long/er/m.anim", "s/m.anim"} << "s/m.anim" << true;
    // "p" and "q" are equally long. The file in "p" wins although it is created second, because
    // the explorer's order counts and not the order of this list.
    QTest::newRow("equal lengths: the first found")
        << "meshes/x/m.skinnedmesh" << QStringList{"q/m.anim", "p/m.anim"} << "p/m.anim" << true;
    // "M" differs in case, "m.x" only begins with the name and "mm" is longer, so none of the
    // three is taken for "m".
    QTest::newRow("base name compared exactly")
        << "meshes/x/m.skinnedmesh" << QStringList{"M.anim", "m.x.anim", "mm.anim"} << "" << true;
    // The mesh file's name is nothing but a suffix, which leaves an empty base name to search for.
    // Neither the folder "f" nor the file in it may be taken.
    QTest::newRow("folders are never picked")
        << "meshes/x/.skinnedmesh" << QStringList{"f/g.anim"} << "" << true;
    QTest::newRow("sync off") << "meshes/x/m.skinnedmesh" << QStringList{"s/m.anim"} << "" << false;
}

void TestLifecycle::syncPick()
{
    QFETCH(QString, mesh);
    QFETCH(QStringList, anims);
    QFETCH(QString, chosen);
    QFETCH(bool, sync);
    const QString animFolder = game_->path() + QStringLiteral("/anims");
    for (const QString& anim : anims) {
        QVERIFY(QDir().mkpath(QFileInfo(animFolder + QLatin1Char('/') + anim).path()));
        QVERIFY(QFile::copy(files_.animation, animFolder + QLatin1Char('/') + anim));
    }
    const QString meshFile = game_->path() + QLatin1Char('/') + mesh;
    QVERIFY(QDir().mkpath(QFileInfo(meshFile).path()));
    QVERIFY(QFile::copy(files_.skinnedMesh, meshFile));
    QSettings settings;
    settings.setValue(QStringLiteral("AnimationExplorePath"), animFolder);
    settings.setValue(QStringLiteral("AnimationSyncSkin"), sync);
    // The explorer was filled from folder_ when the window was built and has to be read again to
    // show the new files.
    window_->RefreshAnimExplorer();

    window_->LoadSkinnedMesh(meshFile);

    QCOMPARE(Messages(), QStringList());
    QCOMPARE(window_->skinnedPath, meshFile);
    const QString chosenFile = chosen.isEmpty() ? QString() : animFolder + QLatin1Char('/') + chosen;
    // When nothing is chosen the path member keeps the kind name, which shows that no animation
    // was loaded.
    QCOMPARE(window_->animPath, chosen.isEmpty() ? QStringLiteral("Animation") : chosenFile);
    QCOMPARE(gAnimFile->blocks.size(), chosen.isEmpty() ? 0 : vt::test::kFixtureBlocks);
    // The sync also selects the chosen file in the explorer. Items carry their full path in
    // UserRole, and having no current item is treated as an empty path.
    const QTreeWidgetItem* current = window_->ui->animTreeWidgetFolder->currentItem();
    QCOMPARE(current ? current->data(0, Qt::UserRole).toString() : QString(), chosenFile);
}

void TestLifecycle::syncKeepsTheOpenAnimation()
{
    QSettings().setValue(QStringLiteral("AnimationSyncSkin"), true);
    QVERIFY(OpenFixture(1));
    // An unsaved change is what makes a needless reload visible: it would either bring up the
    // question or lose the value 99.
    Edit(*window_, 1);
    QVERIFY(OpenFixture(0));
    // The animation of the same name is the one open: no question, no reload.
    QCOMPARE(Messages(), QStringList());
    QCOMPARE(window_->animPath, files_.animation);
    QCOMPARE(gAnimFile->blocks.first()->speed, 99.0f);
    QCOMPARE(window_->animUndoStack->count(), 1);
    // Although nothing is loaded, the explorer's selection still moves to the matching animation.
    QCOMPARE(window_->ui->animTreeWidgetFolder->currentItem()->text(0), QStringLiteral("fixture"));
}

void TestLifecycle::animExplorerSearchInExplorerOrder()
{
    const QString animFolder = game_->path() + QStringLiteral("/anims");
    // Deliberately not in explorer order, so the expected result cannot come from the order in
    // which the files were created.
    for (const char* anim : {"b/m.anim", "a/z/m.anim", "m.anim", "a/other.anim", "a/m.anim"}) {
        const QString file = animFolder + QLatin1Char('/') + QLatin1String(anim);
        QVERIFY(QDir().mkpath(QFileInfo(file).path()));
        // Empty files are enough, since the search goes by the explorer's items and loads none of
        // them.
        QVERIFY(vt::test::WriteAll(file, QByteArray()));
    }
    QSettings().setValue(QStringLiteral("AnimationExplorePath"), animFolder);
    window_->RefreshAnimExplorer();
    QStringList found;
    // Cuts off the animation folder and the slash after it, leaving paths such as "a/z/m.anim".
    for (const QTreeWidgetItem* item : window_->FindAnimExplorerItems(QStringLiteral("m")))
        found << item->data(0, Qt::UserRole).toString().mid(animFolder.size() + 1);
    // Depth first, with subfolders before files on each level: "a/z" comes before the file in "a",
    // and the file at the top comes last. "other.anim" has another name and is left out.
    QCOMPARE(found, (QStringList{"a/z/m.anim", "a/m.anim", "b/m.anim", "m.anim"}));
    // An empty name finds nothing, so a mesh without a base name cannot match anything by
    // accident.
    QCOMPARE(window_->FindAnimExplorerItems(QString()), QList<QTreeWidgetItem*>());
}

void TestLifecycle::closeAsksForEachUnsavedDocument_data()
{
    QTest::addColumn<QList<int>>("unsaved");
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<QList<int>>("saved");
    // Plain ints, so that the answers fit into a QList<int> column; the test turns them back into
    // buttons.
    const int yes = QMessageBox::Yes, no = QMessageBox::No, cancel = QMessageBox::Cancel;
    QTest::newRow("nothing unsaved") << QList<int>{} << QList<int>{} << true << QList<int>{};
    // The answers meet the documents in kind order: the skinned mesh is saved, the animation's
    // change is dropped, the static mesh is saved.
    QTest::newRow("yes, no, yes") << QList<int>{0, 1, 2} << QList<int>{yes, no, yes} << true << QList<int>{0, 2};
    // Two answers for three unsaved documents: Cancel ends the questions, so the static mesh is
    // not asked about and no file is written.
    QTest::newRow("cancel at the second") << QList<int>{0, 1, 2} << QList<int>{no, cancel} << false << QList<int>{};
    QTest::newRow("only the static mesh, no") << QList<int>{2} << QList<int>{no} << true << QList<int>{};
    // Refused by its writer: the failed save keeps the window open.
    QTest::newRow("yes, save fails") << QList<int>{-1} << QList<int>{yes} << false << QList<int>{};
}

void TestLifecycle::closeAsksForEachUnsavedDocument()
{
    QFETCH(QList<int>, unsaved);
    QFETCH(QList<int>, answers);
    QFETCH(bool, closes);
    QFETCH(QList<int>, saved);
    for (int kind = 0; kind < 3; ++kind)
        QVERIFY(OpenFixture(kind));
    QMap<int, QByteArray> before;
    for (int kind = 0; kind < 3; ++kind)
        before[kind] = vt::test::ReadAll(Fixture(kind));
    for (int kind : unsaved) {
        // The -1 in the data stands for a skinned mesh that its writer refuses.
        if (kind < 0)
            EditIntoRefused(*window_, 0);
        else
            Edit(*window_, kind);
    }
    for (int answer : answers)
        dialogs_->QueueMessage(QMessageBox::StandardButton(answer));
    // Removed first, so that finding the key afterwards shows that this close went through and
    // stored the size.
    QSettings().remove(QStringLiteral("MainWindowSize"));

    // close() sends the close event even to a window that was never shown, and its result says
    // whether the event was accepted.
    QCOMPARE(window_->close(), closes);

    QCOMPARE(dialogs_->leftOver(), 0);
    QCOMPARE(QSettings().contains(QStringLiteral("MainWindowSize")), closes);
    for (int kind = 0; kind < 3; ++kind) {
        // The window object still exists after closing, as window_ owns it until cleanup(), so the
        // documents can still be read for the expected bytes.
        if (saved.contains(kind))
            QCOMPARE(vt::test::ReadAll(Fixture(kind)), SavedBytes(kind));
        else
            QCOMPARE(vt::test::ReadAll(Fixture(kind)), before[kind]);
    }
}

// Supplies main() with the QApplication that the widgets need. The .moc file has to be included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestLifecycle)
#include "tst_lifecycle.moc"
