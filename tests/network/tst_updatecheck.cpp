// The update check against a real HTTPS server on loopback: the daily throttle, the
// boxes of manual and automatic checks, the limits of a request and the links opened.

#include "app/mainwindow.h"
#include "localhttpserver.h"
#include "network/urlopener.h"
#include "scripteddialogs.h"
#include "testsupport.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSettings>
#include <QSslConfiguration>
#include <QtTest>

#include <memory>

using vt::test::LocalHttpServer;

namespace {

// Links the window asked to open. It is global because the opener is a plain function without an
// object.
QList<QUrl> gOpened;

// Takes the place of the opener that refuses links, and returns true so that the window sees a
// link that opened.
bool RecordLink(const QUrl& url)
{
    gOpened << url;
    return true;
}

const QString kNewerLink = QStringLiteral("https://downloads.brindlemoor.example/v0.10.0");
// Text stands before !start! and a higher version after !end!; neither may have an effect. The
// three spaces in the message must shrink to one, as kNewerText expects.
const QByteArray kNewerDocument = "news !start! version 0.10.0 link https://downloads.brindlemoor.example/v0.10.0 "
                                  "msg Faster   loading !msg! !end! version 9.9.9\n";
const QString kNewerText = QStringLiteral("Vantorel v0.10.0 is now available! Do you want to update?\n\nFaster loading");
const QString kUpToDate = QStringLiteral("You are up to date!");
const QString kCouldNot = QStringLiteral("Could not check for updates: ");
// Built from kCouldNot, so it has to stay below it: constants in one file are initialised from top
// to bottom.
const QString kTooLarge = kCouldNot + QStringLiteral("The update document is larger than 64 KiB.");
constexpr int kLimit = 64 * 1024;

// The moment the once-a-day check runs in, by its clock.
const QDateTime kCheckTime(QDate(2026, 6, 1), QTime(12, 0));

// Fills with '#' so that padding, newline and record add up to exactly `size`, which must be at
// least one more than the record. The record comes last, so a reader that stopped early would not
// find it.
QByteArray DocumentOfSize(int size)
{
    const QByteArray record = "!start! version 1.0.0 link https://downloads.brindlemoor.example/ msg Big\n";
    return QByteArray(size - record.size() - 1, '#') + '\n' + record;
}

} // namespace

// A window fetches from a LocalHttpServer, ScriptedDialogs answers its boxes and gOpened holds the
// links. Most tests wait for updateInFlight to fall and then compare these three: requests
// received, boxes shown, links opened.
class TestUpdateCheck : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void throttle_data();
    void throttle();
    void manualCheck_data();
    void manualCheck();
    void automaticCheck_data();
    void automaticCheck();
    void secondPressSendsNothing_data();
    void secondPressSendsNothing();
    void untrustedServerFails();
    void requestLimits();
    void slowServerTimesOut();

private:
    // Waits for the running request to end; false when it does not within 10 s.
    static bool Finishes(MainWindow& window);
    // A window that fetches from `address` and checks only when asked (Updates off).
    static std::unique_ptr<MainWindow> ManualWindow(const QUrl& address);

    std::unique_ptr<vt::test::TemporarySettings> settings_;
    std::unique_ptr<vt::test::ScriptedDialogs> dialogs_;
};

void TestUpdateCheck::initTestCase()
{
    // Only the test authority: a server is trusted when it holds a certificate from it.
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    // Replaces the system's authorities instead of adding to them, and must happen before a window
    // sends its first request.
    configuration.setCaCertificates({LocalHttpServer::Authority()});
    QSslConfiguration::setDefaultConfiguration(configuration);
    network::SetUrlOpener(RecordLink);
}

void TestUpdateCheck::init()
{
    settings_ = std::make_unique<vt::test::TemporarySettings>();
    settings_->SeedFolders();
    dialogs_ = std::make_unique<vt::test::ScriptedDialogs>();
    // The list is global, so links of an earlier test would otherwise be counted again.
    gOpened.clear();
}

void TestUpdateCheck::cleanup()
{
    // Torn down in the reverse order of init(), also after a failed test.
    dialogs_.reset();
    settings_.reset();
}

bool TestUpdateCheck::Finishes(MainWindow& window)
{
    // Runs the event loop, in which the reply arrives and its box is answered, and returns at once
    // if no request is under way.
    return QTest::qWaitFor([&window] { return !window.updateInFlight; }, 10000);
}

std::unique_ptr<MainWindow> TestUpdateCheck::ManualWindow(const QUrl& address)
{
    // Must be stored before the window is built, so that the check armed at start-up finds the
    // option off and the test's own request is the only one.
    QSettings().setValue(QStringLiteral("Updates"), false);
    auto window = std::make_unique<MainWindow>();
    window->updateAddress = address;
    return window;
}

void TestUpdateCheck::throttle_data()
{
    QTest::addColumn<QVariant>("updates"); // invalid: never set
    QTest::addColumn<QVariant>("stamp");   // invalid: never set
    QTest::addColumn<bool>("requested");

    QTest::newRow("first start") << QVariant() << QVariant() << true;
    // The limit is inclusive: exactly one day is enough, and the next row, one millisecond less,
    // is not.
    QTest::newRow("one day since the last") << QVariant(true) << QVariant(kCheckTime.addDays(-1)) << true;
    QTest::newRow("a millisecond short of a day")
        << QVariant(true) << QVariant(kCheckTime.addDays(-1).addMSecs(1)) << false;
    QTest::newRow("a minute short of a day") << QVariant(true) << QVariant(kCheckTime.addDays(-1).addSecs(60)) << false;
    QTest::newRow("stamped just now") << QVariant() << QVariant(kCheckTime) << false;
    // A stamp that is no date counts as none, so a damaged setting cannot block the check for
    // good.
    QTest::newRow("an unreadable stamp") << QVariant() << QVariant(QStringLiteral("soon")) << true;
    QTest::newRow("updates off") << QVariant(false) << QVariant() << false;
    // The option outweighs a stamp that is long due.
    QTest::newRow("updates off, old stamp") << QVariant(false) << QVariant(kCheckTime.addDays(-3)) << false;
}

void TestUpdateCheck::throttle()
{
    QFETCH(QVariant, updates);
    QFETCH(QVariant, stamp);
    QFETCH(bool, requested);
    {
        // An invalid variant is not written at all, which leaves the key missing as on a first
        // start. The block closes this QSettings before the window reads the values.
        QSettings settings;
        if (updates.isValid())
            settings.setValue(QStringLiteral("Updates"), updates);
        if (stamp.isValid())
            settings.setValue(QStringLiteral("UpdateDate"), stamp);
    }
    MainWindow window;
    // Fixing the clock makes the one-millisecond rows exact, however slowly the test runs.
    window.updateClock = [] { return kCheckTime; };
    // Called directly, without an event loop in between, so the window's start-up timer has not
    // fired and cannot have sent the request itself.
    window.DoUpdateCheck();
    QCOMPARE(window.updateInFlight, requested);
    const QVariant stored = QSettings().value(QStringLiteral("UpdateDate"));
    if (requested) {
        // A request stamps the moment it is sent.
        QCOMPARE(stored.toDateTime(), kCheckTime);
        QVERIFY(!window.updateManual);
    } else {
        // A check that was skipped must not renew the stamp, or the next one would be put off
        // again; where none was stored, none may appear.
        QCOMPARE(stored, stamp);
        // The user's check ignores both the option and the stamp.
        window.on_actionCheckForUpdates_triggered();
        QVERIFY(window.updateInFlight);
        QVERIFY(window.updateManual);
    }
    // The window goes with its request still running.
}

void TestUpdateCheck::manualCheck_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");
    // `withLength` tells whether the server announces the size of the body.
    QTest::addColumn<bool>("withLength");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text"); // the box's text begins with this
    QTest::addColumn<QString>("opened");

    const int yes = QMessageBox::Yes;
    const int no = QMessageBox::No;
    const QString newTitle = QStringLiteral("New Version Available");
    const QString updates = QStringLiteral("Updates");
    QTest::newRow("newer, opened") << kNewerDocument << 200 << true << yes << newTitle << kNewerText << kNewerLink;
    QTest::newRow("newer, declined") << kNewerDocument << 200 << true << no << newTitle << kNewerText << QString();
    // These tables treat 0.9.2 as the running version, so an equal one is no update.
    QTest::newRow("same version") << QByteArray("!start! version 0.9.2 link https://d.example/ msg Same") << 200
                                  << true << yes << updates << kUpToDate << QString();
    // A newer version is offered only with an https link that has a host. This row and the three
    // below lack one, and the user is told the program is up to date.
    QTest::newRow("newer without a link") << QByteArray("!start! version 2.0.0 msg No link") << 200 << true << yes
                                          << updates << kUpToDate << QString();
    QTest::newRow("newer with an http link") << QByteArray("!start! version 2.0.0 link http://d.example/") << 200
                                             << true << yes << updates << kUpToDate << QString();
    // The scheme is right, but three slashes leave the host empty.
    QTest::newRow("newer with a link without host") << QByteArray("!start! version 2.0.0 link https:///setup.exe")
                                                    << 200 << true << yes << updates << kUpToDate << QString();
    QTest::newRow("newer with a local file") << QByteArray("!start! version 2.0.0 link file:///C:/setup.exe") << 200
                                             << true << yes << updates << kUpToDate << QString();
    QTest::newRow("markup shown as written")
        << QByteArray("!start! version 1.0.0 link https://d.example/ msg <b>Bold</b> <a href=x>here</a> !msg!") << 200
        << true << no << newTitle
        << QStringLiteral("Vantorel v1.0.0 is now available! Do you want to update?\n\n<b>Bold</b> <a href=x>here</a>")
        << QString();
    QTest::newRow("no document there") << QByteArray("gone") << 404 << true << yes << updates
                                       << kCouldNot + QStringLiteral("Error transferring") << QString();
    // Exactly 65536 bytes are still accepted; the next row has one more.
    QTest::newRow("the largest document") << DocumentOfSize(kLimit) << 200 << true << no << newTitle
                                          << QStringLiteral("Vantorel v1.0.0") << QString();
    QTest::newRow("too large, length told") << DocumentOfSize(kLimit + 1) << 200 << true << yes << updates << kTooLarge
                                            << QString();
    // Without an announced length the excess can only be noticed while the bytes come in, which is
    // a different path from the row above.
    QTest::newRow("too large, length untold") << DocumentOfSize(4 * kLimit) << 200 << false << yes << updates
                                              << kTooLarge << QString();
    // {https} and {http} are placeholders that manualCheck turns into the address of one of its
    // two servers.
    QTest::newRow("redirected to https") << QByteArray("{https}") << 302 << true << yes << newTitle << kNewerText
                                         << kNewerLink;
    QTest::newRow("redirected to http") << QByteArray("{http}") << 302 << true << yes << updates
                                        << kCouldNot + QStringLiteral("Insecure redirect") << QString();
}

void TestUpdateCheck::manualCheck()
{
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    QFETCH(bool, withLength);
    QFETCH(int, answer);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(QString, opened);

    LocalHttpServer server;
    // The http target for a redirect; the end of the test checks in each row that nothing
    // connected to it.
    LocalHttpServer plain{QString()};
    QVERIFY(server.isListening() && plain.isListening());
    LocalHttpServer::Answer reply{status, body, {}, withLength, false};
    // A redirect names its target through the body placeholder.
    if (body == "{https}" || body == "{http}") {
        const QUrl target = (body == "{https}" ? server : plain).url(QStringLiteral("/moved.txt"));
        // The port is chosen at run time, so the target cannot be written in the table and is
        // filled in here.
        reply.headers = "Location: " + target.toEncoded() + "\r\n";
        reply.body.clear();
        // Both targets hold a valid newer document. If the http redirect were followed, an offer
        // would appear and the row would fail.
        server.answer(QStringLiteral("/moved.txt"), {200, kNewerDocument, {}, true, false});
        plain.answer(QStringLiteral("/moved.txt"), {200, kNewerDocument, {}, true, false});
    }
    server.answer(QStringLiteral("/update.txt"), reply);

    const auto window = ManualWindow(server.url(QStringLiteral("/update.txt")));
    // Queued before the check starts, because the box opens inside Finishes() and needs its answer
    // ready.
    dialogs_->QueueMessage(QMessageBox::StandardButton(answer));
    window->on_actionCheckForUpdates_triggered();
    QVERIFY(Finishes(*window));

    // One box for each manual check, whatever the outcome: an offer, "up to date" or an error.
    QCOMPARE(dialogs_->requests().size(), 1);
    const auto& box = dialogs_->requests().first();
    QCOMPARE(box.title, title);
    QVERIFY2(box.text.startsWith(text), qPrintable(box.text));
    // The message comes from the network, so it must be shown as plain text; as rich text the
    // markup row would turn into formatting and a link.
    QCOMPARE(box.message.textFormat, Qt::PlainText);
    QCOMPARE(box.message.parent, window.get());
    if (title == QLatin1String("New Version Available")) {
        QCOMPARE(box.message.buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(box.message.defaultButton, QMessageBox::Yes);
    }
    // A link is opened only after Yes to an offer. The up-to-date and error rows also queue Yes,
    // and nothing may open there.
    QCOMPARE(gOpened, opened.isEmpty() ? QList<QUrl>() : QList<QUrl>{QUrl(opened)});
    QCOMPARE(plain.connections, 0);
    // Only the first request is compared, since a followed redirect adds a second.
    QCOMPARE(server.requests.first(), QStringLiteral("GET /update.txt"));
}

void TestUpdateCheck::automaticCheck_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("offered");
    QTest::newRow("newer: offered") << 200 << kNewerDocument << true;
    QTest::newRow("up to date: silent") << 200 << QByteArray("!start! version 0.9.2 link https://d.example/") << false;
    QTest::newRow("failed: silent") << 404 << QByteArray() << false;
}

void TestUpdateCheck::automaticCheck()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, offered);
    LocalHttpServer server;
    server.answer(QStringLiteral("/update.txt"), {status, body, {}, true, false});

    // The window's own start-up timer runs the check once the event loop does.
    MainWindow window;
    // Replaces the address before the event loop runs, so the timer armed by the constructor finds
    // this server.
    window.updateAddress = server.url(QStringLiteral("/update.txt"));
    // Queued in the silent rows too: a box shown by mistake would be answered and recorded, and
    // fail the comparison of titles below.
    dialogs_->QueueMessage(QMessageBox::Yes);
    QTRY_COMPARE(server.requests.size(), 1);
    QVERIFY(Finishes(window));
    // The time is stored even when the answer is a 404, so a failing server is not asked again at
    // each start.
    QVERIFY(QSettings().value(QStringLiteral("UpdateDate")).toDateTime().isValid());
    QCOMPARE(dialogs_->titles(), offered ? QStringList{QStringLiteral("New Version Available")} : QStringList());
    QCOMPARE(gOpened, offered ? QList<QUrl>{QUrl(kNewerLink)} : QList<QUrl>());
}

void TestUpdateCheck::secondPressSendsNothing_data()
{
    QTest::addColumn<bool>("firstManual");
    QTest::newRow("pressed twice") << true;
    // The press marks the running automatic check as the user's: its failure is shown.
    QTest::newRow("pressed while the automatic check runs") << false;
}

void TestUpdateCheck::secondPressSendsNothing()
{
    QFETCH(bool, firstManual);
    LocalHttpServer server;
    // No answer is registered for this path, so the check ends in an error.
    const auto window = ManualWindow(server.url(QStringLiteral("/missing.txt")));
    if (firstManual)
        window->on_actionCheckForUpdates_triggered();
    else
        window->RequestUpdate(false);
    window->on_actionCheckForUpdates_triggered();
    QVERIFY(Finishes(*window));
    // Gives a wrongly sent second request time to arrive before the count is taken.
    QTest::qWait(100);
    QCOMPARE(server.requests.size(), 1);
    // Two presses share one box. In the automatic row the box itself is the proof, since a failed
    // automatic check stays silent.
    QCOMPARE(dialogs_->requests().size(), 1);
    QVERIFY(dialogs_->requests().first().text.startsWith(kCouldNot));

    // Once it has ended, the next press sends again.
    window->on_actionCheckForUpdates_triggered();
    QVERIFY(Finishes(*window));
    // The first error must not leave the check marked as running.
    QCOMPARE(server.requests.size(), 2);
}

void TestUpdateCheck::untrustedServerFails()
{
    LocalHttpServer stranger{QStringLiteral("stranger")};
    // The document is a valid offer, so only the certificate can make this check fail.
    stranger.answer(QStringLiteral("/update.txt"), {200, kNewerDocument, {}, true, false});
    const auto window = ManualWindow(stranger.url(QStringLiteral("/update.txt")));
    window->on_actionCheckForUpdates_triggered();
    QVERIFY(Finishes(*window));
    QCOMPARE(dialogs_->requests().size(), 1);
    const QString text = dialogs_->requests().first().text;
    QVERIFY2(text.startsWith(kCouldNot + QStringLiteral("SSL handshake failed")), qPrintable(text));
    // The handshake breaks off before HTTP begins, so the server never sees a request line.
    QVERIFY(stranger.requests.isEmpty());
    QVERIFY(gOpened.isEmpty());
}

void TestUpdateCheck::requestLimits()
{
    LocalHttpServer server;
    // With the last field set the server holds back its answer, as slowServerTimesOut below needs.
    server.answer(QStringLiteral("/update.txt"), {200, kNewerDocument, {}, true, true});
    const auto window = ManualWindow(server.url(QStringLiteral("/update.txt")));
    window->on_actionCheckForUpdates_triggered();
    // The reply is a child of the network manager, which gives access to the request as it was
    // really sent.
    const QList<QNetworkReply*> replies = window->networkManager->findChildren<QNetworkReply*>();
    QCOMPARE(replies.size(), 1);
    const QNetworkRequest request = replies.first()->request();
    QCOMPARE(request.url(), window->updateAddress);
    // In milliseconds: 30 seconds without data end the transfer.
    QCOMPARE(request.transferTimeout(), 30000);
    // This policy allows https to https and refuses https to http; the two redirect rows of
    // manualCheck rest on it.
    QCOMPARE(request.attribute(QNetworkRequest::RedirectPolicyAttribute).toInt(),
             int(QNetworkRequest::NoLessSafeRedirectPolicy));
}

void TestUpdateCheck::slowServerTimesOut()
{
    LocalHttpServer server;
    server.answer(QStringLiteral("/update.txt"), {200, kNewerDocument, {}, true, true});
    const auto window = ManualWindow(server.url(QStringLiteral("/update.txt")));
    // Set before the press, because the request takes its limit when it is sent. With the usual 30
    // seconds, Finishes() would give up first, after 10.
    window->updateTimeout = 300;
    window->on_actionCheckForUpdates_triggered();
    QVERIFY(Finishes(*window));
    // A timeout ends the check; it is not tried again.
    QCOMPARE(server.requests.size(), 1);
    QCOMPARE(dialogs_->requests().size(), 1);
    // Only the opening words are compared; the rest is the network library's own text for the
    // error.
    QVERIFY(dialogs_->requests().first().text.startsWith(kCouldNot));
    QVERIFY(gOpened.isEmpty());
}

// Windows and message boxes need a QApplication, which this macro creates.
QTEST_MAIN(TestUpdateCheck)
#include "tst_updatecheck.moc"
