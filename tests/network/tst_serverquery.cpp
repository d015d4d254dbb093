// The server query driver against real UDP peers on loopback: a master server and game
// servers written in Python from the protocol's description, and small peers in the
// test for the replies that must end, cut or be ignored.

#include "app/console.h"
#include "app/mainwindow.h"
#include "network/packets/serverpackets.h"
#include "network/serverquery.h"
#include "testsupport.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkDatagram>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QUdpSocket>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// The debug lines the query writes while alive.
class DebugLog
{
public:
    // The message handler is a plain function pointer, which is why the recording state is static.
    // Keep one DebugLog alive at a time: a second would store Record itself in `previous_`, and
    // Record would then call itself.
    DebugLog()
    {
        // The lines outlive the object that gathered them, so a new log starts by dropping those
        // of an earlier test.
        lines_.clear();
        previous_ = qInstallMessageHandler(Record);
    }
    ~DebugLog() { qInstallMessageHandler(previous_); }
    static QStringList LinesStartingWith(const QString& prefix)
    {
        // The prefix is escaped and anchored, so its punctuation counts literally and a match
        // further along a line does not count.
        return lines_.filter(QRegularExpression(QLatin1Char('^') + QRegularExpression::escape(prefix)));
    }

private:
    static void Record(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        lines_ << message;
        // Passing the message on keeps Qt Test's own output and message handling at work.
        if (previous_)
            previous_(type, context, message);
    }
    static inline QStringList lines_;
    static inline QtMessageHandler previous_ = nullptr;
};

// A UDP peer on a loopback address that keeps what it receives and may answer it.
class Peer
{
public:
    explicit Peer(const char* address)
    {
        // Port 0 lets the system pick a free port, so parallel runs do not collide; port() tells
        // which one it was.
        socket_.bind(QHostAddress(QLatin1String(address)), 0);
        QObject::connect(&socket_, &QUdpSocket::readyRead, [this] {
            // One readyRead can stand for several datagrams, and it is not emitted again while
            // some are left unread, so the loop empties the socket.
            while (socket_.hasPendingDatagrams()) {
                const QNetworkDatagram datagram = socket_.receiveDatagram();
                // Stored before `answer` runs: an answer can use received.size() as the number of
                // the query it is replying to, 1 for the first.
                received << datagram.data();
                if (answer)
                    answer(*this, datagram);
            }
        });
    }
    QHostAddress address() const { return socket_.localAddress(); }
    quint16 port() const { return socket_.localPort(); }
    void send(const QByteArray& bytes, const QHostAddress& to, quint16 port) { socket_.writeDatagram(bytes, to, port); }
    // makeReply swaps sender and destination, so the answer leaves from the address that was
    // asked. The query tells peers apart by that address.
    void reply(const QNetworkDatagram& to, const QByteArray& bytes) { socket_.writeDatagram(to.makeReply(bytes)); }
    // The 6-byte list entry that names this peer.
    QByteArray entry() const { return Entry(address().toIPv4Address(), port()); }
    static QByteArray Entry(quint32 address, quint16 port)
    {
        QByteArray bytes;
        for (int shift = 0; shift < 32; shift += 8)
            bytes.append(char(address >> shift));
        return bytes + char(port & 0xFF) + char(port >> 8);
    }

    QList<QByteArray> received;
    // Left empty, the peer only records and never replies.
    std::function<void(Peer&, const QNetworkDatagram&)> answer;

private:
    QUdpSocket socket_;
};

// A finished look-up made by hand, with one address and no error, so a test can enter the query
// behind the resolver.
QHostInfo LookedUp(const QString& address)
{
    QHostInfo info;
    info.setHostName(address);
    info.setAddresses({QHostAddress(address)});
    return info;
}

// VT_SOURCE_DIR must be a string literal supplied by the build, since it is joined to the path at
// compile time.
QString PythonPeerPath()
{
    return QStringLiteral(VT_SOURCE_DIR "/tests/network/serverquery_peer.py");
}

QString Python()
{
    // Debian's own first: the peer needs nothing beyond the standard library.
    QString python = QStandardPaths::findExecutable(QStringLiteral("python3"), {QStringLiteral("/usr/bin")});
    // Falls back to the search path; an empty result means no interpreter was found, which the
    // caller reports as a failure.
    return python.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("python3")) : python;
}

QString Hex(quint32 value)
{
    // Padded to eight digits, so 0xD is passed as 0x0000000d.
    return QStringLiteral("0x%1").arg(value, 8, 16, QLatin1Char('0'));
}

// Long enough for a datagram across loopback and its answer.
void Settle()
{
    // qWait keeps the event loop running. The window and the peers share this thread, so a plain
    // sleep would stop the very traffic the tests wait for.
    QTest::qWait(200);
}

} // namespace

// Most tests put a scripted Peer in the master's place, start a window through StartQuery and
// count what each peer received. Counts are checked twice: once when the expected number arrives
// and again after Settle(), because only the second check can notice a query too many.
class TestServerQuery : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void queryTargets_data();
    void queryTargets();
    void pagesThroughThePythonPeer();
    void failedLookupIsAnInformationLine();
    void lookupWithoutAddressesSendsNothing();
    void listReplies_data();
    void listReplies();
    void repeatedPageStops();
    void pageCapStops();
    void otherSendersAreInfoReplies();
    void secondLookupReplacesTheSocket();

private:
    // A window whose query's master server is `master`; the first list query is sent.
    std::unique_ptr<MainWindow> StartQuery(const Peer& master);

    std::unique_ptr<vt::test::TemporarySettings> settings_;
};

void TestServerQuery::init()
{
    settings_ = std::make_unique<vt::test::TemporarySettings>();
    settings_->SeedFolders();
    // Switches off the update check before a window exists, so only the server query produces
    // traffic here.
    QSettings().setValue(QStringLiteral("Updates"), false);
    // The paging position is global and would outlast the window of the previous test; the first
    // list query is expected to carry six zeros.
    gLastServerAddress = 0;
    gLastServerPort = 0;
}

void TestServerQuery::cleanup()
{
    // cleanup() also runs after a failed test, so the temporary settings do not leak into the next
    // one.
    settings_.reset();
}

std::unique_ptr<MainWindow> TestServerQuery::StartQuery(const Peer& master)
{
    auto window = std::make_unique<MainWindow>();
    // The port has to be in place first, because T2ServerNameToIP sends the first list query
    // straight away.
    window->masterServerPort = master.port();
    window->T2ServerNameToIP(LookedUp(master.address().toString()));
    // The caller must hold on to the window: its socket is a child of it and goes with it.
    return window;
}

void TestServerQuery::queryTargets_data()
{
    QTest::addColumn<QString>("address"); // "Any": the dual-stack any address
    QTest::addColumn<int>("port");
    QTest::addColumn<bool>("sent");
    QTest::newRow("loopback") << "127.0.0.1" << 1 << true;
    QTest::newRow("documentation address") << "192.0.2.1" << 20700 << true;
    QTest::newRow("IPv6 loopback") << "::1" << 5 << true;
    QTest::newRow("IPv4 in IPv6") << "::ffff:127.0.0.1" << 5 << true;
    QTest::newRow("port 0") << "127.0.0.1" << 0 << false;
    QTest::newRow("any IPv4") << "0.0.0.0" << 5 << false;
    QTest::newRow("any IPv6") << "::" << 5 << false;
    QTest::newRow("any") << "Any" << 5 << false;
    QTest::newRow("broadcast") << "255.255.255.255" << 5 << false;
    // The IPv4 address inside has to be judged as well, or a broadcast could pass in its IPv6
    // spelling.
    QTest::newRow("broadcast in IPv6") << "::ffff:255.255.255.255" << 5 << false;
    QTest::newRow("multicast") << "224.0.0.1" << 5 << false;
    QTest::newRow("multicast, last group") << "239.255.255.250" << 5 << false;
    QTest::newRow("IPv6 multicast") << "ff02::1" << 5 << false;
    // An empty text gives a null QHostAddress.
    QTest::newRow("null") << "" << 5 << false;
}

void TestServerQuery::queryTargets()
{
    QFETCH(QString, address);
    QFETCH(int, port);
    const QHostAddress host = address == QLatin1String("Any") ? QHostAddress(QHostAddress::Any) : QHostAddress(address);
    QTEST(IsQueryTarget(host, quint16(port)), "sent");
}

void TestServerQuery::pagesThroughThePythonPeer()
{
    const QString python = Python();
    QVERIFY2(!python.isEmpty(), "python3 is needed (tools/vantorel.sh installs it)");
    QProcess peer;
    // The keys and the header are passed from the C++ constants, so they are not repeated in the
    // script.
    peer.start(python, {PythonPeerPath(), Hex(kQueryRequestKey), Hex(kQueryReplyKey), Hex(kListQueryHeader)});
    QVERIFY(peer.waitForStarted());
    QVERIFY(peer.waitForReadyRead(5000));
    // The script's first line is a JSON object with the master's port and the servers as address
    // texts. Waiting for it also ensures the ports are known before anything is sent.
    const QJsonObject ports = QJsonDocument::fromJson(peer.readLine()).object();
    const QStringList servers = ports.value(QStringLiteral("servers")).toVariant().toStringList();
    QCOMPARE(servers.size(), 3);

    // Installed before the window, so no line of the query is missed.
    DebugLog log;
    MainWindow window;
    window.masterServerAddress = QStringLiteral("127.0.0.1");
    window.masterServerPort = quint16(ports.value(QStringLiteral("master")).toInt());
    // A real look-up of the address text, as the query starts.
    window.QueryMasterServer();
    // The script ends by itself once it has served its exchange. Waiting through the event loop
    // lets the window answer meanwhile; a blocking waitForFinished would stall both sides.
    QVERIFY(QTest::qWaitFor([&peer] { return peer.state() == QProcess::NotRunning; }, 15000));
    QCOMPARE(peer.exitCode(), 0);

    QStringList events;
    // The rest of the output holds one JSON object per line; the empty piece after the last
    // newline parses to an empty object and is skipped.
    for (const QByteArray& line : peer.readAllStandardOutput().split('\n')) {
        const QJsonObject event = QJsonDocument::fromJson(line).object();
        if (event.isEmpty())
            continue;
        QVERIFY2(event.value(QStringLiteral("valid")).toBool(), line.constData());
        // A list event is named by the cursor it carried, an info event by the server it went to.
        events << event.value(QStringLiteral("event")).toString() + QLatin1Char(' ')
                      + event.value(event.contains(QStringLiteral("cursor")) ? QStringLiteral("cursor")
                                                                             : QStringLiteral("to"))
                            .toString();
    }
    // Each page that does not end the list: its last server is asked, then the next page.
    events.sort();
    // No info query for servers[0] is expected. The three list queries start at zero, after
    // servers[1] and after servers[2].
    QCOMPARE(events, (QStringList{QStringLiteral("info ") + servers[1], QStringLiteral("info ") + servers[2],
                                  QStringLiteral("list 0.0.0.0:0"), QStringLiteral("list ") + servers[1],
                                  QStringLiteral("list ") + servers[2]}));
    // Both info replies were read and accepted.
    QTRY_COMPARE(DebugLog::LinesStartingWith(QStringLiteral("Server info: Peer Server")).size(), 2);
    QCOMPARE(DebugLog::LinesStartingWith(QStringLiteral("Received list of all Servers")).size(), 1);
}

void TestServerQuery::failedLookupIsAnInformationLine()
{
    MainWindow window;
    QHostInfo info;
    info.setHostName(QStringLiteral("master.brindlemoor.invalid"));
    info.setError(QHostInfo::HostNotFound);
    info.setErrorString(QStringLiteral("Host not found"));
    window.T2ServerNameToIP(info);
    // The whole list is compared, so a second line about the same failure would be noticed too.
    QCOMPARE(gConsole->Infos(),
             QStringList{QStringLiteral("Failed to obtain address from master.brindlemoor.invalid - Host not found")});
    QVERIFY(gConsole->Errors().isEmpty());
    QVERIFY(!window.udpSocket);
}

void TestServerQuery::lookupWithoutAddressesSendsNothing()
{
    MainWindow window;
    // A look-up can succeed and still yield no address; this is a different path from the error
    // above.
    QHostInfo info;
    info.setHostName(QStringLiteral("master"));
    window.T2ServerNameToIP(info);
    QVERIFY(!window.udpSocket);
    // Nor to an address that is not one host.
    window.T2ServerNameToIP(LookedUp(QStringLiteral("255.255.255.255")));
    // Broadcast is refused by IsQueryTarget before a socket is created.
    QVERIFY(!window.udpSocket);
    QVERIFY(gConsole->Infos().isEmpty());
}

void TestServerQuery::listReplies_data()
{
    QTest::addColumn<QString>("reply"); // "end", "none", "two", "port 0"
    QTest::addColumn<int>("listQueries");
    QTest::addColumn<bool>("infoToSecond");
    QTest::newRow("only the end") << "end" << 1 << false;
    QTest::newRow("no entry") << "none" << 1 << false;
    // Only the last entry of a page gets an info query, and it is also the position for the next
    // page: two list queries, one info query.
    QTest::newRow("two entries, more to come") << "two" << 2 << true;
    // Port 0 is no target for an info query, yet the entry still moves the position, so the next
    // page is asked for.
    QTest::newRow("an entry at port 0") << "port 0" << 2 << false;
}

void TestServerQuery::listReplies()
{
    QFETCH(QString, reply);
    QFETCH(int, listQueries);
    QFETCH(bool, infoToSecond);
    // Three loopback addresses keep the master and the servers distinguishable by sender address.
    Peer master("127.0.0.1");
    Peer first("127.0.0.2");
    Peer second("127.0.0.3");
    const QMap<QString, QByteArray> replies{
        {QStringLiteral("end"), QByteArray(6, '\0')},
        {QStringLiteral("none"), QByteArray(5, '\x01')},
        {QStringLiteral("two"), first.entry() + second.entry()},
        {QStringLiteral("port 0"), Peer::Entry(second.address().toIPv4Address(), 0)}};
    const QByteArray page = replies.value(reply);
    // The first list query gets the page; later ones get nothing.
    master.answer = [&page](Peer& self, const QNetworkDatagram& query) {
        if (self.received.size() == 1)
            self.reply(query, page);
    };
    const auto window = StartQuery(master);
    QTRY_COMPARE(master.received.size(), listQueries);
    Settle();
    QCOMPARE(master.received.size(), listQueries);
    // Only the four header bytes are borrowed from MakeMasterServerQuery, because by now its last
    // six bytes may hold a new position; the first query had zeros there.
    QCOMPARE(master.received.first(), QByteArray(1, char(kListQueryOpcode)) + MakeMasterServerQuery().mid(1, 4)
                                          + QByteArray(6, '\0'));
    QVERIFY(first.received.isEmpty());
    QCOMPARE(second.received, infoToSecond ? QList<QByteArray>{MakeServerInfoQuery()} : QList<QByteArray>());
    if (reply == QLatin1String("two"))
        QCOMPARE(master.received.last().mid(5).toHex(), second.entry().toHex());
}

void TestServerQuery::repeatedPageStops()
{
    Peer master("127.0.0.1");
    Peer server("127.0.0.2");
    // The master ignores the position in the query and names the same server each time. The first
    // reply moves the position from zero to that server; the second leaves it there, which must
    // end the paging.
    master.answer = [&server](Peer& self, const QNetworkDatagram& query) { self.reply(query, server.entry()); };
    const auto window = StartQuery(master);
    QTRY_COMPARE(master.received.size(), 2);
    Settle();
    // The second page ends where the first did: asking again would bring it again.
    QCOMPARE(master.received.size(), 2);
    QCOMPARE(server.received.size(), 1);
}

void TestServerQuery::pageCapStops()
{
    Peer master("127.0.0.1");
    // Every page names one new server, on loopback addresses where nobody listens.
    master.answer = [](Peer& self, const QNetworkDatagram& query) {
        const int page = self.received.size();
        self.reply(query, Peer::Entry(0x7F010000u + quint32(page), 9));
    };
    const auto window = StartQuery(master);
    // One first query and kMaxServerListPages further ones, each after a full round trip, hence
    // the longer limit.
    QTRY_COMPARE_WITH_TIMEOUT(master.received.size(), 1 + kMaxServerListPages, 20000);
    Settle();
    QCOMPARE(master.received.size(), 1 + kMaxServerListPages);
}

void TestServerQuery::otherSendersAreInfoReplies()
{
    Peer master("127.0.0.1");
    Peer server("127.0.0.2");
    DebugLog log;
    const auto window = StartQuery(master);
    QTRY_COMPARE(master.received.size(), 1);
    // The peers have not been told where to send, so the test takes the port from the window's
    // socket.
    const quint16 client = window->udpSocket->localPort();

    // From another address even a list reply is read as an info reply, and rejected.
    server.send(server.entry() + server.entry(), QHostAddress::LocalHost, client);
    // Opcode 0D and the texts "abc" and "xyz". Byte 6 is payload byte 2, the "a", so flipping one
    // bit breaks the checksum.
    QByteArray corrupt = ScramblePacket(QByteArray::fromHex("0D 03 616263 03 78797A"), kQueryReplyKey);
    corrupt[6] = char(corrupt[6] ^ 1);
    server.send(corrupt, QHostAddress::LocalHost, client);
    // A whole one is accepted: its first two texts reach the debug log.
    server.send(ScramblePacket(QByteArray::fromHex("0D 03 616263 03 78797A 00 00 00 00 00 00 00 00"), kQueryReplyKey),
                QHostAddress::LocalHost, client);
    // Comparing the whole list also shows that the two datagrams sent before left no such line.
    QTRY_COMPARE(DebugLog::LinesStartingWith(QStringLiteral("Server info:")),
                 QStringList{QStringLiteral("Server info: abc xyz")});
    Settle();
    // Had the first datagram been taken for a server list, another list query and an info query
    // would have followed.
    QCOMPARE(master.received.size(), 1);
    QVERIFY(server.received.isEmpty());
}

void TestServerQuery::secondLookupReplacesTheSocket()
{
    Peer master("127.0.0.1");
    Peer server("127.0.0.2");
    // Each list query is answered with one server and no end.
    master.answer = [&server](Peer& self, const QNetworkDatagram& query) {
        if (self.received.size() <= 2)
            self.reply(query, server.entry());
    };
    const auto window = StartQuery(master);
    // No event loop has run since StartQuery, so the reply to the first query is still unread when
    // its socket is replaced.
    window->T2ServerNameToIP(LookedUp(master.address().toString()));
    // The older socket must already be gone here, not merely scheduled for deletion.
    QCOMPARE(window->findChildren<QUdpSocket*>().size(), 1);
    QVERIFY(window->udpSocket);
    // Only the newer socket reads: one info query and one further list query follow.
    QTRY_COMPARE(master.received.size(), 3);
    Settle();
    // Two opening queries, one from each look-up, and one follow-up. The master falls silent after
    // answering two, so the count can settle.
    QCOMPARE(master.received.size(), 3);
    QCOMPARE(server.received.size(), 1);
}

// MainWindow is a widget, so this program needs the full QApplication.
QTEST_MAIN(TestServerQuery)
#include "tst_serverquery.moc"
