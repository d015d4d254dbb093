#pragma once
// The value commands of the static mesh document, all pushed on the static mesh undo
// stack: a surface's material, a triangle index and a vertex's position, texture
// coordinate and normal. Each re-selects its record's item in the static mesh tree when
// it is done or undone.

#include "editing/uc_base.h"
#include "editing/valuecommand.h"

#include <QString>
#include <QVector2D>
#include <QVector3D>

class UC_StaticMeshSurfaceMaterial : public UC_Base
{
public:
    UC_StaticMeshSurfaceMaterial(int surface, QString value, QUndoCommand* parent = nullptr);
    VT_VALUE_COMMAND(QString)
};

class UC_StaticMeshTriIndex : public UC_Base
{
public:
    UC_StaticMeshTriIndex(int surface, int index, quint16 value, QUndoCommand* parent = nullptr);
    VT_VALUE_COMMAND(quint16)
};

class UC_StaticMeshVertPos : public UC_Base
{
public:
    UC_StaticMeshVertPos(int vertex, QVector3D value, QUndoCommand* parent = nullptr);
    VT_VALUE_COMMAND(QVector3D)
};

class UC_StaticMeshVertUV : public UC_Base
{
public:
    UC_StaticMeshVertUV(int vertex, QVector2D value, QUndoCommand* parent = nullptr);
    VT_VALUE_COMMAND(QVector2D)
};

class UC_StaticMeshVertNormal : public UC_Base
{
public:
    UC_StaticMeshVertNormal(int vertex, QVector3D value, QUndoCommand* parent = nullptr);
    VT_VALUE_COMMAND(QVector3D)
};
