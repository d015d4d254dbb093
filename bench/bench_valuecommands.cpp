// One edit of the vertex page's x box with 10,000 vertices of a 65,000-vertex skinned
// mesh selected, through the box's edit handler: one macro of 10,000 vertex position
// commands, pushed, undone and redone in the real window (not shown) with the vertex
// items in the tree, against a budget of 100 ms each. The baseline is the same 10,000
// commands undone one entry at a time, each re-selecting its vertex and refilling the
// page as it goes. The viewport's one vertex upload is timed by bench_viewport_mesh.
//   QT_QPA_PLATFORM=offscreen build/bench/bench_valuecommands

#include "app/form/ui_mainwindow.h"
#include "app/form/vttreeview.h"
#include "app/mainwindow.h"
#include "benchviewport.h"
#include "editing/skinnedmeshcommands.h"

#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QItemSelectionModel>
#include <QSettings>
#include <QUndoStack>

#include <memory>

namespace {

constexpr int kSelected = 10000;
constexpr int kFirstSelected = 20000;
constexpr double kBudgetSeconds = 0.100;

struct LargeMesh
{
    LargeMesh()
    {
        vt::bench::AddLargeSkinnedMesh(*gSkinnedMesh);
        QSettings().setValue(QStringLiteral("HideMeshData"), false);
        window->BuildSkinnedMeshTree(QStringLiteral("large.skinnedmesh"));
    }

    std::unique_ptr<MainWindow> window = std::make_unique<MainWindow>();
};

LargeMesh& Large()
{
    return vt::bench::RunWide<LargeMesh>();
}

// The mesh as built, an empty history and the 10,000 vertex items selected, the first
// of them current, as a shift-click leaves them.
void SelectVertices()
{
    MainWindow& window = *Large().window;
    while (window.skinnedUndoStack->canUndo())
        window.skinnedUndoStack->undo();
    QTreeWidget* tree = window.ui->treeWidget;
    window.skinnedUndoStack->clear();
    MainWindow::ItemFromPath(tree, {0, 3})->setExpanded(true);
    window.SelectItemByPath(tree, {0, 3, kFirstSelected});
    const QModelIndex first = tree->currentIndex();
    const QModelIndex last = first.sibling(kFirstSelected + kSelected - 1, 0);
    tree->selectionModel()->select(QItemSelection(first, last), QItemSelectionModel::Select);
}

// The position x of each selected vertex set to 5: typed into the vertex page's box and
// finished, so that its handler pushes one macro of a command per selected vertex, or,
// for the baseline, one command per selected vertex, each an entry of its own.
void Edit(bool oneMacro)
{
    MainWindow& window = *Large().window;
    if (oneMacro) {
        QDoubleSpinBox* box = window.ui->sbVertPosX;
        box->setValue(5.0);
        emit box->editingFinished();
        return;
    }
    QUndoStack* stack = window.skinnedUndoStack;
    for (QTreeWidgetItem* item : window.ui->treeWidget->selectedItems()) {
        const int v = MainWindow::GetItemValue(item, 1);
        QVector3D position = gSkinnedMesh->vertices[v]->position;
        position.setX(5.0f);
        stack->push(new UC_SkinnedMeshVertPosition(v, position));
    }
}

// The handler's edit is one entry of a command per selected vertex.
bool OneMacroOfEverySelected()
{
    const QUndoStack* stack = Large().window->skinnedUndoStack;
    return stack->count() == 1 && stack->command(0)->childCount() == kSelected;
}

// Seconds of one run of `run`, with what it left for the event loop done too.
double Timed(const std::function<void()>& run)
{
    QElapsedTimer timer;
    timer.start();
    run();
    QCoreApplication::processEvents();
    return double(timer.nsecsElapsed()) / 1e9;
}

double EachEntryUndoneSeconds()
{
    QUndoStack* stack = Large().window->skinnedUndoStack;
    SelectVertices();
    Edit(false);
    const double seconds = Timed([stack] {
        while (stack->canUndo())
            stack->undo();
    });
    SelectVertices();
    Edit(true);
    return seconds;
}

void BM_VertexMacro(benchmark::State& state)
{
    const bool redo = state.range(0) != 0;
    QUndoStack* stack = Large().window->skinnedUndoStack;
    SelectVertices();
    Edit(true);
    if (!OneMacroOfEverySelected()) {
        state.SkipWithError("the edit is not one macro over the selection");
        return;
    }
    double seconds = 0;
    for (auto _ : state) {
        if (redo)
            stack->undo();
        const double once = Timed([stack, redo] { redo ? stack->redo() : stack->undo(); });
        state.SetIterationTime(once);
        seconds += once;
        if (!redo)
            stack->redo();
    }
    seconds /= double(state.iterations());
    state.counters["commands"] = kSelected;
    state.counters["ratio_to_budget"] = seconds / kBudgetSeconds;
    if (!redo)
        state.counters["ratio_to_each_entry_undone"] = seconds / EachEntryUndoneSeconds();
}
BENCHMARK(BM_VertexMacro)
    ->ArgName("redo")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

// The handler's side: the box read, the 10,000 commands made and pushed into their macro.
void BM_VertexMacroPush(benchmark::State& state)
{
    double seconds = 0;
    for (auto _ : state) {
        SelectVertices();
        const double once = Timed([] { Edit(true); });
        state.SetIterationTime(once);
        seconds += once;
        if (!OneMacroOfEverySelected()) {
            state.SkipWithError("the edit is not one macro over the selection");
            return;
        }
    }
    state.counters["commands"] = kSelected;
    state.counters["ratio_to_budget"] = seconds / double(state.iterations()) / kBudgetSeconds;
}
BENCHMARK(BM_VertexMacroPush)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    return vt::bench::RunBenchmarks(argc, argv);
}
