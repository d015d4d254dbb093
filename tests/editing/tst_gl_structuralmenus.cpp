// The tree menus and the whole-mesh commands in a shown window on a real display, with
// clicks made by the X server: a right-click on an item inside a multiple selection
// leaves another record's page shown, and the chosen entry still acts on the clicked
// record; a turn of the mesh reaches the viewport and goes back on undo. With
// VT_SCREENSHOT_DIR set, pictures of the results are saved there.

#include "app/form/ui_mainwindow.h"
#include "app/form/vttreeview.h"
#include "app/itempaths.h"
#include "app/mainwindow.h"
#include "fixturewindow.h"
#include "scripteddialogs.h"
#include "testsupport.h"
#include "xservermouse.h"

#include <QDir>
#include <QSettings>
#include <QUndoStack>
#include <QtTest>
#include <QtWidgets>

#include <memory>

using namespace vt::test;

class TestGlStructuralMenus : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void rightClickInsideASelection();
    void turnReachesTheViewport();

private:
    // Right-clicks the item and clicks `entry` in the menu that opens.
    void Choose(QTreeWidget* tree, const QVector<int>& path, QAction* entry);
    void Screenshot(const QString& name);

    std::unique_ptr<TemporarySettings> settings_;
    std::unique_ptr<ScriptedDialogs> dialogs_;
    std::unique_ptr<MainWindow> window_;
    XServerMouse mouse_;
    Ui::MainWindow* ui_ = nullptr;
};

void TestGlStructuralMenus::initTestCase()
{
    QVERIFY2(mouse_.ready(), "the X server's XTEST extension is needed (libxtst6)");
    settings_ = std::make_unique<TemporarySettings>();
    settings_->SeedFolders();
    dialogs_ = std::make_unique<ScriptedDialogs>();
    QSettings().setValue(QStringLiteral("AnimationAutoPlay"), false);
    window_ = std::make_unique<MainWindow>();
    ui_ = window_->ui;
    window_->resize(1600, 1000);
    window_->show();
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    KeepGraphicsDriversLoaded();
}

void TestGlStructuralMenus::init()
{
    LoadFixtureDocuments(*window_);
    window_->skinnedUndoStack->clear();
    window_->animUndoStack->clear();
    ui_->treeWidget->expandAll();
    ui_->animTreeWidget->collapseAll();
    ui_->animTreeWidget->topLevelItem(0)->setExpanded(true);
}

void TestGlStructuralMenus::cleanupTestCase()
{
    window_.reset();
    dialogs_.reset();
    settings_.reset();
}

void TestGlStructuralMenus::Screenshot(const QString& name)
{
    const QString folder = qEnvironmentVariable("VT_SCREENSHOT_DIR");
    if (folder.isEmpty())
        return;
    QTest::qWait(100);
    QVERIFY(window_->grab().save(QDir(folder).filePath(name + QStringLiteral(".png"))));
}

void TestGlStructuralMenus::Choose(QTreeWidget* tree, const QVector<int>& path, QAction* entry)
{
    QTreeWidgetItem* item = MainWindow::ItemFromPath(tree, path);
    QVERIFY(item);
    tree->scrollToItem(item);
    // The menu runs its own event loop; the entry is clicked from inside it.
    bool chosen = false;
    QTimer chooser;
    chooser.setInterval(20);
    connect(&chooser, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (chosen || !menu || !menu->actions().contains(entry))
            return;
        chosen = true;
        mouse_.leftClick(menu->mapToGlobal(menu->actionGeometry(entry).center()));
    });
    chooser.start();
    mouse_.rightClick(tree->viewport()->mapToGlobal(tree->visualItemRect(item).center()));
    QTRY_VERIFY(chosen && !QApplication::activePopupWidget());
    QTest::qWait(50);
}

void TestGlStructuralMenus::rightClickInsideASelection()
{
    // Hot point 0 is shown; hot point 1 joins the selection as a Ctrl+click would.
    QTreeWidget* skinned = ui_->treeWidget;
    window_->SelectItemByPath(skinned, itempaths::HotPoint(0));
    MainWindow::ItemFromPath(skinned, itempaths::HotPoint(1))->setSelected(true);
    Choose(skinned, itempaths::HotPoint(1), ui_->actionRemoveHotPoint);
    QCOMPARE(gSkinnedMesh->hotPoints.size(), 1);
    QCOMPARE(gSkinnedMesh->hotPoints[0]->origin, QVector3D(1, 2, 3));
    QCOMPARE(MainWindow::ItemFromPath(skinned, itempaths::HotPoints())->text(0), QStringLiteral("Hot Points (1)"));
    QCOMPARE(window_->skinnedUndoStack->count(), 1);

    // Block 0 is shown, block 1 is copied from inside the selection and pasted on the root.
    QTreeWidget* animation = ui_->animTreeWidget;
    window_->SelectItemByPath(animation, itempaths::AnimBlock(0));
    MainWindow::ItemFromPath(animation, itempaths::AnimBlock(1))->setSelected(true);
    Choose(animation, itempaths::AnimBlock(1), ui_->actionCopyAnimBlock);
    QVERIFY(window_->animBlockClipboard);
    QCOMPARE(window_->animBlockClipboard->animID, 7);
    Choose(animation, itempaths::Animation(), ui_->actionPasteAnimBlock);
    QCOMPARE(gAnimFile->blocks.size(), 4);
    QCOMPARE(gAnimFile->blocks[0]->animID, 7);
    Choose(animation, itempaths::AnimBlock(3), ui_->actionAddAnimBlock);
    QCOMPARE(gAnimFile->blocks.size(), 5);
    Screenshot(QStringLiteral("blocks-pasted-and-added"));
}

void TestGlStructuralMenus::turnReachesTheViewport()
{
    ui_->tabWidget->setCurrentIndex(0);
    VTOpenGLWidget* view = ui_->openGLWidget;
    view->position = view->targetPosition = QVector3D(0, -20, 120);
    window_->SelectItemByPath(ui_->treeWidget, itempaths::SkinnedMesh());
    QTest::qWait(100);
    const QImage before = view->grabFramebuffer();
    const QVector3D low = view->model->boundsMin;

    dialogs_->QueueDialog([](QDialog& dialog) {
        dialog.findChild<QPushButton*>(QStringLiteral("btnPitchP90"))->click();
        return int(QDialog::Rejected);
    });
    ui_->actionRotate->trigger();
    QCOMPARE(window_->skinnedUndoStack->count(), 1);
    QTRY_VERIFY(!qFuzzyCompare(view->model->boundsMin, low));
    QTRY_VERIFY(view->grabFramebuffer() != before);
    Screenshot(QStringLiteral("mesh-pitched-90"));

    window_->skinnedUndoStack->undo();
    QTRY_VERIFY((view->model->boundsMin - low).length() < 1e-4f);
}

QTEST_MAIN(TestGlStructuralMenus)
#include "tst_gl_structuralmenus.moc"
