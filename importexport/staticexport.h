#pragma once
// The static mesh as a Wavefront OBJ with its .mtl, written through assimp's exporter,
// and its textures copied beside them. Each surface becomes one mesh with one material
// naming the surface's diffuse texture, found through the surface's .kmat file under
// the mod folder first and the game folder second. Problems go to the console, the
// export's own lines beginning "[Static Mesh Export] ".

#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>

struct aiScene;
class StaticMesh;

// QFile::copy, which never replaces a file; false, after the warning line "Could not
// copy texture from '<source>' to '<destination>'", when the copy fails.
bool CopyTexture(const QString& source, const QString& destination);

// The open static mesh (gStaticMesh) into `folder`, named after the document's file
// (MainWindow::staticPath), with the folders of the settings "OutputDir" and "GamePath".
void ExportStaticMesh(const QString& folder);
// The same for any static mesh and folders; objPath is the OBJ file to write.
void ExportStaticMesh(const StaticMesh& mesh, const QString& objPath, const QString& modFolder,
                      const QString& gameFolder);

// Each surface's texture path as its .kmat names it ("_white" for none) and the
// distinct texture files found for them, in the order first found, each with the safe
// file name it is copied to and that the .mtl names.
struct ExportTextures
{
    struct Copy
    {
        QString source;
        QString name;
    };
    QStringList perSurface;
    QVector<Copy> copies;
};
ExportTextures FindExportTextures(const StaticMesh& mesh, const QString& modFolder, const QString& gameFolder);

// The scene the exporter writes: one mesh and one material per surface. A surface's mesh
// holds the vertex range its triangles use, positions in model units (1/256), and one
// face per whole triangle, indexes relative to the range's first vertex.
std::unique_ptr<aiScene> BuildObjScene(const StaticMesh& mesh, const QStringList& texturePaths);

// Writes the scene as `objPath` and its .mtl; each file replaces the one there only when
// complete. Empty on success, else the reason.
QString WriteObj(const aiScene& scene, const QString& objPath);
