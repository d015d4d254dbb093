// The window's signal connections, as Qt holds them once the window is built, against
// one table of what must be connected: nothing missing, nothing extra, in order where
// two slots hang on one signal, and nothing refused.

#include "app/form/ui_mainwindow.h"
#include "app/mainwindow.h"
#include "testsupport.h"

#include <QLineEdit>
#include <QMetaMethod>
#include <QtTest>

namespace {

// One connection the window has to make. Rows that share a sender and signal add up to one slot
// list, so their order in the table is the order in which Qt must call the slots; rows with
// different keys may stand in any order.
struct Row
{
    // Must equal the name Made() gives the object: the one from MemberNames() if it is listed
    // there, otherwise its objectName(). With another spelling the row shows up as missing.
    const char* sender;
    // May be written without its default argument, as "triggered()"; Expected() passes it through
    // Stored() before it becomes part of a key.
    const char* signal;
    // A normalized slot signature such as "OnUndoCleanChanged(bool)", since it is compared as
    // text. The console dock's entry has the receiver's name in front because that slot is not the
    // window's.
    const char* slot;
};

// Written from the list of connections the window must make, group by group.
// Senders are object names, or the window's member names for objects without one.
const Row kExpected[] = {
    // A: made by the form
    {"actionQuit", "triggered()", "close()"},
    {"actionConsole", "triggered()", "consoleDockWidget show()"},
    // B: by object name
    {"treeWidget", "itemSelectionChanged()", "on_treeWidget_itemSelectionChanged()"},
    {"cbNodeSymbolType", "currentIndexChanged(int)", "on_cbNodeSymbolType_currentIndexChanged(int)"},
    {"actionAbout", "triggered()", "on_actionAbout_triggered()"},
    {"actionOpen", "triggered()", "on_actionOpen_triggered()"},
    {"tabWidget", "currentChanged(int)", "on_tabWidget_currentChanged(int)"},
    {"actionPreferences", "triggered()", "on_actionPreferences_triggered()"},
    {"actionSaveAs", "triggered()", "on_actionSaveAs_triggered()"},
    {"actionSave", "triggered()", "on_actionSave_triggered()"},
    {"actionSaveAll", "triggered()", "on_actionSaveAll_triggered()"},
    {"staticTreeWidget", "itemSelectionChanged()", "on_staticTreeWidget_itemSelectionChanged()"},
    {"actionActorDesc", "triggered()", "on_actionActorDesc_triggered()"},
    {"actionAnimDesc", "triggered()", "on_actionAnimDesc_triggered()"},
    {"actionSoundDesc", "triggered()", "on_actionSoundDesc_triggered()"},
    {"actionVoiceDesc", "triggered()", "on_actionVoiceDesc_triggered()"},
    {"actionParticleDesc", "triggered()", "on_actionParticleDesc_triggered()"},
    {"actionImpactDesc", "triggered()", "on_actionImpactDesc_triggered()"},
    {"actionDamageDesc", "triggered()", "on_actionDamageDesc_triggered()"},
    {"actionImport", "triggered()", "on_actionImport_triggered()"},
    {"actionScale", "triggered()", "on_actionScale_triggered()"},
    {"actionRotate", "triggered()", "on_actionRotate_triggered()"},
    {"actionCullBack", "triggered()", "on_actionCullBack_triggered()"},
    {"actionTransGizmo", "triggered()", "on_actionTransGizmo_triggered()"},
    {"actionResetCam", "triggered()", "on_actionResetCam_triggered()"},
    {"actionConsoleClear", "triggered()", "on_actionConsoleClear_triggered()"},
    {"actionGround", "triggered()", "on_actionGround_triggered()"},
    {"actionTest", "triggered()", "on_actionTest_triggered()"},
    {"actionCheckForUpdates", "triggered()", "on_actionCheckForUpdates_triggered()"},
    {"actionExport", "triggered()", "on_actionExport_triggered()"},
    {"actionSkinnedSaveAs", "triggered()", "on_actionSkinnedSaveAs_triggered()"},
    {"actionAnimSaveAs", "triggered()", "on_actionAnimSaveAs_triggered()"},
    // C: window services
    {"networkManager", "finished(QNetworkReply*)", "NetworkReplyFinished(QNetworkReply*)"},
    {"skinnedUndoStack", "cleanChanged(bool)", "OnUndoCleanChanged(bool)"},
    {"animUndoStack", "cleanChanged(bool)", "OnUndoCleanChanged(bool)"},
    {"staticUndoStack", "cleanChanged(bool)", "OnUndoCleanChanged(bool)"},
    // D: explorer and tree actions
    {"actionSkinnedMeshChange_Folder", "triggered()", "OnActionSkinnedMeshChangeFolder()"},
    {"actionSkinnedMeshQuickSelect", "triggered()", "OnActionSkinnedMeshQuickSelect()"},
    {"actionAnimChange_Folder", "triggered()", "OnActionAnimChangeFolder()"},
    {"actionAnimQuickSelect", "triggered()", "OnActionAnimQuickSelect()"},
    {"actionAnimSyncSkin", "triggered()", "OnActionAnimSyncSkinSelect()"},
    {"actionStaticMeshChange_Folder", "triggered()", "OnActionStaticMeshChangeFolder()"},
    {"actionStaticMeshQuickSelect", "triggered()", "OnActionStaticMeshQuickSelect()"},
    {"actionAddHotPoint", "triggered()", "OnActionAddHotPoint()"},
    {"actionRemoveHotPoint", "triggered()", "OnActionRemoveHotPoint()"},
    {"actionCopyHotPoint", "triggered()", "OnActionCopyHotPoint()"},
    {"actionPasteHotPoint", "triggered()", "OnActionPasteHotPoint()"},
    {"actionAddAnimBlock", "triggered()", "OnActionAddAnimBlock()"},
    {"actionCopyAnimBlock", "triggered()", "OnActionCopyAnimBlock()"},
    {"actionRemoveAnimBlock", "triggered()", "OnActionRemoveAnimBlock()"},
    {"actionPasteAnimBlock", "triggered()", "OnActionPasteAnimBlock()"},
    {"actionEditFrameCount", "triggered()", "OnActionEditFrameCount()"},
    {"actionEditTranslationCount", "triggered()", "OnActionEditTranslationCount()"},
    {"actionEditRotationCount", "triggered()", "OnActionEditRotationCount()"},
    {"actionAddKeyFrameAction", "triggered()", "OnActionAddAnimAction()"},
    {"actionRemoveKeyFrameAction", "triggered()", "OnActionRemoveAnimAction()"},
    // E: database tables
    {"actorsTable", "itemChanged(QTableWidgetItem*)", "OnDBItemChanged(QTableWidgetItem*)"},
    {"actorsTable", "itemSelectionChanged()", "OnDBItemEntered()"},
    {"animTable", "itemChanged(QTableWidgetItem*)", "OnDBItemChanged(QTableWidgetItem*)"},
    {"animTable", "itemSelectionChanged()", "OnDBItemEntered()"},
    {"soundsTable", "itemChanged(QTableWidgetItem*)", "OnDBItemChanged(QTableWidgetItem*)"},
    {"soundsTable", "itemSelectionChanged()", "OnDBItemEntered()"},
    {"particlesTable", "itemChanged(QTableWidgetItem*)", "OnDBItemChanged(QTableWidgetItem*)"},
    {"particlesTable", "itemSelectionChanged()", "OnDBItemEntered()"},
    {"voicesTable", "itemChanged(QTableWidgetItem*)", "OnDBItemChanged(QTableWidgetItem*)"},
    {"voicesTable", "itemSelectionChanged()", "OnDBItemEntered()"},
    {"impactTable", "itemChanged(QTableWidgetItem*)", "OnDBItemChanged(QTableWidgetItem*)"},
    {"impactTable", "itemSelectionChanged()", "OnDBItemEntered()"},
    // F: skinned mesh pages
    {"btnSMCopyBoneFlags", "pressed()", "OnSkinMeshCopyBoneFlags()"},
    {"sbSMBBMinX", "editingFinished()", "OnSkinMeshBoundingBoxMinXChanged()"},
    {"sbSMBBMinY", "editingFinished()", "OnSkinMeshBoundingBoxMinYChanged()"},
    {"sbSMBBMinZ", "editingFinished()", "OnSkinMeshBoundingBoxMinZChanged()"},
    {"sbSMBBMaxX", "editingFinished()", "OnSkinMeshBoundingBoxMaxXChanged()"},
    {"sbSMBBMaxY", "editingFinished()", "OnSkinMeshBoundingBoxMaxYChanged()"},
    {"sbSMBBMaxZ", "editingFinished()", "OnSkinMeshBoundingBoxMaxZChanged()"},
    {"sbSMHTStartNode", "editingFinished()", "OnSkinMeshHeadTrackStartChanged()"},
    {"sbSMHTEndNode", "editingFinished()", "OnSkinMeshHeadTrackEndChanged()"},
    {"sbSMHTFactor", "editingFinished()", "OnSkinMeshHeadTrackFactorChanged()"},
    {"sbCNIIndex", "editingFinished()", "OnSkinMeshCNodeIndexChanged()"},
    {"sbHPOriginX", "editingFinished()", "OnSkinMeshHPOriginXChanged()"},
    {"sbHPOriginY", "editingFinished()", "OnSkinMeshHPOriginYChanged()"},
    {"sbHPOriginZ", "editingFinished()", "OnSkinMeshHPOriginZChanged()"},
    {"sbHPFlags", "editingFinished()", "OnSkinMeshHPFlagsChanged()"},
    {"sbHPNodeID", "editingFinished()", "OnSkinMeshHPNodeIDChanged()"},
    {"sbHPParticleEffect1ID", "editingFinished()", "OnSkinMeshHPEffect1Changed()"},
    {"sbHPParticleEffect2ID", "editingFinished()", "OnSkinMeshHPEffect2Changed()"},
    {"cbHPDamage", "clicked(bool)", "OnSkinMeshHPDamageCheckChanged(bool)"},
    {"sbNodeBBMinX", "editingFinished()", "OnSkinMeshNodeBBMinXChanged()"},
    {"sbNodeBBMinY", "editingFinished()", "OnSkinMeshNodeBBMinYChanged()"},
    {"sbNodeBBMinZ", "editingFinished()", "OnSkinMeshNodeBBMinZChanged()"},
    {"sbNodeBBMaxX", "editingFinished()", "OnSkinMeshNodeBBMaxXChanged()"},
    {"sbNodeBBMaxY", "editingFinished()", "OnSkinMeshNodeBBMaxYChanged()"},
    {"sbNodeBBMaxZ", "editingFinished()", "OnSkinMeshNodeBBMaxZChanged()"},
    {"cbNodeSymbolType", "currentIndexChanged(int)", "OnSkinMeshNodeSFlagsChanged(int)"},
    {"cbNodeSymbolSide", "currentIndexChanged(int)", "OnSkinMeshNodeSFlagsChanged(int)"},
    {"cbNodeSymbolPart", "currentIndexChanged(int)", "OnSkinMeshNodeSFlagsChanged(int)"},
    {"cbNodeImpactType", "currentIndexChanged(int)", "OnSkinMeshNodeImpactTypeChanged(int)"},
    {"sbNodeParentNode", "editingFinished()", "OnSkinMeshNodeParentNodeChanged()"},
    {"sbNodeDamageScale", "editingFinished()", "OnSkinMeshNodeDamageScaleChanged()"},
    {"txtSurfMaterial", "editingFinished()", "OnSkinMeshSurfMaterialFileChanged()"},
    {"sbTIIndex", "editingFinished()", "OnSkinMeshTriIndexChanged()"},
    {"sbVertNodeIndex", "editingFinished()", "OnSkinMeshVertNodeIndexChanged()"},
    {"sbVertPosX", "editingFinished()", "OnSkinMeshVertPosXChanged()"},
    {"sbVertPosY", "editingFinished()", "OnSkinMeshVertPosYChanged()"},
    {"sbVertPosZ", "editingFinished()", "OnSkinMeshVertPosZChanged()"},
    {"sbVertUVX", "editingFinished()", "OnSkinMeshVertUVXChanged()"},
    {"sbVertUVY", "editingFinished()", "OnSkinMeshVertUVYChanged()"},
    {"sbVertNormalX", "editingFinished()", "OnSkinMeshVertNormalXChanged()"},
    {"sbVertNormalY", "editingFinished()", "OnSkinMeshVertNormalYChanged()"},
    {"sbVertNormalZ", "editingFinished()", "OnSkinMeshVertNormalZChanged()"},
    // G: animation pages
    {"cbAnimActionEventType", "currentIndexChanged(int)", "OnAnimActionEventTypeChanged(int)"},
    {"sbAnimID", "editingFinished()", "OnAnimBlockAnimIDChanged()"},
    {"sbAnimFrameScale", "editingFinished()", "OnAnimBlockFrameScaleChanged()"},
    {"sbAnimBlendLength", "editingFinished()", "OnAnimBlockBlendLengthChanged()"},
    {"sbAnimBlendStart", "editingFinished()", "OnAnimBlockBlendStartChanged()"},
    {"sbAnimBlendEnd", "editingFinished()", "OnAnimBlockBlendEndChanged()"},
    {"sbAnimSpeed", "editingFinished()", "OnAnimBlockAnimSpeedChanged()"},
    {"sbAnimLoopFrame", "editingFinished()", "OnAnimBlockLoopFrameChanged()"},
    {"sbAnimNodeTransIndex", "editingFinished()", "OnAnimNodeTransIndexChanged()"},
    {"sbAnimNodeRotIndex", "editingFinished()", "OnAnimNodeRotIndexChanged()"},
    {"sbAnimNodePosX", "editingFinished()", "OnAnimNodeInitTransXChanged()"},
    {"sbAnimNodePosY", "editingFinished()", "OnAnimNodeInitTransYChanged()"},
    {"sbAnimNodePosZ", "editingFinished()", "OnAnimNodeInitTransZChanged()"},
    {"sbAnimNodeRotX", "editingFinished()", "OnAnimNodeInitRotXChanged()"},
    {"sbAnimNodeRotY", "editingFinished()", "OnAnimNodeInitRotYChanged()"},
    {"sbAnimNodeRotZ", "editingFinished()", "OnAnimNodeInitRotZChanged()"},
    {"sbAnimNodeRotW", "editingFinished()", "OnAnimNodeInitRotWChanged()"},
    {"sbAnimFrameYaw", "editingFinished()", "OnAnimFrameYawChanged()"},
    {"sbAnimTransX", "editingFinished()", "OnAnimTransXChanged()"},
    {"sbAnimTransY", "editingFinished()", "OnAnimTransYChanged()"},
    {"sbAnimTransZ", "editingFinished()", "OnAnimTransZChanged()"},
    {"sbAnimAngleX", "editingFinished()", "OnAnimAngleChanged()"},
    {"sbAnimAngleY", "editingFinished()", "OnAnimAngleChanged()"},
    {"sbAnimAngleZ", "editingFinished()", "OnAnimAngleChanged()"},
    {"sbAnimRotX", "editingFinished()", "OnAnimRotXChanged()"},
    {"sbAnimRotY", "editingFinished()", "OnAnimRotYChanged()"},
    {"sbAnimRotZ", "editingFinished()", "OnAnimRotZChanged()"},
    {"sbAnimRotW", "editingFinished()", "OnAnimRotWChanged()"},
    {"sbAnimActionOffsetX", "editingFinished()", "OnAnimActionOffsetXChanged()"},
    {"sbAnimActionOffsetY", "editingFinished()", "OnAnimActionOffsetYChanged()"},
    {"sbAnimActionOffsetZ", "editingFinished()", "OnAnimActionOffsetZChanged()"},
    {"sbAnimActionArg1", "editingFinished()", "OnAnimActionArgsChanged()"},
    {"sbAnimActionArg2", "editingFinished()", "OnAnimActionArgsChanged()"},
    {"sbAnimActionArg3", "editingFinished()", "OnAnimActionArgsChanged()"},
    {"sbAnimActionArg4", "editingFinished()", "OnAnimActionArgsChanged()"},
    {"sbAnimActionArg5", "editingFinished()", "OnAnimActionArgsChanged()"},
    {"sbAnimActionArg6", "editingFinished()", "OnAnimActionArgsChanged()"},
    {"sbAnimActionArg7", "editingFinished()", "OnAnimActionArgsChanged()"},
    {"sbAnimActionArg8", "editingFinished()", "OnAnimActionArgsChanged()"},
    {"sbAnimActionFrame", "editingFinished()", "OnAnimActionFrameChanged()"},
    {"sbAnimActionNode", "editingFinished()", "OnAnimActionNodeChanged()"},
    {"btnAnimActionPosToBone", "pressed()", "OnAnimActionPosToBonePressed()"},
    // H: static mesh pages
    {"txtStaticSurfMaterial", "editingFinished()", "OnStaticMeshSurfMaterialFileChanged()"},
    {"sbStaticTIIndex", "editingFinished()", "OnStaticMeshTriIndexChanged()"},
    {"sbStaticVertPosX", "editingFinished()", "OnStaticMeshVertPosChanged()"},
    {"sbStaticVertPosY", "editingFinished()", "OnStaticMeshVertPosChanged()"},
    {"sbStaticVertPosZ", "editingFinished()", "OnStaticMeshVertPosChanged()"},
    {"sbStaticVertNormalX", "editingFinished()", "OnStaticMeshVertNormalChanged()"},
    {"sbStaticVertNormalY", "editingFinished()", "OnStaticMeshVertNormalChanged()"},
    {"sbStaticVertNormalZ", "editingFinished()", "OnStaticMeshVertNormalChanged()"},
    {"sbStaticVertUVX", "editingFinished()", "OnStaticMeshVertUVChanged()"},
    {"sbStaticVertUVY", "editingFinished()", "OnStaticMeshVertUVChanged()"},
    // J: animation track
    {"btnAnimTrackPlay", "pressed()", "OnAnimTrackPlayPressed()"},
    {"btnAnimTrackStop", "pressed()", "OnAnimTrackStopPressed()"},
    {"btnAnimTrackPose", "pressed()", "OnAnimTrackPosePressed()"},
    {"sliderAnimTrack", "valueChanged(int)", "OnAnimTrackSliderChanged(int)"},
    // K: explorers, model trees and the console list
    {"treeWidgetFolder", "customContextMenuRequested(QPoint)", "OnSkinnedMeshFolderContextMenu(QPoint)"},
    {"treeWidgetFolder", "itemSelectionChanged()", "OnSkinnedMeshFolderItemSelectionChanged()"},
    {"treeWidgetFolder", "itemDoubleClicked(QTreeWidgetItem*,int)", "OnSkinnedMeshFolderItemDoubleClicked()"},
    {"animTreeWidgetFolder", "customContextMenuRequested(QPoint)", "OnAnimFolderContextMenu(QPoint)"},
    {"animTreeWidgetFolder", "itemSelectionChanged()", "OnAnimFolderItemSelectionChanged()"},
    {"animTreeWidgetFolder", "itemDoubleClicked(QTreeWidgetItem*,int)", "OnAnimFolderItemDoubleClicked()"},
    {"animTreeWidget", "customContextMenuRequested(QPoint)", "OnAnimCustomContextMenu(QPoint)"},
    {"animTreeWidget", "itemSelectionChanged()", "OnAnimItemSelectionChanged()"},
    {"animTreeWidget", "itemClicked(QTreeWidgetItem*,int)", "OnAnimItemClicked(QTreeWidgetItem*,int)"},
    {"staticTreeWidgetFolder", "customContextMenuRequested(QPoint)", "OnStaticMeshFolderContextMenu(QPoint)"},
    {"staticTreeWidgetFolder", "itemSelectionChanged()", "OnStaticMeshFolderItemSelectionChanged()"},
    {"staticTreeWidgetFolder", "itemDoubleClicked(QTreeWidgetItem*,int)", "OnStaticMeshFolderItemDoubleClicked()"},
    {"treeWidget", "customContextMenuRequested(QPoint)", "OnCustomContextMenu(QPoint)"},
    {"treeWidget", "itemClicked(QTreeWidgetItem*,int)", "OnSkinnedItemClicked(QTreeWidgetItem*,int)"},
    {"consoleList", "customContextMenuRequested(QPoint)", "OnConsoleCustomContextMenu(QPoint)"},
    // The viewport toolbars' controls
    {"staticBGColorButton", "pressed()", "OnOpenBGColorPicker()"},
    {"staticSurfSelectCombo", "currentIndexChanged(int)", "OnSurfSelectChanged(int)"},
    {"staticSpeedSlider", "valueChanged(int)", "OnMouseSpeedChanged(int)"},
    {"staticBrightnessSlider", "valueChanged(int)", "OnBrightnessChanged(int)"},
    {"skinnedBGColorButton", "pressed()", "OnOpenBGColorPicker()"},
    {"skinnedSurfSelectCombo", "currentIndexChanged(int)", "OnSurfSelectChanged(int)"},
    {"skinnedSpeedSlider", "valueChanged(int)", "OnMouseSpeedChanged(int)"},
    {"skinnedBrightnessSlider", "valueChanged(int)", "OnBrightnessChanged(int)"},
};

// Every spin box of the pages: each reaches LoseWidgetFocus() after its edit slot, and
// has the look-up menu.
const char* const kSpinBoxes[] = {
    // skinned mesh, child bone index, hot point, bone, triangle index, vertex
    "sbSMVersion", "sbSMBBMinX", "sbSMBBMinY", "sbSMBBMinZ", "sbSMBBMaxX", "sbSMBBMaxY", "sbSMBBMaxZ",
    "sbSMHTStartNode", "sbSMHTEndNode", "sbSMHTFactor",
    "sbCNIIndex",
    "sbHPOriginX", "sbHPOriginY", "sbHPOriginZ", "sbHPFlags", "sbHPNodeID", "sbHPParticleEffect1ID",
    "sbHPParticleEffect2ID",
    "sbNodeBBMinX", "sbNodeBBMinY", "sbNodeBBMinZ", "sbNodeBBMaxX", "sbNodeBBMaxY", "sbNodeBBMaxZ",
    "sbNodeParentNode", "sbNodeDamageScale",
    "sbTIIndex",
    "sbVertNodeIndex", "sbVertPosX", "sbVertPosY", "sbVertPosZ", "sbVertUVX", "sbVertUVY",
    "sbVertNormalX", "sbVertNormalY", "sbVertNormalZ",
    // animation, block, bone record, frame, translation key, rotation key, action
    "sbAnimVersion",
    "sbAnimID", "sbAnimFrameScale", "sbAnimBlendLength", "sbAnimBlendStart", "sbAnimBlendEnd", "sbAnimSpeed",
    "sbAnimLoopFrame",
    "sbAnimNodeTransIndex", "sbAnimNodeRotIndex", "sbAnimNodePosX", "sbAnimNodePosY", "sbAnimNodePosZ",
    "sbAnimNodeRotX", "sbAnimNodeRotY", "sbAnimNodeRotZ", "sbAnimNodeRotW",
    "sbAnimFrameYaw",
    "sbAnimTransX", "sbAnimTransY", "sbAnimTransZ",
    "sbAnimAngleX", "sbAnimAngleY", "sbAnimAngleZ", "sbAnimRotX", "sbAnimRotY", "sbAnimRotZ", "sbAnimRotW",
    "sbAnimActionFrame", "sbAnimActionNode", "sbAnimActionOffsetX", "sbAnimActionOffsetY",
    "sbAnimActionOffsetZ", "sbAnimActionArg1", "sbAnimActionArg2", "sbAnimActionArg3", "sbAnimActionArg4",
    "sbAnimActionArg5", "sbAnimActionArg6", "sbAnimActionArg7", "sbAnimActionArg8",
    // static mesh, triangle index, vertex
    "sbStaticVersion", "sbStaticBBMinX", "sbStaticBBMinY", "sbStaticBBMinZ", "sbStaticBBMaxX",
    "sbStaticBBMaxY", "sbStaticBBMaxZ",
    "sbStaticTIIndex",
    "sbStaticVertPosX", "sbStaticVertPosY", "sbStaticVertPosZ", "sbStaticVertUVX", "sbStaticVertUVY",
    "sbStaticVertNormalX", "sbStaticVertNormalY", "sbStaticVertNormalZ",
};

// The line edits of the pages; those inside the spin boxes reach the window only through
// their spin box.
const char* const kLineEdits[] = {"txtSurfMaterial", "txtStaticSurfMaterial"};

// Slots of the window that no connection of the constructor reaches: the start-up
// timers' and the server query's, connected when they start.
const QStringList kSlotsReachedOtherwise{"OnStartSetupPaths()", "DoUpdateCheck()",
                                         "T2ServerNameToIP(QHostInfo)", "ReadPendingDatagrams()"};

} // namespace

namespace {

using Connections = QMap<QString, QStringList>; // "sender signal" -> slots in connection order

// Qt keeps the signal of a connection made to "triggered()" or "clicked()" under the
// full signature with its default argument.
QString Stored(const QString& signal)
{
    // Dropping the closing bracket and adding "bool)" turns the 11 characters of "triggered()"
    // into "triggered(" and then "triggered(bool)". Without this the short rows of the table would
    // not match a key from Made().
    if (signal == QLatin1String("triggered()") || signal == QLatin1String("clicked()"))
        return signal.left(signal.size() - 1) + QStringLiteral("bool)");
    // Signals already written in full, such as "clicked(bool)", and those with other names pass
    // unchanged.
    return signal;
}

// The handler in force before Collect() was installed. Made() puts it back after each object, and
// Collect() forwards to it whatever is not part of a dump.
QtMessageHandler gPrevious = nullptr;
// Where Collect() stores its lines. It points at a list local to the loop in Made(), so it must be
// null again before that list goes out of scope.
QStringList* gDump = nullptr;

// Message handler that diverts a dump into gDump. Qt takes a plain function pointer here, which
// cannot carry state of its own, so the target and the previous handler are held in the two
// globals above.
void Collect(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // dumpObjectInfo() prints through qDebug(), so only debug messages are taken. A warning raised
    // during a dump still reaches the previous handler.
    if (type == QtDebugMsg && gDump)
        gDump->append(message);
    else if (gPrevious)
        gPrevious(type, context, message);
}

// The window's connections as Qt holds them: every signal of the window's objects that
// reaches a slot of the window (or the console dock's show()), with its slots in the
// order Qt calls them. Read from Qt's own dump of each object's connections.
Connections Made(MainWindow& window, const QHash<QObject*, QString>& names)
{
    // The search is recursive but leaves out the window itself, which can be a sender too and is
    // put in front by hand. An object outside the window's tree is not looked at, whatever it is
    // connected to.
    QList<QObject*> objects = window.findChildren<QObject*>();
    objects.prepend(&window);
    const QMetaObject& meta = MainWindow::staticMetaObject;
    // close() is inherited from QWidget, so the loop below, which starts at the window's own
    // methods, would not add it; yet the table expects actionQuit to reach it.
    QSet<QString> windowSlots{QStringLiteral("close()")};
    // methodOffset() skips the methods of the base classes, so a connection to some other
    // inherited slot of the window is not taken for one of its own.
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i)
        windowSlots.insert(QString::fromLatin1(meta.method(i).methodSignature()));

    // An entry is created with its first matching slot, so a signal that reaches neither the
    // window nor the dock has no key at all.
    Connections made;
    for (QObject* object : objects) {
        // A fresh list for each object keeps one object's lines from being read as another's.
        QStringList dump;
        // The target is set before the handler goes in and cleared after it comes out, so
        // Collect() is installed only while gDump points at a live list. Swapping for each object
        // separately keeps messages from the parsing below out of the dump.
        gDump = &dump;
        gPrevious = qInstallMessageHandler(Collect);
        object->dumpObjectInfo();
        qInstallMessageHandler(gPrevious);
        gDump = nullptr;
        // Names from MemberNames() win over objectName(). Objects that end up with the same name,
        // unnamed ones included, share a key, and their slots run together in one list.
        const QString sender = names.value(object, object->objectName());
        // Receiver lines do not repeat the signal, so the last one read is carried along until the
        // next signal line.
        QString signal;
        for (const QString& line : dump) {
            // The dump is indented by level; trimming lets the prefixes be tested at the start of
            // the line.
            const QString text = line.trimmed();
            // From this heading on the dump lists connections in which the object is the receiver.
            // Those are met from the other side, when their sender is dumped.
            if (text.startsWith(QLatin1String("SIGNALS IN")))
                break;
            if (text.startsWith(QLatin1String("signal: "))) {
                // The prefix "signal: " is 8 characters long, so "signal: triggered(bool)" leaves
                // "triggered(bool)".
                signal = text.mid(8);
                continue;
            }
            // Only connections with a named slot are printed with this arrow. A connection to a
            // lambda has no slot name, so it is neither demanded nor reported by these tests.
            if (!text.startsWith(QLatin1String("--> ")))
                continue;
            // The line is split at blanks: "--> MainWindow::MainWindow OnAnimAngleChanged()" has
            // the arrow as field 0, class and object name as field 1, and the slot from field 2
            // on. Taking all the rest for the slot keeps a signature whole even if it holds a
            // blank.
            const QString receiver = text.section(QLatin1Char(' '), 1, 1);
            const QString slot = text.section(QLatin1Char(' '), 2);
            // Class and object name must both fit, so the window has to bear the object name
            // "MainWindow". Appending keeps the order of the dump, and a connection made twice
            // puts its slot in the list twice.
            if (receiver == QLatin1String("MainWindow::MainWindow") && windowSlots.contains(slot))
                made[sender + QLatin1Char(' ') + signal].append(slot);
            else if (receiver == QLatin1String("QDockWidget::consoleDockWidget") && slot == QLatin1String("show()"))
                made[sender + QLatin1Char(' ') + signal].append(QStringLiteral("consoleDockWidget show()"));
        }
    }
    return made;
}

} // namespace

// Builds one window and holds its connections against the table. The test functions share that
// window, so one that left a connection behind would alter what later ones see; each takes its own
// snapshot through Made() where it needs one. They use window_ unchecked and so depend on
// initTestCase().
class TestConnections : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this before the first test function and cleanupTestCase() after the last; the
    // functions in between run in the order declared here.
    void initTestCase();
    void cleanupTestCase();
    void noConnectionIsRefused();
    void connectionsMatchTheTable();
    void editSlotRunsBeforeTheFocusIsTaken();
    void slotsReached();
    // Stands last: it calls Connect() on the shared window, after the tests that read the window's
    // connections.
    void refusedConnectionIsReported();

private:
    QHash<QObject*, QString> MemberNames() const;
    Connections Expected() const;

    // Declared before window_ so that it is destroyed after it, the same order that
    // cleanupTestCase() follows.
    std::unique_ptr<vt::test::TemporarySettings> settings_;
    // Set from initTestCase() until cleanupTestCase(), and null outside that span.
    std::unique_ptr<MainWindow> window_;
    // What was warned while the window was built. It is filled once, so the warnings provoked by
    // refusedConnectionIsReported() do not get into it.
    QStringList warnings_;
};

// The order matters: the temporary settings exist before the window's constructor runs, and so
// does the guard whose warnings are read after it.
void TestConnections::initTestCase()
{
    settings_ = std::make_unique<vt::test::TemporarySettings>();
    vt::test::FailOnQtWarnings guard;
    window_ = std::make_unique<MainWindow>();
    // Copied while guard is still alive, because guard ends with this function and the check comes
    // in a later one.
    warnings_ = vt::test::FailOnQtWarnings::warnings();
}

void TestConnections::cleanupTestCase()
{
    // The window goes first, so that its destructor still runs while the settings object exists.
    window_.reset();
    settings_.reset();
}

// Maps objects to the member names the table uses for them, since an object name is either absent
// or need not match the member. The keys are pointers into the present window_, so the result must
// not outlive it.
QHash<QObject*, QString> TestConnections::MemberNames() const
{
    MainWindow& w = *window_;
    // A sender that the table calls by its member name needs an entry here. Without one Made()
    // falls back on objectName(), and unless the two agree the row is reported as missing.
    return {{w.networkManager, "networkManager"},
            {w.skinnedUndoStack, "skinnedUndoStack"},
            {w.animUndoStack, "animUndoStack"},
            {w.staticUndoStack, "staticUndoStack"},
            {w.staticBGColorButton, "staticBGColorButton"},
            {w.staticSurfSelectCombo, "staticSurfSelectCombo"},
            {w.staticSpeedSlider, "staticSpeedSlider"},
            {w.staticBrightnessSlider, "staticBrightnessSlider"},
            {w.skinnedBGColorButton, "skinnedBGColorButton"},
            {w.skinnedSurfSelectCombo, "skinnedSurfSelectCombo"},
            {w.skinnedSpeedSlider, "skinnedSpeedSlider"},
            {w.skinnedBrightnessSlider, "skinnedBrightnessSlider"}};
}

// The table, then what its rules say of whole sets of widgets: the 32 flag buttons
// right after the damage scale, and the spin boxes and line edits listed above.
Connections TestConnections::Expected() const
{
    Connections expected;
    // Appends a slot under the same form of key that Made() uses: sender, one blank, stored
    // signal. For instance "actionOpen" and "triggered()" give "actionOpen triggered(bool)".
    const auto add = [&expected](const QString& sender, const QString& signal, const QString& slot) {
        expected[sender + QLatin1Char(' ') + Stored(signal)].append(slot);
    };
    // The rows go in first, so that edit slots stand ahead of the LoseWidgetFocus() added below.
    // The list for "sbSMBBMinX editingFinished()" becomes OnSkinMeshBoundingBoxMinXChanged(),
    // LoseWidgetFocus(); with the loops swapped it would be reversed and the comparison would
    // fail.
    for (const Row& row : kExpected)
        add(QLatin1String(row.sender), QLatin1String(row.signal), QLatin1String(row.slot));
    // Covers btnNodeFlags0 to btnNodeFlags31, all on one slot. They have keys of their own, so the
    // place of this loop among the others does not affect the comparison.
    for (int n = 0; n < 32; ++n)
        add(QStringLiteral("btnNodeFlags%1").arg(n), "clicked(bool)", "OnSkinMeshNodeFlagsChanged(bool)");
    // A box without a row in the table, such as sbSMVersion, gets LoseWidgetFocus() as its only
    // slot for editingFinished(). Connecting an edit slot to it therefore needs a new row as well,
    // or the lists differ.
    for (const char* box : kSpinBoxes) {
        add(QLatin1String(box), "editingFinished()", "LoseWidgetFocus()");
        add(QLatin1String(box), "customContextMenuRequested(QPoint)", "OnSpinBoxContextMenu(QPoint)");
    }
    // No context menu entry is added here, so a line edit that reached
    // OnSpinBoxContextMenu(QPoint) would count as extra.
    for (const char* edit : kLineEdits)
        add(QLatin1String(edit), "editingFinished()", "LoseWidgetFocus()");
    return expected;
}

void TestConnections::noConnectionIsRefused()
{
    // A mistyped signal or slot shows only as a warning while the window is built.
    QCOMPARE(warnings_, QStringList());
}

// Compares in both directions: the first loop goes over the keys of the table, the second over the
// keys the window made that the table does not hold.
void TestConnections::connectionsMatchTheTable()
{
    const Connections made = Made(*window_, MemberNames());
    const Connections expected = Expected();
    QStringList missing;
    QStringList extra;
    // Whole lists are compared, so this catches an absent connection, a swapped order, a doubled
    // connection and an additional slot on a known key. For an absent key value() yields an empty
    // list, and then nothing follows "made as".
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        if (made.value(it.key()) != it.value())
            missing << it.key() + QStringLiteral(": ") + it.value().join(QLatin1String(", ")) + QStringLiteral(" made as ")
                           + made.value(it.key()).join(QLatin1String(", "));
    // Only keys unknown to the table are left to find; an additional slot on a known key is
    // already in missing.
    for (auto it = made.cbegin(); it != made.cend(); ++it)
        if (!expected.contains(it.key()))
            extra << it.key() + QStringLiteral(": ") + it.value().join(QLatin1String(", "));
    // A failed QCOMPARE leaves the function, so extra is not compared until missing is empty.
    QCOMPARE(missing, QStringList());
    QCOMPARE(extra, QStringList());
}

// Pins the call order for a combo box, a spin box and a line edit with lists written out here, so
// it is checked apart from the way Expected() puts its lists together. Qt calls directly connected
// slots in the order they were connected, so the edit slot has to be connected before
// LoseWidgetFocus().
void TestConnections::editSlotRunsBeforeTheFocusIsTaken()
{
    const Connections made = Made(*window_, MemberNames());
    // Two slots hang on this one signal; the one named after the object must come before the one
    // from the skinned mesh group.
    QCOMPARE(made.value("cbNodeSymbolType currentIndexChanged(int)"),
             (QStringList{"on_cbNodeSymbolType_currentIndexChanged(int)", "OnSkinMeshNodeSFlagsChanged(int)"}));
    QCOMPARE(made.value("sbSMBBMinX editingFinished()"),
             (QStringList{"OnSkinMeshBoundingBoxMinXChanged()", "LoseWidgetFocus()"}));
    QCOMPARE(made.value("txtStaticSurfMaterial editingFinished()"),
             (QStringList{"OnStaticMeshSurfMaterialFileChanged()", "LoseWidgetFocus()"}));
    // The line edit inside a spin box reaches the window only through its spin box.
    QLineEdit* inner = window_->ui->sbSMBBMinX->findChild<QLineEdit*>();
    // Ends the test here if the spin box has no line edit, before the next line uses the pointer.
    QVERIFY(inner);
    // The key holds only the object name, so a connection to the window from another object of
    // that name would fail this too.
    QVERIFY(!made.contains(inner->objectName() + QStringLiteral(" editingFinished()")));
}

// Works from the window's side: the table check asks what each signal reaches, this one asks of
// each declared slot whether something reaches it. A slot added without a connection fails here
// although the table check still passes.
void TestConnections::slotsReached()
{
    const Connections made = Made(*window_, MemberNames());
    // A set, since one connection from one sender is enough: OnAnimAngleChanged() is expected on
    // three boxes and counts once.
    QSet<QString> reached;
    for (const QStringList& slotList : made)
        for (const QString& slot : slotList)
            reached.insert(slot);
    // Every slot the window declares, by name, is reached, or is one of those connected
    // later.
    QStringList unreached;
    const QMetaObject& meta = MainWindow::staticMetaObject;
    // Starting at methodOffset() leaves out the slots inherited from Qt's classes, which nothing
    // has to reach.
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        const QMetaMethod method = meta.method(i);
        const QString slot = QString::fromLatin1(method.methodSignature());
        // The window's own range may also hold signals and invokable methods, which the type test
        // drops.
        if (method.methodType() == QMetaMethod::Slot && !reached.contains(slot))
            unreached << slot;
    }
    // The order counts: unreached follows the meta-object, so the constant must name its slots in
    // that same order. The check works both ways, as a listed slot that the constructor begins to
    // connect makes it fail too.
    QCOMPARE(unreached, kSlotsReachedOtherwise);
}

// Checks the reporting that noConnectionIsRefused() relies on, by provoking one refusal for a
// missing signal and one for a missing slot. If refusals went unreported, an empty warnings_ would
// prove nothing.
void TestConnections::refusedConnectionIsReported()
{
    // A new guard is needed, as the one in initTestCase() ended with that function.
    vt::test::FailOnQtWarnings guard;
    // A plain QObject has no editingFinished(), so here the signal is what is missing, while
    // LoseWidgetFocus() exists. The name is set because the expected message quotes it.
    QObject sender;
    sender.setObjectName(QStringLiteral("sbMistyped"));
    // SIGNAL and SLOT turn their arguments into strings, so both mistakes compile and come to
    // light only when the call runs.
    window_->Connect(&sender, SIGNAL(editingFinished()), SLOT(LoseWidgetFocus()));
    // The reverse case: a signal the spin box does have, and a slot the window does not.
    window_->Connect(window_->ui->sbSMBBMinX, SIGNAL(editingFinished()), SLOT(NoSuchSlot()));
    // Read after both calls and before guard ends, so one list holds both reports.
    const QStringList warnings = vt::test::FailOnQtWarnings::warnings();
    // filter() keeps the entries that contain the text, so a count of exactly 1 rejects a silent
    // refusal as well as a repeated report.
    QVERIFY(warnings.filter(QStringLiteral("Refused connection: sbMistyped editingFinished()")).size() == 1);
    QVERIFY(warnings.filter(QStringLiteral("Refused connection: sbSMBBMinX editingFinished() -> NoSuchSlot()")).size()
            == 1);
}

// Supplies a main() that creates the application object before the tests run. Widgets need that
// object, so the window can be built in initTestCase() but not as a global.
QTEST_MAIN(TestConnections)
#include "tst_connections.moc"
