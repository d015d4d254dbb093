#include "editing/meshtransformcommands.h"

#include "app/form/ui_mainwindow.h"
#include "app/mainwindow.h"
#include "documents/geometryhelpers.h"
#include "documents/skinnedmesh.h"
#include "documents/staticmesh.h"
#include "editing/valuecommand.h"
#include "viewport/glmesh.h"
#include "viewport/vtopenglwidget.h"

namespace {

// The mesh a command transforms: its document, the corners of its boxes, and the page
// and viewport that show it.
struct SkinnedTarget
{
    static SkinnedMesh& Mesh() { return *gSkinnedMesh; }

    static QVector<QVector3D*> BoxCorners()
    {
        SkinnedMesh& mesh = Mesh();
        QVector<QVector3D*> corners{&mesh.bbMin, &mesh.bbMax};
        corners.reserve(2 + 2 * mesh.nodes.size());
        for (SkinnedMeshNode* node : mesh.nodes)
            corners << &node->bbMin << &node->bbMax;
        return corners;
    }

    // The page of the current item shows the new values at once; no item is selected.
    static void Refresh()
    {
        const editing::CommandScope scope;
        gMainWindow->FillSkinnedMeshProperties();
        gUi->openGLWidget->model->UpdateSkinnedVertices(gSkinnedMesh);
        gUi->openGLWidget->update();
    }
};

struct StaticTarget
{
    static StaticMesh& Mesh() { return *gStaticMesh; }

    static QVector<QVector3D*> BoxCorners() { return {&Mesh().bbMin, &Mesh().bbMax}; }

    static void Refresh()
    {
        const editing::CommandScope scope;
        gMainWindow->FillStaticMeshProperties();
        gUi->staticOpenGLWidget->model->UpdateStaticVertices(gStaticMesh);
        gUi->staticOpenGLWidget->update();
    }
};

enum class KeepNormals { No, Yes };

template <class Target>
MeshGeometry Take(KeepNormals normals)
{
    const auto& vertices = Target::Mesh().vertices;
    MeshGeometry geometry;
    geometry.positions.resize(vertices.size());
    if (normals == KeepNormals::Yes)
        geometry.normals.resize(vertices.size());
    for (int v = 0; v < vertices.size(); ++v) {
        geometry.positions[v] = vertices[v]->position;
        if (normals == KeepNormals::Yes)
            geometry.normals[v] = vertices[v]->normal;
    }
    const QVector<QVector3D*> corners = Target::BoxCorners();
    geometry.boxes.reserve(corners.size());
    for (const QVector3D* corner : corners)
        geometry.boxes << *corner;
    return geometry;
}

// Puts the kept values back and lets them go. A mesh that no longer has the vertices and
// bones they were taken from (the stack is cleared whenever the mesh is replaced) is
// left as it is.
template <class Target>
void PutBack(MeshGeometry& geometry)
{
    const auto& vertices = Target::Mesh().vertices;
    const QVector<QVector3D*> corners = Target::BoxCorners();
    const bool normals = !geometry.normals.isEmpty();
    if (geometry.positions.size() == vertices.size() && (!normals || geometry.normals.size() == vertices.size())
        && geometry.boxes.size() == corners.size()) {
        for (int v = 0; v < vertices.size(); ++v) {
            vertices[v]->position = geometry.positions[v];
            if (normals)
                vertices[v]->normal = geometry.normals[v];
        }
        for (int c = 0; c < corners.size(); ++c)
            *corners[c] = geometry.boxes[c];
    }
    geometry = MeshGeometry();
}

bool IsZero(float angle)
{
    return FuzzyEqual(angle, 0.0f);
}

// Three turns, pitch first, then yaw, then roll, each skipped for an angle of 0; this is
// not the same as one turn by the three angles together.
template <class Target>
void RotateRedo(float pitch, float yaw, float roll, MeshGeometry& before)
{
    before = Take<Target>(KeepNormals::Yes);
    auto& mesh = Target::Mesh();
    if (!IsZero(pitch))
        mesh.Rotate(pitch, 0.0f, 0.0f);
    if (!IsZero(yaw))
        mesh.Rotate(0.0f, yaw, 0.0f);
    if (!IsZero(roll))
        mesh.Rotate(0.0f, 0.0f, roll);
    Target::Refresh();
}

template <class Target>
void ScaleRedo(float factor, MeshGeometry& before)
{
    before = Take<Target>(KeepNormals::No);
    Target::Mesh().Scale(factor);
    Target::Refresh();
}

template <class Target>
void TransformUndo(MeshGeometry& before)
{
    PutBack<Target>(before);
    Target::Refresh();
}

} // namespace

UC_SkinnedMeshRotate::UC_SkinnedMeshRotate(float pitch, float yaw, float roll, QUndoCommand* parent)
    : UC_Base(parent), pitch_(pitch), yaw_(yaw), roll_(roll)
{
    setText(QStringLiteral("Rotate Vertices"));
}

void UC_SkinnedMeshRotate::redo()
{
    RotateRedo<SkinnedTarget>(pitch_, yaw_, roll_, before_);
}

void UC_SkinnedMeshRotate::undo()
{
    TransformUndo<SkinnedTarget>(before_);
}

UC_SkinnedMeshScale::UC_SkinnedMeshScale(float factor, QUndoCommand* parent)
    : UC_Base(parent), factor_(factor)
{
    setText(QStringLiteral("Scale Vertices"));
}

void UC_SkinnedMeshScale::redo()
{
    ScaleRedo<SkinnedTarget>(factor_, before_);
}

void UC_SkinnedMeshScale::undo()
{
    TransformUndo<SkinnedTarget>(before_);
}

UC_StaticMeshRotate::UC_StaticMeshRotate(float pitch, float yaw, float roll, QUndoCommand* parent)
    : UC_Base(parent), pitch_(pitch), yaw_(yaw), roll_(roll)
{
    setText(QStringLiteral("Rotate Vertices"));
}

void UC_StaticMeshRotate::redo()
{
    RotateRedo<StaticTarget>(pitch_, yaw_, roll_, before_);
}

void UC_StaticMeshRotate::undo()
{
    TransformUndo<StaticTarget>(before_);
}

UC_StaticMeshScale::UC_StaticMeshScale(float factor, QUndoCommand* parent)
    : UC_Base(parent), factor_(factor)
{
    setText(QStringLiteral("Scale Vertices"));
}

void UC_StaticMeshScale::redo()
{
    ScaleRedo<StaticTarget>(factor_, before_);
}

void UC_StaticMeshScale::undo()
{
    TransformUndo<StaticTarget>(before_);
}
