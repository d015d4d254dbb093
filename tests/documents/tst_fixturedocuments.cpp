// The fixture documents that the window's tests open: the committed files are what the
// builders write today (rerun make_fixtures after changing a builder), and each reads
// back as a document the window accepts.

#include "documents/animfile.h"
#include "documents/skinnedmesh.h"
#include "documents/staticmesh.h"
#include "fixturedocuments.h"
#include "testsupport.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace vt::test;

class TestFixtureDocuments : public QObject
{
    Q_OBJECT

private slots:
    void committedFilesAreCurrent_data();
    void committedFilesAreCurrent();
    void filesReadBackValid();
};

void TestFixtureDocuments::committedFilesAreCurrent_data()
{
    QTest::addColumn<int>("kind");
    // The number is an index into the two path arrays of committedFilesAreCurrent, so the rows and
    // both arrays must keep the same order.
    QTest::newRow("skinned mesh") << 0;
    QTest::newRow("animation") << 1;
    QTest::newRow("static mesh") << 2;
}

void TestFixtureDocuments::committedFilesAreCurrent()
{
    QFETCH(int, kind);
    QTemporaryDir dir;
    // The builders write into a temporary folder, so the committed files stay untouched and can be
    // compared byte for byte.
    QVERIFY(WriteFixtureFiles(dir.path()));
    const FixtureFiles fresh = FixtureFilesIn(dir.path());
    const FixtureFiles committed = CommittedFixtureFiles();
    const QString freshPath[] = {fresh.skinnedMesh, fresh.animation, fresh.staticMesh};
    const QString committedPath[] = {committed.skinnedMesh, committed.animation, committed.staticMesh};
    const QByteArray bytes = ReadAll(committedPath[kind]);
    // Checked before the comparison, as two empty results would be equal and pass. The message
    // names the path that gave no bytes.
    QVERIFY2(!bytes.isEmpty(), qPrintable(committedPath[kind]));
    QCOMPARE(bytes, ReadAll(freshPath[kind]));
}

void TestFixtureDocuments::filesReadBackValid()
{
    const FixtureFiles files = CommittedFixtureFiles();
    SkinnedMesh skinned;
    // Read returns something that tests false on success, so the negation means that the file was
    // read.
    QVERIFY(!skinned.Read(files.skinnedMesh));
    QVERIFY(skinned.IsValid());
    QCOMPARE(skinned.nodes.size(), kFixtureBones);
    // Bone names keep their blanks through the file.
    QCOMPARE(skinned.BoneName(3), QStringLiteral("Left Lower Leg"));

    AnimFile animation;
    QVERIFY(!animation.Read(files.animation));
    QCOMPARE(animation.blocks.size(), kFixtureBlocks);
    // Needs the skinned mesh read above: the two fixtures must fit each other, not just be valid
    // alone.
    QVERIFY(animation.IsCompatibleWith(skinned));

    StaticMesh staticMesh;
    QVERIFY(!staticMesh.Read(files.staticMesh));
    QVERIFY(staticMesh.IsValid());
    QCOMPARE(staticMesh.surfaces.size(), kFixtureStaticSurfaces);
}

// The documents are read and checked without a window, so a core application is enough.
QTEST_GUILESS_MAIN(TestFixtureDocuments)
#include "tst_fixturedocuments.moc"
