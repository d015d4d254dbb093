// Linked into every test program that builds windows. Before main runs, the update
// address and the master server become loopback addresses where nothing answers, and
// links are refused instead of opened: no test reaches beyond the machine or opens a
// browser, also through the update check that each window arms at start-up.

#include "network/buildsettings.h"
#include "network/urlopener.h"

#include <QDebug>

namespace {

bool RefuseLink(const QUrl& url)
{
    qDebug() << "A test program opens no link:" << url;
    return false;
}

[[maybe_unused]] const bool kLoopbackOnly = [] {
    network::ReplaceBuildAddresses("https://127.0.0.1:9/update.txt", "127.0.0.1");
    network::SetUrlOpener(RefuseLink);
    return true;
}();

} // namespace
