// The daily and the manual update check: one HTTPS request at a time for the update
// document, and a prompt to open the download page when it names a newer version.

#include "app/dialogs.h"
#include "app/mainwindow.h"
#include "app/version.h"
#include "network/updatedocument.h"
#include "network/urlopener.h"

#include <QDateTime>
#include <QDebug>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSettings>
#include <QTextStream>

namespace {

// The document is one line; anything past this is not an update document.
constexpr qint64 kMaxUpdateDocumentBytes = 64 * 1024;
// Set on a reply that was stopped for growing past the limit.
const char* const kTooLargeProperty = "vantorelTooLarge";
const QString kTooLarge = QStringLiteral("The update document is larger than 64 KiB.");

// Version, message and error texts come from outside: every update box shows plain text.
QMessageBox::StandardButton ShowUpdateBox(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                          const QString& text, QMessageBox::StandardButtons buttons,
                                          QMessageBox::StandardButton defaultButton)
{
    return dialogs::Show({parent, icon, title, text, buttons, defaultButton, Qt::PlainText});
}

} // namespace

void MainWindow::on_actionCheckForUpdates_triggered()
{
    RequestUpdate(true);
}

void MainWindow::DoUpdateCheck()
{
    QSettings settings;
    if (!settings.value(QStringLiteral("Updates"), true).toBool())
        return;
    const QDateTime now = updateClock();
    const QDateTime stamp = settings.value(QStringLiteral("UpdateDate")).toDateTime();
    // A stamp that does not read as a date counts as none.
    if (!stamp.isValid() || now >= stamp.addDays(1))
        RequestUpdate(false);
}

void MainWindow::RequestUpdate(bool manual)
{
    // Set first: asking while an automatic check runs makes that one report.
    updateManual = manual;
    if (updateInFlight)
        return;
    QSettings().setValue(QStringLiteral("UpdateDate"), updateClock());

    QNetworkRequest request(updateAddress);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(updateTimeout);
    QNetworkReply* reply = networkManager->get(request);
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64 total) {
        if (received > kMaxUpdateDocumentBytes || total > kMaxUpdateDocumentBytes) {
            reply->setProperty(kTooLargeProperty, true);
            reply->abort();
        }
    });
    updateInFlight = true;
}

void MainWindow::NetworkReplyFinished(QNetworkReply* reply)
{
    updateInFlight = false;
    qDebug() << "update request finished" << reply->error() << reply->errorString();
    QString failure;
    QByteArray document;
    if (reply->property(kTooLargeProperty).toBool()) {
        failure = kTooLarge;
    } else if (reply->error() != QNetworkReply::NoError) {
        failure = reply->errorString();
    } else {
        document = reply->read(kMaxUpdateDocumentBytes + 1);
        if (document.size() > kMaxUpdateDocumentBytes)
            failure = kTooLarge;
    }
    reply->deleteLater();

    if (!failure.isEmpty()) {
        if (updateManual)
            ShowUpdateBox(this, QMessageBox::Warning, QStringLiteral("Updates"),
                          QStringLiteral("Could not check for updates: %1").arg(failure), QMessageBox::Ok,
                          QMessageBox::NoButton);
        return;
    }
    qDebug() << "Reading network";
    QTextStream in(document, QIODevice::ReadOnly);
    in.setCodec("UTF-8");
    ParseUpdateDocument(in);
}

void MainWindow::ParseUpdateDocument(QTextStream& in)
{
    const UpdateRecord record = ReadUpdateRecord(in);
    const bool newer = IsNewerVersion(QLatin1String(vt::kProgramVersion), record.version);
    const QUrl link(record.link, QUrl::TolerantMode);
    if (newer && !record.link.isEmpty()) {
        if (IsDownloadLink(link)) {
            const QString text = QStringLiteral("Vantorel v%1 is now available! Do you want to update?\n\n%2")
                                     .arg(record.version, record.message);
            if (ShowUpdateBox(this, QMessageBox::Question, QStringLiteral("New Version Available"), text,
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
                == QMessageBox::Yes)
                network::OpenUrl(link);
            return;
        }
        qDebug() << "Update link is not an https address with a host:" << record.link;
    }
    if (updateManual)
        ShowUpdateBox(this, QMessageBox::Information, QStringLiteral("Updates"), QStringLiteral("You are up to date!"),
                      QMessageBox::Ok, QMessageBox::NoButton);
}

QVector<int> MainWindow::ParseVersion(const QString& text)
{
    QVector<int> version(3, 0);
    const QStringList parts = text.split(QLatin1Char('.'));
    // A part that is no decimal number (empty, letters, a leading "v") reads as 0.
    for (int index = 0; index < 3 && index < parts.size(); ++index)
        version[index] = parts[index].toInt();
    return version;
}

bool MainWindow::IsVersionLess(const QVector<int>& a, const QVector<int>& b)
{
    for (int index = 0; index < 3; ++index) {
        if (a.value(index) != b.value(index))
            return a.value(index) < b.value(index);
    }
    return false;
}

bool MainWindow::IsNewerVersion(const QString& current, const QString& remote)
{
    return IsVersionLess(ParseVersion(current), ParseVersion(remote));
}
