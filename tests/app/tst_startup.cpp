// The window as its constructor leaves it: settings read and written at start, the
// toolbars with the undo actions, the trees' roots, and the standard undo keys.

#include "app/form/ui_mainwindow.h"
#include "app/form/vttreeview.h"
#include "app/mainwindow.h"
#include "testsupport.h"
#include "viewport/vtopenglwidget.h"

#include <QSettings>
#include <QtTest>
#include <QtWidgets>

namespace {

// Checks a freshly constructed main window against the settings store: what it writes on a first
// start, which stored values it honours, and how its trees, tables and toolbars stand before the
// user acts. Qt Test wraps each test in init and cleanup, which give it a TemporarySettings of its
// own. Stored values must be in place before the MainWindow is constructed, because the tests look
// at what the constructor made of them. For the toolbar layout, ToolbarItems flattens a toolbar to
// a list of strings, so that one comparison covers both content and order.
class NamedCommand : public QUndoCommand
{
public:
    explicit NamedCommand(const QString& text) { setText(text); }
};

// Serves two checks of the first-start test: each key must hold true, and these seven plus
// "Version" must be all the keys in the store. An option that the window starts writing at start
// has to be added here.
const char* const kWrittenOnFirstStart[] = {"HideMeshData", "HideAnimData", "StaticMeshQuickSelect",
                                            "SkinnedMeshQuickSelect", "AnimationQuickSelect",
                                            "AnimationSyncSkin", "AnimationAutoPlay"};

// What a toolbar shows, one entry per item: an action's object name, "undo" or "redo"
// of a stack, "|" for a separator, or the class of a widget.
QStringList ToolbarItems(const MainWindow& window, QWidget* container)
{
    // A toolbar nested deeper in the container is not counted. Any number other than one becomes
    // the result itself, so the caller's comparison fails with a text such as "2 toolbars" and
    // first() is never called on an empty list.
    const QList<QToolBar*> toolbars = container->findChildren<QToolBar*>(QString(), Qt::FindDirectChildrenOnly);
    if (toolbars.size() != 1)
        return {QStringLiteral("%1 toolbars").arg(toolbars.size())};
    QToolBar* toolbar = toolbars.first();
    QStringList items;
    // The order of the tests matters. widgetForAction also returns the QToolButton that the
    // toolbar makes for an ordinary action, so only widgets of another class are listed by class
    // name. Undo and redo actions are recognised by pointer, and what remains goes by object name.
    for (QAction* action : toolbar->actions()) {
        if (action->isSeparator())
            items << QStringLiteral("|");
        else if (QWidget* widget = toolbar->widgetForAction(action); widget && !qobject_cast<QToolButton*>(widget))
            items << QString::fromLatin1(widget->metaObject()->className());
        else if (action == window.skinnedUndoAction || action == window.animUndoAction || action == window.staticUndoAction)
            items << QStringLiteral("undo");
        else if (action == window.skinnedRedoAction || action == window.animRedoAction || action == window.staticRedoAction)
            items << QStringLiteral("redo");
        else
            items << action->objectName();
    }
    return items;
}

// The common tail of both viewport toolbars, appended to the two expected lists in toolbars(), so
// a change to the shared controls is made once.
const QStringList kViewControls = {"QPushButton", "|", "QComboBox", "|", "QLabel", "QSlider", "|",
                                   "QLabel", "QSlider", "|"};

} // namespace

class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void firstStartWritesTheOptionsAndStampsTheVersion();
    void storedValuesAreKept();
    void startState();
    void toolbars();
    void undoActionsOnTheirToolbars();

private:
    // Lives from init to cleanup. The windows are locals of the tests, so each is destroyed before
    // its settings are.
    std::unique_ptr<vt::test::TemporarySettings> settings_;
};

void TestStartup::init()
{
    settings_ = std::make_unique<vt::test::TemporarySettings>();
}

void TestStartup::cleanup()
{
    // Qt Test calls cleanup after a failed check as well, so a test that returned early leaves no
    // settings to the next one.
    settings_.reset();
}

void TestStartup::firstStartWritesTheOptionsAndStampsTheVersion()
{
    // Precondition of the whole test: with keys left in the store, the comparison of written keys
    // below would say nothing about a first start.
    QVERIFY(QSettings().allKeys().isEmpty());
    // Has to exist before the window, so that warnings raised inside the constructor are in the
    // list compared below.
    vt::test::FailOnQtWarnings guard;
    MainWindow window;
    QCOMPARE(vt::test::FailOnQtWarnings::warnings(), QStringList());
    QSettings settings;
    for (const char* key : kWrittenOnFirstStart)
        QCOMPARE(settings.value(QLatin1String(key)), QVariant(true));
    QCOMPARE(settings.value(QStringLiteral("Version")).toString(), QStringLiteral("0.9.2"));
    // Both lists are sorted before the comparison, so the order in which the keys are stored or
    // written does not matter.
    QStringList written = settings.allKeys();
    written.sort();
    QStringList expected{"Version"};
    for (const char* key : kWrittenOnFirstStart)
        expected << QLatin1String(key);
    expected.sort();
    // Nothing else: every other option keeps its default without being written.
    QCOMPARE(written, expected);

    // The options written as true must also show as checked on their actions; the stored value
    // alone would not prove that the menu follows it.
    for (QAction* action : {window.ui->actionSkinnedMeshQuickSelect, window.ui->actionAnimQuickSelect,
                            window.ui->actionAnimSyncSkin, window.ui->actionStaticMeshQuickSelect})
        QVERIFY2(action->isChecked(), qPrintable(action->objectName()));
    // These view options are off although no key was written for them, so the actions and the
    // fields below must agree on the default by themselves.
    for (QAction* action : {window.ui->actionGround, window.ui->actionTransGizmo, window.ui->actionCullBack})
        QVERIFY2(!action->isChecked(), qPrintable(action->objectName()));
    QVERIFY(!window.showGround && !window.showAxisGizmo && !window.backCull);
    QCOMPARE(window.bgColor, QColor(0, 170, 255));
    QCOMPARE(window.bgColor.alpha(), 255);
    QCOMPARE(window.windowTitle(), QStringLiteral("Vantorel - "));
}

void TestStartup::storedValuesAreKept()
{
    {
        // The scope ends this object before the window is constructed, so the values are in place
        // when the constructor reads them. Every value differs from the first-start default;
        // otherwise the test could not tell a kept value from a default.
        QSettings settings;
        settings.setValue(QStringLiteral("SkinnedMeshQuickSelect"), false);
        settings.setValue(QStringLiteral("AnimationSyncSkin"), false);
        settings.setValue(QStringLiteral("ShowGround"), true);
        settings.setValue(QStringLiteral("BackCull"), true);
        settings.setValue(QStringLiteral("BGColor"), QColor(10, 20, 30));
        // An older stamp, which the window must replace while it leaves the options alone; the
        // last check of the test looks for the new one.
        settings.setValue(QStringLiteral("Version"), QStringLiteral("0.8"));
    }
    MainWindow window;
    QSettings settings;
    QCOMPARE(settings.value(QStringLiteral("SkinnedMeshQuickSelect")), QVariant(false));
    QCOMPARE(settings.value(QStringLiteral("AnimationSyncSkin")), QVariant(false));
    // This key was not stored above. It comes out true, so defaults are filled in key by key, even
    // when the store already holds other options and a version.
    QCOMPARE(settings.value(QStringLiteral("AnimationQuickSelect")), QVariant(true));
    QVERIFY(!window.ui->actionSkinnedMeshQuickSelect->isChecked());
    QVERIFY(!window.ui->actionAnimSyncSkin->isChecked());
    QVERIFY(window.ui->actionAnimQuickSelect->isChecked());
    // Field and action are checked together, since a stored option has to reach both.
    QVERIFY(window.showGround && window.ui->actionGround->isChecked());
    QVERIFY(window.backCull && window.ui->actionCullBack->isChecked());
    QCOMPARE(window.bgColor, QColor(10, 20, 30));
    // The button shows the stored colour in hex: 10, 20 and 30 become 0a, 14 and 1e.
    QCOMPARE(window.skinnedBGColorButton->styleSheet(), QStringLiteral("background-color: #0a141e"));
    QCOMPARE(settings.value(QStringLiteral("Version")).toString(), QStringLiteral("0.9.2"));
}

void TestStartup::startState()
{
    MainWindow window;
    Ui::MainWindow* ui = window.ui;
    QCOMPARE(ui->tabWidget->currentIndex(), 0);
    QCOMPARE(ui->stackedWidget->currentIndex(), 0);
    QVERIFY(ui->consoleDockWidget->isHidden());
    QVERIFY(window.skinnedActive);
    QVERIFY(ui->openGLWidget->isSkinned);
    QVERIFY(!ui->staticOpenGLWidget->isSkinned);

    // Expected item data of each root: the type number followed by three indexes. The type numbers
    // are written out instead of using the enum names, so renumbering the item types fails here.
    const QPair<QTreeWidget*, QVariantList> roots[] = {{ui->treeWidget, {1, 0, 0, 0}},
                                                       {ui->animTreeWidget, {14, 0, 0, 0}}};
    for (const auto& [tree, data] : roots) {
        QCOMPARE(tree->topLevelItemCount(), 1);
        QCOMPARE(MainWindow::GetItemIndexes(tree->topLevelItem(0)), data);
        // With no document loaded, each root stands alone without children.
        QCOMPARE(tree->topLevelItem(0)->childCount(), 0);
    }
    QCOMPARE(ui->treeWidget->topLevelItem(0)->text(0), QStringLiteral("Skinned Mesh"));
    QCOMPARE(ui->animTreeWidget->topLevelItem(0)->text(0), QStringLiteral("Animation"));

    // A braced list in a range-based for needs one element type, and the casts provide it.
    for (QTreeWidget* tree : {static_cast<QTreeWidget*>(ui->treeWidget), static_cast<QTreeWidget*>(ui->treeWidgetFolder),
                              static_cast<QTreeWidget*>(ui->animTreeWidget),
                              static_cast<QTreeWidget*>(ui->animTreeWidgetFolder), ui->staticTreeWidget,
                              ui->staticTreeWidgetFolder}) {
        QVERIFY(!tree->isHeaderHidden());
        QCOMPARE(tree->header()->defaultAlignment(), Qt::AlignCenter);
        // Only the beginning of the style sheet is compared, so rules may be added after it
        // without breaking the test.
        QVERIFY(tree->styleSheet().startsWith(QStringLiteral("QHeaderView::section {background-color: lightblue;")));
    }
    for (QTableWidget* table : window.DatabaseTables()) {
        QCOMPARE(table->styleSheet(), QStringLiteral("QHeaderView::section { background-color:#c0c0c0 }"));
        QVERIFY(!table->horizontalHeader()->isHidden());
        QVERIFY(table->isSortingEnabled());
    }
    // A growing window widens the viewport column only.
    QCOMPARE(ui->splitter_5->widget(1), ui->layoutWidget2);
    // QSplitter hands out extra width by stretch factor, so the column with 1 grows while the
    // widgets with 0 keep their width.
    QCOMPARE(ui->layoutWidget2->sizePolicy().horizontalStretch(), 1);
    QCOMPARE(ui->splitter_4->sizePolicy().horizontalStretch(), 0);
    QCOMPARE(ui->stackedWidget->sizePolicy().horizontalStretch(), 0);
    QVERIFY(ui->btnSMCopyBoneFlags->isHidden());
}

void TestStartup::toolbars()
{
    MainWindow window;
    Ui::MainWindow* ui = window.ui;
    // The static mesh tab has a single toolbar, so file, view and undo actions share it.
    const QStringList staticItems = QStringList{"actionStaticMeshChange_Folder", "actionSaveAs", "actionImport",
                                                "actionExport", "|", "actionRotate", "actionScale", "|",
                                                "actionCullBack", "actionGround", "actionTransGizmo",
                                                "actionResetCam", "actionStaticMeshQuickSelect", "|", "undo",
                                                "redo", "|"}
                                    + kViewControls;
    QCOMPARE(ToolbarItems(window, ui->staticMeshToolbarContainer), staticItems);
    // The viewport toolbar of the skinned side carries no undo, save-as or quick-select action;
    // those sit on the separate mesh and animation toolbars checked next.
    QCOMPARE(ToolbarItems(window, ui->skinnedAnimToolbarContainer),
             QStringList({"actionImport", "actionExport", "|", "actionRotate", "actionScale", "|",
                          "actionCullBack", "actionGround", "actionTransGizmo", "actionResetCam", "|"})
                 + kViewControls);
    QCOMPARE(ToolbarItems(window, ui->skinnedToolbarContainer),
             QStringList({"actionSkinnedMeshChange_Folder", "actionSkinnedSaveAs", "|",
                          "actionSkinnedMeshQuickSelect", "|", "undo", "redo"}));
    QCOMPARE(ToolbarItems(window, ui->animToolbarContainer),
             QStringList({"actionAnimChange_Folder", "actionAnimSaveAs", "|", "actionAnimQuickSelect",
                          "actionAnimSyncSkin", "|", "undo", "redo"}));
    for (QWidget* container : {ui->staticMeshToolbarContainer, ui->skinnedAnimToolbarContainer,
                               ui->skinnedToolbarContainer, ui->animToolbarContainer}) {
        QCOMPARE(container->styleSheet(), QStringLiteral("background-color:rgb(240, 240, 240);"));
        QToolBar* toolbar = container->findChild<QToolBar*>();
        QCOMPARE(toolbar->pos(), QPoint(0, 0));
        // Not in a layout, so it is sized to show every item.
        QVERIFY(!container->layout() || container->layout()->indexOf(toolbar) < 0);
        QVERIFY(toolbar->width() >= toolbar->sizeHint().width());
    }

    // One action on both viewport toolbars: toggling it on one shows on the other.
    ui->tabWidget->setCurrentIndex(1);
    QToolBar* staticBar = ui->staticMeshToolbarContainer->findChild<QToolBar*>();
    // Each toolbar makes its own button for the shared action, so the button must be asked from
    // the toolbar under test.
    auto* groundButton = qobject_cast<QToolButton*>(staticBar->widgetForAction(ui->actionGround));
    QVERIFY(groundButton);
    // Ground is off on a first start, so one click must turn it on.
    groundButton->click();
    QVERIFY(window.showGround);
    QToolBar* viewBar = ui->skinnedAnimToolbarContainer->findChild<QToolBar*>();
    // This button was never clicked; it can only be checked through the state of the common
    // action.
    QVERIFY(qobject_cast<QToolButton*>(viewBar->widgetForAction(ui->actionGround))->isChecked());
}

void TestStartup::undoActionsOnTheirToolbars()
{
    MainWindow window;
    // QIcon has no equality operator, so the icons are compared as images rendered at one size.
    const QImage undoImage = QIcon(QStringLiteral(":/Images/Icons/undo.png")).pixmap(32).toImage();
    const QImage redoImage = QIcon(QStringLiteral(":/Images/Icons/redo.png")).pixmap(32).toImage();
    // Keeps the comparisons below meaningful: two missing icons would give equal null images, and
    // identical pictures would hide a swap of undo and redo.
    QVERIFY(!undoImage.isNull() && !redoImage.isNull() && undoImage != redoImage);
    for (QAction* undo : {window.skinnedUndoAction, window.animUndoAction, window.staticUndoAction})
        QCOMPARE(undo->icon().pixmap(32).toImage(), undoImage);
    for (QAction* redo : {window.skinnedRedoAction, window.animRedoAction, window.staticRedoAction})
        QCOMPARE(redo->icon().pixmap(32).toImage(), redoImage);
    // The static toolbar has no save-as of its own: it uses the shared Ctrl+S action.
    QCOMPARE(window.ui->actionSaveAs->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
