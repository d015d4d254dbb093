// One frame of the skinned viewport at 800 x 600 on Mesa's software OpenGL: a
// 65,000-vertex, 100,000-triangle, 128-bone mesh in 8 surfaces with 256 x 256 textures,
// laid out like a real mesh, posed by a playing animation, with ground and gizmo; beside
// it, as the baseline, a plain draw of the same buffers with the same shaders and
// uniforms. Both are reported as medians of per-frame times, and their ratio from frames
// drawn in turn. Then the process's CPU use while the real window sits idle on tab 0 and
// on tab 1.

#include "app/form/ui_mainwindow.h"
#include "app/mainwindow.h"
#include "benchviewport.h"
#include "viewport/glmesh.h"
#include "viewport/playback.h"
#include "viewport/vtopenglwidget.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <sys/resource.h>

#include <vector>

namespace {

constexpr int kBones = 128;
constexpr int kSurfaces = 8;

// The documents of the window: a mesh whose vertices spread over 128 bones and an
// animation with a block of 100 frames that drives every bone.
void FillDocuments()
{
    vt::bench::AddBoneTree(*gSkinnedMesh, kBones);
    vt::bench::AddVertices(*gSkinnedMesh, 65000, kBones);
    vt::bench::AddSurfaces(*gSkinnedMesh, kSurfaces, 100000);
    gAnimFile->blocks.append(vt::bench::AnimatedBlock(kBones, 100));
    gAnimIndex = 0;
    gPlayMode = 1;
}

class FrameViewport : public VTOpenGLWidget
{
public:
    using VTOpenGLWidget::VTOpenGLWidget;
    // Milliseconds of one whole frame, the pose of the next animation time included.
    double Frame()
    {
        makeCurrent();
        QElapsedTimer time;
        time.start();
        gAnimTime += 0.016f;
        paintGL();
        glFinish();
        return double(time.nsecsElapsed()) / 1e6;
    }
    // Milliseconds of the model alone with the uniforms the last frame left in the skin
    // program: clear, bind and draw its buffers.
    double PlainDraw()
    {
        makeCurrent();
        QElapsedTimer time;
        time.start();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        skinProgram.bind();
        model->Draw(&skinProgram, context());
        glFinish();
        return double(time.nsecsElapsed()) / 1e6;
    }
};

// The window's documents drawn by a skinned viewport of its own at 800 x 600.
struct FrameSetup
{
    FrameSetup()
    {
        FillDocuments();
        window.showGround = true;
        window.showAxisGizmo = true;
        viewport.isSkinned = true;
        viewport.resize(800, 600);
        viewport.show();
        while (!viewport.context())
            QCoreApplication::processEvents();
        viewport.model->BuildFromSkinnedMesh(gSkinnedMesh);
        viewport.Frame();
    }

    vt::bench::TexturedFolder textures{kSurfaces};
    MainWindow window;
    FrameViewport viewport{nullptr};
};

// The median of the times `draw` gives, one a frame.
void MedianFrames(benchmark::State& state, double (FrameViewport::*draw)())
{
    FrameSetup setup;
    std::vector<double> times;
    for (auto _ : state)
        times.push_back((setup.viewport.*draw)());
    state.counters["median_ms"] = vt::bench::Median(times);
}

void BM_PlainDraw(benchmark::State& state)
{
    MedianFrames(state, &FrameViewport::PlainDraw);
}
BENCHMARK(BM_PlainDraw)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_SkinnedFrame(benchmark::State& state)
{
    MedianFrames(state, &FrameViewport::Frame);
    state.counters["bones"] = kBones;
}
BENCHMARK(BM_SkinnedFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A frame and a plain draw of its pose in turn, so that both see the same load.
void BM_SkinnedFrameOverPlainDraw(benchmark::State& state)
{
    FrameSetup setup;
    std::vector<double> frames;
    std::vector<double> plain;
    for (auto _ : state) {
        frames.push_back(setup.viewport.Frame());
        plain.push_back(setup.viewport.PlainDraw());
    }
    const double frame = vt::bench::Median(frames);
    const double baseline = vt::bench::Median(plain);
    state.counters["frame_ms"] = frame;
    state.counters["plain_ms"] = baseline;
    state.counters["ratio"] = baseline > 0 ? frame / baseline : 0.0;
}
BENCHMARK(BM_SkinnedFrameOverPlainDraw)->Unit(benchmark::kMillisecond)->MinTime(4.0);

double CpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Counts the paint events of the widget it watches: the frames the skinned viewport draws.
class PaintCounter : public QObject
{
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return QObject::eventFilter(watched, event);
    }
    int count = 0;
};

// The real window at 1280 x 720, empty or with the documents above, idle for three
// seconds on the tab given; CPU time over wall time, in percent of one core (Mesa's
// rendering threads included).
void BM_IdleWindowCpu(benchmark::State& state)
{
    MainWindow window;
    if (state.range(1))
        FillDocuments();
    window.ui->openGLWidget->isSkinned = true;
    window.resize(1280, 720);
    window.show();
    window.ui->tabWidget->setCurrentIndex(int(state.range(0)));
    window.ui->openGLWidget->model->BuildFromSkinnedMesh(gSkinnedMesh);
    QEventLoop settle;
    QTimer::singleShot(1000, &settle, &QEventLoop::quit);
    settle.exec();
    PaintCounter paints;
    window.ui->openGLWidget->installEventFilter(&paints);
    for (auto _ : state) {
        const double cpu = CpuSeconds();
        const int painted = paints.count;
        QElapsedTimer wall;
        wall.start();
        QEventLoop idle;
        QTimer::singleShot(3000, &idle, &QEventLoop::quit);
        idle.exec();
        const double seconds = double(wall.elapsed()) / 1000.0;
        state.counters["cpu_percent"] = 100.0 * (CpuSeconds() - cpu) / seconds;
        state.counters["tab0_frames_per_second"] = double(paints.count - painted) / seconds;
    }
}
BENCHMARK(BM_IdleWindowCpu)
    ->ArgNames({"tab", "loaded"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return vt::bench::RunBenchmarks(argc, argv);
}
