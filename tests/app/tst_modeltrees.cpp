// The three model trees as the window builds them from the fixture documents: every item
// against the item table (text, data and the fixed path of each record kind), the label
// rules, the hide options and what a rebuild leaves current.

#include "app/form/ui_mainwindow.h"
#include "app/form/vttreeview.h"
#include "app/itempaths.h"
#include "app/mainwindow.h"
#include "fixturewindow.h"
#include "scripteddialogs.h"
#include "testsupport.h"

#include <QSettings>
#include <QtTest>

#include <functional>
#include <memory>

using namespace vt::test;

namespace {

// Selects the widget in TreeOf() and the matching table and count below. It travels through the
// test data as an int and is cast back with Tree(tree).
enum Tree { SkinnedTree, AnimationTree, StaticTree };

struct Expected
{
    QString text;
    QVariantList data; // empty: an item without data
};

using Path = QVector<int>;

// Unused places are filled with zeros, so the list has four entries at every depth:
// Indexes(ItemBone, 3) is {ItemBone, 3, 0, 0}. The comparison with GetItemIndexes() is on the
// whole list, so the zeros count too.
QVariantList Indexes(int type, int a = 0, int b = 0, int c = 0)
{
    return {type, a, b, c};
}

// Taking the record as void* makes the variant hold a plain void* whatever the record's class is.
// Two such lists are equal only if they name the same record in memory, not merely an equal one.
QVariantList Pointer(int type, void* record)
{
    return {type, QVariant::fromValue(record)};
}

QString Group(const char* name, int count)
{
    return QStringLiteral("%1 (%2)").arg(QLatin1String(name)).arg(count);
}

// The item table of the skinned mesh tree, by path.
Expected SkinnedItem(const Path& p, const SkinnedMesh& mesh)
{
    // A path holds one row per level: p[0] the root, p[1] the group, p[2] the record, p[3] the
    // record's only subgroup and p[4] the entry in it. The depth is tested before a deeper element
    // is read. Path {0, 0, 0, 0, 1} has depth 5 and gives the text "1" with {ItemChildBoneIndex,
    // 0, 1, 0}.
    if (p.size() == 1)
        return {QStringLiteral("fixture"), Indexes(ItemSkinnedMesh)};
    const int depth = p.size();
    switch (p[1]) {
    case 0:
        if (depth == 2)
            return {Group("Bones", mesh.nodes.size()), Indexes(ItemBones)};
        if (depth == 3)
            return {QStringLiteral("%1: %2").arg(p[2]).arg(mesh.BoneName(p[2])), Indexes(ItemBone, p[2])};
        if (depth == 4)
            return {Group("Child Bone Indexes", mesh.nodes[p[2]]->childNodes.size()), Indexes(ItemChildBoneIndexes, p[2])};
        // The label is the position in the list, not the bone number stored at that position.
        return {QString::number(p[4]), Indexes(ItemChildBoneIndex, p[2], p[4])};
    case 1:
        if (depth == 2)
            return {Group("Hot Points", mesh.hotPoints.size()), Indexes(ItemHotPoints)};
        return {QString::number(p[2]), Indexes(ItemHotPoint, p[2])};
    case 2:
        if (depth == 2)
            return {Group("Surfaces", mesh.surfaces.size()), Indexes(ItemSurfaces)};
        if (depth == 3)
            return {QString::number(p[2]), Indexes(ItemSurface, p[2])};
        if (depth == 4)
            return {Group("Triangle Indexes", mesh.surfaces[p[2]]->indices.size()), Indexes(ItemTriangleIndexes, p[2])};
        return {QString::number(p[4]), Indexes(ItemTriangleIndex, p[2], p[4])};
    // Row 3 is the vertex group. A surplus group at a higher row would land here as well and fail
    // on its text or data.
    default:
        if (depth == 2)
            return {Group("Vertices", mesh.vertices.size()), Indexes(ItemVertices)};
        return {QString::number(p[2]), Indexes(ItemVertex, p[2])};
    }
}

// The item table of the animation tree, by path; blocks are named from `blockNames`.
Expected AnimationItem(const Path& p, const AnimFile& animation, const SkinnedMesh& mesh,
                       const QStringList& blockNames)
{
    // The root has to be answered first, because its path has no p[1] to pick a block with. For an
    // animation without blocks it is the only item.
    if (p.size() == 1)
        return {QStringLiteral("fixture"), Indexes(ItemAnimation)};
    const int a = p[1];
    const AnimBlock& block = *animation.blocks[a];
    if (p.size() == 2)
        return {blockNames[a], Indexes(ItemAnimBlock, a)};
    const int depth = p.size();
    // Below a block the levels are p[2] for the group, p[3] for the record or track and p[4] for
    // the key. Path {0, 0, 2, 1, 2} is block 0, Translations, track 1, key 2: the text is "Frame
    // 2" and the data {ItemTranslationKey, 0, 1, 2}.
    switch (p[2]) {
    case 0:
        if (depth == 3)
            return {Group("Bones", block.nodes.size()), Indexes(ItemAnimBones, a)};
        return {QStringLiteral("%1: %2").arg(p[3]).arg(mesh.BoneName(p[3])), Indexes(ItemAnimBone, a, p[3])};
    case 1:
        if (depth == 3)
            return {Group("Frames", block.frames.size()), Indexes(ItemFrames, a)};
        return {QString::number(p[3]), Indexes(ItemFrame, a, p[3])};
    case 2:
        if (depth == 3)
            return {Group("Translations", block.translations.size()), Indexes(ItemTranslations, a)};
        if (depth == 4)
            return {QString::number(p[3]), Indexes(ItemTranslationTrack, a, p[3])};
        return {QStringLiteral("Frame %1").arg(p[4]), Indexes(ItemTranslationKey, a, p[3], p[4])};
    case 3:
        if (depth == 3)
            return {Group("Rotations", block.rotations.size()), Indexes(ItemRotations, a)};
        if (depth == 4)
            return {QString::number(p[3]), Indexes(ItemRotationTrack, a, p[3])};
        return {QStringLiteral("Frame %1").arg(p[4]), Indexes(ItemRotationKey, a, p[3], p[4])};
    default:
        if (depth == 3)
            return {Group("Key Frame Actions", block.actions.size()), Indexes(ItemKeyFrameActions, a)};
        return {QString::number(p[3]), Indexes(ItemKeyFrameAction, a, p[3])};
    }
}

// The item table of the static mesh tree, by path.
Expected StaticItem(const Path& p, StaticMesh& mesh)
{
    // Unlike the two other trees, this one identifies records by address instead of by index. The
    // mesh is taken by non-const reference because its own address goes into a void*.
    if (p.size() == 1)
        return {QStringLiteral("fixture"), Pointer(ItemStaticMesh, &mesh)};
    const int depth = p.size();
    // Vertices are at row 1 and surfaces at row 0, so the surface paths are the same whether or
    // not the vertex group is built. Both kinds of group item are expected to carry no data, hence
    // the empty lists.
    if (p[1] == 1) {
        if (depth == 2)
            return {Group("Vertices", mesh.vertices.size()), {}};
        return {QString::number(p[2]), Pointer(ItemStaticVertex, mesh.vertices[p[2]])};
    }
    if (depth == 2)
        return {Group("Surfaces", mesh.surfaces.size()), {}};
    MeshSurface* surface = mesh.surfaces[p[2]];
    if (depth == 3)
        return {QString::number(p[2]), Pointer(ItemStaticSurface, surface)};
    if (depth == 4)
        return {Group("Triangle Indexes", surface->indices.size()), {}};
    return {QString::number(p[4]), Pointer(ItemStaticTriangleIndex, surface->indices[p[4]])};
}

// The number of items the table holds for the fixture with or without the hidden ones.
int ExpectedItemCount(Tree tree, bool hidden)
{
    if (tree == SkinnedTree) {
        // One root, four groups and the records that stay visible. The hidden part then adds one
        // "Child Bone Indexes" group per bone and one "Triangle Indexes" group per surface, the
        // vertices and the entries of those subgroups.
        int count = 1 + 4 + gSkinnedMesh->nodes.size() + gSkinnedMesh->hotPoints.size() + gSkinnedMesh->surfaces.size();
        if (!hidden) {
            count += gSkinnedMesh->nodes.size() + gSkinnedMesh->surfaces.size() + gSkinnedMesh->vertices.size();
            for (const SkinnedMeshNode* node : gSkinnedMesh->nodes)
                count += node->childNodes.size();
            for (const MeshSurface* surface : gSkinnedMesh->surfaces)
                count += surface->indices.size();
        }
        return count;
    }
    if (tree == AnimationTree) {
        int count = 1;
        for (const AnimBlock* block : gAnimFile->blocks) {
            // Each block has its own item, five groups and its actions, which are shown in both
            // modes. A track is one item plus one key per frame. The fixture's first block has 4
            // bones, 3 frames, 2 + 2 tracks and 2 actions: 1 + 5 + 2 = 8 items hidden, and 4 + 3 +
            // 4 * (1 + 3) = 23 more when shown.
            count += 1 + 5 + block->actions.size();
            if (!hidden)
                count += block->nodes.size() + block->frames.size()
                    + (block->translations.size() + block->rotations.size()) * (1 + block->frames.size());
        }
        return count;
    }
    // With data hidden only the root, the surface group and the surfaces remain, so three surfaces
    // make 5 items. Shown, each surface gains its index group and the vertex group itself comes on
    // top, which is the lone 1 in the sum below.
    int count = 1 + 1 + gStaticMesh->surfaces.size();
    if (!hidden) {
        count += gStaticMesh->surfaces.size() + 1 + gStaticMesh->vertices.size();
        for (const MeshSurface* surface : gStaticMesh->surfaces)
            count += surface->indices.size();
    }
    return count;
}

// Calls visit(item, path) for every item, parents before children.
void Walk(QTreeWidget* tree, const std::function<void(QTreeWidgetItem*, const Path&)>& visit)
{
    // A std::function held by name lets the lambda call itself through the reference capture. The
    // path is passed by value, so each child gets its own extended copy and siblings do not see
    // each other's rows.
    std::function<void(QTreeWidgetItem*, Path)> down = [&](QTreeWidgetItem* item, Path path) {
        visit(item, path);
        for (int row = 0; row < item->childCount(); ++row)
            down(item->child(row), path + Path{row});
    };
    for (int row = 0; row < tree->topLevelItemCount(); ++row)
        down(tree->topLevelItem(row), {row});
}

// Texts of the direct children in row order, so one comparison covers the number of children,
// their order and their labels.
QStringList Children(QTreeWidgetItem* item)
{
    QStringList texts;
    for (int row = 0; row < item->childCount(); ++row)
        texts << item->child(row)->text(0);
    return texts;
}

} // namespace

// All tests work on one window and on the process-wide documents behind gSkinnedMesh, gAnimFile
// and gStaticMesh. They may change those documents because init() loads the fixture again before
// each test function and each data row. Anything else a test alters in the window, such as a
// database table row, it has to put back itself.
class TestModelTrees : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void everyItemMatchesTheTable_data();
    void everyItemMatchesTheTable();
    void recordPathsLeadToTheirItems();
    void rootTextDropsOnlyTheLastSuffix();
    void blockNamesFromTheDatabase();
    void animationBonesNamedOnlyWhenTheAnimationFits();
    void skinnedBuildRenamesTheAnimationBones();
    void relabelBone();
    void emptyDocuments();
    void hiddenGroupsKeepTheirCounts();
    void rebuildLeavesTheRootCurrent();
    void storedValuesStandOnBuiltItems();

private:
    QTreeWidget* TreeOf(Tree tree) const;
    void SetHidden(bool hidden);

    // Members are destroyed in reverse order of declaration, so the window goes before the dialogs
    // and the settings even without cleanupTestCase(). Keep this order when adding members.
    std::unique_ptr<TemporarySettings> settings_;
    std::unique_ptr<ScriptedDialogs> dialogs_;
    std::unique_ptr<MainWindow> window_;
};

void TestModelTrees::initTestCase()
{
    // The settings and the scripted dialogs are in place before the window's constructor runs.
    settings_ = std::make_unique<TemporarySettings>();
    settings_->SeedFolders();
    dialogs_ = std::make_unique<ScriptedDialogs>();
    window_ = std::make_unique<MainWindow>();
}

void TestModelTrees::init()
{
    // The setting is written before the load because the trees take it into account when they are
    // built. Tests therefore start with hidden data, and one that needs the full trees calls
    // SetHidden(false) and then reloads or rebuilds.
    SetHidden(true);
    LoadFixtureDocuments(*window_);
}

void TestModelTrees::cleanupTestCase()
{
    // The window is released first, while the settings and dialogs it was created under still
    // exist.
    window_.reset();
    dialogs_.reset();
    settings_.reset();
}

QTreeWidget* TestModelTrees::TreeOf(Tree tree) const
{
    Ui::MainWindow* ui = window_->ui;
    return tree == SkinnedTree ? ui->treeWidget : tree == AnimationTree ? ui->animTreeWidget : ui->staticTreeWidget;
}

void TestModelTrees::SetHidden(bool hidden)
{
    // Writes the options only and leaves existing trees as they are. Both keys get the same value,
    // so a mix of hidden mesh data and shown animation data does not occur in these tests.
    QSettings settings;
    settings.setValue(QStringLiteral("HideMeshData"), hidden);
    settings.setValue(QStringLiteral("HideAnimData"), hidden);
}

void TestModelTrees::everyItemMatchesTheTable_data()
{
    QTest::addColumn<int>("tree");
    QTest::addColumn<bool>("hidden");
    QTest::newRow("skinned, all shown") << int(SkinnedTree) << false;
    QTest::newRow("skinned, mesh data hidden") << int(SkinnedTree) << true;
    QTest::newRow("animation, all shown") << int(AnimationTree) << false;
    QTest::newRow("animation, data hidden") << int(AnimationTree) << true;
    QTest::newRow("static, all shown") << int(StaticTree) << false;
    QTest::newRow("static, mesh data hidden") << int(StaticTree) << true;
}

void TestModelTrees::everyItemMatchesTheTable()
{
    QFETCH(int, tree);
    QFETCH(bool, hidden);
    // init() has already built the trees with data hidden, so the row's own choice needs another
    // load.
    SetHidden(hidden);
    LoadFixtureDocuments(*window_);
    // Names for blocks without an entry in the animation table, in block order. The tree is
    // expected to use the block's ID, even a negative one.
    const QStringList blockNames{QStringLiteral("Anim 42"), QStringLiteral("Anim 7"), QStringLiteral("Anim -1")};

    QTreeWidget* widget = TreeOf(Tree(tree));
    int items = 0;
    // A failing check returns from this lambda only, so the walk goes on to the remaining items
    // and the count below is still compared.
    Walk(widget, [&](QTreeWidgetItem* item, const Path& path) {
        ++items;
        const Expected expected = tree == SkinnedTree ? SkinnedItem(path, *gSkinnedMesh)
            : tree == AnimationTree ? AnimationItem(path, *gAnimFile, *gSkinnedMesh, blockNames)
                                    : StaticItem(path, *gStaticMesh);
        // Builds the failure message from the path: {0, 3, 5} becomes "at 0 3 5".
        QByteArray where = "at";
        for (int row : path)
            where += ' ' + QByteArray::number(row);
        QVERIFY2(item->text(0) == expected.text, (where + " " + item->text(0).toLatin1()).constData());
        QVERIFY2(MainWindow::GetItemIndexes(item) == expected.data, where.constData());
        // Checks the way back: the path collected on the way down, root row included, must lead to
        // this very item.
        QVERIFY2(MainWindow::ItemFromPath(widget, path) == item, where.constData());
        QCOMPARE(item->type(), int(QTreeWidgetItem::Type));
        // Only the root starts expanded.
        QCOMPARE(item->isExpanded(), path.size() == 1);
    });
    // The walk sees only items that exist, so a missing last vertex would pass every check above.
    // The total catches it.
    QCOMPARE(items, ExpectedItemCount(Tree(tree), hidden));
}

void TestModelTrees::recordPathsLeadToTheirItems()
{
    SetHidden(false);
    LoadFixtureDocuments(*window_);
    // Fetched after the reload, because the expected data compares addresses and must name records
    // of the current mesh.
    void* surface = gStaticMesh->surfaces[2];
    void* cell = gStaticMesh->surfaces[2]->indices[4];
    void* vertex = gStaticMesh->vertices[7];
    // Ties the itempaths helpers to the built trees: each helper's path must reach the item with
    // the written-out data. For example, RotationKey(1, 0, 1) must arrive at {ItemRotationKey, 1,
    // 0, 1}, which the item table places at path {0, 1, 3, 0, 1}.
    const struct
    {
        Tree tree;
        QVector<int> path;
        QVariantList data;
    } records[] = {
        {SkinnedTree, itempaths::SkinnedMesh(), Indexes(ItemSkinnedMesh)},
        {SkinnedTree, itempaths::Bone(3), Indexes(ItemBone, 3)},
        {SkinnedTree, itempaths::ChildBoneIndex(0, 1), Indexes(ItemChildBoneIndex, 0, 1)},
        {SkinnedTree, itempaths::HotPoints(), Indexes(ItemHotPoints)},
        {SkinnedTree, itempaths::HotPoint(1), Indexes(ItemHotPoint, 1)},
        {SkinnedTree, itempaths::SkinnedSurface(1), Indexes(ItemSurface, 1)},
        {SkinnedTree, itempaths::SkinnedTriangleIndex(0, 5), Indexes(ItemTriangleIndex, 0, 5)},
        {SkinnedTree, itempaths::SkinnedVertex(7), Indexes(ItemVertex, 7)},
        {AnimationTree, itempaths::Animation(), Indexes(ItemAnimation)},
        {AnimationTree, itempaths::AnimBlock(2), Indexes(ItemAnimBlock, 2)},
        {AnimationTree, itempaths::AnimBone(0, 3), Indexes(ItemAnimBone, 0, 3)},
        {AnimationTree, itempaths::AnimFrame(0, 2), Indexes(ItemFrame, 0, 2)},
        {AnimationTree, itempaths::TranslationKey(0, 1, 2), Indexes(ItemTranslationKey, 0, 1, 2)},
        {AnimationTree, itempaths::RotationKey(1, 0, 1), Indexes(ItemRotationKey, 1, 0, 1)},
        {AnimationTree, itempaths::KeyFrameActions(0), Indexes(ItemKeyFrameActions, 0)},
        {AnimationTree, itempaths::KeyFrameAction(0, 1), Indexes(ItemKeyFrameAction, 0, 1)},
        {StaticTree, itempaths::StaticMesh(), Pointer(ItemStaticMesh, gStaticMesh)},
        {StaticTree, itempaths::StaticSurface(2), Pointer(ItemStaticSurface, surface)},
        {StaticTree, itempaths::StaticTriangleIndex(2, 4), Pointer(ItemStaticTriangleIndex, cell)},
        {StaticTree, itempaths::StaticVertex(7), Pointer(ItemStaticVertex, vertex)},
    };
    for (const auto& record : records) {
        QTreeWidgetItem* item = MainWindow::ItemFromPath(TreeOf(record.tree), record.path);
        // A path that leads nowhere ends the test here, before the item is handed on.
        QVERIFY(item);
        QCOMPARE(MainWindow::GetItemIndexes(item), record.data);
    }
}

void TestModelTrees::rootTextDropsOnlyTheLastSuffix()
{
    // The folder goes as well as the suffix, while the inner ".lod" stays. A name without a suffix
    // is used unchanged.
    window_->BuildSkinnedMeshTree(QStringLiteral("/game/models/raptor.lod.skinnedmesh"));
    QCOMPARE(window_->ui->treeWidget->topLevelItem(0)->text(0), QStringLiteral("raptor.lod"));
    window_->BuildSkinnedMeshTree(QStringLiteral("raptor"));
    QCOMPARE(window_->ui->treeWidget->topLevelItem(0)->text(0), QStringLiteral("raptor"));
    // After the build in init() and two more here there is still one root, so a build replaces the
    // old tree instead of adding to it.
    QCOMPARE(window_->ui->treeWidget->topLevelItemCount(), 1);
}

void TestModelTrees::blockNamesFromTheDatabase()
{
    QTableWidget* table = window_->ui->animTable;
    // The name has to be in the table before the build that looks it up. Only the first block has
    // this ID, so the other two keep their fallback names.
    MainWindow::AddDBRow(table, QString::number(kFixtureNamedAnimID), QStringLiteral("Raptor Run"));
    window_->BuildAnimTree(QStringLiteral("fixture"));
    // Emptied before the comparison, since a failing QCOMPARE leaves the function at once and the
    // row would then rename blocks in later tests on the same window.
    table->setRowCount(0);
    QCOMPARE(Children(window_->ui->animTreeWidget->topLevelItem(0)),
             (QStringList{QStringLiteral("Raptor Run"), QStringLiteral("Anim 7"), QStringLiteral("Anim -1")}));
}

void TestModelTrees::animationBonesNamedOnlyWhenTheAnimationFits()
{
    SetHidden(false);
    // A block with more bone records than the mesh has bones names only the bones
    // that exist.
    gAnimFile->blocks[1]->nodes.append(new AnimNode);
    // Block 1 now has five bone records against four bones in the mesh, so its last row is a bare
    // "4".
    window_->BuildAnimTree(QStringLiteral("fixture"));
    QTreeWidgetItem* root = window_->ui->animTreeWidget->topLevelItem(0);
    QCOMPARE(Children(root->child(1)->child(0)),
             (QStringList{QStringLiteral("0: Left Root"), QStringLiteral("1: Right Face"), QStringLiteral("2: Right Hand"),
                          QStringLiteral("3: Left Lower Leg"), QStringLiteral("4")}));

    // With a first block that does not fit the mesh, every block shows bare indexes.
    delete gAnimFile->blocks[0]->nodes.takeLast();
    // takeLast() only removes the pointer from the list, so the node is deleted by hand. The first
    // block is left with three records for four bones. The root is fetched again below because the
    // build makes new items.
    window_->BuildAnimTree(QStringLiteral("fixture"));
    root = window_->ui->animTreeWidget->topLevelItem(0);
    QCOMPARE(Children(root->child(0)->child(0)), (QStringList{"0", "1", "2"}));
    // Block 2 has three records in the fixture too and still shows names there, so it is the first
    // block that decides for the whole tree.
    QCOMPARE(Children(root->child(2)->child(0)), (QStringList{"0", "1", "2"}));
}

void TestModelTrees::skinnedBuildRenamesTheAnimationBones()
{
    SetHidden(false);
    // The animation tree was built before the mesh it fits was there. The block with
    // three bone records is put between the two with four.
    gSkinnedMesh->Clear();
    // The bone record counts go from 4, 4, 3 to 4, 3, 4.
    gAnimFile->blocks.move(2, 1);
    window_->BuildAnimTree(QStringLiteral("fixture"));
    QTreeWidgetItem* root = window_->ui->animTreeWidget->topLevelItem(0);
    QCOMPARE(root->child(0)->child(0)->child(1)->text(0), QStringLiteral("1"));
    FillFixtureSkinnedMesh(*gSkinnedMesh);
    // Only the skinned tree is built here. The animation items are renamed in place, which is why
    // the root pointer taken earlier can still be used below.
    window_->BuildSkinnedMeshTree(QStringLiteral("fixture"));
    for (int a = 0; a < kFixtureBlocks; ++a)
        QCOMPARE(root->child(a)->child(0)->child(1)->text(0), QStringLiteral("1: Right Face"));
    // Bone 3 stops at the short block: the block after it keeps the bare index.
    QCOMPARE(root->child(1)->child(0)->childCount(), 3);
    QCOMPARE(root->child(0)->child(0)->child(3)->text(0), QStringLiteral("3: %1").arg(gSkinnedMesh->BoneName(3)));
    QCOMPARE(root->child(2)->child(0)->child(3)->text(0), QStringLiteral("3"));
}

void TestModelTrees::relabelBone()
{
    SetHidden(false);
    LoadFixtureDocuments(*window_);
    // Kind 1 (head), side bit, part 3: "Right Neck".
    gSkinnedMesh->nodes[2]->symbolFlags = qint8(0xC5);
    // Neither tree is rebuilt: the call itself must update the bone's item in the mesh tree and in
    // each block. The cast above keeps the bit pattern of 0xC5, which is -59 as a signed byte.
    window_->RelabelBone(2);
    QCOMPARE(MainWindow::ItemFromPath(window_->ui->treeWidget, {0, 0, 2})->text(0), QStringLiteral("2: Right Neck"));
    for (int a = 0; a < kFixtureBlocks; ++a)
        QCOMPARE(MainWindow::ItemFromPath(window_->ui->animTreeWidget, {0, a, 0, 2})->text(0),
                 QStringLiteral("2: Right Neck"));
    // With the short block between the two others, bone 3 is relabelled up to it only.
    gAnimFile->blocks.move(2, 1);
    window_->BuildAnimTree(QStringLiteral("fixture"));
    // Taken before the flags change, because BoneName(3) gives the new name afterwards and the
    // comparison for the last block needs the old one.
    const QString before = QStringLiteral("3: %1").arg(gSkinnedMesh->BoneName(3));
    QCOMPARE(MainWindow::ItemFromPath(window_->ui->animTreeWidget, {0, 2, 0, 3})->text(0), before);
    gSkinnedMesh->nodes[3]->symbolFlags = qint8(0xC5);
    window_->RelabelBone(3);
    QCOMPARE(MainWindow::ItemFromPath(window_->ui->animTreeWidget, {0, 0, 0, 3})->text(0),
             QStringLiteral("3: Right Neck"));
    QCOMPARE(MainWindow::ItemFromPath(window_->ui->animTreeWidget, {0, 2, 0, 3})->text(0), before);
    // A bone that is not there changes nothing.
    window_->RelabelBone(kFixtureBones);
    // One index past the last bone and one below zero. No comparison follows, so this part passes
    // if both calls return.
    window_->RelabelBone(-1);
}

void TestModelTrees::emptyDocuments()
{
    gSkinnedMesh->Clear();
    gAnimFile->Clear();
    gStaticMesh->Clear();
    // Even this empty mesh gets its four groups with a count of 0. The animation root has no
    // children, because its groups belong to blocks and there are none.
    window_->BuildSkinnedMeshTree(QStringLiteral("empty.skinnedmesh"));
    window_->BuildAnimTree(QStringLiteral("empty"));
    window_->BuildStaticMeshTree(QStringLiteral("empty"));
    QCOMPARE(Children(window_->ui->treeWidget->topLevelItem(0)),
             (QStringList{"Bones (0)", "Hot Points (0)", "Surfaces (0)", "Vertices (0)"}));
    QCOMPARE(window_->ui->animTreeWidget->topLevelItem(0)->childCount(), 0);
    // The vertex group is absent because init() turned hiding on, not because the mesh is empty.
    QCOMPARE(Children(window_->ui->staticTreeWidget->topLevelItem(0)), QStringList{"Surfaces (0)"});
}

void TestModelTrees::hiddenGroupsKeepTheirCounts()
{
    // Works on the trees from init(), which were built with data hidden. Hiding takes two forms
    // here: a surface loses its index group altogether, while the vertex group stays, with its
    // count but without rows.
    QTreeWidgetItem* skinned = window_->ui->treeWidget->topLevelItem(0);
    QCOMPARE(skinned->child(2)->child(0)->childCount(), 0);
    QCOMPARE(skinned->child(3)->text(0), QStringLiteral("Vertices (8)"));
    QCOMPARE(skinned->child(3)->childCount(), 0);
    QTreeWidgetItem* block = window_->ui->animTreeWidget->topLevelItem(0)->child(0);
    QCOMPARE(Children(block), (QStringList{"Bones (4)", "Frames (3)", "Translations (2)", "Rotations (2)",
                                           "Key Frame Actions (2)"}));
    // Rows 0 to 3 are bones, frames, translations and rotations. The actions at row 4 are not
    // affected by the option and keep their children.
    for (int group = 0; group < 4; ++group)
        QCOMPARE(block->child(group)->childCount(), 0);
    QCOMPARE(Children(block->child(4)), (QStringList{"0", "1"}));
    // The static tree drops the whole vertex group.
    QCOMPARE(Children(window_->ui->staticTreeWidget->topLevelItem(0)), QStringList{"Surfaces (3)"});
}

void TestModelTrees::rebuildLeavesTheRootCurrent()
{
    SetHidden(false);
    LoadFixtureDocuments(*window_);
    Ui::MainWindow* ui = window_->ui;
    // Moves the selection away from the roots first, as the checks below would otherwise prove
    // little. In the static tree this path is index 1 of surface 1, which page 3 confirms.
    for (Tree tree : {SkinnedTree, AnimationTree, StaticTree})
        window_->SelectItemByPath(TreeOf(tree), {0, 0, 1, 0, 1});
    QCOMPARE(ui->staticStackedWidget->currentIndex(), 3);

    window_->BuildSkinnedMeshTree(QStringLiteral("fixture"));
    // The window keeps its own pointer to the current item. After a rebuild it has to name the new
    // root, since the item selected before belonged to the old tree.
    QCOMPARE(window_->currentSkinnedItem, ui->treeWidget->topLevelItem(0));
    QCOMPARE(ui->treeWidget->selectedItems(), QList<QTreeWidgetItem*>{ui->treeWidget->topLevelItem(0)});
    QCOMPARE(ui->stackedWidget->currentIndex(), 1);

    window_->BuildAnimTree(QStringLiteral("fixture"));
    QCOMPARE(window_->currentAnimItem, ui->animTreeWidget->topLevelItem(0));
    // The skinned and the animation tree share this stacked widget, so the latest build decides
    // the page: 1 after the mesh, 8 after the animation. The static tree has a stack of its own.
    QCOMPARE(ui->stackedWidget->currentIndex(), 8);

    window_->BuildStaticMeshTree(QStringLiteral("fixture"));
    QCOMPARE(ui->staticTreeWidget->currentItem(), ui->staticTreeWidget->topLevelItem(0));
    QCOMPARE(ui->staticStackedWidget->currentIndex(), 1);
}

void TestModelTrees::storedValuesStandOnBuiltItems()
{
    SetHidden(false);
    LoadFixtureDocuments(*window_);
    // Undo commands rename and renumber items that the builders made.
    QTreeWidgetItem* vertex = MainWindow::ItemFromPath(window_->ui->treeWidget, {0, 3, 5});
    // Data and label are set by separate calls, and a command that renumbers a record needs both.
    MainWindow::SetItemIndexes(vertex, ItemVertex, 6, 0, 0);
    vertex->setText(0, QStringLiteral("6"));
    QCOMPARE(MainWindow::GetItemIndexes(vertex), (QVariantList{ItemVertex, 6, 0, 0}));
    QCOMPARE(vertex->text(0), QStringLiteral("6"));
    QTreeWidgetItem* key = MainWindow::ItemFromPath(window_->ui->animTreeWidget, {0, 0, 3, 1, 2});
    // QTreeWidgetItem treats the edit and display roles as one, so the label must be readable
    // through either.
    QCOMPARE(key->data(0, Qt::EditRole).toString(), QStringLiteral("Frame 2"));
    key->setText(0, QStringLiteral("Frame 7"));
    QCOMPARE(key->text(0), QStringLiteral("Frame 7"));
    // The data of this key is {ItemRotationKey, 0, 1, 2}, and position 3 is the frame. It stays 2
    // although the label now says 7, so the label is no source for the index.
    QCOMPARE(MainWindow::GetItemValue(key, 3), 2);
    QTreeWidgetItem* cell = MainWindow::ItemFromPath(window_->ui->staticTreeWidget, {0, 0, 1, 0, 2});
    // Points the item of surface 1 at a record of surface 0, so the check below can pass only if
    // the stored address was really replaced.
    MainWindow::SetItemPointer(cell, ItemStaticTriangleIndex, gStaticMesh->surfaces[0]->indices[0]);
    QCOMPARE(MainWindow::GetItemPointer(cell), static_cast<void*>(gStaticMesh->surfaces[0]->indices[0]));
}

QTEST_MAIN(TestModelTrees)
#include "tst_modeltrees.moc"
