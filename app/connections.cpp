// The explicit signal connections of the main window, made once while it is built and
// never undone. Where two slots hang on one signal the order matters: a property
// widget's edit slot runs before the slot that takes the focus away from it.

#include "app/form/ui_mainwindow.h"
#include "app/mainwindow.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTableWidget>
#include <QTreeWidget>

namespace {

// The signal that commits an edit of a property widget.
const char* EditSignal(const QObject* widget)
{
    // Spin boxes and line edits commit on Enter or when the focus leaves, not at each key: typing
    // 125 gives one edit instead of three for 1, 12 and 125.
    if (qobject_cast<const QAbstractSpinBox*>(widget) || qobject_cast<const QLineEdit*>(widget))
        return SIGNAL(editingFinished());
    // This signal is also emitted when code changes the index, so the slot can run while a page is
    // being filled unless the box's signals are blocked.
    if (qobject_cast<const QComboBox*>(widget))
        return SIGNAL(currentIndexChanged(int));
    // Tested before the fallback because a check box has pressed() too, but that carries no state
    // and Qt would refuse to connect it to a slot taking a bool. setChecked does not emit
    // clicked(bool).
    if (qobject_cast<const QCheckBox*>(widget))
        return SIGNAL(clicked(bool));
    // Whatever is left is treated as a button. A sender without pressed() also ends up here, and
    // Connect then reports it.
    return SIGNAL(pressed());
}

} // namespace

// The receiver is this window, and Qt calls the slots of one signal in the order they were
// connected. The sender must not be null, because the warning reads its name. SIGNAL and SLOT put
// one code character before the signature, so the message prints both from the second character
// on.
void MainWindow::Connect(QObject* sender, const char* signal, const char* slot)
{
    // String connections fail only at run time; name the sender so that a refused
    // one is found at once.
    if (!connect(sender, signal, this, slot))
        qWarning("Refused connection: %s %s -> %s", qPrintable(sender->objectName()), signal + 1, slot + 1);
}

// The signal follows from the widget's type at run time, so one list can mix spin boxes, combo
// boxes and buttons. A slot may take fewer arguments than its signal gives, never more:
// OnSkinMeshNodeSFlagsChanged(int) fits currentIndexChanged(int) but would be refused on
// editingFinished().
void MainWindow::ConnectEdits(std::initializer_list<WidgetSlot> edits)
{
    for (const WidgetSlot& edit : edits)
        Connect(edit.sender, EditSignal(edit.sender), edit.slot);
}

// The checked flag is left out, so these slots take no argument and the slot of a checkable action
// is not handed its new state.
void MainWindow::ConnectActions(std::initializer_list<WidgetSlot> actions)
{
    for (const WidgetSlot& action : actions)
        Connect(action.sender, SIGNAL(triggered()), action.slot);
}

void MainWindow::ConnectMenuRequest(QWidget* widget, const char* slot)
{
    // The request signal is emitted only under this policy; with the default one the widget's own
    // menu handling runs instead.
    widget->setContextMenuPolicy(Qt::CustomContextMenu);
    Connect(widget, SIGNAL(customContextMenuRequested(QPoint)), slot);
}

void MainWindow::ConnectExplorer(QTreeWidget* tree, const char* menuSlot, const char* selectionSlot,
                                 const char* doubleClickSlot)
{
    // Call this after the tree is filled, or changes to its items may already run selectionSlot.
    // The double-click slot may leave out the item and the column, since Qt drops surplus
    // arguments.
    ConnectMenuRequest(tree, menuSlot);
    Connect(tree, SIGNAL(itemSelectionChanged()), selectionSlot);
    Connect(tree, SIGNAL(itemDoubleClicked(QTreeWidgetItem*,int)), doubleClickSlot);
}

void MainWindow::ConnectDatabaseTables()
{
    for (QTableWidget* table : DatabaseTables()) {
        // OnDBItemChanged restores a cell with setText, which emits itemChanged again; the second
        // call finds the texts equal and ends the chain.
        Connect(table, SIGNAL(itemChanged(QTableWidgetItem*)), SLOT(OnDBItemChanged(QTableWidgetItem*)));
        Connect(table, SIGNAL(itemSelectionChanged()), SLOT(OnDBItemEntered()));
    }
}

// Has to run before ConnectEditorsToFocusLoss, so that an edit slot sees the value before
// LoseWidgetFocus is called. Run it once: a second call would connect everything again and each
// edit would run its slot twice.
void MainWindow::ConnectPropertyWidgets()
{
    // Skinned mesh pages.
    ConnectEdits({
        {ui->sbSMBBMinX, SLOT(OnSkinMeshBoundingBoxMinXChanged())},
        {ui->sbSMBBMinY, SLOT(OnSkinMeshBoundingBoxMinYChanged())},
        {ui->sbSMBBMinZ, SLOT(OnSkinMeshBoundingBoxMinZChanged())},
        {ui->sbSMBBMaxX, SLOT(OnSkinMeshBoundingBoxMaxXChanged())},
        {ui->sbSMBBMaxY, SLOT(OnSkinMeshBoundingBoxMaxYChanged())},
        {ui->sbSMBBMaxZ, SLOT(OnSkinMeshBoundingBoxMaxZChanged())},
        {ui->sbSMHTStartNode, SLOT(OnSkinMeshHeadTrackStartChanged())},
        {ui->sbSMHTEndNode, SLOT(OnSkinMeshHeadTrackEndChanged())},
        {ui->sbSMHTFactor, SLOT(OnSkinMeshHeadTrackFactorChanged())},
        {ui->sbCNIIndex, SLOT(OnSkinMeshCNodeIndexChanged())},
        {ui->sbHPOriginX, SLOT(OnSkinMeshHPOriginXChanged())},
        {ui->sbHPOriginY, SLOT(OnSkinMeshHPOriginYChanged())},
        {ui->sbHPOriginZ, SLOT(OnSkinMeshHPOriginZChanged())},
        {ui->sbHPFlags, SLOT(OnSkinMeshHPFlagsChanged())},
        {ui->sbHPNodeID, SLOT(OnSkinMeshHPNodeIDChanged())},
        {ui->sbHPParticleEffect1ID, SLOT(OnSkinMeshHPEffect1Changed())},
        {ui->sbHPParticleEffect2ID, SLOT(OnSkinMeshHPEffect2Changed())},
        {ui->cbHPDamage, SLOT(OnSkinMeshHPDamageCheckChanged(bool))},
        {ui->sbNodeBBMinX, SLOT(OnSkinMeshNodeBBMinXChanged())},
        {ui->sbNodeBBMinY, SLOT(OnSkinMeshNodeBBMinYChanged())},
        {ui->sbNodeBBMinZ, SLOT(OnSkinMeshNodeBBMinZChanged())},
        {ui->sbNodeBBMaxX, SLOT(OnSkinMeshNodeBBMaxXChanged())},
        {ui->sbNodeBBMaxY, SLOT(OnSkinMeshNodeBBMaxYChanged())},
        {ui->sbNodeBBMaxZ, SLOT(OnSkinMeshNodeBBMaxZChanged())},
        {ui->cbNodeSymbolType, SLOT(OnSkinMeshNodeSFlagsChanged(int))},
        {ui->cbNodeSymbolSide, SLOT(OnSkinMeshNodeSFlagsChanged(int))},
        {ui->cbNodeSymbolPart, SLOT(OnSkinMeshNodeSFlagsChanged(int))},
        {ui->cbNodeImpactType, SLOT(OnSkinMeshNodeImpactTypeChanged(int))},
        {ui->sbNodeParentNode, SLOT(OnSkinMeshNodeParentNodeChanged())},
        {ui->sbNodeDamageScale, SLOT(OnSkinMeshNodeDamageScaleChanged())},
    });
    // These buttons need clicked(bool) because their slot takes the checked state; EditSignal
    // would give them pressed(). The search covers the whole group box, so a button added to it in
    // the form is connected without a new entry here.
    for (QPushButton* button : ui->gbNodeFlags->findChildren<QPushButton*>())
        Connect(button, SIGNAL(clicked(bool)), SLOT(OnSkinMeshNodeFlagsChanged(bool)));
    ConnectEdits({
        {ui->txtSurfMaterial, SLOT(OnSkinMeshSurfMaterialFileChanged())},
        {ui->sbTIIndex, SLOT(OnSkinMeshTriIndexChanged())},
        {ui->sbVertNodeIndex, SLOT(OnSkinMeshVertNodeIndexChanged())},
        {ui->sbVertPosX, SLOT(OnSkinMeshVertPosXChanged())},
        {ui->sbVertPosY, SLOT(OnSkinMeshVertPosYChanged())},
        {ui->sbVertPosZ, SLOT(OnSkinMeshVertPosZChanged())},
        {ui->sbVertUVX, SLOT(OnSkinMeshVertUVXChanged())},
        {ui->sbVertUVY, SLOT(OnSkinMeshVertUVYChanged())},
        {ui->sbVertNormalX, SLOT(OnSkinMeshVertNormalXChanged())},
        {ui->sbVertNormalY, SLOT(OnSkinMeshVertNormalYChanged())},
        {ui->sbVertNormalZ, SLOT(OnSkinMeshVertNormalZChanged())},
    });

    // Animation pages; the position button follows once the trees have their roots.
    ConnectEdits({
        {ui->cbAnimActionEventType, SLOT(OnAnimActionEventTypeChanged(int))},
        {ui->sbAnimID, SLOT(OnAnimBlockAnimIDChanged())},
        {ui->sbAnimFrameScale, SLOT(OnAnimBlockFrameScaleChanged())},
        {ui->sbAnimBlendLength, SLOT(OnAnimBlockBlendLengthChanged())},
        {ui->sbAnimBlendStart, SLOT(OnAnimBlockBlendStartChanged())},
        {ui->sbAnimBlendEnd, SLOT(OnAnimBlockBlendEndChanged())},
        {ui->sbAnimSpeed, SLOT(OnAnimBlockAnimSpeedChanged())},
        {ui->sbAnimLoopFrame, SLOT(OnAnimBlockLoopFrameChanged())},
        {ui->sbAnimNodeTransIndex, SLOT(OnAnimNodeTransIndexChanged())},
        {ui->sbAnimNodeRotIndex, SLOT(OnAnimNodeRotIndexChanged())},
        {ui->sbAnimNodePosX, SLOT(OnAnimNodeInitTransXChanged())},
        {ui->sbAnimNodePosY, SLOT(OnAnimNodeInitTransYChanged())},
        {ui->sbAnimNodePosZ, SLOT(OnAnimNodeInitTransZChanged())},
        {ui->sbAnimNodeRotX, SLOT(OnAnimNodeInitRotXChanged())},
        {ui->sbAnimNodeRotY, SLOT(OnAnimNodeInitRotYChanged())},
        {ui->sbAnimNodeRotZ, SLOT(OnAnimNodeInitRotZChanged())},
        {ui->sbAnimNodeRotW, SLOT(OnAnimNodeInitRotWChanged())},
        {ui->sbAnimFrameYaw, SLOT(OnAnimFrameYawChanged())},
        {ui->sbAnimTransX, SLOT(OnAnimTransXChanged())},
        {ui->sbAnimTransY, SLOT(OnAnimTransYChanged())},
        {ui->sbAnimTransZ, SLOT(OnAnimTransZChanged())},
        {ui->sbAnimAngleX, SLOT(OnAnimAngleChanged())},
        {ui->sbAnimAngleY, SLOT(OnAnimAngleChanged())},
        {ui->sbAnimAngleZ, SLOT(OnAnimAngleChanged())},
        {ui->sbAnimRotX, SLOT(OnAnimRotXChanged())},
        {ui->sbAnimRotY, SLOT(OnAnimRotYChanged())},
        {ui->sbAnimRotZ, SLOT(OnAnimRotZChanged())},
        {ui->sbAnimRotW, SLOT(OnAnimRotWChanged())},
        {ui->sbAnimActionOffsetX, SLOT(OnAnimActionOffsetXChanged())},
        {ui->sbAnimActionOffsetY, SLOT(OnAnimActionOffsetYChanged())},
        {ui->sbAnimActionOffsetZ, SLOT(OnAnimActionOffsetZChanged())},
        {ui->sbAnimActionArg1, SLOT(OnAnimActionArgsChanged())},
        {ui->sbAnimActionArg2, SLOT(OnAnimActionArgsChanged())},
        {ui->sbAnimActionArg3, SLOT(OnAnimActionArgsChanged())},
        {ui->sbAnimActionArg4, SLOT(OnAnimActionArgsChanged())},
        {ui->sbAnimActionArg5, SLOT(OnAnimActionArgsChanged())},
        {ui->sbAnimActionArg6, SLOT(OnAnimActionArgsChanged())},
        {ui->sbAnimActionArg7, SLOT(OnAnimActionArgsChanged())},
        {ui->sbAnimActionArg8, SLOT(OnAnimActionArgsChanged())},
        {ui->sbAnimActionFrame, SLOT(OnAnimActionFrameChanged())},
        {ui->sbAnimActionNode, SLOT(OnAnimActionNodeChanged())},
    });

    // Static mesh pages.
    ConnectEdits({
        {ui->txtStaticSurfMaterial, SLOT(OnStaticMeshSurfMaterialFileChanged())},
        {ui->sbStaticTIIndex, SLOT(OnStaticMeshTriIndexChanged())},
        {ui->sbStaticVertPosX, SLOT(OnStaticMeshVertPosChanged())},
        {ui->sbStaticVertPosY, SLOT(OnStaticMeshVertPosChanged())},
        {ui->sbStaticVertPosZ, SLOT(OnStaticMeshVertPosChanged())},
        {ui->sbStaticVertNormalX, SLOT(OnStaticMeshVertNormalChanged())},
        {ui->sbStaticVertNormalY, SLOT(OnStaticMeshVertNormalChanged())},
        {ui->sbStaticVertNormalZ, SLOT(OnStaticMeshVertNormalChanged())},
        {ui->sbStaticVertUVX, SLOT(OnStaticMeshVertUVChanged())},
        {ui->sbStaticVertUVY, SLOT(OnStaticMeshVertUVChanged())},
    });
}

void MainWindow::ConnectEditorsToFocusLoss()
{
    // findChildren returns the widgets that exist at this moment, at any depth; a spin box created
    // later gets neither slot.
    for (QAbstractSpinBox* box : findChildren<QAbstractSpinBox*>()) {
        // For sbAnimSpeed this is the second slot on the signal, after
        // OnAnimBlockAnimSpeedChanged.
        Connect(box, SIGNAL(editingFinished()), SLOT(LoseWidgetFocus()));
        // The look-up menu replaces the box's own context menu. The slot finds the clicked box
        // through sender(), so it must be reached by a signal and not by a plain call.
        ConnectMenuRequest(box, SLOT(OnSpinBoxContextMenu(QPoint)));
    }
    // A spin box's own line edit is reached through its spin box above; connecting it
    // as well would run the slot twice for one edit.
    for (QLineEdit* edit : findChildren<QLineEdit*>()) {
        // A spin box is the direct parent of its editor, so looking one level up is enough. The
        // editor of an editable combo box passes this test and is connected.
        if (!qobject_cast<QAbstractSpinBox*>(edit->parentWidget()))
            Connect(edit, SIGNAL(editingFinished()), SLOT(LoseWidgetFocus()));
    }
}

void MainWindow::ConnectAnimationTrack()
{
    // EditSignal falls through to pressed() for buttons, so they act as they go down and not on
    // release.
    ConnectEdits({
        {ui->btnAnimActionPosToBone, SLOT(OnAnimActionPosToBonePressed())},
        {ui->btnAnimTrackPlay, SLOT(OnAnimTrackPlayPressed())},
        {ui->btnAnimTrackStop, SLOT(OnAnimTrackStopPressed())},
        {ui->btnAnimTrackPose, SLOT(OnAnimTrackPosePressed())},
    });
    // The slot runs for each new value while the handle is dragged, and also when code moves the
    // slider to another value; setting the value it already has emits nothing.
    Connect(ui->sliderAnimTrack, SIGNAL(valueChanged(int)), SLOT(OnAnimTrackSliderChanged(int)));
}
