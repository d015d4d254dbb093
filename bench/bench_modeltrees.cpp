// The model trees of a large mesh and the property pages of its records, in the real
// window (not shown). A skinned and a static mesh of 65,000 vertices and 100,000
// triangles, with "HideMeshData" off (one item per index and vertex, about 365,000
// items) and on, against their budgets of 1 s and 20 ms; the same trees made one item at
// a time into the live tree are the baseline. The animation tree of 40 blocks of 60
// bones and 30 frames with "HideAnimData" off, and the time to fill each page.
//   QT_QPA_PLATFORM=offscreen build/bench/bench_modeltrees

#include "app/form/ui_mainwindow.h"
#include "app/form/vttreeview.h"
#include "app/mainwindow.h"
#include "benchviewport.h"
#include "documents/staticmesh.h"

#include <QElapsedTimer>
#include <QSettings>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Has to stay within the 16-bit range, because AddSurfaces stores each corner as a quint16; 65,000
// fits below 65,535.
constexpr int kVertices = 65000;
// AddSurfaces spreads these evenly over kSurfaces: 100,000 / 8 is 12,500 triangles, so 37,500
// indices per surface. The paths in kPages that end in row 37000 rely on that.
constexpr int kTriangles = 100000;
constexpr int kSurfaces = 8;
constexpr int kBones = 254;
constexpr int kHotPoints = 32;
// With kBlockBones and kFrames this gives 40 x 60 x 30 = 72,000 translation keys and as many
// rotation keys.
constexpr int kBlocks = 40;
constexpr int kBlockBones = 60;
constexpr int kFrames = 30;
constexpr int kActions = 8;

// The window with the large documents loaded, made once for the whole run.
struct LargeDocuments
{
    LargeDocuments()
    {
        SkinnedMesh& mesh = *gSkinnedMesh;
        vt::bench::AddBoneTree(mesh, kBones);
        vt::bench::AddVertices(mesh, kVertices, kBones);
        // AddSurfaces reads the vertex count to know how far the wall reaches, so the vertices
        // must be in place first; on an empty mesh it would make surfaces without triangles.
        vt::bench::AddSurfaces(mesh, kSurfaces, kTriangles);
        for (int h = 0; h < kHotPoints; ++h) {
            mesh.hotPoints.append(new HotPoint);
            // Hot point h follows bone h, which exists as long as kHotPoints does not exceed
            // kBones.
            mesh.hotPoints.last()->nodeId = quint16(h);
        }
        StaticMesh& staticMesh = *gStaticMesh;
        // Appended in the order of the skinned vertices, so the indices in the surfaces copied
        // below refer to the same positions. The position is the one field carried over; the rest
        // keep their defaults.
        for (const SkinnedVertex* vertex : mesh.vertices) {
            staticMesh.vertices.append(new StaticVertex);
            staticMesh.vertices.last()->position = vertex->position;
        }
        for (const MeshSurface* surface : mesh.surfaces)
            staticMesh.surfaces.append(new MeshSurface(*surface));
        for (int a = 0; a < kBlocks; ++a) {
            AnimBlock* block = vt::bench::AnimatedBlock(kBlockBones, kFrames);
            block->animID = a;
            for (int k = 0; k < kActions; ++k) {
                block->actions.append(new AnimAction);
                block->actions.last()->eventType = 17;
            }
            gAnimFile->blocks.append(block);
        }
    }

    // As a default member initializer this runs before the constructor body, so the window is
    // already built when the documents are filled.
    std::unique_ptr<MainWindow> window = std::make_unique<MainWindow>();
};

// A plain pointer and not a static object, because static objects are destroyed after main
// returns, when the application object is gone.
LargeDocuments* gLarge = nullptr;

// The window goes before the application object does.
void DeleteLarge()
{
    delete gLarge;
    gLarge = nullptr;
}

// Made on first use, which must come after the QApplication exists because it creates a window.
// Benchmark bodies meet this, as RunBenchmarks creates the application before it runs them.
LargeDocuments& Large()
{
    if (!gLarge) {
        gLarge = new LargeDocuments;
        // Qt calls post routines while the application object is being destroyed, at the end of
        // RunBenchmarks.
        qAddPostRoutine(DeleteLarge);
    }
    return *gLarge;
}

// Writes both keys, so one call serves the mesh trees and the animation tree. It changes no tree
// that already stands; call it before building.
void SetHidden(bool hidden)
{
    QSettings settings;
    settings.setValue(QStringLiteral("HideMeshData"), hidden);
    settings.setValue(QStringLiteral("HideAnimData"), hidden);
}

// Counts the item itself and everything below it, so the item must not be null. The hidden
// baseline tree gives 1 root + 255 for bones + 33 for hot points + 9 for surfaces + 1 for vertices
// = 299.
int CountItems(QTreeWidgetItem* item)
{
    int count = 1;
    for (int row = 0; row < item->childCount(); ++row)
        count += CountItems(item->child(row));
    return count;
}

// The baseline: the same skinned tree with every item added to the live tree on its
// own, each one reaching the view.
void BuildOneByOne(MainWindow& window, bool hidden)
{
    const SkinnedMesh& mesh = *gSkinnedMesh;
    QTreeWidget* tree = window.ui->treeWidget;
    // Reset before clear() deletes the items, so that the window keeps no pointer to a deleted
    // one.
    window.currentSkinnedItem = nullptr;
    tree->clear();
    QTreeWidgetItem* root = MainWindow::AddTopLevelItem(tree, QStringLiteral("large"), 0);
    MainWindow::SetItemIndexes(root, ItemSkinnedMesh, 0, 0, 0);
    // The item joins its parent before its indexes are set, so both steps act on an item already
    // in the live tree.
    const auto add = [](QTreeWidgetItem* parent, const QString& text, int type, int a, int b) {
        QTreeWidgetItem* item = MainWindow::AddChildItem(parent, text, -1);
        MainWindow::SetItemIndexes(item, type, a, b, 0);
        return item;
    };
    QTreeWidgetItem* bones = add(root, QStringLiteral("Bones (%1)").arg(mesh.nodes.size()), ItemBones, 0, 0);
    for (int b = 0; b < mesh.nodes.size(); ++b) {
        QTreeWidgetItem* bone = add(bones, QStringLiteral("%1: %2").arg(b).arg(mesh.BoneName(b)), ItemBone, b, 0);
        // With hiding on, a bone stays a leaf, without even the heading for its children.
        if (hidden)
            continue;
        QTreeWidgetItem* cells = add(bone, QStringLiteral("Child Bone Indexes (%1)").arg(mesh.nodes[b]->childNodes.size()),
                                     ItemChildBoneIndexes, b, 0);
        for (int k = 0; k < mesh.nodes[b]->childNodes.size(); ++k)
            add(cells, QString::number(k), ItemChildBoneIndex, b, k);
    }
    QTreeWidgetItem* hotPoints = add(root, QStringLiteral("Hot Points (%1)").arg(mesh.hotPoints.size()), ItemHotPoints, 0, 0);
    for (int h = 0; h < mesh.hotPoints.size(); ++h)
        add(hotPoints, QString::number(h), ItemHotPoint, h, 0);
    QTreeWidgetItem* surfaces = add(root, QStringLiteral("Surfaces (%1)").arg(mesh.surfaces.size()), ItemSurfaces, 0, 0);
    for (int s = 0; s < mesh.surfaces.size(); ++s) {
        QTreeWidgetItem* surface = add(surfaces, QString::number(s), ItemSurface, s, 0);
        if (hidden)
            continue;
        QTreeWidgetItem* cells = add(surface, QStringLiteral("Triangle Indexes (%1)").arg(mesh.surfaces[s]->indices.size()),
                                     ItemTriangleIndexes, s, 0);
        for (int t = 0; t < mesh.surfaces[s]->indices.size(); ++t)
            add(cells, QString::number(t), ItemTriangleIndex, s, t);
    }
    QTreeWidgetItem* vertices = add(root, QStringLiteral("Vertices (%1)").arg(mesh.vertices.size()), ItemVertices, 0, 0);
    // The heading above carries the vertex count either way; hiding leaves out just the rows below
    // it.
    if (!hidden)
        for (int v = 0; v < mesh.vertices.size(); ++v)
            add(vertices, QString::number(v), ItemVertex, v, 0);
    root->setExpanded(true);
    tree->setCurrentItem(root);
}

// Seconds of one call, the median of a few.
double SecondsOf(const std::function<void()>& run, int repeats = 3)
{
    std::vector<double> seconds;
    for (int i = 0; i < repeats; ++i) {
        QElapsedTimer timer;
        timer.start();
        run();
        seconds.push_back(double(timer.nsecsElapsed()) / 1e9);
    }
    std::sort(seconds.begin(), seconds.end());
    return seconds[seconds.size() / 2];
}

// Builds one tree per iteration; the counters give the items, the time against the
// budget and against the baseline (below 1 is better).
void RunTreeBenchmark(benchmark::State& state, bool hidden, double budgetSeconds, QTreeWidget* tree,
                      const std::function<void()>& build, const std::function<void()>& baseline)
{
    MainWindow& window = *Large().window;
    // Set before the loop, so that writing the settings is not part of the measured time.
    SetHidden(hidden);
    QElapsedTimer timer;
    qint64 nanoseconds = 0;
    for (auto _ : state) {
        timer.start();
        build();
        nanoseconds += timer.nsecsElapsed();
    }
    const double seconds = double(nanoseconds) / 1e9 / double(state.iterations());
    // Counted on the tree the last iteration left, before the baseline replaces it.
    state.counters["items"] = CountItems(tree->topLevelItem(0));
    // A mean of 0.5 s against a budget of 1 s gives 0.5; above 1 the budget is missed.
    state.counters["ratio_to_budget"] = seconds / budgetSeconds;
    if (baseline) {
        // The baseline runs outside the state loop, so its repeats do not enter the reported
        // iteration time.
        state.counters["ratio_to_one_by_one"] = seconds / SecondsOf(baseline);
        // The baseline has replaced the tree with its own, so the window's tree is put back for
        // the benchmarks that follow.
        build();
    }
    (void)window;
}

void BM_SkinnedTree(benchmark::State& state)
{
    const bool hidden = state.range(0) != 0;
    MainWindow& window = *Large().window;
    RunTreeBenchmark(
        state, hidden, hidden ? 0.020 : 1.0, window.ui->treeWidget,
        [&] { window.BuildSkinnedMeshTree(QStringLiteral("large.skinnedmesh")); },
        [&] { BuildOneByOne(window, hidden); });
}
BENCHMARK(BM_SkinnedTree)->ArgName("HideMeshData")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The nullptr becomes an empty std::function, which tests false, so no one-by-one ratio is
// reported here.
void BM_StaticTree(benchmark::State& state)
{
    const bool hidden = state.range(0) != 0;
    MainWindow& window = *Large().window;
    RunTreeBenchmark(state, hidden, hidden ? 0.020 : 1.0, window.ui->staticTreeWidget,
                     [&] { window.BuildStaticMeshTree(QStringLiteral("large")); }, nullptr);
}
BENCHMARK(BM_StaticTree)->ArgName("HideMeshData")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_AnimTree(benchmark::State& state)
{
    const bool hidden = state.range(0) != 0;
    MainWindow& window = *Large().window;
    RunTreeBenchmark(state, hidden, hidden ? 0.020 : 1.0, window.ui->animTreeWidget,
                     [&] { window.BuildAnimTree(QStringLiteral("large")); }, nullptr);
}
BENCHMARK(BM_AnimTree)->ArgName("HideAnimData")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Filling one page: the item at `path` made current once, then its filler run per
// iteration. The counter gives the time against one frame at 60 Hz.
struct PageCase
{
    const char* name;
    // Indexes both the trees and the fills arrays in BM_FillPage, so the three must keep the same
    // order.
    int tree; // 0 skinned, 1 animation, 2 static
    QVector<int> path;
};

// Each number in a path is a row at the next level down, starting at the top-level item. {0, 0,
// 100, 0, 1} goes through the bones to bone 100, its child heading and the second child; that row
// exists because bone 100 has children 201 and 202, both below 254. Many paths end in the last row
// of their list, such as 64999 or 31, so shrinking a constant above means changing them too.
const PageCase kPages[] = {
    {"skinned mesh", 0, {0}},
    {"bone", 0, {0, 0, 200}},
    {"child bone index", 0, {0, 0, 100, 0, 1}},
    {"hot point", 0, {0, 1, 31}},
    {"surface", 0, {0, 2, 7}},
    {"triangle index", 0, {0, 2, 7, 0, 37000}},
    {"vertex", 0, {0, 3, 64999}},
    {"animation", 1, {0}},
    {"block", 1, {0, 39}},
    {"bone record", 1, {0, 39, 0, 59}},
    {"frame", 1, {0, 39, 1, 29}},
    {"translation key", 1, {0, 39, 2, 59, 29}},
    {"rotation key", 1, {0, 39, 3, 59, 29}},
    {"key frame action", 1, {0, 39, 4, 7}},
    {"static mesh", 2, {0}},
    {"static surface", 2, {0, 0, 7}},
    {"static triangle index", 2, {0, 0, 7, 0, 37000}},
    {"static vertex", 2, {0, 1, 64999}},
};

void BM_FillPage(benchmark::State& state, const PageCase& page)
{
    MainWindow& window = *Large().window;
    Ui::MainWindow& ui = *window.ui;
    // Rows such as vertex 64999 exist just when hiding is off, so this comes before the trees are
    // built.
    SetHidden(false);
    if (page.path.size() > 1 || !ui.treeWidget->topLevelItem(0)->childCount()) {
        window.BuildSkinnedMeshTree(QStringLiteral("large"));
        window.BuildAnimTree(QStringLiteral("large"));
        window.BuildStaticMeshTree(QStringLiteral("large"));
    }
    QTreeWidget* const trees[] = {ui.treeWidget, ui.animTreeWidget, ui.staticTreeWidget};
    // Selected once, outside the timer, so the loop measures the filler alone.
    window.SelectItemByPath(trees[page.tree], page.path);
    const std::function<void()> fills[] = {[&] { window.FillSkinnedMeshProperties(); },
                                           [&] { window.FillAnimProperties(); },
                                           [&] { window.FillStaticMeshProperties(); }};
    QElapsedTimer timer;
    qint64 nanoseconds = 0;
    for (auto _ : state) {
        timer.start();
        fills[page.tree]();
        nanoseconds += timer.nsecsElapsed();
    }
    // The skinned and animation pages share one stack; the static mesh has its own.
    const QStackedWidget* stack = page.tree == 2 ? ui.staticStackedWidget : ui.stackedWidget;
    state.counters["page"] = stack->currentIndex();
    // Mean seconds per fill over 1/60 s, about 16.7 ms: a fill of 1.67 ms gives 0.1.
    state.counters["ratio_to_frame"] = double(nanoseconds) / 1e9 / double(state.iterations()) / (1.0 / 60.0);
}

} // namespace

int main(int argc, char** argv)
{
    // Registration has to come before RunBenchmarks, which runs what is registered by then. The
    // lambdas hold references into kPages, which has static storage and so outlives this loop.
    for (const PageCase& page : kPages)
        benchmark::RegisterBenchmark((std::string("BM_FillPage/") + page.name).c_str(),
                                     [&page](benchmark::State& state) { BM_FillPage(state, page); })
            ->Unit(benchmark::kMicrosecond);
    return vt::bench::RunBenchmarks(argc, argv);
}
