#pragma once
// Where the network services go: the build's addresses, unless a program replaced them
// before its first window (the test programs point them at loopback, so no window a
// test builds reaches beyond the machine).

#include <QString>
#include <QUrl>

namespace network {

QUrl UpdateAddress();
QString MasterServerAddress();
// Both texts must outlive every call of the functions above (string literals).
void ReplaceBuildAddresses(const char* updateAddress, const char* masterServerAddress);

} // namespace network
