// Reading and writing a large animation file and a large static mesh, beside a raw
// QFile::readAll of the same file as the baseline. Figures are in bytes per second.

#include "documents/animfile.h"
#include "documents/staticmesh.h"

#include <QBuffer>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// One temporary directory for the whole run, made on the first call and removed with its contents
// when the program ends. The generated inputs and the written copies share it, so their file names
// must differ.
QTemporaryDir& Folder()
{
    static QTemporaryDir dir;
    return dir;
}

// 200 animations of 128 bones and 60 frames, each bone driven by a translation and a
// rotation table of its own.
const QString& LargeAnimPath()
{
    // The initialiser runs only on the first call, so the file is built and written once. Later
    // calls, including the library's repeated runs to settle the iteration count, get the same
    // path.
    static const QString path = [] {
        AnimFile anim;
        for (int b = 0; b < 200; ++b) {
            AnimBlock* block = new AnimBlock();
            anim.blocks.append(block);
            block->animID = b;
            // Every one of a block's 60 frame values is the same: block 5 holds 0.05 sixty times.
            block->frames = QVector<float>(60, 0.01f * b);
            for (int n = 0; n < 128; ++n) {
                AnimNode* node = new AnimNode();
                // Each pass appends one translation table and one rotation table, so node n's
                // tables land at position n and these indices match them. Appending a table
                // elsewhere in the loop would break that.
                node->translationIndex = quint16(n);
                node->rotationIndex = quint16(n);
                block->nodes.append(node);
                QVector<QVector3D> translations(60);
                QVector<QVector4D> rotations(60);
                for (int f = 0; f < 60; ++f) {
                    translations[f] = QVector3D(n, f, b);
                    // A sine and cosine of the same angle keep the four components at unit length,
                    // and the value changes from frame to frame.
                    rotations[f] = QVector4D(0, std::sin(f * 0.1f), 0, std::cos(f * 0.1f));
                }
                block->translations.append(translations);
                block->rotations.append(rotations);
            }
            for (int a = 0; a < 4; ++a)
                block->actions.append(new AnimAction());
        }
        const QString file = Folder().filePath(QStringLiteral("large.anim"));
        // Write returns true on failure. Ending the program here means no benchmark gets the path
        // of an incomplete file.
        if (anim.Write(file))
            qFatal("cannot write the large animation file");
        return file;
    }();
    return path;
}

// 65,000 vertices and 100,000 triangles in 8 surfaces.
const QString& LargeStaticPath()
{
    static const QString path = [] {
        StaticMesh mesh;
        for (int v = 0; v < 65000; ++v) {
            StaticVertex* vertex = new StaticVertex();
            // The vertices form a grid 256 columns wide, with integer division giving the row:
            // vertex 300 is at column 44, row 1, and the last one, 64999, at column 231, row 253.
            vertex->position = QVector3D(v % 256, v / 256, 0.5f);
            vertex->uv = QVector2D((v % 256) / 256.0f, (v / 256) / 256.0f);
            vertex->normal = QVector3D(0, 0, 1);
            mesh.vertices.append(vertex);
        }
        for (int s = 0; s < 8; ++s) {
            MeshSurface* surface = new MeshSurface();
            surface->material = QStringLiteral("models/large/surface_%1").arg(s);
            for (int t = 0; t < 12500; ++t) {
                // The 100,000 triangles outnumber the vertices, so the start wraps: surface 5,
                // triangle 2498 gives 62500 + 2498 = 64998, which becomes 0. The largest start is
                // 64997, whose third corner is 64999, the last vertex, and still fits in a
                // quint16.
                const int first = (s * 12500 + t) % 64998;
                for (int corner = 0; corner < 3; ++corner)
                    surface->indices.append(new IndexCell(quint16(first + corner)));
            }
            mesh.surfaces.append(surface);
        }
        const QString file = Folder().filePath(QStringLiteral("large.staticmesh"));
        if (mesh.Write(file))
            qFatal("cannot write the large static mesh");
        return file;
    }();
    return path;
}

// Call this after the timing loop, when the iteration count is final. The size of the input file
// counts as the bytes of one iteration, for the writes too.
void SetBytes(benchmark::State& state, const QString& path)
{
    state.SetBytesProcessed(qint64(state.iterations()) * QFile(path).size());
}

void RawRead(benchmark::State& state, const QString& path)
{
    for (auto _ : state) {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        benchmark::DoNotOptimize(file.readAll());
    }
    SetBytes(state, path);
}

// The disk's share of a save: the same bytes through a committed QSaveFile.
void RawWrite(benchmark::State& state, const QString& path)
{
    QFile source(path);
    source.open(QIODevice::ReadOnly);
    // Loaded before the loop, so the timed part is the save alone.
    const QByteArray bytes = source.readAll();
    const QString target = Folder().filePath(QStringLiteral("raw-written"));
    for (auto _ : state) {
        QSaveFile file(target);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        // QSaveFile writes to a temporary file and replaces the target only on commit; without it
        // the bytes would be discarded.
        if (!file.commit())
            state.SkipWithError("commit failed");
    }
    SetBytes(state, path);
}

// Reading includes making the document's records; deleting them again when the
// document is closed is timed on its own.
template <class Document>
void Read(benchmark::State& state, const QString& path)
{
    for (auto _ : state) {
        // On the heap so that the delete can sit between PauseTiming and ResumeTiming; a local
        // would be destroyed with the timer running.
        auto* document = new Document();
        if (document->Read(path))
            state.SkipWithError("read failed");
        state.PauseTiming();
        delete document;
        state.ResumeTiming();
    }
    SetBytes(state, path);
}

// The document is a local here, so its destructor runs inside the timed iteration. The difference
// from Read is the cost of freeing the records.
template <class Document>
void ReadAndDelete(benchmark::State& state, const QString& path)
{
    for (auto _ : state) {
        Document document;
        if (document.Read(path))
            state.SkipWithError("read failed");
    }
    SetBytes(state, path);
}

template <class Document>
void Write(benchmark::State& state, const QString& path)
{
    // Read once before the loop, so every iteration writes the same document and replaces the
    // previous copy.
    Document document;
    if (document.Read(path))
        state.SkipWithError("read failed");
    const QString target = Folder().filePath(QStringLiteral("written"));
    for (auto _ : state) {
        if (document.Write(target))
            state.SkipWithError("write failed");
    }
    SetBytes(state, path);
}

// Encoding alone: the whole file into memory, without the disk and the save-file's sync.
template <class Document>
void WriteToMemory(benchmark::State& state, const QString& path)
{
    Document document;
    if (document.Read(path))
        state.SkipWithError("read failed");
    for (auto _ : state) {
        // A new buffer each time, so every iteration starts empty and pays for growing the memory.
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        if (document.Write(&buffer))
            state.SkipWithError("write failed");
    }
    SetBytes(state, path);
}

// The path argument is evaluated before the call, so building the input file on first use stays
// outside the timing loop.
void BM_AnimRawRead(benchmark::State& state) { RawRead(state, LargeAnimPath()); }
void BM_AnimRawWrite(benchmark::State& state) { RawWrite(state, LargeAnimPath()); }
void BM_AnimRead(benchmark::State& state) { Read<AnimFile>(state, LargeAnimPath()); }
void BM_AnimWrite(benchmark::State& state) { Write<AnimFile>(state, LargeAnimPath()); }
void BM_AnimWriteToMemory(benchmark::State& state) { WriteToMemory<AnimFile>(state, LargeAnimPath()); }
void BM_StaticRawRead(benchmark::State& state) { RawRead(state, LargeStaticPath()); }
void BM_StaticRawWrite(benchmark::State& state) { RawWrite(state, LargeStaticPath()); }
void BM_StaticRead(benchmark::State& state) { Read<StaticMesh>(state, LargeStaticPath()); }
void BM_AnimReadAndDelete(benchmark::State& state) { ReadAndDelete<AnimFile>(state, LargeAnimPath()); }
void BM_StaticReadAndDelete(benchmark::State& state) { ReadAndDelete<StaticMesh>(state, LargeStaticPath()); }
void BM_StaticWrite(benchmark::State& state) { Write<StaticMesh>(state, LargeStaticPath()); }
void BM_StaticWriteToMemory(benchmark::State& state) { WriteToMemory<StaticMesh>(state, LargeStaticPath()); }

} // namespace

// Wall-clock time: a save waits for the disk as well.
BENCHMARK(BM_AnimRawRead)->Unit(benchmark::kMillisecond)->UseRealTime();
// Benchmarks run in the order of registration, so the raw read and write of each kind come before
// its document figures.
BENCHMARK(BM_AnimRawWrite)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_AnimRead)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_AnimReadAndDelete)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_AnimWrite)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_AnimWriteToMemory)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StaticRawRead)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StaticRawWrite)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StaticRead)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StaticReadAndDelete)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StaticWrite)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StaticWriteToMemory)->Unit(benchmark::kMillisecond)->UseRealTime();

// Supplies main, which handles the library's command-line flags and runs the registered
// benchmarks. It makes no QCoreApplication.
BENCHMARK_MAIN();
