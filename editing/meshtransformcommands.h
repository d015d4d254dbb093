#pragma once
// Rotating and scaling every vertex of the skinned or the static mesh. The inverse
// transform would bring positions and normals back only up to float rounding, and a box
// turned by an angle that is not a multiple of 90 degrees not at all, while a document
// must save the bytes it was opened with once its edits are undone. Each redo therefore
// keeps what it is about to change and each undo puts that back bit for bit; the kept
// values are let go by the undo, so an undone command holds nothing. Each redo and undo
// refills the page, in an editing::CommandScope.

#include "editing/uc_base.h"

#include <QVector>
#include <QVector3D>

// What a whole-mesh transform changes, as it was before the transform: every vertex
// position, every normal when the transform turns them (scaling leaves them), and the
// corners of every box, minimum then maximum: the mesh box, then (skinned mesh) each bone
// box in bone order. Some 24 bytes a vertex for a turn, 12 for a scale.
struct MeshGeometry
{
    QVector<QVector3D> positions;
    QVector<QVector3D> normals;
    QVector<QVector3D> boxes;
};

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
    MeshGeometry before_;
};

class UC_SkinnedMeshScale : public UC_Base
{
public:
    explicit UC_SkinnedMeshScale(float factor, QUndoCommand* parent = nullptr);
    void undo() override;
    void redo() override;

private:
    float factor_;
    MeshGeometry before_;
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
    MeshGeometry before_;
};

class UC_StaticMeshScale : public UC_Base
{
public:
    explicit UC_StaticMeshScale(float factor, QUndoCommand* parent = nullptr);
    void undo() override;
    void redo() override;

private:
    float factor_;
    MeshGeometry before_;
};
