#include "documents/animfile.h"

#include "documents/binarystream.h"
#include "documents/documentfile.h"
#include "documents/recordlist.h"
#include "documents/skinnedmesh.h"


#include <algorithm>
#include <memory>
#include <new>

namespace {

const char* const kNodeLengthMessage =
    "nodeLength is different value than initialNodeLength. They should be the same.";

// Least bytes each record takes in a file, to weigh a count against the data left.
constexpr qint64 kBlockBytes = 44;
constexpr qint64 kNodeBytes = 32; // table indexes and initial transform
constexpr qint64 kFrameBytes = 4;
constexpr qint64 kTranslationKeyBytes = 12;
constexpr qint64 kRotationKeyBytes = 16;
constexpr qint64 kActionBytes = 50;

// Keys one block may hold after a count change; far above any real animation, low
// enough that the change cannot take the machine's memory.
constexpr qint64 kMaxBlockKeyBytes = qint64(1) << 30;

const QVector3D kNeutralTranslation(0.0f, 0.0f, 0.0f);
const QVector4D kNeutralRotation(0.0f, 0.0f, 0.0f, 1.0f);

qint64 KeyBytes(qint64 frames, qint64 translationTables, qint64 rotationTables)
{
    return frames * (translationTables * kTranslationKeyBytes + rotationTables * kRotationKeyBytes);
}

// Resizes a table to `count` keys; new keys repeat the key at `old` - 1 (the last
// key before the change), or the neutral key when there is none.
template <typename Key>
void ResizeTable(QVector<Key>& table, int old, int count, const Key& neutral)
{
    const int had = table.size();
    Key fill = neutral;
    if (old > 0 && old <= had)
        fill = table[old - 1];
    else if (had > 0)
        fill = table.last();
    table.resize(count);
    for (int i = qMin(old, had); i < count; ++i)
        table[i] = fill;
}

bool IsCountAllowed(int count)
{
    return count >= 0 && count <= AnimBlock::kMaxCount;
}

// Resizes a table list to `count`; new tables copy the last one, or hold `frames`
// neutral keys when there is none. True, with the list unchanged, when the count is
// refused or its memory cannot be had.
template <typename Key>
bool SetTableCount(QVector<QVector<Key>>& tables, int count, int frames, const Key& neutral)
{
    if (!IsCountAllowed(count))
        return true;
    try {
        QVector<QVector<Key>> resized = tables;
        const int old = resized.size();
        const QVector<Key> fill = old > 0 ? resized.last() : QVector<Key>(frames, neutral);
        resized.resize(count);
        for (int i = old; i < count; ++i)
            resized[i] = fill;
        tables.swap(resized);
    } catch (const std::bad_alloc&) {
        return true;
    }
    return false;
}

// Reads the F keys of T tables. When the data cannot hold them all the read must end
// inside them; the keys are then read and dropped up to the cut, so that the message
// names the value that was cut and nothing is sized by the count. Otherwise no key can
// be cut, and the keys are read without a test each.
template <typename Key>
bool ReadTables(QVector<QVector<Key>>& tables, qint32 tableCount, qint32 frameCount,
                qint64 keyBytes, Key (*readKey)())
{
    if (tableCount == 0)
        return false;
    if (StreamHasError())
        return true;
    if (frameCount == 0) {
        // Nothing to read; the tables stay empty, allocating nothing each.
        tables.resize(tableCount);
        return false;
    }
    if (!StreamCanHold(tableCount, keyBytes * frameCount)) {
        for (qint64 k = 0; k < qint64(tableCount) * frameCount && !StreamHasError(); ++k)
            readKey();
        return true;
    }
    tables.resize(tableCount);
    QVector<Key>* table = tables.data();
    for (qint32 t = 0; t < tableCount; ++t) {
        table[t].resize(frameCount);
        Key* keys = table[t].data();
        for (qint32 k = 0; k < frameCount; ++k)
            keys[k] = readKey();
    }
    return StreamHasError();
}

void ReadTableIndexes(AnimNode& node)
{
    node.translationIndex = ReadUInt16();
    node.rotationIndex = ReadUInt16();
}

void ReadInitialTransform(AnimNode& node)
{
    node.initialTranslation = ReadVec3();
    node.initialRotation = ReadVec4();
}

void ReadAction(AnimAction& action)
{
    action.frame = ReadUInt16();
    action.eventType = ReadUInt16();
    action.node = ReadUInt16();
    action.offset = ReadVec3();
    for (float& argument : action.args)
        argument = ReadFloat();
}

// Tables without frames take no bytes, so the data cannot bound their number. No node
// can name a table past 65,534, so a frameless block may hold 65,535 of each kind; the
// frameless blocks of a file share a budget, so that a small file of many such blocks
// cannot ask for gigabytes of empty tables.
bool TakeFramelessTables(qint64& budget, qint32 translationCount, qint32 rotationCount)
{
    if (translationCount > AnimBlock::kMaxCount || rotationCount > AnimBlock::kMaxCount)
        return false;
    const qint64 wanted = qint64(translationCount) + rotationCount;
    if (wanted > budget)
        return false;
    budget -= wanted;
    return true;
}

// Reads one block; true on failure. The caller keeps the block only when it is whole.
bool ReadBlock(AnimBlock& block, qint64& framelessBudget)
{
    block.animID = ReadInt32();
    const qint32 frameCount = ReadInt32();
    const qint32 nodeCount = ReadInt32();
    const qint32 initialNodeCount = ReadInt32();
    if (!StreamHasError() && nodeCount != initialNodeCount)
        gStreamError = QString::fromLatin1(kNodeLengthMessage);
    const qint32 translationCount = ReadInt32();
    const qint32 rotationCount = ReadInt32();
    const qint32 actionCount = ReadInt32();
    block.frameScale = ReadFloat();
    block.blendLength = ReadUInt16();
    block.blendStart = ReadUInt16();
    block.blendEnd = ReadUInt16();
    block.speed = ReadFloat();
    block.loopFrame = ReadUInt16();
    if (frameCount < 0 || nodeCount < 0 || translationCount < 0 || rotationCount < 0 || actionCount < 0)
        return true;
    if (frameCount == 0 && !TakeFramelessTables(framelessBudget, translationCount, rotationCount))
        return true;

    if (ReadRecords(block.nodes, nodeCount, kNodeBytes, ReadTableIndexes))
        return true;
    // Every node's table indexes come before the first initial transform. A count the
    // data could not hold kept no nodes; the transforms are still read, into a scratch
    // node, so that the failure names the value the data cuts.
    const bool kept = block.nodes.size() == nodeCount;
    for (qint32 i = 0; i < nodeCount; ++i) {
        if (StreamHasError())
            return true;
        AnimNode scratch;
        ReadInitialTransform(kept ? *block.nodes[i] : scratch);
    }

    const bool framesHeld = StreamCanHold(frameCount, kFrameBytes);
    if (framesHeld)
        block.frames.resize(frameCount);
    for (qint32 i = 0; i < frameCount; ++i) {
        if (StreamHasError())
            return true;
        const float yaw = ReadFloat();
        if (framesHeld)
            block.frames[i] = yaw;
    }

    if (ReadTables(block.translations, translationCount, frameCount, kTranslationKeyBytes, &ReadVec3)
        || ReadTables(block.rotations, rotationCount, frameCount, kRotationKeyBytes, &ReadVec4))
        return true;

    if (ReadRecords(block.actions, actionCount, kActionBytes, ReadAction))
        return true;
    return StreamHasError();
}

} // namespace

AnimAction::AnimAction()
    : args(kArgumentCount, 0.0f)
{
}

AnimBlock::AnimBlock(const SkinnedMesh& mesh)
    : frames(2, 0.0f)
{
    nodes.reserve(mesh.nodes.size());
    for (int i = 0; i < mesh.nodes.size(); ++i)
        nodes.append(new AnimNode());
}

AnimBlock::~AnimBlock()
{
    Clear();
}

void AnimBlock::Clear()
{
    DeleteRecords(nodes);
    DeleteRecords(actions);
    // Dropped, not cleared: clear() would first copy a table list that a copy of the
    // block still shares, table by table.
    frames = {};
    translations = {};
    rotations = {};
}

void AnimBlock::CopyFrom(const AnimBlock& other)
{
    Clear();
    animID = other.animID;
    frameScale = other.frameScale;
    blendLength = other.blendLength;
    blendStart = other.blendStart;
    blendEnd = other.blendEnd;
    speed = other.speed;
    loopFrame = other.loopFrame;
    CopyRecords(nodes, other.nodes);
    frames = other.frames;
    translations = other.translations;
    rotations = other.rotations;
    CopyRecords(actions, other.actions);
}

bool AnimBlock::SetFrameCount(int count)
{
    const int old = frames.size();
    if (!IsCountAllowed(count) || KeyBytes(count, translations.size(), rotations.size()) > kMaxBlockKeyBytes)
        return true;
    if (count == old)
        return false;
    // Built aside and swapped in, so a failed allocation leaves the block as it was.
    try {
        QVector<float> newFrames = frames;
        newFrames.resize(count);
        QVector<QVector<QVector3D>> newTranslations = translations;
        for (QVector<QVector3D>& table : newTranslations)
            ResizeTable(table, old, count, kNeutralTranslation);
        QVector<QVector<QVector4D>> newRotations = rotations;
        for (QVector<QVector4D>& table : newRotations)
            ResizeTable(table, old, count, kNeutralRotation);
        frames.swap(newFrames);
        translations.swap(newTranslations);
        rotations.swap(newRotations);
    } catch (const std::bad_alloc&) {
        return true;
    }
    return false;
}

bool AnimBlock::CountsFit(qint64 frames, qint64 translationTables, qint64 rotationTables)
{
    const auto allowed = [](qint64 count) { return count >= 0 && count <= kMaxCount; };
    return allowed(frames) && allowed(translationTables) && allowed(rotationTables)
           && KeyBytes(frames, translationTables, rotationTables) <= kMaxBlockKeyBytes;
}

bool AnimBlock::SetTranslationCount(int count)
{
    if (KeyBytes(frames.size(), count, rotations.size()) > kMaxBlockKeyBytes)
        return true;
    return SetTableCount(translations, count, frames.size(), kNeutralTranslation);
}

bool AnimBlock::SetRotationCount(int count)
{
    if (KeyBytes(frames.size(), translations.size(), count) > kMaxBlockKeyBytes)
        return true;
    return SetTableCount(rotations, count, frames.size(), kNeutralRotation);
}

AnimFile::~AnimFile()
{
    Clear();
}

void AnimFile::Clear()
{
    DeleteRecords(blocks);
}

void AnimFile::CopyFrom(const AnimFile& other)
{
    Clear();
    version = other.version;
    blocks.reserve(other.blocks.size());
    for (const AnimBlock* source : other.blocks) {
        AnimBlock* block = new AnimBlock();
        blocks.append(block);
        block->CopyFrom(*source);
    }
}

bool AnimFile::IsCompatibleWith(const SkinnedMesh& mesh) const
{
    return !blocks.isEmpty() && blocks.first()->nodes.size() == mesh.nodes.size();
}

bool AnimFile::Read(const QString& path)
{
    return ReadFromFile(*this, path);
}

bool AnimFile::Read(QIODevice* device)
{
    StreamScope stream(device);
    version = ReadInt32();
    const qint32 blockCount = ReadInt32();
    if (blockCount < 0)
        return true;
    Clear();
    if (StreamCanHold(blockCount, kBlockBytes))
        blocks.reserve(blockCount);
    qint64 framelessBudget = kMaxFramelessTables;
    for (qint32 b = 0; b < blockCount; ++b) {
        if (StreamHasError())
            return true;
        // Kept only when read whole, so every kept table holds one key per frame.
        auto block = std::make_unique<AnimBlock>();
        if (ReadBlock(*block, framelessBudget))
            return true;
        blocks.append(block.release());
    }
    return StreamHasError();
}

bool AnimFile::CanWrite() const
{
    if (blocks.isEmpty())
        return false;
    for (const AnimBlock* block : blocks) {
        const int frameCount = block->frames.size();
        for (const QVector<QVector3D>& table : block->translations)
            if (table.size() != frameCount)
                return false;
        for (const QVector<QVector4D>& table : block->rotations)
            if (table.size() != frameCount)
                return false;
        for (const AnimAction* action : block->actions)
            if (action->args.size() != AnimAction::kArgumentCount)
                return false;
    }
    return true;
}

bool AnimFile::WriteRecords() const
{
    if (!CanWrite())
        return false;
    WriteInt32(version);
    WriteInt32(blocks.size());
    for (const AnimBlock* block : blocks) {
        WriteInt32(block->animID);
        WriteInt32(block->frames.size());
        WriteInt32(block->nodes.size());
        WriteInt32(block->nodes.size());
        WriteInt32(block->translations.size());
        WriteInt32(block->rotations.size());
        WriteInt32(block->actions.size());
        WriteFloat(block->frameScale);
        WriteInt16(block->blendLength);
        WriteInt16(block->blendStart);
        WriteInt16(block->blendEnd);
        WriteFloat(block->speed);
        WriteInt16(block->loopFrame);
        for (const AnimNode* node : block->nodes) {
            WriteInt16(node->translationIndex);
            WriteInt16(node->rotationIndex);
        }
        for (const AnimNode* node : block->nodes) {
            WriteVec3(node->initialTranslation);
            WriteVec4(node->initialRotation);
        }
        for (float yaw : block->frames)
            WriteFloat(yaw);
        // Tables without frames take no bytes; a frameless block may hold many thousands.
        if (!block->frames.isEmpty()) {
            for (const QVector<QVector3D>& table : block->translations)
                for (const QVector3D& key : table)
                    WriteVec3(key);
            for (const QVector<QVector4D>& table : block->rotations)
                for (const QVector4D& key : table)
                    WriteVec4(key);
        }
        for (const AnimAction* action : block->actions) {
            WriteInt16(action->frame);
            WriteInt16(action->eventType);
            WriteInt16(action->node);
            WriteVec3(action->offset);
            for (float argument : action->args)
                WriteFloat(argument);
        }
    }
    return true;
}

bool AnimFile::Write(const QString& path) const
{
    return WriteToFile(path, [this] { return WriteRecords(); });
}

bool AnimFile::Write(QIODevice* device) const
{
    return WriteToDevice(device, [this] { return WriteRecords(); });
}

void AnimFile::SortBlocksByAnimID()
{
    std::stable_sort(blocks.begin(), blocks.end(), [](const AnimBlock* a, const AnimBlock* b) {
        return quint32(a->animID) < quint32(b->animID);
    });
}
