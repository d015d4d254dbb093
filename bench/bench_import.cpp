// Importing the models of Debian's assimp-testmodels, each beside assimp's own ReadFile
// of the same file with the same importer properties and post-processing steps, both
// timed in every iteration, in turns. The benchmark's time is the import's; "ratio"
// is the import's total time over ReadFile's. Skinned models are imported as skinned
// meshes with their animations, static ones as static meshes, both with generated
// normals as the import dialog starts. For animations, "tables_mb" is the size of their
// key tables and "tables_fill_ms" what making tables of that size takes without any
// conversion (a fresh allocation and one value written to every key).

#include "documents/animfile.h"
#include "documents/skinnedmesh.h"
#include "documents/staticmesh.h"
#include "importexport/modelimport.h"

#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <assimp/Importer.hpp>
#include <assimp/config.h>

#include <chrono>
#include <cstdio>

namespace {

const char* const kModels = "/usr/share/assimp/models/";

const char* const kSkinnedModels[] = {
    "X/anim_test.x",
    "X/BCN_Epileptic.X",
    "X/Testwuson.X",
    "glTF2/simple_skin/simple_skin.gltf",
    "glTF2/BoxTextured-glTF/BoxTextured.gltf",
    "SMD/WusonSMD.smd",
    "SMD/holy_grailref.smd",
    "IQM/mrfixit.iqm",
    "B3D/WusonBlitz.b3d",
    "MS3D/Wuson.ms3d",
    "MS3D/jeep1.ms3d",
    "FBX/animation_with_skeleton.fbx",
    "FBX/huesitos.fbx",
    "FBX/spider.fbx",
    "Collada/box_nested_animation.dae",
    "Collada/anims_with_full_rotations_between_keys.DAE",
    "Collada/duck.dae",
    "Collada/human.zae",
};

const char* const kStaticModels[] = {
    "OBJ/box.obj",
    "OBJ/spider.obj",
    "OBJ/WusonOBJ.obj",
    "3DS/fels.3ds",
    "3DS/cube_with_diffuse_texture.3DS",
    "3DS/test1.3ds",
};

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

const QString kKmatPath = QStringLiteral("materials/mat_bench.kmat");

// assimp alone, set up as the reader of that document kind sets it up.
bool ReadWithAssimp(const QString& path, bool skinned, quint32 flags)
{
    Assimp::Importer importer;
    importer.SetPropertyInteger(AI_CONFIG_PP_RVC_FLAGS,
                                skinned ? SkinnedRemovedComponents(flags) : StaticRemovedComponents());
    if (skinned)
        importer.SetPropertyInteger(AI_CONFIG_PP_LBW_MAX_WEIGHTS, 1);
    return importer.ReadFile(path.toUtf8().constData(), flags | importflags::kValidate) != nullptr;
}

// The animation file's key tables made again, empty and filled with one value: what
// memory alone costs the import of an animation with thousands of ticks, which gets
// one key per tick in every table. Seconds; `bytes` gets the tables' size.
double FillTablesLike(const AnimFile& animations, double& bytes)
{
    const Clock::time_point start = Clock::now();
    bytes = 0.0;
    for (const AnimBlock* block : animations.blocks) {
        QVector<QVector<QVector3D>> translations;
        QVector<QVector<QVector4D>> rotations;
        for (int t = 0; t < block->translations.size(); ++t)
            translations.append(QVector<QVector3D>(block->frames.size(), QVector3D(1, 2, 3)));
        for (int r = 0; r < block->rotations.size(); ++r)
            rotations.append(QVector<QVector4D>(block->frames.size(), QVector4D(0, 0, 0, 1)));
        bytes += double(block->frames.size()) * (12.0 * translations.size() + 16.0 * rotations.size());
        benchmark::DoNotOptimize(translations.data());
        benchmark::DoNotOptimize(rotations.data());
    }
    return Seconds(start);
}

void ImportModel(benchmark::State& state, const QString& path, bool skinned)
{
    const quint32 flags =
        (skinned ? importflags::kSkinnedBase : importflags::kStaticBase) | importflags::kGenerateNormals;
    double readTime = 0.0;
    double importTime = 0.0;
    double fillTime = 0.0;
    double tableBytes = 0.0;
    bool readFirst = true;
    for (auto _ : state) {
        // Each goes first in every other iteration, so neither gains from the other's
        // warm caches.
        for (int turn = 0; turn < 2; ++turn) {
            if ((turn == 0) == readFirst) {
                const Clock::time_point readStart = Clock::now();
                if (!ReadWithAssimp(path, skinned, flags))
                    state.SkipWithError("assimp does not read the model");
                readTime += Seconds(readStart);
                continue;
            }
            // The documents are freed outside the timed part: they are the import's result.
            QStringList textures;
            SkinnedMesh* skinnedMesh = nullptr;
            AnimFile* animations = nullptr;
            StaticMesh* staticMesh = nullptr;
            const Clock::time_point importStart = Clock::now();
            if (skinned)
                ImportSkinnedMesh(path, kKmatPath, flags, &textures, &skinnedMesh, &animations);
            else
                staticMesh = ImportStaticMesh(path, kKmatPath, flags, &textures);
            const double seconds = Seconds(importStart);
            importTime += seconds;
            state.SetIterationTime(seconds);
            if (!skinnedMesh && !staticMesh)
                state.SkipWithError("the model does not import");
            if (animations)
                fillTime += FillTablesLike(*animations, tableBytes);
            delete skinnedMesh;
            delete animations;
            delete staticMesh;
        }
        readFirst = !readFirst;
    }
    state.counters["assimp_ms"] = benchmark::Counter(1000.0 * readTime, benchmark::Counter::kAvgIterations);
    state.counters["import_ms"] = benchmark::Counter(1000.0 * importTime, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = readTime > 0.0 ? importTime / readTime : 0.0;
    if (tableBytes > 0.0) {
        state.counters["tables_mb"] = tableBytes / (1024.0 * 1024.0);
        state.counters["tables_fill_ms"] = benchmark::Counter(1000.0 * fillTime, benchmark::Counter::kAvgIterations);
    }
}

void Register(const char* model, bool skinned)
{
    const QString path = QString::fromLatin1(kModels) + QLatin1String(model);
    if (!QFileInfo::exists(path)) {
        std::fprintf(stderr, "skipped, not installed: %s\n", qPrintable(path));
        return;
    }
    const std::string name = std::string(skinned ? "ImportSkinned/" : "ImportStatic/") + model;
    benchmark::RegisterBenchmark(name.c_str(), ImportModel, path, skinned)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->MinTime(0.3);
}

} // namespace

int main(int argc, char** argv)
{
    for (const char* model : kSkinnedModels)
        Register(model, true);
    for (const char* model : kStaticModels)
        Register(model, false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
