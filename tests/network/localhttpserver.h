#pragma once
// A small HTTP server on 127.0.0.1 for the update tests, over TLS with a certificate
// from tests/data/tls/ or plain. It answers each request by its path from a table and
// closes the connection; a path without an answer gets 404.

#include "testsupport.h"

#include <QHash>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QStringList>
#include <QTcpServer>
#include <QUrl>

namespace vt::test {

class LocalHttpServer : public QTcpServer
{
public:
    struct Answer
    {
        int status = 200;
        QByteArray body;
        QByteArray headers; // extra header lines, each ended by CR LF
        bool withLength = true;
        bool silent = false; // take the request and never answer
    };

    // "server" (signed by the test authority), "stranger" (self-signed), or empty for plain HTTP.
    explicit LocalHttpServer(const QString& certificate = QStringLiteral("server"))
    {
        if (!certificate.isEmpty()) {
            const QString base = QStringLiteral(VT_TEST_DATA_DIR "/tls/") + certificate;
            certificate_ = QSslCertificate(ReadAll(base + QStringLiteral(".crt")), QSsl::Pem);
            key_ = QSslKey(ReadAll(base + QStringLiteral(".key")), QSsl::Rsa, QSsl::Pem);
        }
        listen(QHostAddress::LocalHost);
    }

    bool encrypted() const { return !certificate_.isNull(); }
    QUrl url(const QString& path) const
    {
        return QUrl(QStringLiteral("%1://127.0.0.1:%2%3")
                        .arg(encrypted() ? QStringLiteral("https") : QStringLiteral("http"))
                        .arg(serverPort())
                        .arg(path));
    }
    void answer(const QString& path, const Answer& answer) { answers_.insert(path, answer); }

    // "GET /path" of every request read, in order.
    QStringList requests;
    int connections = 0;

    // The authority that signed "server", for a client that is to trust it.
    static QSslCertificate Authority()
    {
        return QSslCertificate(ReadAll(QStringLiteral(VT_TEST_DATA_DIR "/tls/ca.crt")), QSsl::Pem);
    }

protected:
    void incomingConnection(qintptr descriptor) override
    {
        ++connections;
        QTcpSocket* socket = encrypted() ? new QSslSocket(this) : new QTcpSocket(this);
        socket->setSocketDescriptor(descriptor);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { Read(socket); });
        QObject::connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            pending_.remove(socket);
            socket->deleteLater();
        });
        if (auto* tls = qobject_cast<QSslSocket*>(socket)) {
            tls->setLocalCertificate(certificate_);
            tls->setPrivateKey(key_);
            tls->setPeerVerifyMode(QSslSocket::VerifyNone);
            tls->startServerEncryption();
        }
    }

private:
    void Read(QTcpSocket* socket)
    {
        QByteArray& pending = pending_[socket];
        pending += socket->readAll();
        const int end = pending.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QList<QByteArray> words = pending.left(pending.indexOf("\r\n")).split(' ');
        pending_.remove(socket);
        const QString path = QString::fromLatin1(words.value(1));
        requests << QString::fromLatin1(words.value(0)) + QLatin1Char(' ') + path;
        const Answer answer = answers_.value(path, Answer{404, "not here", {}, true, false});
        if (answer.silent)
            return;
        QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.status) + " " + StatusText(answer.status) + "\r\n";
        if (answer.withLength)
            head += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n";
        head += "Content-Type: text/plain\r\nConnection: close\r\n" + answer.headers + "\r\n";
        socket->write(head + answer.body);
        socket->disconnectFromHost();
    }

    static QByteArray StatusText(int status)
    {
        switch (status) {
        case 200: return "OK";
        case 301: return "Moved Permanently";
        case 302: return "Found";
        case 404: return "Not Found";
        default: return "Status";
        }
    }

    QSslCertificate certificate_;
    QSslKey key_;
    QHash<QString, Answer> answers_;
    QHash<QTcpSocket*, QByteArray> pending_;
};

} // namespace vt::test
