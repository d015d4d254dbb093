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

// The mesh a command transforms: its document, its boxes, and the page and viewport
// that show it.
struct SkinnedTarget
{
    static SkinnedMesh& Mesh() { return *gSkinnedMesh; }

    static MeshBoxes Boxes()
    {
        const SkinnedMesh& mesh = Mesh();
        MeshBoxes boxes{mesh.bbMin, mesh.bbMax};
        boxes.reserve(2 + 2 * mesh.nodes.size());
        for (const SkinnedMeshNode* node : mesh.nodes)
            boxes << node->bbMin << node->bbMax;
        return boxes;
    }

    static void RestoreBoxes(const MeshBoxes& boxes)
    {
        SkinnedMesh& mesh = Mesh();
        if (boxes.size() != 2 + 2 * mesh.nodes.size())
            return;
        mesh.bbMin = boxes[0];
        mesh.bbMax = boxes[1];
        for (int b = 0; b < mesh.nodes.size(); ++b) {
            mesh.nodes[b]->bbMin = boxes[2 + 2 * b];
            mesh.nodes[b]->bbMax = boxes[3 + 2 * b];
        }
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

    static MeshBoxes Boxes() { return {Mesh().bbMin, Mesh().bbMax}; }

    static void RestoreBoxes(const MeshBoxes& boxes)
    {
        if (boxes.size() != 2)
            return;
        Mesh().bbMin = boxes[0];
        Mesh().bbMax = boxes[1];
    }

    static void Refresh()
    {
        const editing::CommandScope scope;
        gMainWindow->FillStaticMeshProperties();
        gUi->staticOpenGLWidget->model->UpdateStaticVertices(gStaticMesh);
        gUi->staticOpenGLWidget->update();
    }
};

bool IsZero(float angle)
{
    return FuzzyEqual(angle, 0.0f);
}

// Three turns, pitch first, then yaw, then roll, each skipped for an angle of 0; this is
// not the same as one turn by the three angles together.
template <class Target>
void RotateRedo(float pitch, float yaw, float roll, MeshBoxes& boxes)
{
    boxes = Target::Boxes();
    auto& mesh = Target::Mesh();
    if (!IsZero(pitch))
        mesh.Rotate(pitch, 0.0f, 0.0f);
    if (!IsZero(yaw))
        mesh.Rotate(0.0f, yaw, 0.0f);
    if (!IsZero(roll))
        mesh.Rotate(0.0f, 0.0f, roll);
    Target::Refresh();
}

// The three turns negated, in reverse order.
template <class Target>
void RotateUndo(float pitch, float yaw, float roll, const MeshBoxes& boxes)
{
    auto& mesh = Target::Mesh();
    if (!IsZero(roll))
        mesh.Rotate(0.0f, 0.0f, -roll);
    if (!IsZero(yaw))
        mesh.Rotate(0.0f, -yaw, 0.0f);
    if (!IsZero(pitch))
        mesh.Rotate(-pitch, 0.0f, 0.0f);
    Target::RestoreBoxes(boxes);
    Target::Refresh();
}

template <class Target>
void ScaleRedo(float factor, MeshBoxes& boxes)
{
    boxes = Target::Boxes();
    Target::Mesh().Scale(factor);
    Target::Refresh();
}

template <class Target>
void ScaleUndo(float factor, const MeshBoxes& boxes)
{
    Target::Mesh().Scale(1.0f / factor);
    Target::RestoreBoxes(boxes);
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
    RotateRedo<SkinnedTarget>(pitch_, yaw_, roll_, boxes_);
}

void UC_SkinnedMeshRotate::undo()
{
    RotateUndo<SkinnedTarget>(pitch_, yaw_, roll_, boxes_);
}

UC_SkinnedMeshScale::UC_SkinnedMeshScale(float factor, QUndoCommand* parent)
    : UC_Base(parent), factor_(factor)
{
    setText(QStringLiteral("Scale Vertices"));
}

void UC_SkinnedMeshScale::redo()
{
    ScaleRedo<SkinnedTarget>(factor_, boxes_);
}

void UC_SkinnedMeshScale::undo()
{
    ScaleUndo<SkinnedTarget>(factor_, boxes_);
}

UC_StaticMeshRotate::UC_StaticMeshRotate(float pitch, float yaw, float roll, QUndoCommand* parent)
    : UC_Base(parent), pitch_(pitch), yaw_(yaw), roll_(roll)
{
    setText(QStringLiteral("Rotate Vertices"));
}

void UC_StaticMeshRotate::redo()
{
    RotateRedo<StaticTarget>(pitch_, yaw_, roll_, boxes_);
}

void UC_StaticMeshRotate::undo()
{
    RotateUndo<StaticTarget>(pitch_, yaw_, roll_, boxes_);
}

UC_StaticMeshScale::UC_StaticMeshScale(float factor, QUndoCommand* parent)
    : UC_Base(parent), factor_(factor)
{
    setText(QStringLiteral("Scale Vertices"));
}

void UC_StaticMeshScale::redo()
{
    ScaleRedo<StaticTarget>(factor_, boxes_);
}

void UC_StaticMeshScale::undo()
{
    ScaleUndo<StaticTarget>(factor_, boxes_);
}
