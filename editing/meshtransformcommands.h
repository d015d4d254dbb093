#pragma once
// Rotating and scaling every vertex of the skinned or the static mesh. Positions and
// normals are taken back by the inverse transform, so they return up to float rounding.
// A box turned or scaled becomes the bound of its transformed corners, which the inverse
// cannot undo for a turn that is not a multiple of 90 degrees; each command therefore
// keeps the boxes as they were before its redo and puts them back on undo. Each redo and
// undo refills the page, in an editing::CommandScope.

#include "editing/uc_base.h"

#include <QVector>
#include <QVector3D>

// The corners of every box that a whole-mesh transform changes, minimum then maximum:
// the mesh box, then (skinned mesh) each bone box in bone order.
using MeshBoxes = QVector<QVector3D>;

class UC_SkinnedMeshRotate : public UC_Base
{
public:
    UC_SkinnedMeshRotate(float pitch, float yaw, float roll, QUndoCommand* parent = nullptr);
    void undo() override;
    void redo() override;

private:
    float pitch_;
    float yaw_;
    float roll_;
    MeshBoxes boxes_;
};

class UC_SkinnedMeshScale : public UC_Base
{
public:
    explicit UC_SkinnedMeshScale(float factor, QUndoCommand* parent = nullptr);
    void undo() override;
    void redo() override;

private:
    float factor_;
    MeshBoxes boxes_;
};

class UC_StaticMeshRotate : public UC_Base
{
public:
    UC_StaticMeshRotate(float pitch, float yaw, float roll, QUndoCommand* parent = nullptr);
    void undo() override;
    void redo() override;

private:
    float pitch_;
    float yaw_;
    float roll_;
    MeshBoxes boxes_;
};

class UC_StaticMeshScale : public UC_Base
{
public:
    explicit UC_StaticMeshScale(float factor, QUndoCommand* parent = nullptr);
    void undo() override;
    void redo() override;

private:
    float factor_;
    MeshBoxes boxes_;
};
