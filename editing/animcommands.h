/*
 * Gives each editable field of the animation document its own undo command class. A constructor
 * takes the indexes that locate the record, block first, then the new value, and optionally a
 * parent command that runs and owns it. The number and order of the leading ints matter:
 * editing::Make tries three indexes, then two, then one, and uses the first form the constructor
 * accepts. Because commands find their records by index, EditCount clears the undo stack when it
 * shrinks a block.
 */
#pragma once
// The value commands of the animation document, all pushed on the animation undo stack:
// one field of a block, of a block's bone record, frame, translation or rotation key,
// or key frame action. Each re-selects its record's item in the animation tree when it
// is done or undone.

#include "editing/uc_base.h"
#include "editing/valuecommand.h"

#include <QVector3D>
#include <QVector4D>
#include <QVector>

class UC_AnimBlockAnimID : public UC_Base
{
public:
    // The value is an int like the index, yet Make still settles on its one-index form: with two
    // indexes the value would land on the parent pointer, which does not convert.
    UC_AnimBlockAnimID(int block, int animID, QUndoCommand* parent = nullptr);
    VT_VALUE_COMMAND(qint32)
};

class UC_AnimBlockFrameScale : public UC_Base
{
public:
    UC_AnimBlockFrameScale(int block, float value, QUndoCommand* parent = nullptr);
    VT_VALUE_COMMAND(float)
};

class UC_AnimBlockBlendLength : public UC_Base
{
public:
    // IntBox casts to the value's type before it compares, so a typed 65,537 would arrive here as
    // 1.
    UC_AnimBlockBlendLength(int block, quint16 value, QUndoCommand* parent = nullptr);
    VT_VALUE_COMMAND(quint16)
};

class UC_AnimBlockBlendStart : public UC_Base
{
public:
    UC_AnimBlockBlendStart(int block, quint16 value, QUndoCommand* parent = nullptr);
    VT_VALUE_COMMAND(quint16)
};

class UC_AnimBlockBlendEnd : public UC_Base
{
public:
    UC_AnimBlockBlendEnd(int block, quint16 value, QUndoCommand* parent = nullptr);
    VT_VALUE_COMMAND(quint16)
};

class UC_AnimBlockAnimSpeed : public UC_Base
{
public:
    UC_AnimBlockAnimSpeed(int block, float value, QUndoCommand* parent = nullptr);
    VT_VALUE_COMMAND(float)
};

class UC_AnimBlockLoopFrame : public UC_Base
{
public:
    UC_AnimBlockLoopFrame(int block, quint16 value, QUndoCommand* parent = nullptr);
    VT_VALUE_COMMAND(quint16)
};

class UC_AnimNodeInitTrans : public UC_Base
{
public:
    UC_AnimNodeInitTrans(int block, int node, QVector3D value, QUndoCommand* parent = nullptr);
    VT_VALUE_COMMAND(QVector3D)
};

class UC_AnimNodeInitRot : public UC_Base
{
public:
    UC_AnimNodeInitRot(int block, int node, QVector4D value, QUndoCommand* parent = nullptr);
    VT_VALUE_COMMAND(QVector4D)
};

class UC_AnimNodeTransIndex : public UC_Base
{
public:
    // For indexes {2, 5, 0} Make passes block 2 and node 5 and drops the unused third index.
    UC_AnimNodeTransIndex(int block, int node, quint16 value, QUndoCommand* parent = nullptr);
    VT_VALUE_COMMAND(quint16)
};

class UC_AnimNodeRotIndex : public UC_Base
{
public:
    UC_AnimNodeRotIndex(int block, int node, quint16 value, QUndoCommand* parent = nullptr);
    VT_VALUE_COMMAND(quint16)
};

class UC_AnimFrameYaw : public UC_Base
{
public:
    // A frame's yaw is a record that is its own field, so Itself, not Get, suits its row.
    UC_AnimFrameYaw(int block, int frame, float value, QUndoCommand* parent = nullptr);
    VT_VALUE_COMMAND(float)
};

class UC_AnimTranslation : public UC_Base
{
public:
    // The three ints must follow the order of the record indexes: {1, 4, 7} means block 1, table
    // 4, frame 7. Swapped ints would still compile.
    UC_AnimTranslation(int block, int table, int frame, QVector3D value, QUndoCommand* parent = nullptr);
    VT_VALUE_COMMAND(QVector3D)
};

class UC_AnimRotation : public UC_Base
{
public:
    UC_AnimRotation(int block, int table, int frame, QVector4D value, QUndoCommand* parent = nullptr);
    VT_VALUE_COMMAND(QVector4D)
};

class UC_AnimActionFrame : public UC_Base
{
public:
    UC_AnimActionFrame(int block, int action, quint16 value, QUndoCommand* parent = nullptr);
    VT_VALUE_COMMAND(quint16)
};

class UC_AnimActionEventType : public UC_Base
{
public:
    UC_AnimActionEventType(int block, int action, quint16 value, QUndoCommand* parent = nullptr);
    VT_VALUE_COMMAND(quint16)
};

class UC_AnimActionNode : public UC_Base
{
public:
    UC_AnimActionNode(int block, int action, quint16 value, QUndoCommand* parent = nullptr);
    VT_VALUE_COMMAND(quint16)
};

class UC_AnimActionOffset : public UC_Base
{
public:
    UC_AnimActionOffset(int block, int action, QVector3D value, QUndoCommand* parent = nullptr);
    VT_VALUE_COMMAND(QVector3D)
};

class UC_AnimActionArgs : public UC_Base
{
public:
    // Carries the whole list, not one entry. Its length may differ from the stored one:
    // SetComponent on component 2 of a one-entry list grows it to three, the gap filled with zero.
    UC_AnimActionArgs(int block, int action, QVector<float> args, QUndoCommand* parent = nullptr);
    VT_VALUE_COMMAND(QVector<float>)
};
