#pragma once
// The animation document: every animation of one skinned model, as an .anim file holds
// them. Blocks, nodes and actions are owned through plain pointers and deleted by their
// owner; frames and key tables are held by value.

#include <QString>
#include <QVector>
#include <QVector3D>
#include <QVector4D>
#include <QtGlobal>

class QIODevice;
class SkinnedMesh;

// One bone of one animation: where it starts and which key tables drive it.
class AnimNode
{
public:
    AnimNode() = default;

    QVector3D initialTranslation{0.0f, 0.0f, 0.0f};
    QVector4D initialRotation{0.0f, 0.0f, 0.0f, 1.0f}; // quaternion x, y, z, w
    quint16 translationIndex = 0xFFFF;                 // 0xFFFF: no table
    quint16 rotationIndex = 0xFFFF;
};

// A key frame event; the file stores exactly eight arguments per action.
class AnimAction
{
public:
    static constexpr int kArgumentCount = 8;

    AnimAction();
    AnimAction(const AnimAction& other) = default;
    AnimAction& operator=(const AnimAction& other) = default;

    quint16 frame = 0;
    quint16 eventType = 0;
    quint16 node = 0xFFFF;
    QVector3D offset{0.0f, 0.0f, 0.0f};
    QVector<float> args;
};

// One animation. Every translation and rotation table holds one key per frame.
class AnimBlock
{
public:
    // Frame and table counts above this are refused: frames and table indexes are
    // 16-bit numbers in the rest of the format.
    static constexpr int kMaxCount = 65535;

    AnimBlock() = default;
    // One default node per bone of the mesh and two frames of yaw 0.
    explicit AnimBlock(const SkinnedMesh& mesh);
    ~AnimBlock();
    AnimBlock(const AnimBlock&) = delete;
    AnimBlock& operator=(const AnimBlock&) = delete;

    void Clear();
    void CopyFrom(const AnimBlock& other);

    // Resize the frames (with every table) or the table lists. Each returns true, and
    // leaves the block as it was, when the count is refused: below 0, above kMaxCount,
    // or more keys than memory allows. Growth repeats the last key or table; a block
    // with none gets neutral keys (no translation, the identity rotation).
    bool SetFrameCount(int count);
    bool SetTranslationCount(int count);
    bool SetRotationCount(int count);
    // True when a block of this many frames and tables is within the same limits, for
    // code that builds a block's tables itself.
    static bool CountsFit(qint64 frames, qint64 translationTables, qint64 rotationTables);

    qint32 animID = -1;
    float frameScale = 1.0f;
    quint16 blendLength = 0;
    quint16 blendStart = 0;
    quint16 blendEnd = 0;
    float speed = 15.0f;
    quint16 loopFrame = 0;
    QVector<AnimNode*> nodes;
    QVector<float> frames; // yaw offset of each frame, radians
    QVector<QVector<QVector3D>> translations;
    QVector<QVector<QVector4D>> rotations; // quaternion keys x, y, z, w
    QVector<AnimAction*> actions;
};

class AnimFile
{
public:
    // Empty tables, translation and rotation together, that the frameless blocks of one
    // file may hold: 32 blocks of 65,535 of each kind, 32 MB of table lists. A file
    // asking for more fails to read.
    static constexpr qint64 kMaxFramelessTables = qint64(1) << 22;

    AnimFile() = default;
    ~AnimFile();
    AnimFile(const AnimFile&) = delete;
    AnimFile& operator=(const AnimFile&) = delete;

    void Clear();
    void CopyFrom(const AnimFile& other);
    // True when block 0 moves exactly as many bones as the mesh has.
    bool IsCompatibleWith(const SkinnedMesh& mesh) const;

    // Readers and writers return true on failure; gStreamError then explains a failed
    // read. A failed read keeps the version and the blocks read whole before the fault.
    bool Read(const QString& path);
    // Reads from an open, readable device (for instance a QBuffer over bytes in memory).
    bool Read(QIODevice* device);
    // A failed write leaves the file that was there untouched. The document must have
    // blocks, every table one key per frame and every action its eight arguments.
    bool Write(const QString& path) const;
    // Writes the whole file to an open device in one write; nothing is committed.
    bool Write(QIODevice* device) const;
    // Ascending by animID taken as unsigned, so negative ids come last; equal ids keep
    // their order.
    void SortBlocksByAnimID();

    qint32 version = 2;
    QVector<AnimBlock*> blocks;

private:
    bool CanWrite() const;
    // Collects the file in the binary stream; false, writing nothing, for a document
    // that could not be read back.
    bool WriteRecords() const;
};
