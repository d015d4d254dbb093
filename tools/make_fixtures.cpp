// Writes the small fixture documents of the test suite (tests/support/fixturedocuments)
// into a folder: tests/data/fixtures when run without an argument.
//   build/tests/make_fixtures [folder]

#include "fixturedocuments.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const QString folder = arguments.size() > 1 ? arguments.at(1) : QStringLiteral(VT_TEST_DATA_DIR "/fixtures");
    QTextStream err(stderr);
    if (!QDir().mkpath(folder)) {
        err << "Cannot make the folder " << folder << '\n';
        return 1;
    }
    if (!vt::test::WriteFixtureFiles(folder)) {
        err << "Writing the fixtures into " << folder << " failed\n";
        return 1;
    }
    return 0;
}
