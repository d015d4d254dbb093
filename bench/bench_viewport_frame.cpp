// One frame of the skinned viewport on Mesa's software OpenGL: a 65,000-vertex,
// 100,000-triangle, 128-bone mesh posed by a playing animation, with ground and gizmo;
// and the process's CPU use while the real window sits idle on tab 0 and on tab 1.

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

namespace {

constexpr int kBones = 128;

// The documents of the window: a mesh whose vertices spread over 128 bones and an
// animation with a block of 100 frames that drives every bone.
void FillDocuments()
{
    vt::bench::AddBoneTree(*gSkinnedMesh, kBones);
    vt::bench::AddVertices(*gSkinnedMesh, 65000, kBones);
    vt::bench::AddSurfaces(*gSkinnedMesh, 8, 100000);
    gAnimFile->blocks.append(vt::bench::AnimatedBlock(kBones, 100));
    gAnimIndex = 0;
    gPlayMode = 1;
}

class FrameViewport : public VTOpenGLWidget
{
public:
    using VTOpenGLWidget::VTOpenGLWidget;
    void Frame()
    {
        makeCurrent();
        paintGL();
        glFinish();
    }
};

void BM_SkinnedFrame(benchmark::State& state)
{
    MainWindow window;
    FillDocuments();
    window.showGround = true;
    window.showAxisGizmo = true;
    FrameViewport viewport(nullptr);
    viewport.isSkinned = true;
    viewport.resize(800, 600);
    viewport.show();
    while (!viewport.context())
        QCoreApplication::processEvents();
    viewport.model->BuildFromSkinnedMesh(gSkinnedMesh);
    for (auto _ : state) {
        gAnimTime += 0.016f;
        viewport.Frame();
    }
    state.counters["bones"] = kBones;
}
BENCHMARK(BM_SkinnedFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);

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
