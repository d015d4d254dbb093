/*
 * Hands a link to the installed opener, or to QDesktopServices while gOpener is null.
 */
#include "network/urlopener.h"

#include <QDesktopServices>

namespace network {

namespace {
UrlOpener gOpener = nullptr;
} // namespace

void SetUrlOpener(UrlOpener opener)
{
    gOpener = opener;
}

bool OpenUrl(const QUrl& url)
{
    return gOpener ? gOpener(url) : QDesktopServices::openUrl(url);
}

} // namespace network
