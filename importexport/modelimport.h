#pragma once
// Model files that assimp reads, converted into the game's documents: a skinned mesh
// with the animations the file carries, or a static mesh. Every problem goes to the
// console under "[Skinned Mesh Import] '<path>'" or "[Static Mesh Import] '<path>'";
// the caller judges the import by the console's error count and installs nothing
// after an error.
//
// `textures` receives one entry per surface of the new mesh, in surface order: the
// .png beside the model that the surface's material names, or "" for a "_white"
// surface. Textured surfaces are named "<.kmat folder>/<.kmat base name>/surf_<n>".

#include <QString>
#include <QStringList>
#include <QtGlobal>

struct aiScene;
class AnimFile;
class SkinnedMesh;
class StaticMesh;

// assimp post-processing steps the import run passes.
namespace importflags {
constexpr quint32 kSkinnedBase = 0x921A;  // join vertices, triangulate, remove components,
                                          // limit bone weights, drop redundant materials, sort
constexpr quint32 kStaticBase = 0x901A;   // the same without limiting bone weights
constexpr quint32 kGenerateNormals = 0x40;
constexpr quint32 kFlipUVs = 0x800000;
constexpr quint32 kFlipWindingOrder = 0x1000000;
// Added by the readers: a file whose data contradicts itself is refused by assimp
// before its other steps run on it.
constexpr quint32 kValidate = 0x400;
} // namespace importflags

// Highest vertex counts: a skinned mesh's index lists end with 0xFFFF, a static mesh's
// indexes are plain 16-bit numbers.
constexpr int kMaxSkinnedVertices = 65535;
constexpr int kMaxStaticVertices = 65536;

// Reads the file and converts it. *meshOut gets a new mesh (null when the file cannot
// be read or does not fit the format); *animOut a new animation file when the scene
// has animations, else null. Both are the caller's.
void ImportSkinnedMesh(const QString& path, const QString& kmatPath, quint32 flags, QStringList* textures,
                       SkinnedMesh** meshOut, AnimFile** animOut);
// A new static mesh, the caller's; null when the file cannot be read or does not fit.
StaticMesh* ImportStaticMesh(const QString& path, const QString& kmatPath, quint32 flags, QStringList* textures);

// The importer properties the readers set for the flags they are given.
int SkinnedRemovedComponents(quint32 flags);
int StaticRemovedComponents();

// The conversions over a scene already read; `path` names the model in the console
// lines and its folder is where texture paths start.
void ConvertSkinnedScene(const aiScene& scene, const QString& path, const QString& kmatPath, QStringList* textures,
                         SkinnedMesh** meshOut, AnimFile** animOut);
StaticMesh* ConvertStaticScene(const aiScene& scene, const QString& path, const QString& kmatPath,
                               QStringList* textures);
