#include "viewport/documentmesh.h"

#include "documents/kmat.h"
#include "documents/skinnedmesh.h"
#include "documents/staticmesh.h"

#include <QDir>
#include <QFileInfo>

namespace {

constexpr float kBoundsStart = 999999.0f;

template <class Vertex, class BoneOf>
QVector<GLVertex> VertexRecords(const QVector<Vertex*>& source, QVector3D& boundsMin,
                                QVector3D& boundsMax, BoneOf boneOf)
{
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
        const int end = qMin(first + 3, count);
        bool inside = true;
        for (int i = first; i < end; ++i) {
            out[i - first] = cells[i]->value;
            inside = inside && int(out[i - first]) < vertexCount;
        }
        if (inside)
            out += end - first;
        else
            dropped = true;
    }
    indices.resize(int(out - indices.constData()));
    return indices;
}

bool StaysInsideFolder(const QString& relativePath)
{
    const QString path = Normalised(relativePath);
    if (path.isEmpty() || path.startsWith(QLatin1Char('/')))
        return false;
    if (path.size() >= 2 && path[1] == QLatin1Char(':'))
        return false;
    const QStringList parts = path.split(QLatin1Char('/'));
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
        if (QFileInfo::exists(exact)) {
            found = exact;
            continue;
        }
        const QStringList entries = QDir(found).entryList(QDir::AllEntries | QDir::NoDotAndDotDot
                                                          | QDir::Hidden | QDir::System, QDir::Name);
        const auto match = std::find_if(entries.begin(), entries.end(), [&part](const QString& entry) {
            return entry.compare(part, Qt::CaseInsensitive) == 0;
        });
        if (match == entries.end())
            return QString();
        found += QLatin1Char('/') + *match;
    }
    return QFileInfo(found).isFile() ? found : QString();
}

namespace {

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

SurfaceTexture LookUpSurfaceTexture(const QString& material, const QString& modFolder,
                                    const QString& gameFolder, const QString& prefix,
                                    MaterialFiles* files)
{
    SurfaceTexture result;
    // materials/foo/surf_0: folder part materials/foo, material name surf_0.
    const QString path = Normalised(material);
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    const QString folderPart = slash < 0 ? QStringLiteral(".") : (slash == 0 ? QStringLiteral("/") : path.left(slash));
    const QString name = path.mid(slash + 1);
    if (name == QLatin1String("_white"))
        return result;

    const QString kmat = folderPart + QStringLiteral(".kmat");
    if (!StaysInsideFolder(kmat)) {
        result.warnings << Refused(prefix, material);
        return result;
    }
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
    if (entry == materials.constEnd() || *entry == QLatin1String("_white"))
        return result;
    const QString texture = *entry;
    if (!StaysInsideFolder(texture)) {
        result.warnings << Refused(prefix, texture);
        return result;
    }
    for (const QString& folder : {modFolder, gameFolder}) {
        const QString file = FindInFolder(folder, texture);
        if (file.isEmpty())
            continue;
        result.image = QImage(file);
        if (!result.image.isNull()) {
            result.path = file;
            return result;
        }
    }
    result.warnings << QStringLiteral("%1 Failed to load texture '%2' using blank texture instead")
                           .arg(prefix, Joined(gameFolder, texture));
    return result;
}
