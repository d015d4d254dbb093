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

// The texture of a surface with this material ("materials/foo/surf_0": surf_0 of
// materials/foo.kmat); prefix is the builder's, e.g. "[GLMesh From Skinned Mesh]".
// With `files` a .kmat read before for the same folders is taken from there.
SurfaceTexture LookUpSurfaceTexture(const QString& material, const QString& modFolder,
                                    const QString& gameFolder, const QString& prefix,
                                    MaterialFiles* files = nullptr);
