#pragma once
// Shared by the import and export tests: the window whose console the conversions
// write to, the lines of the current batch, assimp-testmodels paths, and assimp scenes
// built in the test for cases that no real file reaches.

#include "app/console.h"
#include "app/mainwindow.h"
#include "testsupport.h"

#include <QApplication>
#include <QDir>
#include <QString>
#include <QStringList>
#include <QtTest>

#include <assimp/scene.h>

#include <memory>
#include <utility>
#include <vector>

namespace vt::test {

// Settings in a temporary folder (with both folders set, so that the start-up check
// stays quiet) and the real window, for the whole test run.
struct ConsoleWindow
{
    TemporarySettings settings;
    bool seeded = (settings.SeedFolders(), true);
    MainWindow window;
};

// QTEST_MAIN with the window up for the whole run: `Window()` reaches it.
inline ConsoleWindow*& TheWindow()
{
    static ConsoleWindow* window = nullptr;
    return window;
}
inline MainWindow& Window()
{
    return TheWindow()->window;
}
#define VT_CONSOLE_TEST_MAIN(TestClass)                          \
    int main(int argc, char** argv)                              \
    {                                                            \
        QApplication application(argc, argv);                    \
        QTEST_SET_MAIN_SOURCE_PATH                               \
        auto window = std::make_unique<vt::test::ConsoleWindow>(); \
        vt::test::TheWindow() = window.get();                    \
        TestClass test;                                          \
        return QTest::qExec(&test, argc, argv);                  \
    }

struct ConsoleLines
{
    QStringList errors;
    QStringList warnings;
    QStringList infos;
};

// The lines written since the last Clear (each test clears in init()).
inline ConsoleLines Lines()
{
    return {gConsole->Errors(), gConsole->Warnings(), gConsole->Infos()};
}

inline QString TestModel(const QString& relative)
{
    return QStringLiteral("/usr/share/assimp/models/") + relative;
}

// ---- scenes built in the test: every array as assimp allocates it, owned by the scene ----

template <class T>
T* NewArray(const std::vector<T>& items)
{
    if (items.empty())
        return nullptr;
    T* array = new T[items.size()];
    std::copy(items.begin(), items.end(), array);
    return array;
}

inline aiMaterial* Material(const char* diffuse = nullptr)
{
    auto* material = new aiMaterial();
    if (diffuse) {
        const aiString path(diffuse);
        material->AddProperty(&path, AI_MATKEY_TEXTURE_DIFFUSE(0));
    }
    return material;
}

struct MeshParts
{
    bool normals = true;
    bool uvs = true;
};

// Faces of any size; every vertex gets the normal (0, 0, 1) and the texture coordinate
// (x, y) of its position.
inline aiMesh* Mesh(unsigned material, const std::vector<aiVector3D>& positions,
                    const std::vector<std::vector<unsigned>>& faces, MeshParts parts = {})
{
    auto* mesh = new aiMesh();
    mesh->mMaterialIndex = material;
    mesh->mNumVertices = unsigned(positions.size());
    mesh->mVertices = NewArray(positions);
    if (parts.normals)
        mesh->mNormals = NewArray(std::vector<aiVector3D>(positions.size(), aiVector3D(0.0f, 0.0f, 1.0f)));
    if (parts.uvs) {
        std::vector<aiVector3D> uvs;
        for (const aiVector3D& p : positions)
            uvs.emplace_back(p.x, p.y, 0.0f);
        mesh->mTextureCoords[0] = NewArray(uvs);
        mesh->mNumUVComponents[0] = 2;
    }
    mesh->mNumFaces = unsigned(faces.size());
    mesh->mFaces = faces.empty() ? nullptr : new aiFace[faces.size()];
    for (size_t f = 0; f < faces.size(); ++f) {
        mesh->mFaces[f].mNumIndices = unsigned(faces[f].size());
        mesh->mFaces[f].mIndices = NewArray(faces[f]);
    }
    return mesh;
}

// A mesh of `count` vertices along x with one triangle per three vertices.
inline aiMesh* StripMesh(unsigned material, unsigned count, float x0 = 0.0f)
{
    std::vector<aiVector3D> positions;
    std::vector<std::vector<unsigned>> faces;
    for (unsigned v = 0; v < count; ++v)
        positions.emplace_back(x0 + float(v), float(v % 3), 0.0f);
    for (unsigned v = 0; v + 2 < count; v += 3)
        faces.push_back({v, v + 1, v + 2});
    return Mesh(material, positions, faces);
}

inline void AddBones(aiMesh* mesh, std::vector<aiBone*> bones)
{
    mesh->mNumBones = unsigned(bones.size());
    mesh->mBones = NewArray(bones);
}

inline aiBone* Bone(const char* name, const std::vector<aiVertexWeight>& weights, const aiMatrix4x4& offset = {})
{
    auto* bone = new aiBone();
    bone->mName = aiString(name);
    bone->mOffsetMatrix = offset;
    bone->mNumWeights = unsigned(weights.size());
    bone->mWeights = NewArray(weights);
    return bone;
}

inline aiNode* Node(const char* name, std::vector<aiNode*> children = {}, const aiMatrix4x4& transform = {})
{
    auto* node = new aiNode(name);
    node->mTransformation = transform;
    if (!children.empty())
        node->addChildren(unsigned(children.size()), children.data());
    return node;
}

inline aiNodeAnim* Channel(const char* node, const std::vector<aiVector3D>& positions,
                           const std::vector<aiQuaternion>& rotations)
{
    auto* channel = new aiNodeAnim();
    channel->mNodeName = aiString(node);
    std::vector<aiVectorKey> positionKeys;
    for (size_t k = 0; k < positions.size(); ++k)
        positionKeys.emplace_back(double(k), positions[k]);
    std::vector<aiQuatKey> rotationKeys;
    for (size_t k = 0; k < rotations.size(); ++k)
        rotationKeys.emplace_back(double(k), rotations[k]);
    channel->mNumPositionKeys = unsigned(positionKeys.size());
    channel->mPositionKeys = NewArray(positionKeys);
    channel->mNumRotationKeys = unsigned(rotationKeys.size());
    channel->mRotationKeys = NewArray(rotationKeys);
    return channel;
}

inline aiAnimation* Animation(const char* name, double duration, double ticksPerSecond,
                              const std::vector<aiNodeAnim*>& channels)
{
    auto* animation = new aiAnimation();
    animation->mName = aiString(name);
    animation->mDuration = duration;
    animation->mTicksPerSecond = ticksPerSecond;
    animation->mNumChannels = unsigned(channels.size());
    animation->mChannels = NewArray(channels);
    return animation;
}

inline std::unique_ptr<aiScene> Scene(const std::vector<aiMaterial*>& materials, const std::vector<aiMesh*>& meshes,
                                      aiNode* root = nullptr, const std::vector<aiAnimation*>& animations = {})
{
    auto scene = std::make_unique<aiScene>();
    scene->mRootNode = root ? root : new aiNode("root");
    scene->mNumMaterials = unsigned(materials.size());
    scene->mMaterials = NewArray(materials);
    scene->mNumMeshes = unsigned(meshes.size());
    scene->mMeshes = NewArray(meshes);
    scene->mNumAnimations = unsigned(animations.size());
    scene->mAnimations = NewArray(animations);
    return scene;
}

} // namespace vt::test
