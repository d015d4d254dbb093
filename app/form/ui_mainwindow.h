/*
 * Gives the window's code direct access to its actions, widgets and layouts through plain
 * pointers, which stay null until setupUi has run. The builders write into this one shared object,
 * so a step may use a member only after an earlier step has created it. Texts are kept apart from
 * construction: retranslateUi and its helpers set them on objects that already exist, which lets
 * them run again for another language. Signals are connected after the first round of texts.
 */
#pragma once
// The main window's form, built in code: one pointer member per object, named like
// the object and declared in creation order. setupUi builds the frame, tab 0's layout
// and tabs 2 to 4 (app/form/); the property pages of tab 0 and the whole of tab 1 are
// built by the page builders (app/pages/), which setupUi calls where their widgets
// are created.

#include <QtWidgets>

// A forward declaration is enough for the pointers below; a source file that calls methods of
// these two classes has to include their full definitions.
class VTOpenGLWidget;
class VTTreeView;

namespace Ui {

// Owns nothing itself: there is no destructor, and the objects are freed through their Qt parents.
// The pointers therefore dangle once the window's children are gone.
class MainWindow
{
public:
    // ==== actions =====================================================================
    QAction* actionQuit = nullptr;
    QAction* actionAbout = nullptr;
    QAction* actionAddHotPoint = nullptr;
    QAction* actionRemoveHotPoint = nullptr;
    QAction* actionOpen = nullptr;
    QAction* actionSaveAs = nullptr;
    QAction* actionSave = nullptr;
    QAction* actionSaveAll = nullptr;
    QAction* actionPreferences = nullptr;
    QAction* actionAddKeyFrameAction = nullptr;
    QAction* actionRemoveKeyFrameAction = nullptr;
    // setupUi connects it to the dock's show(), so triggering it brings a closed console back but
    // does not hide an open one.
    QAction* actionConsole = nullptr;
    QAction* actionActorDesc = nullptr;
    QAction* actionAnimDesc = nullptr;
    QAction* actionSoundDesc = nullptr;
    QAction* actionVoiceDesc = nullptr;
    QAction* actionParticleDesc = nullptr;
    QAction* actionImpactDesc = nullptr;
    QAction* actionDamageDesc = nullptr;
    QAction* actionImport = nullptr;
    QAction* actionRotate = nullptr;
    QAction* actionScale = nullptr;
    // One of the seven checkable actions in the table. They are created unchecked, and the action
    // table gives them no start state.
    QAction* actionCullBack = nullptr;
    QAction* actionTransGizmo = nullptr;
    QAction* actionResetCam = nullptr;
    QAction* actionConsoleClear = nullptr;
    QAction* actionGround = nullptr;
    QAction* actionCheckForUpdates = nullptr;
    QAction* actionCopyHotPoint = nullptr;
    QAction* actionPasteHotPoint = nullptr;
    // The underscore belongs to the object name as well, so a slot connected by name has to be
    // spelled on_actionStaticMeshChange_Folder_triggered.
    QAction* actionStaticMeshChange_Folder = nullptr;
    QAction* actionStaticMeshQuickSelect = nullptr;
    QAction* actionExport = nullptr;
    QAction* actionSkinnedMeshChange_Folder = nullptr;
    QAction* actionSkinnedMeshQuickSelect = nullptr;
    QAction* actionAnimChange_Folder = nullptr;
    QAction* actionAnimQuickSelect = nullptr;
    // Has the same text as actionSaveAs but no shortcut. Two enabled actions with the same key in
    // one window would be ambiguous, and Qt would then trigger neither of them.
    QAction* actionSkinnedSaveAs = nullptr;
    QAction* actionAnimSaveAs = nullptr;
    QAction* actionAnimSyncSkin = nullptr;
    QAction* actionTest = nullptr;
    QAction* actionRemoveAnimBlock = nullptr;
    QAction* actionCopyAnimBlock = nullptr;
    QAction* actionPasteAnimBlock = nullptr;
    QAction* actionAddAnimBlock = nullptr;
    QAction* actionEditFrameCount = nullptr;
    QAction* actionEditTranslationCount = nullptr;
    QAction* actionEditRotationCount = nullptr;

    // ==== central widget and tab 0 up to the property pages ==========================
    QWidget* centralWidget = nullptr;
    QGridLayout* gridLayout_29 = nullptr;
    // The outer tabs. Their numbers follow from the order in which the builders call addTab, so
    // moving a builder in setupUi renumbers the tabs after it.
    QTabWidget* tabWidget = nullptr;
    // Its tab title is set by MainWindow::retranslateUi directly, unlike that of the database tab,
    // which its own text function sets.
    QWidget* tabSkinnedMesh = nullptr;
    QGridLayout* gridLayout_12 = nullptr;
    QSplitter* splitter_5 = nullptr;
    QSplitter* splitter_4 = nullptr;
    QWidget* layoutWidget = nullptr;
    QVBoxLayout* verticalLayout_18 = nullptr;
    QVBoxLayout* verticalLayout_15 = nullptr;
    QFrame* line = nullptr;
    QWidget* skinnedToolbarContainer = nullptr;
    QSplitter* splitter_3 = nullptr;
    VTTreeView* treeWidgetFolder = nullptr;
    VTTreeView* treeWidget = nullptr;
    QWidget* layoutWidget1 = nullptr;
    QVBoxLayout* verticalLayout_17 = nullptr;
    QVBoxLayout* verticalLayout_16 = nullptr;
    QFrame* line_2 = nullptr;
    QWidget* animToolbarContainer = nullptr;
    QSplitter* splitter = nullptr;
    VTTreeView* animTreeWidgetFolder = nullptr;
    VTTreeView* animTreeWidget = nullptr;
    QWidget* layoutWidget2 = nullptr;
    QVBoxLayout* verticalLayout_14 = nullptr;
    VTOpenGLWidget* openGLWidget = nullptr;
    QFrame* AnimTrackFrame = nullptr;
    QGridLayout* gridLayout_13 = nullptr;
    QVBoxLayout* verticalLayout_19 = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QPushButton* btnAnimTrackPlay = nullptr;
    QPushButton* btnAnimTrackStop = nullptr;
    QPushButton* btnAnimTrackLoop = nullptr;
    QPushButton* btnAnimTrackPose = nullptr;
    QSlider* sliderAnimTrack = nullptr;
    QLabel* lblAnimTrackFrames = nullptr;
    // Holds the property pages 0 to 14 listed below. It has to exist before setupSkinnedPages
    // runs, and code that selects a page by number depends on the order in which they were added.
    QStackedWidget* stackedWidget = nullptr;

    // ==== tab 0 property pages 0 to 7 (skinned mesh) ==================================
    QWidget* Empty = nullptr;
    // Page 1, the one that setupUi makes current.
    QWidget* SkinnedMesh = nullptr;
    QWidget* ChildNodeIndex = nullptr;
    QWidget* HotPoint = nullptr;
    QWidget* Node = nullptr;
    QWidget* Surface = nullptr;
    QWidget* TriangleIndex = nullptr;
    QWidget* Vertex = nullptr;

    // ==== tab 0 property pages 8 to 14 (animation) ====================================
    QWidget* animPageAnim = nullptr;
    // Page 9: the animation pages continue the count of the eight skinned mesh pages, so the block
    // page follows animPageAnim at 8.
    QWidget* animPageBlock = nullptr;
    QWidget* animPageNode = nullptr;
    QWidget* animPageFrame = nullptr;
    QWidget* animPageTranslation = nullptr;
    QWidget* animPageRotation = nullptr;
    QWidget* animPageAction = nullptr;

    // ==== tab 0 after the property pages ===========================================
    QWidget* skinnedAnimToolbarContainer = nullptr;

    // ==== tab 1 (static mesh) ==========================================================
    QWidget* tabStaticMesh = nullptr;

    // ==== tabs 2 to 4 ===================================================================
    QWidget* tabDatabase = nullptr;
    QGridLayout* gridLayout_16 = nullptr;
    // The inner tabs of the database tab, not to be confused with tabWidget; setupUi starts it on
    // the particles page.
    QTabWidget* tabWidget_2 = nullptr;
    QWidget* tabDBParticles = nullptr;
    // The number suffixes just keep names apart and follow no order: the six pages use 3, 22, 18,
    // 24, 23 and 25. The rows of kDatabasePages tell which layout goes with which table.
    QGridLayout* gridLayout_3 = nullptr;
    QTableWidget* particlesTable = nullptr;
    QWidget* tabDBSounds = nullptr;
    QGridLayout* gridLayout_22 = nullptr;
    QTableWidget* soundsTable = nullptr;
    QWidget* tabDBActors = nullptr;
    QGridLayout* gridLayout_18 = nullptr;
    QTableWidget* actorsTable = nullptr;
    QWidget* tabDBVoices = nullptr;
    QGridLayout* gridLayout_24 = nullptr;
    QTableWidget* voicesTable = nullptr;
    QWidget* tabDBAnimations = nullptr;
    QGridLayout* gridLayout_23 = nullptr;
    QTableWidget* animTable = nullptr;
    QWidget* tabDBImpacts = nullptr;
    QGridLayout* gridLayout_25 = nullptr;
    QTableWidget* impactTable = nullptr;
    QWidget* tabTuts = nullptr;
    // A different object from layoutWidget2, which belongs to tab 0. Names here may differ by an
    // underscore alone, so check the section before using one.
    QWidget* layoutWidget_2 = nullptr;
    QVBoxLayout* verticalLayout_3 = nullptr;
    QLabel* label_4 = nullptr;
    QVBoxLayout* verticalLayout_10 = nullptr;
    QLabel* label_7 = nullptr;
    QLabel* label_17 = nullptr;
    QWidget* layoutWidget3 = nullptr;
    QVBoxLayout* verticalLayout_2 = nullptr;
    QLabel* label_5 = nullptr;
    QVBoxLayout* verticalLayout_12 = nullptr;
    QLabel* label_24 = nullptr;
    QLabel* label_15 = nullptr;
    QWidget* layoutWidget4 = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    QLabel* label_2 = nullptr;
    QVBoxLayout* verticalLayout_11 = nullptr;
    QLabel* label_21 = nullptr;
    QLabel* label_23 = nullptr;
    QWidget* tabCom = nullptr;
    QWidget* layoutWidget5 = nullptr;
    QVBoxLayout* verticalLayout_4 = nullptr;
    QLabel* label_8 = nullptr;
    QLabel* label_10 = nullptr;
    QWidget* layoutWidget_3 = nullptr;
    QVBoxLayout* verticalLayout_5 = nullptr;
    QLabel* label_16 = nullptr;
    QLabel* label_11 = nullptr;
    QWidget* layoutWidget_7 = nullptr;
    QVBoxLayout* verticalLayout_9 = nullptr;
    QLabel* label_22 = nullptr;
    QLabel* label_14 = nullptr;
    QWidget* layoutWidget_4 = nullptr;
    QVBoxLayout* verticalLayout_6 = nullptr;
    QLabel* label_18 = nullptr;
    QLabel* label_13 = nullptr;
    QWidget* layoutWidget_5 = nullptr;
    QVBoxLayout* verticalLayout_7 = nullptr;
    QLabel* label_19 = nullptr;
    QLabel* label_12 = nullptr;
    QWidget* layoutWidget_6 = nullptr;
    QVBoxLayout* verticalLayout_8 = nullptr;
    QLabel* label_20 = nullptr;
    QLabel* label_9 = nullptr;

    // ==== menu bar, status bar and dock ===========================================
    QMenuBar* menuBar = nullptr;
    QMenu* menuFile = nullptr;
    QMenu* menuHelp = nullptr;
    QMenu* menuSettings = nullptr;
    QMenu* menuWindow = nullptr;
    QStatusBar* statusBar = nullptr;
    // Owned by the window, and created after the tabs.
    QDockWidget* consoleDockWidget = nullptr;
    // Created without a parent; the dock becomes its owner through setWidget.
    QWidget* consoleDockWidgetContents = nullptr;
    QGridLayout* gridLayout_17 = nullptr;
    QListWidget* consoleList = nullptr;

    // ==== set-up ==========================================================================
    void setupUi(QMainWindow* MainWindow);
    // The parameter has the same name as the class and hides it within this declaration; the
    // definitions call it window.
    void retranslateUi(QMainWindow* MainWindow);

    // Property pages and tab 1 (app/pages/).
    void setupSkinnedPages();
    // Runs after setupSkinnedPages, which keeps the animation pages behind pages 0 to 7.
    void setupAnimPages();
    // Runs before the database tab is added, so that the static mesh tab gets number 1.
    void setupStaticTab();
    void retranslateSkinnedPages();
    void retranslateAnimPages();
    void retranslateStaticTab();
    // The start state that setupUi's tail gives the pages once their texts are set.
    void finishPages();
};

} // namespace Ui
