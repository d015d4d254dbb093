// Pose evaluation over real documents, without GL: the bone recursion from the initial
// transforms and between two frames, bones out of reach, child lists that repeat or
// loop, blocks without a record per bone, short tables, and what sampling writes back
// (playback time, slider, root rotation).

#include "app/form/ui_mainwindow.h"
#include "app/mainwindow.h"
#include "documents/animfile.h"
#include "documents/skinnedmesh.h"
#include "testsupport.h"
#include "viewport/glmesh.h"
#include "viewport/playback.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

QVector3D Origin(const QMatrix4x4& m)
{
    return m.column(3).toVector3D();
}

bool Near(const QVector3D& a, const QVector3D& b)
{
    return (a - b).length() < 1e-4f;
}

QString Text(const QVector3D& v)
{
    return QStringLiteral("(%1, %2, %3)").arg(double(v.x())).arg(double(v.y())).arg(double(v.z()));
}

QVector4D Quaternion(float degrees, const QVector3D& axis)
{
    const QQuaternion q = QQuaternion::fromAxisAndAngle(axis, degrees);
    return QVector4D(q.x(), q.y(), q.z(), q.scalar());
}

// Bones and their children: {{1}, {2}, {}} is the chain 0 -> 1 -> 2.
void SetBones(SkinnedMesh& mesh, const QVector<QVector<int>>& children)
{
    for (const QVector<int>& list : children) {
        auto* node = new SkinnedMeshNode;
        for (int child : list)
            node->childNodes.append(new IndexCell(quint16(child)));
        mesh.nodes.append(node);
    }
}

// A block with one record per bone: bone i moves by translations[i].
AnimBlock* Block(const QVector<QVector3D>& translations, int frames = 2)
{
    auto* block = new AnimBlock;
    for (const QVector3D& translation : translations) {
        auto* node = new AnimNode;
        node->initialTranslation = translation;
        block->nodes.append(node);
    }
    block->frames = QVector<float>(frames, 0.0f);
    return block;
}

} // namespace

class TestPose : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void initialPoseFollowsTheChain();
    void unreachableBonesKeepTheirMatrices();
    void childListsThatRepeatOrLoop_data();
    void childListsThatRepeatOrLoop();
    void blockWithoutARecordPerBonePosesNothing();
    void interpolatedTranslationAndRotation();
    void tablesTooShortOrMissingKeepInitialValues();
    void sampledPoseWritesTimeAndRootRotation();
    void framelessAndSingleFrameBlocks();
    void sliderFollowsWithoutItsHandler();

private:
    SkinnedMesh mesh_;
    AnimFile animation_;
    GLMesh gpu_;
};

void TestPose::init()
{
    mesh_.Clear();
    animation_.Clear();
    SetBones(mesh_, {{1}, {2}, {}});
    AnimBlock* block = Block({{1, 0, 0}, {0, 2, 0}, {0, 0, 3}});
    block->nodes[1]->initialRotation = Quaternion(90, {0, 0, 1});
    animation_.blocks.append(block);
    gpu_.bones = QVector<QMatrix4x4>(3);
    gPlayMode = 1;
    gAnimTime = 0.0f;
}

void TestPose::initialPoseFollowsTheChain()
{
    gpu_.InitialPose(&mesh_, &animation_, 0);
    QVERIFY(Near(Origin(gpu_.bones[0]), {1, 0, 0}));
    QVERIFY(Near(Origin(gpu_.bones[1]), {1, 2, 0}));
    // Bone 1 turns its children by 90 degrees about z: its (0, 0, 3) stays on z, and
    // a point on its x axis lands on y.
    QVERIFY(Near(Origin(gpu_.bones[2]), {1, 2, 3}));
    QVERIFY2(Near(gpu_.bones[2].map(QVector3D(1, 0, 0)), {1, 3, 3}), qPrintable(Text(gpu_.bones[2].map(QVector3D(1, 0, 0)))));
}

void TestPose::unreachableBonesKeepTheirMatrices()
{
    qDeleteAll(mesh_.nodes[1]->childNodes);  // bone 2 is out of reach now
    mesh_.nodes[1]->childNodes.clear();
    QMatrix4x4 before;
    before.translate(7, 7, 7);
    gpu_.bones[2] = before;
    gpu_.InitialPose(&mesh_, &animation_, 0);
    QCOMPARE(gpu_.bones[2], before);
    QVERIFY(Near(Origin(gpu_.bones[1]), {1, 2, 0}));
}

void TestPose::childListsThatRepeatOrLoop_data()
{
    QTest::addColumn<QVector<QVector<int>>>("children");
    QTest::newRow("loop back to the root") << QVector<QVector<int>>{{1}, {2}, {0}};
    QTest::newRow("bone listed twice") << QVector<QVector<int>>{{1, 1, 2}, {2}, {}};
    QTest::newRow("bone its own child") << QVector<QVector<int>>{{0, 1}, {1, 2}, {2}};
    QTest::newRow("child past the bones") << QVector<QVector<int>>{{1, 3, 65535}, {2}, {}};
}

void TestPose::childListsThatRepeatOrLoop()
{
    QFETCH(QVector<QVector<int>>, children);
    qDeleteAll(mesh_.nodes);
    mesh_.nodes.clear();
    SetBones(mesh_, children);
    gpu_.InitialPose(&mesh_, &animation_, 0);
    QVERIFY(Near(Origin(gpu_.bones[0]), {1, 0, 0}));
    QVERIFY(Near(Origin(gpu_.bones[1]), {1, 2, 0}));
    // The first path to a bone poses it (2 through 1); a second one does not.
    QVERIFY2(Near(Origin(gpu_.bones[2]), {1, 2, 3}), qPrintable(Text(Origin(gpu_.bones[2]))));
    QQuaternion root;
    gAnimTime = 0.5f;
    gpu_.SampledPose(&mesh_, &animation_, 0, root);
    QVERIFY(Near(Origin(gpu_.bones[1]), {1, 2, 0}));
}

void TestPose::blockWithoutARecordPerBonePosesNothing()
{
    // Block 0 fits the mesh; block 1 has records for two of its three bones.
    animation_.blocks.append(Block({{5, 0, 0}, {0, 5, 0}}));
    gpu_.InitialPose(&mesh_, &animation_, 1);
    QCOMPARE(gpu_.bones, QVector<QMatrix4x4>(3));
    QQuaternion root;
    gpu_.SampledPose(&mesh_, &animation_, 1, root);
    QCOMPARE(gpu_.bones, QVector<QMatrix4x4>(3));
    // Nor when the matrices do not match the mesh (a mesh changed since its build).
    gpu_.bones.resize(2);
    gpu_.InitialPose(&mesh_, &animation_, 0);
    QCOMPARE(gpu_.bones, QVector<QMatrix4x4>(2));
}

void TestPose::interpolatedTranslationAndRotation()
{
    AnimBlock* block = animation_.blocks[0];
    block->translations = {{{0, 0, 0}, {2, 4, 6}}};
    block->rotations = {{Quaternion(0, {0, 0, 1}), Quaternion(90, {0, 0, 1})}};
    block->nodes[0]->translationIndex = 0;    // from the table
    block->nodes[1]->translationIndex = 0xFFFF;
    block->nodes[1]->rotationIndex = 0;       // initial translation, rotation from table 0
    gpu_.BonePoseInterpolated(&mesh_, &animation_, 0, 0, QMatrix4x4(), 0, 1, 0.5f);
    QVERIFY(Near(Origin(gpu_.bones[0]), {1, 2, 3}));
    QVERIFY(Near(Origin(gpu_.bones[1]), {1, 4, 3}));
    // Halfway between 0 and 90 degrees: bone 1's x axis points at 45 degrees.
    const QVector3D axis = gpu_.bones[1].mapVector(QVector3D(1, 0, 0));
    QVERIFY2(Near(axis, QVector3D(0.70710677f, 0.70710677f, 0)), qPrintable(Text(axis)));
}

void TestPose::tablesTooShortOrMissingKeepInitialValues()
{
    AnimBlock* block = animation_.blocks[0];
    block->translations = {{{9, 9, 9}}};  // one key where the block has two frames
    block->nodes[0]->translationIndex = 0;
    block->nodes[1]->translationIndex = 5; // no such table
    block->nodes[1]->rotationIndex = 3;
    gpu_.BonePoseInterpolated(&mesh_, &animation_, 0, 0, QMatrix4x4(), 0, 1, 0.5f);
    QVERIFY(Near(Origin(gpu_.bones[0]), {1, 0, 0}));
    QVERIFY(Near(Origin(gpu_.bones[1]), {1, 2, 0}));
    QVERIFY(Near(gpu_.bones[1].mapVector(QVector3D(1, 0, 0)), {0, 1, 0}));
}

void TestPose::sampledPoseWritesTimeAndRootRotation()
{
    AnimBlock* block = animation_.blocks[0];
    block->frames = QVector<float>(11, 0.0f);
    block->frames[2] = 0.0f;
    block->frames[3] = 0.5f;
    block->speed = 10;
    block->loopFrame = 4;
    QQuaternion root;
    gAnimTime = 0.25f;
    gpu_.SampledPose(&mesh_, &animation_, 0, root);
    QCOMPARE(gAnimTime, 0.25f);
    QVERIFY(qAbs(root.toEulerAngles().z() + 14.32f) < 0.02f);
    gAnimTime = 1.2f;
    root = QQuaternion();
    gpu_.SampledPose(&mesh_, &animation_, 0, root);
    QCOMPARE(gAnimTime, 0.4f);
}

void TestPose::framelessAndSingleFrameBlocks()
{
    AnimBlock* block = animation_.blocks[0];
    block->frames.clear();
    QQuaternion root = QQuaternion::fromAxisAndAngle(0, 0, 1, 30);
    gAnimTime = 3.0f;
    gpu_.SampledPose(&mesh_, &animation_, 0, root);
    QCOMPARE(gpu_.bones, QVector<QMatrix4x4>(3));  // no frames: nothing posed
    block->frames = {0.7f};
    gpu_.SampledPose(&mesh_, &animation_, 0, root);
    QVERIFY(Near(Origin(gpu_.bones[2]), {1, 2, 3}));  // one frame: the initial pose
    QCOMPARE(root, QQuaternion::fromAxisAndAngle(0, 0, 1, 30));
    QCOMPARE(gAnimTime, 3.0f);
}

void TestPose::sliderFollowsWithoutItsHandler()
{
    vt::test::TemporarySettings settings;
    MainWindow window;
    QSlider* slider = window.ui->sliderAnimTrack;
    slider->setMaximum(10);
    AnimBlock* block = animation_.blocks[0];
    block->frames = QVector<float>(11, 0.0f);
    block->speed = 10;
    QSignalSpy changes(slider, &QSlider::valueChanged);
    QQuaternion root;
    gAnimTime = 0.55f;
    gpu_.SampledPose(&mesh_, &animation_, 0, root);
    QCOMPARE(slider->value(), 5);
    QCOMPARE(changes.count(), 0);
    QVERIFY(!slider->signalsBlocked());
    // The force-loop button wraps over the whole block.
    window.ui->btnAnimTrackLoop->setChecked(true);
    block->loopFrame = 8;
    gAnimTime = 1.25f;
    gpu_.SampledPose(&mesh_, &animation_, 0, root);
    QCOMPARE(slider->value(), 2);
    QVERIFY(qAbs(gAnimTime - 0.25f) < 1e-6f);
}

QTEST_MAIN(TestPose)
#include "tst_pose.moc"
