/*
 * Gives each editable value its own undo command, created with the indexes of the record and the
 * new value. In the simple classes VT_VALUE_COMMAND supplies the rest of the class, including the
 * change_ member that the constructor fills; its argument is the type the document stores and has
 * to agree with the Field in the source file. The hot point effect command changes two values at
 * once, so it declares its own undo and redo and keeps the old and new ids itself.
 */
#pragma once
// The value commands of the skinned mesh document, all pushed on the skinned mesh undo
// stack: the document's own box and head track, and one field of a bone, child bone
// index, hot point, surface, triangle index or vertex. Each re-selects its record's item
// in the skinned mesh tree when it is done or undone.

#include "editing/uc_base.h"
#include "editing/valuecommand.h"

#include <QString>
#include <QVector2D>
#include <QVector3D>

class UC_SkinnedMeshBBMin : public UC_Base
{
public:
    explicit UC_SkinnedMeshBBMin(QVector3D value, QUndoCommand* parent = nullptr);
    VT_VALUE_COMMAND(QVector3D)
};

class UC_SkinnedMeshBBMax : public UC_Base
{
public:
    explicit UC_SkinnedMeshBBMax(QVector3D value, QUndoCommand* parent = nullptr);
    VT_VALUE_COMMAND(QVector3D)
};

// Bone numbers of the head track are 8 bits wide: a caller passing an int of 256 would end up with
// 0.
class UC_SkinnedMeshHTStart : public UC_Base
{
public:
    explicit UC_SkinnedMeshHTStart(quint8 value, QUndoCommand* parent = nullptr);
    VT_VALUE_COMMAND(quint8)
};

class UC_SkinnedMeshHTEnd : public UC_Base
{
public:
    explicit UC_SkinnedMeshHTEnd(quint8 value, QUndoCommand* parent = nullptr);
    VT_VALUE_COMMAND(quint8)
};

class UC_SkinnedMeshHTFactor : public UC_Base
{
public:
    explicit UC_SkinnedMeshHTFactor(qint8 value, QUndoCommand* parent = nullptr);
    VT_VALUE_COMMAND(qint8)
};

class UC_SkinnedMeshNodeBBMin : public UC_Base
{
public:
    UC_SkinnedMeshNodeBBMin(int bone, QVector3D value, QUndoCommand* parent = nullptr);
    VT_VALUE_COMMAND(QVector3D)
};

class UC_SkinnedMeshNodeBBMax : public UC_Base
{
public:
    UC_SkinnedMeshNodeBBMax(int bone, QVector3D value, QUndoCommand* parent = nullptr);
    VT_VALUE_COMMAND(QVector3D)
};

class UC_SkinnedMeshNodeImpactType : public UC_Base
{
public:
    UC_SkinnedMeshNodeImpactType(int bone, quint8 value, QUndoCommand* parent = nullptr);
    VT_VALUE_COMMAND(quint8)
};

// Takes the bits unsigned but stores them signed, so the macro names qint8: 128 is kept as -128,
// with the same bits.
class UC_SkinnedMeshNodeSFlags : public UC_Base
{
public:
    UC_SkinnedMeshNodeSFlags(int bone, quint8 value, QUndoCommand* parent = nullptr);
    VT_VALUE_COMMAND(qint8)
};

class UC_SkinnedMeshNodeParentNode : public UC_Base
{
public:
    UC_SkinnedMeshNodeParentNode(int bone, quint8 value, QUndoCommand* parent = nullptr);
    VT_VALUE_COMMAND(quint8)
};

class UC_SkinnedMeshNodeDamageScale : public UC_Base
{
public:
    UC_SkinnedMeshNodeDamageScale(int bone, float value, QUndoCommand* parent = nullptr);
    VT_VALUE_COMMAND(float)
};

class UC_SkinnedMeshNodeFlags : public UC_Base
{
public:
    UC_SkinnedMeshNodeFlags(int bone, quint32 value, QUndoCommand* parent = nullptr);
    VT_VALUE_COMMAND(quint32)
};

// child is a position in the bone's list, while value is the bone number stored at that position.
class UC_SkinnedMeshCnode : public UC_Base
{
public:
    UC_SkinnedMeshCnode(int bone, int child, quint16 value, QUndoCommand* parent = nullptr);
    VT_VALUE_COMMAND(quint16)
};

class UC_SkinnedMeshHPOrigin : public UC_Base
{
public:
    UC_SkinnedMeshHPOrigin(int hotPoint, QVector3D value, QUndoCommand* parent = nullptr);
    VT_VALUE_COMMAND(QVector3D)
};

class UC_SkinnedMeshHPFlags : public UC_Base
{
public:
    UC_SkinnedMeshHPFlags(int hotPoint, quint32 value, QUndoCommand* parent = nullptr);
    VT_VALUE_COMMAND(quint32)
};

class UC_SkinnedMeshHPNodeID : public UC_Base
{
public:
    UC_SkinnedMeshHPNodeID(int hotPoint, quint16 value, QUndoCommand* parent = nullptr);
    VT_VALUE_COMMAND(quint16)
};

// Writes both effect ids every time; the handlers pass the one they do not change as
// the hot point holds it.
class UC_SkinnedMeshHPEffect : public UC_Base
{
public:
    UC_SkinnedMeshHPEffect(int hotPoint, quint16 effect1, quint16 effect2, QUndoCommand* parent = nullptr);
    void undo() override;
    void redo() override;

private:
    // Const because it changes the document and not the command, so undo and redo can alternate
    // any number of times.
    void Write(quint16 effect1, quint16 effect2) const;

    // An index instead of a pointer, so each run finds the hot point anew.
    int hotPoint_;
    // Stays 0 if the hot point was not found when the command was created.
    quint16 oldEffect1_ = 0;
    quint16 newEffect1_;
    quint16 oldEffect2_ = 0;
    quint16 newEffect2_;
};

class UC_SkinnedMeshSurfaceMaterial : public UC_Base
{
public:
    UC_SkinnedMeshSurfaceMaterial(int surface, QString value, QUndoCommand* parent = nullptr);
    VT_VALUE_COMMAND(QString)
};

// index counts within the surface's own list; value is the number of the vertex it refers to.
class UC_SkinnedMeshTriIndex : public UC_Base
{
public:
    UC_SkinnedMeshTriIndex(int surface, int index, quint16 value, QUndoCommand* parent = nullptr);
    VT_VALUE_COMMAND(quint16)
};

// Moves one vertex; the commands in meshtransformcommands.h change all of them at once.
class UC_SkinnedMeshVertPosition : public UC_Base
{
public:
    UC_SkinnedMeshVertPosition(int vertex, QVector3D value, QUndoCommand* parent = nullptr);
    VT_VALUE_COMMAND(QVector3D)
};

class UC_SkinnedMeshVertUV : public UC_Base
{
public:
    UC_SkinnedMeshVertUV(int vertex, QVector2D value, QUndoCommand* parent = nullptr);
    VT_VALUE_COMMAND(QVector2D)
};

class UC_SkinnedMeshVertNormal : public UC_Base
{
public:
    UC_SkinnedMeshVertNormal(int vertex, QVector3D value, QUndoCommand* parent = nullptr);
    VT_VALUE_COMMAND(QVector3D)
};

// value is the bone number stored in the vertex, not a position in a list of vertices.
class UC_SkinnedMeshVertNodeIndex : public UC_Base
{
public:
    UC_SkinnedMeshVertNodeIndex(int vertex, quint16 value, QUndoCommand* parent = nullptr);
    VT_VALUE_COMMAND(quint16)
};
