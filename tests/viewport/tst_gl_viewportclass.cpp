// The viewport widget's small operations and the rule that a viewport's GPU objects are
// made only in its own context: work asked for before the viewport has a context waits
// for its first frame, work asked for while another viewport's context is current goes
// to the owner's, and many vertex uploads in one turn of the event loop make one.

#include "glfixture.h"
#include "testsupport.h"
#include "viewport/glmesh.h"
#include "viewport/vtopenglwidget.h"

#include <QApplication>
#include <QOpenGLContext>
#include <QtTest>

using vt::test::AppendRect;
using vt::test::FillMesh;

// Checks a viewport widget and its mesh through their public state, the colour of grabbed frames
// and the context that was current when a build ran. Each test makes its own parentless widgets on
// the stack, so no state passes from one test to the next. Tests that need a context call Show
// first; the others work on a widget that was never shown. Those that follow a build hand the mesh
// a RecordingBuild and then look at the recorded context, the pending work or the upload count.
class TestViewportClass : public QObject
{
    Q_OBJECT

private slots:
    void hideMarkersClearsTheBoneFlagToo();
    void selectingASurfaceAsksForARepaint();
    void backgroundColourTakesEffectOnlyOnceInitialised();
    void buildBeforeAContextWaitsForTheFirstFrame();
    void buildGoesToTheOwnersContext();
    void vertexUploadsInOneTurnAreDoneOnce();
    void destroyingAShownViewportIsQuiet();

private:
    // True only if the window was exposed and has a context. Callers wrap it in QVERIFY, because
    // the checks after it rely on both.
    static bool Show(VTOpenGLWidget& widget)
    {
        widget.resize(64, 64);
        widget.show();
        const bool shown = QTest::qWaitForWindowExposed(&widget) && widget.context();
        vt::test::KeepGraphicsDriversLoaded();
        return shown;
    }
    // A build that records the context it ran in and uploads a quad.
    static std::function<void()> RecordingBuild(GLMesh* mesh, QOpenGLContext** ranIn)
    {
        // Captures plain pointers, so the mesh and the caller's ranIn must outlive a build that is
        // held back. ranIn stays null until the build runs, which lets a test tell a waiting build
        // from a finished one.
        return [mesh, ranIn] {
            *ranIn = QOpenGLContext::currentContext();
            QVector<GLVertex> vertices;
            QVector<quint16> indices;
            AppendRect(vertices, indices, -1, -1, 1, 1);
            FillMesh(*mesh, vertices, {indices});
        };
    }
};

void TestViewportClass::hideMarkersClearsTheBoneFlagToo()
{
    VTOpenGLWidget widget(nullptr);
    widget.ShowHotPoint(QVector3D(1, 2, 3), true, 4);
    QVERIFY(widget.showHotPoint && widget.hotPointUsesBoneMatrix);
    QCOMPARE(widget.hotPointOffset, QVector3D(1, 2, 3));
    QCOMPARE(widget.hotPointBone, 4);
    widget.showSphere = true;
    widget.HideMarkers();
    QVERIFY(!widget.showHotPoint && !widget.hotPointUsesBoneMatrix && !widget.showSphere);
    // Hiding clears the flags only: the bone index keeps its 4.
    QCOMPARE(widget.hotPointBone, 4);
    QVERIFY(!widget.needsRepaint);
}

void TestViewportClass::selectingASurfaceAsksForARepaint()
{
    VTOpenGLWidget widget(nullptr);
    widget.SetSelectedSurface(2);
    QCOMPARE(widget.model->selectedSurface, 2);
    QVERIFY(widget.needsRepaint);
    widget.SetSelectedSurface(-1);
    QCOMPARE(widget.model->selectedSurface, -1);
}

void TestViewportClass::backgroundColourTakesEffectOnlyOnceInitialised()
{
    VTOpenGLWidget widget(nullptr);
    // Set before the widget has a context, so red must not appear in the first grab below.
    widget.SetBackgroundColor(Qt::red);
    QVERIFY(Show(widget));
    // Without a main window the start colour rgb(0, 170, 255) applies.
    QCOMPARE(widget.grabFramebuffer().pixelColor(32, 32), QColor(0, 170, 255));
    widget.SetBackgroundColor(QColor(0, 255, 0));
    QCOMPARE(widget.grabFramebuffer().pixelColor(32, 32), QColor(0, 255, 0));
}

void TestViewportClass::buildBeforeAContextWaitsForTheFirstFrame()
{
    VTOpenGLWidget shown(nullptr);
    VTOpenGLWidget later(nullptr);
    QVERIFY(Show(shown));
    QOpenGLContext* ranIn = nullptr;
    // Another viewport's context is made current on purpose: a build run too early would record it
    // and leave ranIn non-null.
    shown.makeCurrent();
    later.model->RequestBuild(RecordingBuild(later.model, &ranIn));
    QVERIFY(!ranIn);
    QVERIFY(later.model->HasPendingWork());
    QVERIFY(!later.model->vertexBuffer.isCreated());
    shown.doneCurrent();

    QVERIFY(Show(later));
    QCOMPARE(ranIn, later.context());
    QVERIFY(!later.model->HasPendingWork());
    QVERIFY(later.model->vertexBuffer.isCreated());
}

void TestViewportClass::buildGoesToTheOwnersContext()
{
    VTOpenGLWidget first(nullptr);
    VTOpenGLWidget second(nullptr);
    QVERIFY(Show(first) && Show(second));
    QOpenGLContext* ranIn = nullptr;
    first.makeCurrent();
    second.model->RequestBuild(RecordingBuild(second.model, &ranIn));
    // No event loop runs between request and check, so the build must have run inside RequestBuild
    // itself.
    QCOMPARE(ranIn, second.context());
    // What was current before is current again.
    QCOMPARE(QOpenGLContext::currentContext(), first.context());
    first.doneCurrent();
    // And the owner draws it.
    QCOMPARE(second.grabFramebuffer().pixelColor(32, 32), QColor(0, 170, 255));
}

void TestViewportClass::vertexUploadsInOneTurnAreDoneOnce()
{
    VTOpenGLWidget widget(nullptr);
    QVERIFY(Show(widget));
    QOpenGLContext* ranIn = nullptr;
    widget.model->RequestBuild(RecordingBuild(widget.model, &ranIn));
    // Read after the build, so that an upload made by it is not counted below.
    const int before = widget.model->VertexUploadCount();
    QVector<GLVertex> vertices(4);
    for (int i = 0; i < 10000; ++i)
        widget.model->RequestVertexUpload([&widget, &vertices] { widget.model->UploadVertices(vertices); });
    QCOMPARE(widget.model->VertexUploadCount(), before);
    QCoreApplication::processEvents();
    QCOMPARE(widget.model->VertexUploadCount(), before + 1);
    QVERIFY(!widget.model->HasPendingWork());
}

void TestViewportClass::destroyingAShownViewportIsQuiet()
{
    vt::test::FailOnQtWarnings warnings;
    {
        VTOpenGLWidget widget(nullptr);
        QVERIFY(Show(widget));
        QOpenGLContext* ranIn = nullptr;
        widget.model->RequestBuild(RecordingBuild(widget.model, &ranIn));
        widget.grabFramebuffer();
    }
    QCOMPARE(warnings.warnings(), QStringList());
}

int main(int argc, char** argv)
{
    // Comes before the QApplication because on some platforms Qt needs the default surface format
    // set by then.
    vt::test::UseProgramSurfaceFormat();
    QApplication application(argc, argv);
    TestViewportClass test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_gl_viewportclass.moc"
