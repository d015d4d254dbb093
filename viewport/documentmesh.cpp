/*
 * Turns a parsed mesh document into data ready for the GPU, without a GL call, and finds and reads
 * the texture of each surface. Vertices and indices are copied straight from the mesh. A texture
 * takes two steps: FindSurfaceTexture resolves the material through its .kmat into a
 * TextureSource, which holds paths and messages but no pixels, and LoadSurfaceTexture or the
 * threaded LoadSurfaceTextures decodes an image from it. Problems travel as text lines in the
 * results, and a null image marks a surface without a texture. Material and texture paths pass
 * StaysInsideFolder before they are looked up on disk.
 */
#include "viewport/documentmesh.h"

#include "documents/kmat.h"
#include "documents/skinnedmesh.h"
#include "documents/staticmesh.h"

#include <QDir>
#include <QFileInfo>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

#include <atomic>
#include <functional>

namespace {

constexpr float kBoundsStart = 999999.0f;

// boneOf supplies the one field that differs between the two vertex types, so that both share this
// loop.
template <class Vertex, class BoneOf>
QVector<GLVertex> VertexRecords(const QVector<Vertex*>& source, QVector3D& boundsMin,
                                QVector3D& boundsMax, BoneOf boneOf)
{
    // A mesh without vertices leaves the bounds inside out, min at 999999 and max at -999999, so
    // callers have to expect min above max.
    boundsMin = QVector3D(kBoundsStart, kBoundsStart, kBoundsStart);
    boundsMax = -boundsMin;
    QVector<GLVertex> vertices(source.size());
    GLVertex* record = vertices.data();
    for (const Vertex* vertex : source) {
        record->position = vertex->position;
        record->texcoord = QVector2D(vertex->uv.x(), 1.0f - vertex->uv.y());
        record->normal = vertex->normal;
        record->bone = boneOf(*vertex);
        for (int axis = 0; axis < 3; ++axis) {
            // Two separate tests, not an else: the first vertex lies below the starting min and
            // above the starting max and has to set both. A single vertex at x = 5 gives min 5 and
            // max 5.
            if (boundsMin[axis] > record->position[axis])
                boundsMin[axis] = record->position[axis];
            if (record->position[axis] > boundsMax[axis])
                boundsMax[axis] = record->position[axis];
        }
        ++record;
    }
    return vertices;
}

QString Normalised(const QString& path)
{
    QString normalised = path;
    normalised.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return normalised;
}

// Folder setting and relative path joined with one "/", as messages show them.
QString Joined(const QString& folder, const QString& relativePath)
{
    return folder.isEmpty() ? relativePath : folder + QLatin1Char('/') + relativePath;
}

QString Refused(const QString& prefix, const QString& path)
{
    return QStringLiteral("%1 Refused '%2': it leaves the mod and game folders; using blank texture instead")
        .arg(prefix, path);
}

} // namespace

QVector<GLVertex> SkinnedVertexRecords(const SkinnedMesh& mesh, QVector3D& boundsMin, QVector3D& boundsMax)
{
    return VertexRecords(mesh.vertices, boundsMin, boundsMax,
                         [](const SkinnedVertex& vertex) { return qint32(vertex.nodeIndex); });
}

QVector<GLVertex> StaticVertexRecords(const StaticMesh& mesh, QVector3D& boundsMin, QVector3D& boundsMax)
{
    return VertexRecords(mesh.vertices, boundsMin, boundsMax, [](const StaticVertex&) { return qint32(0); });
}

QVector<quint16> SurfaceIndexList(const MeshSurface& surface, int vertexCount, bool& dropped)
{
    dropped = false;
    const int count = surface.indices.size();
    QVector<quint16> indices(count);
    quint16* out = indices.data();
    IndexCell* const* cells = surface.indices.constData();
    for (int first = 0; first < count; first += 3) {
        // A leftover group of one or two indices at the end is checked and kept like a full
        // triangle; qMin stops it from reading past the list.
        const int end = qMin(first + 3, count);
        bool inside = true;
        for (int i = first; i < end; ++i) {
            // Each triangle is written at out before it is judged, and out moves on only if all
            // corners are in range, so a refused triangle is overwritten by the next one. With
            // vertexCount 4 the indices 0 1 9 1 2 3 come out as 1 2 3.
            out[i - first] = cells[i]->value;
            inside = inside && int(out[i - first]) < vertexCount;
        }
        if (inside)
            out += end - first;
        else
            dropped = true;
    }
    // The list was sized for no losses; this cuts the tail, which may still hold the indices of a
    // refused triangle.
    indices.resize(int(out - indices.constData()));
    return indices;
}

bool StaysInsideFolder(const QString& relativePath)
{
    const QString path = Normalised(relativePath);
    if (path.isEmpty() || path.startsWith(QLatin1Char('/')))
        return false;
    // Catches C:/foo and also C:foo, which has no leading slash to give it away.
    if (path.size() >= 2 && path[1] == QLatin1Char(':'))
        return false;
    const QStringList parts = path.split(QLatin1Char('/'));
    // Whole parts are compared, so a file name such as foo..bar passes.
    return !parts.contains(QStringLiteral(".."));
}

QString FindInFolder(const QString& folder, const QString& relativePath)
{
    if (folder.isEmpty() || !StaysInsideFolder(relativePath))
        return QString();
    QString found = folder;
    const QStringList parts = Normalised(relativePath).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        if (part == QLatin1String("."))
            continue;
        const QString exact = found + QLatin1Char('/') + part;
        // The spelling as written wins over other matches, and the folder is listed only when it
        // is missing.
        if (QFileInfo::exists(exact)) {
            found = exact;
            continue;
        }
        // Hidden and system entries take part too. Sorting by name settles which entry wins when
        // several differ only in case.
        const QStringList entries = QDir(found).entryList(QDir::AllEntries | QDir::NoDotAndDotDot
                                                          | QDir::Hidden | QDir::System, QDir::Name);
        const auto match = std::find_if(entries.begin(), entries.end(), [&part](const QString& entry) {
            return entry.compare(part, Qt::CaseInsensitive) == 0;
        });
        if (match == entries.end())
            return QString();
        found += QLatin1Char('/') + *match;
    }
    // The path may have ended at a folder, as it does for "."; only a file counts as found.
    return QFileInfo(found).isFile() ? found : QString();
}

namespace {

// The first .kmat found is used alone: the game's file does not fill in names that the mod's file
// lacks, nor does it replace a mod file that fails to read.
MaterialFiles::Read ReadMaterialFile(const QString& kmat, const QString& modFolder, const QString& gameFolder)
{
    MaterialFiles::Read read;
    QString kmatFile = FindInFolder(modFolder, kmat);
    if (kmatFile.isEmpty())
        kmatFile = FindInFolder(gameFolder, kmat);
    if (kmatFile.isEmpty())
        read.error = QStringLiteral("Unable to read .kMat file at %1")
                         .arg(Joined(modFolder.isEmpty() ? gameFolder : modFolder, kmat));
    else
        read.materials = ReadKMat(kmatFile, kmatFile, read.error);
    return read;
}

} // namespace

TextureSource FindSurfaceTexture(const QString& material, const QString& modFolder, const QString& gameFolder,
                                 const QString& prefix, MaterialFiles* files)
{
    TextureSource result;
    // materials/foo/surf_0: folder part materials/foo, material name surf_0.
    const QString path = Normalised(material);
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    const QString folderPart = slash < 0 ? QStringLiteral(".") : (slash == 0 ? QStringLiteral("/") : path.left(slash));
    const QString name = path.mid(slash + 1);
    // The source returned here has no files and no failedWarning, so the surface gets the blank
    // texture without a disk access or a message.
    if (name == QLatin1String("_white"))
        return result;

    const QString kmat = folderPart + QStringLiteral(".kmat");
    // The finished .kmat path is what gets checked. "/surf_0" has its slash at 0 and becomes
    // "/.kmat", which is refused as absolute.
    if (!StaysInsideFolder(kmat)) {
        result.warnings << Refused(prefix, material);
        return result;
    }
    // Failed reads are stored as well, so a missing .kmat is searched for once. The key is the
    // path without its folders, which is why one MaterialFiles must serve a single pair of mod and
    // game folders.
    MaterialFiles::Read read;
    if (!files)
        read = ReadMaterialFile(kmat, modFolder, gameFolder);
    else if (const auto known = files->byPath.constFind(kmat); known != files->byPath.constEnd())
        read = *known;
    else
        read = files->byPath[kmat] = ReadMaterialFile(kmat, modFolder, gameFolder);
    // Every surface of a file that failed reports it, as when each read it alone.
    if (!read.error.isEmpty())
        result.errors << QStringLiteral("%1 %2").arg(prefix, read.error);

    const MaterialMap& materials = read.materials;
    const auto entry = materials.constFind(name);
    // A name that the .kmat does not list adds no message of its own. After a failed search for
    // the file the map is empty, so the error above is then the only line.
    if (entry == materials.constEnd() || *entry == QLatin1String("_white"))
        return result;
    const QString texture = *entry;
    if (!StaysInsideFolder(texture)) {
        result.warnings << Refused(prefix, texture);
        return result;
    }
    // Both hits are kept, so the game's copy can stand in when the mod's image does not decode.
    for (const QString& folder : {modFolder, gameFolder}) {
        const QString file = FindInFolder(folder, texture);
        if (!file.isEmpty())
            result.files << file;
    }
    // Set even when neither folder has the file: with files empty, this line is what reports the
    // missing texture.
    result.failedWarning = QStringLiteral("%1 Failed to load texture '%2' using blank texture instead")
                               .arg(prefix, Joined(gameFolder, texture));
    return result;
}

SurfaceTexture LoadSurfaceTexture(const TextureSource& source)
{
    SurfaceTexture result;
    result.errors = source.errors;
    result.warnings = source.warnings;
    for (const QString& file : source.files) {
        result.image = QImage(file);
        if (!result.image.isNull()) {
            result.path = file;
            return result;
        }
    }
    if (!source.failedWarning.isEmpty())
        result.warnings << source.failedWarning;
    return result;
}

SurfaceTexture LookUpSurfaceTexture(const QString& material, const QString& modFolder,
                                    const QString& gameFolder, const QString& prefix,
                                    MaterialFiles* files)
{
    return LoadSurfaceTexture(FindSurfaceTexture(material, modFolder, gameFolder, prefix, files));
}

namespace {

// Calls work(i) for every i below count, on as many threads of the global pool as are
// free and on the calling thread, and returns when all calls are done.
void ForEachConcurrently(int count, const std::function<void(int)>& work)
{
    // Hands out the indices: each fetch_add yields a different one, so no item runs twice, and a
    // thread stops once it draws count or more.
    std::atomic<int> next{0};
    const auto drain = [&next, count, &work] {
        for (int i = next.fetch_add(1); i < count; i = next.fetch_add(1))
            work(i);
    };
    QThreadPool* pool = QThreadPool::globalInstance();
    QSemaphore finished;
    // The calling thread is a worker too, hence helpers + 1 < count: four items start at most
    // three helpers, a single item none.
    int helpers = 0;
    // Only helpers that start at once: one waiting in the queue could not be waited for.
    while (helpers + 1 < count && pool->tryStart([&drain, &finished] {
        drain();
        finished.release();
    }))
        ++helpers;
    drain();
    // The helpers use drain, next and finished by reference, all on this stack frame, so the
    // function may not return before each helper has released once.
    finished.acquire(helpers);
}

} // namespace

void LoadSurfaceTextures(const QVector<TextureSource>& sources,
                         const std::function<void(int, const SurfaceTexture&)>& take)
{
    // A stretch of surfaces at a time, with as many distinct reads as there are threads,
    // so that only that many images and chains are held at once.
    const int readsAtOnce = qMax(2, QThread::idealThreadCount());
    for (int first = 0; first < sources.size();) {
        QHash<QStringList, int> readOf;
        QVector<int> reads;
        QVector<TextureSource> distinct;
        int end = first;
        for (; end < sources.size(); ++end) {
            // A file list already met in this stretch costs no new read, so only a new list can
            // end the stretch. With readsAtOnce 2 and the lists A B A C, the first three sources
            // form a stretch with reads 0 1 0, and C opens the next.
            auto known = readOf.constFind(sources[end].files);
            if (known == readOf.constEnd()) {
                if (distinct.size() == readsAtOnce)
                    break;
                // The insert comes before the append, so distinct.size() is the index the new
                // entry is about to get.
                known = readOf.insert(sources[end].files, distinct.size());
                // Only the file list is copied. Messages belong to the single surface and are put
                // back for each one after the shared read.
                TextureSource files;
                files.files = sources[end].files;
                distinct.append(files);
            }
            reads.append(*known);
        }
        QVector<SurfaceTexture> loaded(distinct.size());
        ForEachConcurrently(distinct.size(), [&distinct, &loaded](int i) {
            // Each call writes a different element, and loaded keeps its size while the threads
            // run, so no lock is needed.
            loaded[i] = LoadSurfaceTexture(distinct[i]);
            loaded[i].chain = MipChain(loaded[i].image);
        });
        for (int i = first; i < end; ++i) {
            SurfaceTexture texture = loaded[reads[i - first]];
            texture.errors = sources[i].errors;
            texture.warnings = sources[i].warnings;
            if (texture.image.isNull() && !sources[i].failedWarning.isEmpty())
                texture.warnings << sources[i].failedWarning;
            // Runs on the calling thread, after the stretch is read, so take can create GL objects
            // in a context that is current there.
            take(i, texture);
        }
        first = end;
    }
}

namespace {

// The rounded per-channel mean of four texels of four 8-bit channels: the channels are
// summed two at a time in 16-bit lanes of one word.
inline quint32 MeanOfFour(quint32 a, quint32 b, quint32 c, quint32 d)
{
    constexpr quint32 kLanes = 0x00FF00FF;
    constexpr quint32 kHalf = 0x00020002;
    // Four bytes and the rounding half add up to at most 4 * 255 + 2 = 1022, so no lane carries
    // into its neighbour. The half rounds to nearest: 1, 2, 2, 2 sum to 7, and (7 + 2) >> 2 is 2.
    const quint32 even = (a & kLanes) + (b & kLanes) + (c & kLanes) + (d & kLanes) + kHalf;
    const quint32 odd = ((a >> 8) & kLanes) + ((b >> 8) & kLanes) + ((c >> 8) & kLanes) + ((d >> 8) & kLanes) + kHalf;
    // The shift pushes the two lowest bits of the upper lane into the top of the lower one; the
    // mask removes them.
    return ((even >> 2) & kLanes) | (((odd >> 2) & kLanes) << 8);
}

// The next level of a mip chain of an RGBA8888 image.
QImage HalvedImage(const QImage& image)
{
    const int width = qMax(1, image.width() / 2);
    const int height = qMax(1, image.height() / 2);
    QImage halved(width, height, image.format());
    // An odd last row or column is averaged with itself.
    const int lastX = image.width() - 1;
    const int lastY = image.height() - 1;
    for (int y = 0; y < height; ++y) {
        const auto* top = reinterpret_cast<const quint32*>(image.constScanLine(qMin(2 * y, lastY)));
        const auto* bottom = reinterpret_cast<const quint32*>(image.constScanLine(qMin(2 * y + 1, lastY)));
        auto* out = reinterpret_cast<quint32*>(halved.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // The clamp takes effect once a side has shrunk to 1: 2 * x + 1 would then name a
            // column past the only one, so column 0 is read twice.
            const int left = qMin(2 * x, lastX);
            const int right = qMin(2 * x + 1, lastX);
            out[x] = MeanOfFour(top[left], top[right], bottom[left], bottom[right]);
        }
    }
    return halved;
}

} // namespace

QVector<QImage> MipChain(const QImage& image)
{
    QVector<QImage> chain;
    if (image.isNull())
        return chain;
    // This format has one 32-bit word per texel and no row padding, which both HalvedImage and the
    // upload in GLMesh::CreateTexture rely on.
    chain.append(image.convertToFormat(QImage::Format_RGBA8888));
    // Goes on until both sides are 1: 8 x 2 is followed by 4 x 1, 2 x 1 and 1 x 1, four levels in
    // all.
    while (chain.last().width() > 1 || chain.last().height() > 1)
        chain.append(HalvedImage(chain.last()));
    return chain;
}
