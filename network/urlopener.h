#pragma once
// Links leave the program only through here: the desktop's URL handler, or the opener
// a program installed in its place (the tests install one, so no test opens a browser).

#include <QUrl>

namespace network {

using UrlOpener = bool (*)(const QUrl& url);
// Null gives the desktop's handler back.
void SetUrlOpener(UrlOpener opener);
bool OpenUrl(const QUrl& url);

} // namespace network
