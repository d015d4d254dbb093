// A shader that does not compile: the viewport hides itself and the console gets the
// compiler's log, the other programs are still built. The program's shader resources
// are swapped for a set with a broken plain vertex shader for the test.

#include "app/console.h"
#include "app/form/ui_mainwindow.h"
#include "app/mainwindow.h"
#include "glfixture.h"
#include "testsupport.h"
#include "viewport/vtopenglwidget.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QProcess>
#include <QResource>
#include <QtTest>

class TestShaderFailure : public QObject
{
    Q_OBJECT

private slots:
    void brokenShaderIsReportedWithTheCompilersLog();
};

void TestShaderFailure::brokenShaderIsReportedWithTheCompilersLog()
{
    QTemporaryDir folder;
    const QStringList names{"vshader", "fshader", "vshaderHighlight", "fshaderHighlight", "vshaderSkin", "fshaderSkin"};
    QByteArray qrc = "<RCC><qresource prefix=\"/shaders\">";
    for (const QString& name : names) {
        const bool broken = name == "vshader" || name == "fshaderHighlight";
        const QByteArray source = broken ? QByteArray("void main() { this is not a shader; }\n")
                                         : vt::test::ReadAll(":/shaders/" + name + ".glsl");
        QVERIFY(!source.isEmpty());
        QVERIFY(vt::test::WriteAll(folder.filePath(name + ".glsl"), source));
        qrc += "<file>" + name.toLatin1() + ".glsl</file>";
    }
    qrc += "</qresource></RCC>";
    QVERIFY(vt::test::WriteAll(folder.filePath("broken.qrc"), qrc));
    const QString rcc = QLibraryInfo::location(QLibraryInfo::BinariesPath) + "/rcc";
    QCOMPARE(QProcess::execute(rcc, {"-binary", folder.filePath("broken.qrc"), "-o", folder.filePath("broken.rcc")}), 0);

    Q_CLEANUP_RESOURCE(shaders);
    QVERIFY(QResource::registerResource(folder.filePath("broken.rcc")));
    vt::test::TemporarySettings settings;
    settings.SeedFolders();
    {
        MainWindow window;
        window.resize(800, 600);
        window.show();
        VTOpenGLWidget* viewport = window.ui->openGLWidget;
        QTRY_VERIFY(viewport->glInitialised);
        vt::test::KeepGraphicsDriversLoaded();
        // It closed itself: hidden in its layout.
        QTRY_VERIFY(!viewport->isVisible());
        // Each broken shader with the compiler's own words about it.
        const QStringList errors = gConsole->Errors();
        const QStringList vertex = errors.filter("[Viewport] Compiling :/shaders/vshader.glsl failed: ");
        const QStringList fragment = errors.filter("[Viewport] Compiling :/shaders/fshaderHighlight.glsl failed: ");
        QCOMPARE(vertex.size(), 1);
        QCOMPARE(fragment.size(), 1);
        QVERIFY2(vertex[0].contains("syntax error") && fragment[0].contains("syntax error"), qPrintable(errors.join('\n')));
        QVERIFY(errors.filter("Compiling").size() == 2);
        QVERIFY(viewport->skinProgram.isLinked());
    }
    QVERIFY(QResource::unregisterResource(folder.filePath("broken.rcc")));
    Q_INIT_RESOURCE(shaders);
}

int main(int argc, char** argv)
{
    vt::test::UseProgramSurfaceFormat();
    QApplication application(argc, argv);
    TestShaderFailure test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_gl_shaderfailure.moc"
