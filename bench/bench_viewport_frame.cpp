// One frame of the skinned viewport on Mesa's software OpenGL: a 65,000-vertex,
// 100,000-triangle, 128-bone mesh posed by a playing animation, with ground and gizmo;
// and the process's CPU use while the real window sits idle on tab 0 and on tab 1.

#include "app/form/ui_mainwindow.h"
#include "app/mainwindow.h"
#include "documents/animfile.h"
#include "documents/meshsurface.h"
#include "documents/skinnedmesh.h"
#include "viewport/glmesh.h"
#include "viewport/playback.h"
#include "viewport/vtopenglwidget.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QSettings>
#include <QSurfaceFormat>
#include <QTemporaryDir>

#include <sys/resource.h>

namespace {

constexpr int kBones = 128;

// The documents of the window: a mesh whose vertices spread over 128 bones and an
// animation with a block of 100 frames that drives every bone.
void FillDocuments()
{
    SkinnedMesh& mesh = *gSkinnedMesh;
    for (int b = 0; b < kBones; ++b) {
        auto* node = new SkinnedMeshNode;
        for (int child : {2 * b + 1, 2 * b + 2})
            if (child < kBones)
                node->childNodes.append(new IndexCell(quint16(child)));
        mesh.nodes.append(node);
    }
    for (int v = 0; v < 65000; ++v) {
        auto* vertex = new SkinnedVertex;
        const float angle = float(v) * 0.01f;
        vertex->position = QVector3D(100 * std::cos(angle), 100 * std::sin(angle), float(v % 500) * 0.4f);
        vertex->uv = QVector2D(float(v % 13) / 13.0f, float(v % 17) / 17.0f);
        vertex->nodeIndex = quint16(v % kBones);
        mesh.vertices.append(vertex);
    }
    for (int s = 0; s < 8; ++s) {
        auto* surface = new MeshSurface;
        surface->material = QStringLiteral("materials/none/_white");
        for (int t = s; t < 100000; t += 8)
            for (int corner = 0; corner < 3; ++corner)
                surface->indices.append(new IndexCell(quint16((t + corner) % 65000)));
        mesh.surfaces.append(surface);
    }
    auto* block = new AnimBlock;
    block->speed = 30;
    block->frames = QVector<float>(100, 0.01f);
    for (int b = 0; b < kBones; ++b) {
        auto* node = new AnimNode;
        node->initialTranslation = QVector3D(0, 0, 0.5f);
        node->rotationIndex = quint16(b);
        block->nodes.append(node);
        QVector<QVector4D> keys;
        for (int f = 0; f < 100; ++f) {
            const QQuaternion q = QQuaternion::fromAxisAndAngle(0, 0, 1, float(f) * 0.1f);
            keys.append(QVector4D(q.x(), q.y(), q.z(), q.scalar()));
        }
        block->rotations.append(keys);
    }
    gAnimFile->blocks.append(block);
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

struct Settings
{
    Settings()
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
    }
    QTemporaryDir folder;
};

void BM_SkinnedFrame(benchmark::State& state)
{
    Settings settings;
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
    viewport.position = QVector3D(0, -100, 300);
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

// The real window at 1280 x 720 with the documents above, idle for three seconds on
// the tab given; CPU time over wall time, in percent of one core.
void BM_IdleWindowCpu(benchmark::State& state)
{
    Settings settings;
    MainWindow window;
    FillDocuments();
    window.ui->openGLWidget->isSkinned = true;
    window.resize(1280, 720);
    window.show();
    window.ui->tabWidget->setCurrentIndex(int(state.range(0)));
    window.ui->openGLWidget->model->BuildFromSkinnedMesh(gSkinnedMesh);
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 1000)
        QCoreApplication::processEvents();
    for (auto _ : state) {
        const double cpu = CpuSeconds();
        QElapsedTimer wall;
        wall.start();
        while (wall.elapsed() < 3000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        state.counters["cpu_percent"] = 100.0 * (CpuSeconds() - cpu) / (double(wall.elapsed()) / 1000.0);
    }
}
BENCHMARK(BM_IdleWindowCpu)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QSurfaceFormat format;
    format.setDepthBufferSize(24);
    format.setProfile(QSurfaceFormat::CoreProfile);
    QSurfaceFormat::setDefaultFormat(format);
    QApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Brindlemoor"));
    QCoreApplication::setApplicationName(QStringLiteral("Vantorel"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
