#pragma once
// Puts the fixture documents into a window the way an open does, without files: the
// three documents, the skinned and static viewport meshes and the three trees.
// Header only: it needs the window library, which only the window's tests link.

#include "app/form/ui_mainwindow.h"
#include "app/mainwindow.h"
#include "documents/animfile.h"
#include "documents/documentbytes.h"
#include "documents/skinnedmesh.h"
#include "documents/staticmesh.h"
#include "fixturedocuments.h"
#include "scripteddialogs.h"
#include "testsupport.h"
#include "viewport/glmesh.h"
#include "viewport/vtopenglwidget.h"

#include <QSettings>
#include <QTest>
#include <QUndoStack>

#include <memory>

namespace vt::test {

inline void LoadFixtureDocuments(MainWindow& window)
{
    FillFixtureSkinnedMesh(*gSkinnedMesh);
    FillFixtureAnimation(*gAnimFile);
    FillFixtureStaticMesh(*gStaticMesh);
    window.ui->openGLWidget->model->BuildFromSkinnedMesh(gSkinnedMesh);
    window.ui->staticOpenGLWidget->model->BuildFromStaticMesh(gStaticMesh);
    window.BuildSkinnedMeshTree(QStringLiteral("fixture.skinnedmesh"));
    window.BuildAnimTree(QStringLiteral("fixture"));
    window.BuildStaticMeshTree(QStringLiteral("fixture"));
}

// A window for a whole test case: settings in a temporary folder with both folders
// seeded, every box answered as a cancel, and the hide options off, so that every record
// of the fixture documents has its item. Trees and undo stacks by document kind.
struct FixtureWindowSession
{
    FixtureWindowSession()
    {
        settings.SeedFolders();
        QSettings stored;
        stored.setValue(QStringLiteral("HideMeshData"), false);
        stored.setValue(QStringLiteral("HideAnimData"), false);
        window = std::make_unique<MainWindow>();
    }

    QTreeWidget* Tree(int kind) const
    {
        QTreeWidget* const trees[] = {window->ui->treeWidget, window->ui->animTreeWidget,
                                      window->ui->staticTreeWidget};
        return trees[kind];
    }
    // Shows the tab of the document and selects the item at `path` of its tree.
    void Select(int kind, const QVector<int>& path)
    {
        window->ui->tabWidget->setCurrentIndex(kind == MainWindow::StaticMeshDocument ? 1 : 0);
        window->SelectItemByPath(Tree(kind), path);
    }
    // Shows the window and makes it the active one, so that its boxes take the focus.
    bool ShowActive()
    {
        window->resize(1400, 900);
        window->show();
        window->activateWindow();
        return QTest::qWaitForWindowActive(window.get());
    }
    // The fixture documents loaded afresh, with empty undo stacks.
    void Reload()
    {
        LoadFixtureDocuments(*window);
        for (int kind : {MainWindow::SkinnedMeshDocument, MainWindow::AnimationDocument,
                         MainWindow::StaticMeshDocument})
            window->UndoStackOf(kind)->clear();
        window->editing = false;
    }

    TemporarySettings settings;
    ScriptedDialogs dialogs;
    std::unique_ptr<MainWindow> window;
};

// Records of the window's documents, by index.
inline SkinnedMeshNode& Bone(int b)
{
    return *gSkinnedMesh->nodes[b];
}
inline HotPoint& HotPointAt(int h)
{
    return *gSkinnedMesh->hotPoints[h];
}
inline SkinnedVertex& Vertex(int v)
{
    return *gSkinnedMesh->vertices[v];
}
inline AnimBlock& Block(int a)
{
    return *gAnimFile->blocks[a];
}
inline AnimAction& Action(int a, int k)
{
    return *Block(a).actions[k];
}
inline StaticVertex& StaticVertexAt(int v)
{
    return *gStaticMesh->vertices[v];
}

// The file the writer makes of the window's document of that kind.
inline QByteArray DocumentBytes(int kind)
{
    return kind == MainWindow::SkinnedMeshDocument ? WriteToBytes(*gSkinnedMesh)
         : kind == MainWindow::AnimationDocument  ? WriteToBytes(*gAnimFile)
                                                  : WriteToBytes(*gStaticMesh);
}

} // namespace vt::test
