#pragma once
// What the GPU mesh of a document is made of, without GL: the vertex records with their
// bounds, each surface's index list, and each surface's texture found through the
// game's .kmat files under the mod folder and the game folder.

#include "documents/kmat.h"
#include "viewport/glmesh.h"

#include <QHash>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QVector3D>

#include <functional>

class MeshSurface;
class SkinnedMesh;
class StaticMesh;

// Texture v is flipped (1 - v); a skinned vertex keeps its bone, a static one gets 0.
// The bounds start at +-999999 and close in on the positions.
QVector<GLVertex> SkinnedVertexRecords(const SkinnedMesh& mesh, QVector3D& boundsMin, QVector3D& boundsMax);
QVector<GLVertex> StaticVertexRecords(const StaticMesh& mesh, QVector3D& boundsMin, QVector3D& boundsMax);

// The surface's triangle list as 16-bit indices. A triangle that names a vertex at or
// past vertexCount is left out whole, so the triangles after it keep their corners;
// `dropped` tells whether any was.
QVector<quint16> SurfaceIndexList(const MeshSurface& surface, int vertexCount, bool& dropped);

// A relative path that stays inside the folder it is joined to: not absolute, no drive,
// no ".." part. Backslashes count as separators, as in the game's Windows folders.
bool StaysInsideFolder(const QString& relativePath);

// The file `relativePath` names under `folder`, each part matched case-insensitively when
// it is not found as written; empty when the folder is not set, the path would leave it
// or nothing matches.
QString FindInFolder(const QString& folder, const QString& relativePath);

struct SurfaceTexture
{
    QImage image;             // null: the surface gets the blank texture
    QString path;             // the file the image was read from
    QStringList errors;       // console error lines, prefix included
    QStringList warnings;     // console warning lines, prefix included
    QVector<QImage> chain;    // the image's mip chain, made by LoadSurfaceTextures
};

// The .kmat files one build has read, by their path under the folders, so that the
// surfaces of one file are looked up in it with one read.
struct MaterialFiles
{
    struct Read
    {
        MaterialMap materials;
        QString error;
    };
    QHash<QString, Read> byPath;
};

// Where a surface's texture is, before any image is read: the files to read in turn
// until one gives an image (the mod folder's first), and the lines known so far.
struct TextureSource
{
    QStringList files;
    // The warning given when none of the files gives an image; empty: the surface gets
    // the blank texture without one.
    QString failedWarning;
    QStringList errors;
    QStringList warnings;
};

// The texture source of a surface with this material ("materials/foo/surf_0": surf_0 of
// materials/foo.kmat); prefix is the builder's, e.g. "[GLMesh From Skinned Mesh]".
// With `files` a .kmat read before for the same folders is taken from there.
TextureSource FindSurfaceTexture(const QString& material, const QString& modFolder, const QString& gameFolder,
                                 const QString& prefix, MaterialFiles* files = nullptr);

// The first image that the source's files give, read now.
SurfaceTexture LoadSurfaceTexture(const TextureSource& source);

// FindSurfaceTexture and LoadSurfaceTexture in one.
SurfaceTexture LookUpSurfaceTexture(const QString& material, const QString& modFolder,
                                    const QString& gameFolder, const QString& prefix,
                                    MaterialFiles* files = nullptr);

// The textures of many surfaces, each with its mip chain, given to take(i, texture) in
// the order of the sources. The images are read and their chains made on the threads of
// the global pool, the calling thread helping, a stretch of surfaces at a time: within a
// stretch the sources that name the same files are read once, and no more images are
// held than the stretch reads.
void LoadSurfaceTextures(const QVector<TextureSource>& sources,
                         const std::function<void(int, const SurfaceTexture&)>& take);

// The full mip chain of an image on the CPU: the image as RGBA8888, then each level half
// the size of the one before (at least 1), each texel the rounded mean of a 2 x 2 block,
// down to 1 x 1. Empty for a null image.
QVector<QImage> MipChain(const QImage& image);
