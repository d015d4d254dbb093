// Animation import: block fields from the animation, keys by index over the frames,
// rotations relative to the node's transform with y and z exchanged, translations
// relative to the bone's offset in game units, which channels make tables, and the
// animations the format cannot hold.

#include "documents/animfile.h"
#include "documents/skinnedmesh.h"
#include "importexport/modelimport.h"
#include "importtestsupport.h"

#include <QtTest>

#include <cmath>
#include <limits>
#include <memory>

using namespace vt::test;

// Qt Test keeps the values of a data column in QVariants, so addColumn and QFETCH in the rotation
// test need these two Assimp types registered as metatypes. The macro specialises a Qt template
// and therefore has to stand at global scope, outside the unnamed namespace below.
Q_DECLARE_METATYPE(aiMatrix4x4)
Q_DECLARE_METATYPE(aiQuaternion)

namespace {

// Start of the expected error texts. The quoted path must stay equal to the source path that
// Animate passes to ConvertSkinnedScene, or the refusal rows stop matching.
const QString kPrefix = QStringLiteral("[Skinned Mesh Import] '/models/walker.fbx'");

// Owns what one conversion hands back. Both pointers are null after a refused scene, and
// animations alone is null when the scene holds no animation.
struct Result
{
    std::unique_ptr<SkinnedMesh> mesh;
    std::unique_ptr<AnimFile> animations;
};

aiMatrix4x4 Translation(float x, float y, float z)
{
    aiMatrix4x4 matrix;
    aiMatrix4x4::Translation(aiVector3D(x, y, z), matrix);
    return matrix;
}

aiMatrix4x4 QuarterTurnAboutZ()
{
    aiMatrix4x4 matrix;
    aiMatrix4x4::RotationZ(float(M_PI / 2), matrix);
    return matrix;
}

// A turn puts the cosine of half its angle in w and the sine in the axis part, so 90 degrees about
// z gives 0.7071 in both w and z. QVector4D takes x, y, z, w instead, which is why the identity
// below ends in its 1.
const aiQuaternion kQuarterTurnAboutZ(0.70710678f, 0.0f, 0.0f, 0.70710678f); // w, x, y, z
const QVector4D kIdentity(0.0f, 0.0f, 0.0f, 1.0f);

// root -> Armature -> Hip -> Leg; Hip and Leg are bones (numbers 1 and 2, Armature 0),
// Leg's offset matrix moves by (1, 2, 3) and Hip's node may carry a transform.
Result Animate(const std::vector<aiAnimation*>& animations, const aiMatrix4x4& hipTransform = {})
{
    aiMesh* mesh = StripMesh(0, 3);
    AddBones(mesh, {Bone("Hip", {{0, 1.0f}}), Bone("Leg", {{1, 1.0f}}, Translation(1, 2, 3))});
    aiNode* root = Node("root", {Node("Armature", {Node("Hip", {Node("Leg")}, hipTransform)})});
    const auto scene = Scene({Material("a.tga")}, {mesh}, root, animations);
    Result result;
    QStringList textures;
    // Null at the start, so a conversion that returns without setting them yields an empty Result
    // rather than stray pointers.
    SkinnedMesh* document = nullptr;
    AnimFile* file = nullptr;
    ConvertSkinnedScene(*scene, QStringLiteral("/models/walker.fbx"), QStringLiteral("materials/mat_walker.kmat"),
                        &textures, &document, &file);
    result.mesh.reset(document);
    result.animations.reset(file);
    return result;
}

bool Near(const QVector4D& a, const QVector4D& b)
{
    // Distance over the four components, which tolerates rounding in the quaternion arithmetic. A
    // quaternion and its negation describe the same turn but lie 2 apart, so an expected value
    // must carry the converter's sign too.
    return (a - b).length() < 1e-5f;
}

QString Text(const QVector4D& v)
{
    return QStringLiteral("(%1, %2, %3, %4)").arg(v.x()).arg(v.y()).arg(v.z()).arg(v.w());
}

} // namespace

// Qt Test runs the private slots as tests, except init and those ending in _data, which fill the
// table for the slot of the same name. A new table therefore has to keep that naming.
class TestAnimImport : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void blockFields_data();
    void blockFields();
    void keysByIndex_data();
    void keysByIndex();
    void rotations_data();
    void rotations();
    void translationsAgainstTheOffsetColumn();
    void channelsThatMakeTables();
    void noAnimationsNoFile();
    void refusedAnimations_data();
    void refusedAnimations();
};

void TestAnimImport::init()
{
    // Runs before every data row. Without it, an error logged by a refused animation would still
    // be in the shared console when a later row expects an empty list.
    gConsole->Clear();
}

void TestAnimImport::blockFields_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("duration");
    QTest::addColumn<double>("ticksPerSecond");
    QTest::addColumn<int>("animID");
    QTest::addColumn<int>("frames");

    // The frame count is the duration rounded down plus one, and at least one: 0.0 gives 1, 10.9
    // gives 11 and -3.0 gives 1. Without a bracketed number the id is -1, while one too large for
    // 32 bits gives 0.
    QTest::newRow("id in brackets, no length") << "Walk [12] loop" << 0.0 << 30.0 << 12 << 1;
    QTest::newRow("no id, fractional length") << "Run" << 10.9 << 25.0 << -1 << 11;
    QTest::newRow("the first bracketed number") << "a[1]b[2]" << -3.0 << 0.0 << 1 << 1;
    QTest::newRow("brackets without digits") << "Idle [x]" << 4.0 << 24.0 << -1 << 5;
    QTest::newRow("a number past 32 bits") << "Jump [99999999999]" << 1.0 << 24.0 << 0 << 2;
}

void TestAnimImport::blockFields()
{
    QFETCH(QString, name);
    QFETCH(double, duration);
    QFETCH(double, ticksPerSecond);
    QFETCH(int, animID);
    QFETCH(int, frames);
    // The UTF-8 bytes are a temporary that lives until this whole statement ends, so the pointer
    // stays valid while Animation reads it.
    const Result result = Animate({Animation(name.toUtf8().constData(), duration, ticksPerSecond, {})});
    QVERIFY(gConsole->Errors().isEmpty());
    // A failed comparison returns from the test, so the indexing below runs with exactly one block
    // present.
    QCOMPARE(result.animations->blocks.size(), 1);
    const AnimBlock& block = *result.animations->blocks[0];
    QCOMPARE(block.animID, animID);
    QCOMPARE(block.frames, QVector<float>(frames, 0.0f));
    QCOMPARE(block.speed, float(ticksPerSecond));
    QCOMPARE(block.blendLength, quint16(5));
    QCOMPARE(block.frameScale, 1.0f);
    QCOMPARE(block.loopFrame, quint16(0));
    // One default record per bone, no tables for an animation without channels.
    QCOMPARE(block.nodes.size(), result.mesh->nodes.size());
    for (const AnimNode* node : block.nodes) {
        // 0xFFFF means that the bone has no table; 0 would name the first one.
        QCOMPARE(node->translationIndex, quint16(0xFFFF));
        QCOMPARE(node->initialRotation, kIdentity);
    }
    QVERIFY(block.translations.isEmpty() && block.rotations.isEmpty() && block.actions.isEmpty());
}

void TestAnimImport::keysByIndex_data()
{
    QTest::addColumn<int>("keys");
    QTest::addColumn<QVector<int>>("keyOfFrame"); // -1: the neutral key

    // The animation below lasts 4.0, hence five frames, and entry f of the list names the key
    // expected in frame f.
    QTest::newRow("fewer keys than frames repeat the last") << 3 << QVector<int>{0, 1, 2, 2, 2};
    QTest::newRow("keys past the last frame are left out") << 8 << QVector<int>{0, 1, 2, 3, 4};
    QTest::newRow("no keys at all") << 0 << QVector<int>{-1, -1, -1, -1, -1};
}

// Key k is frame k whatever its time; here key k turns k tenths about x and moves k along
// x, on Hip (no offset, no transform).
void TestAnimImport::keysByIndex()
{
    QFETCH(int, keys);
    QFETCH(QVector<int>, keyOfFrame);
    std::vector<aiVector3D> positions;
    std::vector<aiQuaternion> rotations;
    // Rotation key k turns 0.1 * (k + 1) radians, so key 0 already differs from the neutral
    // identity. Position key 0 is the origin, which the neutral key gives as well.
    for (int k = 0; k < keys; ++k) {
        positions.emplace_back(float(k), 0.0f, 0.0f);
        rotations.emplace_back(aiVector3D(1, 0, 0), 0.1f * float(k + 1));
    }
    aiNodeAnim* channel = Channel("Hip", positions, rotations);
    // The times run backwards (100, 99, 98), so ordering the keys by time would give a different
    // result. One loop serves both key arrays because they were built with equal length.
    for (unsigned k = 0; k < channel->mNumPositionKeys; ++k)
        channel->mPositionKeys[k].mTime = channel->mRotationKeys[k].mTime = 100.0 - k;
    const Result result = Animate({Animation("Walk", 4.0, 30.0, {channel})});

    const AnimBlock& block = *result.animations->blocks[0];
    QCOMPARE(block.translations.size(), 1);
    QCOMPARE(block.translations[0].size(), 5);
    QCOMPARE(block.rotations[0].size(), 5);
    for (int f = 0; f < 5; ++f) {
        const int k = keyOfFrame[f];
        const QVector3D translation = k < 0 ? QVector3D() : QVector3D(256.0f * k, 0.0f, 0.0f);
        // Key 2 turns 0.3 radians, so half is 0.15 and the expected quaternion is (sin 0.15, 0, 0,
        // cos 0.15), beside a translation of 256 * 2 = 512 along x.
        const float half = 0.05f * float(k + 1);
        const QVector4D rotation = k < 0 ? kIdentity : QVector4D(std::sin(half), 0.0f, 0.0f, std::cos(half));
        QCOMPARE(block.translations[0][f], translation);
        QVERIFY2(Near(block.rotations[0][f], rotation), qPrintable(Text(block.rotations[0][f])));
    }
}

void TestAnimImport::rotations_data()
{
    QTest::addColumn<aiMatrix4x4>("hipTransform");
    QTest::addColumn<aiQuaternion>("key");
    QTest::addColumn<QVector4D>("stored");

    const float s = 0.70710678f;
    QTest::newRow("a quarter turn about z lands in the second component")
        << aiMatrix4x4() << kQuarterTurnAboutZ << QVector4D(0, s, 0, s);
    QTest::newRow("a node's translation changes nothing")
        << Translation(5, 6, 7) << kQuarterTurnAboutZ << QVector4D(0, s, 0, s);
    QTest::newRow("relative to the node's own rotation") << QuarterTurnAboutZ() << kQuarterTurnAboutZ << kIdentity;
    QTest::newRow("a quarter turn about y lands in the third")
        << aiMatrix4x4() << aiQuaternion(s, 0.0f, s, 0.0f) << QVector4D(0, 0, s, s);
    // An all-zero matrix has determinant 0 and cannot be inverted, so the key is stored as if the
    // node had no rotation, with the same result as the first row.
    QTest::newRow("a transform without an inverse counts as none")
        << aiMatrix4x4(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0) << kQuarterTurnAboutZ << QVector4D(0, s, 0, s);
}

void TestAnimImport::rotations()
{
    QFETCH(aiMatrix4x4, hipTransform);
    QFETCH(aiQuaternion, key);
    QFETCH(QVector4D, stored);
    // A duration of 0.0 leaves a single frame, so the key under test is frame 0 of the first
    // table.
    const Result result = Animate({Animation("Turn", 0.0, 30.0, {Channel("Hip", {}, {key})})}, hipTransform);
    const QVector4D got = result.animations->blocks[0]->rotations[0][0];
    QVERIFY2(Near(got, stored), qPrintable(Text(got)));
}

// The key less the offset matrix's translation column, times 256; the column enters with
// its y and z exchanged.
void TestAnimImport::translationsAgainstTheOffsetColumn()
{
    // Leg's offset column (1, 2, 3) enters as (1, 3, 2). The key (10, 20, 30) less that is (9, 17,
    // 28), and times 256 it is (2304, 4352, 7168).
    const Result result = Animate(
        {Animation("Step", 0.0, 30.0, {Channel("Leg", {{10, 20, 30}}, {}), Channel("Armature", {{1, 2, 3}}, {})})});
    const AnimBlock& block = *result.animations->blocks[0];
    // Tables are numbered in channel order, not bone order: Leg is bone 2 but its channel comes
    // first.
    QCOMPARE(block.nodes[2]->translationIndex, quint16(0));
    QCOMPARE(block.translations[0][0], QVector3D(2304, 4352, 7168));
    // Armature is a bone of the document but no bone of the file: no offset.
    QCOMPARE(block.nodes[0]->translationIndex, quint16(1));
    QCOMPARE(block.translations[1][0], QVector3D(256, 512, 768));
}

void TestAnimImport::channelsThatMakeTables()
{
    const Result result = Animate({Animation("Walk", 2.0, 30.0,
                                             {Channel("root", {{1, 1, 1}}, {}), Channel("Hip", {{1, 0, 0}}, {}),
                                              Channel("Nowhere", {{2, 0, 0}}, {}), Channel("Hip", {{3, 0, 0}}, {})})});
    QVERIFY(gConsole->Errors().isEmpty());
    const AnimBlock& block = *result.animations->blocks[0];
    // root lies above the bone branch and Nowhere outside it: no tables.
    QCOMPARE(block.translations.size(), 2);
    // The channels carry position keys alone, yet each Hip channel also gets a rotation table, so
    // both kinds keep the same count.
    QCOMPARE(block.rotations.size(), 2);
    // The second channel for Hip takes it over; the first one's tables stay unreferenced.
    QCOMPARE(block.nodes[1]->translationIndex, quint16(1));
    QCOMPARE(block.nodes[1]->rotationIndex, quint16(1));
    // The duration 2.0 gives frames 0 to 2, and the single key repeats up to the last: 3 * 256 =
    // 768.
    QCOMPARE(block.translations[1][2], QVector3D(768, 0, 0));
    QCOMPARE(block.translations[0][2], QVector3D(256, 0, 0));
    // Bones without channels keep no tables.
    QCOMPARE(block.nodes[0]->translationIndex, quint16(0xFFFF));
    QCOMPARE(block.nodes[2]->rotationIndex, quint16(0xFFFF));
    QVERIFY(result.animations->IsCompatibleWith(*result.mesh));
}

void TestAnimImport::noAnimationsNoFile()
{
    const Result result = Animate({});
    QVERIFY(result.mesh);
    QVERIFY(!result.animations);
}

void TestAnimImport::refusedAnimations_data()
{
    QTest::addColumn<double>("duration");
    QTest::addColumn<int>("channels"); // all for Leg
    QTest::addColumn<QString>("error"); // empty: the animation fits

    // 65534.5 rounds down to 65534 and plus one makes 65535, the largest count accepted; a
    // duration of 65535.0 is one frame too many.
    QTest::newRow("65,535 frames fit") << 65534.5 << 1 << QString();
    QTest::newRow("65,536 frames")
        << 65535.0 << 1 << kPrefix + " Animation 1 is 65536 frames long, but an animation can hold at most 65535";
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 1
                                  << kPrefix + " Animation 1 has a length that is not a number";
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << 1
                              << kPrefix + " Animation 1 has a length that is not a number";
    // Each channel for the same bone adds tables of every frame: more than a gigabyte.
    QTest::newRow("channels repeated past the memory of a block")
        << 65534.0 << 600
        << kPrefix + " Animation 1 has 65535 frames of 600 channels, more keys than an animation can hold";
}

void TestAnimImport::refusedAnimations()
{
    QFETCH(double, duration);
    QFETCH(int, channels);
    QFETCH(QString, error);
    std::vector<aiNodeAnim*> legChannels;
    // With 600 channels of 65535 frames there are 39,321,000 keys of each kind. At 12 bytes for a
    // translation and 16 for a rotation that is about 1.1 billion bytes.
    for (int c = 0; c < channels; ++c)
        legChannels.push_back(Channel("Leg", {{1, 0, 0}}, {}));
    // The sound Idle animation comes first, so the tested one has index 1, the number in the
    // messages.
    const Result result = Animate({Animation("Idle", 1.0, 30.0, {Channel("Hip", {{1, 0, 0}}, {})}),
                                   Animation("Long", duration, 30.0, legChannels)});
    if (error.isEmpty()) {
        QVERIFY(gConsole->Errors().isEmpty());
        QCOMPARE(result.animations->blocks[1]->frames.size(), 65535);
        QCOMPARE(result.animations->blocks[1]->translations[0].size(), 65535);
        return;
    }
    // Exactly one error, and one refused animation drops the mesh and the valid first animation
    // with it.
    QCOMPARE(gConsole->Errors(), QStringList{error});
    QVERIFY(!result.mesh);
    QVERIFY(!result.animations);
}

VT_CONSOLE_TEST_MAIN(TestAnimImport)
#include "tst_animimport.moc"
