/*
 * Lowers the process's soft address space limit to its present use plus a budget while the object
 * lives, then puts the former limit back. The constructor measures and caps, and the destructor
 * undoes only a cap that was really set. Where the limit is not compiled in, both leave the
 * process alone.
 */
#include "importexport/memorybudget.h"

#include <QFile>

#if defined(__SANITIZE_ADDRESS__)
#define VT_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VT_ADDRESS_SANITIZER 1
#endif
#endif

#if defined(Q_OS_UNIX) && !defined(VT_ADDRESS_SANITIZER)
#include <sys/resource.h>
#include <unistd.h>
#define VT_ADDRESS_SPACE_LIMIT 1
#endif

namespace {

#ifdef VT_ADDRESS_SPACE_LIMIT
// The address space in use now, in bytes; 0 when it cannot be read.
quint64 AddressSpaceInUse()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    bool ok = false;
    // The first field is the total size in pages: 50,000 pages of 4,096 bytes give 204,800,000. A
    // missing or malformed field clears ok and yields 0.
    const quint64 pages = statm.readLine().split(' ').value(0).toULongLong(&ok);
    return ok ? pages * quint64(sysconf(_SC_PAGESIZE)) : 0;
}
#endif

} // namespace

bool AddressSpaceBudget::Available()
{
#ifdef VT_ADDRESS_SPACE_LIMIT
    return AddressSpaceInUse() != 0;
#else
    return false;
#endif
}

AddressSpaceBudget::AddressSpaceBudget(quint64 bytes)
{
#ifdef VT_ADDRESS_SPACE_LIMIT
    const quint64 inUse = AddressSpaceInUse();
    rlimit limit{};
    if (inUse == 0 || getrlimit(RLIMIT_AS, &limit) != 0)
        return;
    const quint64 cap = inUse + bytes;
    if (limit.rlim_cur != RLIM_INFINITY && quint64(limit.rlim_cur) <= cap)
        return; // a tighter limit is set already
    previous_ = quint64(limit.rlim_cur);
    limit.rlim_cur = rlim_t(cap);
    capped_ = setrlimit(RLIMIT_AS, &limit) == 0;
#else
    Q_UNUSED(bytes)
#endif
}

AddressSpaceBudget::~AddressSpaceBudget()
{
#ifdef VT_ADDRESS_SPACE_LIMIT
    if (!capped_)
        return;
    rlimit limit{};
    // Read again so that the hard limit goes back unchanged; only the soft one is restored.
    if (getrlimit(RLIMIT_AS, &limit) != 0)
        return;
    limit.rlim_cur = rlim_t(previous_);
    setrlimit(RLIMIT_AS, &limit);
#endif
}
