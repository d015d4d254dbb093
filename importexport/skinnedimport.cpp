// A model as a skinned mesh: materials to surfaces, meshes to one vertex list, the
// branch of the node hierarchy that holds the bones to the bone tree, and each vertex
// on the bone that weighs it most.

#include "documents/animfile.h"
#include "documents/skinnedmesh.h"
#include "importexport/importgeometry.h"
#include "importexport/modelimport.h"
#include "importexport/scenereader.h"
#include "importexport/skeleton.h"

#include <QVector>

#include <assimp/config.h>

#include <memory>

using namespace importexport;

namespace {

void TraceScene(const aiScene& scene)
{
    if (!lcImport().isDebugEnabled())
        return;
    qCDebug(lcImport) << "HasAnimations:" << scene.HasAnimations() << scene.mNumAnimations;
    qCDebug(lcImport) << "HasMaterials:" << scene.HasMaterials() << scene.mNumMaterials;
    qCDebug(lcImport) << "HasMeshes:" << scene.HasMeshes() << scene.mNumMeshes;
    qCDebug(lcImport) << "HasTextures(Embedded):" << scene.HasTextures() << scene.mNumTextures;
    if (scene.mRootNode)
        qCDebug(lcImport, "aiScene RootNode name: %s, numChildren: %u numMeshs: %u", scene.mRootNode->mName.C_Str(),
                scene.mRootNode->mNumChildren, scene.mRootNode->mNumMeshes);
}

// The default index of -1 is what CollectBones prints, since a bone has no number yet when it is
// collected; BuildNodeIndexMap passes the real one.
void TraceTransform(const char* what, const QString& name, const aiMatrix4x4& matrix, int index = -1)
{
    // qCDebug would skip only the printing. This return also spares the matrix decomposition,
    // which would otherwise run for each collected bone and each numbered node.
    if (!lcImport().isDebugEnabled())
        return;
    aiVector3D scaling, position;
    aiQuaternion rotation;
    matrix.Decompose(scaling, rotation, position);
    qCDebug(lcImport).noquote() << what << name << index << "x:" << position.x << "y:" << position.y << "z:"
                                << position.z << "Rx:" << rotation.x << "Ry:" << rotation.y << "Rz:" << rotation.z
                                << "Rw:" << rotation.w;
}

// Every bone name over all meshes, with the offset matrix of its first appearance.
BoneMap CollectBones(const aiScene& scene)
{
    BoneMap bones;
    for (unsigned m = 0; m < scene.mNumMeshes; ++m) {
        const aiMesh& mesh = *scene.mMeshes[m];
        for (unsigned b = 0; mesh.mBones && b < mesh.mNumBones; ++b) {
            const aiBone& bone = *mesh.mBones[b];
            const QString name = FromAiString(bone.mName);
            // A bone that influences several meshes is listed in each of them; the offset matrix
            // kept is the one from the lowest mesh index.
            if (bones.contains(name))
                continue;
            // The 255 stays on a bone whose node is not in the branch that BuildSkinnedNodeTree
            // walks. ApplyWeights then writes 255 to its vertices, and ComputeBounds counts them
            // as unassigned.
            bones.insert(name, BoneInfo{255, ToQMatrix(bone.mOffsetMatrix)});
            TraceTransform("Bone:", name, bone.mOffsetMatrix);
        }
    }
    return bones;
}

// Nodes in `node`'s subtree, counted up to `limit`.
int CountNodes(const aiNode* node, int limit)
{
    int count = 0;
    // Stopping at the limit keeps the check cheap: with a limit of 255, a branch of 100,000 nodes
    // is left after 255 visits.
    VisitPreOrder(node, [&](const aiNode&) { return ++count >= limit; });
    return count;
}

// The top node is the found bone node's ancestor right below the scene's root. False,
// after the error line, for a branch with more bones than the format holds.
bool BuildBoneTree(const aiScene& scene, const ImportContext& context, SkinnedMesh& mesh, BoneMap& bones,
                   NodeIndexMap& nodes)
{
    const aiNode* root = scene.mRootNode;
    const aiNode* top = root ? FindRootBoneNode(root, bones) : nullptr;
    // Having no bone node is not a failure. The mesh's node list stays empty, and
    // ConvertSkinnedScene takes that as the sign to make a default bone.
    if (!top)
        return true;
    // With root > Armature > Hips > Spine and Hips found first, the climb ends at Armature, so
    // Armature and everything under it become bones. If the root itself is named like a bone, it
    // stays the top. Bones under another child of the root fall outside the branch.
    while (top != root && top->mParent && top->mParent != root)
        top = top->mParent;
    qCDebug(lcImport, "Found rootnode named %s", top->mName.C_Str());
    // Checked before anything is numbered, because BuildSkinnedNodeTree narrows indexes to 8 bits
    // and 255 means no parent. The largest branch accepted, 254 nodes, uses indexes 0 to 253.
    if (CountNodes(top, kMaxBones + 1) > kMaxBones) {
        LogError(QStringLiteral("%1 has more than %2 bones, the most a skinned mesh can hold")
                     .arg(context.prefix)
                     .arg(kMaxBones));
        return false;
    }
    int counter = 0;
    // The map has to be complete before the tree is built, since BuildSkinnedNodeTree looks up the
    // number of each node there. Both walk the same branch in the same order.
    BuildNodeIndexMap(top, &counter, &nodes);
    BuildSkinnedNodeTree(&mesh, &bones, &nodes, top, 255);
    return true;
}

// Each vertex follows the bone of its last weight above one half.
void ApplyWeights(const aiScene& scene, const QVector<int>& bases, const BoneMap& bones, SkinnedMesh& mesh)
{
    for (unsigned m = 0; m < scene.mNumMeshes; ++m) {
        const aiMesh& source = *scene.mMeshes[m];
        const int base = bases[int(m)];
        // A negative base gives the mesh no position in the shared vertex list, so its weights
        // have nowhere to go.
        if (base < 0)
            continue;
        for (unsigned b = 0; source.mBones && b < source.mNumBones; ++b) {
            const aiBone& bone = *source.mBones[b];
            const QString name = FromAiString(bone.mName);
            const quint16 boneIndex = quint16(bones.value(name).nodeIndex);
            for (unsigned w = 0; bone.mWeights && w < bone.mNumWeights; ++w) {
                // Written as a negated comparison so that a NaN weight is skipped too. An even
                // split of 0.5 and 0.5 also passes neither bone.
                if (!(bone.mWeights[w].mWeight > 0.5f))
                    continue;
                // Weights number vertices within their own mesh; the base shifts them into the
                // shared list, so vertex 7 of a mesh with base 100 is entry 107.
                SkinnedVertex& vertex = *mesh.vertices[base + int(bone.mWeights[w].mVertexId)];
                if (vertex.nodeIndex != 0)
                    qCDebug(lcImport).noquote()
                        << "===ERROR=== Assigning Vert" << base + int(bone.mWeights[w].mVertexId) << "to bone" << name
                        << "nodeID" << boneIndex << "but was previously assigned to nodeID" << vertex.nodeIndex;
                vertex.nodeIndex = boneIndex;
            }
        }
    }
}

// Each bone's box over its vertices and the mesh box over all of them.
void ComputeBounds(SkinnedMesh& mesh, const ImportContext& context)
{
    const int boneCount = mesh.nodes.size();
    // Remembers which bones have had a vertex, so that GrowBox is told when a point is the first
    // in a bone's box. A bone that no vertex follows keeps the box it was constructed with.
    QVector<bool> boneHasVertex(boneCount, false);
    int unassigned = 0;
    for (int v = 0; v < mesh.vertices.size(); ++v) {
        const SkinnedVertex& vertex = *mesh.vertices[v];
        // An unplaced bone's 255 always ends up here, since there are at most 254 bones. Such a
        // vertex still counts towards the mesh box below.
        if (vertex.nodeIndex >= boneCount) {
            ++unassigned;
        } else {
            SkinnedMeshNode& bone = *mesh.nodes[vertex.nodeIndex];
            GrowBox(bone.bbMin, bone.bbMax, vertex.position, !boneHasVertex[vertex.nodeIndex]);
            boneHasVertex[vertex.nodeIndex] = true;
        }
        GrowBox(mesh.bbMin, mesh.bbMax, vertex.position, v == 0);
    }
    if (unassigned > 0)
        LogWarning(QStringLiteral("%1 %2 vertices are not assigned to a bone").arg(context.prefix).arg(unassigned));
}

} // namespace

// Both sides list their elements row by row, so nothing is transposed and the translation stays in
// the fourth column.
QMatrix4x4 ToQMatrix(const aiMatrix4x4& m)
{
    return QMatrix4x4(m.a1, m.a2, m.a3, m.a4, m.b1, m.b2, m.b3, m.b4, m.c1, m.c2, m.c3, m.c4, m.d1, m.d2, m.d3, m.d4);
}

const aiNode* FindRootBoneNode(const aiNode* node, const BoneMap& bones)
{
    // Node names go through the same FromAiString as the keys made by CollectBones, so that the
    // two can match.
    return VisitPreOrder(node, [&](const aiNode& next) { return bones.contains(FromAiString(next.mName)); });
}

void BuildNodeIndexMap(const aiNode* node, int* counter, NodeIndexMap* map)
{
    VisitPreOrder(node, [&](const aiNode& next) {
        const QString name = FromAiString(next.mName);
        if (map->contains(name)) {
            LogError(QStringLiteral("Node %1 already exists.").arg(name));
        } else {
            map->insert(name, *counter);
            TraceTransform("Added to nodemap with index", name, next.mTransformation, *counter);
        }
        // Advances for a repeated name as well, because BuildSkinnedNodeTree appends a record for
        // each node. Nodes A, B, B, C give A 0, B 1 and C 3, and 3 is C's position in the mesh's
        // node list.
        ++*counter;
        return false;
    });
}

void BuildSkinnedNodeTree(SkinnedMesh* mesh, BoneMap* bones, const NodeIndexMap* map, const aiNode* node, quint8 parent)
{
    // Pre-order without recursion; a bone's children are visited in child order, so
    // each one is named in its parent's list at the position it takes.
    struct Pending
    {
        const aiNode* node;
        SkinnedMeshNode* parentRecord;
        quint8 parentIndex;
    };
    // Works as a stack. An entry carries its parent's record and number, since the parent has long
    // been taken off when a later child is reached. The records are separate heap objects, so
    // these pointers survive growth of the node list.
    QVector<Pending> pending{{node, nullptr, parent}};
    while (!pending.isEmpty()) {
        const Pending next = pending.takeLast();
        const QString name = FromAiString(next.node->mName);
        const int index = map->value(name);
        const auto bone = bones->find(name);
        if (bone != bones->end())
            bone->nodeIndex = index;
        // The list size is read before this node is appended, so it is the position the node is
        // about to take.
        if (next.parentRecord)
            next.parentRecord->childNodes.append(new IndexCell(quint16(mesh->nodes.size())));
        auto* record = new SkinnedMeshNode();
        record->parentNode = next.parentIndex;
        mesh->nodes.append(record);
        // Pushed last child first because entries are taken from the end: children 0, 1, 2 go on
        // as 2, 1, 0, and child 0 with its whole subtree is done before child 1.
        for (unsigned c = next.node->mNumChildren; c > 0; --c)
            pending.append({next.node->mChildren[c - 1], record, quint8(index)});
    }
}

int SkinnedRemovedComponents(quint32 flags)
{
    // Normals, tangents, colours, lights and cameras; the file's normals stay when none
    // are to be generated, since generating only fills in missing ones.
    const int withoutNormals = 0x30C;
    // Assimp generates normals only for meshes without them, so the file's own have to be removed
    // first for the generation flag to have an effect.
    return flags & importflags::kGenerateNormals ? withoutNormals | aiComponent_NORMALS : withoutNormals;
}

// Leaves both outputs null and the texture list empty when the scene is refused. A scene without
// meshes gives an error and an empty mesh instead. The caller owns whatever is returned through
// the two pointers.
void ConvertSkinnedScene(const aiScene& scene, const QString& path, const QString& kmatPath, QStringList* textures,
                         SkinnedMesh** meshOut, AnimFile** animOut)
{
    *meshOut = nullptr;
    *animOut = nullptr;
    textures->clear();
    const ImportContext context = MakeImportContext(QStringLiteral("Skinned Mesh"), path, kmatPath);
    TraceScene(scene);

    // Held by a unique_ptr so that a return on failure frees the half-built mesh; it is released
    // to the caller only where it is handed out.
    auto mesh = std::make_unique<SkinnedMesh>();
    if (scene.mNumMeshes == 0 || !scene.mMeshes) {
        LogError(QStringLiteral("%1 does not contain any meshes").arg(context.prefix));
        *meshOut = mesh.release();
        return;
    }
    if (!SceneFits(scene, context, kMaxSkinnedVertices))
        return;
    const QVector<int> surfaceOfMaterial = MaterialsToSurfaces(scene, context, mesh->surfaces, *textures);
    const QVector<int> bases = AppendMeshes(scene, context, surfaceOfMaterial, mesh->surfaces, mesh->vertices);

    // The order matters: CollectBones makes the entries, BuildBoneTree puts the bone numbers into
    // them, and ApplyWeights copies those numbers to the vertices.
    BoneMap bones = CollectBones(scene);
    NodeIndexMap nodes;
    if (!BuildBoneTree(scene, context, *mesh, bones, nodes)) {
        // MaterialsToSurfaces has already been given the list to fill, and a refused import must
        // not report textures.
        textures->clear();
        return;
    }
    ApplyWeights(scene, bases, bones, *mesh);
    const bool defaultBone = mesh->nodes.isEmpty();
    if (defaultBone) {
        // Vertices may hold 255 from bones whose nodes were not found; with a single bone they all
        // have to name index 0.
        for (SkinnedVertex* vertex : mesh->vertices)
            vertex->nodeIndex = 0;
        LogInfo(QStringLiteral("%1 has no bones. Creating a default bone.").arg(context.prefix));
        mesh->nodes.append(new SkinnedMeshNode());
    }
    ComputeBounds(*mesh, context);
    if (defaultBone) {
        // Makes the default bone's box match the mesh box even when there was no vertex to grow
        // either of them.
        mesh->nodes[0]->bbMin = mesh->bbMin;
        mesh->nodes[0]->bbMax = mesh->bbMax;
    }
    FinishSurfaces(mesh->surfaces, *textures);

    if (scene.mNumAnimations > 0) {
        *animOut = ConvertAnimations(scene, nodes, bones, mesh->nodes.size(), context.prefix);
        // An animation that cannot be converted refuses the whole import: the finished mesh is
        // freed as well, and neither output is set.
        if (!*animOut) {
            textures->clear();
            return;
        }
    }
    *meshOut = mesh.release();
}

void ImportSkinnedMesh(const QString& path, const QString& kmatPath, quint32 flags, QStringList* textures,
                       SkinnedMesh** meshOut, AnimFile** animOut)
{
    *meshOut = nullptr;
    *animOut = nullptr;
    textures->clear();
    // Owns the scene, so it has to stay alive until ConvertSkinnedScene returns; the scene is
    // freed when this function ends.
    SceneReader reader;
    // Post-processing runs inside Read, so both properties must be set before that call.
    reader.importer.SetPropertyInteger(AI_CONFIG_PP_RVC_FLAGS, SkinnedRemovedComponents(flags));
    // Assimp's weight-limiting step, if the flags ask for it, keeps the strongest weight and
    // rescales it to 1. A vertex weighted 0.4, 0.35 and 0.25 then passes the one-half test in
    // ApplyWeights, which it would otherwise fail.
    reader.importer.SetPropertyInteger(AI_CONFIG_PP_LBW_MAX_WEIGHTS, 1);
    const ImportContext context = MakeImportContext(QStringLiteral("Skinned Mesh"), path, kmatPath);
    // On null, Read has logged the reason and the outputs keep the empty values set above.
    if (const aiScene* scene = reader.Read(path, flags, context.prefix))
        ConvertSkinnedScene(*scene, path, kmatPath, textures, meshOut, animOut);
}
