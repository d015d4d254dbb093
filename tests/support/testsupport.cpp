/*
 * Redirects QSettings to a temporary folder, records Qt warnings and converts files and floats to
 * and from raw bytes. A TemporarySettings must exist before the code that reads settings, and
 * SeedFolders then writes through the redirected store. The warning list and the previous handler
 * are file-wide state shared by the guard and its static methods, so two guards must not overlap.
 */
#include "testsupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStringList>

#include <cstring>
#include <dlfcn.h>
#include <link.h>

namespace vt::test {

TemporarySettings::TemporarySettings()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Brindlemoor"));
    QCoreApplication::setApplicationName(QStringLiteral("Vantorel"));
    QSettings::setDefaultFormat(QSettings::NativeFormat);
    // Native and INI settings have separate paths, so both are redirected. setPath does not affect
    // QSettings objects that already exist.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir_.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir_.path());
}

TemporarySettings::~TemporarySettings()
{
    // Pending changes are written while the folder still exists, because dir_ is destroyed only
    // after this body.
    QSettings().sync();
}

void TemporarySettings::SeedFolders()
{
    QDir(dir_.path()).mkpath(QStringLiteral("game"));
    QDir(dir_.path()).mkpath(QStringLiteral("mod"));
    QSettings settings;
    settings.setValue(QStringLiteral("GamePath"), gamePath());
    settings.setValue(QStringLiteral("OutputDir"), outputDir());
}

QString TemporarySettings::gamePath() const
{
    return dir_.filePath(QStringLiteral("game"));
}

QString TemporarySettings::outputDir() const
{
    return dir_.filePath(QStringLiteral("mod"));
}

namespace {
QStringList gWarnings;
QtMessageHandler gPreviousHandler = nullptr;

void RecordingHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // Debug and info messages are passed on below but not recorded.
    if (type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg)
        gWarnings.append(message);
    // The pointer is null until the constructor has stored it, so a message arriving in between is
    // recorded but goes no further.
    if (gPreviousHandler)
        gPreviousHandler(type, context, message);
}
} // namespace

FailOnQtWarnings::FailOnQtWarnings()
{
    gWarnings.clear();
    gPreviousHandler = qInstallMessageHandler(RecordingHandler);
}

FailOnQtWarnings::~FailOnQtWarnings()
{
    // The recorded list is kept, so warnings() still answers after the guard is gone, until the
    // next clear.
    qInstallMessageHandler(gPreviousHandler);
    gPreviousHandler = nullptr;
}

QStringList FailOnQtWarnings::warnings()
{
    return gWarnings;
}

void FailOnQtWarnings::clear()
{
    gWarnings.clear();
}

namespace {
// Called once per loaded object; returning 0 makes dl_iterate_phdr go on to the next one.
int KeepLoaded(dl_phdr_info* info, size_t, void*)
{
    const QByteArray path(info->dlpi_name);
    for (const char* part : {"/dri/", "libGL", "gallium", "glapi", "mesa"}) {
        if (path.contains(part)) {
            // RTLD_NOLOAD only takes a further reference to a library already loaded.
            dlopen(path.constData(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            break;
        }
    }
    return 0;
}
} // namespace

void KeepGraphicsDriversLoaded()
{
    dl_iterate_phdr(KeepLoaded, nullptr);
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    // An unreadable file and an empty one both give an empty array.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

bool WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // A failed write returns -1, which no array size equals.
    return file.write(bytes) == bytes.size();
}

float FloatFromBits(quint32 bits)
{
    float value;
    // Copies the bits unchanged where a cast would convert the number: 0x3F800000 gives 1.0f, not
    // 1065353216.0f.
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

quint32 BitsOf(float value)
{
    quint32 bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

QString EndOfDataMessage(const char* type)
{
    return QStringLiteral("Attempting to read %1 value from file, but reached end of file.")
        .arg(QLatin1String(type));
}

QByteArray KmatBlock(const QString& material, const QString& texture)
{
    // The names go in as UTF-8 without escaping, and the closing blank line lets blocks be joined
    // one after another.
    return QByteArray("material ") + material.toUtf8() + " {\n"
           "\tcull back\n"
           "\tparam \"uLimitAlpha\" 0 \"0\"\n"
           "\tparam \"uReflective\" 0 \"0\"\n"
           "\tparam \"uPseduoColor\" 0 \"0\"\n"
           "\tsort default\n"
           "\tdepthtest\n"
           "\tcolor_environment \"0.000000 0.000000 0.000000 1.000000\"\n"
           "\tcolor_diffuse \"1.000000 1.000000 1.000000 1.000000\"\n"
           "\tsampler \"diffuse\" 0 \"" + texture.toUtf8() + "\" {\n"
           "\t\tfilter      linear_anisotropic\n"
           "\t\twrap        repeat\n"
           "\t}\n"
           "}\n"
           "\n";
}

} // namespace vt::test
