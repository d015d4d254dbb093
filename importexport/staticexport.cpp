/*
 * Writes a static mesh as an OBJ file with its textures copied beside it. Vertex indexes are
 * checked first, because the scene builder reads vertices without checking again. Each surface is
 * then traced through its .kmat file to a texture, and an assimp scene is built with one mesh and
 * one material per surface. Assimp's exporter writes into memory, and the results are saved to
 * disk only when the whole export has succeeded. Textures are copied last, under the same file
 * names that the materials refer to.
 */
#include "importexport/staticexport.h"

#include "app/mainwindow.h"
#include "documents/kmat.h"
#include "documents/staticmesh.h"
#include "importexport/importgeometry.h"
#include "viewport/documentmesh.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>

#include <assimp/Exporter.hpp>
#include <assimp/IOStream.hpp>
#include <assimp/IOSystem.hpp>
#include <assimp/scene.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>

using namespace importexport;

namespace {

const QString kPrefix = QStringLiteral("[Static Mesh Export]");
// Applied to positions only, so a vertex at 512 is exported at 2.0; normals and texture
// coordinates keep their values.
constexpr float kModelUnitsPerUnit = 1.0f / 256.0f;

// Gives paths forward slashes so that QFileInfo splits them into folder and name on every
// platform. The argument is a copy because replace edits it in place.
QString Normalised(QString path)
{
    return path.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

// The file under the mod folder, else under the game folder; empty when neither has it.
QString FindInModOrGame(const QString& relativePath, const QString& modFolder, const QString& gameFolder)
{
    const QString inMod = FindInFolder(modFolder, relativePath);
    return inMod.isEmpty() ? FindInFolder(gameFolder, relativePath) : inMod;
}

// The texture that the surface's material names in its .kmat file; "_white" for none.
QString KmatTexture(const MeshSurface& surface, const QString& modFolder, const QString& gameFolder)
{
    const QFileInfo material(Normalised(surface.material));
    if (material.fileName() == QLatin1String("_white"))
        return QStringLiteral("_white");
    // materials/mat_crate/surf_0 is surf_0 of materials/mat_crate.kmat.
    const QString kmat = material.path() + QStringLiteral(".kmat");
    const QString kmatFile = FindInModOrGame(kmat, modFolder, gameFolder);
    // The message is prepared in advance and stands when no file was found. When there is one,
    // ReadKMat receives the variable, and whatever it leaves there decides whether an error is
    // logged. Either way the export goes on.
    QString error = QStringLiteral("Unable to read .kMat file at %1/%2").arg(modFolder, kmat);
    const MaterialMap materials = kmatFile.isEmpty() ? MaterialMap() : ReadKMat(kmatFile, kmatFile, error);
    if (!error.isEmpty())
        LogError(QStringLiteral("%1 %2").arg(kPrefix, error));
    // A surface name that the file does not list gives an empty string, and so "_white".
    const QString texture = Normalised(materials.value(material.fileName()));
    return texture.isEmpty() ? QStringLiteral("_white") : texture;
}

// Takes the file name through the same SafeFileName call as FindExportTextures, so that the
// material refers to the name the copied texture gets. For textures/crate.old.tga the material is
// named from crate.old and its file from crate.old.tga. AddProperty copies the data, so the locals
// may go out of scope.
aiMaterial* ObjMaterial(const QString& texturePath)
{
    const QFileInfo texture(texturePath);
    const aiString name(SafeFileName(texture.completeBaseName()).toStdString());
    const aiString file(SafeFileName(texture.fileName()).toStdString());
    const float white[3] = {1.0f, 1.0f, 1.0f};
    auto* material = new aiMaterial();
    material->AddProperty(&name, AI_MATKEY_NAME);
    material->AddBinaryProperty(white, sizeof(white), "$clr.diffuse", 0, 0, aiPTI_Float);
    material->AddProperty(&file, AI_MATKEY_TEXTURE_DIFFUSE(0));
    return material;
}

// Gives the surface only the stretch of the shared vertex list between its lowest and highest
// index, renumbered from 0. The indexes must already have passed IndexesInRange. The caller owns
// the mesh, which in turn owns its arrays.
aiMesh* ObjMesh(const MeshSurface& surface, const StaticMesh& mesh, unsigned materialIndex)
{
    auto* out = new aiMesh();
    out->mMaterialIndex = materialIndex;
    out->mPrimitiveTypes = aiPrimitiveType_TRIANGLE;
    // Without this return, the starting values of first and last would be subtracted below and
    // wrap to an enormous slot count.
    if (surface.indices.isEmpty())
        return out;
    // The two start at the opposite ends of the range, so the first index read replaces both.
    quint16 first = 0xFFFF;
    quint16 last = 0;
    for (const IndexCell* cell : surface.indices) {
        first = qMin(first, cell->value);
        last = qMax(last, cell->value);
    }
    // Slots of vertices the surface does not use stay zero.
    const unsigned slotCount = unsigned(last - first) + 1;
    // Indexes 10, 12 and 15 give six slots: 0, 2 and 5 are filled, while 1, 3 and 4 are the unused
    // ones.
    out->mNumVertices = slotCount;
    out->mVertices = new aiVector3D[slotCount];
    out->mNormals = new aiVector3D[slotCount];
    out->mTextureCoords[0] = new aiVector3D[slotCount];
    out->mNumUVComponents[0] = 2;
    // A vertex shared by several triangles is written once per use, each time with the same values
    // to the same slot.
    for (const IndexCell* cell : surface.indices) {
        const StaticVertex& vertex = *mesh.vertices[cell->value];
        const unsigned slot = cell->value - first;
        const QVector3D position = vertex.position * kModelUnitsPerUnit;
        out->mVertices[slot] = aiVector3D(position.x(), position.y(), position.z());
        out->mNormals[slot] = aiVector3D(vertex.normal.x(), vertex.normal.y(), vertex.normal.z());
        out->mTextureCoords[0][slot] = aiVector3D(vertex.uv.x(), vertex.uv.y(), 0.0f);
    }
    // Trailing indexes that make no whole triangle give no face.
    out->mNumFaces = unsigned(surface.indices.size() / 3);
    out->mFaces = new aiFace[out->mNumFaces];
    for (unsigned f = 0; f < out->mNumFaces; ++f) {
        aiFace& face = out->mFaces[f];
        face.mNumIndices = 3;
        face.mIndices = new unsigned[3];
        for (unsigned corner = 0; corner < 3; ++corner)
            face.mIndices[corner] = surface.indices[int(3 * f + corner)]->value - first;
    }
    return out;
}

// Collects what the exporter writes, so that each file can replace the one on disk
// whole; an output in a folder that does not exist cannot be opened.
class MemoryStream : public Assimp::IOStream
{
public:
    explicit MemoryStream(QByteArray& bytes) : bytes_(bytes) {}
    size_t Read(void*, size_t, size_t) override { return 0; }
    // Overwrites from the current position and grows the buffer only past its end: 4 bytes written
    // at position 8 of 10 make it 12 long. Returns the number of elements, not bytes, as IOStream
    // expects.
    size_t Write(const void* buffer, size_t size, size_t count) override
    {
        const qint64 length = qint64(size * count);
        if (position_ + length > bytes_.size())
            bytes_.resize(int(position_ + length));
        std::memcpy(bytes_.data() + position_, buffer, size_t(length));
        position_ += length;
        return count;
    }
    aiReturn Seek(size_t offset, aiOrigin origin) override
    {
        const qint64 base = origin == aiOrigin_SET ? 0 : origin == aiOrigin_CUR ? position_ : bytes_.size();
        // The offset arrives unsigned; the cast turns a wrapped negative value back into a step
        // backwards from the current position or the end.
        const qint64 target = base + qint64(offset);
        // Refusing targets past the end keeps the position within the buffer, so a later write
        // cannot leave a gap of unset bytes.
        if (target < 0 || target > bytes_.size())
            return aiReturn_FAILURE;
        position_ = target;
        return aiReturn_SUCCESS;
    }
    size_t Tell() const override { return size_t(position_); }
    size_t FileSize() const override { return size_t(bytes_.size()); }
    void Flush() override {}

private:
    // Refers to an entry of MemoryFileSystem's map, which must outlive the stream. Entries of a
    // std::map do not move when others are added, so several streams can be open at once.
    QByteArray& bytes_;
    qint64 position_ = 0;
};

// Keeps each output under its path after its stream is closed, for WriteObj to save.
class MemoryFileSystem : public Assimp::IOSystem
{
public:
    // Knows only the outputs opened during this export, not the files on disk.
    bool Exists(const char* path) const override { return files.count(path) > 0; }
    char getOsSeparator() const override { return '/'; }
    Assimp::IOStream* Open(const char* path, const char* mode) override
    {
        if (!std::strchr(mode, 'w') || !QFileInfo(QString::fromUtf8(path)).absoluteDir().exists())
            return nullptr;
        QByteArray& bytes = files[path];
        // Opening for writing starts an empty file, so a path opened a second time loses its
        // earlier contents.
        bytes.clear();
        return new MemoryStream(bytes);
    }
    void Close(Assimp::IOStream* stream) override { delete stream; }

    std::map<std::string, QByteArray> files;
};

// Guards the vertex lookups in ObjMesh. The highest index allowed is one less than the vertex
// count, and the first one beyond it ends the check.
bool IndexesInRange(const StaticMesh& mesh)
{
    for (int s = 0; s < mesh.surfaces.size(); ++s) {
        for (const IndexCell* cell : mesh.surfaces[s]->indices) {
            if (cell->value >= mesh.vertices.size()) {
                LogError(QStringLiteral("%1 Surface %2 names vertex %3, but the mesh has %4 vertices")
                             .arg(kPrefix).arg(s).arg(cell->value).arg(mesh.vertices.size()));
                return false;
            }
        }
    }
    return true;
}

} // namespace

bool CopyTexture(const QString& source, const QString& destination)
{
    // QFile::copy does not replace an existing file but returns false, so a texture already at the
    // destination is kept and the warning is logged.
    if (QFile::copy(source, destination))
        return true;
    LogWarning(QStringLiteral("Could not copy texture from '%1' to '%2'").arg(source, destination));
    return false;
}

ExportTextures FindExportTextures(const StaticMesh& mesh, const QString& modFolder, const QString& gameFolder)
{
    ExportTextures textures;
    for (const MeshSurface* surface : mesh.surfaces) {
        const QString texture = KmatTexture(*surface, modFolder, gameFolder);
        // Appended before any of the skips below, because BuildObjScene looks textures up by
        // surface index and needs an entry for each surface.
        textures.perSurface.append(texture);
        if (texture == QLatin1String("_white"))
            continue;
        const QString file = FindInModOrGame(texture, modFolder, gameFolder);
        if (file.isEmpty()) {
            // Only the copy is skipped; the surface's material still names the texture.
            LogWarning(QStringLiteral("%1 Texture not found '%2/%3' ").arg(kPrefix, gameFolder, texture));
            continue;
        }
        // Compares the resolved source files, so surfaces that share a texture lead to a single
        // copy.
        const bool listed = std::any_of(textures.copies.cbegin(), textures.copies.cend(),
                                        [&file](const ExportTextures::Copy& copy) { return copy.source == file; });
        if (!listed)
            textures.copies.append({file, SafeFileName(QFileInfo(texture).fileName())});
    }
    return textures;
}

// Mesh i, material i and surface i belong together, so the texture list needs at least as many
// entries as there are surfaces. The aiScene destructor frees the node, materials and meshes
// allocated here.
std::unique_ptr<aiScene> BuildObjScene(const StaticMesh& mesh, const QStringList& texturePaths)
{
    auto scene = std::make_unique<aiScene>();
    const unsigned count = unsigned(mesh.surfaces.size());
    scene->mRootNode = new aiNode();
    scene->mRootNode->mNumMeshes = count;
    scene->mRootNode->mMeshes = new unsigned[count];
    scene->mNumMaterials = count;
    scene->mMaterials = new aiMaterial*[count];
    scene->mNumMeshes = count;
    scene->mMeshes = new aiMesh*[count];
    for (unsigned i = 0; i < count; ++i) {
        scene->mRootNode->mMeshes[i] = i;
        scene->mMaterials[i] = ObjMaterial(texturePaths[int(i)]);
        scene->mMeshes[i] = ObjMesh(*mesh.surfaces[int(i)], mesh, i);
    }
    return scene;
}

// Returns an empty string on success, otherwise the reason. A failed export returns before
// anything on disk is touched.
QString WriteObj(const aiScene& scene, const QString& objPath)
{
    Assimp::Exporter exporter;
    auto* files = new MemoryFileSystem();
    exporter.SetIOHandler(files); // the exporter owns it from here on
    if (exporter.Export(&scene, "obj", objPath.toUtf8().constData(), 0) != AI_SUCCESS)
        return QString::fromUtf8(exporter.GetErrorString());
    // QSaveFile writes to a temporary file and puts it in place on commit, so a failure leaves
    // that one target as it was; outputs committed earlier in the loop stay. The map belongs to
    // the exporter's handler, so this must run while the exporter exists.
    for (const auto& [path, bytes] : files->files) {
        QSaveFile file(QString::fromUtf8(path.c_str()));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
            return QStringLiteral("Could not write '%1': %2").arg(file.fileName(), file.errorString());
    }
    return QString();
}

void ExportStaticMesh(const StaticMesh& mesh, const QString& objPath, const QString& modFolder,
                      const QString& gameFolder)
{
    if (mesh.surfaces.isEmpty()) {
        LogError(QStringLiteral("%1 Mesh has no surfaces").arg(kPrefix));
        return;
    }
    if (!IndexesInRange(mesh))
        return;
    const ExportTextures textures = FindExportTextures(mesh, modFolder, gameFolder);
    const std::unique_ptr<aiScene> scene = BuildObjScene(mesh, textures.perSurface);
    const QString error = WriteObj(*scene, objPath);
    if (!error.isEmpty()) {
        LogError(QStringLiteral("%1 %2").arg(kPrefix, error));
        return;
    }
    // The materials name their textures without a folder, so the copies go next to the OBJ file. A
    // copy that fails logs a warning and the rest still follow.
    const QString folder = QFileInfo(objPath).path();
    for (const ExportTextures::Copy& copy : textures.copies)
        CopyTexture(copy.source, folder + QLatin1Char('/') + copy.name);
}

// Exports the open document, so gMainWindow and gStaticMesh must both be set. Only the last suffix
// is dropped from the document's name: crate.v2.x becomes crate.v2.obj. OutputDir serves as the
// mod folder, which is searched before GamePath.
void ExportStaticMesh(const QString& folder)
{
    const QSettings settings;
    const QString name = QFileInfo(gMainWindow->staticPath).completeBaseName();
    ExportStaticMesh(*gStaticMesh, QStringLiteral("%1/%2.obj").arg(folder, name),
                     settings.value(QStringLiteral("OutputDir")).toString(),
                     settings.value(QStringLiteral("GamePath")).toString());
}
