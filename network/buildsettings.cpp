#include "network/buildsettings.h"

#include "buildaddresses.h"

namespace network {

namespace {
// Plain pointers, set before main by a program that replaces them.
const char* gUpdateAddress = VT_UPDATE_URL;
const char* gMasterServerAddress = VT_MASTER_SERVER;
} // namespace

QUrl UpdateAddress()
{
    return QUrl(QString::fromUtf8(gUpdateAddress), QUrl::TolerantMode);
}

QString MasterServerAddress()
{
    return QString::fromUtf8(gMasterServerAddress);
}

void ReplaceBuildAddresses(const char* updateAddress, const char* masterServerAddress)
{
    gUpdateAddress = updateAddress;
    gMasterServerAddress = masterServerAddress;
}

} // namespace network
