#pragma once
// The bones of a skinned import: the bone map from the meshes' bones, the branch of the
// node hierarchy that holds them numbered in pre-order, the document's bone tree made
// from that branch, and the animations laid out for those bones.

#include <QMap>
#include <QMatrix4x4>
#include <QString>
#include <QVector>
#include <QtGlobal>

#include <assimp/scene.h>

class AnimFile;
class SkinnedMesh;

struct BoneInfo
{
    int nodeIndex = 255;  // 255 until the bone's node is placed in the bone tree
    QMatrix4x4 offset;    // the bone's offset matrix, row for row
};

// By bone name; by node name.
using BoneMap = QMap<QString, BoneInfo>;
using NodeIndexMap = QMap<QString, int>;

// Node indexes are 8-bit parents with 255 meaning none, and the documents hold at most
// this many bones.
constexpr int kMaxBones = 254;

QMatrix4x4 ToQMatrix(const aiMatrix4x4& matrix);

// Visits `node`'s subtree in pre-order (the node, then each child's subtree in child
// order) until `stop` returns true, and returns that node; null when it never does.
// Without recursion: a file's hierarchy may be deeper than the stack.
template <class Stop>
const aiNode* VisitPreOrder(const aiNode* node, Stop stop)
{
    QVector<const aiNode*> pending{node};
    while (!pending.isEmpty()) {
        const aiNode* next = pending.takeLast();
        if (stop(*next))
            return next;
        for (unsigned c = next->mNumChildren; c > 0; --c)
            pending.append(next->mChildren[c - 1]);
    }
    return nullptr;
}

// The first node in pre-order named like a bone; null when none is.
const aiNode* FindRootBoneNode(const aiNode* node, const BoneMap& bones);
// Pre-order numbering of `node`'s subtree from *counter on; a repeated name logs
// "Node %1 already exists." and keeps its first number, the counter still advancing.
void BuildNodeIndexMap(const aiNode* node, int* counter, NodeIndexMap* map);
// Appends one bone per node of `node`'s subtree in pre-order, each child named in its
// parent's child list, and gives each bone of the bone map its bone number.
void BuildSkinnedNodeTree(SkinnedMesh* mesh, BoneMap* bones, const NodeIndexMap* map, const aiNode* node,
                          quint8 parent);

// One block per animation of the scene for the mesh's `boneCount` bones; null, with an
// error line under `prefix`, for an animation that the format cannot hold.
AnimFile* ConvertAnimations(const aiScene& scene, const NodeIndexMap& nodes, const BoneMap& bones, int boneCount,
                            const QString& prefix);
