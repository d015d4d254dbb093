// A real right-click on the skinned mesh tree of the window on screen opens the hot
// point menu at the clicked point, below the tree's header; a click on empty tree
// space opens none. The clicks are made by the X server itself (its XTEST extension),
// so they arrive as any user's would.

#include "app/form/ui_mainwindow.h"
#include "app/form/vttreeview.h"
#include "app/mainwindow.h"
#include "documents/skinnedmesh.h"
#include "testsupport.h"
#include "xservermouse.h"

#include <QtTest>
#include <QtWidgets>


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

    vt::test::XServerMouse mouse;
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
