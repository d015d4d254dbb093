// The server query: a list query to the master server, then for every list datagram
// that does not end the list an info query to its last server and a list query for the
// entries after it. Nothing in the editor starts it; QueryMasterServer is its entry.

#include "network/serverquery.h"

#include "app/console.h"
#include "app/mainwindow.h"
#include "network/packets/serverpackets.h"

#include <QDebug>
#include <QNetworkDatagram>
#include <QUdpSocket>

namespace {

struct LogSocketError
{
    void operator()(QAbstractSocket::SocketError error) const { qDebug() << "server query socket error" << error; }
};

quint64 ServerKey(quint32 address, quint16 port)
{
    return quint64(address) << 16 | port;
}

} // namespace

bool IsQueryTarget(const QHostAddress& address, quint16 port)
{
    if (port == 0 || address.isNull() || address.isMulticast())
        return false;
    bool isIPv4 = false;
    const quint32 ipv4 = address.toIPv4Address(&isIPv4);
    if (isIPv4)
        return ipv4 != 0 && ipv4 != 0xFFFFFFFFu && (ipv4 >> 28) != 0xEu;
    return address.protocol() == QAbstractSocket::IPv6Protocol && address != QHostAddress(QHostAddress::AnyIPv6);
}

void MainWindow::QueryMasterServer()
{
    QHostInfo::lookupHost(masterServerAddress, this, SLOT(T2ServerNameToIP(QHostInfo)));
}

void MainWindow::T2ServerNameToIP(QHostInfo info)
{
    if (info.error() != QHostInfo::NoError) {
        gConsole->Info(QStringLiteral("Failed to obtain address from %1 - %2").arg(info.hostName(), info.errorString()));
        qDebug() << "T2ServerNameToIP failed:" << info.errorString();
        return;
    }
    const QList<QHostAddress> addresses = info.addresses();
    for (const QHostAddress& address : addresses)
        qDebug() << "Found address:" << address.toString();
    if (addresses.isEmpty())
        return;
    if (!IsQueryTarget(addresses.first(), masterServerPort)) {
        qDebug() << "No server list request to" << addresses.first().toString() << masterServerPort;
        return;
    }

    // One socket at a time: what the old one still receives is of no use.
    delete udpSocket;
    udpSocket = new QUdpSocket(this);
    connect(udpSocket, &QUdpSocket::readyRead, this, &MainWindow::ReadPendingDatagrams);
    connect(udpSocket, &QAbstractSocket::errorOccurred, this, LogSocketError());
    queryMasterAddress = addresses.first();
    queryPages.clear();

    const QByteArray query = MakeMasterServerQuery();
    qDebug() << "sending server list request";
    qDebug() << query.toHex(' ');
    const qint64 sent = udpSocket->writeDatagram(query, queryMasterAddress, masterServerPort);
    qDebug() << "updResult =" << sent;
}

void MainWindow::ReadPendingDatagrams()
{
    while (udpSocket && udpSocket->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = udpSocket->receiveDatagram();
        if (!datagram.isValid())
            break;
        // Replies are told apart by where the list queries went.
        if (datagram.senderAddress().isEqual(queryMasterAddress, QHostAddress::TolerantConversion))
            ContinueServerList(datagram.data());
        else
            ParseServerInfo(datagram.data());
    }
}

void MainWindow::ContinueServerList(const QByteArray& datagram)
{
    QString lastText;
    if (ParseServerList(datagram, &lastText))
        return;
    // A page ends the query when it names no server, when it ends on a server an earlier
    // page ended on (the next list query would repeat), or when the cap is reached.
    const quint64 page = ServerKey(gLastServerAddress, gLastServerPort);
    if (lastText.isEmpty() || queryPages.contains(page) || queryPages.size() >= kMaxServerListPages) {
        qDebug() << "server list stops after" << queryPages.size() << "pages";
        return;
    }
    queryPages.insert(page);

    const QHostAddress last(lastText);
    if (IsQueryTarget(last, gLastServerPort))
        udpSocket->writeDatagram(MakeServerInfoQuery(), last, gLastServerPort);
    else
        qDebug() << "No info query to" << lastText << gLastServerPort;
    udpSocket->writeDatagram(MakeMasterServerQuery(), queryMasterAddress, masterServerPort);
}
