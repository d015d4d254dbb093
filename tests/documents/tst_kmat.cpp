// .kmat material files: which file is read, the word rules of the reader, the exact
// text of the writer and its refusals.

#include "documents/kmat.h"
#include "testsupport.h"

#include <QBuffer>
#include <QtTest>

using vt::test::ReadAll;
using vt::test::WriteAll;

// Registers the map so that it can be a column of the readingRules table.
Q_DECLARE_METATYPE(MaterialMap)

class TestKMat : public QObject
{
    Q_OBJECT

private slots:
    void readsTheFallbackOnlyWhenThePathIsMissing();
    void readingRules_data();
    void readingRules();
    void writesTheFixedBlockInKeyOrder();
    void writtenFilesReadBack();
    void refusalsLeaveTheOldFile();
};

void TestKMat::readsTheFallbackOnlyWhenThePathIsMissing()
{
    QTemporaryDir dir;
    const QString mod = dir.filePath(QStringLiteral("mod.kmat"));
    const QString game = dir.filePath(QStringLiteral("game.kmat"));
    QVERIFY(WriteAll(game, "material g\n sampler diffuse 0 \"g.png\"\n"));
    // Filled in advance to show that a successful read empties the error of an earlier one.
    QString error = QStringLiteral("stale");

    QCOMPARE(ReadKMat(mod, game, error), (MaterialMap{{"g", "g.png"}}));
    QVERIFY(error.isEmpty());

    // Now both files exist, and the result holds m alone: the fallback is not merged in. The
    // texture is unquoted here and quoted in the other file, and both forms are read.
    QVERIFY(WriteAll(mod, "material m\n sampler diffuse 0 m.png\n"));
    QCOMPARE(ReadKMat(mod, game, error), (MaterialMap{{"m", "m.png"}}));

    const QString missing = dir.filePath(QStringLiteral("none.kmat"));
    QVERIFY(ReadKMat(missing, dir.filePath(QStringLiteral("none2.kmat")), error).isEmpty());
    // With both files missing the message names the first path, not the fallback.
    QCOMPARE(error, QStringLiteral("Unable to read .kMat file at %1").arg(missing));
}

void TestKMat::readingRules_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<MaterialMap>("expected");
    QTest::addColumn<QString>("error");

    const QString duplicate = QStringLiteral(
        ".kMat file has a material with the same name - a. The file may be invalid - f.kmat");
    const QString noMaterial = QStringLiteral(
        ".kMat file read a texture path with no material set. The file may be invalid - f.kmat");

    // A material is entered as soon as its name is read, with an empty texture until a sampler
    // follows.
    QTest::newRow("no sampler") << QByteArray("material a {\n cull back\n}\n")
                                << MaterialMap{{"a", ""}} << QString();
    // Each sampler overwrites the texture of the current material, whatever the sampler is called,
    // so n.png replaces d.png.
    QTest::newRow("last sampler wins")
        << QByteArray("material a {\n\tsampler \"diffuse\" 0 \"d.png\" {\n\t}\n"
                      "\tsampler \"normal\" 1 \"n.png\" {\n\t}\n}\n")
        << MaterialMap{{"a", "n.png"}} << QString();
    // The keyword is found anywhere in a line, and the sampler belongs to the material named last,
    // so a stays empty.
    QTest::newRow("two materials on one line")
        << QByteArray("material a material b\nsampler s 0 b.png\n")
        << MaterialMap{{"a", ""}, {"b", "b.png"}} << QString();
    // Two blanks in front are enough to stop the slashes from marking a comment, so x is read
    // while y and z are skipped.
    QTest::newRow("comment only at the line start")
        << QByteArray("  // material x\n// material y\n//material z\n")
        << MaterialMap{{"x", ""}} << QString();
    // Words are split at blanks before the quotes are removed, so the path ends after "my" and the
    // rest is ignored.
    QTest::newRow("quoted path with a space")
        << QByteArray("material a\nsampler s 0 \"my tex.png\"\n")
        << MaterialMap{{"a", "my"}} << QString();
    QTest::newRow("keywords are case-sensitive")
        << QByteArray("Material a\nmaterial b\nSampler s 0 x.png\n")
        << MaterialMap{{"b", ""}} << QString();
    // The error keeps what was read before it: a still has a.png and c is there, but z.png and d
    // come after the second a and are never reached.
    QTest::newRow("duplicate stops the read")
        << QByteArray("material a\nsampler s 0 a.png\nmaterial c\nmaterial a\nsampler s 0 z.png\n"
                      "material d\n")
        << MaterialMap{{"a", "a.png"}, {"c", ""}} << duplicate;
    // The error ends the read, so the material on the next line is missing from the result.
    QTest::newRow("sampler before any material")
        << QByteArray("sampler s 0 a.png\nmaterial a\n") << MaterialMap{} << noMaterial;
    // The name is not looked for on the next line. An empty name is entered in the map, but for
    // the sampler that follows it counts as no material.
    QTest::newRow("material with nothing after it")
        << QByteArray("material a\nsampler s 0 a.png\nmaterial\nsampler s 0 b.png\n")
        << MaterialMap{{"a", "a.png"}, {"", ""}} << noMaterial;
}

void TestKMat::readingRules()
{
    QFETCH(QByteArray, text);
    QFETCH(MaterialMap, expected);
    QFETCH(QString, error);

    QBuffer buffer(&text);
    // This overload reads from an open device; the name passed along with it appears in the
    // messages alone.
    QVERIFY(buffer.open(QIODevice::ReadOnly | QIODevice::Text));
    QString readError;
    QCOMPARE(ReadKMat(buffer, QStringLiteral("f.kmat"), readError), expected);
    QCOMPARE(readError, error);
}

void TestKMat::writesTheFixedBlockInKeyOrder()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.kmat"));
    // Keys are sorted as text, so surf_10 comes before surf_2 although it is passed second here.
    QCOMPARE(WriteKMat(path, {{"surf_2", "a/two.png"}, {"surf_10", "ten.png"}}), QString());
    QCOMPARE(ReadAll(path), vt::test::KmatBlock(QStringLiteral("surf_10"), QStringLiteral("ten.png"))
                                + vt::test::KmatBlock(QStringLiteral("surf_2"), QStringLiteral("a/two.png")));

    // No materials is not an error: the file is replaced by an empty one.
    QCOMPARE(WriteKMat(path, {}), QString());
    QVERIFY(QFile::exists(path));
    QCOMPARE(ReadAll(path), QByteArray());
}

void TestKMat::writtenFilesReadBack()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("round.kmat"));
    // An empty texture, a name with a slash and letters outside ASCII must all survive the round
    // trip. None of the values has a blank, at which the reader would split it.
    const MaterialMap materials{{"_white", ""}, {"models/a", "textures/a.png"}, {"\u00e9t\u00e9", "b.png"}};
    QCOMPARE(WriteKMat(path, materials), QString());
    QString error;
    // The path exists, so the empty fallback is never needed.
    QCOMPARE(ReadKMat(path, QString(), error), materials);
    QVERIFY(error.isEmpty());
}

void TestKMat::refusalsLeaveTheOldFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("keep.kmat"));
    QVERIFY(WriteAll(path, "old"));

    // The zero is joined on as a QChar because a literal would end at it. A zero is refused in the
    // name and, on the next line, in the texture.
    const QString zeroName = WriteKMat(path, {{QStringLiteral("a") + QChar(0) + "b", "t.png"}});
    const QString zeroTexture = WriteKMat(path, {{"a", QStringLiteral("t") + QChar(0)}});
    QVERIFY(!zeroName.isEmpty());
    // Both refusals give the same message, so it doesn't tell which of the two texts was at fault.
    QCOMPARE(zeroTexture, zeroName);
    QCOMPARE(ReadAll(path), QByteArray("old"));

    // The writer doesn't create folders; the open fails and the message gives the full path.
    const QString unreachable = dir.filePath(QStringLiteral("no/such/folder/x.kmat"));
    QCOMPARE(WriteKMat(unreachable, {{"a", "b"}}),
             QStringLiteral("Unable to open file for writing - %1").arg(unreachable));
}

// Needs files and text but no window.
QTEST_GUILESS_MAIN(TestKMat)
#include "tst_kmat.moc"
