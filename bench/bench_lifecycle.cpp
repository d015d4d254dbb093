// Opening a large skinned mesh from the explorer in the real window on Mesa's software
// OpenGL, from the double click to the first frame drawn with it, then each part of that
// path on its own; and saving the same mesh. The raw read and write of the file's bytes
// are the baselines; each figure is also given as a ratio of them, and the whole open as
// a ratio of its 150 ms budget (of_budget); x_baseline is the open over the raw read and
// the save over the raw save-file write.
//
// The mesh: 65,000 vertices, 100,000 triangles in 8 textured surfaces, 128 bones, its
// data hidden in the tree ("HideMeshData").

#include "app/form/ui_mainwindow.h"
#include "app/form/vttreeview.h"
#include "app/mainwindow.h"
#include "benchviewport.h"
#include "documents/skinnedmesh.h"
#include "viewport/glmesh.h"
#include "viewport/vtopenglwidget.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QSaveFile>
#include <QSignalBlocker>
#include <QTimer>
#include <QTreeWidget>

#include <functional>
#include <memory>

namespace {

constexpr int kBones = 128;
constexpr double kBudgetMs = 150.0;

// The window with the large mesh's folder in its explorer, shown on tab 0 and drawn once.
struct OpenBench
{
    OpenBench() : large(kBones)
    {
        file = large.folder.filePath(QStringLiteral("meshes/big.skinnedmesh"));
        QDir().mkpath(QFileInfo(file).path());
        if (large.mesh.Write(file))
            qFatal("cannot write %s", qPrintable(file));
        QSettings settings;
        settings.setValue(QStringLiteral("SkinnedMeshExplorePath"), QFileInfo(file).path());
        settings.setValue(QStringLiteral("HideMeshData"), true);
        window = std::make_unique<MainWindow>();
        window->resize(1280, 720);
        window->show();
        window->ui->tabWidget->setCurrentIndex(0);
        explorer = window->ui->treeWidgetFolder;
        item = explorer->topLevelItem(0);
        if (!item)
            qFatal("the explorer does not list %s", qPrintable(file));
        {
            // Current without "Load On Select": only the double click opens it.
            const QSignalBlocker quiet(explorer);
            explorer->setCurrentItem(item);
        }
        WaitForFrame();
    }

    VTOpenGLWidget* Viewport() const { return window->ui->openGLWidget; }

    // Until the skinned viewport has drawn and shown a frame; false after 10 s.
    bool WaitForFrame()
    {
        QEventLoop loop;
        QObject::connect(Viewport(), &QOpenGLWidget::frameSwapped, &loop, &QEventLoop::quit);
        QTimer::singleShot(10000, &loop, [&loop] { loop.exit(1); });
        Viewport()->update();
        return loop.exec() == 0;
    }

    vt::bench::LargeSkinnedMesh large;
    QString file;
    std::unique_ptr<MainWindow> window;
    QTreeWidget* explorer = nullptr;
    QTreeWidgetItem* item = nullptr;
};

OpenBench& Bench()
{
    return vt::bench::RunWide<OpenBench>();
}

// Mean wall time of `run`, for the ratios.
double MeanMs(const std::function<void()>& run)
{
    constexpr int kRounds = 20;
    QElapsedTimer timer;
    timer.start();
    for (int r = 0; r < kRounds; ++r)
        run();
    return double(timer.nsecsElapsed()) / 1e6 / kRounds;
}

QByteArray ReadMeshFile()
{
    QFile file(Bench().file);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// Writes the bytes through a save-file, as the writers do; false when that fails.
bool SaveBytes(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

double RawReadMs()
{
    static const double ms = MeanMs([] { benchmark::DoNotOptimize(ReadMeshFile().size()); });
    return ms;
}

double RawSaveMs()
{
    static const QByteArray bytes = ReadMeshFile();
    static const double ms = MeanMs([] { SaveBytes(Bench().file + QStringLiteral(".raw"), bytes); });
    return ms;
}

// Runs `step` once per iteration and gives its mean time as ms, as a ratio of the
// baseline's and of the budget; a step that fails returns what failed.
void TimeSteps(benchmark::State& state, const std::function<const char*()>& step, double baselineMs)
{
    double totalMs = 0.0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        if (const char* failure = step())
            state.SkipWithError(failure);
        totalMs += double(timer.nsecsElapsed()) / 1e6;
    }
    const double meanMs = totalMs / double(state.iterations());
    state.counters["ms"] = meanMs;
    state.counters["x_baseline"] = meanMs / baselineMs;
    state.counters["of_budget"] = meanMs / kBudgetMs;
}

void BM_RawReadAll(benchmark::State& state)
{
    Bench();
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadMeshFile().size());
}

// The whole path: the explorer's double click to the first frame drawn with the mesh.
void BM_OpenToFirstFrame(benchmark::State& state)
{
    OpenBench& bench = Bench();
    TimeSteps(
        state,
        [&bench]() -> const char* {
            emit bench.explorer->itemDoubleClicked(bench.item, 0);
            return bench.WaitForFrame() ? nullptr : "no frame was drawn";
        },
        RawReadMs());
    if (bench.window->skinnedPath != bench.file)
        state.SkipWithError("the mesh did not open");
}

// Its parts, one at a time.
void BM_Part_ReadAndCheck(benchmark::State& state)
{
    OpenBench& bench = Bench();
    for (auto _ : state) {
        SkinnedMesh read;
        if (read.Read(bench.file) || !read.IsValid())
            state.SkipWithError("the mesh does not read");
    }
}

void BM_Part_CopyIntoDocument(benchmark::State& state)
{
    OpenBench& bench = Bench();
    SkinnedMesh read;
    read.Read(bench.file);
    for (auto _ : state)
        gSkinnedMesh->CopyFrom(read);
}

void BM_Part_Tree(benchmark::State& state)
{
    OpenBench& bench = Bench();
    for (auto _ : state)
        bench.window->BuildSkinnedMeshTree(QStringLiteral("big.skinnedmesh"));
}

void BM_Part_Page(benchmark::State& state)
{
    OpenBench& bench = Bench();
    for (auto _ : state)
        bench.window->FillSkinnedMeshProperties();
}

void BM_Part_GpuMesh(benchmark::State& state)
{
    OpenBench& bench = Bench();
    VTOpenGLWidget* viewport = bench.Viewport();
    for (auto _ : state) {
        viewport->model->BuildFromSkinnedMesh(gSkinnedMesh);
        viewport->makeCurrent();
        viewport->context()->functions()->glFinish();
        viewport->doneCurrent();
    }
}

void BM_Part_Frame(benchmark::State& state)
{
    OpenBench& bench = Bench();
    for (auto _ : state) {
        if (!bench.WaitForFrame())
            state.SkipWithError("no frame was drawn");
    }
}

// Saving the open mesh over its file, through the save-file, beside writing the same
// bytes through a save-file as the baseline.
void BM_RawSaveFile(benchmark::State& state)
{
    const QByteArray bytes = ReadMeshFile();
    const QString target = Bench().file + QStringLiteral(".raw");
    for (auto _ : state) {
        if (!SaveBytes(target, bytes))
            state.SkipWithError("cannot write");
    }
}

void BM_SaveSkinnedMesh(benchmark::State& state)
{
    OpenBench& bench = Bench();
    TimeSteps(
        state,
        [&bench]() -> const char* { return bench.window->SaveSkinnedMesh(bench.file) ? "the save failed" : nullptr; },
        RawSaveMs());
}

#define VT_LIFECYCLE_BENCHMARK(function) BENCHMARK(function)->Unit(benchmark::kMillisecond)->UseRealTime()
VT_LIFECYCLE_BENCHMARK(BM_RawReadAll);
VT_LIFECYCLE_BENCHMARK(BM_OpenToFirstFrame)->MinTime(2.0);
VT_LIFECYCLE_BENCHMARK(BM_Part_ReadAndCheck);
VT_LIFECYCLE_BENCHMARK(BM_Part_CopyIntoDocument);
VT_LIFECYCLE_BENCHMARK(BM_Part_Tree);
VT_LIFECYCLE_BENCHMARK(BM_Part_Page);
VT_LIFECYCLE_BENCHMARK(BM_Part_GpuMesh);
VT_LIFECYCLE_BENCHMARK(BM_Part_Frame);
VT_LIFECYCLE_BENCHMARK(BM_RawSaveFile);
VT_LIFECYCLE_BENCHMARK(BM_SaveSkinnedMesh);

} // namespace

int main(int argc, char** argv)
{
    return vt::bench::RunBenchmarks(argc, argv);
}
