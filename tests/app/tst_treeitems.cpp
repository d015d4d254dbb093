// Item data and item paths of the model trees.

#include "app/mainwindow.h"
#include "testsupport.h"

#include <QTreeWidget>
#include <QtTest>

namespace {

// The shape of a skinned mesh tree: root, then Bones, Hot Points, Surfaces, Vertices;
// surface 2 holds a triangle index group of five cells.
void BuildSkinnedShape(QTreeWidget& tree)
{
    QTreeWidgetItem* root = MainWindow::AddTopLevelItem(&tree, QStringLiteral("Skinned Mesh"), 0);
    MainWindow::SetItemIndexes(root, ItemSkinnedMesh, 0, 0, 0);
    // The two arrays run in parallel: group g gets groupTypes[g] and its leaves get leafTypes[g].
    // Their order fixes the rows that the test paths rely on: 0 bones, 1 hot points, 2 surfaces, 3
    // vertices.
    const int groupTypes[] = {ItemBones, ItemHotPoints, ItemSurfaces, ItemVertices};
    const int leafTypes[] = {ItemBone, ItemHotPoint, ItemSurface, ItemVertex};
    for (int g = 0; g < 4; ++g) {
        QTreeWidgetItem* group = MainWindow::AddChildItem(root, QStringLiteral("group"), -1);
        MainWindow::SetItemIndexes(group, groupTypes[g], 0, 0, 0);
        // Three leaves per group, rows 0 to 2, each with its row as first index. Row 3 is
        // therefore the first one past the end.
        for (int i = 0; i < 3; ++i)
            MainWindow::SetItemIndexes(MainWindow::AddChildItem(group, QString::number(i), -1), leafTypes[g], i, 0, 0);
    }
    // The third surface, at path {0, 2, 2}.
    QTreeWidgetItem* surface = root->child(2)->child(2);
    QTreeWidgetItem* cells = MainWindow::AddChildItem(surface, QStringLiteral("Triangle Indexes (5)"), -1);
    // The group stores the surface number, and each cell below stores the surface and then its own
    // number: the fifth cell holds {ItemTriangleIndex, 2, 4, 0}.
    MainWindow::SetItemIndexes(cells, ItemTriangleIndexes, 2, 0, 0);
    for (int t = 0; t < 5; ++t)
        MainWindow::SetItemIndexes(MainWindow::AddChildItem(cells, QString::number(t), -1), ItemTriangleIndex, 2, t, 0);
}

} // namespace

// The item helpers are static and need no window; only the selection methods and the editing flag
// do. One window therefore serves the whole run, while each test builds its own items or tree. A
// test that changes the window must put it back for the next.
class TestTreeItems : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void indexesRoundTrip();
    void pointerRoundTrip();
    void itemWithoutData();
    void childInsertion();
    void pathRoundTrip_data();
    void pathRoundTrip();
    void pathsThatLeadNowhere_data();
    void pathsThatLeadNowhere();
    void selectByPathClearsOtherSelection();
    void selectionStaysWhileEditing();

private:
    std::unique_ptr<vt::test::TemporarySettings> settings_;
    // Declared after the settings because members are destroyed in reverse order, so the window
    // goes first even if cleanupTestCase did not run.
    std::unique_ptr<MainWindow> window_;
};

void TestTreeItems::initTestCase()
{
    // The settings come first, so the window is constructed with the temporary ones in place.
    settings_ = std::make_unique<vt::test::TemporarySettings>();
    window_ = std::make_unique<MainWindow>();
}

void TestTreeItems::cleanupTestCase()
{
    window_.reset();
    settings_.reset();
}

void TestTreeItems::indexesRoundTrip()
{
    QTreeWidgetItem item;
    MainWindow::SetItemIndexes(&item, ItemTranslationKey, 1, 3, 4);
    QCOMPARE(MainWindow::GetItemIndexes(&item), (QVariantList{20, 1, 3, 4}));
    // QVariant can compare numbers of different types as equal, so the list comparison alone would
    // not prove that plain ints are stored.
    for (int i = 0; i < 4; ++i)
        QCOMPARE(MainWindow::GetItemIndexes(&item).at(i).userType(), int(QMetaType::Int));
    QCOMPARE(MainWindow::GetItemValue(&item, 0), 20);
    QCOMPARE(MainWindow::GetItemValue(&item, 3), 4);
    // Replacing, not appending.
    MainWindow::SetItemIndexes(&item, ItemAnimation, 0, 0, 0);
    QCOMPARE(MainWindow::GetItemIndexes(&item), (QVariantList{14, 0, 0, 0}));
    // The slot where a pointer would be holds an int here, and GetItemPointer must answer null
    // instead of turning that number into an address.
    QVERIFY(!MainWindow::GetItemPointer(&item));
}

void TestTreeItems::pointerRoundTrip()
{
    // Only the address of this variable matters; its value is not read.
    int record = 0;
    QTreeWidgetItem item;
    MainWindow::SetItemPointer(&item, ItemStaticVertex, &record);
    QCOMPARE(MainWindow::GetItemValue(&item, 0), 18);
    QCOMPARE(MainWindow::GetItemPointer(&item), static_cast<void*>(&record));
    // The pointer takes the second slot, where SetItemIndexes puts its first index, so an item
    // carries either a pointer or indexes there.
    QCOMPARE(MainWindow::GetItemIndexes(&item).at(1).userType(), int(QMetaType::VoidStar));
}

void TestTreeItems::itemWithoutData()
{
    QTreeWidgetItem group(QStringList{QStringLiteral("Vertices (3)")});
    QVERIFY(MainWindow::GetItemIndexes(&group).isEmpty());
    // A missing value reads as 0, the same as a stored index of 0. Callers who need to tell them
    // apart must look at the list.
    QCOMPARE(MainWindow::GetItemValue(&group, 0), 0);
    QVERIFY(!MainWindow::GetItemPointer(&group));
    // A null item reads like one without data, so these calls need no check before them.
    QVERIFY(MainWindow::GetItemIndexes(nullptr).isEmpty());
    QCOMPARE(MainWindow::GetItemValue(nullptr, 0), 0);
}

void TestTreeItems::childInsertion()
{
    QTreeWidget tree;
    QTreeWidgetItem* root = MainWindow::AddTopLevelItem(&tree, QStringLiteral("Animation"), 0);
    QCOMPARE(tree.topLevelItem(0), root);
    QCOMPARE(root->text(0), QStringLiteral("Animation"));
    QCOMPARE(root->type(), int(QTreeWidgetItem::Type));
    // A new item has no data until SetItemIndexes or SetItemPointer is called on it.
    QVERIFY(MainWindow::GetItemIndexes(root).isEmpty());
    // Position -1 appends and 0 inserts at the front, so adding a, b and c this way ends in the
    // order c, a, b.
    MainWindow::AddChildItem(root, QStringLiteral("a"), -1);
    QTreeWidgetItem* last = MainWindow::AddChildItem(root, QStringLiteral("b"), -1);
    QTreeWidgetItem* first = MainWindow::AddChildItem(root, QStringLiteral("c"), 0);
    QCOMPARE(root->child(0), first);
    QCOMPARE(root->child(2), last);
    QCOMPARE(root->childCount(), 3);
}

void TestTreeItems::pathRoundTrip_data()
{
    // A path lists row numbers from the top-level item down. {0, 2, 2, 0, 4} leads through the
    // root, the surfaces group, surface 2 and its index group to the fifth cell.
    QTest::addColumn<QVector<int>>("path");
    QTest::addColumn<int>("type");
    QTest::newRow("root") << QVector<int>{0} << int(ItemSkinnedMesh);
    QTest::newRow("bones group") << QVector<int>{0, 0} << int(ItemBones);
    QTest::newRow("bone 2") << QVector<int>{0, 0, 2} << int(ItemBone);
    QTest::newRow("hot point 1") << QVector<int>{0, 1, 1} << int(ItemHotPoint);
    QTest::newRow("triangle index group") << QVector<int>{0, 2, 2, 0} << int(ItemTriangleIndexes);
    QTest::newRow("fifth index of third surface") << QVector<int>{0, 2, 2, 0, 4} << int(ItemTriangleIndex);
    QTest::newRow("vertex 0") << QVector<int>{0, 3, 0} << int(ItemVertex);
}

void TestTreeItems::pathRoundTrip()
{
    QFETCH(QVector<int>, path);
    QFETCH(int, type);
    QTreeWidget tree;
    BuildSkinnedShape(tree);
    // No item is current in a new tree, and that gives an empty path.
    QVERIFY(MainWindow::GetCurrentItemPath(&tree).isEmpty());
    QTreeWidgetItem* item = MainWindow::ItemFromPath(&tree, path);
    QVERIFY(item);
    QCOMPARE(MainWindow::GetItemValue(item, 0), type);
    // Closes the circle: the path selects the item, and the path read back from the current item
    // must equal the one given.
    window_->SelectItemByPath(&tree, path);
    QCOMPARE(tree.currentItem(), item);
    QCOMPARE(tree.selectedItems(), QList<QTreeWidgetItem*>{item});
    QCOMPARE(MainWindow::GetCurrentItemPath(&tree), path);
}

void TestTreeItems::pathsThatLeadNowhere_data()
{
    QTest::addColumn<QVector<int>>("path");
    // Each row leaves the tree at a different point: the top level, a group, a leaf row, below a
    // leaf, a negative row, and a path without steps, which gives null and not the root.
    QTest::newRow("no second top-level item") << QVector<int>{1};
    QTest::newRow("row past the groups") << QVector<int>{0, 4};
    QTest::newRow("bone past the end") << QVector<int>{0, 0, 3};
    QTest::newRow("below a leaf") << QVector<int>{0, 0, 2, 0};
    QTest::newRow("negative row") << QVector<int>{0, -1};
    QTest::newRow("empty") << QVector<int>{};
}

void TestTreeItems::pathsThatLeadNowhere()
{
    QFETCH(QVector<int>, path);
    QTreeWidget tree;
    BuildSkinnedShape(tree);
    QVERIFY(!MainWindow::ItemFromPath(&tree, path));
}

void TestTreeItems::selectByPathClearsOtherSelection()
{
    QTreeWidget tree;
    // Lets several items be selected together. With the default single selection the tree would
    // drop the vertex by itself, and the test would not show that SelectItem clears it.
    tree.setSelectionMode(QAbstractItemView::ExtendedSelection);
    BuildSkinnedShape(tree);
    QTreeWidgetItem* bone = MainWindow::ItemFromPath(&tree, {0, 0, 1});
    // The earlier selection that has to go: vertex 0, in another group than the bone.
    tree.topLevelItem(0)->child(3)->child(0)->setSelected(true);
    window_->SelectItem(&tree, bone);
    QCOMPARE(tree.selectedItems(), QList<QTreeWidgetItem*>{bone});
    // A path into nothing leaves nothing selected and no current item.
    window_->SelectItemByPath(&tree, {0, 0, 9});
    QVERIFY(tree.selectedItems().isEmpty());
    QVERIFY(!tree.currentItem());
}

void TestTreeItems::selectionStaysWhileEditing()
{
    QTreeWidget tree;
    BuildSkinnedShape(tree);
    QTreeWidgetItem* bone = MainWindow::ItemFromPath(&tree, {0, 0, 1});
    window_->SelectItem(&tree, bone);
    // While the flag is set, both ways of selecting must leave the tree alone, so one call of each
    // follows.
    window_->editing = true;
    window_->SelectItemByPath(&tree, {0, 3, 2});
    window_->SelectItem(&tree, tree.topLevelItem(0));
    // Reset before the checks, because a failed check returns at once and the shared window would
    // stay in editing mode.
    window_->editing = false;
    QCOMPARE(tree.currentItem(), bone);
    QCOMPARE(tree.selectedItems(), QList<QTreeWidgetItem*>{bone});
    // An empty path changes nothing either.
    window_->SelectItemByPath(&tree, {});
    QCOMPARE(tree.currentItem(), bone);
}

QTEST_MAIN(TestTreeItems)
#include "tst_treeitems.moc"
