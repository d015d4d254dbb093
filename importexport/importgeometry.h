#pragma once
// What the skinned and the static import share: the console lines with their prefix,
// the check that a scene fits the game's formats, materials to surfaces with the
// texture list, meshes to one vertex list with triangle lists, and the clean-up of
// surfaces that got no triangles.

#include "documents/meshsurface.h"

#include <QLoggingCategory>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QVector2D>
#include <QVector3D>

#include <assimp/scene.h>

#include <type_traits>

class SkinnedVertex;

// Developer traces of the imports; off unless "vantorel.import.debug=true" is set.
Q_DECLARE_LOGGING_CATEGORY(lcImport)

namespace importexport {

// One import's names: the console prefix, the model's folder that texture paths start
// from, and the stem of its textured surfaces' material names.
struct ImportContext
{
    QString prefix;       // "[Skinned Mesh Import] '<path>'"
    QString modelFolder;  // absolute
    QString surfaceStem;  // "<.kmat folder>/<.kmat base name>/surf_"
};

ImportContext MakeImportContext(const QString& kind, const QString& path, const QString& kmatPath);

// Console lines; without a console (a benchmark) they go nowhere.
void LogError(const QString& text);
void LogWarning(const QString& text);
void LogInfo(const QString& text);

QString FromAiString(const aiString& text);

// `name` with every character that is not an ASCII letter, digit, "_", "-" or "." (or a
// leading ".") replaced by "_", so that it is one plain file name and one .kmat word.
QString SafeFileName(const QString& name);

// The .png beside the model that a material's texture path names: the model's folder,
// the path's folder and its reduced complete base name. Backslashes count as
// separators, as in model files made on Windows.
QString TextureKey(const QString& modelFolder, const QString& texturePath);

// The first thing a scene has that the documents cannot hold (vertex count above
// `maxVertices`, a material, face or weight index out of range) is logged as an error;
// false then. Counted are the vertices of the meshes that will be taken.
bool SceneFits(const aiScene& scene, const ImportContext& context, int maxVertices);

struct MeshParts
{
    bool positions;
    bool normals;
    bool uvs;
    bool faces;
    bool Taken() const { return positions && normals; }
};
MeshParts PartsOf(const aiMesh& mesh);

// One surface per material, shared by materials with the same texture key; textures
// gets the key (or "" for an untextured "_white" surface) of each new surface. The
// result maps material index to surface index.
QVector<int> MaterialsToSurfaces(const aiScene& scene, const ImportContext& context,
                                 QVector<MeshSurface*>& surfaces, QStringList& textures);

// The lines of one mesh after its vertices were taken, in the order users see them.
void LogMeshProblems(const ImportContext& context, int mesh, const MeshParts& parts, bool skippedFaces);

// Appends every taken mesh's vertices and its triangles (offset by the mesh's vertex
// base) to its material's surface. Returns each mesh's base, -1 for a skipped mesh.
// The scene has passed SceneFits, so every index fits 16 bits.
template <class Vertex>
QVector<int> AppendMeshes(const aiScene& scene, const ImportContext& context, const QVector<int>& surfaceOfMaterial,
                          QVector<MeshSurface*>& surfaces, QVector<Vertex*>& vertices)
{
    QVector<int> bases(int(scene.mNumMeshes), -1);
    for (unsigned m = 0; m < scene.mNumMeshes; ++m) {
        const aiMesh& mesh = *scene.mMeshes[m];
        const MeshParts parts = PartsOf(mesh);
        bool skippedFaces = false;
        if (parts.Taken()) {
            const int base = vertices.size();
            bases[int(m)] = base;
            vertices.reserve(base + int(mesh.mNumVertices));
            const aiVector3D* uvs = parts.uvs ? mesh.mTextureCoords[0] : nullptr;
            for (unsigned v = 0; v < mesh.mNumVertices; ++v) {
                auto* vertex = new Vertex();
                const aiVector3D& p = mesh.mVertices[v];
                const aiVector3D& n = mesh.mNormals[v];
                vertex->position = QVector3D(p.x, p.y, p.z);
                vertex->uv = uvs ? QVector2D(uvs[v].x, uvs[v].y) : QVector2D(0.0f, 0.0f);
                vertex->normal = QVector3D(n.x, n.y, n.z);
                if constexpr (std::is_same_v<Vertex, SkinnedVertex>)
                    vertex->nodeIndex = 0;
                vertices.append(vertex);
            }
            if (parts.faces) {
                QVector<IndexCell*>& indices = surfaces[surfaceOfMaterial[int(mesh.mMaterialIndex)]]->indices;
                indices.reserve(indices.size() + 3 * int(mesh.mNumFaces));
                for (unsigned f = 0; f < mesh.mNumFaces; ++f) {
                    const aiFace& face = mesh.mFaces[f];
                    if (face.mNumIndices != 3) {
                        skippedFaces = true;
                        continue;
                    }
                    for (unsigned corner = 0; corner < 3; ++corner)
                        indices.append(new IndexCell(quint16(face.mIndices[corner] + unsigned(base))));
                }
            }
        }
        LogMeshProblems(context, int(m), parts, skippedFaces);
    }
    return bases;
}

// Widens the box to hold the point; the first point of a box sets both corners.
void GrowBox(QVector3D& minimum, QVector3D& maximum, const QVector3D& point, bool first);

// Deletes the surfaces without triangles together with their texture entries, then
// appends each textured surface's final position to its name.
void FinishSurfaces(QVector<MeshSurface*>& surfaces, QStringList& textures);

} // namespace importexport
