// The property pages as selecting records in the three trees fills them from the fixture
// documents: the page per item, the fields shown, what the viewports mark, the event
// type's argument labels and radius sphere, the block chosen for playback, and that
// filling a page changes no record and reports no edit.

#include "app/form/ui_mainwindow.h"
#include "app/form/vttreeview.h"
#include "app/mainwindow.h"
#include "documents/documentbytes.h"
#include "fixturewindow.h"
#include "scripteddialogs.h"
#include "testsupport.h"
#include "viewport/playback.h"

#include <QSettings>
#include <QSignalSpy>
#include <QUndoStack>
#include <QtTest>

#include <functional>
#include <memory>

using namespace vt::test;

namespace {

// Unscoped on purpose of use: the values convert to int, which is the type of the tree columns in
// the data tables and of the parameter of TreeOf() and Select().
enum Tree { SkinnedTree, AnimationTree, StaticTree };
using Path = QVector<int>;

// Reads the eight label texts in argument order, so that one list comparison against the result of
// Labels() checks a whole event type.
QStringList ArgumentLabels(Ui::MainWindow& ui)
{
    QStringList labels;
    for (QLabel* label : {ui.lblAnimActionArg1, ui.lblAnimActionArg2, ui.lblAnimActionArg3, ui.lblAnimActionArg4,
                          ui.lblAnimActionArg5, ui.lblAnimActionArg6, ui.lblAnimActionArg7, ui.lblAnimActionArg8})
        labels << label->text();
    return labels;
}

// The reset labels with the given ones in front.
QStringList Labels(QStringList first)
{
    // Numbering goes on from the names given: {"Sound ID"} starts the loop at 1 and yields "Sound
    // ID", "Arg 2" and so on to "Arg 8". An empty list gives "Arg 1" to "Arg 8".
    for (int i = first.size(); i < 8; ++i)
        first << QStringLiteral("Arg %1").arg(i + 1);
    return first;
}

// "Arg 3" has to be spelled out because Labels() pads only behind the given names.
// eventTypeLabels() also compares with this list to tell whether the damage tooltip is expected.
const QStringList kDamageLabels = Labels({"Radius", "Damage", "Arg 3", "Blood Spray X", "Blood Spray Y", "Blood Spray Z"});

// The boxes hold doubles rounded to their number of decimals, while QVector3D holds floats. An
// exact comparison with a record therefore works only for values that survive that rounding.
QVector3D Vector(QDoubleSpinBox* x, QDoubleSpinBox* y, QDoubleSpinBox* z)
{
    return QVector3D(float(x->value()), float(y->value()), float(z->value()));
}

} // namespace

// One window serves all tests, and init() loads the fixture documents into it again before each of
// them. A test selects a tree item through Select(), or calls a fill method directly, and then
// reads the widgets, the viewport state and the global documents. Tests may therefore edit or even
// delete records without restoring them.
class TestPageFillers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void pagePerItem_data();
    void pagePerItem();
    void fillingChangesNothing();
    void skinnedFields();
    void hotPointEffects_data();
    void hotPointEffects();
    void hotPointPastTheEnd();
    void boneSymbolsAndFlags();
    void valuesWithoutAComboItem();
    void eventTypeLabels_data();
    void eventTypeLabels();
    void actionMarkerAndRadiusSphere();
    void rotationKeyAngles();
    void blockSelectsPlayback_data();
    void blockSelectsPlayback();
    void staticPages();
    void recordsNotInTheDocument_data();
    void recordsNotInTheDocument();
    void staleStaticItems();
    void clicksChooseTheActiveDocument();
    void selectionWithoutACurrentItem();

private:
    QTreeWidget* TreeOf(int tree) const;
    void Select(int tree, const Path& path);

    // Borrowed from window_ and set in initTestCase(); it must not be used once cleanupTestCase()
    // has destroyed the window.
    Ui::MainWindow* ui_ = nullptr;
    // Declared ahead of the window and created before it, so the settings exist for the window's
    // whole life.
    std::unique_ptr<TemporarySettings> settings_;
    std::unique_ptr<ScriptedDialogs> dialogs_;
    std::unique_ptr<MainWindow> window_;
};

// Qt Test runs this once, ahead of the first test function. The settings and the scripted dialogs
// come before the window, so they are in place while its constructor runs.
void TestPageFillers::initTestCase()
{
    settings_ = std::make_unique<TemporarySettings>();
    settings_->SeedFolders();
    dialogs_ = std::make_unique<ScriptedDialogs>();
    window_ = std::make_unique<MainWindow>();
    ui_ = window_->ui;
    QSettings settings;
    // Both values are written before the first init() loads documents, since Qt Test calls init()
    // only after this function.
    settings.setValue(QStringLiteral("HideMeshData"), false);
    settings.setValue(QStringLiteral("HideAnimData"), false);
}

// Qt Test calls this before each test function and again before each row of a data table, so no
// row sees what an earlier one changed in the documents.
void TestPageFillers::init()
{
    // blockSelectsPlayback() stores false here for one of its rows; without this line that value
    // would carry over into later tests.
    QSettings().setValue(QStringLiteral("AnimationAutoPlay"), true);
    LoadFixtureDocuments(*window_);
    // Empty histories, as after a load: a user's change of a box records an edit.
    for (QUndoStack* stack : {window_->skinnedUndoStack, window_->animUndoStack, window_->staticUndoStack})
        stack->clear();
}

// Tears down in the reverse order of creation, so the dialogs and settings outlive the window that
// was built after them.
void TestPageFillers::cleanupTestCase()
{
    window_.reset();
    dialogs_.reset();
    settings_.reset();
}

// Whatever is neither of the first two values falls through to the static tree.
QTreeWidget* TestPageFillers::TreeOf(int tree) const
{
    return tree == SkinnedTree ? ui_->treeWidget : tree == AnimationTree ? ui_->animTreeWidget : ui_->staticTreeWidget;
}

// A path holds the row at each level from the top: {0, 0, 2} is the third child of the first child
// of the first top-level item. A failing QVERIFY leaves only this helper; the failure is recorded,
// but the calling test runs on.
void TestPageFillers::Select(int tree, const Path& path)
{
    QVERIFY(MainWindow::ItemFromPath(TreeOf(tree), path));
    window_->SelectItemByPath(TreeOf(tree), path);
}

// One row per kind of item. Groups and tables have no record of their own to edit and expect page
// 0, the empty one. The skinned and animation trees share one stack, with pages 1 to 7 and 8 to
// 14; the static tree has its own stack and counts from 1 again.
void TestPageFillers::pagePerItem_data()
{
    QTest::addColumn<int>("tree");
    QTest::addColumn<Path>("path");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("title"); // the page's title after the fill; empty: not checked

    // Qt Test checks the type of each streamed value against its column, so the enumerators are
    // turned into int constants first.
    const int S = SkinnedTree, A = AnimationTree, T = StaticTree;
    QTest::newRow("skinned mesh") << S << Path{0} << 1 << "Skinned Mesh Properties";
    QTest::newRow("bones group") << S << Path{0, 0} << 0 << "";
    QTest::newRow("bone") << S << Path{0, 0, 2} << 4 << "Bone 2 Properties";
    QTest::newRow("child index group") << S << Path{0, 0, 0, 0} << 0 << "";
    // The path runs mesh 0, bones group 0, bone 0, its child index group 0, entry 1, which is
    // where the 0 and the 1 in the title come from.
    QTest::newRow("child index") << S << Path{0, 0, 0, 0, 1} << 2 << "Bone 0 - Child Bone Index 1 Properties";
    QTest::newRow("hot points group") << S << Path{0, 1} << 0 << "";
    QTest::newRow("hot point") << S << Path{0, 1, 1} << 3 << "Hot Point 1 Properties";
    QTest::newRow("surfaces group") << S << Path{0, 2} << 0 << "";
    QTest::newRow("surface") << S << Path{0, 2, 1} << 5 << "Surface 1 Properties";
    QTest::newRow("triangle index group") << S << Path{0, 2, 0, 0} << 0 << "";
    QTest::newRow("triangle index") << S << Path{0, 2, 0, 0, 4} << 6 << "Surface 0 - Triangle Index 4 Properties";
    QTest::newRow("vertices group") << S << Path{0, 3} << 0 << "";
    QTest::newRow("vertex") << S << Path{0, 3, 5} << 7 << "Vertex 5 Properties";

    // Titles must stay empty from here on: pagePerItem() looks them up in an array of eight
    // labels, and pages 8 to 14 would read past its end.
    QTest::newRow("animation") << A << Path{0} << 8 << "";
    QTest::newRow("block") << A << Path{0, 1} << 9 << "";
    QTest::newRow("bone records group") << A << Path{0, 1, 0} << 0 << "";
    QTest::newRow("bone record") << A << Path{0, 1, 0, 2} << 10 << "";
    QTest::newRow("frames group") << A << Path{0, 0, 1} << 0 << "";
    QTest::newRow("frame") << A << Path{0, 0, 1, 2} << 11 << "";
    QTest::newRow("translations group") << A << Path{0, 0, 2} << 0 << "";
    QTest::newRow("translation table") << A << Path{0, 0, 2, 1} << 0 << "";
    QTest::newRow("translation key") << A << Path{0, 0, 2, 1, 2} << 12 << "";
    QTest::newRow("rotations group") << A << Path{0, 1, 3} << 0 << "";
    QTest::newRow("rotation table") << A << Path{0, 1, 3, 0} << 0 << "";
    QTest::newRow("rotation key") << A << Path{0, 1, 3, 0, 1} << 13 << "";
    QTest::newRow("actions group") << A << Path{0, 0, 4} << 0 << "";
    QTest::newRow("action") << A << Path{0, 0, 4, 1} << 14 << "";

    // Static pages 1 to 4 would pick title labels of the skinned pages in pagePerItem(), so these
    // rows leave the title empty as well.
    QTest::newRow("static mesh") << T << Path{0} << 1 << "";
    QTest::newRow("static surfaces group") << T << Path{0, 0} << 0 << "";
    QTest::newRow("static surface") << T << Path{0, 0, 2} << 2 << "";
    QTest::newRow("static triangle index group") << T << Path{0, 0, 2, 0} << 0 << "";
    QTest::newRow("static triangle index") << T << Path{0, 0, 2, 0, 4} << 3 << "";
    QTest::newRow("static vertices group") << T << Path{0, 1} << 0 << "";
    QTest::newRow("static vertex") << T << Path{0, 1, 5} << 4 << "";
}

void TestPageFillers::pagePerItem()
{
    QFETCH(int, tree);
    QFETCH(Path, path);
    QFETCH(int, page);
    QFETCH(QString, title);
    Select(tree, path);
    // The stack has to be chosen by tree, because the same page number means different pages in
    // the two stacks.
    QStackedWidget* stack = tree == StaticTree ? ui_->staticStackedWidget : ui_->stackedWidget;
    QCOMPARE(stack->currentIndex(), page);
    if (!title.isEmpty()) {
        // Indexed by page number. Entry 0 is null because the empty page has no title; the rows
        // for page 0 give an empty title and never get here.
        QLabel* const titles[] = {nullptr,          ui_->lblSMTitle,   ui_->lblCNITitle, ui_->lblHPTitle,
                                  ui_->lblNodeTitle, ui_->lblSurfTitle, ui_->lblTITitle,  ui_->lblVertTitle};
        QCOMPARE(titles[page]->text(), title);
    }
    if (tree == SkinnedTree)
        QCOMPARE(window_->currentSkinnedItem, MainWindow::ItemFromPath(ui_->treeWidget, path));
    if (tree == AnimationTree)
        QCOMPARE(window_->currentAnimItem, MainWindow::ItemFromPath(ui_->animTreeWidget, path));
    // The flag tells which of the two trees that share a stack owns the page, so it is not checked
    // for the static tree.
    if (tree != StaticTree)
        QCOMPARE(window_->skinnedActive, tree == SkinnedTree);
}

// Takes the bytes of all three documents, puts a spy on each change signal of the property
// widgets, selects each item of each tree in turn, and then expects equal bytes, silent spies and
// empty histories.
void TestPageFillers::fillingChangesNothing()
{
    // Values without a combo item too.
    gSkinnedMesh->nodes[3]->impactType = 12;
    // The event box has items for 0 to 34 and the impact box for 0 to 9, so 40 here and 12 above
    // make the fill add a temporary item, a step that could emit an index change of its own.
    gAnimFile->blocks[0]->actions[1]->eventType = 40;
    // The bytes are taken after the two edits above, so those edits belong to the reference and do
    // not count as a change.
    const QByteArray skinned = WriteToBytes(*gSkinnedMesh);
    const QByteArray animation = WriteToBytes(*gAnimFile);
    const QByteArray staticMesh = WriteToBytes(*gStaticMesh);

    // Every change signal of every property widget; a blocked widget emits none.
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    // Runs parallel to spies: entry i names the widget and signal of spy i, for the failure
    // message.
    QStringList spied;
    const auto spy = [&](QObject* widget, const char* signal) {
        // QSignalSpy is a QObject and cannot be copied or moved, so the vector holds pointers to
        // the spies.
        spies.push_back(std::make_unique<QSignalSpy>(widget, signal));
        // SIGNAL() puts a code digit in front of the signature; signal + 1 skips it to give a
        // readable name.
        spied << widget->objectName() + QLatin1Char(' ') + QLatin1String(signal + 1);
    };
    // findChildren() searches recursively, so widgets on pages that are not showing are spied on
    // too.
    for (QWidget* stack : {static_cast<QWidget*>(ui_->stackedWidget), static_cast<QWidget*>(ui_->staticStackedWidget)}) {
        for (QComboBox* combo : stack->findChildren<QComboBox*>())
            spy(combo, SIGNAL(currentIndexChanged(int)));
        for (QAbstractButton* button : stack->findChildren<QAbstractButton*>())
            spy(button, SIGNAL(toggled(bool)));
        for (QSpinBox* box : stack->findChildren<QSpinBox*>())
            spy(box, SIGNAL(valueChanged(int)));
        for (QDoubleSpinBox* box : stack->findChildren<QDoubleSpinBox*>())
            spy(box, SIGNAL(valueChanged(double)));
        // The search also finds the line edits that Qt embeds in the spin boxes, so their texts
        // are watched as well.
        for (QLineEdit* edit : stack->findChildren<QLineEdit*>())
            spy(edit, SIGNAL(textChanged(QString)));
    }
    // Guards the check further down: if the search found no widgets, a loop over no spies would
    // pass without testing a thing.
    QVERIFY(spies.size() > 100);

    int filled = 0;
    for (int tree : {SkinnedTree, AnimationTree, StaticTree}) {
        // A std::function rather than auto, because the lambda calls itself by name. It selects a
        // parent before its children and so walks the tree in display order.
        std::function<void(QTreeWidgetItem*)> visit = [&](QTreeWidgetItem* item) {
            window_->SelectItem(TreeOf(tree), item);
            ++filled;
            for (int row = 0; row < item->childCount(); ++row)
                visit(item->child(row));
        };
        visit(TreeOf(tree)->topLevelItem(0));
    }
    // Same guard for the walk: trees left empty or unexpanded by the load would otherwise make the
    // test pass idly.
    QVERIFY(filled > 100);
    for (size_t i = 0; i < spies.size(); ++i)
        QVERIFY2(spies[i]->isEmpty(), qPrintable(spied[int(i)]));
    QCOMPARE(WriteToBytes(*gSkinnedMesh), skinned);
    QCOMPARE(WriteToBytes(*gAnimFile), animation);
    QCOMPARE(WriteToBytes(*gStaticMesh), staticMesh);
    // init() left the histories empty, so a single command in one of them must come from a fill.
    for (QUndoStack* stack : {window_->skinnedUndoStack, window_->animUndoStack, window_->staticUndoStack})
        QCOMPARE(stack->count(), 0);
}

void TestPageFillers::skinnedFields()
{
    VTOpenGLWidget* view = ui_->openGLWidget;
    Select(SkinnedTree, {0});
    // Unsigned and signed bytes: 255 for "none", -1 for the factor's 0xFF.
    QCOMPARE(ui_->sbSMHTStartNode->value(), 1);
    QCOMPARE(ui_->sbSMHTEndNode->value(), 255);
    QCOMPARE(ui_->sbSMHTFactor->value(), -1);
    QCOMPARE(Vector(ui_->sbSMBBMaxX, ui_->sbSMBBMaxY, ui_->sbSMBBMaxZ), QVector3D(25, 45, 25));
    QCOMPARE(window_->windowTitle(), QStringLiteral("Vantorel - Skinned Mesh"));

    Select(SkinnedTree, {0, 2, 1});
    QCOMPARE(ui_->txtSurfMaterial->text(), QStringLiteral("materials/fixture/head"));
    // Selecting a surface marks it in the viewport and takes the point marker away; the vertex
    // below does the reverse.
    QCOMPARE(view->model->selectedSurface, 1);
    QVERIFY(!view->showHotPoint);

    // 255 is no bone of this mesh, which has four. Both the box and the marker must still carry it
    // as 255, not turn it into -1 or clamp it.
    gSkinnedMesh->vertices[5]->nodeIndex = 255;
    Select(SkinnedTree, {0, 3, 5});
    QCOMPARE(ui_->sbVertNodeIndex->value(), 255);
    QCOMPARE(Vector(ui_->sbVertPosX, ui_->sbVertPosY, ui_->sbVertPosZ), gSkinnedMesh->vertices[5]->position);
    QCOMPARE(view->model->selectedSurface, -1);
    QVERIFY(view->showHotPoint);
    // A vertex asks for its bone's matrix here, whereas hotPointEffects() expects the opposite for
    // a hot point.
    QVERIFY(view->hotPointUsesBoneMatrix);
    QCOMPARE(view->hotPointBone, 255);
    QCOMPARE(view->hotPointOffset, gSkinnedMesh->vertices[5]->position);

    Select(SkinnedTree, {0, 0, 0, 0, 1});
    // The entry at position 1 holds the value 3, so a fill that showed the position in place of
    // the value would be noticed.
    QCOMPARE(ui_->sbCNIIndex->value(), 3);
    Select(SkinnedTree, {0, 2, 0, 0, 5});
    QCOMPARE(ui_->sbTIIndex->value(), 3);
    // A group shows nothing and leaves nothing marked.
    Select(SkinnedTree, {0, 3});
    QVERIFY(!view->showHotPoint);
    QCOMPARE(view->model->selectedSurface, -1);
}

// The second number has two meanings: the ID of the second particle effect, or the damage when the
// hot point deals damage. The label has to change with it.
void TestPageFillers::hotPointEffects_data()
{
    QTest::addColumn<int>("hotPoint");
    QTest::addColumn<bool>("dealsDamage");
    QTest::addColumn<int>("effect1");
    QTest::addColumn<int>("effect2");
    QTest::addColumn<QString>("secondLabel");
    QTest::newRow("particle effects") << 0 << false << 12 << 7 << "Particle Effect 2 ID";
    QTest::newRow("deals damage") << 1 << true << 65535 << 16384 << "Damage";
}

// The fixture's two hot points are a pair, so 1 - hotPoint picks 1 for 0 and 0 for 1, and each row
// begins with the page in the other state.
void TestPageFillers::hotPointEffects()
{
    QFETCH(int, hotPoint);
    QFETCH(bool, dealsDamage);
    QFETCH(int, effect1);
    QFETCH(int, effect2);
    QFETCH(QString, secondLabel);
    // Show the other one first, so every widget has to change.
    Select(SkinnedTree, {0, 1, 1 - hotPoint});
    Select(SkinnedTree, {0, 1, hotPoint});
    QCOMPARE(ui_->cbHPDamage->isChecked(), dealsDamage);
    // A hot point that deals damage leaves its first effect box disabled, though the box still
    // shows the stored number, 65535 in that row.
    QCOMPARE(ui_->sbHPParticleEffect1ID->isEnabled(), !dealsDamage);
    QCOMPARE(ui_->sbHPParticleEffect1ID->value(), effect1);
    QCOMPARE(ui_->sbHPParticleEffect2ID->value(), effect2);
    QCOMPARE(ui_->lblHPParticleEffect2ID->text(), secondLabel);

    const HotPoint& point = *gSkinnedMesh->hotPoints[hotPoint];
    QCOMPARE(Vector(ui_->sbHPOriginX, ui_->sbHPOriginY, ui_->sbHPOriginZ), point.origin);
    QCOMPARE(ui_->sbHPNodeID->value(), int(point.nodeId));
    VTOpenGLWidget* view = ui_->openGLWidget;
    QVERIFY(view->showHotPoint);
    // The hot point's origin is passed with its bone but without asking for the bone matrix.
    QVERIFY(!view->hotPointUsesBoneMatrix);
    QCOMPARE(view->hotPointBone, int(point.nodeId));
    QCOMPARE(view->hotPointOffset, point.origin);
}

// Covers an item whose stored index no longer fits the list. Hot points differ here from bones,
// surfaces and vertices, for which recordsNotInTheDocument() expects the empty page.
void TestPageFillers::hotPointPastTheEnd()
{
    gSkinnedMesh->hotPoints[1]->flags = 0x80000001u;
    QTreeWidgetItem* item = MainWindow::ItemFromPath(ui_->treeWidget, {0, 1, 0});
    // An index past the end shows the last hot point.
    MainWindow::SetItemIndexes(item, ItemHotPoint, 5, 0, 0);
    // The item stores 5 while the list has two entries, so the fill falls back to index 1. The
    // title and the flags below are those of that last hot point.
    window_->SelectItem(ui_->treeWidget, item);
    QCOMPARE(ui_->stackedWidget->currentIndex(), 3);
    QCOMPARE(ui_->lblHPTitle->text(), QStringLiteral("Hot Point 1 Properties"));
    QCOMPARE(ui_->sbHPFlags->value(), -2147483647); // the box's floor for 0x80000001 as signed
    // Without hot points there is nothing to show.
    qDeleteAll(gSkinnedMesh->hotPoints);
    // qDeleteAll() frees the hot points but leaves their pointers in the list, so the list must be
    // emptied before the next fill reads it.
    gSkinnedMesh->hotPoints.clear();
    // Called directly because the item is already current, and selecting it again would change no
    // selection.
    window_->FillSkinnedMeshProperties();
    QCOMPARE(ui_->stackedWidget->currentIndex(), 0);
    QVERIFY(!ui_->openGLWidget->showHotPoint);
}

void TestPageFillers::boneSymbolsAndFlags()
{
    Select(SkinnedTree, {0, 0, 2}); // 0xC6: arm, right, part 3
    QCOMPARE(ui_->cbNodeSymbolType->currentText(), QStringLiteral("Arm"));
    QCOMPARE(ui_->cbNodeSymbolSide->currentText(), QStringLiteral("Right"));
    QCOMPARE(ui_->cbNodeSymbolPart->currentIndex(), 3);
    // The names of the parts depend on the type: part 3 is "Hand" for an arm here and "Foot" after
    // the type is changed at the end of this test.
    QCOMPARE(ui_->cbNodeSymbolPart->currentText(), QStringLiteral("Hand"));
    QCOMPARE(ui_->cbNodeImpactType->currentIndex(), 2);
    QCOMPARE(ui_->sbNodeParentNode->value(), 1);
    QCOMPARE(ui_->sbNodeDamageScale->value(), 0.5);

    Select(SkinnedTree, {0, 0, 0}); // flags 0x80000001, parent 0xFF
    QCOMPARE(ui_->cbNodeSymbolPart->itemText(1), QStringLiteral("Upper Torso"));
    QCOMPARE(ui_->sbNodeParentNode->value(), 255);
    // Each button is labelled with its bit number, so 0x80000001 must leave exactly "0" and "31"
    // checked.
    QStringList checked;
    for (QPushButton* button : ui_->gbNodeFlags->findChildren<QPushButton*>())
        if (button->isChecked())
            checked << button->text();
    // findChildren() gives the buttons in the order of the object tree; sorting makes the
    // comparison independent of the form's layout.
    checked.sort();
    QCOMPARE(checked, (QStringList{"0", "31"}));

    // The user's change of the type renames the parts.
    ui_->cbNodeSymbolType->setCurrentIndex(3);
    // setCurrentIndex() from outside a fill emits the change signal as a user's choice would, and
    // the part box has to follow it.
    QCOMPARE(ui_->cbNodeSymbolPart->itemText(3), QStringLiteral("Foot"));
}

// A value the box has no item for gets a temporary item showing the plain number. The test checks
// that it is shown, that it reads back as the value, and that it is gone after the next fill.
void TestPageFillers::valuesWithoutAComboItem()
{
    QComboBox* impact = ui_->cbNodeImpactType;
    gSkinnedMesh->nodes[3]->impactType = 12;
    Select(SkinnedTree, {0, 0, 3});
    QCOMPARE(impact->currentText(), QStringLiteral("12"));
    // For the temporary item the value is 12 whatever its position in the list; for a regular
    // item, as the next check shows, index and value are the same.
    QCOMPARE(MainWindow::ComboItemValue(impact, impact->currentIndex()), 12);
    QCOMPARE(MainWindow::ComboItemValue(impact, 4), 4);
    // The next bone has an item of its own; the temporary one goes.
    Select(SkinnedTree, {0, 0, 0});
    QCOMPARE(impact->count(), 10);
    // QComboBox takes no items beyond maxCount, so a limit that was raised for the temporary item
    // has to be back at 10 as well.
    QCOMPARE(impact->maxCount(), 10);
    QCOMPARE(impact->currentText(), QStringLiteral("Flesh"));

    QComboBox* events = ui_->cbAnimActionEventType;
    gAnimFile->blocks[0]->actions[0]->eventType = 40;
    Select(AnimationTree, {0, 0, 4, 0});
    QCOMPARE(events->currentText(), QStringLiteral("40"));
    QCOMPARE(MainWindow::ComboItemValue(events, events->currentIndex()), 40);
    // A type without an item has no argument names either, so all eight labels are the plain ones.
    QCOMPARE(ArgumentLabels(*ui_), Labels({}));
    QVERIFY(!ui_->openGLWidget->showSphere);
    Select(AnimationTree, {0, 0, 4, 1});
    // The event box is back to types 0 to 34 once an action with a known type is shown.
    QCOMPARE(events->count(), 35);
    QCOMPARE(events->currentText(), QStringLiteral("00: Play Sound"));
}

// Gives each event type its expected labels and whether its radius is drawn. The two are separate
// columns because type 2 has the damage labels but no sphere.
void TestPageFillers::eventTypeLabels_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<bool>("radial");

    const QStringList plain = Labels({});
    const QStringList shake = Labels({"X Axis", "Y Axis", "Z Axis", "Radius"});
    // The position in the array is the event type, so inserting or moving a row shifts the
    // expectation of each type after it.
    const struct
    {
        QStringList labels;
        bool radial;
    } rows[] = {
        {Labels({"Sound ID"}), false},
        {Labels({"Particle ID"}), false},
        {kDamageLabels, false},
        {kDamageLabels, true},
        {kDamageLabels, true},
        {plain, false},
        {plain, false},
        {plain, false},
        {Labels({"Particle ID"}), false},
        {Labels({"Alpha", "Red", "Green", "Blue", "Attack Time", "Sustain Time", "Decay Time"}), false},
        {plain, false},
        {Labels({"Particle ID"}), false},
        {shake, false},
        {shake, false},
        {plain, false},
        {kDamageLabels, true},
        {kDamageLabels, true},
        {kDamageLabels, true},
        {kDamageLabels, true},
        {kDamageLabels, true},
        {kDamageLabels, true},
        {plain, false},
        {Labels({"UserEvent Arg 1", "UserEvent Arg 2", "UserEvent Arg 3", "UserEvent Arg 4"}), false},
        {Labels({"Sound ID", "Model Index"}), false},
        {Labels({"Particle ID", "Model Index"}), false},
        {kDamageLabels, true},
        {Labels({"Hot Point Bit"}), false},
        {Labels({"Hot Point Bit"}), false},
        {Labels({"Actor Type ID", "Scale"}), false},
        {Labels({"Sound ID", "Impact Type"}), false},
        {Labels({"Voice ID"}), false},
        {Labels({"Sound ID"}), false},
        {Labels({"Sound ID"}), false},
        {kDamageLabels, true},
        {plain, false},
    };
    // The loop below runs to 35, so a row too many or too few has to stop the build rather than be
    // skipped or read out of bounds.
    static_assert(sizeof rows / sizeof rows[0] == 35, "one row per event type");
    for (int type = 0; type < 35; ++type)
        QTest::addRow("%02d", type) << type << rows[type].labels << rows[type].radial;
    // 35 is the first number past the table, and 65535 the largest that the 16-bit event type can
    // hold.
    QTest::newRow("35, no such event") << 35 << plain << false;
    QTest::newRow("65535") << 65535 << plain << false;
}

// Passes an action made up here straight to the fill method, so neither a document record nor a
// tree selection is involved.
void TestPageFillers::eventTypeLabels()
{
    QFETCH(int, type);
    QFETCH(QStringList, labels);
    QFETCH(bool, radial);
    // From a damage event, so that every label has to be set back.
    AnimAction action;
    action.eventType = 3;
    // Type 3 sets the damage labels, the damage tooltip and the sphere, so whatever the second
    // fill fails to reset shows up below.
    window_->FillKeyFrameActionArgs(action);
    action.eventType = quint16(type);
    // The first argument is the radius, about 29.2352. Divided by the same product it gives the
    // sphere scale of 1 expected below; the other arguments only need to differ from each other.
    action.args = {10.24f * 2.855002f, 2, 3, 4, 5, 6, 7, 8};
    window_->FillKeyFrameActionArgs(action);

    QCOMPARE(ArgumentLabels(*ui_), labels);
    // Derived from the labels, so type 2 expects the damage tooltip too, although it is not
    // radial.
    const bool damage = labels == kDamageLabels;
    QCOMPARE(ui_->lblAnimActionArg2->toolTip().startsWith(QStringLiteral("Damage is this value / 256.")), damage);
    // Also holds for 35 and 65535, which need a temporary item to read back as their own value.
    QCOMPARE(MainWindow::ComboItemValue(ui_->cbAnimActionEventType, ui_->cbAnimActionEventType->currentIndex()), type);
    QCOMPARE(ui_->sbAnimActionArg8->value(), 8.0);
    VTOpenGLWidget* view = ui_->openGLWidget;
    // The sphere also needs bones in the viewport, which the documents loaded by init() supply;
    // actionMarkerAndRadiusSphere() covers the case without them.
    QCOMPARE(view->showSphere, radial);
    if (radial)
        QCOMPARE(view->sphereScale, 1.0f);
}

void TestPageFillers::actionMarkerAndRadiusSphere()
{
    VTOpenGLWidget* view = ui_->openGLWidget;
    // "17: Explosive Radial Damage" of radius 292.3522 at (1, 2, 3).
    Select(AnimationTree, {0, 0, 4, 0});
    QCOMPARE(ui_->sbAnimActionFrame->value(), 1);
    QCOMPARE(ui_->sbAnimActionNode->value(), 0);
    QCOMPARE(Vector(ui_->sbAnimActionOffsetX, ui_->sbAnimActionOffsetY, ui_->sbAnimActionOffsetZ), QVector3D(1, 2, 3));
    QVERIFY(view->showHotPoint);
    QVERIFY(view->hotPointUsesBoneMatrix);
    // The action names node 0, as the box above shows, yet the marker is expected with bone -1.
    QCOMPARE(view->hotPointBone, -1);
    QCOMPARE(view->hotPointOffset, QVector3D(1, 2, 3));
    QVERIFY(view->showSphere);
    QCOMPARE(view->sphereOffset, QVector3D(1, 2, 3));
    // The scale is the radius divided by about 29.23522: 292.3522 / 29.23522 = 10. The float
    // division may be off in the last digits, hence the tolerance.
    QVERIFY(qAbs(view->sphereScale - 10.0f) < 1e-5f);

    // "02: Normal Damage" labels the damage but reaches no radius.
    gAnimFile->blocks[0]->actions[0]->eventType = 2;
    // The record was changed behind an item that is still current, so the page is filled again
    // directly.
    window_->FillAnimProperties();
    QCOMPARE(ArgumentLabels(*ui_), kDamageLabels);
    QVERIFY(!view->showSphere);

    // Without a skinned mesh's bones in the viewport there is no sphere.
    gAnimFile->blocks[0]->actions[0]->eventType = 17;
    // The type is radial again by now, so the missing bones alone can be what keeps the sphere
    // away. The marker must stay.
    view->model->bones.clear();
    window_->FillAnimProperties();
    QVERIFY(!view->showSphere);
    QVERIFY(view->showHotPoint);

    // Another page hides both.
    Select(AnimationTree, {0, 0, 4});
    QVERIFY(!view->showHotPoint);
    QVERIFY(!view->showSphere);
}

void TestPageFillers::rotationKeyAngles()
{
    Select(AnimationTree, {0, 1, 3, 0, 1}); // a quarter turn about z
    // A turn of 90 degrees about z has z = sin 45 and w = cos 45, both 0.70710678, which the six
    // decimals round to 0.707107.
    QCOMPARE(ui_->sbAnimRotZ->value(), 0.707107);
    QCOMPARE(ui_->sbAnimRotW->value(), 0.707107);
    QCOMPARE(ui_->sbAnimAngleX->value(), 0.0); // pitch
    QCOMPARE(ui_->sbAnimAngleY->value(), 0.0); // yaw
    QCOMPARE(ui_->sbAnimAngleZ->value(), 90.0); // roll

    Select(AnimationTree, {0, 0, 2, 1, 2});
    // The path runs block 0, translations group 2, table 1, key 2.
    QCOMPARE(Vector(ui_->sbAnimTransX, ui_->sbAnimTransY, ui_->sbAnimTransZ), QVector3D(0.5f, 2, 4));
    Select(AnimationTree, {0, 0, 1, 2});
    QCOMPARE(ui_->sbAnimFrameYaw->value(), 0.1);
    Select(AnimationTree, {0, 1, 0, 1});
    QCOMPARE(Vector(ui_->sbAnimNodePosX, ui_->sbAnimNodePosY, ui_->sbAnimNodePosZ), QVector3D(0, 10, 0));
    QCOMPARE(ui_->sbAnimNodeRotW->value(), 1.0);
    QCOMPARE(ui_->sbAnimNodeTransIndex->value(), 65535); // block 1 has one table, for bone 0
    QCOMPARE(ui_->sbAnimNodeRotIndex->value(), 65535);
}

// The slider's maximum is the last frame's index: 3 frames give 2, 2 frames give 1, and a block
// without frames gives 0 rather than -1.
void TestPageFillers::blockSelectsPlayback_data()
{
    QTest::addColumn<bool>("autoPlay");
    QTest::addColumn<int>("block");
    QTest::addColumn<int>("maximum");
    QTest::newRow("playing, 3 frames") << true << 0 << 2;
    QTest::newRow("initial pose, 2 frames") << false << 1 << 1;
    QTest::newRow("no frames") << true << 2 << 0;
}

void TestPageFillers::blockSelectsPlayback()
{
    QFETCH(bool, autoPlay);
    QFETCH(int, block);
    QFETCH(int, maximum);
    // Has to be stored before the block is selected, since the selection decides on playing or
    // pausing.
    QSettings().setValue(QStringLiteral("AnimationAutoPlay"), autoPlay);
    // Start values that no row expects, so each of them must really be set by the selection.
    gAnimIndex = 9;
    gAnimTime = 1.5f;
    // The maximum comes first because a slider clamps its value to its range: with a maximum of 2
    // left by an earlier row, 20 would become 2.
    ui_->sliderAnimTrack->setMaximum(50);
    ui_->sliderAnimTrack->setValue(20);
    Select(AnimationTree, {0, block});
    QCOMPARE(gAnimIndex, block);
    QCOMPARE(gAnimTime, 0.0f);
    QCOMPARE(gPlayMode, autoPlay ? 1 : 0);
    QCOMPARE(ui_->sliderAnimTrack->value(), 0);
    QCOMPARE(ui_->sliderAnimTrack->maximum(), maximum);
    const AnimBlock& shown = *gAnimFile->blocks[block];
    QCOMPARE(ui_->sbAnimID->value(), shown.animID);
    QCOMPARE(ui_->sbAnimSpeed->value(), double(shown.speed));
    QCOMPARE(ui_->sbAnimFrameScale->value(), double(shown.frameScale));
    QCOMPARE(ui_->sbAnimBlendLength->value(), int(shown.blendLength));
    QCOMPARE(ui_->sbAnimBlendEnd->value(), int(shown.blendEnd));
    QCOMPARE(ui_->sbAnimLoopFrame->value(), int(shown.loopFrame));

    // Any other record leaves the playback as it is.
    gPlayMode = 2;
    // The mode was just set to 2, while selecting a block sets 1 or 0, so a restart would show.
    // This group belongs to block 0, yet the played block must stay the one chosen above.
    Select(AnimationTree, {0, 0, 1});
    Select(AnimationTree, {0});
    QCOMPARE(gAnimIndex, block);
    QCOMPARE(gPlayMode, 2);
    QCOMPARE(ui_->sbAnimVersion->value(), 2);
}

void TestPageFillers::staticPages()
{
    VTOpenGLWidget* view = ui_->staticOpenGLWidget;
    Select(StaticTree, {0});
    QCOMPARE(Vector(ui_->sbStaticBBMinX, ui_->sbStaticBBMinY, ui_->sbStaticBBMinZ), QVector3D(-20, 0, -20));
    QCOMPARE(ui_->sbStaticVersion->value(), 2);

    Select(StaticTree, {0, 0, 2});
    QCOMPARE(ui_->txtStaticSurfMaterial->text(), QStringLiteral("materials/fixture/side"));
    QCOMPARE(view->model->selectedSurface, 2);
    // Reading the path back from the current item gives the path that was used to select it.
    QCOMPARE(MainWindow::GetCurrentItemPath(ui_->staticTreeWidget), (Path{0, 0, 2}));

    Select(StaticTree, {0, 0, 2, 0, 4});
    QCOMPARE(ui_->sbStaticTIIndex->value(), 7);
    // The index lies under surface 2, but its page must still take the highlight off that surface.
    QCOMPARE(view->model->selectedSurface, -1);

    const StaticVertex& vertex = *gStaticMesh->vertices[5];
    Select(StaticTree, {0, 1, 5});
    QCOMPARE(Vector(ui_->sbStaticVertPosX, ui_->sbStaticVertPosY, ui_->sbStaticVertPosZ), vertex.position);
    // Six decimals.
    QVERIFY(qFuzzyCompare(Vector(ui_->sbStaticVertNormalX, ui_->sbStaticVertNormalY, ui_->sbStaticVertNormalZ), vertex.normal));
    QCOMPARE(ui_->sbStaticVertUVY->value(), double(vertex.uv.y()));
    QVERIFY(view->showHotPoint);
    QVERIFY(!view->hotPointUsesBoneMatrix);
    // A static vertex has no bone, so the marker gets -1 and is placed without a bone matrix.
    QCOMPARE(view->hotPointBone, -1);
    QCOMPARE(view->hotPointOffset, vertex.position);

    Select(StaticTree, {0, 1});
    QCOMPARE(ui_->staticStackedWidget->currentIndex(), 0);
    QVERIFY(!view->showHotPoint);

    // An emptied tree shows the empty page and highlights nothing.
    Select(StaticTree, {0, 0, 1});
    {
        // Blocked so that clearing the tree reports no selection change: the page and highlight of
        // surface 1 stay until the fill below is called. The inner scope ends the blocking before
        // that call.
        const QSignalBlocker blocker(ui_->staticTreeWidget);
        ui_->staticTreeWidget->clear();
    }
    window_->FillStaticMeshProperties();
    QCOMPARE(ui_->staticStackedWidget->currentIndex(), 0);
    QCOMPARE(view->model->selectedSurface, -1);
}

// Each list is an item's stored data: the type, then up to three indexes from the outermost record
// inwards. {ItemRotationKey, 1, 0, 2} is block 1, table 0, key 2.
void TestPageFillers::recordsNotInTheDocument_data()
{
    QTest::addColumn<int>("tree");
    QTest::addColumn<QVariantList>("data");
    const int S = SkinnedTree, A = AnimationTree;
    // Bone 2 exists but its child list has no entry 0; in the next row the bone itself, 9, is
    // missing.
    QTest::newRow("child index past the list") << S << QVariantList{ItemChildBoneIndex, 2, 0, 0};
    QTest::newRow("child index of no bone") << S << QVariantList{ItemChildBoneIndex, 9, 0, 0};
    QTest::newRow("negative hot point") << S << QVariantList{ItemHotPoint, -1, 0, 0};
    QTest::newRow("bone past the end") << S << QVariantList{ItemBone, 4, 0, 0};
    QTest::newRow("surface past the end") << S << QVariantList{ItemSurface, 2, 0, 0};
    QTest::newRow("triangle index past the list") << S << QVariantList{ItemTriangleIndex, 1, 3, 0};
    QTest::newRow("vertex past the end") << S << QVariantList{ItemVertex, 8, 0, 0};
    QTest::newRow("unknown type") << S << QVariantList{99, 0, 0, 0};
    // The list stops after the type, so a fill must check its length before it reads an index.
    QTest::newRow("short data") << S << QVariantList{ItemBone};
    QTest::newRow("block past the end") << A << QVariantList{ItemAnimBlock, 3, 0, 0};
    QTest::newRow("bone record past the end") << A << QVariantList{ItemAnimBone, 2, 3, 0};
    QTest::newRow("frame of a block without frames") << A << QVariantList{ItemFrame, 2, 0, 0};
    // Block 1 has one translation table, so table 1 is the first that is missing.
    QTest::newRow("key of no table") << A << QVariantList{ItemTranslationKey, 1, 1, 0};
    QTest::newRow("key past the table") << A << QVariantList{ItemRotationKey, 1, 0, 2};
    QTest::newRow("action past the end") << A << QVariantList{ItemKeyFrameAction, 1, 1, 0};
}

void TestPageFillers::recordsNotInTheDocument()
{
    QFETCH(int, tree);
    QFETCH(QVariantList, data);
    // The test starts from the page of the top-level item, so falling back to page 0 is a visible
    // change.
    const int page = tree == SkinnedTree ? 1 : 8;
    Select(tree, {0});
    QCOMPARE(ui_->stackedWidget->currentIndex(), page);
    QTreeWidgetItem* item = MainWindow::ItemFromPath(TreeOf(tree), {0, 1});
    // A real item stays in the tree and only its stored data is replaced, so it is the data that
    // the fill has to reject.
    item->setData(0, Qt::UserRole, data);
    window_->SelectItem(TreeOf(tree), item);
    QCOMPARE(ui_->stackedWidget->currentIndex(), 0);

    // An item of the other tree, or of none, shows nothing either.
    Select(tree, {0});
    // A reference to the window's own pointer: assigning to shown swaps the current item without
    // going through the tree or its signals.
    QTreeWidgetItem*& shown = tree == SkinnedTree ? window_->currentSkinnedItem : window_->currentAnimItem;
    QTreeWidgetItem* other = TreeOf(tree == SkinnedTree ? AnimationTree : SkinnedTree)->topLevelItem(0);
    shown = other;
    tree == SkinnedTree ? window_->FillSkinnedMeshProperties() : window_->FillAnimProperties();
    QCOMPARE(ui_->stackedWidget->currentIndex(), 0);
    // Its type and indexes name a record that exists, so the lack of a tree is the only ground for
    // showing nothing.
    QTreeWidgetItem detached;
    MainWindow::SetItemIndexes(&detached, tree == SkinnedTree ? ItemSkinnedMesh : ItemAnimation, 0, 0, 0);
    shown = &detached;
    tree == SkinnedTree ? window_->FillSkinnedMeshProperties() : window_->FillAnimProperties();
    QCOMPARE(ui_->stackedWidget->currentIndex(), 0);
    // The detached item is destroyed at the end of this function, so the window must not keep
    // pointing at it.
    shown = nullptr;
}

// Items of the static tree refer to their records by pointer, not by index. A fill must notice
// that a record has left the document without reading through that pointer.
void TestPageFillers::staleStaticItems()
{
    // Records deleted behind the tree's back: the items' pointers lead nowhere.
    delete gStaticMesh->vertices.takeLast();
    // The fixture has eight vertices and three surfaces, so vertex 7 and surface 2 are the ones
    // removed.
    MeshSurface* surface = gStaticMesh->surfaces.takeLast();
    delete surface;
    // The last path is a triangle index under the deleted surface: its own item is intact, but the
    // surface that holds its value is gone.
    for (const Path& path : {Path{0, 1, 7}, Path{0, 0, 2}, Path{0, 0, 2, 0, 1}}) {
        Select(StaticTree, path);
        QCOMPARE(ui_->staticStackedWidget->currentIndex(), 0);
    }
    // The records that are still there show.
    Select(StaticTree, {0, 0, 1, 0, 2});
    QCOMPARE(ui_->staticStackedWidget->currentIndex(), 3);
    QCOMPARE(ui_->sbStaticTIIndex->value(), 4);
}

// Both trees keep a current item while the shared stack shows just one page. A click decides which
// tree owns it, even when the clicked item was current already and no selection change is
// reported.
void TestPageFillers::clicksChooseTheActiveDocument()
{
    Select(SkinnedTree, {0, 0, 2});
    Select(AnimationTree, {0, 0, 4, 0});
    QVERIFY(!window_->skinnedActive);
    QCOMPARE(ui_->stackedWidget->currentIndex(), 14);
    QTreeWidgetItem* bone = MainWindow::ItemFromPath(ui_->treeWidget, {0, 0, 2});

    // A click into the inactive tree shows its page at once.
    window_->OnSkinnedItemClicked(bone, 0);
    QVERIFY(window_->skinnedActive);
    QCOMPARE(ui_->stackedWidget->currentIndex(), 4);
    QCOMPARE(window_->windowTitle(), QStringLiteral("Vantorel - Skinned Mesh"));

    // A click into the active tree refills nothing.
    ui_->stackedWidget->setCurrentIndex(0);
    // The page was set to 0 by hand as a probe: a refill would bring back page 4.
    window_->OnSkinnedItemClicked(bone, 0);
    QCOMPARE(ui_->stackedWidget->currentIndex(), 0);

    // The animation tree's current item is still the action selected at the start, so page 14 is
    // expected again.
    window_->OnAnimItemClicked(window_->currentAnimItem, 0);
    QVERIFY(!window_->skinnedActive);
    QCOMPARE(ui_->stackedWidget->currentIndex(), 14);
    QCOMPARE(window_->windowTitle(), QStringLiteral("Vantorel - Animation"));
    ui_->stackedWidget->setCurrentIndex(0);
    // The same probe for the other tree: page 14 would come back if the click refilled.
    window_->OnAnimItemClicked(window_->currentAnimItem, 0);
    QCOMPARE(ui_->stackedWidget->currentIndex(), 0);
}

// In a tree widget the current item and the selected items are separate, so each can change
// without the other.
void TestPageFillers::selectionWithoutACurrentItem()
{
    QTreeWidget* tree = ui_->treeWidget;
    Select(SkinnedTree, {0, 0, 2});
    QTreeWidgetItem* bone = tree->currentItem();
    // The current item deselected while another stays selected: the page stays.
    MainWindow::ItemFromPath(tree, {0, 0, 1})->setSelected(true);
    // Another bone was selected first, so the selection is never empty in between, and the
    // deselected bone is still the current item.
    bone->setSelected(false);
    QCOMPARE(window_->currentSkinnedItem, bone);
    QCOMPARE(ui_->stackedWidget->currentIndex(), 4);
    // Nothing current and nothing selected: the empty page.
    tree->setCurrentItem(nullptr);
    // The current item went first, so when clearing the selection is reported there is neither a
    // current nor a selected item.
    tree->clearSelection();
    QVERIFY(!window_->currentSkinnedItem);
    QCOMPARE(ui_->stackedWidget->currentIndex(), 0);
}

// Supplies main() with a QApplication, which the widgets need. The generated moc source is
// included below because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(TestPageFillers)
#include "tst_pagefillers.moc"
