// Editing the frame, translation and rotation counts of a block through the count
// dialog: what the dialog offers, how the block's lists are resized, what the tree, the
// selection and the window title show afterwards, and what becomes of the animation's
// undo history.

#include "app/form/ui_mainwindow.h"
#include "app/form/vttreeview.h"
#include "app/itempaths.h"
#include "app/mainwindow.h"
#include "documents/documentbytes.h"
#include "editing/changesizedialog.h"
#include "editing/ui_changesizedialog.h"
#include "fixturewindow.h"
#include "scripteddialogs.h"
#include "testsupport.h"
#include "treestate.h"

#include <QUndoStack>
#include <QtTest>

#include <memory>

using namespace vt::test;
using Path = QVector<int>;

namespace {

// Paths are child positions from the top-level item down: the animation, the block, then the group
// inside the block. The helpers differ only in the last step.
Path FramesGroup(int block)
{
    return {0, block, 1};
}
Path TranslationsGroup(int block)
{
    return {0, block, 2};
}
Path RotationsGroup(int block)
{
    return {0, block, 3};
}

// The defaults are values a correct dialog never shows, so checks fail if no dialog opens.
// EditCount fills the struct by position; keep the field order in step with it.
struct DialogSeen
{
    QString title;
    int minimum = -1;
    int maximum = -1;
    int value = -1;
    bool contextHelp = true;
    bool modal = false;
};

} // namespace

// One window serves all the tests, and init() brings it back to the fixture before each test
// function and each data row. Tests change the global animation through the window's own menus and
// then inspect the block, the tree and the undo stack.
class TestCountEdits : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void dialogOffersTheCount_data();
    void dialogOffersTheCount();
    void cancelOrSameCountChangesNothing_data();
    void cancelOrSameCountChangesNothing();
    void framesRepeatTheLastKey();
    void tablesRepeatTheLastTable();
    void growingFromNoneMakesNeutralKeys();
    void shrinkingClearsTheHistory();
    void blockComesBackAsItWentOut_data();
    void blockComesBackAsItWentOut();
    void aCountTheBlockCannotHoldIsRefused();
    void actsOnTheRightClickedGroup();

private:
    // Opens the count menu on `group` and answers the dialog with OK and `count`, or with
    // Cancel for a negative count; returns what the dialog showed.
    DialogSeen EditCount(const Path& group, int count);

    // Borrowed from the window and invalid once window_ is reset.
    Ui::MainWindow* ui_ = nullptr;
    // Members are destroyed in reverse order, so the window goes before the dialogs and settings
    // it runs under, the same order cleanupTestCase() uses.
    std::unique_ptr<TemporarySettings> settings_;
    std::unique_ptr<ScriptedDialogs> dialogs_;
    std::unique_ptr<MainWindow> window_;
};

void TestCountEdits::initTestCase()
{
    // The temporary settings and scripted dialogs exist before the window is constructed, so they
    // cover its whole lifetime.
    settings_ = std::make_unique<TemporarySettings>();
    settings_->SeedFolders();
    dialogs_ = std::make_unique<ScriptedDialogs>();
    window_ = std::make_unique<MainWindow>();
    ui_ = window_->ui;
}

void TestCountEdits::init()
{
    // Earlier tests leave commands, a cleared saved flag and recorded dialog requests behind.
    // Without this reset, counts such as requests().size() would include the previous test's.
    window_->animUndoStack->clear();
    window_->savedFlags[MainWindow::AnimationDocument] = true;
    dialogs_->clear();
    LoadFixtureDocuments(*window_);
    window_->SelectItemByPath(ui_->animTreeWidget, itempaths::Animation());
}

void TestCountEdits::cleanupTestCase()
{
    window_.reset();
    dialogs_.reset();
    settings_.reset();
}

DialogSeen TestCountEdits::EditCount(const Path& group, int count)
{
    DialogSeen seen;
    // The handler has to be queued before the action is triggered, because it answers the dialog
    // and fills `seen` while trigger() runs.
    dialogs_->QueueDialog([&seen, count](QDialog& dialog) {
        // The state is captured before any input, so `value` is the count the dialog offered and
        // not the one entered below.
        auto* box = dialog.findChild<QSpinBox*>(QStringLiteral("spinBox"));
        seen = {dialog.windowTitle(), box->minimum(), box->maximum(), box->value(),
                dialog.windowFlags().testFlag(Qt::WindowContextHelpButtonHint), dialog.isModal()};
        auto* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        // Only negative counts mean Cancel. Zero is a real answer, since a block may have no
        // translation tables.
        if (count < 0) {
            buttons->button(QDialogButtonBox::Cancel)->click();
        } else {
            box->setValue(count);
            buttons->button(QDialogButtonBox::Ok)->click();
        }
        return dialog.result();
    });
    QMenu* menu = RightClick(*window_, ui_->animTreeWidget, group);
    // The menu must hold exactly one action, as the code triggers the first without looking at it.
    // Otherwise the untouched defaults are returned along with a warning.
    if (!menu || menu->actions().size() != 1) {
        qWarning("no count menu on %s", qPrintable(PathText(group)));
        return seen;
    }
    menu->actions()[0]->trigger();
    return seen;
}

void TestCountEdits::dialogOffersTheCount_data()
{
    QTest::addColumn<Path>("group");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("value");
    // The rows rely on the fixture: block 0 has three frames and two translation tables, block 1
    // has one rotation table, and block 2 has neither frames nor translation tables.
    QTest::newRow("frames") << FramesGroup(0) << "Frame Count" << 1 << 3;
    QTest::newRow("translations") << TranslationsGroup(0) << "Translation Count" << 0 << 2;
    QTest::newRow("rotations") << RotationsGroup(1) << "Rotation Count" << 0 << 1;
    // The spin box can't go below its minimum, so an actual count of 0 appears as 1. The offered
    // value therefore doesn't prove that the block has a frame.
    QTest::newRow("no frames: shown as the minimum") << FramesGroup(2) << "Frame Count" << 1 << 1;
    QTest::newRow("no translation tables") << TranslationsGroup(2) << "Translation Count" << 0 << 0;
}

void TestCountEdits::dialogOffersTheCount()
{
    QFETCH(Path, group);
    QFETCH(QString, title);
    QFETCH(int, minimum);
    QFETCH(int, value);
    // Cancelling leaves only the dialog itself to examine, and a single request shows that no
    // message box followed.
    const DialogSeen seen = EditCount(group, -1);
    QCOMPARE(dialogs_->requests().size(), 1);
    QCOMPARE(dialogs_->requests()[0].dialogClass, QStringLiteral("ChangeSizeDialog"));
    QCOMPARE(seen.title, title);
    QCOMPARE(seen.minimum, minimum);
    QCOMPARE(seen.value, value);
    // Frame numbers and table indexes are 16-bit numbers in the file.
    QCOMPARE(seen.maximum, 65535);
    QVERIFY(!seen.contextHelp);
    QVERIFY(seen.modal);
}

void TestCountEdits::cancelOrSameCountChangesNothing_data()
{
    QTest::addColumn<Path>("group");
    QTest::addColumn<int>("answer");
    QTest::newRow("cancel") << FramesGroup(0) << -1;
    QTest::newRow("OK with the same count") << TranslationsGroup(0) << 2;
    QTest::newRow("cancel on a block without frames") << FramesGroup(2) << -1;
}

void TestCountEdits::cancelOrSameCountChangesNothing()
{
    QFETCH(Path, group);
    QFETCH(int, answer);
    // A harmless command whose survival shows that the history was left alone. It's pushed before
    // the title is captured, so the comparison covers only the edit.
    window_->animUndoStack->push(new QUndoCommand(QStringLiteral("older")));
    const QByteArray before = WriteToBytes(*gAnimFile);
    const QString title = window_->windowTitle();
    QTreeWidgetItem* root = ui_->animTreeWidget->topLevelItem(0);

    EditCount(group, answer);
    QCOMPARE(dialogs_->requests().size(), 1);
    QCOMPARE(WriteToBytes(*gAnimFile), before);
    // Not rebuilt: the same items, the clicked group current.
    QCOMPARE(ui_->animTreeWidget->topLevelItem(0), root);
    QCOMPARE(MainWindow::GetCurrentItemPath(ui_->animTreeWidget), group);
    QCOMPARE(window_->windowTitle(), title);
    QVERIFY(window_->savedFlags[MainWindow::AnimationDocument]);
    QCOMPARE(window_->animUndoStack->count(), 1);
}

void TestCountEdits::framesRepeatTheLastKey()
{
    // The reference stays usable across the edit because the block is resized in place, not
    // replaced.
    const AnimBlock& block = *gAnimFile->blocks[0];
    // Taken by value, since the lists are about to be resized. Frame 2 is the last of the three,
    // so its keys should fill the new frames 3 and 4.
    const QVector3D lastTranslation = block.translations[1][2];
    const QVector4D lastRotation = block.rotations[0][2];
    window_->animUndoStack->push(new QUndoCommand(QStringLiteral("older")));

    EditCount(FramesGroup(0), 5);
    QCOMPARE(block.frames.size(), 5);
    // Only the keys in the tables are repeated; the new entries of the frame list itself are zero.
    QCOMPARE(block.frames[3], 0.0f);
    QCOMPARE(block.frames[4], 0.0f);
    for (const QVector<QVector3D>& table : block.translations)
        QCOMPARE(table.size(), 5);
    QCOMPARE(block.translations[1][4], lastTranslation);
    QCOMPARE(block.rotations[0][3], lastRotation);
    QCOMPARE(block.rotations[1].size(), 5);
    // The tree shows the new count with the block current and open.
    QCOMPARE(ItemAndChildren(ui_->animTreeWidget, FramesGroup(0)).value(0), QStringLiteral("Frames (5) {19,0,0,0}"));
    // The right-click was on {0,0,1}, but after the edit the parent block is selected instead of
    // the group.
    QCOMPARE(SelectionOf(ui_->animTreeWidget), QStringLiteral("current {0,0} selected {0,0}"));
    QCOMPARE(window_->currentAnimItem, MainWindow::ItemFromPath(ui_->animTreeWidget, itempaths::AnimBlock(0)));
    QVERIFY(window_->currentAnimItem->isExpanded());
    QCOMPARE(ui_->stackedWidget->currentIndex(), 9);
    // Growing keeps the history; the document is unsaved whatever its stack says.
    QCOMPARE(window_->animUndoStack->count(), 1);
    QVERIFY(!window_->savedFlags[MainWindow::AnimationDocument]);
    window_->animUndoStack->setClean();
    QVERIFY(window_->windowTitle().endsWith(QLatin1String(" * ")));
}

void TestCountEdits::tablesRepeatTheLastTable()
{
    const AnimBlock& block = *gAnimFile->blocks[0];
    // Going from two tables to four must copy table 1 twice, with all its keys.
    const QVector<QVector3D> last = block.translations[1];
    const quint16 named = block.nodes[1]->translationIndex;

    EditCount(TranslationsGroup(0), 4);
    QCOMPARE(block.translations.size(), 4);
    QCOMPARE(block.translations[2], last);
    QCOMPARE(block.translations[3], last);
    QCOMPARE(ItemAndChildren(ui_->animTreeWidget, TranslationsGroup(0)).value(0),
             QStringLiteral("Translations (4) {21,0,0,0}"));

    // Changing the number of tables leaves their length alone: the remaining table still has a key
    // for each of the three frames.
    EditCount(RotationsGroup(0), 1);
    QCOMPARE(block.rotations.size(), 1);
    QCOMPARE(block.rotations[0].size(), 3);
    // Bone records keep the table numbers they name, also past the new end.
    QCOMPARE(block.nodes[1]->translationIndex, named);
}

void TestCountEdits::growingFromNoneMakesNeutralKeys()
{
    const AnimBlock& block = *gAnimFile->blocks[2];
    EditCount(TranslationsGroup(2), 1);
    EditCount(RotationsGroup(2), 2);
    // With no frames yet, the new tables are present but empty. Their keys appear only when frames
    // are added.
    QCOMPARE(block.translations, QVector<QVector<QVector3D>>(1));
    QCOMPARE(block.rotations, QVector<QVector<QVector4D>>(2));

    // The tables get a key for every new frame: no move, no turn.
    EditCount(FramesGroup(2), 3);
    QCOMPARE(block.frames, QVector<float>(3, 0.0f));
    QCOMPARE(block.translations[0], QVector<QVector3D>(3, QVector3D(0, 0, 0)));
    QCOMPARE(block.rotations[1], QVector<QVector4D>(3, QVector4D(0, 0, 0, 1)));
    // There is now a table to repeat, so the new one arrives with three keys already in it.
    EditCount(TranslationsGroup(2), 2);
    QCOMPARE(block.translations[1], QVector<QVector3D>(3, QVector3D(0, 0, 0)));
    // The animation can be written as it is now.
    QVERIFY(!WriteToBytes(*gAnimFile).isEmpty());
}

void TestCountEdits::shrinkingClearsTheHistory()
{
    // An older command that addresses frame 2 of block 0 could not be redone or undone
    // once the block keeps two frames.
    window_->animUndoStack->push(new QUndoCommand(QStringLiteral("frame 2")));
    // The stack is clean before the edit and an emptied stack is clean too, so the unsaved state
    // checked below can't come from the stack.
    window_->animUndoStack->setClean();
    EditCount(FramesGroup(0), 2);
    QCOMPARE(gAnimFile->blocks[0]->frames.size(), 2);
    QCOMPARE(gAnimFile->blocks[0]->rotations[1].size(), 2);
    QCOMPARE(window_->animUndoStack->count(), 0);
    QVERIFY(!window_->animUndoAction->isEnabled());
    QVERIFY(window_->IsDocumentDirty(MainWindow::AnimationDocument));
    QVERIFY(window_->windowTitle().endsWith(QLatin1String(" * ")));

    // The first edit emptied the stack, so a new command is needed for the zero count to prove
    // anything. Tables may shrink to none, while the dialog keeps frames at 1 or more.
    window_->animUndoStack->push(new QUndoCommand(QStringLiteral("table 1")));
    EditCount(TranslationsGroup(1), 0);
    QVERIFY(gAnimFile->blocks[1]->translations.isEmpty());
    QCOMPARE(window_->animUndoStack->count(), 0);
}

void TestCountEdits::blockComesBackAsItWentOut_data()
{
    QTest::addColumn<bool>("pasted");
    QTest::newRow("removed and brought back") << false;
    QTest::newRow("pasted") << true;
}

void TestCountEdits::blockComesBackAsItWentOut()
{
    // Block 0 grows outside the undo stack while it is in the document; taken out by
    // the undo stack and put back, it keeps the frames it grew.
    QFETCH(bool, pasted);
    QUndoStack* stack = window_->animUndoStack;
    // Both cases leave one command on the stack with the block in the document. They differ in
    // direction: a paste is undone to take the block out, while an undone removal is redone.
    if (pasted) {
        QVERIFY(RightClick(*window_, ui_->animTreeWidget, itempaths::AnimBlock(1)));
        ui_->actionCopyAnimBlock->trigger();
        QVERIFY(RightClick(*window_, ui_->animTreeWidget, itempaths::Animation()));
        ui_->actionPasteAnimBlock->trigger();
    } else {
        QVERIFY(RightClick(*window_, ui_->animTreeWidget, itempaths::AnimBlock(0)));
        ui_->actionRemoveAnimBlock->trigger();
        stack->undo();
    }
    QCOMPARE(stack->count(), 1);
    EditCount(FramesGroup(0), 5);
    QCOMPARE(gAnimFile->blocks[0]->frames.size(), 5);
    // Growth must also keep a command that has been undone, because the removal case still needs
    // to redo it.
    QCOMPARE(stack->count(), 1);
    const QByteArray grown = WriteToBytes(*gAnimFile);

    if (pasted) {
        stack->undo();
        stack->redo();
    } else {
        // The command has to hand back the block as it was when taken out. A copy made at the
        // first removal would return with three frames instead of five.
        stack->redo();
        QCOMPARE(gAnimFile->blocks.size(), kFixtureBlocks - 1);
        stack->undo();
    }
    QCOMPARE(WriteToBytes(*gAnimFile), grown);
    QCOMPARE(ItemAndChildren(ui_->animTreeWidget, FramesGroup(0)).value(0), QStringLiteral("Frames (5) {19,0,0,0}"));
}

void TestCountEdits::aCountTheBlockCannotHoldIsRefused()
{
    // 65,535 frames of 65,535 translation tables would take 48 GiB.
    AnimBlock& block = *gAnimFile->blocks[0];
    // Called directly on the block, where false means success. With only two translation tables,
    // this many frames still fit.
    QVERIFY(!block.SetFrameCount(65535));
    // The direct call bypassed the window, so the tree has to be rebuilt to match the block before
    // its groups are right-clicked.
    window_->BuildAnimTree(QStringLiteral("fixture"));
    const QByteArray before = WriteToBytes(*gAnimFile);
    const QString title = window_->windowTitle();

    EditCount(TranslationsGroup(0), 65535);
    // Request 0 is the count dialog, which accepts 65535 as within its range; request 1 is the
    // warning raised when the resize is refused.
    QCOMPARE(dialogs_->requests().size(), 2);
    const ScriptedDialogs::Request& box = dialogs_->requests()[1];
    QCOMPARE(box.kind, ScriptedDialogs::Request::Message);
    QCOMPARE(box.message.icon, QMessageBox::Warning);
    QCOMPARE(box.title, QStringLiteral("Translation Count"));
    QVERIFY2(box.text.contains(QLatin1String("65535")), qPrintable(box.text));
    QCOMPARE(WriteToBytes(*gAnimFile), before);
    QCOMPARE(window_->windowTitle(), title);
    QVERIFY(window_->savedFlags[MainWindow::AnimationDocument]);
}

void TestCountEdits::actsOnTheRightClickedGroup()
{
    // Block 0's page is shown while block 1's frames group is right-clicked inside a
    // multiple selection.
    QTreeWidget* tree = ui_->animTreeWidget;
    window_->SelectItemByPath(tree, itempaths::AnimBlock(0));
    QTreeWidgetItem* frames = MainWindow::ItemFromPath(tree, FramesGroup(1));
    // Adds the group to the selection without making it current, so current item, selection and
    // clicked item all differ in what they point to.
    frames->setSelected(true);
    dialogs_->QueueDialog([](QDialog& dialog) {
        dialog.findChild<QSpinBox*>(QStringLiteral("spinBox"))->setValue(4);
        dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        return dialog.result();
    });
    // Called directly in place of RightClick() to keep the multiple selection under the test's
    // control. The action must then work on the item prepared here.
    QVERIFY(window_->PrepareAnimTreeMenu(frames));
    ui_->actionEditFrameCount->trigger();
    QCOMPARE(gAnimFile->blocks[0]->frames.size(), 3);
    QCOMPARE(gAnimFile->blocks[1]->frames.size(), 4);
    // The current item moves from block 0 to the block that was actually edited.
    QCOMPARE(MainWindow::GetCurrentItemPath(tree), itempaths::AnimBlock(1));

    // A record of another kind, or of a block that is not there, opens no dialog.
    for (const QVariantList& record : {QVariantList{21, 0, 0, 0}, QVariantList{19, 3, 0, 0}, QVariantList{}}) {
        // In a record the first number tells the group kind and the second the block: block 0's
        // frames are {19,0,0,0} and its translations {21,0,0,0}. The empty record must be handled
        // before either number is read.
        window_->menuRecord = record;
        window_->OnActionEditFrameCount();
    }
    // The one request is from the edit above, so none of the three records opened a dialog.
    QCOMPARE(dialogs_->requests().size(), 1);
}

QTEST_MAIN(TestCountEdits)
#include "tst_countedits.moc"
