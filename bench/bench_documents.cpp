// Reading and writing large documents, in MB/s of file (wall-clock time), beside a raw
// QFile::readAll of the same file as the baseline. Each document kind adds a fixture (a
// builder of its large document, written once into the run's folder) and registers the
// benchmarks below for it with VT_DOCUMENT_BENCHMARKS.
//
// The run's folder is in memory (/dev/shm) where there is one, so that the figures are
// the editor's own work; the save-file's commit syncs the file to its disk, and
// WriteDocumentToDisk shows what that adds on the disk of the temporary folder.

#include "documents/animfile.h"
#include "documents/skinnedmesh.h"
#include "documents/staticmesh.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <cmath>
#include <functional>
#include <memory>

namespace {

// The run's folder for fixture files and written copies.
const QTemporaryDir& BenchFolder()
{
    static const QTemporaryDir folder(QDir(QStringLiteral("/dev/shm")).exists()
                                          ? QStringLiteral("/dev/shm/vantorel-bench-XXXXXX")
                                          : QDir::tempPath() + QStringLiteral("/vantorel-bench-XXXXXX"));
    return folder;
}

// A folder on the disk of the temporary folder, for the write that includes its sync.
const QTemporaryDir& DiskFolder()
{
    static const QTemporaryDir folder;
    return folder;
}

// A large document's file, written once into the run's folder, with how to read it
// into a new document and how to write the document again.
struct Fixture
{
    QString path;
    qint64 bytes = 0;
    std::function<bool(benchmark::State&)> read; // true on failure, like the readers
    std::function<bool(const QString&)> write;  // true on failure, like the writers
};

template <class Document>
Fixture MakeFixture(const QString& name, void (*build)(Document&))
{
    const auto document = std::make_shared<Document>();
    build(*document);
    Fixture fixture;
    fixture.path = BenchFolder().filePath(name);
    if (document->Write(fixture.path))
        qFatal("cannot write the fixture %s", qPrintable(fixture.path));
    fixture.bytes = QFileInfo(fixture.path).size();
    fixture.read = [path = fixture.path](benchmark::State& state) {
        // Like opening a file: into a new temporary document. Only the read is timed, not
        // making the document nor destroying it afterwards.
        state.PauseTiming();
        auto read = std::make_unique<Document>();
        state.ResumeTiming();
        const bool failed = read->Read(path);
        state.PauseTiming();
        read.reset();
        state.ResumeTiming();
        return failed;
    };
    fixture.write = [document](const QString& path) { return document->Write(path); };
    return fixture;
}

using FixtureSource = const Fixture& (*)();

void RawReadAll(benchmark::State& state, FixtureSource source)
{
    const Fixture& fixture = source();
    for (auto _ : state) {
        QFile file(fixture.path);
        if (!file.open(QIODevice::ReadOnly))
            state.SkipWithError("cannot open the fixture");
        QByteArray bytes = file.readAll();
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(state.iterations() * fixture.bytes);
}

void ReadDocument(benchmark::State& state, FixtureSource source)
{
    const Fixture& fixture = source();
    for (auto _ : state) {
        if (fixture.read(state))
            state.SkipWithError("the fixture does not read");
    }
    state.SetBytesProcessed(state.iterations() * fixture.bytes);
}

void WriteInto(benchmark::State& state, const Fixture& fixture, const QTemporaryDir& folder)
{
    const QString path = folder.filePath(QFileInfo(fixture.path).fileName() + QStringLiteral(".written"));
    for (auto _ : state) {
        if (fixture.write(path))
            state.SkipWithError("the fixture does not write");
    }
    state.SetBytesProcessed(state.iterations() * fixture.bytes);
}

void WriteDocument(benchmark::State& state, FixtureSource source)
{
    WriteInto(state, source(), BenchFolder());
}

void WriteDocumentToDisk(benchmark::State& state, FixtureSource source)
{
    WriteInto(state, source(), DiskFolder());
}

// The raw read baseline, the document read and the document writes of one fixture.
#define VT_DOCUMENT_BENCHMARK(function, kind, source) \
    BENCHMARK_CAPTURE(function, kind, source)->Unit(benchmark::kMillisecond)->UseRealTime()
#define VT_DOCUMENT_BENCHMARKS(kind, source)              \
    VT_DOCUMENT_BENCHMARK(RawReadAll, kind, source);      \
    VT_DOCUMENT_BENCHMARK(ReadDocument, kind, source);    \
    VT_DOCUMENT_BENCHMARK(WriteDocument, kind, source);   \
    VT_DOCUMENT_BENCHMARK(WriteDocumentToDisk, kind, source)

// About 65,000 vertices, 100,000 triangles in 8 surfaces and 128 bones in a binary tree.
void BuildLargeSkinnedMesh(SkinnedMesh& mesh)
{
    const int boneCount = 128;
    const int vertexCount = 65000;
    const int surfaceCount = 8;
    const int trianglesPerSurface = 100000 / surfaceCount;
    for (int bone = 0; bone < boneCount; ++bone) {
        auto* node = new SkinnedMeshNode();
        node->parentNode = bone == 0 ? 0xFF : quint8((bone - 1) / 2);
        for (int child = 2 * bone + 1; child <= 2 * bone + 2 && child < boneCount; ++child)
            node->childNodes.append(new IndexCell(quint16(child)));
        node->symbolFlags = qint8(bone);
        mesh.nodes.append(node);
    }
    for (int point = 0; point < 16; ++point) {
        auto* hotPoint = new HotPoint();
        hotPoint->origin = QVector3D(point, 0.5f * point, 1.0f);
        hotPoint->nodeId = quint16(point * 8);
        mesh.hotPoints.append(hotPoint);
    }
    for (int vertex = 0; vertex < vertexCount; ++vertex) {
        auto* record = new SkinnedVertex();
        const float t = float(vertex) / vertexCount;
        record->position = QVector3D(t * 10.0f, 1.0f - t, t * t);
        record->uv = QVector2D(t, 1.0f - t);
        record->normal = QVector3D(0.0f, 0.6f, 0.8f);
        record->nodeIndex = quint16(vertex % boneCount);
        mesh.vertices.append(record);
    }
    for (int surface = 0; surface < surfaceCount; ++surface) {
        auto* record = new MeshSurface();
        record->material = QStringLiteral("textures/creature/skin%1.png").arg(surface);
        for (int triangle = 0; triangle < trianglesPerSurface; ++triangle) {
            const int first = (surface * trianglesPerSurface + triangle) % (vertexCount - 2);
            for (int corner = 0; corner < 3; ++corner)
                record->indices.append(new IndexCell(quint16(first + corner)));
        }
        mesh.surfaces.append(record);
    }
}

const Fixture& LargeSkinnedMesh()
{
    static const Fixture fixture = MakeFixture(QStringLiteral("large.skinnedmesh"), BuildLargeSkinnedMesh);
    return fixture;
}

// 200 animations of 128 bones and 60 frames, each bone driven by a translation and a
// rotation table of its own, with a few key frame actions.
void BuildLargeAnimation(AnimFile& anim)
{
    const int blockCount = 200;
    const int boneCount = 128;
    const int frameCount = 60;
    for (int b = 0; b < blockCount; ++b) {
        auto* block = new AnimBlock();
        block->animID = b;
        block->frames = QVector<float>(frameCount, 0.01f * b);
        for (int bone = 0; bone < boneCount; ++bone) {
            auto* node = new AnimNode();
            node->translationIndex = quint16(bone);
            node->rotationIndex = quint16(bone);
            block->nodes.append(node);
            QVector<QVector3D> translations(frameCount);
            QVector<QVector4D> rotations(frameCount);
            for (int frame = 0; frame < frameCount; ++frame) {
                translations[frame] = QVector3D(bone, frame, b);
                rotations[frame] = QVector4D(0.0f, std::sin(frame * 0.1f), 0.0f, std::cos(frame * 0.1f));
            }
            block->translations.append(translations);
            block->rotations.append(rotations);
        }
        for (int action = 0; action < 4; ++action)
            block->actions.append(new AnimAction());
        anim.blocks.append(block);
    }
}

const Fixture& LargeAnimation()
{
    static const Fixture fixture = MakeFixture(QStringLiteral("large.anim"), BuildLargeAnimation);
    return fixture;
}

// 65,000 vertices and 100,000 triangles in 8 surfaces.
void BuildLargeStaticMesh(StaticMesh& mesh)
{
    const int vertexCount = 65000;
    const int surfaceCount = 8;
    const int trianglesPerSurface = 100000 / surfaceCount;
    for (int vertex = 0; vertex < vertexCount; ++vertex) {
        auto* record = new StaticVertex();
        const float t = float(vertex) / vertexCount;
        record->position = QVector3D(t * 10.0f, 1.0f - t, t * t);
        record->uv = QVector2D(t, 1.0f - t);
        record->normal = QVector3D(0.0f, 0.6f, 0.8f);
        mesh.vertices.append(record);
    }
    for (int surface = 0; surface < surfaceCount; ++surface) {
        auto* record = new MeshSurface();
        record->material = QStringLiteral("models/scenery/rock%1").arg(surface);
        for (int triangle = 0; triangle < trianglesPerSurface; ++triangle) {
            const int first = (surface * trianglesPerSurface + triangle) % (vertexCount - 2);
            for (int corner = 0; corner < 3; ++corner)
                record->indices.append(new IndexCell(quint16(first + corner)));
        }
        mesh.surfaces.append(record);
    }
}

const Fixture& LargeStaticMesh()
{
    static const Fixture fixture = MakeFixture(QStringLiteral("large.staticmesh"), BuildLargeStaticMesh);
    return fixture;
}

} // namespace

VT_DOCUMENT_BENCHMARKS(skinnedmesh, LargeSkinnedMesh);
VT_DOCUMENT_BENCHMARKS(anim, LargeAnimation);
VT_DOCUMENT_BENCHMARKS(staticmesh, LargeStaticMesh);

BENCHMARK_MAIN();
