/*
 * Turns the materials and meshes of an assimp scene into surfaces and a texture list, and reports
 * on the console what is unfit. An ImportContext made first supplies the names; SceneFits must
 * then accept the scene, because the later steps index by its numbers unchecked.
 * MaterialsToSurfaces creates empty surfaces, the header's AppendMeshes fills them with triangles,
 * and FinishSurfaces prunes and numbers them last. Throughout, entry i of the surface list and
 * entry i of the texture list belong together.
 */
#include "importexport/importgeometry.h"

#include "app/console.h"
#include "app/mainwindow.h"

#include <QDir>
#include <QFileInfo>

#include <assimp/material.h>

Q_LOGGING_CATEGORY(lcImport, "vantorel.import", QtInfoMsg)

namespace importexport {

ImportContext MakeImportContext(const QString& kind, const QString& path, const QString& kmatPath)
{
    const QFileInfo kmat(kmatPath);
    ImportContext context;
    context.prefix = QStringLiteral("[%1 Import] '%2'").arg(kind, path);
    context.modelFolder = QFileInfo(path).absolutePath();
    // A .kmat path of "models/crate.kmat" gives "models/crate/surf_"; a relative folder stays
    // relative, unlike the model's folder above.
    context.surfaceStem = QStringLiteral("%1/%2/surf_").arg(kmat.path(), kmat.completeBaseName());
    return context;
}

void LogError(const QString& text)
{
    if (gConsole)
        gConsole->Error(text);
}

void LogWarning(const QString& text)
{
    if (gConsole)
        gConsole->Warning(text);
}

void LogInfo(const QString& text)
{
    if (gConsole)
        gConsole->Info(text);
}

QString FromAiString(const aiString& text)
{
    return QString::fromUtf8(text.data, int(text.length));
}

QString SafeFileName(const QString& name)
{
    QString safe = name;
    for (int i = 0; i < safe.size(); ++i) {
        const QChar c = safe[i];
        // ASCII ranges are compared because QChar's own letter test would also accept accented
        // letters. ".a b" becomes "_a_b".
        const bool plain = (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
                           || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
                           || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('_')
                           || c == QLatin1Char('-') || (c == QLatin1Char('.') && i > 0);
        if (!plain)
            safe[i] = QLatin1Char('_');
    }
    return safe.isEmpty() ? QStringLiteral("_") : safe;
}

QString TextureKey(const QString& modelFolder, const QString& texturePath)
{
    QString relative = texturePath;
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QFileInfo texture(modelFolder + QLatin1Char('/') + relative);
    // For folder "/m", "..\tex\Wall.01.tga" gives "/tex/Wall.01.png". Cleaning the folder lets
    // different spellings of one path compare equal, and dropping the extension gives Wall.tga and
    // Wall.bmp one key.
    return QDir::cleanPath(texture.path()) + QLatin1Char('/') + SafeFileName(texture.completeBaseName())
           + QStringLiteral(".png");
}

MeshParts PartsOf(const aiMesh& mesh)
{
    const bool hasVertices = mesh.mNumVertices > 0;
    return {mesh.mVertices && hasVertices, mesh.mNormals && hasVertices, mesh.mTextureCoords[0] && hasVertices,
            mesh.mFaces && mesh.mNumFaces > 0};
}

bool SceneFits(const aiScene& scene, const ImportContext& context, int maxVertices)
{
    // Sixty-four bits, so that adding up the 32-bit counts of many meshes does not wrap before the
    // comparison below.
    qint64 vertexCount = 0;
    for (unsigned m = 0; m < scene.mNumMeshes; ++m) {
        const aiMesh& mesh = *scene.mMeshes[m];
        if (mesh.mMaterialIndex >= scene.mNumMaterials) {
            LogError(QStringLiteral("%1 Mesh %2 uses material %3, but there are only %4 materials")
                         .arg(context.prefix).arg(m).arg(mesh.mMaterialIndex).arg(scene.mNumMaterials));
            return false;
        }
        for (unsigned f = 0; mesh.mFaces && f < mesh.mNumFaces; ++f) {
            const aiFace& face = mesh.mFaces[f];
            for (unsigned i = 0; i < face.mNumIndices; ++i) {
                if (face.mIndices[i] >= mesh.mNumVertices) {
                    LogError(QStringLiteral("%1 Mesh %2 has a face with vertex index %3, but only %4 vertices")
                                 .arg(context.prefix).arg(m).arg(face.mIndices[i]).arg(mesh.mNumVertices));
                    return false;
                }
            }
        }
        for (unsigned b = 0; mesh.mBones && b < mesh.mNumBones; ++b) {
            const aiBone& bone = *mesh.mBones[b];
            for (unsigned w = 0; bone.mWeights && w < bone.mNumWeights; ++w) {
                if (bone.mWeights[w].mVertexId >= mesh.mNumVertices) {
                    LogError(QStringLiteral("%1 Mesh %2 bone '%3' weighs vertex %4, but only %5 vertices")
                                 .arg(context.prefix).arg(m).arg(FromAiString(bone.mName))
                                 .arg(bone.mWeights[w].mVertexId).arg(mesh.mNumVertices));
                    return false;
                }
            }
        }
        // The taken meshes share one vertex list, so the sum counts: two meshes of 40,000 make
        // 80,000 and are refused at a limit of 65,536, though each fits alone.
        if (PartsOf(mesh).Taken())
            vertexCount += mesh.mNumVertices;
    }
    if (vertexCount > maxVertices) {
        LogError(QStringLiteral("%1 has %2 vertices, but the mesh can hold at most %3")
                     .arg(context.prefix).arg(vertexCount).arg(maxVertices));
        return false;
    }
    return true;
}

QVector<int> MaterialsToSurfaces(const aiScene& scene, const ImportContext& context,
                                 QVector<MeshSurface*>& surfaces, QStringList& textures)
{
    QVector<int> surfaceOfMaterial(int(scene.mNumMaterials), -1);
    for (unsigned i = 0; i < scene.mNumMaterials; ++i) {
        const aiMaterial* material = scene.mMaterials[i];
        aiString path;
        bool textured = false;
        if (aiGetMaterialTextureCount(material, aiTextureType_DIFFUSE) == 0)
            LogWarning(QStringLiteral("%1 Material %2 does not have any Diffuse textures").arg(context.prefix).arg(i));
        else if (aiGetMaterialTexture(material, aiTextureType_DIFFUSE, 0, &path) != AI_SUCCESS)
            LogWarning(QStringLiteral("%1 Material %2 could not get Diffuse texture path").arg(context.prefix).arg(i));
        else
            textured = true;

        const QString key = textured ? TextureKey(context.modelFolder, FromAiString(path)) : QString();
        // An untextured material skips the search, since its key "" would match an earlier
        // untextured one; each gets a surface of its own. Materials brick, none, brick map to
        // surfaces 0, 1, 0. The position found is a surface index only if both lists come in
        // equally long.
        const int shared = textured ? textures.indexOf(key) : -1;
        if (shared >= 0) {
            surfaceOfMaterial[int(i)] = shared;
            continue;
        }
        auto* surface = new MeshSurface();
        // The stem stays without its number until FinishSurfaces, as removals still shift
        // positions.
        surface->material = textured ? context.surfaceStem : QStringLiteral("_white");
        surfaceOfMaterial[int(i)] = surfaces.size();
        surfaces.append(surface);
        textures.append(key);
    }
    return surfaceOfMaterial;
}

void LogMeshProblems(const ImportContext& context, int mesh, const MeshParts& parts, bool skippedFaces)
{
    if (skippedFaces)
        LogError(QStringLiteral("%1 Mesh %2 contains more than 3 indices per face. A face must contain only 3 indices.")
                     .arg(context.prefix).arg(mesh));
    if (!parts.positions)
        LogError(QStringLiteral("%1 Mesh %2 does not contain any vertices").arg(context.prefix).arg(mesh));
    if (!parts.normals)
        LogError(QStringLiteral("%1 Mesh %2 does not contain any normals").arg(context.prefix).arg(mesh));
    // Only a warning, as AppendMeshes gives such vertices the coordinates (0, 0); an error here
    // would make the import run stop.
    if (!parts.uvs)
        LogWarning(QStringLiteral("%1 Mesh %2 does not contain any UVs").arg(context.prefix).arg(mesh));
    if (!parts.faces)
        LogError(QStringLiteral("%1 Mesh %2 does not contain any faces").arg(context.prefix).arg(mesh));
}

void FinishSurfaces(QVector<MeshSurface*>& surfaces, QStringList& textures)
{
    // Backwards, so that a removal moves only entries already visited. Material-to-surface indexes
    // made earlier may no longer hold after this, so the triangles must be in place first.
    for (int i = surfaces.size() - 1; i >= 0; --i) {
        if (!surfaces[i]->indices.isEmpty())
            continue;
        delete surfaces[i];
        surfaces.remove(i);
        textures.removeAt(i);
    }
    // Numbers count every surface left, white ones too: textured, white, textured become surf_0,
    // _white, surf_2. A second call would append the digits again.
    for (int i = 0; i < surfaces.size(); ++i) {
        if (surfaces[i]->material != QLatin1String("_white"))
            surfaces[i]->material += QString::number(i);
    }
}

void GrowBox(QVector3D& minimum, QVector3D& maximum, const QVector3D& point, bool first)
{
    // A box started at zero would keep the origin inside: for a lone point (2, 3, 4) the minimum
    // would stay (0, 0, 0).
    if (first) {
        minimum = maximum = point;
        return;
    }
    for (int axis = 0; axis < 3; ++axis) {
        minimum[axis] = qMin(minimum[axis], point[axis]);
        maximum[axis] = qMax(maximum[axis], point[axis]);
    }
}

} // namespace importexport
