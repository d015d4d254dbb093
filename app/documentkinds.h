#pragma once
// What the open, ask, save and explorer paths need to know of each document kind, one
// row per kind, so that those paths are written once.

#include "app/mainwindow.h"

#include <QString>

class GLMesh;
class QTreeWidget;
class QTreeWidgetItem;
class QUndoStack;
class VTOpenGLWidget;

struct DocumentKindRow
{
    int kind;
    const char* name;      // "Skinned Mesh": the question, captions, filters, the start-up path
    const char* keyPrefix; // "SkinnedMesh": the settings keys <prefix>SavePath and the like
    const char* suffix;    // "skinnedmesh"
    QString MainWindow::*path;
    QUndoStack* MainWindow::*stack;
    QTreeWidget* (*modelTree)(const Ui::MainWindow& ui);
    QTreeWidget* (*explorer)(const Ui::MainWindow& ui);
    VTOpenGLWidget* (*viewport)(const Ui::MainWindow& ui);
    // Reads the file into a temporary and copies it into the document only when it was
    // read whole and passes the kind's check; true on failure, the document untouched.
    bool (*open)(const QString& path);
    // Writes the document through a save-file; true on failure.
    bool (*write)(const QString& path);
    // Rebuilds the viewport's mesh from the document; null for the animation.
    void (*rebuildMesh)(GLMesh& mesh);
    void (MainWindow::*buildTree)(const QString& rootText);
    // The skinned mesh tree takes the file name, the others the complete base name.
    bool treeTakesFileName;
    // The static mesh's Save As proposes the name without its suffix.
    bool proposeBaseName;
};

// The row of kind 0, 1 or 2.
const DocumentKindRow& KindRow(int kind);
// "<prefix><what>", for instance "SkinnedMeshSavePath".
QString KindKey(const DocumentKindRow& row, const char* what);
// "Skinned Mesh (*.skinnedmesh)".
QString KindFilter(const DocumentKindRow& row);

// The file an explorer item stands for; empty for a folder.
QString ExplorerItemFile(const QTreeWidgetItem* item);
