// GPU meshes from documents on Mesa's software OpenGL: building the mesh of a large
// textured skinned mesh, posing 254 bones, and re-uploading its vertices after an edit,
// once for one vertex and once for 10,000 selected vertices (one undo command each).

#include "app/mainwindow.h"
#include "documents/animfile.h"
#include "documents/meshsurface.h"
#include "documents/skinnedmesh.h"
#include "viewport/glmesh.h"
#include "viewport/playback.h"
#include "viewport/vtopenglwidget.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QSettings>
#include <QSurfaceFormat>
#include <QTemporaryDir>

#include <cmath>
#include <memory>

namespace {

constexpr int kVertices = 65000;
constexpr int kTriangles = 100000;
constexpr int kSurfaces = 8;

// 65,000 vertices over 254 bones, 100,000 triangles in 8 surfaces, each with a
// 256 x 256 texture found through a .kmat in the mod folder.
struct LargeSkinnedMesh
{
    explicit LargeSkinnedMesh(int bones)
    {
        QByteArray kmat;
        for (int s = 0; s < kSurfaces; ++s) {
            const QString texture = QStringLiteral("textures/surface%1.png").arg(s);
            QDir().mkpath(folder.filePath("textures"));
            QImage image(256, 256, QImage::Format_RGB32);
            image.fill(QColor::fromHsv(s * 40, 200, 200));
            image.save(folder.filePath(texture));
            kmat += "material surf_" + QByteArray::number(s) + " {\n\tsampler \"diffuse\" 0 \"" + texture.toLatin1() + "\" {\n\t}\n}\n";
        }
        QDir().mkpath(folder.filePath("materials"));
        QFile file(folder.filePath("materials/big.kmat"));
        file.open(QIODevice::WriteOnly);
        file.write(kmat);
        file.close();
        QSettings().setValue("OutputDir", folder.path());
        QSettings().setValue("GamePath", folder.path());

        for (int b = 0; b < bones; ++b) {
            auto* node = new SkinnedMeshNode;
            // A tree: bone b's children are 2b + 1 and 2b + 2.
            for (int child : {2 * b + 1, 2 * b + 2})
                if (child < bones)
                    node->childNodes.append(new IndexCell(quint16(child)));
            mesh.nodes.append(node);
        }
        for (int v = 0; v < kVertices; ++v) {
            auto* vertex = new SkinnedVertex;
            vertex->position = QVector3D(float(v % 255), float((v / 255) % 255), float(v / 65025));
            vertex->uv = QVector2D(float(v % 7) / 7.0f, float(v % 11) / 11.0f);
            vertex->nodeIndex = quint16(v % bones);
            mesh.vertices.append(vertex);
        }
        for (int s = 0; s < kSurfaces; ++s) {
            auto* surface = new MeshSurface;
            surface->material = QStringLiteral("materials/big/surf_%1").arg(s);
            for (int t = s; t < kTriangles; t += kSurfaces)
                for (int corner = 0; corner < 3; ++corner)
                    surface->indices.append(new IndexCell(quint16((t + corner * 997) % kVertices)));
            mesh.surfaces.append(surface);
        }
    }

    QTemporaryDir folder;
    SkinnedMesh mesh;
};

// A block of 100 frames with a translation and a rotation table per bone.
void FillAnimation(AnimFile& animation, int bones)
{
    auto* block = new AnimBlock;
    block->speed = 30;
    block->frames = QVector<float>(100, 0.01f);
    for (int b = 0; b < bones; ++b) {
        auto* node = new AnimNode;
        node->initialTranslation = QVector3D(0, 0, 1);
        node->translationIndex = quint16(b);
        node->rotationIndex = quint16(b);
        block->nodes.append(node);
        QVector<QVector3D> translations;
        QVector<QVector4D> rotations;
        for (int f = 0; f < 100; ++f) {
            translations.append(QVector3D(0, 0, 1 + 0.01f * float(f)));
            const QQuaternion q = QQuaternion::fromAxisAndAngle(0, 0, 1, float(f));
            rotations.append(QVector4D(q.x(), q.y(), q.z(), q.scalar()));
        }
        block->translations.append(translations);
        block->rotations.append(rotations);
    }
    animation.blocks.append(block);
}

struct Context
{
    Context()
    {
        surface.setFormat(QSurfaceFormat::defaultFormat());
        surface.create();
        context.setFormat(QSurfaceFormat::defaultFormat());
        context.create();
        context.makeCurrent(&surface);
    }
    QOffscreenSurface surface;
    QOpenGLContext context;
};

void BM_BuildFromSkinnedMesh(benchmark::State& state)
{
    LargeSkinnedMesh large(254);
    Context gl;
    GLMesh mesh;
    for (auto _ : state) {
        mesh.BuildFromSkinnedMesh(&large.mesh);
        gl.context.functions()->glFinish();
    }
    state.counters["vertices"] = kVertices;
    state.counters["triangles"] = kTriangles;
}
BENCHMARK(BM_BuildFromSkinnedMesh)->Unit(benchmark::kMillisecond);

void BM_SampledPose254Bones(benchmark::State& state)
{
    SkinnedMesh mesh;
    for (int b = 0; b < 254; ++b) {
        auto* node = new SkinnedMeshNode;
        for (int child : {2 * b + 1, 2 * b + 2})
            if (child < 254)
                node->childNodes.append(new IndexCell(quint16(child)));
        mesh.nodes.append(node);
    }
    AnimFile animation;
    FillAnimation(animation, 254);
    GLMesh gpu;
    gpu.bones = QVector<QMatrix4x4>(254);
    gPlayMode = 1;
    float time = 0.0f;
    for (auto _ : state) {
        gAnimTime = time += 0.001f;
        QQuaternion root;
        gpu.SampledPose(&mesh, &animation, 0, root);
        benchmark::DoNotOptimize(gpu.bones.constData());
    }
}
BENCHMARK(BM_SampledPose254Bones)->Unit(benchmark::kMicrosecond);

// The mesh of a shown viewport, so uploads go through its context as in the program.
struct ShownViewport
{
    ShownViewport() : large(254)
    {
        viewport.resize(320, 240);
        viewport.show();
        while (!viewport.context())
            QCoreApplication::processEvents();
        viewport.model->BuildFromSkinnedMesh(&large.mesh);
    }
    LargeSkinnedMesh large;
    VTOpenGLWidget viewport{nullptr};
};

void BM_EditOneVertex(benchmark::State& state)
{
    ShownViewport shown;
    GLMesh* mesh = shown.viewport.model;
    const int before = mesh->VertexUploadCount();
    float z = 0.0f;
    for (auto _ : state) {
        shown.large.mesh.vertices[0]->position.setZ(z += 1.0f);
        mesh->UpdateSkinnedVertices(&shown.large.mesh);
        QCoreApplication::processEvents();
    }
    state.counters["uploads_per_edit"] =
        benchmark::Counter(double(mesh->VertexUploadCount() - before) / double(state.iterations()));
}
BENCHMARK(BM_EditOneVertex)->Unit(benchmark::kMillisecond);

void BM_EditTenThousandSelectedVertices(benchmark::State& state)
{
    ShownViewport shown;
    GLMesh* mesh = shown.viewport.model;
    const int before = mesh->VertexUploadCount();
    float z = 0.0f;
    for (auto _ : state) {
        z += 1.0f;
        // One undo command per selected vertex, all within one turn of the event loop.
        for (int v = 0; v < 10000; ++v) {
            shown.large.mesh.vertices[v]->position.setZ(z);
            mesh->UpdateSkinnedVertices(&shown.large.mesh);
        }
        QCoreApplication::processEvents();
    }
    state.counters["uploads_per_edit"] =
        benchmark::Counter(double(mesh->VertexUploadCount() - before) / double(state.iterations()));
}
BENCHMARK(BM_EditTenThousandSelectedVertices)->Unit(benchmark::kMillisecond);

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
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
