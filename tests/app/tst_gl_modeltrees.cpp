// The fixture documents in a shown window on a real display: a mouse click on every item
// of the three trees shows that record's page, and the records with a place show a mark
// in their viewport. With VT_SCREENSHOT_DIR set, a picture of each kind's tree and page
// is saved there.

#include "app/form/ui_mainwindow.h"
#include "app/form/vttreeview.h"
#include "app/mainwindow.h"
#include "fixturewindow.h"
#include "scripteddialogs.h"
#include "testsupport.h"
#include "viewport/playback.h"

#include <QDir>
#include <QSettings>
#include <QtTest>

#include <functional>
#include <memory>

using namespace vt::test;

namespace {

// Visits each item before its children, top to bottom. The inner function is a std::function
// because it has to call itself by name.
void ForEachItem(QTreeWidget* tree, const std::function<void(QTreeWidgetItem*)>& visit)
{
    std::function<void(QTreeWidgetItem*)> down = [&](QTreeWidgetItem* item) {
        visit(item);
        for (int row = 0; row < item->childCount(); ++row)
            down(item->child(row));
    };
    for (int row = 0; row < tree->topLevelItemCount(); ++row)
        down(tree->topLevelItem(row));
}

void Click(QTreeWidget* tree, QTreeWidgetItem* item)
{
    // An item scrolled out of sight has a rectangle outside the viewport, and a click at its
    // centre would miss it. The rectangle is therefore read after the scroll, in the viewport's
    // coordinates, which is also where the click is sent.
    tree->scrollToItem(item);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
}

} // namespace

// One window with the fixture documents loaded serves the whole run, so the current tab, the
// selected items and the camera carry over from one test to the next. Each test therefore picks
// its tab first. ui_ is borrowed from window_ and is valid only as long as that window lives.
class TestGlModelTrees : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void clickShowsEveryRecord_data();
    void clickShowsEveryRecord();
    void recordsAreMarkedInTheViewport();

private:
    void Screenshot(const QString& name);

    std::unique_ptr<TemporarySettings> settings_;
    std::unique_ptr<ScriptedDialogs> dialogs_;
    std::unique_ptr<MainWindow> window_;
    Ui::MainWindow* ui_ = nullptr;
};

void TestGlModelTrees::initTestCase()
{
    settings_ = std::make_unique<TemporarySettings>();
    settings_->SeedFolders();
    dialogs_ = std::make_unique<ScriptedDialogs>();
    // These values are stored before the window is constructed, so that it finds them from its
    // very start.
    QSettings settings;
    settings.setValue(QStringLiteral("HideMeshData"), false);
    settings.setValue(QStringLiteral("HideAnimData"), false);
    // The initial pose, so that only the marks change what the viewport draws.
    settings.setValue(QStringLiteral("AnimationAutoPlay"), false);
    window_ = std::make_unique<MainWindow>();
    ui_ = window_->ui;
    window_->resize(1600, 1000);
    window_->show();
    // Exposure is enough here: the clicks are sent straight to the tree's viewport and need no
    // keyboard focus.
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    KeepGraphicsDriversLoaded();
    LoadFixtureDocuments(*window_);
    // An item inside a collapsed branch has no rectangle to click, so everything is expanded once
    // the documents have filled the trees.
    for (QTreeWidget* tree : {static_cast<QTreeWidget*>(ui_->treeWidget), static_cast<QTreeWidget*>(ui_->animTreeWidget),
                              ui_->staticTreeWidget})
        tree->expandAll();
}

void TestGlModelTrees::cleanupTestCase()
{
    window_.reset();
    dialogs_.reset();
    settings_.reset();
}

// Does nothing unless the variable is set. The folder must already exist: it is not created here,
// and a picture that cannot be saved fails the test.
void TestGlModelTrees::Screenshot(const QString& name)
{
    const QString folder = qEnvironmentVariable("VT_SCREENSHOT_DIR");
    if (folder.isEmpty())
        return;
    QTest::qWait(100);
    QVERIFY(window_->grab().save(QDir(folder).filePath(name + QStringLiteral(".png"))));
}

void TestGlModelTrees::clickShowsEveryRecord_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("tree");
    // The tree is given by its object name and looked up with findChild. The first two rows share
    // tab 0, where both trees feed the same stack of pages.
    QTest::newRow("skinned mesh") << 0 << "treeWidget";
    QTest::newRow("animation") << 0 << "animTreeWidget";
    QTest::newRow("static mesh") << 1 << "staticTreeWidget";
}

void TestGlModelTrees::clickShowsEveryRecord()
{
    QFETCH(int, tab);
    QFETCH(QString, tree);
    ui_->tabWidget->setCurrentIndex(tab);
    QTreeWidget* widget = window_->findChild<QTreeWidget*>(tree);
    QStackedWidget* stack = tab == 0 ? ui_->stackedWidget : ui_->staticStackedWidget;
    QVERIFY(widget->isVisible());
    int clicked = 0;
    ForEachItem(widget, [&](QTreeWidgetItem* item) {
        Click(widget, item);
        ++clicked;
        QCOMPARE(widget->currentItem(), item);
        QVERIFY(stack->currentWidget()->isVisible());
        // A record shows a page of its own; a group or a table shows the empty one.
        static const QList<int> kRecordTypes[] = {
            {ItemSkinnedMesh, ItemChildBoneIndex, ItemHotPoint, ItemBone, ItemSurface, ItemTriangleIndex, ItemVertex},
            {ItemAnimation, ItemAnimBlock, ItemAnimBone, ItemFrame, ItemTranslationKey, ItemRotationKey,
             ItemKeyFrameAction},
            {ItemStaticMesh, ItemStaticSurface, ItemStaticTriangleIndex, ItemStaticVertex}};
        // Picks the list of record types: 2 for the static tab, otherwise 0 for the skinned tree
        // and 1 for the animation tree.
        const int kind = tab == 1 ? 2 : widget == ui_->treeWidget ? 0 : 1;
        const bool record = kRecordTypes[kind].contains(MainWindow::GetItemValue(item, 0));
        // Page 0 is the empty one. An ItemHotPoint is in the list and must leave a page other than
        // 0, while its ItemHotPoints group is not and must leave page 0.
        QVERIFY2(record == (stack->currentIndex() != 0), qPrintable(item->text(0)));
        // The two trees share this tab, so the flag has to follow whichever was clicked last.
        if (tab == 0)
            QCOMPARE(window_->skinnedActive, widget == ui_->treeWidget);
    });
    // Keeps the test from passing on a tree that is empty or barely filled, where the checks above
    // would hardly run.
    QVERIFY(clicked > 25);
}

void TestGlModelTrees::recordsAreMarkedInTheViewport()
{
    ui_->tabWidget->setCurrentIndex(0);
    VTOpenGLWidget* view = ui_->openGLWidget;
    // Close enough to the small fixture to see it, and the selected surface outlined.
    for (VTOpenGLWidget* viewport : {ui_->openGLWidget, ui_->staticOpenGLWidget})
        viewport->position = viewport->targetPosition = QVector3D(0, -20, 120);
    window_->surfaceSelectMode = 1;
    QTreeWidget* skinned = ui_->treeWidget;
    QTreeWidget* animation = ui_->animTreeWidget;

    // A path gives the row at each level from the top: {0, 0, 1} is the second child of the first
    // group under the first root. The animation is clicked in between and the bone again
    // afterwards, so the reference picture is taken with an item current in both trees and the
    // bone selected last.
    Click(skinned, MainWindow::ItemFromPath(skinned, {0, 0, 1}));
    Click(animation, MainWindow::ItemFromPath(animation, {0, 0}));
    QCOMPARE(gPlayMode, 0);
    Click(skinned, MainWindow::ItemFromPath(skinned, {0, 0, 1}));
    // The reference for the comparisons below. With playback stopped and the camera fixed, a
    // differing frame comes from what the selection draws.
    const QImage plain = view->grabFramebuffer();

    Click(skinned, MainWindow::ItemFromPath(skinned, {0, 1, 0}));
    QVERIFY(view->showHotPoint);
    QVERIFY(view->grabFramebuffer() != plain);
    Screenshot(QStringLiteral("skinned-hot-point"));

    Click(skinned, MainWindow::ItemFromPath(skinned, {0, 2, 0}));
    // The surface's row under its group is its index in the model: row 0 here, and row 2 in the
    // static tree below.
    QCOMPARE(view->model->selectedSurface, 0);
    QVERIFY(view->grabFramebuffer() != plain);

    // "17: Explosive Radial Damage": the marker and the radius sphere.
    Click(animation, MainWindow::ItemFromPath(animation, {0, 0, 4, 0}));
    QVERIFY(view->showSphere);
    QVERIFY(view->grabFramebuffer() != plain);
    Screenshot(QStringLiteral("animation-action"));

    // Back on the bone of the reference picture, the frame must equal it pixel for pixel, so no
    // marker, outline or sphere may linger from the earlier selections.
    Click(skinned, MainWindow::ItemFromPath(skinned, {0, 0, 1}));
    QVERIFY(!view->showSphere);
    QCOMPARE(view->grabFramebuffer(), plain);
    Screenshot(QStringLiteral("skinned-bone"));

    ui_->tabWidget->setCurrentIndex(1);
    QTreeWidget* staticTree = ui_->staticTreeWidget;
    Click(staticTree, MainWindow::ItemFromPath(staticTree, {0, 0, 2}));
    QCOMPARE(ui_->staticOpenGLWidget->model->selectedSurface, 2);
    Screenshot(QStringLiteral("static-surface"));
    Click(staticTree, MainWindow::ItemFromPath(staticTree, {0, 1, 5}));
    // A selected vertex is marked through the same flag as a hot point.
    QVERIFY(ui_->staticOpenGLWidget->showHotPoint);
    Screenshot(QStringLiteral("static-vertex"));
}

QTEST_MAIN(TestGlModelTrees)
#include "tst_gl_modeltrees.moc"
