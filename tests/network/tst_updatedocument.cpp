// The update document's record, the version comparison and the links that may be opened.

#include "app/mainwindow.h"
#include "network/updatedocument.h"

#include <QTextStream>
#include <QtTest>

// Qt Test runs each test slot once for every row its matching _data slot adds, and QFETCH and
// QTEST find the columns by name, so a renamed column must change in both slots. The tested
// functions get plain text or a stream and need no network.
class TestUpdateDocument : public QObject
{
    Q_OBJECT

private slots:
    void record_data();
    void record();
    void parseVersion_data();
    void parseVersion();
    void newerVersion_data();
    void newerVersion();
    void downloadLink_data();
    void downloadLink();
};

void TestUpdateDocument::record_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("message");

    // version and link each take one word, msg takes the words up to the closing !msg! and joins
    // them with single spaces, and !end! stops the reading, so 9.9.9 never replaces 0.10.0.
    QTest::newRow("one line, then ignored words")
        << "news !start! version 0.10.0 link https://downloads.example/v0.10.0 msg Faster   loading !msg! !end! "
           "version 9.9.9\n"
        << "0.10.0" << "https://downloads.example/v0.10.0" << "Faster loading";
    // Reading begins at !start! even in the middle of a line, so neither the earlier line nor
    // "lead" adds anything.
    QTest::newRow("words before the start, on earlier lines too")
        << "version 9.9.9 link https://old.example/\nlead !start! version 1.0.0 link https://new.example/"
        << "1.0.0" << "https://new.example/" << "";
    QTest::newRow("the record is one line") << "!start!\nversion 1.0.0 link https://new.example/ msg Hi"
                                            << "" << "" << "";
    // Without a closing !msg! the word link is message text, so the link field stays empty.
    QTest::newRow("a message runs to the end of the line") << "!start! msg Hello there link https://x.example/"
                                                           << "" << "" << "Hello there link https://x.example/";
    QTest::newRow("a second message appends") << "!start! msg One !msg! msg Two !msg! version 2.0.0"
                                              << "2.0.0" << "" << "One Two";
    // version has no word after it and stays empty, while the link read before it is kept.
    QTest::newRow("a marker at the end of the line takes nothing") << "!start! link https://x.example/ version"
                                                                   << "" << "https://x.example/" << "";
    // !START! opens no record, and Version is skipped as an unknown word together with its number,
    // yet link after it is still read.
    QTest::newRow("markers are case-sensitive") << "!START! version 1.0.0\n!start! Version 2.0.0 link L"
                                                << "" << "L" << "";
    // The second line does not even fill the link that the first left empty.
    QTest::newRow("only the first start line") << "!start! version 1.0.0\n!start! version 2.0.0 link L"
                                               << "1.0.0" << "" << "";
    // The carriage return must not end up in the version, and the link on the next line is outside
    // the record.
    QTest::newRow("tabs and CR LF separate too") << "\t!start!\tversion\t1.2.3\r\nlink L\r\n"
                                                 << "1.2.3" << "" << "";
    QTest::newRow("no record") << "version 1.0.0 link L" << "" << "" << "";
    QTest::newRow("empty") << "" << "" << "" << "";
}

void TestUpdateDocument::record()
{
    QFETCH(QString, document);
    // The stream reads the string through a pointer, so document has to outlive it.
    QTextStream in(&document, QIODevice::ReadOnly);
    const UpdateRecord record = ReadUpdateRecord(in);
    QTEST(record.version, "version");
    QTEST(record.link, "link");
    QTEST(record.message, "message");
}

// The result has three numbers whatever the text: absent parts become 0 and a fourth is dropped. A
// part that cannot be read becomes 0 by itself, so "v1.2.3" gives 0, 2, 3.
void TestUpdateDocument::parseVersion_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVector<int>>("version");
    QTest::newRow("three parts") << "0.10.0" << QVector<int>{0, 10, 0};
    QTest::newRow("two parts") << "1.0" << QVector<int>{1, 0, 0};
    QTest::newRow("four parts") << "0.9.2.7" << QVector<int>{0, 9, 2};
    QTest::newRow("a letter") << "1.x.0" << QVector<int>{1, 0, 0};
    QTest::newRow("a leading v") << "v1.2.3" << QVector<int>{0, 2, 3};
    // The empty part keeps its place, so 3 remains the third number.
    QTest::newRow("an empty part") << "1..3" << QVector<int>{1, 0, 3};
    QTest::newRow("empty") << "" << QVector<int>{0, 0, 0};
    QTest::newRow("too large for an int") << "99999999999.1.1" << QVector<int>{0, 1, 1};
}

void TestUpdateDocument::parseVersion()
{
    QFETCH(QString, text);
    QTEST(MainWindow::ParseVersion(text), "version");
}

void TestUpdateDocument::newerVersion_data()
{
    QTest::addColumn<QString>("remote");
    QTest::addColumn<bool>("newer");
    // Parts compare as numbers: 10 is above 9, though as text "0.10.0" would sort before "0.9.2".
    QTest::newRow("minor 10 after minor 9") << "0.10.0" << true;
    QTest::newRow("next patch") << "0.9.3" << true;
    QTest::newRow("next major, two parts") << "1.0" << true;
    QTest::newRow("same") << "0.9.2" << false;
    QTest::newRow("same with a fourth part") << "0.9.2.7" << false;
    QTest::newRow("older patch") << "0.9.1" << false;
    // The minor number decides before the patch is looked at: 8 is below 9, so patch 9 against 2
    // does not matter.
    QTest::newRow("older minor, higher patch") << "0.8.9" << false;
    // Text without numbers counts as 0.0.0, which is older than 0.9.2, so no update is offered.
    QTest::newRow("unreadable") << "latest" << false;
    QTest::newRow("empty") << "" << false;
}

void TestUpdateDocument::newerVersion()
{
    QFETCH(QString, remote);
    QTEST(MainWindow::IsNewerVersion(QStringLiteral("0.9.2"), remote), "newer");
    // Never both ways.
    QVERIFY(!(MainWindow::IsNewerVersion(QStringLiteral("0.9.2"), remote)
              && MainWindow::IsNewerVersion(remote, QStringLiteral("0.9.2"))));
}

void TestUpdateDocument::downloadLink_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("opened");
    QTest::newRow("https with a host") << "https://downloads.example/v1" << true;
    // QUrl turns the scheme to lower case when it parses, so this row is accepted like the first.
    QTest::newRow("upper-case scheme") << "HTTPS://downloads.example/" << true;
    QTest::newRow("http") << "http://downloads.example/v1" << false;
    // The third slash starts the path, which leaves the host empty.
    QTest::newRow("https without a host") << "https:///v1" << false;
    QTest::newRow("a local file") << "file:///etc/passwd" << false;
    QTest::newRow("a script") << "javascript:alert(1)" << false;
    QTest::newRow("a program's scheme") << "ms-settings:windowsupdate" << false;
    // Without a scheme QUrl takes the whole text as a relative path, so there is no host either.
    QTest::newRow("no scheme") << "downloads.example/v1" << false;
    QTest::newRow("empty") << "" << false;
}

void TestUpdateDocument::downloadLink()
{
    QFETCH(QString, link);
    QTEST(IsDownloadLink(QUrl(link, QUrl::TolerantMode)), "opened");
}

// The MainWindow functions are called without an object, so no widget is created and a
// QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestUpdateDocument)
#include "tst_updatedocument.moc"
