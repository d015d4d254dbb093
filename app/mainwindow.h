#pragma once
// The program's one window. Its member functions live in files by concern:
// mainwindow.cpp (construction and destruction) and the files named after what they
// hold; slots whose behaviour is still to come sit in the *_slots.cpp file of their
// subsystem until they are built.

#include <QColor>
#include <QDateTime>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QHostInfo>
#include <QList>
#include <QMainWindow>
#include <QPoint>
#include <QSet>
#include <QSize>
#include <QString>
#include <QUrl>
#include <QVariantList>
#include <QVector>

#include <functional>
#include <initializer_list>

#include "app/treeitemtype.h"
#include "network/buildsettings.h"
#include "network/packets/serverpackets.h"

class QAction;
class QCloseEvent;
class QComboBox;
class QEvent;
class QMenu;
class QModelIndex;
class QMoveEvent;
class QNetworkAccessManager;
class QNetworkReply;
class QPushButton;
class QResizeEvent;
class QSettings;
class QSlider;
class QTextStream;
class QTableWidget;
class QTableWidgetItem;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class QUdpSocket;
class QUndoStack;

class SkinnedMesh;
class AnimFile;
class StaticMesh;
class HotPoint;
class SkinnedMeshNode;
class AnimBlock;
class AnimAction;
class Console;

namespace Ui {
class MainWindow;
}

class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

protected:
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

public:
    // ---- window state --------------------------------------------------------
    QSize normalSize;
    QPoint normalPos;
    QSize prevSize;
    QPoint prevPos;
    qint32 contextId = 0;
    float contextValue = 0.0f;
    QString dbCellText;

    // ---- undo ----------------------------------------------------------------
    QUndoStack* skinnedUndoStack = nullptr;
    QUndoStack* animUndoStack = nullptr;
    QUndoStack* staticUndoStack = nullptr;
    QAction* skinnedUndoAction = nullptr;
    QAction* skinnedRedoAction = nullptr;
    QAction* animUndoAction = nullptr;
    QAction* animRedoAction = nullptr;
    QAction* staticUndoAction = nullptr;
    QAction* staticRedoAction = nullptr;

    // ---- context menus ------------------------------------------------------
    QMenu* hotPointMenu = nullptr;
    QMenu* animRootMenu = nullptr;
    QMenu* animBlockMenu = nullptr;
    QMenu* frameCountMenu = nullptr;
    QMenu* translationCountMenu = nullptr;
    QMenu* rotationCountMenu = nullptr;
    QMenu* staticFolderMenu = nullptr;
    QMenu* skinnedFolderMenu = nullptr;
    QMenu* animFolderMenu = nullptr;
    QMenu* keyFrameActionMenu = nullptr;
    QMenu* describeMenu = nullptr;
    QMenu* consoleMenu = nullptr;

    // ---- documents' files -----------------------------------------------------
    QString skinnedPath;
    QString animPath;
    QString staticPath;

    QNetworkAccessManager* networkManager = nullptr;

    // ---- viewport toolbars ----------------------------------------------------
    QSlider* skinnedSpeedSlider = nullptr;
    QComboBox* skinnedSurfSelectCombo = nullptr;
    QSlider* skinnedBrightnessSlider = nullptr;
    QPushButton* skinnedBGColorButton = nullptr;
    QSlider* staticSpeedSlider = nullptr;
    QComboBox* staticSurfSelectCombo = nullptr;
    QSlider* staticBrightnessSlider = nullptr;
    QPushButton* staticBGColorButton = nullptr;
    qint32 surfaceSelectMode = 0;
    float cameraSpeed = 0.15f;
    float brightness = 1.0f;

    // ---- view state -----------------------------------------------------------
    QElapsedTimer elapsedTimer;
    bool backCull = false;
    bool showAxisGizmo = false;
    bool showGround = false;
    bool updateInFlight = false;
    bool updateManual = false;
    QColor bgColor = QColor(0, 170, 255);
    bool editing = false;
    bool skinnedActive = true;
    QTreeWidgetItem* currentSkinnedItem = nullptr;
    QTreeWidgetItem* currentAnimItem = nullptr;
    HotPoint* hotPointClipboard = nullptr;
    AnimBlock* animBlockClipboard = nullptr;
    bool savedFlags[3] = {true, true, true};
    QUdpSocket* udpSocket = nullptr;
    qint32 sizeDialogValue = 0;
    qint32 sizeDialogMinimum = 0;
    QString sizeDialogTitle;

    Ui::MainWindow* ui = nullptr;

    // ==== model tree item data and paths (app/treeitems.cpp) ==========================
    // Skinned mesh and animation items carry {type, a, b, c}; static mesh items carry
    // {type, pointer to the record}. None of these needs the window.
    static void SetItemIndexes(QTreeWidgetItem* item, int type, int a, int b, int c);
    static QVariantList GetItemIndexes(QTreeWidgetItem* item);
    static int GetItemValue(QTreeWidgetItem* item, int i);
    static void SetItemPointer(QTreeWidgetItem* item, int type, void* record);
    static void* GetItemPointer(QTreeWidgetItem* item);
    static QTreeWidgetItem* AddChildItem(QTreeWidgetItem* parent, const QString& text, int index);
    static QTreeWidgetItem* AddTopLevelItem(QTreeWidget* tree, const QString& text, int index);
    static QVector<int> ItemPathFromIndex(const QModelIndex& index);
    static QVector<int> GetCurrentItemPath(QTreeWidget* tree);
    static QTreeWidgetItem* ItemFromPath(QTreeWidget* tree, const QVector<int>& path);
    // Both do nothing while an edit handler pushes its commands (editing).
    void SelectItem(QTreeWidget* tree, QTreeWidgetItem* item);
    void SelectItemByPath(QTreeWidget* tree, const QVector<int>& path);

    // ==== ID databases and look-ups (app/databases.cpp) ================================
    void ReadDatabaseFile(const QString& path, QTableWidget* table);
    static void AddDBRow(QTableWidget* table, const QString& id, const QString& description);
    static QString DescribeID(QTableWidget* table, const QString& id);
    static QString DescribeIDAll(QTableWidget* table, const QString& id);
    static QString FindDBDescription(QTableWidget* table, const QString& id);
    static QString DamageDescription(float value);
    // Takes contextId and contextValue from a spin box's value; false for anything else.
    bool CaptureContextValue(QObject* source);
    void ShowLookup(const QString& title, const QString& text);
    // The six tables filled at start-up, then styled and connected.
    void LoadDatabases();
    // The database tables in the order they are styled and connected.
    QList<QTableWidget*> DatabaseTables() const;
    void StyleDatabaseTables();

    // ==== window title and active document (app/windowtitle.cpp) =======================
    // Document kinds index savedFlags and name the undo stacks.
    enum DocumentKind : int { NoDocument = -1, SkinnedMeshDocument = 0, AnimationDocument = 1, StaticMeshDocument = 2 };
    QUndoStack* UndoStackOf(int kind) const;
    // Dirty unless its undo stack is clean and its saved flag is set.
    bool IsDocumentDirty(int kind) const;
    // The document of the current tab (tab 0 by skinnedActive), NoDocument on tabs 2 to 4.
    int ShownDocumentKind() const;
    void UpdateWindowTitle(const QString& path);
    void RefreshWindowTitle();
    void SetSkinnedMeshActive(bool active);
    // The standard Undo and Redo keys go to the pair of one kind (none for NoDocument).
    void GiveUndoKeysTo(int kind);

    // ==== viewport toolbars and animation track (app/viewtoolbars.cpp) ===================
    // Each appends the colour button, surface box, speed and brightness sliders.
    void SetupSkinnedViewToolbar(QToolBar* toolbar, QWidget* parent);
    void SetupStaticViewToolbar(QToolBar* toolbar, QWidget* parent);
    void RepaintViewports();

    // ==== window events, geometry and view toggles (app/mainwindow_events.cpp,
    //      app/viewactions.cpp) ===========================================================
    // Applies the stored size, position and maximized state at start-up.
    void RestoreWindowGeometry(QSettings& settings);
    void StampSettingsVersion(const QString& stored);

    // ==== undo actions and toolbars (app/toolbars.cpp) ====================================
    void CreateUndoActions();
    void BuildToolbars();

    // ==== model trees (app/trees/) and property-page fillers (app/pages/*fill.cpp) ========
    // Each builder rebuilds its tree from the document after the document was replaced;
    // the new root ends up current, so its page shows.
    void BuildSkinnedMeshTree(const QString& fileName);
    void BuildAnimTree(const QString& rootText);
    void BuildStaticMeshTree(const QString& rootText);
    // Renews the label of one bone in the skinned tree and, while the animation fits
    // the mesh, in every block of the animation tree.
    void RelabelBone(int bone);
    // Each shows the page of its tree's current item, filled from the document; an item
    // of another tree, or one whose record is not in the document, shows the empty page.
    // Fillers never change a record: every widget is set with its signals blocked.
    void FillSkinnedMeshProperties();
    void FillAnimProperties();
    void FillStaticMeshProperties();
    void FillHotPointEffects(const HotPoint& hotPoint);
    void FillBoneFlags(const SkinnedMeshNode& bone);
    void FillBoneSymbolFlags(const SkinnedMeshNode& bone);
    void SetSymbolPartNames(int symbolKind);
    void FillKeyFrameActionArgs(const AnimAction& action);
    void UpdateActionRadiusPreview(const AnimAction& action);
    // The value item `index` of a filled combo box stands for: its index, or the number
    // of the temporary item that shows a value the combo box has no item for.
    static int ComboItemValue(const QComboBox* combo, int index);

    // ==== document life cycle (app/documentlifecycle.cpp) ================================
    // Opens and saves return true on failure, like the readers and writers. A failed open
    // or save leaves document, path, tree, page, viewport and stack as they were.
    void LoadSkinnedMesh(const QString& path);
    void LoadAnimation(const QString& path);
    void LoadStaticMesh(const QString& path);
    bool OpenSkinnedMeshFile(const QString& path);
    bool OpenAnimationFile(const QString& path);
    bool OpenStaticMeshFile(const QString& path);
    // True to go on: nothing unsaved, saved successfully, or let go ("No").
    bool MaybeSave(QUndoStack* stack, const QString& path, const QString& kindName, int kind);
    // The unsaved-changes question for each kind in turn; false at the first that stays.
    bool MaybeSaveAll();
    // Save As for a document without a file, else Save; true on failure or cancel.
    bool SaveByKind(int kind);
    bool SaveSkinnedMesh(const QString& path);
    bool SaveAnimation(const QString& path);
    bool SaveStaticMesh(const QString& path);
    bool SaveSkinnedMeshAs();
    bool SaveAnimationAs();
    bool SaveStaticMeshAs();
    // File items of the animation explorer with that complete base name, in explorer order.
    QList<QTreeWidgetItem*> FindAnimExplorerItems(const QString& baseName) const;
    static void FindAnimExplorerItemsIn(const QString& baseName, QTreeWidgetItem* item,
                                        QList<QTreeWidgetItem*>& found);
    // The paths above, once over the three kinds. An explorer load also resets playback
    // (animation) and follows with the animation of the same name (skinned mesh).
    void LoadDocument(int kind, const QString& path, bool fromExplorer);
    bool OpenDocumentFile(int kind, const QString& path);
    bool SaveDocument(int kind, const QString& path);
    bool SaveDocumentAs(int kind);
    // False while the document's path is empty or still its kind name.
    bool HasFile(int kind) const;
    void FollowWithAnimation(const QString& meshPath);

    // ==== folder explorers (app/explorers.cpp) ===========================================
    void RefreshSkinnedMeshExplorer();
    void RefreshAnimExplorer();
    void RefreshStaticMeshExplorer();
    void RefreshExplorer(int kind);
    static void FillFolderTree(QTreeWidget* tree, QTreeWidgetItem* parent, const QString& folder,
                               const QString& suffix);
    void ChangeExplorerFolder(int kind);
    // Loads the explorer's current file; on a selection only while "Load On Select" is on.
    void OpenExplorerItem(int kind, bool onSelection);

    // ==== signal connections (app/connections.cpp) ========================================
    struct WidgetSlot
    {
        QObject* sender;
        const char* slot;
    };
    // Connects a signal of sender to a slot of the window; a refused connection names
    // its sender in a warning.
    void Connect(QObject* sender, const char* signal, const char* slot);
    // Each widget's edit signal: editingFinished() for spin boxes and line edits,
    // currentIndexChanged(int) for combo boxes, clicked(bool) for check boxes and
    // pressed() for buttons.
    void ConnectEdits(std::initializer_list<WidgetSlot> edits);
    void ConnectActions(std::initializer_list<WidgetSlot> actions);
    void ConnectMenuRequest(QWidget* widget, const char* slot);
    void ConnectExplorer(QTreeWidget* tree, const char* menuSlot, const char* selectionSlot,
                         const char* doubleClickSlot);
    void ConnectDatabaseTables();
    void ConnectPropertyWidgets();
    void ConnectEditorsToFocusLoss();
    void ConnectAnimationTrack();

    // ==== context menus (app/contextmenus.cpp) ============================================
    void CreateExplorersAndMenus();
    // The menu a right-click on this item of the skinned mesh or animation tree opens,
    // with its entries enabled for the item; null for an item that opens none.
    QMenu* PrepareSkinnedTreeMenu(QTreeWidgetItem* item);
    QMenu* PrepareAnimTreeMenu(QTreeWidgetItem* item);

    // ==== structural actions, count edits, rotate and scale (editing/) ====================
    // The item data {type, a, b, c} of the item a tree's context menu was last opened on.
    // The menu's actions act on that record, once its kind and indexes are found in the
    // document.
    QVariantList menuRecord;
    // The whole mesh of the current tab, one undo entry each (tab 0: the skinned mesh);
    // nothing on the other tabs. A factor of 0 is refused: it could not be taken back.
    void Rotate(float pitch, float yaw, float roll);
    void Scale(float factor);

    // ==== update check (network/updatecheck.cpp) ==========================================
    // The build's address; a request that takes longer than updateTimeout (ms) fails.
    QUrl updateAddress = network::UpdateAddress();
    static constexpr int kUpdateTimeout = 30000;
    int updateTimeout = kUpdateTimeout;
    // The time the once-a-day check compares and stamps.
    std::function<QDateTime()> updateClock = &QDateTime::currentDateTime;
    void RequestUpdate(bool manual);
    void ParseUpdateDocument(QTextStream& in);
    // Exactly three numbers; a part that is no number, or missing, is 0.
    static QVector<int> ParseVersion(const QString& text);
    static bool IsVersionLess(const QVector<int>& a, const QVector<int>& b);
    static bool IsNewerVersion(const QString& current, const QString& remote);

    // ==== server query (network/serverquery.cpp) ==========================================
    QString masterServerAddress = network::MasterServerAddress();
    quint16 masterServerPort = kMasterServerPort;
    // Where the list queries go; datagrams from there are list replies.
    QHostAddress queryMasterAddress;
    // The last servers of the list pages answered so far in this query.
    QSet<quint64> queryPages;
    // Looks up masterServerAddress for T2ServerNameToIP; nothing in the editor calls it.
    void QueryMasterServer();
    void ContinueServerList(const QByteArray& datagram);

public slots:
    // ---- automatic connections by object name ----------------------------------
    void on_treeWidget_itemSelectionChanged();
    void on_cbNodeSymbolType_currentIndexChanged(int type);
    void on_actionAbout_triggered();
    void on_actionOpen_triggered();
    void on_tabWidget_currentChanged(int index);
    void on_actionPreferences_triggered();
    void on_actionSaveAs_triggered();
    void on_actionSave_triggered();
    void on_actionSaveAll_triggered();
    void on_staticTreeWidget_itemSelectionChanged();
    void on_actionActorDesc_triggered();
    void on_actionAnimDesc_triggered();
    void on_actionSoundDesc_triggered();
    void on_actionVoiceDesc_triggered();
    void on_actionParticleDesc_triggered();
    void on_actionImpactDesc_triggered();
    void on_actionDamageDesc_triggered();
    void on_actionImport_triggered();
    void on_actionScale_triggered();
    void on_actionRotate_triggered();
    void on_actionCullBack_triggered();
    void on_actionTransGizmo_triggered();
    void on_actionResetCam_triggered();
    void on_actionConsoleClear_triggered();
    void on_actionGround_triggered();
    void on_actionTest_triggered();
    void on_actionCheckForUpdates_triggered();
    void on_actionExport_triggered();
    void on_actionSkinnedSaveAs_triggered();
    void on_actionAnimSaveAs_triggered();

    // ---- window services ----------------------------------------------------------
    void NetworkReplyFinished(QNetworkReply* reply);
    void OnUndoCleanChanged(bool clean);

    // ---- explorer and tree actions ------------------------------------------------
    void OnActionSkinnedMeshChangeFolder();
    void OnActionSkinnedMeshQuickSelect();
    void OnActionAnimChangeFolder();
    void OnActionAnimQuickSelect();
    void OnActionAnimSyncSkinSelect();
    void OnActionStaticMeshChangeFolder();
    void OnActionStaticMeshQuickSelect();
    void OnActionAddHotPoint();
    void OnActionRemoveHotPoint();
    void OnActionCopyHotPoint();
    void OnActionPasteHotPoint();
    void OnActionAddAnimBlock();
    void OnActionCopyAnimBlock();
    void OnActionRemoveAnimBlock();
    void OnActionPasteAnimBlock();
    void OnActionEditFrameCount();
    void OnActionEditTranslationCount();
    void OnActionEditRotationCount();
    void OnActionAddAnimAction();
    void OnActionRemoveAnimAction();

    // ---- database tables ------------------------------------------------------------
    void OnDBItemChanged(QTableWidgetItem* item);
    void OnDBItemEntered();

    // ---- skinned mesh property edits ---------------------------------------------------
    void OnSkinMeshCopyBoneFlags();
    void OnSkinMeshBoundingBoxMinXChanged();
    void OnSkinMeshBoundingBoxMinYChanged();
    void OnSkinMeshBoundingBoxMinZChanged();
    void OnSkinMeshBoundingBoxMaxXChanged();
    void OnSkinMeshBoundingBoxMaxYChanged();
    void OnSkinMeshBoundingBoxMaxZChanged();
    void OnSkinMeshHeadTrackStartChanged();
    void OnSkinMeshHeadTrackEndChanged();
    void OnSkinMeshHeadTrackFactorChanged();
    void OnSkinMeshCNodeIndexChanged();
    void OnSkinMeshHPOriginXChanged();
    void OnSkinMeshHPOriginYChanged();
    void OnSkinMeshHPOriginZChanged();
    void OnSkinMeshHPFlagsChanged();
    void OnSkinMeshHPNodeIDChanged();
    void OnSkinMeshHPEffect1Changed();
    void OnSkinMeshHPEffect2Changed();
    void OnSkinMeshHPDamageCheckChanged(bool checked);
    void OnSkinMeshNodeBBMinXChanged();
    void OnSkinMeshNodeBBMinYChanged();
    void OnSkinMeshNodeBBMinZChanged();
    void OnSkinMeshNodeBBMaxXChanged();
    void OnSkinMeshNodeBBMaxYChanged();
    void OnSkinMeshNodeBBMaxZChanged();
    void OnSkinMeshNodeSFlagsChanged(int index);
    void OnSkinMeshNodeImpactTypeChanged(int index);
    void OnSkinMeshNodeParentNodeChanged();
    void OnSkinMeshNodeDamageScaleChanged();
    void OnSkinMeshNodeFlagsChanged(bool checked);
    void OnSkinMeshSurfMaterialFileChanged();
    void OnSkinMeshTriIndexChanged();
    void OnSkinMeshVertNodeIndexChanged();
    void OnSkinMeshVertPosXChanged();
    void OnSkinMeshVertPosYChanged();
    void OnSkinMeshVertPosZChanged();
    void OnSkinMeshVertUVXChanged();
    void OnSkinMeshVertUVYChanged();
    void OnSkinMeshVertNormalXChanged();
    void OnSkinMeshVertNormalYChanged();
    void OnSkinMeshVertNormalZChanged();

    // ---- animation property edits -------------------------------------------------------
    void OnAnimActionEventTypeChanged(int index);
    void OnAnimBlockAnimIDChanged();
    void OnAnimBlockFrameScaleChanged();
    void OnAnimBlockBlendLengthChanged();
    void OnAnimBlockBlendStartChanged();
    void OnAnimBlockBlendEndChanged();
    void OnAnimBlockAnimSpeedChanged();
    void OnAnimBlockLoopFrameChanged();
    void OnAnimNodeTransIndexChanged();
    void OnAnimNodeRotIndexChanged();
    void OnAnimNodeInitTransXChanged();
    void OnAnimNodeInitTransYChanged();
    void OnAnimNodeInitTransZChanged();
    void OnAnimNodeInitRotXChanged();
    void OnAnimNodeInitRotYChanged();
    void OnAnimNodeInitRotZChanged();
    void OnAnimNodeInitRotWChanged();
    void OnAnimFrameYawChanged();
    void OnAnimTransXChanged();
    void OnAnimTransYChanged();
    void OnAnimTransZChanged();
    void OnAnimAngleChanged();
    void OnAnimRotXChanged();
    void OnAnimRotYChanged();
    void OnAnimRotZChanged();
    void OnAnimRotWChanged();
    void OnAnimActionOffsetXChanged();
    void OnAnimActionOffsetYChanged();
    void OnAnimActionOffsetZChanged();
    void OnAnimActionArgsChanged();
    void OnAnimActionFrameChanged();
    void OnAnimActionNodeChanged();
    void OnAnimActionPosToBonePressed();

    // ---- static mesh property edits ------------------------------------------------------
    void OnStaticMeshSurfMaterialFileChanged();
    void OnStaticMeshTriIndexChanged();
    void OnStaticMeshVertPosChanged();
    void OnStaticMeshVertNormalChanged();
    void OnStaticMeshVertUVChanged();

    // ---- every spin box and line edit -----------------------------------------------------
    void LoseWidgetFocus();
    void OnSpinBoxContextMenu(QPoint pos);

    // ---- animation track ----------------------------------------------------------------
    void OnAnimTrackPlayPressed();
    void OnAnimTrackStopPressed();
    void OnAnimTrackPosePressed();
    void OnAnimTrackSliderChanged(int value);

    // ---- explorers, model trees and console list ---------------------------------------------
    void OnSkinnedMeshFolderContextMenu(QPoint pos);
    void OnSkinnedMeshFolderItemSelectionChanged();
    void OnSkinnedMeshFolderItemDoubleClicked();
    void OnAnimFolderContextMenu(QPoint pos);
    void OnAnimFolderItemSelectionChanged();
    void OnAnimFolderItemDoubleClicked();
    void OnAnimCustomContextMenu(QPoint pos);
    void OnAnimItemSelectionChanged();
    void OnAnimItemClicked(QTreeWidgetItem* item, int column);
    void OnStaticMeshFolderContextMenu(QPoint pos);
    void OnStaticMeshFolderItemSelectionChanged();
    void OnStaticMeshFolderItemDoubleClicked();
    void OnCustomContextMenu(QPoint pos);
    void OnSkinnedItemClicked(QTreeWidgetItem* item, int column);
    void OnConsoleCustomContextMenu(QPoint pos);

    // ---- viewport toolbars ---------------------------------------------------------------
    void OnOpenBGColorPicker();
    void OnSurfSelectChanged(int index);
    void OnMouseSpeedChanged(int value);
    void OnBrightnessChanged(int value);

    // ---- start-up timers ----------------------------------------------------------------
    void OnStartSetupPaths();
    void DoUpdateCheck();

    // ---- master-server query ----------------------------------------------------------
    void T2ServerNameToIP(QHostInfo info);
    void ReadPendingDatagrams();
};

extern MainWindow* gMainWindow;
extern Ui::MainWindow* gUi;
extern SkinnedMesh* gSkinnedMesh;
extern AnimFile* gAnimFile;
extern StaticMesh* gStaticMesh;
extern Console* gConsole;
