#pragma once
// Puts the fixture documents into a window the way an open does, without files: the
// three documents, the skinned and static viewport meshes and the three trees.
// Header only: it needs the window library, which only the window's tests link.

#include "app/form/ui_mainwindow.h"
#include "app/mainwindow.h"
#include "documents/animfile.h"
#include "documents/skinnedmesh.h"
#include "documents/staticmesh.h"
#include "fixturedocuments.h"
#include "viewport/glmesh.h"
#include "viewport/vtopenglwidget.h"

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

} // namespace vt::test
