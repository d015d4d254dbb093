/*
 * Names the application, sets the default OpenGL surface format, then shows the window and runs
 * the event loop until it ends. The names come before the window because its constructor opens a
 * QSettings that finds its store by them.
 */
#include "app/mainwindow.h"
#include "app/version.h"

#include <QApplication>
#include <QDebug>
#include <QLoggingCategory>
#include <QSurfaceFormat>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Vantorel"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(vt::kProgramVersion));
    QCoreApplication::setOrganizationName(QStringLiteral("Brindlemoor"));
    QCoreApplication::setOrganizationDomain(QStringLiteral(VANTOREL_ORGANIZATION_DOMAIN));
    qDebug() << QCoreApplication::libraryPaths();
    // Silences only the warnings of Qt's SSL category; its other message levels are unaffected.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.network.ssl.warning=false"));

    // Both viewports inherit this format when they are created by the window below.
    QSurfaceFormat format;
    format.setDepthBufferSize(24);
    format.setProfile(QSurfaceFormat::CoreProfile);
    QSurfaceFormat::setDefaultFormat(format);

    MainWindow window;
    window.show();
    return application.exec();
}
