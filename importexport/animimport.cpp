// A scene's animations as blocks for the bones of the skinned import: one frame per
// tick, key f of a channel always on frame f, rotations relative to the node's own
// transform and translations relative to the bone's offset, in the game's axes and
// units.

#include "documents/animfile.h"
#include "importexport/importgeometry.h"
#include "importexport/skeleton.h"

#include <QMatrix3x3>
#include <QQuaternion>
#include <QRegularExpression>
#include <QVector>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

using namespace importexport;

namespace {

constexpr float kUnitsPerModelUnit = 256.0f;

// The number in the first "[digits]" of the name; -1 without one, 0 when it is too big.
qint32 AnimIdOf(const QString& name)
{
    static const QRegularExpression pattern(QStringLiteral("(\\[(\\d+)\\])"));
    const QRegularExpressionMatch match = pattern.match(name);
    return match.hasMatch() ? match.captured(2).toInt(nullptr, 10) : -1;
}

QVector4D RotationKey(const aiQuaternion& key, const QMatrix4x4& inverseLocal)
{
    const aiMatrix3x3 r = key.GetMatrix();
    const QMatrix4x4 rotation(r.a1, r.a2, r.a3, 0.0f, r.b1, r.b2, r.b3, 0.0f, r.c1, r.c2, r.c3, 0.0f, 0.0f, 0.0f, 0.0f,
                              1.0f);
    const QQuaternion q = QQuaternion::fromRotationMatrix((inverseLocal * rotation).toGenericMatrix<3, 3>());
    return QVector4D(q.x(), q.z(), q.y(), q.scalar());
}

QVector3D TranslationKey(const aiVector3D& key, const QVector4D& offset)
{
    return QVector3D((key.x - offset.x()) * kUnitsPerModelUnit, (key.y - offset.z()) * kUnitsPerModelUnit,
                     (key.z - offset.y()) * kUnitsPerModelUnit);
}

// Frame f takes key f; frames past the last key repeat the frame before, and a channel
// without keys holds the neutral key throughout. Tables are often thousands of frames
// long, so they are filled front to back in place.
template <class Key, class SourceKey, class Convert>
QVector<Key> Table(int frameCount, const SourceKey* keys, unsigned keyCount, const Key& neutral, Convert convert)
{
    QVector<Key> table(frameCount);
    Key* out = table.data();
    const int converted = keys ? int(qMin(keyCount, unsigned(frameCount))) : 0;
    for (int f = 0; f < converted; ++f)
        out[f] = convert(keys[f]);
    std::fill(out + converted, out + frameCount, converted > 0 ? out[converted - 1] : neutral);
    return table;
}

void ConvertChannel(const aiScene& scene, const aiNodeAnim& channel, const BoneMap& bones, AnimBlock& block)
{
    const QString name = FromAiString(channel.mNodeName);
    // The first node of that name in pre-order, compared as assimp's recursive FindNode does.
    const auto named = [&](const aiNode& next) {
        return std::strcmp(next.mName.C_Str(), channel.mNodeName.C_Str()) == 0;
    };
    const aiNode* node = scene.mRootNode ? VisitPreOrder(scene.mRootNode, named) : nullptr;
    // QMatrix4x4::inverted gives the identity for a transform that has no inverse.
    const QMatrix4x4 inverseLocal = node ? ToQMatrix(node->mTransformation).inverted() : QMatrix4x4();
    const QVector4D offset = bones.contains(name) ? bones.value(name).offset.column(3) : QVector4D();
    const int frameCount = block.frames.size();

    block.rotations.append(Table(frameCount, channel.mRotationKeys, channel.mNumRotationKeys,
                                 QVector4D(0.0f, 0.0f, 0.0f, 1.0f),
                                 [&](const aiQuatKey& key) { return RotationKey(key.mValue, inverseLocal); }));
    block.translations.append(Table(frameCount, channel.mPositionKeys, channel.mNumPositionKeys, QVector3D(),
                                    [&](const aiVectorKey& key) {
                                        qCDebug(lcImport).noquote() << "--------" << name << "Time:" << key.mTime
                                                                    << "X:" << key.mValue.x << "Y:" << key.mValue.y
                                                                    << "Z:" << key.mValue.z;
                                        return TranslationKey(key.mValue, offset);
                                    }));
}

} // namespace

AnimFile* ConvertAnimations(const aiScene& scene, const NodeIndexMap& nodes, const BoneMap& bones, int boneCount,
                            const QString& prefix)
{
    auto file = std::make_unique<AnimFile>();
    for (unsigned a = 0; a < scene.mNumAnimations; ++a) {
        const aiAnimation& animation = *scene.mAnimations[a];
        qCDebug(lcImport, "Anim %u Name: %s Duration: %g TicksPerSecond: %g numChannels: %u numMeshChannels: %u", a,
                animation.mName.C_Str(), animation.mDuration, animation.mTicksPerSecond, animation.mNumChannels,
                animation.mNumMeshChannels);
        if (!std::isfinite(animation.mDuration)) {
            LogError(QStringLiteral("%1 Animation %2 has a length that is not a number").arg(prefix).arg(a));
            return nullptr;
        }
        if (animation.mDuration >= AnimBlock::kMaxCount) {
            LogError(QStringLiteral("%1 Animation %2 is %3 frames long, but an animation can hold at most %4")
                         .arg(prefix)
                         .arg(a)
                         .arg(std::trunc(animation.mDuration) + 1, 0, 'f', 0)
                         .arg(AnimBlock::kMaxCount));
            return nullptr;
        }
        const int frameCount = qMax(1, int(animation.mDuration) + 1);

        auto* block = new AnimBlock();
        file->blocks.append(block);
        block->animID = AnimIdOf(FromAiString(animation.mName));
        block->blendLength = 5;
        block->speed = float(animation.mTicksPerSecond);
        for (int bone = 0; bone < boneCount; ++bone)
            block->nodes.append(new AnimNode());

        // Channels that drive a bone; the others belong above or outside the bone branch.
        QVector<const aiNodeAnim*> channels;
        for (unsigned c = 0; animation.mChannels && c < animation.mNumChannels; ++c) {
            if (nodes.contains(FromAiString(animation.mChannels[c]->mNodeName)))
                channels.append(animation.mChannels[c]);
            else
                qCDebug(lcImport,
                        "[[[[[]]]]]ignoring animation channel for %u node %s because it's not a node in the map", c,
                        animation.mChannels[c]->mNodeName.C_Str());
        }
        if (!AnimBlock::CountsFit(frameCount, channels.size(), channels.size())) {
            LogError(
                QStringLiteral("%1 Animation %2 has %3 frames of %4 channels, more keys than an animation can hold")
                    .arg(prefix)
                    .arg(a)
                    .arg(frameCount)
                    .arg(channels.size()));
            return nullptr;
        }
        block->frames = QVector<float>(frameCount, 0.0f);
        block->translations.reserve(channels.size());
        block->rotations.reserve(channels.size());
        for (int table = 0; table < channels.size(); ++table) {
            // A later channel for the same bone takes the bone over; earlier tables stay.
            AnimNode& node = *block->nodes[nodes.value(FromAiString(channels[table]->mNodeName))];
            node.translationIndex = quint16(table);
            node.rotationIndex = quint16(table);
            ConvertChannel(scene, *channels[table], bones, *block);
        }
    }
    return file.release();
}
