// The twelve context menus and the rules that choose a tree's menu and its enabled
// entries from the clicked item and what has been copied.

#include "app/form/ui_mainwindow.h"
#include "app/form/vttreeview.h"
#include "app/mainwindow.h"
#include "documents/animfile.h"
#include "documents/skinnedmesh.h"
#include "testsupport.h"

#include <QSettings>
#include <QtTest>
#include <QtWidgets>

#include <functional>

namespace {

// "text+" for an enabled entry, "text-" for a disabled one.
QStringList Entries(const QMenu* menu)
{
    // Follows the menu's own order, so comparing two lists checks order, text and state at once.
    // An enabled "Clear" gives "Clear+".
    QStringList entries;
    for (const QAction* action : menu->actions())
        entries << action->text() + (action->isEnabled() ? QLatin1Char('+') : QLatin1Char('-'));
    return entries;
}

// The entry texts alone, in menu order, for checks that must not depend on which entries happen to
// be enabled.
QStringList Texts(const QMenu* menu)
{
    QStringList texts;
    for (const QAction* action : menu->actions())
        texts << action->text();
    return texts;
}

// Runs `open`, which shows a menu modally, and reports the popup that was shown and
// where; the popup is closed again at once.
struct ShownPopup
{
    // Stays null if no popup was seen. It is meant for comparing with one of the window's menus.
    QWidget* popup = nullptr;
    QPoint position;
};

// The call to open() blocks in the menu's own event loop, so the popup can be looked at only from
// a timer that fires inside that loop. The timer is started first for this reason, and it ends
// with this function. If open() shows nothing, it returns by itself and the result keeps its null
// popup.
ShownPopup ShowAndClose(const std::function<void()>& open)
{
    ShownPopup shown;
    QTimer closer;
    // The timer repeats: a single shot could fire before the popup is up, and open() would then
    // never return.
    closer.setInterval(10);
    QObject::connect(&closer, &QTimer::timeout, [&shown] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            shown.popup = popup;
            shown.position = popup->pos();
            // Ends the menu's event loop and so lets open() return; the position has to be read
            // before this.
            popup->close();
        }
    });
    closer.start();
    open();
    return shown;
}

} // namespace

// Checks the menus of one MainWindow that all tests share, so clipboards, settings and enabled
// entries left by one test are still there for the next. The rules for the trees are tested by
// passing hand-made items to the Prepare functions, which return the menu without opening it. The
// last two tests open a real menu and close it through ShowAndClose().
class TestContextMenus : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void twelveMenus();
    void treeMenuRules_data();
    void treeMenuRules();
    void pasteIsOneActionInBothAnimationMenus();
    void explorerMenuReadsLoadOnSelect();
    void spinBoxMenuCapturesTheValue();

private:
    QMenu* MenuNamed(const QString& name) const;

    // Declared before window_, so that it outlives the window even when the members are destroyed
    // without cleanupTestCase(): members go in reverse order.
    std::unique_ptr<vt::test::TemporarySettings> settings_;
    std::unique_ptr<MainWindow> window_;
};

void TestContextMenus::initTestCase()
{
    settings_ = std::make_unique<vt::test::TemporarySettings>();
    settings_->SeedFolders();
    window_ = std::make_unique<MainWindow>();
    // Two hot points, and two animation blocks of which the first has two actions.
    gSkinnedMesh->hotPoints = {new HotPoint(), new HotPoint()};
    gAnimFile->blocks = {new AnimBlock(), new AnimBlock()};
    // This makes hot points 0 and 1, blocks 0 and 1, and actions 0 and 1 of block 0 the valid
    // indexes. Block 1 stays without actions; one data row relies on that.
    gAnimFile->blocks[0]->actions = {new AnimAction(), new AnimAction()};
}

void TestContextMenus::cleanupTestCase()
{
    window_.reset();
    settings_.reset();
}

// The data rows are plain values and name a menu by text; this turns the name into the window's
// pointer. A name that is not in the hash gives null, which is also what the Prepare functions
// return when an item has no menu.
QMenu* TestContextMenus::MenuNamed(const QString& name) const
{
    const QHash<QString, QMenu*> menus{{"hotPointMenu", window_->hotPointMenu},
                                       {"animRootMenu", window_->animRootMenu},
                                       {"animBlockMenu", window_->animBlockMenu},
                                       {"frameCountMenu", window_->frameCountMenu},
                                       {"translationCountMenu", window_->translationCountMenu},
                                       {"rotationCountMenu", window_->rotationCountMenu},
                                       {"keyFrameActionMenu", window_->keyFrameActionMenu}};
    return menus.value(name);
}

void TestContextMenus::twelveMenus()
{
    // The order of entries matters beyond their looks: other checks reach an entry by its index,
    // such as at(2) for "Paste Animation" in the block menu.
    const QPair<QMenu*, QStringList> menus[] = {
        {window_->skinnedFolderMenu, {"Change Folder", "Load On Select"}},
        {window_->animFolderMenu, {"Change Folder", "Load On Select", "Sync Folder"}},
        {window_->staticFolderMenu, {"Change Folder", "Load On Select"}},
        {window_->hotPointMenu, {"Add Hot Point", "Copy Hot Point", "Paste Hot Point", "Remove Hot Point"}},
        {window_->animRootMenu, {"Add Animation", "Paste Animation"}},
        {window_->animBlockMenu, {"Add Animation", "Copy Animation", "Paste Animation", "Remove Animation"}},
        {window_->frameCountMenu, {"Edit Frame Count"}},
        {window_->translationCountMenu, {"Edit Translations Count"}},
        {window_->rotationCountMenu, {"Edit Rotation Count"}},
        {window_->keyFrameActionMenu, {"Add Key Frame Action", "Remove Key Frame Action"}},
        {window_->describeMenu,
         {"What Particle is this?", "What Sound is this?", "What Actor is this?", "What Voice is this?",
          "What Animation is this?", "What Impact Type is this?", "How much damage is this?"}},
        {window_->consoleMenu, {"Clear"}},
    };
    for (const auto& [menu, texts] : menus) {
        QVERIFY(menu);
        QCOMPARE(Texts(menu), texts);
        // With no parent, Qt's object tree does not delete these menus; whoever owns them has to.
        QVERIFY(!menu->parent());
        QVERIFY(menu->title().isEmpty());
    }
    // The explorer actions are the ones on the explorer toolbars.
    QCOMPARE(window_->skinnedFolderMenu->actions().at(1), window_->ui->actionSkinnedMeshQuickSelect);
    // Comparing pointers shows that toolbar and menu hold the same QAction, so checked and enabled
    // states cannot drift apart.
    QCOMPARE(window_->animFolderMenu->actions().at(2), window_->ui->actionAnimSyncSkin);
    QCOMPARE(window_->describeMenu->actions().at(2), window_->ui->actionActorDesc);
    // Every widget that owns a menu asks for it through a signal.
    for (QWidget* widget : {static_cast<QWidget*>(window_->ui->treeWidgetFolder),
                            static_cast<QWidget*>(window_->ui->animTreeWidgetFolder),
                            static_cast<QWidget*>(window_->ui->treeWidget),
                            static_cast<QWidget*>(window_->ui->animTreeWidget),
                            static_cast<QWidget*>(window_->ui->staticTreeWidgetFolder),
                            static_cast<QWidget*>(window_->ui->consoleList), static_cast<QWidget*>(window_->ui->sbHPNodeID),
                            static_cast<QWidget*>(window_->ui->sbAnimActionArg3)})
        QCOMPARE(widget->contextMenuPolicy(), Qt::CustomContextMenu);
    // The static mesh tree has no menu.
    QCOMPARE(window_->ui->staticTreeWidget->contextMenuPolicy(), Qt::DefaultContextMenu);
}

// The data column is what the tree item carries under Qt::UserRole: its type, then three indexes.
// For a hot point or a block the first index selects it. For a key frame action the first index is
// the block and the second the action: {26, 0, 1, 0} is action 1 of block 0, which exists, while
// {26, 1, 0, 0} asks for action 0 of block 1, which has none.
void TestContextMenus::treeMenuRules_data()
{
    QTest::addColumn<bool>("animationTree");
    QTest::addColumn<QVariantList>("data");
    QTest::addColumn<bool>("copied");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QStringList>("entries");

    // A click on the group picks no single hot point, so there is nothing to copy or remove;
    // adding is possible, and pasting depends on the clipboard alone.
    const QStringList hotPointGroup{"Add Hot Point+", "Copy Hot Point-", "Paste Hot Point-", "Remove Hot Point-"};
    const QStringList hotPointGroupCopied{"Add Hot Point+", "Copy Hot Point-", "Paste Hot Point+",
                                          "Remove Hot Point-"};
    const QStringList hotPoint{"Add Hot Point+", "Copy Hot Point+", "Paste Hot Point-", "Remove Hot Point+"};
    const QStringList hotPointCopied{"Add Hot Point+", "Copy Hot Point+", "Paste Hot Point+", "Remove Hot Point+"};
    QTest::newRow("hot points group") << false << QVariantList{5, 0, 0, 0} << false << "hotPointMenu" << hotPointGroup;
    QTest::newRow("hot points group, copied") << false << QVariantList{5, 0, 0, 0} << true << "hotPointMenu"
                                              << hotPointGroupCopied;
    QTest::newRow("hot point") << false << QVariantList{4, 1, 0, 0} << false << "hotPointMenu" << hotPoint;
    QTest::newRow("hot point, copied") << false << QVariantList{4, 0, 0, 0} << true << "hotPointMenu"
                                       << hotPointCopied;
    // Index 2 is one past the last of the two hot points. A stale index must give no menu, even
    // with something copied.
    QTest::newRow("hot point not in the mesh") << false << QVariantList{4, 2, 0, 0} << true << "" << QStringList();
    // The lower bound needs its own check: a test against the size alone, in signed numbers, would
    // let -1 through.
    QTest::newRow("negative hot point") << false << QVariantList{4, -1, 0, 0} << false << "" << QStringList();
    QTest::newRow("skinned root") << false << QVariantList{1, 0, 0, 0} << true << "" << QStringList();
    QTest::newRow("bone") << false << QVariantList{6, 0, 0, 0} << true << "" << QStringList();
    QTest::newRow("surface") << false << QVariantList{8, 0, 0, 0} << true << "" << QStringList();
    QTest::newRow("vertex") << false << QVariantList{12, 0, 0, 0} << true << "" << QStringList();
    // For an empty list treeMenuRules() sets no data at all, so the item has nothing under
    // Qt::UserRole.
    QTest::newRow("item without data") << false << QVariantList{} << true << "" << QStringList();
    // Two values where the other rows have four: type 5 alone is not enough to get the hot point
    // menu.
    QTest::newRow("pointer data") << false << QVariantList{5, 0} << true << "" << QStringList();
    // A type counts only in its own tree. Type 14 opens a menu in the animation tree but not here;
    // the last row tries the reverse with type 5.
    QTest::newRow("animation type in the skinned tree") << false << QVariantList{14, 0, 0, 0} << true << ""
                                                        << QStringList();

    QTest::newRow("animation root") << true << QVariantList{14, 0, 0, 0} << false << "animRootMenu"
                                    << QStringList{"Add Animation+", "Paste Animation-"};
    QTest::newRow("animation root, copied") << true << QVariantList{14, 0, 0, 0} << true << "animRootMenu"
                                            << QStringList{"Add Animation+", "Paste Animation+"};
    QTest::newRow("block") << true << QVariantList{15, 1, 0, 0} << false << "animBlockMenu"
                           << QStringList{"Add Animation+", "Copy Animation+", "Paste Animation-",
                                          "Remove Animation+"};
    QTest::newRow("block, copied") << true << QVariantList{15, 0, 0, 0} << true << "animBlockMenu"
                                   << QStringList{"Add Animation+", "Copy Animation+", "Paste Animation+",
                                                  "Remove Animation+"};
    QTest::newRow("block not in the document") << true << QVariantList{15, 2, 0, 0} << true << "" << QStringList();
    // As with the hot points, a click on the group leaves nothing to remove, while adding stays
    // possible.
    QTest::newRow("key frame actions group") << true << QVariantList{27, 0, 0, 0} << false << "keyFrameActionMenu"
                                             << QStringList{"Add Key Frame Action+", "Remove Key Frame Action-"};
    QTest::newRow("key frame action") << true << QVariantList{26, 0, 1, 0} << false << "keyFrameActionMenu"
                                      << QStringList{"Add Key Frame Action+", "Remove Key Frame Action+"};
    QTest::newRow("key frame action not in the block") << true << QVariantList{26, 1, 0, 0} << false << ""
                                                       << QStringList();
    // Block 1 exists, so its frame count can be edited; the same type with block 5, further down,
    // gets no menu.
    QTest::newRow("frames group") << true << QVariantList{19, 1, 0, 0} << false << "frameCountMenu"
                                  << QStringList{"Edit Frame Count+"};
    QTest::newRow("translations group") << true << QVariantList{21, 0, 0, 0} << true << "translationCountMenu"
                                        << QStringList{"Edit Translations Count+"};
    QTest::newRow("rotations group") << true << QVariantList{24, 0, 0, 0} << false << "rotationCountMenu"
                                     << QStringList{"Edit Rotation Count+"};
    QTest::newRow("frames group of a missing block") << true << QVariantList{19, 5, 0, 0} << false << ""
                                                     << QStringList();
    // The other types between 14 and 27. Block 0 exists, so the type alone is the reason that no
    // menu appears.
    for (int type : {16, 17, 18, 20, 22, 23, 25})
        QTest::addRow("animation type %d", type) << true << QVariantList{type, 0, 0, 0} << true << "" << QStringList();
    QTest::newRow("hot points type in the animation tree") << true << QVariantList{5, 0, 0, 0} << true << ""
                                                           << QStringList();
}

// Sets the clipboards, builds an item from the row's data and asks the matching Prepare function
// for its menu. Both results count: which menu is returned, and the state in which its entries
// were left.
void TestContextMenus::treeMenuRules()
{
    QFETCH(bool, animationTree);
    QFETCH(QVariantList, data);
    QFETCH(bool, copied);
    QFETCH(QString, menu);
    QFETCH(QStringList, entries);

    // The clipboards are raw pointers owned by the window, so the old object has to be deleted
    // before the pointer is replaced. They may be null here, and deleting null does nothing.
    delete window_->hotPointClipboard;
    delete window_->animBlockClipboard;
    // Null means that nothing has been copied.
    window_->hotPointClipboard = copied ? new HotPoint() : nullptr;
    window_->animBlockClipboard = copied ? new AnimBlock() : nullptr;
    // Every entry starts the other way round, so that each state is seen to be set.
    for (QMenu* each : {window_->hotPointMenu, window_->animRootMenu, window_->animBlockMenu,
                        window_->keyFrameActionMenu, window_->frameCountMenu})
        for (QAction* action : each->actions())
            action->setEnabled(!entries.contains(action->text() + QLatin1Char('+')));

    // The item belongs to no tree, so the choice has to come from its data and not from its place
    // among other items.
    QTreeWidgetItem item(QStringList{QStringLiteral("item")});
    if (!data.isEmpty())
        item.setData(0, Qt::UserRole, data);
    QMenu* chosen = animationTree ? window_->PrepareAnimTreeMenu(&item) : window_->PrepareSkinnedTreeMenu(&item);
    QCOMPARE(chosen, MenuNamed(menu));
    if (chosen)
        QCOMPARE(Entries(chosen), entries);
    // Empty tree space: no item, no menu.
    QVERIFY(!(animationTree ? window_->PrepareAnimTreeMenu(nullptr) : window_->PrepareSkinnedTreeMenu(nullptr)));
}

// Prepares the root menu only and then looks at the block menu: pasting is enabled there too,
// because both menus hold the same QAction. It is entry 2 of the block menu and entry 1 of the
// root menu.
void TestContextMenus::pasteIsOneActionInBothAnimationMenus()
{
    delete window_->animBlockClipboard;
    window_->animBlockClipboard = new AnimBlock();
    QTreeWidgetItem root;
    MainWindow::SetItemIndexes(&root, ItemAnimation, 0, 0, 0);
    QCOMPARE(window_->PrepareAnimTreeMenu(&root), window_->animRootMenu);
    QVERIFY(window_->animBlockMenu->actions().at(2)->isEnabled());
    QCOMPARE(window_->animBlockMenu->actions().at(2), window_->animRootMenu->actions().at(1));
}

void TestContextMenus::explorerMenuReadsLoadOnSelect()
{
    QAction* quickSelect = window_->ui->actionSkinnedMeshQuickSelect;
    // The starting state matters: only if the action is checked now does finding it unchecked
    // later show that the setting was read.
    QVERIFY(quickSelect->isChecked());
    // Written past the window and its action, so the new value can get into the menu only by being
    // read again when the menu opens.
    QSettings().setValue(QStringLiteral("SkinnedMeshQuickSelect"), false);
    // Two different numbers, neither of them zero, so that swapped or dropped coordinates would
    // show in the position.
    const QPoint at(12, 8);
    // Empty explorer space still shows the explorer's menu.
    const ShownPopup shown = ShowAndClose([this, at] { window_->OnSkinnedMeshFolderContextMenu(at); });
    QCOMPARE(shown.popup, static_cast<QWidget*>(window_->skinnedFolderMenu));
    QVERIFY(!quickSelect->isChecked());
    // The point is relative to the viewport and not to the tree widget, whose frame and header can
    // shift the viewport's origin.
    QCOMPARE(shown.position, window_->ui->treeWidgetFolder->viewport()->mapToGlobal(at));
}

void TestContextMenus::spinBoxMenuCapturesTheValue()
{
    QSpinBox* box = window_->ui->sbHPNodeID;
    // The range of the box has to reach 1234; setValue() would otherwise clamp the number and the
    // checks below would fail.
    box->setValue(1234);
    // Switched off beforehand, so that the last check shows that opening the menu enables the
    // entry.
    window_->ui->actionActorDesc->setEnabled(false);
    // The box at the screen's top left corner: the menu fits where it is asked to open.
    window_->move(window_->pos() - box->mapToGlobal(QPoint(0, 0)));
    const QPoint at(4, 4);
    // Emitting the signal runs what a right click would run, without a mouse event. The emit
    // returns only after the menu has been closed.
    const ShownPopup shown =
        ShowAndClose([box, at] { emit box->customContextMenuRequested(at); });
    QCOMPARE(shown.popup, static_cast<QWidget*>(window_->describeMenu));
    // A spin box is no scroll area, so here the point is relative to the widget itself.
    QCOMPARE(shown.position, box->mapToGlobal(at));
    // The value is captured twice, as a whole number and as a float.
    QCOMPARE(window_->contextId, 1234);
    QCOMPARE(window_->contextValue, 1234.0f);
    QVERIFY(window_->ui->actionActorDesc->isEnabled());
}

QTEST_MAIN(TestContextMenus)
#include "tst_contextmenus.moc"
