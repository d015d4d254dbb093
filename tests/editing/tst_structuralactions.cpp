// Adding, removing, copying and pasting hot points, animation blocks and key frame
// actions from the tree menus of a window holding the fixture documents: each change
// through redo, undo and redo again, with the document, the tree, the selection and the
// page that follow; the clipboards; and entries that act on the right-clicked record
// only once its kind and indexes are found in the document.

#include "app/form/ui_mainwindow.h"
#include "app/form/vttreeview.h"
#include "app/itempaths.h"
#include "app/mainwindow.h"
#include "documents/documentbytes.h"
#include "documents/recordlist.h"
#include "fixturewindow.h"
#include "scripteddialogs.h"
#include "testsupport.h"
#include "treestate.h"

#include <QMenu>
#include <QUndoStack>
#include <QtTest>

#include <memory>

using namespace vt::test;
using Path = QVector<int>;

namespace {

// Builds the text expected for one leaf: its row number, then the record as kind, two indexes and
// a closing 0. Leaf(1, 4, 1, 0) gives "1 {4,1,0,0}". Only numbers are filled in, so a replaced
// place cannot bring in a new % marker for the next arg.
QString Leaf(int row, int type, int a, int b)
{
    return QStringLiteral("%1 {%2,%3,%4,0}").arg(row).arg(type).arg(a).arg(b);
}

// A leaf group as the tree must show it: its text and count, then item r reading r.
QStringList HotPointGroup(int count)
{
    QStringList texts{QStringLiteral("Hot Points (%1) {5,0,0,0}").arg(count)};
    // The row and the first index are both h, so a leaf that keeps its old number after an
    // insertion or removal in front of it makes the comparison fail.
    for (int h = 0; h < count; ++h)
        texts << Leaf(h, ItemHotPoint, h, 0);
    return texts;
}

// Same shape as HotPointGroup, but the block number goes into the group's record and into the
// first index of every leaf, with the action number second. ActionGroup(0, 2) starts with "Key
// Frame Actions (2) {27,0,0,0}". The first arg fills %1, the count, and the second fills %2, the
// block.
QStringList ActionGroup(int block, int count)
{
    QStringList texts{QStringLiteral("Key Frame Actions (%1) {27,%2,0,0}").arg(count).arg(block)};
    for (int k = 0; k < count; ++k)
        texts << Leaf(k, ItemKeyFrameAction, block, k);
    return texts;
}

// One arg fills both places, so the expected text names the same path as the current item and as
// the selected one. The two are separate notions in a QTreeWidget and can differ.
QString Selected(const Path& path)
{
    return QStringLiteral("current %1 selected %1").arg(PathText(path));
}

// The file bytes of one block, to compare blocks field by field, tables and actions
// included.
QByteArray BlockBytes(const AnimBlock& block)
{
    AnimFile file;
    // The temporary file gets a new block filled by CopyFrom, so the block passed in is never
    // listed in a second file.
    file.blocks << new AnimBlock();
    file.blocks[0]->CopyFrom(block);
    // The file holds just this block, so its position in the document does not enter the bytes: a
    // block pasted at index 3 can be compared directly with its source at index 1.
    return WriteToBytes(file);
}

// Returns the ids in document order, so a comparison checks the number of blocks and their places
// at once. The fixture animation reads 42, 7, -1.
QList<int> BlockIds()
{
    QList<int> ids;
    for (const AnimBlock* block : gAnimFile->blocks)
        ids << block->animID;
    return ids;
}

// The origins are copied out by value and in list order, so the result stays valid when hot points
// are deleted afterwards and shows which ones remain and where.
QList<QVector3D> HotPointOrigins()
{
    QList<QVector3D> origins;
    for (const HotPoint* point : gSkinnedMesh->hotPoints)
        origins << point->origin;
    return origins;
}

} // namespace

// One window serves all the tests. Qt Test calls initTestCase once, then init before each test
// function and before each of its data rows, so a test may leave documents, stacks and clipboards
// changed but must not rely on what another test left.
class TestStructuralActions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void addHotPoint();
    void removeHotPoint();
    void pasteHotPoint_data();
    void pasteHotPoint();
    void addKeyFrameAction_data();
    void addKeyFrameAction();
    void removeKeyFrameAction_data();
    void removeKeyFrameAction();
    void removalTakesTheRecordAsItIsThen_data();
    void removalTakesTheRecordAsItIsThen();
    void addBlockFollowsTheMesh();
    void removeBlock();
    void pasteBlock_data();
    void pasteBlock();
    void pasteCommandsKeepTheirOwnCopy();
    void clipboardsOutliveAnotherDocument();
    void entriesActOnTheRightClickedRecord();
    void entriesCheckKindAndIndexes_data();
    void entriesCheckKindAndIndexes();

private:
    // Right-clicks the item at `path` and chooses the entry, which must be offered.
    void Choose(QTreeWidget* tree, const Path& path, QAction* entry);

    // Belongs to window_ and is set in initTestCase; it must not be used once the window has been
    // reset.
    Ui::MainWindow* ui_ = nullptr;
    // The owning members are declared in the order they are made. If a failed check cuts
    // cleanupTestCase short, their destruction in reverse order still takes the window down before
    // the dialogs and the settings.
    std::unique_ptr<TemporarySettings> settings_;
    std::unique_ptr<ScriptedDialogs> dialogs_;
    std::unique_ptr<MainWindow> window_;
};

void TestStructuralActions::initTestCase()
{
    // The temporary settings and the scripted dialogs are in place before the window is
    // constructed, so they already stand when its constructor runs.
    settings_ = std::make_unique<TemporarySettings>();
    settings_->SeedFolders();
    dialogs_ = std::make_unique<ScriptedDialogs>();
    window_ = std::make_unique<MainWindow>();
    ui_ = window_->ui;
}

// Gives each test empty skinned and animation stacks, empty clipboards and the fixture documents.
// The tests rely on this when they read stack->text(0) as their own command or expect a count of 0
// or 1.
void TestStructuralActions::init()
{
    for (QUndoStack* stack : {window_->skinnedUndoStack, window_->animUndoStack})
        stack->clear();
    // The window holds its clipboards as raw pointers. Each is set to null after the delete,
    // because the tests take null to mean that nothing has been copied, and a stale pointer would
    // be deleted again on the next call. Deleting null is harmless.
    delete window_->hotPointClipboard;
    window_->hotPointClipboard = nullptr;
    delete window_->animBlockClipboard;
    window_->animBlockClipboard = nullptr;
    LoadFixtureDocuments(*window_);
}

void TestStructuralActions::cleanupTestCase()
{
    // The window goes first, while the dialogs object still exists, and the request count is read
    // after that, so no test and no part of the window's destruction may have left a request
    // behind.
    window_.reset();
    QCOMPARE(dialogs_->requests().size(), 0);
    dialogs_.reset();
    settings_.reset();
}

// A failed check returns from this helper only: the test is then marked as failed, but its body
// runs on after the call.
void TestStructuralActions::Choose(QTreeWidget* tree, const Path& path, QAction* entry)
{
    QMenu* menu = RightClick(*window_, tree, path);
    // The null test comes first, since the menu pointer is used to look for the entry in the same
    // condition.
    QVERIFY2(menu && menu->actions().contains(entry), qPrintable(PathText(path)));
    // Triggering a disabled QAction does nothing, so without this check a disabled entry would
    // show up only later, as a document that did not change.
    QVERIFY2(entry->isEnabled(), qPrintable(entry->text()));
    entry->trigger();
}

void TestStructuralActions::addHotPoint()
{
    QTreeWidget* tree = ui_->treeWidget;
    QUndoStack* stack = window_->skinnedUndoStack;
    // A snapshot of the whole mesh as file bytes lets one comparison after the undo cover every
    // field that is written, not just the list of hot points.
    const QByteArray before = WriteToBytes(*gSkinnedMesh);

    // The menu is opened on hot point 0, yet the new one is expected at index 2, behind both
    // fixture hot points: adding appends, whereas pasting goes by the clicked item.
    Choose(tree, itempaths::HotPoint(0), ui_->actionAddHotPoint);
    // The same checks run after the first push and again after the redo, so both must lead to the
    // same state. A failed check inside the lambda leaves the lambda, not the test.
    const auto added = [&] {
        QCOMPARE(gSkinnedMesh->hotPoints.size(), 3);
        const HotPoint& point = *gSkinnedMesh->hotPoints[2];
        QCOMPARE(point.origin, QVector3D());
        // The OR of the four fields is 0 only if every one of them is 0, so one comparison covers
        // them all.
        QCOMPARE(point.flags | point.nodeId | point.effect1 | point.effect2, 0u);
        QCOMPARE(ItemAndChildren(tree, itempaths::HotPoints()), HotPointGroup(3));
        QCOMPARE(SelectionOf(tree), Selected(itempaths::HotPoint(2)));
        // The window keeps its own pointer to the shown item. It has to move with the tree's
        // current item, or it would go on naming an item that the change has replaced.
        QCOMPARE(window_->currentSkinnedItem, tree->currentItem());
        QCOMPARE(ui_->stackedWidget->currentIndex(), 3);
        QCOMPARE(ui_->lblHPTitle->text(), QStringLiteral("Hot Point 2 Properties"));
    };
    added();
    QCOMPARE(stack->count(), 1);
    QCOMPARE(stack->text(0), QStringLiteral("Add Hot Point"));

    stack->undo();
    QCOMPARE(WriteToBytes(*gSkinnedMesh), before);
    QCOMPARE(ItemAndChildren(tree, itempaths::HotPoints()), HotPointGroup(2));
    // The added hot point was the selected one, so its undo has to put the selection on something
    // that still exists: the group, with stack page 0 in place of page 3.
    QCOMPARE(SelectionOf(tree), Selected(itempaths::HotPoints()));
    QCOMPARE(ui_->stackedWidget->currentIndex(), 0);

    stack->redo();
    added();
}

void TestStructuralActions::removeHotPoint()
{
    QTreeWidget* tree = ui_->treeWidget;
    QUndoStack* stack = window_->skinnedUndoStack;
    const QByteArray before = WriteToBytes(*gSkinnedMesh);
    const QVector3D second = gSkinnedMesh->hotPoints[1]->origin;

    // Removing the first of two makes the numbering matter: the survivor moves from index 1 to 0,
    // and HotPointGroup(1) expects its row and its record to say 0.
    Choose(tree, itempaths::HotPoint(0), ui_->actionRemoveHotPoint);
    const auto removed = [&] {
        QCOMPARE(HotPointOrigins(), QList<QVector3D>{second});
        QCOMPARE(ItemAndChildren(tree, itempaths::HotPoints()), HotPointGroup(1));
        QCOMPARE(SelectionOf(tree), Selected(itempaths::HotPoints()));
        QCOMPARE(window_->currentSkinnedItem, tree->currentItem());
        QCOMPARE(ui_->stackedWidget->currentIndex(), 0);
    };
    removed();
    QCOMPARE(stack->text(0), QStringLiteral("Remove Hot Point"));

    stack->undo();
    QCOMPARE(WriteToBytes(*gSkinnedMesh), before);
    QCOMPARE(ItemAndChildren(tree, itempaths::HotPoints()), HotPointGroup(2));
    // Undoing a removal selects the record that came back, unlike undoing an add or a paste, which
    // selects the group.
    QCOMPARE(SelectionOf(tree), Selected(itempaths::HotPoint(0)));
    QCOMPARE(ui_->lblHPTitle->text(), QStringLiteral("Hot Point 0 Properties"));
    // 12 is the first effect of fixture hot point 0, so the page must have been filled from the
    // restored record and not just given a new title.
    QCOMPARE(ui_->sbHPParticleEffect1ID->value(), 12);

    stack->redo();
    removed();
}

// The index column is where the pasted hot point must land: 0 for the group, and n + 1 for hot
// point n. With two hot points in the document, pasting on hot point 1 gives 2, the end of the
// list.
void TestStructuralActions::pasteHotPoint_data()
{
    QTest::addColumn<Path>("pastedOn");
    QTest::addColumn<int>("index");
    QTest::newRow("on the group: first") << itempaths::HotPoints() << 0;
    QTest::newRow("on hot point 0: after it") << itempaths::HotPoint(0) << 1;
    QTest::newRow("on the last hot point: at the end") << itempaths::HotPoint(1) << 2;
}

void TestStructuralActions::pasteHotPoint()
{
    QFETCH(Path, pastedOn);
    QFETCH(int, index);
    QTreeWidget* tree = ui_->treeWidget;
    QUndoStack* stack = window_->skinnedUndoStack;

    // Nothing copied yet: the entry is offered but not enabled.
    QVERIFY(RightClick(*window_, tree, pastedOn));
    QVERIFY(!ui_->actionPasteHotPoint->isEnabled());

    // Every row copies hot point 1, whatever it pastes on. Copying changes no document, so it must
    // not put a command on the stack.
    Choose(tree, itempaths::HotPoint(1), ui_->actionCopyHotPoint);
    QCOMPARE(stack->count(), 0);
    QVERIFY(window_->hotPointClipboard);
    QCOMPARE(window_->hotPointClipboard->origin, gSkinnedMesh->hotPoints[1]->origin);
    // The clipboard holds a copy: a change of the hot point does not reach it.
    const QVector3D copied = gSkinnedMesh->hotPoints[1]->origin;
    gSkinnedMesh->hotPoints[1]->origin = QVector3D(7, 7, 7);
    QCOMPARE(window_->hotPointClipboard->origin, copied);
    // Puts the origin back, so that the snapshot below and the paste start from fixture values.
    gSkinnedMesh->hotPoints[1]->origin = copied;
    const QByteArray before = WriteToBytes(*gSkinnedMesh);

    Choose(tree, pastedOn, ui_->actionPasteHotPoint);
    const auto pasted = [&] {
        QCOMPARE(gSkinnedMesh->hotPoints.size(), 3);
        const HotPoint& point = *gSkinnedMesh->hotPoints[index];
        // The document needs an object of its own. If the clipboard object itself were inserted,
        // the delete in init would leave the mesh with a dangling pointer.
        QVERIFY(&point != window_->hotPointClipboard);
        QCOMPARE(point.origin, copied);
        QCOMPARE(point.effect1, quint16(0xFFFF));
        QCOMPARE(point.effect2, quint16(16384));
        QCOMPARE(ItemAndChildren(tree, itempaths::HotPoints()), HotPointGroup(3));
        QCOMPARE(SelectionOf(tree), Selected(itempaths::HotPoint(index)));
        QCOMPARE(ui_->lblHPTitle->text(), QStringLiteral("Hot Point %1 Properties").arg(index));
    };
    pasted();
    QCOMPARE(stack->text(0), QStringLiteral("Paste Hot Point"));

    stack->undo();
    QCOMPARE(WriteToBytes(*gSkinnedMesh), before);
    QCOMPARE(ItemAndChildren(tree, itempaths::HotPoints()), HotPointGroup(2));
    QCOMPARE(SelectionOf(tree), Selected(itempaths::HotPoints()));

    stack->redo();
    pasted();
}

// Both rows share one expected result, so the data carries only the item that is clicked: action 0
// merely names the block, it does not set the place of the new action.
void TestStructuralActions::addKeyFrameAction_data()
{
    QTest::addColumn<Path>("openedOn");
    QTest::newRow("on the group") << itempaths::KeyFrameActions(0);
    QTest::newRow("on action 0: still at the end") << itempaths::KeyFrameAction(0, 0);
}

void TestStructuralActions::addKeyFrameAction()
{
    QFETCH(Path, openedOn);
    QTreeWidget* tree = ui_->animTreeWidget;
    QUndoStack* stack = window_->animUndoStack;
    const QByteArray before = WriteToBytes(*gAnimFile);

    Choose(tree, openedOn, ui_->actionAddKeyFrameAction);
    const auto added = [&] {
        const QVector<AnimAction*>& actions = gAnimFile->blocks[0]->actions;
        QCOMPARE(actions.size(), 3);
        // Event type 17 belongs to fixture action 0. Finding it still in front shows that the new
        // action was not inserted before it.
        QCOMPARE(actions[0]->eventType, quint16(17));
        // A new action starts with node 0xFFFF and eight zero arguments. The casts to quint16 are
        // there because QCOMPARE wants both sides of the same type.
        QCOMPARE(actions[2]->node, quint16(0xFFFF));
        QCOMPARE(actions[2]->args, QVector<float>(8, 0.0f));
        QCOMPARE(ItemAndChildren(tree, itempaths::KeyFrameActions(0)), ActionGroup(0, 3));
        QCOMPARE(SelectionOf(tree), Selected(itempaths::KeyFrameAction(0, 2)));
        QCOMPARE(window_->currentAnimItem, tree->currentItem());
        QCOMPARE(ui_->stackedWidget->currentIndex(), 14);
    };
    added();
    QCOMPARE(stack->text(0), QStringLiteral("Add Key Frame Action"));

    stack->undo();
    QCOMPARE(WriteToBytes(*gAnimFile), before);
    QCOMPARE(ItemAndChildren(tree, itempaths::KeyFrameActions(0)), ActionGroup(0, 2));
    // The page no longer shows the action that is gone.
    QCOMPARE(SelectionOf(tree), Selected(itempaths::KeyFrameActions(0)));
    QCOMPARE(ui_->stackedWidget->currentIndex(), 0);

    stack->redo();
    added();
}

// After removing action k the tree shows action k - 1. For k = 0 there is none before it, so the
// group is shown instead.
void TestStructuralActions::removeKeyFrameAction_data()
{
    QTest::addColumn<int>("removed");
    QTest::addColumn<Path>("shownAfter");
    QTest::newRow("first: the group shows") << 0 << itempaths::KeyFrameActions(0);
    QTest::newRow("second: the one before shows") << 1 << itempaths::KeyFrameAction(0, 0);
}

void TestStructuralActions::removeKeyFrameAction()
{
    QFETCH(int, removed);
    QFETCH(Path, shownAfter);
    QTreeWidget* tree = ui_->animTreeWidget;
    QUndoStack* stack = window_->animUndoStack;
    const QByteArray before = WriteToBytes(*gAnimFile);
    // Block 0 has two actions, so 1 - removed is the index of the other one: removing 0 keeps 1,
    // and removing 1 keeps 0. The event type is read before the removal because the survivor's
    // index may change.
    const quint16 keptEvent = gAnimFile->blocks[0]->actions[1 - removed]->eventType;

    Choose(tree, itempaths::KeyFrameAction(0, removed), ui_->actionRemoveKeyFrameAction);
    const auto gone = [&] {
        QCOMPARE(gAnimFile->blocks[0]->actions.size(), 1);
        QCOMPARE(gAnimFile->blocks[0]->actions[0]->eventType, keptEvent);
        QCOMPARE(ItemAndChildren(tree, itempaths::KeyFrameActions(0)), ActionGroup(0, 1));
        QCOMPARE(SelectionOf(tree), Selected(shownAfter));
        QCOMPARE(window_->currentAnimItem, tree->currentItem());
    };
    gone();
    QCOMPARE(stack->text(0), QStringLiteral("Remove Key Frame Action"));

    stack->undo();
    QCOMPARE(WriteToBytes(*gAnimFile), before);
    QCOMPARE(ItemAndChildren(tree, itempaths::KeyFrameActions(0)), ActionGroup(0, 2));
    QCOMPARE(SelectionOf(tree), Selected(itempaths::KeyFrameAction(0, removed)));
    QCOMPARE(ui_->stackedWidget->currentIndex(), 14);

    stack->redo();
    gone();
}

// The document kind is passed as an int so that one test body can pick the stack, the tree and the
// bytes for both kinds of record.
void TestStructuralActions::removalTakesTheRecordAsItIsThen_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("key frame action") << int(MainWindow::AnimationDocument);
    QTest::newRow("hot point") << int(MainWindow::SkinnedMeshDocument);
}

void TestStructuralActions::removalTakesTheRecordAsItIsThen()
{
    // A record that changes outside the undo stack between an undo of its removal and
    // the redo comes back from the next undo as the redo found it.
    QFETCH(int, kind);
    const bool hotPoint = kind == MainWindow::SkinnedMeshDocument;
    QUndoStack* stack = hotPoint ? window_->skinnedUndoStack : window_->animUndoStack;
    if (hotPoint)
        Choose(ui_->treeWidget, itempaths::HotPoint(0), ui_->actionRemoveHotPoint);
    else
        Choose(ui_->animTreeWidget, itempaths::KeyFrameAction(0, 0), ui_->actionRemoveKeyFrameAction);
    // The undo puts the record back into the document, and the direct write that follows goes past
    // the stack, so the command is not told of it.
    stack->undo();
    if (hotPoint)
        HotPointAt(0).origin = QVector3D(7, 8, 9);
    else
        Action(0, 0).frame = 2;
    const QByteArray changed = DocumentBytes(kind);

    stack->redo();
    // Makes sure the redo really removed the record; otherwise the last comparison would also hold
    // if redo and undo both did nothing.
    QVERIFY(DocumentBytes(kind) != changed);
    stack->undo();
    // A command that kept the copy from its first removal would bring back the old origin or frame
    // and fail here, so each redo has to take the record anew.
    QCOMPARE(DocumentBytes(kind), changed);
}

void TestStructuralActions::addBlockFollowsTheMesh()
{
    QTreeWidget* tree = ui_->animTreeWidget;
    QUndoStack* stack = window_->animUndoStack;
    const QByteArray before = WriteToBytes(*gAnimFile);

    Choose(tree, itempaths::AnimBlock(1), ui_->actionAddAnimBlock);
    // The third -1 was there before; the fourth entry is the new block, which also starts with id
    // -1. It lands at the end although the menu was opened on block 1.
    QCOMPARE(BlockIds(), (QList<int>{42, 7, -1, -1}));
    const AnimBlock& block = *gAnimFile->blocks[3];
    // The new block gets one node per bone of the mesh, two frames at 0 and no tables or actions.
    QCOMPARE(block.nodes.size(), kFixtureBones);
    QCOMPARE(block.frames, QVector<float>(2, 0.0f));
    QVERIFY(block.translations.isEmpty() && block.rotations.isEmpty() && block.actions.isEmpty());
    QTreeWidgetItem* root = tree->topLevelItem(0);
    QCOMPARE(root->childCount(), 4);
    QCOMPARE(ItemText(root->child(3)), QStringLiteral("Anim -1 {15,3,0,0}"));
    // Block commands select the root and not the block itself. The root must also be expanded, so
    // that the new child can be seen.
    QCOMPARE(SelectionOf(tree), Selected(itempaths::Animation()));
    QVERIFY(root->isExpanded());
    QCOMPARE(window_->currentAnimItem, root);
    QCOMPARE(stack->text(0), QStringLiteral("Add Animation"));

    stack->undo();
    QCOMPARE(WriteToBytes(*gAnimFile), before);
    QCOMPARE(tree->topLevelItem(0)->childCount(), 3);
    QCOMPARE(SelectionOf(tree), Selected(itempaths::Animation()));

    // The block is made again for the mesh as it is at the redo.
    gSkinnedMesh->nodes.append(new SkinnedMeshNode());
    // The mesh gained a bone while the add was undone. A command that had stored its block would
    // bring back kFixtureBones nodes instead of one more.
    stack->redo();
    QCOMPARE(gAnimFile->blocks.size(), 4);
    QCOMPARE(gAnimFile->blocks[3]->nodes.size(), kFixtureBones + 1);
}

void TestStructuralActions::removeBlock()
{
    QTreeWidget* tree = ui_->animTreeWidget;
    QUndoStack* stack = window_->animUndoStack;
    const QByteArray before = WriteToBytes(*gAnimFile);

    Choose(tree, itempaths::AnimBlock(0), ui_->actionRemoveAnimBlock);
    QCOMPARE(BlockIds(), (QList<int>{7, -1}));
    QCOMPARE(tree->topLevelItem(0)->childCount(), 2);
    // Block 7 moves from index 1 to 0, and the 0 after the kind in its record has to follow;
    // otherwise its menu entries would act on the wrong block.
    QCOMPARE(ItemText(tree->topLevelItem(0)->child(0)), QStringLiteral("Anim 7 {15,0,0,0}"));
    QCOMPARE(SelectionOf(tree), Selected(itempaths::Animation()));
    QCOMPARE(stack->text(0), QStringLiteral("Remove Animation"));

    // Undo brings back the block with its tables and actions.
    stack->undo();
    QCOMPARE(WriteToBytes(*gAnimFile), before);
    QCOMPARE(gAnimFile->blocks[0]->actions.size(), 2);
    QCOMPARE(ItemAndChildren(tree, itempaths::KeyFrameActions(0)), ActionGroup(0, 2));
    QCOMPARE(SelectionOf(tree), Selected(itempaths::Animation()));
    // A second round of redo and undo checks that the block can leave the document and return more
    // than once with the same bytes.
    stack->redo();
    QCOMPARE(BlockIds(), (QList<int>{7, -1}));
    stack->undo();
    QCOMPARE(WriteToBytes(*gAnimFile), before);
}

// The copied block is always block 1, with id 7. On the root it goes in front, giving 7, 42, 7,
// -1; on block n it goes to n + 1, so on block 2 it ends up at index 3.
void TestStructuralActions::pasteBlock_data()
{
    QTest::addColumn<Path>("pastedOn");
    QTest::addColumn<int>("index");
    QTest::addColumn<QList<int>>("ids");
    QTest::newRow("on the root: first") << itempaths::Animation() << 0 << QList<int>{7, 42, 7, -1};
    QTest::newRow("on block 0: after it") << itempaths::AnimBlock(0) << 1 << QList<int>{42, 7, 7, -1};
    QTest::newRow("on the last block: at the end") << itempaths::AnimBlock(2) << 3 << QList<int>{42, 7, -1, 7};
}

void TestStructuralActions::pasteBlock()
{
    QFETCH(Path, pastedOn);
    QFETCH(int, index);
    QFETCH(QList<int>, ids);
    QTreeWidget* tree = ui_->animTreeWidget;
    QUndoStack* stack = window_->animUndoStack;

    QVERIFY(RightClick(*window_, tree, pastedOn));
    QVERIFY(!ui_->actionPasteAnimBlock->isEnabled());
    Choose(tree, itempaths::AnimBlock(1), ui_->actionCopyAnimBlock);
    QCOMPARE(stack->count(), 0);
    // The source's bytes are taken before the paste, because a paste on the root or on block 0
    // moves the source from index 1 to 2.
    const QByteArray copied = BlockBytes(*gAnimFile->blocks[1]);
    QCOMPARE(BlockBytes(*window_->animBlockClipboard), copied);
    const QByteArray before = WriteToBytes(*gAnimFile);

    Choose(tree, pastedOn, ui_->actionPasteAnimBlock);
    QCOMPARE(BlockIds(), ids);
    QCOMPARE(BlockBytes(*gAnimFile->blocks[index]), copied);
    QCOMPARE(tree->topLevelItem(0)->childCount(), 4);
    QCOMPARE(SelectionOf(tree), Selected(itempaths::Animation()));
    QCOMPARE(stack->text(0), QStringLiteral("Paste Animation"));

    stack->undo();
    QCOMPARE(WriteToBytes(*gAnimFile), before);
    QCOMPARE(tree->topLevelItem(0)->childCount(), 3);
    stack->redo();
    QCOMPARE(BlockIds(), ids);
}

void TestStructuralActions::pasteCommandsKeepTheirOwnCopy()
{
    QTreeWidget* tree = ui_->animTreeWidget;
    QUndoStack* stack = window_->animUndoStack;
    Choose(tree, itempaths::AnimBlock(0), ui_->actionCopyAnimBlock);
    const QByteArray first = BlockBytes(*gAnimFile->blocks[0]);
    Choose(tree, itempaths::Animation(), ui_->actionPasteAnimBlock);
    // Each paste on the root inserts at index 0, so the first pasted copy now stands at 1, the
    // second at 0 and the source at 2.
    Choose(tree, itempaths::Animation(), ui_->actionPasteAnimBlock);
    QCOMPARE(BlockIds(), (QList<int>{42, 42, 42, 7, -1}));

    // Two independent copies: a change of one reaches neither the other nor the clipboard.
    gAnimFile->blocks[0]->frames[0] = 5.0f;
    QCOMPARE(BlockBytes(*gAnimFile->blocks[1]), first);
    QCOMPARE(BlockBytes(*window_->animBlockClipboard), first);
    // The changed frame is restored from its untouched twin, so that the final comparison of block
    // 0 with the first bytes is not upset by this direct write.
    gAnimFile->blocks[0]->frames[0] = gAnimFile->blocks[1]->frames[0];

    // Another copy does not change a paste already on the stack.
    Choose(tree, itempaths::AnimBlock(3), ui_->actionCopyAnimBlock);
    stack->undo();
    QCOMPARE(BlockIds(), (QList<int>{42, 42, 7, -1}));
    stack->redo();
    QCOMPARE(BlockIds(), (QList<int>{42, 42, 42, 7, -1}));
    QCOMPARE(BlockBytes(*gAnimFile->blocks[0]), first);
}

void TestStructuralActions::clipboardsOutliveAnotherDocument()
{
    Choose(ui_->animTreeWidget, itempaths::AnimBlock(0), ui_->actionCopyAnimBlock);
    Choose(ui_->treeWidget, itempaths::HotPoint(0), ui_->actionCopyHotPoint);
    // Bytes and origin are kept by value, because the records they come from are replaced a few
    // lines further down.
    const QByteArray block = BlockBytes(*gAnimFile->blocks[0]);
    const QVector3D origin = gSkinnedMesh->hotPoints[0]->origin;

    // Another pair of files comes in, the way an open replaces the documents.
    AnimFile other;
    other.blocks << new AnimBlock(*gSkinnedMesh);
    other.blocks[0]->animID = 99;
    gAnimFile->CopyFrom(other);
    DeleteRecords(gSkinnedMesh->hotPoints);
    // The commands on the stacks belong to the records that were just replaced, so they are
    // dropped before the trees are built again.
    window_->animUndoStack->clear();
    window_->skinnedUndoStack->clear();
    window_->BuildAnimTree(QStringLiteral("other"));
    window_->BuildSkinnedMeshTree(QStringLiteral("other.skinnedmesh"));

    Choose(ui_->animTreeWidget, itempaths::AnimBlock(0), ui_->actionPasteAnimBlock);
    // The other file has the single block 99. Pasting on it inserts at index 1, so the copied 42
    // follows it.
    QCOMPARE(BlockIds(), (QList<int>{99, 42}));
    QCOMPARE(BlockBytes(*gAnimFile->blocks[1]), block);
    Choose(ui_->treeWidget, itempaths::HotPoints(), ui_->actionPasteHotPoint);
    QCOMPARE(HotPointOrigins(), QList<QVector3D>{origin});
    QCOMPARE(ItemAndChildren(ui_->treeWidget, itempaths::HotPoints()), HotPointGroup(1));
    window_->animUndoStack->undo();
    QCOMPARE(BlockIds(), QList<int>{99});
}

void TestStructuralActions::entriesActOnTheRightClickedRecord()
{
    // Hot point 0 and block 0 are shown; hot point 1 and block 2 join the selection and
    // are right-clicked without becoming the shown record.
    QTreeWidget* skinned = ui_->treeWidget;
    window_->SelectItemByPath(skinned, itempaths::HotPoint(0));
    QTreeWidgetItem* second = MainWindow::ItemFromPath(skinned, itempaths::HotPoint(1));
    // setSelected adds to the selection without moving the current item, which is what keeps the
    // clicked record and the shown record apart.
    second->setSelected(true);
    QCOMPARE(window_->currentSkinnedItem, MainWindow::ItemFromPath(skinned, itempaths::HotPoint(0)));
    QVERIFY(window_->PrepareSkinnedTreeMenu(second));
    ui_->actionRemoveHotPoint->trigger();
    // The origin (1, 2, 3) is that of hot point 0. Had the entry acted on the current item, hot
    // point 1 would be the one left.
    QCOMPARE(HotPointOrigins(), QList<QVector3D>{QVector3D(1, 2, 3)});

    QTreeWidget* animation = ui_->animTreeWidget;
    window_->SelectItemByPath(animation, itempaths::AnimBlock(0));
    QTreeWidgetItem* last = MainWindow::ItemFromPath(animation, itempaths::AnimBlock(2));
    last->setSelected(true);
    QVERIFY(window_->PrepareAnimTreeMenu(last));
    ui_->actionCopyAnimBlock->trigger();
    // Block 2 has id -1; acting on the shown block would have copied 42.
    QCOMPARE(window_->animBlockClipboard->animID, -1);
}

void TestStructuralActions::entriesCheckKindAndIndexes_data()
{
    // An entry run with a record that is not of its kind, or that the document does not
    // hold (a menu opened on an item left from an older tree), changes nothing.
    QTest::addColumn<QByteArray>("slot");
    // The record has the layout shown in braces in the trees: the item kind, then its indexes. It
    // may also be empty or too short, as in the rows with {} and {15, 0}.
    QTest::addColumn<QVariantList>("record");
    // True fills both clipboards, so that a refused paste can only be due to the record. False
    // leaves them null, for rows where the empty clipboard is the reason to refuse or where a
    // wrongly made copy would show.
    QTest::addColumn<bool>("copied");
    QTest::newRow("add hot point on a bone") << QByteArray("OnActionAddHotPoint") << QVariantList{6, 0, 0, 0} << true;
    QTest::newRow("add hot point on nothing") << QByteArray("OnActionAddHotPoint") << QVariantList{} << true;
    QTest::newRow("remove hot point on the group") << QByteArray("OnActionRemoveHotPoint") << QVariantList{5, 0, 0, 0}
                                                   << true;
    // The fixture has hot points 0 and 1, so 2 is the first index past the end. In the same way
    // block 3 follows the last of three blocks, and action 2 the last of two in block 0.
    QTest::newRow("remove a hot point past the end") << QByteArray("OnActionRemoveHotPoint")
                                                     << QVariantList{4, 2, 0, 0} << true;
    QTest::newRow("copy a negative hot point") << QByteArray("OnActionCopyHotPoint") << QVariantList{4, -1, 0, 0}
                                               << false;
    QTest::newRow("paste hot point on a vertex") << QByteArray("OnActionPasteHotPoint") << QVariantList{12, 0, 0, 0}
                                                 << true;
    QTest::newRow("paste hot point past the end") << QByteArray("OnActionPasteHotPoint") << QVariantList{4, 5, 0, 0}
                                                  << true;
    QTest::newRow("paste hot point, nothing copied") << QByteArray("OnActionPasteHotPoint")
                                                     << QVariantList{5, 0, 0, 0} << false;
    QTest::newRow("add block on a frame") << QByteArray("OnActionAddAnimBlock") << QVariantList{18, 0, 0, 0} << true;
    QTest::newRow("add block on a missing block") << QByteArray("OnActionAddAnimBlock") << QVariantList{15, 3, 0, 0}
                                                  << true;
    QTest::newRow("remove block on the root") << QByteArray("OnActionRemoveAnimBlock") << QVariantList{14, 0, 0, 0}
                                              << true;
    QTest::newRow("remove a block past the end") << QByteArray("OnActionRemoveAnimBlock")
                                                 << QVariantList{15, 3, 0, 0} << true;
    QTest::newRow("copy block of pointer data") << QByteArray("OnActionCopyAnimBlock") << QVariantList{15, 0} << false;
    QTest::newRow("paste block on a bone record") << QByteArray("OnActionPasteAnimBlock")
                                                  << QVariantList{16, 0, 0, 0} << true;
    QTest::newRow("paste block, nothing copied") << QByteArray("OnActionPasteAnimBlock")
                                                 << QVariantList{14, 0, 0, 0} << false;
    QTest::newRow("add action to a missing block") << QByteArray("OnActionAddAnimAction")
                                                   << QVariantList{27, 3, 0, 0} << true;
    QTest::newRow("add action on a missing action") << QByteArray("OnActionAddAnimAction")
                                                    << QVariantList{26, 1, 1, 0} << true;
    QTest::newRow("add action on a block") << QByteArray("OnActionAddAnimAction") << QVariantList{15, 0, 0, 0} << true;
    QTest::newRow("remove action on the group") << QByteArray("OnActionRemoveAnimAction")
                                                << QVariantList{27, 0, 0, 0} << true;
    QTest::newRow("remove an action past the end") << QByteArray("OnActionRemoveAnimAction")
                                                   << QVariantList{26, 0, 2, 0} << true;
    QTest::newRow("remove an action of a missing block") << QByteArray("OnActionRemoveAnimAction")
                                                         << QVariantList{26, -1, 0, 0} << true;
}

void TestStructuralActions::entriesCheckKindAndIndexes()
{
    QFETCH(QByteArray, slot);
    QFETCH(QVariantList, record);
    QFETCH(bool, copied);
    if (copied) {
        // The clipboards get objects of their own, since init deletes them before the next row.
        window_->hotPointClipboard = new HotPoint(*gSkinnedMesh->hotPoints[0]);
        window_->animBlockClipboard = new AnimBlock();
        window_->animBlockClipboard->CopyFrom(*gAnimFile->blocks[0]);
    }
    const QByteArray skinned = WriteToBytes(*gSkinnedMesh);
    const QByteArray animation = WriteToBytes(*gAnimFile);
    HotPoint* hotPointClipboard = window_->hotPointClipboard;
    AnimBlock* blockClipboard = window_->animBlockClipboard;

    // The record is set directly and the slot is called by name, with no menu in between. A
    // disabled entry therefore cannot do the refusing; the slot itself has to.
    window_->menuRecord = record;
    // invokeMethod returns false if the window has no slot of that name, so a misspelt or renamed
    // slot fails here instead of passing as an entry that changed nothing.
    QVERIFY(QMetaObject::invokeMethod(window_.get(), slot.constData()));
    // Neither count can be negative, so a sum of 0 means that both stacks are empty.
    QCOMPARE(window_->skinnedUndoStack->count() + window_->animUndoStack->count(), 0);
    QCOMPARE(WriteToBytes(*gSkinnedMesh), skinned);
    QCOMPARE(WriteToBytes(*gAnimFile), animation);
    QCOMPARE(window_->hotPointClipboard, hotPointClipboard);
    QCOMPARE(window_->animBlockClipboard, blockClipboard);
}

// The class uses Q_OBJECT and is declared in a .cpp, so the output of moc for it has to be
// included after the class.
QTEST_MAIN(TestStructuralActions)
#include "tst_structuralactions.moc"
