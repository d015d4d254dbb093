#include "importexport/importinstall.h"

#include "app/documentkinds.h"
#include "app/form/ui_mainwindow.h"
#include "app/mainwindow.h"
#include "documents/animfile.h"
#include "documents/geometryhelpers.h"
#include "documents/skinnedmesh.h"
#include "documents/staticmesh.h"
#include "viewport/vtopenglwidget.h"

#include <QFileInfo>
#include <QUndoStack>

namespace importexport {

namespace {

// The document of `kind` was replaced outside its undo stack: no file, no commands,
// unsaved; then its tree and viewport mesh are rebuilt from it.
void Installed(MainWindow& window, int kind, const QString& modelPath)
{
    const DocumentKindRow& row = KindRow(kind);
    (window.*row.path).clear();
    window.savedFlags[kind] = false;
    (window.*row.stack)->clear();
    const QFileInfo model(modelPath);
    (window.*row.buildTree)(row.treeTakesFileName ? model.fileName() : model.completeBaseName());
    if (row.rebuildMesh) {
        VTOpenGLWidget* viewport = row.viewport(*window.ui);
        row.rebuildMesh(*viewport->model);
        viewport->update();
    }
}

// Both fixes go on before trees, pages and viewport meshes are made, which then show the
// final geometry.
template <class Mesh>
void Fix(Mesh& mesh, const ImportFix& fix, float pitch)
{
    if (fix.rotatePitch)
        mesh.Rotate(pitch, 0.0f, 0.0f);
    if (!FuzzyEqual(fix.scale, 1.0f))
        mesh.Scale(fix.scale);
}

} // namespace

bool MayReplace(MainWindow& window, int kind)
{
    const DocumentKindRow& row = KindRow(kind);
    return window.MaybeSave(window.*row.stack, window.*row.path, QLatin1String(row.name), kind);
}

void InstallSkinnedMesh(MainWindow& window, const SkinnedMesh& mesh, const AnimFile* animations,
                        const QString& modelPath, const ImportFix& fix)
{
    gSkinnedMesh->CopyFrom(mesh);
    // The skinned mesh turns by the rotation itself.
    Fix(*gSkinnedMesh, fix, 90.0f);
    // The animation tree names its bones after the new mesh.
    if (animations) {
        gAnimFile->CopyFrom(*animations);
        Installed(window, MainWindow::AnimationDocument, modelPath);
    }
    Installed(window, MainWindow::SkinnedMeshDocument, modelPath);
    window.RefreshWindowTitle();
}

void InstallStaticMesh(MainWindow& window, const StaticMesh& mesh, const QString& modelPath, const ImportFix& fix)
{
    gStaticMesh->CopyFrom(mesh);
    // The static mesh turns by the transposed rotation, so -90 turns it +90.
    Fix(*gStaticMesh, fix, -90.0f);
    Installed(window, MainWindow::StaticMeshDocument, modelPath);
    window.RefreshWindowTitle();
}

} // namespace importexport
