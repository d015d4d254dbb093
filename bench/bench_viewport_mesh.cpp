// GPU meshes from documents on Mesa's software OpenGL: building the mesh of a large
// textured skinned mesh, posing 254 bones, and re-uploading its vertices after an edit,
// once for one vertex and once for 10,000 selected vertices (one undo command each).

#include "benchviewport.h"
#include "viewport/glmesh.h"
#include "viewport/playback.h"
#include "viewport/vtopenglwidget.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>

namespace {

constexpr int kBones = 254;

void BM_BuildFromSkinnedMesh(benchmark::State& state)
{
    vt::bench::LargeSkinnedMesh large(kBones);
    QOffscreenSurface surface;
    surface.create();
    QOpenGLContext context;
    context.create();
    context.makeCurrent(&surface);
    GLMesh mesh;
    for (auto _ : state) {
        mesh.BuildFromSkinnedMesh(&large.mesh);
        context.functions()->glFinish();
    }
    state.counters["vertices"] = vt::bench::kLargeVertices;
    state.counters["triangles"] = vt::bench::kLargeTriangles;
    state.counters["textured_surfaces"] = double(mesh.textures.size());
}
BENCHMARK(BM_BuildFromSkinnedMesh)->Unit(benchmark::kMillisecond);

void BM_SampledPose254Bones(benchmark::State& state)
{
    SkinnedMesh mesh;
    vt::bench::AddBoneTree(mesh, kBones);
    AnimFile animation;
    animation.blocks.append(vt::bench::AnimatedBlock(kBones, 100));
    GLMesh gpu;
    gpu.bones = QVector<QMatrix4x4>(kBones);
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

// An edit of `selected` vertices, one undo command (and one upload request) each, on
// the mesh of a shown viewport, so uploads go through its context as in the program.
void EditVertices(benchmark::State& state, int selected)
{
    vt::bench::LargeSkinnedMesh large(kBones);
    VTOpenGLWidget viewport(nullptr);
    viewport.resize(320, 240);
    viewport.show();
    while (!viewport.context())
        QCoreApplication::processEvents();
    GLMesh* mesh = viewport.model;
    mesh->BuildFromSkinnedMesh(&large.mesh);
    const int before = mesh->VertexUploadCount();
    float z = 0.0f;
    for (auto _ : state) {
        z += 1.0f;
        for (int v = 0; v < selected; ++v) {
            large.mesh.vertices[v]->position.setZ(z);
            mesh->UpdateSkinnedVertices(&large.mesh);
        }
        QCoreApplication::processEvents();
    }
    state.counters["uploads_per_edit"] =
        benchmark::Counter(double(mesh->VertexUploadCount() - before) / double(state.iterations()));
}

void BM_EditOneVertex(benchmark::State& state)
{
    EditVertices(state, 1);
}
BENCHMARK(BM_EditOneVertex)->Unit(benchmark::kMillisecond);

void BM_EditTenThousandSelectedVertices(benchmark::State& state)
{
    EditVertices(state, 10000);
}
BENCHMARK(BM_EditTenThousandSelectedVertices)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return vt::bench::RunBenchmarks(argc, argv);
}
