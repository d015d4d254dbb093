#pragma once
// Large documents for the viewport and life cycle benchmarks, laid out like a real mesh, their textures,
// and the start-up they share: the program's surface format, its organisation and
// application names and settings in a temporary folder.

#include "documents/animfile.h"
#include "documents/meshsurface.h"
#include "documents/skinnedmesh.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QQuaternion>
#include <QSettings>
#include <QSurfaceFormat>
#include <QTemporaryDir>
#include <QVariant>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace vt::bench {

// Bones as a binary tree: bone b's children are 2b + 1 and 2b + 2.
inline void AddBoneTree(SkinnedMesh& mesh, int bones)
{
    for (int b = 0; b < bones; ++b) {
        auto* node = new SkinnedMeshNode;
        for (int child : {2 * b + 1, 2 * b + 2})
            if (child < bones)
                node->childNodes.append(new IndexCell(quint16(child)));
        mesh.nodes.append(node);
    }
}

// A wall of vertices, 250 to a row two units apart. As in a real mesh, neighbouring
// vertices follow the same bone: each bone has a band of rows of its own.
constexpr int kRow = 250;
inline void AddVertices(SkinnedMesh& mesh, int count, int bones)
{
    for (int v = 0; v < count; ++v) {
        auto* vertex = new SkinnedVertex;
        vertex->position = QVector3D(float(v % kRow) * 2 - kRow, 300, float(v / kRow) * 2);
        vertex->uv = QVector2D(float(v % kRow) / kRow, float(v / kRow) / kRow);
        vertex->nodeIndex = quint16(qint64(v) * bones / count);
        mesh.vertices.append(vertex);
    }
}

// `triangles` small triangles of neighbouring vertices in `surfaces` surfaces named
// materials/big/surf_<n>; as in a real mesh, each surface is one stretch of the wall.
inline void AddSurfaces(SkinnedMesh& mesh, int surfaces, int triangles)
{
    const int vertices = mesh.vertices.size();
    QVector<MeshSurface*> made;
    for (int s = 0; s < surfaces; ++s) {
        made.append(new MeshSurface);
        made.last()->material = QStringLiteral("materials/big/surf_%1").arg(s);
        mesh.surfaces.append(made.last());
    }
    int done = 0;
    for (int v = 0; done < triangles && v + kRow + 1 < vertices; ++v) {
        if (v % kRow == kRow - 1)
            continue;
        for (const auto& corners : {std::array<int, 3>{v, v + 1, v + kRow}, std::array<int, 3>{v + 1, v + kRow + 1, v + kRow}}) {
            if (done == triangles)
                break;
            MeshSurface* surface = made[int(qint64(done++) * surfaces / triangles)];
            for (int corner : corners)
                surface->indices.append(new IndexCell(quint16(corner)));
        }
    }
}

// A mod folder, set as both folders in the settings while it lives, with a 256 x 256
// texture for each of `surfaces` surfaces named as AddSurfaces names them, found through
// materials/big.kmat.
class TexturedFolder
{
public:
    explicit TexturedFolder(int surfaces)
        : gamePath_(QSettings().value(QStringLiteral("GamePath")))
        , outputDir_(QSettings().value(QStringLiteral("OutputDir")))
    {
        QDir().mkpath(folder_.filePath(QStringLiteral("textures")));
        QDir().mkpath(folder_.filePath(QStringLiteral("materials")));
        QByteArray kmat;
        for (int s = 0; s < surfaces; ++s) {
            const QString texture = QStringLiteral("textures/surface%1.png").arg(s);
            QImage image(256, 256, QImage::Format_RGB32);
            image.fill(QColor::fromHsv(s * 40, 200, 200));
            image.save(folder_.filePath(texture));
            kmat += "material surf_" + QByteArray::number(s) + " {\n\tsampler \"diffuse\" 0 \""
                + texture.toLatin1() + "\" {\n\t}\n}\n";
        }
        QFile file(folder_.filePath(QStringLiteral("materials/big.kmat")));
        if (file.open(QIODevice::WriteOnly))
            file.write(kmat);
        QSettings().setValue(QStringLiteral("OutputDir"), folder_.path());
        QSettings().setValue(QStringLiteral("GamePath"), folder_.path());
    }
    // The folders of the run again, so that a later window finds its folders.
    ~TexturedFolder()
    {
        QSettings().setValue(QStringLiteral("GamePath"), gamePath_);
        QSettings().setValue(QStringLiteral("OutputDir"), outputDir_);
    }
    TexturedFolder(const TexturedFolder&) = delete;
    TexturedFolder& operator=(const TexturedFolder&) = delete;

    QString path() const { return folder_.path(); }
    QString filePath(const QString& name) const { return folder_.filePath(name); }

private:
    QVariant gamePath_;
    QVariant outputDir_;
    QTemporaryDir folder_;
};

// The median of per-frame (or per-build) times.
inline double Median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    const auto middle = values.begin() + std::ptrdiff_t(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// A block of `frames` frames that drives every bone by a translation and a rotation table.
inline AnimBlock* AnimatedBlock(int bones, int frames)
{
    auto* block = new AnimBlock;
    block->speed = 30;
    block->frames = QVector<float>(frames, 0.01f);
    for (int b = 0; b < bones; ++b) {
        auto* node = new AnimNode;
        node->initialTranslation = QVector3D(0, 0, 1);
        node->translationIndex = quint16(b);
        node->rotationIndex = quint16(b);
        block->nodes.append(node);
        QVector<QVector3D> translations;
        QVector<QVector4D> rotations;
        for (int f = 0; f < frames; ++f) {
            translations.append(QVector3D(0, 0, 1 + 0.01f * float(f)));
            const QQuaternion q = QQuaternion::fromAxisAndAngle(0, 0, 1, 0.1f * float(f));
            rotations.append(QVector4D(q.x(), q.y(), q.z(), q.scalar()));
        }
        block->translations.append(translations);
        block->rotations.append(rotations);
    }
    return block;
}

constexpr int kLargeVertices = 65000;
constexpr int kLargeTriangles = 100000;
constexpr int kLargeSurfaces = 8;

// The geometry of the large skinned mesh: 65,000 vertices over the bones given (254 by
// default) and 100,000 triangles in 8 surfaces.
inline void AddLargeSkinnedMesh(SkinnedMesh& mesh, int bones = 254)
{
    AddBoneTree(mesh, bones);
    AddVertices(mesh, kLargeVertices, bones);
    AddSurfaces(mesh, kLargeSurfaces, kLargeTriangles);
}

// The large skinned mesh with each of its surfaces given its own texture, found through a
// .kmat in a mod folder that is both folders of the settings while it lives.
struct LargeSkinnedMesh
{
    explicit LargeSkinnedMesh(int bones) { AddLargeSkinnedMesh(mesh, bones); }

    TexturedFolder folder{kLargeSurfaces};
    SkinnedMesh mesh;
};

// One T for the whole run, made when first asked for and deleted before the
// application object is (a window must go while the application still exists).
template <class T> T& RunWide()
{
    static T* object = nullptr;
    if (!object) {
        object = new T;
        qAddPostRoutine([] {
            delete object;
            object = nullptr;
        });
    }
    return *object;
}

inline int RunBenchmarks(int argc, char** argv)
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
    // Both folders exist, so the window's start-up check opens no box during a run.
    const QDir folders(settings.path());
    for (const char* key : {"GamePath", "OutputDir"}) {
        folders.mkpath(QLatin1String(key));
        QSettings().setValue(QLatin1String(key), folders.filePath(QLatin1String(key)));
    }
    // No update check from a benchmark run: it would go out to the update address.
    QSettings().setValue(QStringLiteral("Updates"), false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}

} // namespace vt::bench
