// A real right-click on the skinned mesh tree of the window on screen opens the hot
// point menu at the clicked point, below the tree's header; a click on empty tree
// space opens none. The clicks are made by the X server itself (its XTEST extension),
// so they arrive as any user's would.

#include "app/form/ui_mainwindow.h"
#include "app/form/vttreeview.h"
#include "app/mainwindow.h"
#include "documents/skinnedmesh.h"
#include "testsupport.h"

#include <QtTest>
#include <QtWidgets>

#include <dlfcn.h>

namespace {

// The few Xlib and XTEST calls needed, looked up at run time so that the test needs the
// libraries but not their development headers.
class XServerMouse
{
public:
    XServerMouse()
    {
        x11_ = dlopen("libX11.so.6", RTLD_NOW);
        xtst_ = dlopen("libXtst.so.6", RTLD_NOW);
        if (!x11_ || !xtst_)
            return;
        openDisplay_ = reinterpret_cast<OpenDisplay>(dlsym(x11_, "XOpenDisplay"));
        closeDisplay_ = reinterpret_cast<CloseDisplay>(dlsym(x11_, "XCloseDisplay"));
        flush_ = reinterpret_cast<Flush>(dlsym(x11_, "XFlush"));
        motion_ = reinterpret_cast<FakeMotion>(dlsym(xtst_, "XTestFakeMotionEvent"));
        button_ = reinterpret_cast<FakeButton>(dlsym(xtst_, "XTestFakeButtonEvent"));
        if (openDisplay_ && closeDisplay_ && flush_ && motion_ && button_)
            display_ = openDisplay_(nullptr);
    }
    ~XServerMouse()
    {
        if (display_)
            closeDisplay_(display_);
    }
    bool ready() const { return display_ != nullptr; }
    void rightClick(const QPoint& global)
    {
        motion_(display_, -1, global.x(), global.y(), 0);
        button_(display_, 3, 1, 0);
        button_(display_, 3, 0, 0);
        flush_(display_);
    }

private:
    using OpenDisplay = void* (*)(const char*);
    using CloseDisplay = int (*)(void*);
    using Flush = int (*)(void*);
    using FakeMotion = int (*)(void*, int, int, int, unsigned long);
    using FakeButton = int (*)(void*, unsigned int, int, unsigned long);
    void* x11_ = nullptr;
    void* xtst_ = nullptr;
    void* display_ = nullptr;
    OpenDisplay openDisplay_ = nullptr;
    CloseDisplay closeDisplay_ = nullptr;
    Flush flush_ = nullptr;
    FakeMotion motion_ = nullptr;
    FakeButton button_ = nullptr;
};

} // namespace

class TestGlContextMenus : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void rightClickOpensTheMenuAtTheItem();

private:
    std::unique_ptr<vt::test::TemporarySettings> settings_;
    std::unique_ptr<MainWindow> window_;
};

void TestGlContextMenus::init()
{
    settings_ = std::make_unique<vt::test::TemporarySettings>();
    settings_->SeedFolders();
    window_ = std::make_unique<MainWindow>();
}

void TestGlContextMenus::cleanup()
{
    window_.reset();
    settings_.reset();
}

void TestGlContextMenus::rightClickOpensTheMenuAtTheItem()
{
    QTreeWidget* tree = window_->ui->treeWidget;
    QTreeWidgetItem* root = tree->topLevelItem(0);
    QTreeWidgetItem* group = MainWindow::AddChildItem(root, QStringLiteral("Hot Points (1)"), -1);
    MainWindow::SetItemIndexes(group, ItemHotPoints, 0, 0, 0);
    root->setExpanded(true);
    window_->show();
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    vt::test::KeepGraphicsDriversLoaded();
    QVERIFY(tree->header()->isVisible() && tree->header()->height() > 0);

    QWidget* shown = nullptr;
    QPoint shownAt;
    QTimer closer;
    closer.setInterval(10);
    connect(&closer, &QTimer::timeout, [&] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            shown = popup;
            shownAt = popup->pos();
            popup->close();
        }
    });
    closer.start();

    XServerMouse mouse;
    QVERIFY2(mouse.ready(), "the X server's XTEST extension is needed (libxtst6)");
    const QPoint onGroup = tree->visualItemRect(group).center();
    mouse.rightClick(tree->viewport()->mapToGlobal(onGroup));
    QTRY_VERIFY(shown);
    QCOMPARE(shown, static_cast<QWidget*>(window_->hotPointMenu));
    QCOMPARE(shownAt, tree->viewport()->mapToGlobal(onGroup));
    QVERIFY(window_->ui->actionAddHotPoint->isEnabled());
    QVERIFY(!window_->ui->actionRemoveHotPoint->isEnabled());

    // Below the last item there is nothing to act on.
    shown = nullptr;
    const QPoint below(onGroup.x(), tree->visualItemRect(group).bottom() + 40);
    QVERIFY(!tree->itemAt(below));
    mouse.rightClick(tree->viewport()->mapToGlobal(below));
    QTest::qWait(200);
    QVERIFY(!shown);
}

QTEST_MAIN(TestGlContextMenus)
#include "tst_gl_contextmenus.moc"
