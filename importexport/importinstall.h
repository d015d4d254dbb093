#pragma once
// An imported document goes into the window as the open document of its kind: a copy
// of it, turned and scaled as the import options say, with its tree and viewport mesh
// rebuilt, an empty undo stack, no file and marked unsaved, so that a later Save asks
// for a name and nothing replaces it without the unsaved-changes question.

#include <QString>

class AnimFile;
class MainWindow;
class SkinnedMesh;
class StaticMesh;

namespace importexport {

struct ImportFix
{
    // +90 degrees about x, so that the model's +y becomes the game's +z: positions,
    // normals and boxes alike.
    bool rotatePitch;
    // Positions and boxes; a factor within FuzzyEqual of 1 leaves them alone.
    float scale;
};

// The unsaved-changes question for the document of `kind` about to be replaced; true to go on.
bool MayReplace(MainWindow& window, int kind);

// `animations` (null: the open animation stays as it is) and the tree roots are named
// after the model file.
void InstallSkinnedMesh(MainWindow& window, const SkinnedMesh& mesh, const AnimFile* animations,
                        const QString& modelPath, const ImportFix& fix);
void InstallStaticMesh(MainWindow& window, const StaticMesh& mesh, const QString& modelPath, const ImportFix& fix);

} // namespace importexport
