// A model as a static mesh: the skinned import's materials, meshes and surface
// clean-up, without bones or animations, and the box around its vertices.

#include "documents/staticmesh.h"
#include "importexport/importgeometry.h"
#include "importexport/modelimport.h"
#include "importexport/scenereader.h"

#include <assimp/config.h>

#include <memory>

using namespace importexport;

// The bits are assimp's aiComponent values: 0x4 + 0x8 + 0x20 + 0x40 + 0x100 + 0x200 = 0x36C.
// Texture coordinates (0x10) stay too. Assimp uses the mask only when the read flags include
// aiProcess_RemoveComponent.
int StaticRemovedComponents()
{
    // Tangents, colours, bone weights, animations, lights and cameras; normals stay.
    return 0x36C;
}

// The caller owns the result. A scene without meshes logs an error and still gives an empty mesh;
// null comes back only when SceneFits refuses the scene.
StaticMesh* ConvertStaticScene(const aiScene& scene, const QString& path, const QString& kmatPath,
                               QStringList* textures)
{
    textures->clear();
    const ImportContext context = MakeImportContext(QStringLiteral("Static Mesh"), path, kmatPath);
    auto mesh = std::make_unique<StaticMesh>();
    if (scene.mNumMeshes == 0 || !scene.mMeshes) {
        LogError(QStringLiteral("%1 does not contain any meshes").arg(context.prefix));
        return mesh.release();
    }
    if (!SceneFits(scene, context, kMaxStaticVertices))
        return nullptr;
    // Surfaces come first, because AppendMeshes needs the material-to-surface map to place each
    // mesh.
    const QVector<int> surfaceOfMaterial = MaterialsToSurfaces(scene, context, mesh->surfaces, *textures);
    AppendMeshes(scene, context, surfaceOfMaterial, mesh->surfaces, mesh->vertices);
    FinishSurfaces(mesh->surfaces, *textures);
    for (int v = 0; v < mesh->vertices.size(); ++v)
        GrowBox(mesh->bbMin, mesh->bbMax, mesh->vertices[v]->position, v == 0);
    return mesh.release();
}

StaticMesh* ImportStaticMesh(const QString& path, const QString& kmatPath, quint32 flags, QStringList* textures)
{
    textures->clear();
    SceneReader reader;
    // Set before Read, since assimp consults the property while it post-processes the file.
    reader.importer.SetPropertyInteger(AI_CONFIG_PP_RVC_FLAGS, StaticRemovedComponents());
    const ImportContext context = MakeImportContext(QStringLiteral("Static Mesh"), path, kmatPath);
    const aiScene* scene = reader.Read(path, flags, context.prefix);
    // Converted while reader is alive: an assimp importer owns the scene it read.
    return scene ? ConvertStaticScene(*scene, path, kmatPath, textures) : nullptr;
}
