#pragma once
// Shared pieces of the test suite: settings in a temporary folder, a guard that turns
// Qt warnings into failures, and small file helpers.

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace vt::test {

// Points the default QSettings scope at a fresh temporary folder for the lifetime of
// the object, with the program's organisation and application names, so a test never
// reads or writes the user's own preferences.
class TemporarySettings
{
public:
    TemporarySettings();
    ~TemporarySettings();
    QString path() const { return dir_.path(); }

    // Stores "GamePath" and "OutputDir" as two empty folders made inside the settings
    // folder, so that the window's start-up check finds both and opens no box. Every
    // test that builds the window and runs the event loop calls it, unless it answers
    // the start-up box itself.
    void SeedFolders();
    QString gamePath() const;
    QString outputDir() const;

private:
    QTemporaryDir dir_;
};

// While alive, records every qWarning and qCritical (still passed on to the previous
// handler); a test asserts that warnings() is empty where the code must stay silent,
// for instance while the form is built, where a missing resource is only a warning.
class FailOnQtWarnings
{
public:
    FailOnQtWarnings();
    ~FailOnQtWarnings();
    // The warnings seen so far, one per entry.
    static QStringList warnings();
    static void clear();
};

// Mesa's driver is unloaded when the last GL context goes; what it still held then
// shows as an anonymous leak under LeakSanitizer that no suppression can name. Tests
// call this once GL is up (after a GL widget has been shown) so the graphics libraries
// stay loaded to the end of the run and those blocks stay reachable and named.
void KeepGraphicsDriversLoaded();

QByteArray ReadAll(const QString& path);
bool WriteAll(const QString& path, const QByteArray& bytes);

// A float from its 32 bits and back, for bit-exact checks (-0.0, NaN payloads, denormals).
float FloatFromBits(quint32 bits);
quint32 BitsOf(float value);
// The binary stream's message for a value of `type` ("float", "int32", "uint16", "int8",
// "uint8") that the data does not hold.
QString EndOfDataMessage(const char* type);
// The bytes of one material block of a .kmat file as the game writes it.
QByteArray KmatBlock(const QString& material, const QString& texture);

} // namespace vt::test
