// The main window's form as built: its actions, menus, dock, tab 0's layout, the
// database tables, the picture tabs and the resources they name, checked against
// tables of what the window must hold.

#include "app/form/ui_mainwindow.h"
#include "app/form/vttreeview.h"
#include "app/mainwindow.h"
#include "testsupport.h"
#include "viewport/vtopenglwidget.h"

#include <QtTest>
#include <QtWidgets>

#include <memory>

// Builds a real MainWindow on temporary settings and compares its live objects, property by
// property, with tables of literal values. A test function with a twin ending in _data is called
// once for each row of that twin; most rows carry as tag the object name or resource path by which
// the test finds its subject. The window is shared by the tests and has to be built after the
// settings and freed before them. Two tests also count their rows in a static variable, so their
// tables must run whole and in the written order. The last tests leave the window alone and read
// the compiled-in images and database files directly.
Q_DECLARE_METATYPE(QMargins)

namespace {

// Gives the tool tip that QAction derives from its text when none is set: "Save as..." becomes
// "Save as". Qt also drops mnemonic ampersands, which this helper leaves in, so a table text with
// an ampersand would need more than this. The argument is taken by value because remove() edits
// the string in place.
QString Stripped(QString text)
{
    return text.remove(QStringLiteral("..."));
}

} // namespace

// Qt Test runs the private slots in the order they are declared here, with initTestCase first and
// cleanupTestCase last, and treats the slots ending in _data as row suppliers, not as tests. The
// order matters twice: buildingTheFormWarnsOfNothing replaces the shared window before other tests
// read it, and databaseTables overwrites table cells that no later test looks at.
class TestForm : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void buildingTheFormWarnsOfNothing();
    void window();
    void actions_data();
    void actions();
    void actionsSharingAPictureShareOneIcon();
    void onlyTwoActionsHaveShortcutsAndFourAreNowhere();
    void menus();
    void consoleDock();
    void objects_data();
    void objects();
    void properties_data();
    void properties();
    void layouts_data();
    void layouts();
    void texts_data();
    void texts();
    void propertyStackAndTabs();
    void treeSelectionIsNotExtendedByDragging_data();
    void treeSelectionIsNotExtendedByDragging();
    void databaseTables_data();
    void databaseTables();
    void pictures();
    void captions();
    void resourcesAreRealImages_data();
    void resourcesAreRealImages();
    void databaseFiles();

private:
    // Declared before window_ so that, should cleanupTestCase not run, the members still go in the
    // right order: C++ destroys them in reverse, the window first and its settings after.
    std::unique_ptr<vt::test::TemporarySettings> settings_;
    std::unique_ptr<MainWindow> window_;
    // Asks the window each time and keeps no copy, because buildingTheFormWarnsOfNothing swaps the
    // window and a stored pointer would still refer to the old form. It must not be called while
    // window_ is empty.
    Ui::MainWindow* ui() const { return window_->ui; }
    // The form's actions: the window's direct children with an object name (the undo
    // and redo actions that the constructor adds have none).
    QList<QAction*> FormActions() const
    {
        // The list keeps the order of the window's children, which for these actions is the order
        // of creation. The test actions() depends on that, since it pairs the list with its table
        // by position.
        QList<QAction*> named;
        for (QAction* action : window_->findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly))
            if (!action->objectName().isEmpty())
                named.append(action);
        return named;
    }
    QObject* object(const QString& name) const
    {
        // findChild searches descendants and leaves out the object it is called on, so the window
        // itself needs this branch. An unknown name gives null, which the callers check before
        // using the result.
        if (name == QLatin1String("MainWindow"))
            return window_.get();
        return window_->findChild<QObject*>(name);
    }
};

// One window serves every test: they read the form and change nothing that another
// test reads.
void TestForm::initTestCase()
{
    // The settings have to be in place before the window is constructed, because the constructor
    // reads them to set its actions and folders. Built the other way round, the window would start
    // from whatever settings the machine holds.
    settings_ = std::make_unique<vt::test::TemporarySettings>();
    settings_->SeedFolders();
    window_ = std::make_unique<MainWindow>();
}

void TestForm::cleanupTestCase()
{
    // The reverse of initTestCase: the window goes while its temporary settings still exist, so
    // anything it does with settings while closing still meets the temporary ones.
    window_.reset();
    settings_.reset();
}

void TestForm::buildingTheFormWarnsOfNothing()
{
    // The window from initTestCase was built without a guard, so it is thrown away and built again
    // under one. The guard has to exist before the constructor runs, or messages raised during
    // construction would go unseen. The new window stays in window_ and serves the tests that
    // follow.
    window_.reset();
    vt::test::FailOnQtWarnings guard;
    window_ = std::make_unique<MainWindow>();
    QCOMPARE(vt::test::FailOnQtWarnings::warnings(), QStringList());
}

void TestForm::window()
{
    QCOMPARE(window_->objectName(), QStringLiteral("MainWindow"));
    QCOMPARE(window_->size(), QSize(1280, 720));
    QCOMPARE(window_->minimumSize(), QSize(768, 432));
    // The constructor replaces the form's title "Vantorel" with the document title at once.
    QCOMPARE(window_->windowTitle(), QStringLiteral("Vantorel - "));
    QCOMPARE(window_->centralWidget(), ui()->centralWidget);
    QCOMPARE(window_->menuBar(), ui()->menuBar);
    QCOMPARE(window_->statusBar(), ui()->statusBar);
    // An exact height of 21 is the stored geometry. Showing the window before this check would let
    // the main window's layout size the bar by font and style, and the comparison could then fail.
    QCOMPARE(ui()->menuBar->geometry(), QRect(0, 0, 1280, 21));
    QCOMPARE(ui()->statusBar->toolTip(), QString());
    QCOMPARE(ui()->statusBar->statusTip(), QString());
    QCOMPARE(ui()->tabWidget->tabShape(), QTabWidget::Rounded);
}

// The rows stand in the order in which the form creates its actions, because actions() matches
// them by position. A new action needs a row at its own place here and a higher count there. An
// empty toolTip means the default derived from the text, an empty icon means no icon, and menu is
// the title of the menu in the menu bar that lists the action, or empty.
void TestForm::actions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shortcut");
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<bool>("checkable");
    QTest::addColumn<QString>("menu");

    struct Row
    {
        // Unused strings must be "" and not null, since the loop below reads the first character
        // of toolTip and icon to see whether they are empty.
        const char *name, *text, *shortcut, *toolTip, *icon;
        bool checkable;
        const char* menu;
    };
    const Row rows[] = {
        {"actionQuit", "Quit", "Ctrl+Q", "", "exit.png", false, "File"},
        {"actionAbout", "About...", "", "", "about.png", false, "Help"},
        {"actionAddHotPoint", "Add Hot Point", "", "", "", false, ""},
        {"actionRemoveHotPoint", "Remove Hot Point", "", "", "", false, ""},
        {"actionOpen", "Open...", "", "", "open.bmp", false, ""},
        {"actionSaveAs", "Save as...", "Ctrl+S", "", "save.bmp", false, "File"},
        {"actionSave", "Save", "", "", "save.bmp", false, ""},
        {"actionSaveAll", "Save All", "", "", "save.bmp", false, ""},
        {"actionPreferences", "Preferences...", "", "", "preferences.png", false, "Settings"},
        {"actionAddKeyFrameAction", "Add Key Frame Action", "", "", "", false, ""},
        {"actionRemoveKeyFrameAction", "Remove Key Frame Action", "", "", "", false, ""},
        {"actionConsole", "Console", "", "", "console.png", false, "Window"},
        {"actionActorDesc", "What Actor is this?", "", "", "", false, ""},
        {"actionAnimDesc", "What Animation is this?", "", "", "", false, ""},
        {"actionSoundDesc", "What Sound is this?", "", "", "", false, ""},
        {"actionVoiceDesc", "What Voice is this?", "", "", "", false, ""},
        {"actionParticleDesc", "What Particle is this?", "", "", "", false, ""},
        {"actionImpactDesc", "What Impact Type is this?", "", "", "", false, ""},
        {"actionDamageDesc", "How much damage is this?", "", "", "", false, ""},
        {"actionImport", "Import...", "", "Import", "import.bmp", false, ""},
        {"actionRotate", "Rotate...", "", "", "rotate.png", false, ""},
        {"actionScale", "Scale...", "", "", "scale.png", false, ""},
        {"actionCullBack", "Back-face culling", "", "", "cull.png", true, ""},
        {"actionTransGizmo", "Transform Gizmo", "", "Show Transform Gizmo", "xyz.png", true, ""},
        {"actionResetCam", "Reset Camera", "", "", "resetview.png", false, ""},
        {"actionConsoleClear", "Clear", "", "Clear Console", "", false, ""},
        {"actionGround", "Show Ground Mesh", "", "", "ground.png", true, ""},
        {"actionCheckForUpdates", "Check for Updates", "", "", "", false, "Help"},
        {"actionCopyHotPoint", "Copy Hot Point", "", "", "", false, ""},
        {"actionPasteHotPoint", "Paste Hot Point", "", "", "", false, ""},
        {"actionStaticMeshChange_Folder", "Change Folder", "", "", "folder.bmp", false, ""},
        {"actionStaticMeshQuickSelect", "Load On Select", "", "", "quickselect.png", true, ""},
        {"actionExport", "Export", "", "Export", "export.png", false, ""},
        {"actionSkinnedMeshChange_Folder", "Change Folder", "", "", "folder.bmp", false, ""},
        {"actionSkinnedMeshQuickSelect", "Load On Select", "", "", "quickselect.png", true, ""},
        {"actionAnimChange_Folder", "Change Folder", "", "", "folder.bmp", false, ""},
        {"actionAnimQuickSelect", "Load On Select", "", "", "quickselect.png", true, ""},
        {"actionSkinnedSaveAs", "Save as...", "", "", "save.bmp", false, ""},
        {"actionAnimSaveAs", "Save as...", "", "", "save.bmp", false, ""},
        {"actionAnimSyncSkin", "Sync Folder", "", "Sync View Folder to Skinned Mesh", "sync.png", true, ""},
        {"actionTest", "Test", "", "Testing Func", "sync.png", false, ""},
        {"actionRemoveAnimBlock", "Remove Animation", "", "", "", false, ""},
        {"actionCopyAnimBlock", "Copy Animation", "", "", "", false, ""},
        {"actionPasteAnimBlock", "Paste Animation", "", "", "", false, ""},
        {"actionAddAnimBlock", "Add Animation", "", "", "", false, ""},
        {"actionEditFrameCount", "Edit Frame Count", "", "", "", false, ""},
        {"actionEditTranslationCount", "Edit Translations Count", "", "", "", false, ""},
        {"actionEditRotationCount", "Edit Rotation Count", "", "", "", false, ""},
    };
    for (const Row& row : rows) {
        // "About..." with an empty toolTip expects "About", while actionCullBack expects its text
        // unchanged. Where the form sets a tip of its own, as "Show Transform Gizmo" for
        // actionTransGizmo, the table's value is taken literally.
        const QString toolTip = *row.toolTip ? QString::fromLatin1(row.toolTip) : Stripped(QString::fromLatin1(row.text));
        // "exit.png" becomes ":/Images/Icons/exit.png". An empty name has to stay an empty string
        // and not turn into the bare folder, because actions() takes emptiness to mean that the
        // action has no icon.
        const QString icon = *row.icon ? QStringLiteral(":/Images/Icons/") + QLatin1String(row.icon) : QString();
        // The C strings may be streamed into QString columns because Qt Test converts them. The
        // values must follow the order of the addColumn calls above.
        QTest::newRow(row.name) << row.text << row.shortcut << toolTip << icon << row.checkable << row.menu;
    }
}

void TestForm::actions()
{
    QFETCH(QString, text);
    QFETCH(QString, shortcut);
    QFETCH(QString, toolTip);
    QFETCH(QString, icon);
    QFETCH(bool, checkable);
    QFETCH(QString, menu);

    // The actions are the window's first children, in the order of the table.
    const QList<QAction*> all = FormActions();
    // Checked first so that the index below stays within the list: the table has 48 rows, and an
    // action added to or dropped from the form is reported here before any lookup by position.
    QCOMPARE(all.size(), 48);
    // The function is called anew for each row, so the position has to be static to survive
    // between calls. The first tag sets it back to 0, which keeps a repeated run in step. For
    // example, actionOpen is the fifth row and is compared with all[4].
    static int row = 0;
    if (QTest::currentDataTag() == QByteArrayLiteral("actionQuit"))
        row = 0;
    // The counter moves on before the comparisons below. A failing comparison leaves the function
    // at once, and the next row would otherwise be held against the same action again.
    QAction* action = all[row++];
    QCOMPARE(action->objectName(), QString::fromLatin1(QTest::currentDataTag()));

    QCOMPARE(action->text(), text);
    QCOMPARE(action->shortcut(), QKeySequence(shortcut));
    QCOMPARE(action->shortcutContext(), Qt::WindowShortcut);
    QCOMPARE(action->toolTip(), toolTip);
    QCOMPARE(action->statusTip(), QString());
    QCOMPARE(action->isCheckable(), checkable);
    // The constructor checks the load-on-select and sync actions from their settings,
    // which a first start writes as true.
    const QStringList checkedAtStart{"actionSkinnedMeshQuickSelect", "actionAnimQuickSelect",
                                     "actionAnimSyncSkin", "actionStaticMeshQuickSelect"};
    // Checked both ways: the four listed actions must be on, and the rest must be off. That
    // includes actionCullBack, actionTransGizmo and actionGround, which are checkable but start
    // unchecked.
    QCOMPARE(action->isChecked(), checkedAtStart.contains(action->objectName()));
    QVERIFY(action->isEnabled());
    QCOMPARE(action->icon().isNull(), icon.isEmpty());
    if (!icon.isEmpty()) {
        // Icons cannot be compared directly, so the expected one is loaded from the resource and
        // both are rendered at the same size and compared pixel by pixel. Going through QIcon on
        // both sides means that any scaling for the screen affects both alike.
        QIcon expected;
        expected.addFile(icon);
        const QImage shown = action->icon().pixmap(32).toImage();
        // Needed before the comparison, because two null images are equal: a path that leads
        // nowhere would otherwise pass.
        QVERIFY(!shown.isNull()); // the resource is there
        QCOMPARE(shown, expected.pixmap(32).toImage());
    }

    // An action can sit in several widgets at once, such as a toolbar, a context menu and a menu
    // of the bar. Counting just the last kind, actionQuit gives the list "File" and actionImport
    // gives an empty one. An action put into two menus of the bar would give two titles and fail.
    QStringList menus;
    for (QWidget* widget : action->associatedWidgets())
        if (auto* shownIn = qobject_cast<QMenu*>(widget); shownIn && shownIn->parentWidget() == ui()->menuBar)
            menus.append(shownIn->title()); // not the context menus nor a toolbar's overflow
    QCOMPARE(menus, menu.isEmpty() ? QStringList() : QStringList{menu});
}

void TestForm::actionsSharingAPictureShareOneIcon()
{
    // The cache key identifies the shared data behind an icon, so copies of one QIcon have equal
    // keys while two icons loaded separately from the same file do not. Equal keys therefore prove
    // that a single icon was handed to several actions, which the pixel comparison in actions()
    // cannot tell. The last line shows that the keys do differ for different pictures.
    QCOMPARE(ui()->actionSave->icon().cacheKey(), ui()->actionSaveAs->icon().cacheKey());
    QCOMPARE(ui()->actionAnimSaveAs->icon().cacheKey(), ui()->actionSaveAs->icon().cacheKey());
    QCOMPARE(ui()->actionTest->icon().cacheKey(), ui()->actionAnimSyncSkin->icon().cacheKey());
    QVERIFY(ui()->actionOpen->icon().cacheKey() != ui()->actionSave->icon().cacheKey());
}

void TestForm::onlyTwoActionsHaveShortcutsAndFourAreNowhere()
{
    QStringList withShortcut;
    for (QAction* action : FormActions())
        if (!action->shortcut().isEmpty())
            withShortcut.append(action->objectName());
    // The names come in creation order, so actionQuit precedes actionSaveAs. Giving a shortcut to
    // a further action means changing this list as well as the table in actions_data().
    QCOMPARE(withShortcut, (QStringList{"actionQuit", "actionSaveAs"}));

    // Nothing in the window shows these four.
    for (QAction* action : {ui()->actionOpen, ui()->actionSave, ui()->actionSaveAll, ui()->actionTest})
        QVERIFY2(action->associatedWidgets().isEmpty(), qPrintable(action->objectName()));
}

void TestForm::menus()
{
    // This reads the order shown in the bar, while the second list below reads the order in which
    // the menus were created. They differ: Help is shown last but created second. Each entry of
    // the bar has to open a menu, because entry->menu() is used without a check.
    QStringList bar;
    for (QAction* entry : ui()->menuBar->actions())
        bar.append(entry->menu()->objectName() + QLatin1Char(':') + entry->text());
    QCOMPARE(bar, (QStringList{"menuFile:File", "menuSettings:Settings", "menuWindow:Window", "menuHelp:Help"}));

    QStringList created;
    for (QMenu* menu : ui()->menuBar->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly))
        created.append(menu->objectName());
    QCOMPARE(created, (QStringList{"menuFile", "menuHelp", "menuSettings", "menuWindow"}));

    const QList<QPair<QMenu*, QList<QAction*>>> entries = {
        {ui()->menuFile, {ui()->actionSaveAs, ui()->actionQuit}},
        {ui()->menuSettings, {ui()->actionPreferences}},
        {ui()->menuWindow, {ui()->actionConsole}},
        {ui()->menuHelp, {ui()->actionAbout, ui()->actionCheckForUpdates}},
    };
    // Comparing whole lists fixes the order and the number of entries. A separator is a QAction
    // too, so one would appear as an extra element.
    for (const auto& [menu, actions] : entries)
        QCOMPARE(menu->actions(), actions); // no separators either
    QVERIFY(!ui()->menuHelp->isTearOffEnabled());
}

void TestForm::consoleDock()
{
    QDockWidget* dock = ui()->consoleDockWidget;
    QCOMPARE(dock->parent(), window_.get());
    QCOMPARE(window_->dockWidgetArea(dock), Qt::BottomDockWidgetArea);
    // With the bottom as the sole permitted area, the movable and floatable features below let the
    // user pull the dock off into a window of its own but dock it again at the bottom alone.
    QCOMPARE(dock->allowedAreas(), Qt::BottomDockWidgetArea);
    for (Qt::DockWidgetArea area : {Qt::LeftDockWidgetArea, Qt::RightDockWidgetArea, Qt::TopDockWidgetArea})
        QVERIFY(!dock->isAreaAllowed(area));
    QCOMPARE(dock->features(), QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                                   QDockWidget::DockWidgetFloatable);
    QVERIFY(!dock->isFloating());
    QCOMPARE(dock->windowTitle(), QStringLiteral("Console"));
    QCOMPARE(dock->minimumSize(), QSize(97, 96));
    QCOMPARE(dock->maximumSize(), QSize(524287, 524287));
    QCOMPARE(dock->sizePolicy(), QSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding));
    QCOMPARE(dock->widget(), ui()->consoleDockWidgetContents);
    QCOMPARE(ui()->consoleList->parent(), ui()->consoleDockWidgetContents);
}

// Every object of tab 0, the frame and tabs 2 to 4, in creation order: one object per
// name, its class and its parent. (Qt reorders children when widgets are raised, so the
// order itself shows in the tab, splitter and layout orders checked below.)
void TestForm::objects_data()
{
    // The object's own name is the row tag, so it has to be unique among the rows and within the
    // window. The parent is given by name too, which is why each parent that appears here needs an
    // object name.
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("parentName");
    // QTabWidget puts its pages into an inner stacked widget that Qt names
    // qt_tabwidget_stackedwidget, so that is a page's parent and not the tab widget. Both tab
    // widgets have one, so the name cannot have a row of its own. A nested layout has the outer
    // layout as parent, as verticalLayout_15 has verticalLayout_18, but widgets placed in it
    // belong to the widget that holds the outermost layout, as line belongs to layoutWidget.
    const char* const rows[][3] = {
        {"centralWidget", "QWidget", "MainWindow"},
        {"gridLayout_29", "QGridLayout", "centralWidget"},
        {"tabWidget", "QTabWidget", "centralWidget"},
        {"tabSkinnedMesh", "QWidget", "qt_tabwidget_stackedwidget"},
        {"gridLayout_12", "QGridLayout", "tabSkinnedMesh"},
        {"splitter_5", "QSplitter", "tabSkinnedMesh"},
        {"splitter_4", "QSplitter", "splitter_5"},
        {"layoutWidget", "QWidget", "splitter_4"},
        {"verticalLayout_18", "QVBoxLayout", "layoutWidget"},
        {"verticalLayout_15", "QVBoxLayout", "verticalLayout_18"},
        {"line", "QFrame", "layoutWidget"},
        {"skinnedToolbarContainer", "QWidget", "layoutWidget"},
        {"splitter_3", "QSplitter", "layoutWidget"},
        {"treeWidgetFolder", "VTTreeView", "splitter_3"},
        {"treeWidget", "VTTreeView", "splitter_3"},
        {"layoutWidget1", "QWidget", "splitter_4"},
        {"verticalLayout_17", "QVBoxLayout", "layoutWidget1"},
        {"verticalLayout_16", "QVBoxLayout", "verticalLayout_17"},
        {"line_2", "QFrame", "layoutWidget1"},
        {"animToolbarContainer", "QWidget", "layoutWidget1"},
        {"splitter", "QSplitter", "layoutWidget1"},
        {"animTreeWidgetFolder", "VTTreeView", "splitter"},
        {"animTreeWidget", "VTTreeView", "splitter"},
        {"layoutWidget2", "QWidget", "splitter_5"},
        {"verticalLayout_14", "QVBoxLayout", "layoutWidget2"},
        {"openGLWidget", "VTOpenGLWidget", "layoutWidget2"},
        {"AnimTrackFrame", "QFrame", "layoutWidget2"},
        {"gridLayout_13", "QGridLayout", "AnimTrackFrame"},
        {"verticalLayout_19", "QVBoxLayout", "gridLayout_13"},
        {"horizontalLayout", "QHBoxLayout", "verticalLayout_19"},
        {"btnAnimTrackPlay", "QPushButton", "AnimTrackFrame"},
        {"btnAnimTrackStop", "QPushButton", "AnimTrackFrame"},
        {"btnAnimTrackLoop", "QPushButton", "AnimTrackFrame"},
        {"btnAnimTrackPose", "QPushButton", "AnimTrackFrame"},
        {"sliderAnimTrack", "QSlider", "AnimTrackFrame"},
        {"lblAnimTrackFrames", "QLabel", "AnimTrackFrame"},
        {"stackedWidget", "QStackedWidget", "splitter_5"},
        {"skinnedAnimToolbarContainer", "QWidget", "tabSkinnedMesh"},
        {"tabDatabase", "QWidget", "qt_tabwidget_stackedwidget"},
        {"gridLayout_16", "QGridLayout", "tabDatabase"},
        {"tabWidget_2", "QTabWidget", "tabDatabase"},
        {"tabDBParticles", "QWidget", "qt_tabwidget_stackedwidget"},
        {"gridLayout_3", "QGridLayout", "tabDBParticles"},
        {"particlesTable", "QTableWidget", "tabDBParticles"},
        {"tabDBSounds", "QWidget", "qt_tabwidget_stackedwidget"},
        {"gridLayout_22", "QGridLayout", "tabDBSounds"},
        {"soundsTable", "QTableWidget", "tabDBSounds"},
        {"tabDBActors", "QWidget", "qt_tabwidget_stackedwidget"},
        {"gridLayout_18", "QGridLayout", "tabDBActors"},
        {"actorsTable", "QTableWidget", "tabDBActors"},
        {"tabDBVoices", "QWidget", "qt_tabwidget_stackedwidget"},
        {"gridLayout_24", "QGridLayout", "tabDBVoices"},
        {"voicesTable", "QTableWidget", "tabDBVoices"},
        {"tabDBAnimations", "QWidget", "qt_tabwidget_stackedwidget"},
        {"gridLayout_23", "QGridLayout", "tabDBAnimations"},
        {"animTable", "QTableWidget", "tabDBAnimations"},
        {"tabDBImpacts", "QWidget", "qt_tabwidget_stackedwidget"},
        {"gridLayout_25", "QGridLayout", "tabDBImpacts"},
        {"impactTable", "QTableWidget", "tabDBImpacts"},
        {"tabTuts", "QWidget", "qt_tabwidget_stackedwidget"},
        {"layoutWidget_2", "QWidget", "tabTuts"},
        {"verticalLayout_3", "QVBoxLayout", "layoutWidget_2"},
        {"label_4", "QLabel", "layoutWidget_2"},
        {"verticalLayout_10", "QVBoxLayout", "verticalLayout_3"},
        {"label_7", "QLabel", "layoutWidget_2"},
        {"label_17", "QLabel", "layoutWidget_2"},
        {"layoutWidget3", "QWidget", "tabTuts"},
        {"verticalLayout_2", "QVBoxLayout", "layoutWidget3"},
        {"label_5", "QLabel", "layoutWidget3"},
        {"verticalLayout_12", "QVBoxLayout", "verticalLayout_2"},
        {"label_24", "QLabel", "layoutWidget3"},
        {"label_15", "QLabel", "layoutWidget3"},
        {"layoutWidget4", "QWidget", "tabTuts"},
        {"verticalLayout", "QVBoxLayout", "layoutWidget4"},
        {"label_2", "QLabel", "layoutWidget4"},
        {"verticalLayout_11", "QVBoxLayout", "verticalLayout"},
        {"label_21", "QLabel", "layoutWidget4"},
        {"label_23", "QLabel", "layoutWidget4"},
        {"tabCom", "QWidget", "qt_tabwidget_stackedwidget"},
        {"layoutWidget5", "QWidget", "tabCom"},
        {"verticalLayout_4", "QVBoxLayout", "layoutWidget5"},
        {"label_8", "QLabel", "layoutWidget5"},
        {"label_10", "QLabel", "layoutWidget5"},
        {"layoutWidget_3", "QWidget", "tabCom"},
        {"verticalLayout_5", "QVBoxLayout", "layoutWidget_3"},
        {"label_16", "QLabel", "layoutWidget_3"},
        {"label_11", "QLabel", "layoutWidget_3"},
        {"layoutWidget_7", "QWidget", "tabCom"},
        {"verticalLayout_9", "QVBoxLayout", "layoutWidget_7"},
        {"label_22", "QLabel", "layoutWidget_7"},
        {"label_14", "QLabel", "layoutWidget_7"},
        {"layoutWidget_4", "QWidget", "tabCom"},
        {"verticalLayout_6", "QVBoxLayout", "layoutWidget_4"},
        {"label_18", "QLabel", "layoutWidget_4"},
        {"label_13", "QLabel", "layoutWidget_4"},
        {"layoutWidget_5", "QWidget", "tabCom"},
        {"verticalLayout_7", "QVBoxLayout", "layoutWidget_5"},
        {"label_19", "QLabel", "layoutWidget_5"},
        {"label_12", "QLabel", "layoutWidget_5"},
        {"layoutWidget_6", "QWidget", "tabCom"},
        {"verticalLayout_8", "QVBoxLayout", "layoutWidget_6"},
        {"label_20", "QLabel", "layoutWidget_6"},
        {"label_9", "QLabel", "layoutWidget_6"},
        {"menuBar", "QMenuBar", "MainWindow"},
        {"menuFile", "QMenu", "menuBar"},
        {"menuHelp", "QMenu", "menuBar"},
        {"menuSettings", "QMenu", "menuBar"},
        {"menuWindow", "QMenu", "menuBar"},
        {"statusBar", "QStatusBar", "MainWindow"},
        {"consoleDockWidget", "QDockWidget", "MainWindow"},
        {"consoleDockWidgetContents", "QWidget", "consoleDockWidget"},
        {"gridLayout_17", "QGridLayout", "consoleDockWidgetContents"},
        {"consoleList", "QListWidget", "consoleDockWidgetContents"},
    };
    for (const auto& row : rows)
        QTest::newRow(row[0]) << row[1] << row[2];
}

void TestForm::objects()
{
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    QFETCH(QString, className);
    QFETCH(QString, parentName);
    // findChildren is used and not findChild, which would return the first match and hide a second
    // object with the same name.
    const QList<QObject*> found = window_->findChildren<QObject*>(name);
    QCOMPARE(found.size(), 1); // one object per name
    QObject* object = found.first();
    // The class name must match exactly; a derived class does not pass for its base. A plain
    // QTreeWidget in the place of a VTTreeView is caught here, where a qobject_cast to QTreeWidget
    // would accept either.
    QCOMPARE(QString::fromLatin1(object->metaObject()->className()), className);
    QVERIFY(object->parent());
    QCOMPARE(object->parent()->objectName(), parentName);
}

// Settings of single objects, read through Qt's property system.
void TestForm::properties_data()
{
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("expected");
    const QSizePolicy toolbarStrip(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The stretch factors are part of a size policy's equality, so they have to be set here as
    // well. The viewport and the track frame both expect a horizontal stretch of 1, and a policy
    // with the same two directions but a stretch of 0 would not match.
    QSizePolicy viewport(QSizePolicy::Preferred, QSizePolicy::MinimumExpanding);
    viewport.setHorizontalStretch(1);
    QSizePolicy trackFrame(QSizePolicy::Expanding, QSizePolicy::Fixed);
    trackFrame.setHorizontalStretch(1);
    // Enum values are stored as int on purpose: properties() picks its way of comparing by the
    // type of the expected value. Booleans, sizes and policies stay in their own types and are
    // compared as they are.
    const struct
    {
        const char* object;
        const char* property;
        QVariant expected;
    } rows[] = {
        {"splitter_5", "orientation", int(Qt::Horizontal)},
        {"splitter_4", "orientation", int(Qt::Vertical)},
        {"splitter_3", "orientation", int(Qt::Horizontal)},
        {"splitter", "orientation", int(Qt::Horizontal)},
        {"line", "frameShape", int(QFrame::HLine)},
        {"line", "frameShadow", int(QFrame::Sunken)},
        {"line_2", "frameShape", int(QFrame::HLine)},
        {"line_2", "frameShadow", int(QFrame::Sunken)},
        {"skinnedToolbarContainer", "sizePolicy", toolbarStrip},
        {"skinnedToolbarContainer", "minimumSize", QSize(0, 34)},
        {"animToolbarContainer", "sizePolicy", toolbarStrip},
        {"animToolbarContainer", "minimumSize", QSize(0, 34)},
        {"skinnedAnimToolbarContainer", "sizePolicy", toolbarStrip},
        {"skinnedAnimToolbarContainer", "minimumSize", QSize(0, 34)},
        {"openGLWidget", "sizePolicy", viewport},
        {"openGLWidget", "minimumSize", QSize(0, 0)},
        {"openGLWidget", "focusPolicy", int(Qt::WheelFocus)},
        {"AnimTrackFrame", "sizePolicy", trackFrame},
        {"AnimTrackFrame", "minimumSize", QSize(0, 64)},
        {"AnimTrackFrame", "frameShape", int(QFrame::StyledPanel)},
        {"AnimTrackFrame", "frameShadow", int(QFrame::Raised)},
        {"sliderAnimTrack", "orientation", int(Qt::Horizontal)},
        {"sliderAnimTrack", "singleStep", 1},
        {"sliderAnimTrack", "pageStep", 10},
        {"sliderAnimTrack", "tickPosition", int(QSlider::TicksBelow)},
        {"sliderAnimTrack", "minimum", 0},
        {"sliderAnimTrack", "maximum", 99},
        {"stackedWidget", "minimumSize", QSize(250, 0)},
        {"stackedWidget", "frameShape", int(QFrame::StyledPanel)},
        {"stackedWidget", "frameShadow", int(QFrame::Sunken)},
        {"btnAnimTrackLoop", "checkable", true},
        {"btnAnimTrackPlay", "checkable", false},
        {"consoleList", "sizePolicy", QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding)},
        {"consoleList", "frameShape", int(QFrame::NoFrame)},
        {"consoleList", "alternatingRowColors", true},
        {"consoleList", "selectionMode", int(QAbstractItemView::SingleSelection)},
        {"consoleList", "sortingEnabled", false},
    };
    // One object has several rows, so the tag joins both names, as in "splitter_5.orientation",
    // and the object name travels in a column of its own. This differs from the other tables,
    // where the tag alone is the lookup key.
    for (const auto& row : rows)
        QTest::addRow("%s.%s", row.object, row.property)
            << QString::fromLatin1(row.object) << QByteArray(row.property) << row.expected;

    // The four trees, which differ only in selection mode.
    const std::pair<const char*, int> trees[] = {
        {"treeWidgetFolder", QAbstractItemView::SingleSelection},
        {"treeWidget", QAbstractItemView::ExtendedSelection},
        {"animTreeWidgetFolder", QAbstractItemView::SingleSelection},
        {"animTreeWidget", QAbstractItemView::ExtendedSelection},
    };
    for (const auto& [tree, selectionMode] : trees) {
        // Twelve properties for each of the four trees give 48 rows, such as
        // "treeWidget.animated". The selection mode comes from the outer table, and the remaining
        // values are the same for the four.
        const std::pair<const char*, QVariant> shared[] = {
            {"selectionMode", selectionMode},
            {"sizePolicy", QSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding)},
            {"minimumSize", QSize(32, 0)},
            {"autoFillBackground", false},
            {"frameShape", int(QFrame::StyledPanel)},
            {"tabKeyNavigation", true},
            {"selectionBehavior", int(QAbstractItemView::SelectRows)},
            {"textElideMode", int(Qt::ElideRight)},
            {"sortingEnabled", false},
            {"animated", true},
            {"columnCount", 1},
            // Hidden by the form; the constructor shows the header again.
            {"headerHidden", false},
        };
        for (const auto& [property, expected] : shared)
            QTest::addRow("%s.%s", tree, property) << QString::fromLatin1(tree) << QByteArray(property) << expected;
    }

    // The track buttons.
    for (const char* button : {"btnAnimTrackPlay", "btnAnimTrackStop", "btnAnimTrackLoop", "btnAnimTrackPose"}) {
        // The buttons show an icon and no text, so their text is expected to be empty; what each
        // one does is told by its tool tip, which texts() checks. Whether a button is checkable is
        // left to the table above, because Loop differs from Play there.
        const std::pair<const char*, QVariant> shared[] = {
            {"sizePolicy", QSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed)},
            {"autoFillBackground", false},
            {"styleSheet", QString()},
            {"iconSize", QSize(24, 24)},
            {"flat", false},
            {"checked", false},
            {"text", QString()},
        };
        for (const auto& [property, expected] : shared)
            QTest::addRow("%s.%s", button, property) << QString::fromLatin1(button) << QByteArray(property) << expected;
    }
}

void TestForm::properties()
{
    QFETCH(QString, objectName);
    QFETCH(QByteArray, property);
    QFETCH(QVariant, expected);
    QObject* target = object(objectName);
    QVERIFY2(target, qPrintable(objectName));
    const QVariant actual = target->property(property.constData());
    // Reading a property that the object does not have gives an invalid QVariant, so a misspelt
    // name in the table is reported here under that name and not as a puzzling difference in
    // values.
    QVERIFY2(actual.isValid(), property.constData());
    // A property such as orientation arrives as Qt::Orientation while the table holds a plain int,
    // so both sides are reduced to numbers. Ordinary integers such as pageStep take this path too.
    // Booleans have a type of their own and go to the direct comparison.
    if (expected.userType() == QMetaType::Int)
        QCOMPARE(actual.toInt(), expected.toInt()); // enums come back as their own types
    else
        QCOMPARE(actual, expected);
}

void TestForm::layouts_data()
{
    QTest::addColumn<int>("spacing");
    QTest::addColumn<int>("horizontalSpacing"); // -1: not a grid
    // A column type has to be known to Qt's meta-type system, which the declaration of QMargins at
    // the head of the file sees to.
    QTest::addColumn<QMargins>("margins");
    QTest::addColumn<int>("sizeConstraint");
    // Nested layouts without margins of their own report 0 (the style's default).
    const QMargins none(0, 0, 0, 0);
    const int standard = QLayout::SetDefaultConstraint;
    QTest::newRow("gridLayout_29") << 6 << 6 << none << standard;
    QTest::newRow("gridLayout_12") << 6 << 6 << none << standard;
    QTest::newRow("verticalLayout_18") << 2 << -1 << none << standard;
    QTest::newRow("verticalLayout_15") << 0 << -1 << none << standard;
    QTest::newRow("verticalLayout_17") << 2 << -1 << none << standard;
    QTest::newRow("verticalLayout_16") << 0 << -1 << none << standard;
    QTest::newRow("verticalLayout_14") << 0 << -1 << none << standard;
    QTest::newRow("gridLayout_13") << 6 << 6 << none << standard;
    QTest::newRow("verticalLayout_19") << 6 << -1 << none << standard;
    // The arguments are left, top, right and bottom, so this row of buttons keeps 6 pixels free at
    // its right end, after the slider. It is the one layout in the table with a margin.
    QTest::newRow("horizontalLayout") << 6 << -1 << QMargins(0, 0, 6, 0) << standard;
    QTest::newRow("gridLayout_16") << 6 << 6 << none << standard;
    for (const char* grid : {"gridLayout_3", "gridLayout_22", "gridLayout_18", "gridLayout_24", "gridLayout_23", "gridLayout_25"})
        QTest::newRow(grid) << 6 << 6 << none << standard;
    for (const char* column : {"verticalLayout_3", "verticalLayout_2", "verticalLayout", "verticalLayout_4",
                               "verticalLayout_5", "verticalLayout_9", "verticalLayout_6", "verticalLayout_7",
                               "verticalLayout_8"})
        QTest::newRow(column) << 6 << -1 << none << standard;
    for (const char* captions : {"verticalLayout_10", "verticalLayout_12", "verticalLayout_11"})
        QTest::newRow(captions) << 0 << -1 << none << standard;
    QTest::newRow("gridLayout_17") << 0 << 0 << none << standard;
}

void TestForm::layouts()
{
    QFETCH(int, spacing);
    QFETCH(int, horizontalSpacing);
    QFETCH(QMargins, margins);
    QFETCH(int, sizeConstraint);
    // The search finds nested layouts as well, since a layout added to another becomes its child
    // object.
    auto* layout = window_->findChild<QLayout*>(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(layout);
    QCOMPARE(layout->spacing(), spacing);
    // For a grid, spacing() returns a value only if the horizontal and vertical spacings are
    // equal, and -1 otherwise. The check above together with this one therefore fixes both: 6 and
    // 6 mean that the vertical spacing is 6 as well.
    if (horizontalSpacing >= 0) {
        auto* grid = qobject_cast<QGridLayout*>(layout);
        QVERIFY(grid);
        QCOMPARE(grid->horizontalSpacing(), horizontalSpacing);
    }
    QCOMPARE(layout->contentsMargins(), margins);
    QCOMPARE(int(layout->sizeConstraint()), sizeConstraint);
}

void TestForm::texts_data()
{
    // The one text column means something different for each kind of object: a header caption for
    // trees, a tool tip for buttons and the shown text for labels. The test tells them apart by
    // class, so the rows need not say which is meant.
    QTest::addColumn<QString>("text");
    // The explorers' headers name their folders once the window is up; none is set here,
    // and QDir names the empty folder ".".
    QTest::newRow("treeWidgetFolder") << ".";
    QTest::newRow("treeWidget") << "Skinned Mesh";
    QTest::newRow("animTreeWidgetFolder") << ".";
    QTest::newRow("animTreeWidget") << "Animation";
    QTest::newRow("btnAnimTrackPlay") << "Play";
    QTest::newRow("btnAnimTrackStop") << "Stop";
    QTest::newRow("btnAnimTrackLoop") << "Force Loop beginning to end";
    QTest::newRow("btnAnimTrackPose") << "Initial Pose";
    QTest::newRow("lblAnimTrackFrames") << "Frame: 999 / 999";
    QTest::newRow("label_24") << "Particle Visuals";
    QTest::newRow("label_21") << "How to use Vantorel Videos";
    QTest::newRow("label_23") << "Coming soon (After v1.0)";
}

// Tree header texts, button tooltips and label texts.
void TestForm::texts()
{
    QFETCH(QString, text);
    QObject* target = object(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(target);
    // VTTreeView derives from QTreeWidget, so the cast accepts the form's trees. The last branch
    // takes whatever is neither tree nor push button to be a label and uses the cast result
    // unchecked, so a row may name objects of these three kinds and no others.
    if (auto* tree = qobject_cast<QTreeWidget*>(target)) {
        QCOMPARE(tree->headerItem()->text(0), text);
        // Hidden by the form; the constructor shows the header again.
        QVERIFY(!tree->isHeaderHidden());
        QVERIFY(!tree->header()->cascadingSectionResizes());
        QVERIFY(tree->header()->highlightSections());
        QCOMPARE(tree->header()->minimumSectionSize(), 100);
        QCOMPARE(tree->header()->property("showSortIndicator"), QVariant(false));
        QVERIFY(tree->header()->stretchLastSection());
    } else if (auto* button = qobject_cast<QPushButton*>(target)) {
        QCOMPARE(button->toolTip(), text);
        // The tool tip check says nothing about the picture. A null pixmap here would mean that
        // the button's icon has no image to draw.
        QVERIFY(!button->icon().pixmap(24).isNull());
    } else {
        QCOMPARE(qobject_cast<QLabel*>(target)->text(), text);
    }
}

void TestForm::propertyStackAndTabs()
{
    // Name and caption are joined so that one comparison covers the order of the pages, their
    // number and their captions.
    QStringList tabs;
    for (int i = 0; i < ui()->tabWidget->count(); ++i)
        tabs.append(ui()->tabWidget->widget(i)->objectName() + QLatin1Char(':') + ui()->tabWidget->tabText(i));
    QCOMPARE(tabs, (QStringList{"tabSkinnedMesh:Skinned Mesh And Animation", "tabStaticMesh:Static Mesh",
                                "tabDatabase:Database", "tabTuts:Tutorials", "tabCom:Communities"}));
    QCOMPARE(ui()->tabWidget->currentIndex(), 0);
    QCOMPARE(ui()->gridLayout_29->itemAtPosition(0, 0)->widget(), ui()->tabWidget);

    // Each page in a scroll area of its own.
    QStringList pages;
    for (int i = 0; i < ui()->stackedWidget->count(); ++i)
        pages.append(qobject_cast<QScrollArea*>(ui()->stackedWidget->widget(i))->widget()->objectName());
    // The position in this list is the page's index in the stack: Empty is 0, SkinnedMesh is 1 and
    // animPageAnim is 8. Code that selects a page by number depends on this order, so a new page
    // put in the middle would shift the ones after it.
    QCOMPARE(pages, (QStringList{"Empty", "SkinnedMesh", "ChildNodeIndex", "HotPoint", "Node", "Surface",
                                 "TriangleIndex", "Vertex", "animPageAnim", "animPageBlock", "animPageNode",
                                 "animPageFrame", "animPageTranslation", "animPageRotation", "animPageAction"}));
    // The form ends on page 1; the constructor then shows the empty page.
    QCOMPARE(ui()->stackedWidget->currentIndex(), 0);

    // Splitter children are checked by index because the index decides the place on screen: in the
    // horizontal splitter_5 the trees come first, the viewport with its track frame second and the
    // property stack third.
    QCOMPARE(ui()->splitter_5->count(), 3);
    QCOMPARE(ui()->splitter_5->widget(0), ui()->splitter_4);
    QCOMPARE(ui()->splitter_5->widget(1), ui()->layoutWidget2);
    QCOMPARE(ui()->splitter_5->widget(2), ui()->stackedWidget);
    QCOMPARE(ui()->splitter_4->widget(0), ui()->layoutWidget);
    QCOMPARE(ui()->splitter_4->widget(1), ui()->layoutWidget1);
    QCOMPARE(ui()->splitter_3->widget(0), static_cast<QWidget*>(ui()->treeWidgetFolder));
    QCOMPARE(ui()->splitter_3->widget(1), static_cast<QWidget*>(ui()->treeWidget));
    QCOMPARE(ui()->splitter->widget(0), static_cast<QWidget*>(ui()->animTreeWidgetFolder));
    QCOMPARE(ui()->splitter->widget(1), static_cast<QWidget*>(ui()->animTreeWidget));
    QCOMPARE(ui()->gridLayout_12->itemAtPosition(0, 0)->widget(), ui()->skinnedAnimToolbarContainer);
    QCOMPARE(ui()->gridLayout_12->itemAtPosition(1, 0)->widget(), ui()->splitter_5);

    // Box layouts hold their items in the stated order.
    auto items = [](QLayout* layout) {
        QStringList names;
        for (int i = 0; i < layout->count(); ++i) {
            // An item is taken to be a widget or a nested layout. A spacer is neither, so
            // item->layout() would be null for it; the layouts passed to this function must hold
            // no spacers.
            QLayoutItem* item = layout->itemAt(i);
            names.append(item->widget() ? item->widget()->objectName() : item->layout()->objectName());
        }
        return names;
    };
    QCOMPARE(items(ui()->verticalLayout_18), (QStringList{"verticalLayout_15", "splitter_3"}));
    QCOMPARE(items(ui()->verticalLayout_15), (QStringList{"line", "skinnedToolbarContainer"}));
    QCOMPARE(items(ui()->verticalLayout_17), (QStringList{"verticalLayout_16", "splitter"}));
    QCOMPARE(items(ui()->verticalLayout_16), (QStringList{"line_2", "animToolbarContainer"}));
    QCOMPARE(items(ui()->verticalLayout_14), (QStringList{"openGLWidget", "AnimTrackFrame"}));
    QCOMPARE(items(ui()->gridLayout_13), (QStringList{"verticalLayout_19"}));
    QCOMPARE(items(ui()->verticalLayout_19), (QStringList{"horizontalLayout", "lblAnimTrackFrames"}));
    QCOMPARE(items(ui()->horizontalLayout), (QStringList{"btnAnimTrackPlay", "btnAnimTrackStop", "btnAnimTrackLoop",
                                                         "btnAnimTrackPose", "sliderAnimTrack"}));
    QCOMPARE(items(ui()->verticalLayout_3), (QStringList{"label_4", "verticalLayout_10"}));
    QCOMPARE(items(ui()->verticalLayout_10), (QStringList{"label_7", "label_17"}));
    QCOMPARE(items(ui()->verticalLayout_4), (QStringList{"label_8", "label_10"}));
    QCOMPARE(items(ui()->gridLayout_17), (QStringList{"consoleList"}));
}

// Holding the button and moving over further rows must not extend the selection: a
// plain QTreeWidget shows what VTTreeView prevents.
void TestForm::treeSelectionIsNotExtendedByDragging_data()
{
    // The second row runs the same gesture on Qt's own class. It shows that the simulated drag
    // does extend a selection, so the count of 1 for VTTreeView comes from that class and not from
    // events that had no effect.
    QTest::addColumn<bool>("isVTTreeView");
    QTest::addColumn<int>("selectedAfterDrag");
    QTest::newRow("VTTreeView") << true << 1;
    QTest::newRow("QTreeWidget, for contrast") << false << 3;
}

void TestForm::treeSelectionIsNotExtendedByDragging()
{
    QFETCH(bool, isVTTreeView);
    QFETCH(int, selectedAfterDrag);
    // Both kinds are held as QTreeWidget, so the steps below are the same for either. The tree has
    // no parent, so the unique_ptr is its owner and also frees the items.
    std::unique_ptr<QTreeWidget> tree(isVTTreeView ? new VTTreeView(nullptr) : new QTreeWidget());
    // The mode has to allow several rows, or a drag could not extend the selection in either class
    // and the test would prove nothing. It is also the mode that properties_data() expects of
    // treeWidget and animTreeWidget.
    tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    for (int i = 0; i < 5; ++i)
        tree->addTopLevelItem(new QTreeWidgetItem(QStringList{QStringLiteral("row %1").arg(i)}));
    tree->resize(200, 200);
    tree->show();
    // Positions of rows are known once the tree is laid out on screen, so the test waits for the
    // window before it computes a click point.
    QVERIFY(QTest::qWaitForWindowExposed(tree.get()));
    // The viewport is the widget that receives mouse input in an item view, and visualItemRect
    // answers in its coordinates, so the events are sent there and not to the tree.
    QWidget* viewport = tree->viewport();
    auto centre = [&](int row) { return tree->visualItemRect(tree->topLevelItem(row)).center(); };

    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, centre(0));
    for (int row : {1, 2}) {
        // The event is built by hand so that it says the left button is held: no button caused the
        // move, but Qt::LeftButton is among those pressed. Without that the view would see a plain
        // hover and neither class would extend the selection.
        QMouseEvent move(QEvent::MouseMove, centre(row), viewport->mapToGlobal(centre(row)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
    }
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, centre(2));
    // The press on row 0 selects it and the moves pass over rows 1 and 2. QTreeWidget ends with
    // rows 0 to 2 selected, which is 3, and VTTreeView keeps row 0 alone, which is 1.
    QCOMPARE(tree->selectedItems().size(), selectedAfterDrag);

    // Ctrl and Shift clicks select several rows as usual.
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, centre(0));
    // The plain click before this reduces the selection to row 0, and the Ctrl click adds row 3,
    // which makes 2.
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::ControlModifier, centre(3));
    QCOMPARE(tree->selectedItems().size(), 2);
    // This click drops the former selection and makes row 1 the anchor. The Shift click on row 4
    // then selects rows 1 to 4, which makes 4.
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, centre(1));
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::ShiftModifier, centre(4));
    QCOMPARE(tree->selectedItems().size(), 4);
}

void TestForm::databaseTables_data()
{
    // The rows follow the order of the inner tabs, because databaseTables() counts the tab index
    // along with them. The tag is the table's object name.
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("tabText");
    QTest::newRow("particlesTable") << "tabDBParticles" << "Particles";
    QTest::newRow("soundsTable") << "tabDBSounds" << "Sounds";
    QTest::newRow("actorsTable") << "tabDBActors" << "Actors";
    QTest::newRow("voicesTable") << "tabDBVoices" << "Voices";
    QTest::newRow("animTable") << "tabDBAnimations" << "Animations";
    QTest::newRow("impactTable") << "tabDBImpacts" << "Impact Types";
}

void TestForm::databaseTables()
{
    QFETCH(QString, page);
    // Serves twice: as the caption to expect and, in lower case, as the name of the database file,
    // so "Particles" leads to particles.txt. "Impact Types" does not follow the pattern and is
    // mapped to impacts.txt by hand.
    QFETCH(QString, tabText);
    // Static for the same reason as the counter in actions(): it has to last from one row to the
    // next. particlesTable sets it back to 0, and impactTable is reached at 5.
    static int index = 0;
    if (QTest::currentDataTag() == QByteArrayLiteral("particlesTable"))
        index = 0;
    auto* table = window_->findChild<QTableWidget*>(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(table);
    QCOMPARE(ui()->tabWidget_2->widget(index)->objectName(), page);
    QCOMPARE(ui()->tabWidget_2->tabText(index), tabText);
    ++index;
    QCOMPARE(ui()->tabWidget_2->count(), 6);
    QCOMPARE(ui()->tabWidget_2->currentIndex(), 0);
    QCOMPARE(table->parentWidget()->objectName(), page);

    QCOMPARE(table->columnCount(), 2);
    // The constructor fills the table from its database, one row per line.
    const QByteArray database = vt::test::ReadAll(QStringLiteral(":/databases/%1.txt")
                                                      .arg(tabText == QLatin1String("Impact Types")
                                                               ? QStringLiteral("impacts")
                                                               : tabText.toLower()));
    // The last line has no line end, so the number of lines is one more than the number of
    // newlines: the ten impact types have nine newlines and give 9 + 1 = 10 rows. An empty file
    // has to be treated apart, or it would count as one row.
    QCOMPARE(table->rowCount(), database.isEmpty() ? 0 : database.count('\n') + 1);
    QCOMPARE(table->horizontalHeaderItem(0)->text(), QStringLiteral("ID"));
    QCOMPARE(table->horizontalHeaderItem(1)->text(), QStringLiteral("Description"));
    QVERIFY(table->isEnabled());
    QCOMPARE(table->frameShape(), QFrame::NoFrame);
    QVERIFY(table->alternatingRowColors());
    QCOMPARE(table->selectionMode(), QAbstractItemView::SingleSelection);
    QCOMPARE(table->selectionBehavior(), QAbstractItemView::SelectItems);
    QVERIFY(table->showGrid());
    QVERIFY(table->isSortingEnabled());
    QVERIFY(table->wordWrap());
    QVERIFY(table->isCornerButtonEnabled());
    QHeaderView* header = table->horizontalHeader();
    // Hidden by the form; the constructor shows it again.
    QVERIFY(!header->isHidden());
    QVERIFY(header->cascadingSectionResizes());
    QCOMPARE(header->defaultSectionSize(), 64);
    QCOMPARE(header->property("showSortIndicator"), QVariant(true));
    QVERIFY(header->stretchLastSection());
    QVERIFY(table->verticalHeader()->isHidden());

    // Selecting a cell selects that cell alone, never its row.
    table->setSortingEnabled(false);
    // Sorting is switched off first because a sorted table may move a row as soon as one of its
    // cells is set, and the next cell would then land in another row. The table owns the items it
    // is given. Its former contents are lost here, so later tests must not rely on them.
    table->setRowCount(2);
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 2; ++column)
            table->setItem(row, column, new QTableWidgetItem(QStringLiteral("%1,%2").arg(row).arg(column)));
    // The first call puts the selection on another cell, so the second has something to replace. A
    // single selected item reading "1,0" shows that the old cell was dropped and that the
    // neighbour in row 1 did not join.
    table->setCurrentCell(0, 1);
    table->setCurrentCell(1, 0, QItemSelectionModel::SelectCurrent);
    QCOMPARE(table->selectedItems().size(), 1);
    QCOMPARE(table->selectedItems().first()->text(), QStringLiteral("1,0"));
}

void TestForm::pictures()
{
    // The expected policy includes a stretch of 1 in both directions, since that is part of the
    // comparison. It is used both ways below: labels marked false must not have this policy.
    QSizePolicy expanding(QSizePolicy::Expanding, QSizePolicy::Expanding);
    expanding.setHorizontalStretch(1);
    expanding.setVerticalStretch(1);
    // label_5 alone of the tutorial pictures, and every community picture, expand.
    const std::pair<const char*, bool> pictures[] = {
        {"label_4", false}, {"label_5", true}, {"label_2", false}, {"label_8", true}, {"label_16", true},
        {"label_22", true}, {"label_18", true}, {"label_19", true}, {"label_20", true},
    };
    for (const auto& [name, expands] : pictures) {
        auto* label = window_->findChild<QLabel*>(QString::fromLatin1(name));
        QVERIFY2(label, name);
        QCOMPARE(label->minimumSize(), QSize(320, 180));
        QCOMPARE(label->maximumSize(), QSize(320, 180));
        QVERIFY(label->hasScaledContents());
        QCOMPARE(label->alignment(), Qt::AlignCenter);
        QCOMPARE(label->text(), QString());
        // ReturnByValue picks the overload that returns a pixmap and not a pointer to one. A label
        // without a picture returns a null pixmap of size 0 by 0, so a resource that failed to
        // load is caught here as well.
        QCOMPARE(label->pixmap(Qt::ReturnByValue).size(), QSize(320, 180));
        QCOMPARE(label->sizePolicy() == expanding, expands);
    }
    // These are fixed positions in pixels. On the communities page three columns start at 10, 340
    // and 670: the first ends at 10 + 322 = 332, leaving 8 before the next. The rows start at 10
    // and 220, and the upper one ends at 10 + 201 = 211.
    const std::pair<QWidget*, QRect> columns[] = {
        {ui()->layoutWidget_2, QRect(10, 230, 322, 228)}, {ui()->layoutWidget3, QRect(340, 10, 331, 216)},
        {ui()->layoutWidget4, QRect(10, 10, 322, 216)},   {ui()->layoutWidget5, QRect(10, 10, 322, 201)},
        {ui()->layoutWidget_3, QRect(340, 10, 322, 201)}, {ui()->layoutWidget_7, QRect(670, 220, 322, 201)},
        {ui()->layoutWidget_4, QRect(10, 220, 322, 201)}, {ui()->layoutWidget_5, QRect(340, 220, 322, 201)},
        {ui()->layoutWidget_6, QRect(670, 10, 322, 201)},
    };
    for (const auto& [column, geometry] : columns)
        QCOMPARE(column->geometry(), geometry);
    // The rectangles above hold because neither page has a layout; one would move and resize these
    // columns to fit the page.
    QVERIFY(!ui()->tabTuts->layout() && !ui()->tabCom->layout());
}

void TestForm::captions()
{
    // Plain captions, link captions that open the browser, and one link caption without a link.
    for (QLabel* plain : {ui()->label_7, ui()->label_24, ui()->label_21}) {
        // Plain text is set explicitly, so such a caption is shown letter for letter and markup in
        // it would not be interpreted.
        QCOMPARE(plain->textFormat(), Qt::PlainText);
        QVERIFY(!plain->text().isEmpty());
    }
    // Captures the link target and then the shown text. The anchors at both ends mean that the
    // caption is this one link and nothing else, and both parts have to begin with https.
    const QRegularExpression anchor(QStringLiteral("^<a href=\"(https://[^\"]+)\">(https://[^<]+)</a>$"));
    for (QLabel* link : {ui()->label_17, ui()->label_15, ui()->label_10, ui()->label_11, ui()->label_14,
                         ui()->label_13, ui()->label_12, ui()->label_9}) {
        // With AutoText the label decides from its contents whether they are rich text. The anchor
        // tag makes it so, and the caption becomes a link that can be clicked.
        QCOMPARE(link->textFormat(), Qt::AutoText);
        QVERIFY(link->openExternalLinks());
        QCOMPARE(link->alignment(), Qt::AlignCenter);
        const QRegularExpressionMatch match = anchor.match(link->text());
        QVERIFY2(match.hasMatch(), qPrintable(link->text()));
        QCOMPARE(match.captured(2), match.captured(1)); // shows the address it opens
    }
    QCOMPARE(ui()->label_23->textFormat(), Qt::AutoText);
    // This caption uses AutoText like the links but contains no tags, so Qt shows it as plain text
    // and there is nothing to click.
    QVERIFY(!Qt::mightBeRichText(ui()->label_23->text()));
}

void TestForm::resourcesAreRealImages_data()
{
    // The tag is the full resource path, which the test opens directly. Each icon named in
    // actions_data() has a row here, so a new icon there calls for one in these lists. newRow
    // copies its tag, so the temporary byte array need not outlive the statement.
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QSize>("size");
    for (const char* icon : {"exit.png", "about.png", "preferences.png", "console.png", "rotate.png", "scale.png",
                             "cull.png", "xyz.png", "resetview.png", "ground.png", "quickselect.png",
                             "export.png", "sync.png", "play.png", "stop.png", "refresh.png", "pose.png",
                             "error.png", "warning.png", "info.png", "undo.png", "redo.png", "checkmark.png"})
        QTest::newRow((QByteArray(":/Images/Icons/") + icon).constData()) << QByteArray("png") << QSize(32, 32);
    for (const char* icon : {"open.bmp", "save.bmp", "import.bmp", "folder.bmp"})
        QTest::newRow((QByteArray(":/Images/Icons/") + icon).constData()) << QByteArray("bmp") << QSize(32, 32);
    for (const char* picture : {"tut_00.png", "tut_01.png", "tut_02.png", "com_00.png", "com_01.png",
                                "com_02.png", "com_03.png", "com_04.png", "com_05.png"})
        QTest::newRow((QByteArray(":/Images/textures/") + picture).constData()) << QByteArray("png") << QSize(320, 180);
}

void TestForm::resourcesAreRealImages()
{
    QFETCH(QByteArray, format);
    QFETCH(QSize, size);
    QImageReader reader(QString::fromLatin1(QTest::currentDataTag()));
    // Makes the reader judge by the bytes and ignore the file name, so a bitmap stored under a
    // name ending in .png reports "bmp" and fails the comparison below.
    reader.setDecideFormatFromContent(true);
    QCOMPARE(reader.format(), format);
    // The format is recognised from the first bytes alone. Reading the whole image also catches a
    // file that starts correctly but cannot be decoded, and it gives the size to check.
    const QImage image = reader.read();
    QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(image.size(), size);
}

// The database files: lines "id description" ended by CR LF, the last without an end.
// Only the impact types are known; they match the bone page's ten impact types.
void TestForm::databaseFiles()
{
    // These five have to exist and open, but their contents are not examined; an empty file
    // passes, which agrees with databaseTables() accepting a table of 0 rows.
    for (const char* name : {"particles", "sounds", "actors", "voices", "animations"}) {
        QFile file(QStringLiteral(":/databases/%1.txt").arg(QLatin1String(name)));
        QVERIFY2(file.open(QIODevice::ReadOnly), name);
    }
    QFile impacts(QStringLiteral(":/databases/impacts.txt"));
    // Opened without the Text flag, which would turn CR LF into LF while reading and make the
    // check of the line ends below fail.
    QVERIFY(impacts.open(QIODevice::ReadOnly));
    const QByteArray bytes = impacts.readAll();
    QVERIFY(!bytes.endsWith('\n'));
    // Equal counts mean that each newline has a carriage return before it; a single bare LF would
    // make the first count larger.
    QCOMPARE(bytes.count('\n'), bytes.count("\r\n"));
    // Splitting at the newline leaves the carriage return on each line but the last: the first
    // piece is "0 Default" followed by CR, which trimmed() removes below. Since the file does not
    // end in a newline, no empty piece follows the last line.
    const QList<QByteArray> lines = bytes.split('\n');
    const QStringList expected = {"Default", "Water", "Metal", "Stone", "Flesh", "Creature Flesh",
                                  "Water Flesh", "Lava", "Slime", "Forcefield"};
    // Has to come before the loop, which uses the line number as index into the expected names.
    QCOMPARE(lines.size(), expected.size());
    // The ids count up from 0 in the order of the file, so the line's position is its id: the
    // first line must read "0 Default" and the last "9 Forcefield".
    for (int id = 0; id < lines.size(); ++id)
        QCOMPARE(QString::fromLatin1(lines[id].trimmed()), QStringLiteral("%1 %2").arg(id).arg(expected[id]));
}

// Supplies main() with a QApplication, which has to exist before any widget is built, and runs the
// slots of TestForm. The .moc file is included below because a class with Q_OBJECT defined in a
// .cpp file needs its generated code in the same translation unit.
QTEST_MAIN(TestForm)
#include "tst_form.moc"
