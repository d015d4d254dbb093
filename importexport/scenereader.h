#pragma once
// Assimp walks a model's node hierarchy by recursion, one call per level, while it reads
// the file, while its post-processing steps run and while the scene is freed (a node
// deletes its children). A file of a few hundred kilobytes can nest its nodes deeper
// than the GUI thread's stack holds, and the editor, with the user's unsaved documents,
// would end. So assimp does those three on a thread of its own with a deep stack, while
// the caller waits as if it did them itself. In between, the caller converts the scene
// on its own thread, where it logs and touches widgets, and walks the nodes without
// recursion.

#include <QString>
#include <QtGlobal>

#include <assimp/Importer.hpp>

#include <functional>

struct aiScene;

namespace importexport {

// The deep stack's reservation. Address space only: pages are touched as the recursion
// reaches them. Reading a one-child-per-level chain takes about 470 bytes a level in
// glTF 2 and 1.3 KiB in COLLADA, so this holds 100,000 levels many times over.
constexpr quint64 kDeepStackBytes = quint64(1) << 30;

// Runs `work` on a new thread with the deep stack and waits for it; an exception that
// `work` throws is thrown here. False, without running `work`, when no such thread can
// be started.
bool RunOnDeepStack(const std::function<void()>& work);

// An importer whose scene is read and freed on the deep stack.
class SceneReader
{
public:
    SceneReader() = default;
    ~SceneReader();
    SceneReader(const SceneReader&) = delete;
    SceneReader& operator=(const SceneReader&) = delete;

    // Reads the file with the readers' set-up already made on `importer` and the flags
    // plus validation, within the address space budget; null, after the error line
    // "<prefix> Could not read file. <reason>", when assimp returns no scene. The scene
    // lives as long as the reader.
    const aiScene* Read(const QString& path, quint32 flags, const QString& prefix);

    Assimp::Importer importer;
};

} // namespace importexport
