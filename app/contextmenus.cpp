// The twelve context menus: built once, without a Qt parent, and shown by the slots
// that answer the widgets' menu requests. A tree's request carries a point of the
// tree's viewport (below its header), so it is mapped from there. A tree's menu keeps
// the record it was opened on: a right-click inside a multiple selection leaves another
// item's page shown, and the entries must act on the item that was clicked.

#include "app/form/ui_mainwindow.h"
#include "app/form/vttreeview.h"
#include "app/mainwindow.h"
#include "documents/animfile.h"
#include "documents/skinnedmesh.h"

#include <QAction>
#include <QMenu>
#include <QSettings>
#include <QTreeWidget>

namespace {

// A menu does not own the actions added to it, so one action can sit in several menus, as
// actionAddAnimBlock does.
QMenu* NewMenu(std::initializer_list<QAction*> actions)
{
    auto* menu = new QMenu();
    for (QAction* action : actions)
        menu->addAction(action);
    return menu;
}

// The state to give one action before its menu is shown.
struct EntryState
{
    QAction* action;
    bool enabled;
};

// The enabled state belongs to the action and not to the menu, so it carries over between menus
// that share an entry. Each call therefore has to list every entry of the menu; one left out would
// keep the state of the last menu shown. Returning the menu lets the callers set up and return it
// in one statement.
QMenu* Enable(QMenu* menu, std::initializer_list<EntryState> entries)
{
    for (const EntryState& entry : entries)
        entry.action->setEnabled(entry.enabled);
    return menu;
}

// Explorers show their menu anywhere; "Load On Select" is read again first, so that a
// change made from the toolbar shows in the menu.
void ShowExplorerMenu(QMenu* menu, QAction* quickSelect, const char* key, QTreeWidget* tree, const QPoint& pos)
{
    // A key that was never stored reads as false. setChecked does not emit triggered(), so the
    // action's own slot does not run here.
    quickSelect->setChecked(QSettings().value(QLatin1String(key)).toBool());
    menu->exec(tree->viewport()->mapToGlobal(pos));
}

} // namespace

// Run once, after the form is set up: a second call would double the connections. Each folder tree
// is filled before its signals are connected, so that filling it runs no selection slot, and its
// menu is made before a request can ask for it.
void MainWindow::CreateExplorersAndMenus()
{
    skinnedFolderMenu = NewMenu({ui->actionSkinnedMeshChange_Folder, ui->actionSkinnedMeshQuickSelect});
    RefreshSkinnedMeshExplorer();
    ConnectExplorer(ui->treeWidgetFolder, SLOT(OnSkinnedMeshFolderContextMenu(QPoint)),
                    SLOT(OnSkinnedMeshFolderItemSelectionChanged()), SLOT(OnSkinnedMeshFolderItemDoubleClicked()));

    animFolderMenu = NewMenu({ui->actionAnimChange_Folder, ui->actionAnimQuickSelect, ui->actionAnimSyncSkin});
    RefreshAnimExplorer();
    ConnectExplorer(ui->animTreeWidgetFolder, SLOT(OnAnimFolderContextMenu(QPoint)),
                    SLOT(OnAnimFolderItemSelectionChanged()), SLOT(OnAnimFolderItemDoubleClicked()));
    ConnectMenuRequest(ui->animTreeWidget, SLOT(OnAnimCustomContextMenu(QPoint)));
    // Both signals are needed: itemClicked also comes for an item that is already selected, where
    // the selection does not change. A click on another item runs the selection slot first, at the
    // press, and the click slot at the release.
    Connect(ui->animTreeWidget, SIGNAL(itemSelectionChanged()), SLOT(OnAnimItemSelectionChanged()));
    Connect(ui->animTreeWidget, SIGNAL(itemClicked(QTreeWidgetItem*,int)), SLOT(OnAnimItemClicked(QTreeWidgetItem*,int)));

    staticFolderMenu = NewMenu({ui->actionStaticMeshChange_Folder, ui->actionStaticMeshQuickSelect});
    // These slot names do not follow Qt's on_object_signal pattern, so connecting by name would
    // pass them over.
    ConnectActions({{ui->actionStaticMeshChange_Folder, SLOT(OnActionStaticMeshChangeFolder())},
                    {ui->actionStaticMeshQuickSelect, SLOT(OnActionStaticMeshQuickSelect())}});
    RefreshStaticMeshExplorer();
    ConnectExplorer(ui->staticTreeWidgetFolder, SLOT(OnStaticMeshFolderContextMenu(QPoint)),
                    SLOT(OnStaticMeshFolderItemSelectionChanged()), SLOT(OnStaticMeshFolderItemDoubleClicked()));

    hotPointMenu = NewMenu({ui->actionAddHotPoint, ui->actionCopyHotPoint, ui->actionPasteHotPoint,
                            ui->actionRemoveHotPoint});
    ConnectActions({{ui->actionAddHotPoint, SLOT(OnActionAddHotPoint())},
                    {ui->actionRemoveHotPoint, SLOT(OnActionRemoveHotPoint())},
                    {ui->actionCopyHotPoint, SLOT(OnActionCopyHotPoint())},
                    {ui->actionPasteHotPoint, SLOT(OnActionPasteHotPoint())}});
    // The root offers only Add and Paste, since there is no single block to copy or remove. The
    // two menus share these actions, but each action is connected once below; connecting it per
    // menu would run its slot twice for one choice.
    animRootMenu = NewMenu({ui->actionAddAnimBlock, ui->actionPasteAnimBlock});
    animBlockMenu = NewMenu({ui->actionAddAnimBlock, ui->actionCopyAnimBlock, ui->actionPasteAnimBlock,
                             ui->actionRemoveAnimBlock});
    ConnectActions({{ui->actionAddAnimBlock, SLOT(OnActionAddAnimBlock())},
                    {ui->actionCopyAnimBlock, SLOT(OnActionCopyAnimBlock())},
                    {ui->actionRemoveAnimBlock, SLOT(OnActionRemoveAnimBlock())},
                    {ui->actionPasteAnimBlock, SLOT(OnActionPasteAnimBlock())}});
    frameCountMenu = NewMenu({ui->actionEditFrameCount});
    ConnectActions({{ui->actionEditFrameCount, SLOT(OnActionEditFrameCount())}});
    translationCountMenu = NewMenu({ui->actionEditTranslationCount});
    ConnectActions({{ui->actionEditTranslationCount, SLOT(OnActionEditTranslationCount())}});
    rotationCountMenu = NewMenu({ui->actionEditRotationCount});
    ConnectActions({{ui->actionEditRotationCount, SLOT(OnActionEditRotationCount())}});

    ConnectMenuRequest(ui->treeWidget, SLOT(OnCustomContextMenu(QPoint)));
    Connect(ui->treeWidget, SIGNAL(itemClicked(QTreeWidgetItem*,int)), SLOT(OnSkinnedItemClicked(QTreeWidgetItem*,int)));

    keyFrameActionMenu = NewMenu({ui->actionAddKeyFrameAction, ui->actionRemoveKeyFrameAction});
    ConnectActions({{ui->actionAddKeyFrameAction, SLOT(OnActionAddAnimAction())},
                    {ui->actionRemoveKeyFrameAction, SLOT(OnActionRemoveAnimAction())}});
    // Shown by OnSpinBoxContextMenu. The slots of these entries are named in the on_object_signal
    // pattern, so a connection here could run a look-up twice.
    describeMenu = NewMenu({ui->actionParticleDesc, ui->actionSoundDesc, ui->actionActorDesc, ui->actionVoiceDesc,
                            ui->actionAnimDesc, ui->actionImpactDesc, ui->actionDamageDesc});
    consoleMenu = NewMenu({ui->actionConsoleClear});
    ConnectMenuRequest(ui->consoleList, SLOT(OnConsoleCustomContextMenu(QPoint)));
}

QMenu* MainWindow::PrepareSkinnedTreeMenu(QTreeWidgetItem* item)
{
    const QVariantList indexes = GetItemIndexes(item);
    // Stored before the checks, so that a click without a menu also replaces the record of the
    // previous one. The slots run from the menu can then rely on the record of the item just
    // clicked.
    menuRecord = indexes;
    if (indexes.size() != 4)
        return nullptr;
    // Paste is offered only while the clipboard holds a hot point.
    const bool copied = hotPointClipboard != nullptr;
    switch (indexes[0].toInt()) {
    // The group item stands for no single hot point, so Copy and Remove are disabled.
    case ItemHotPoints:
        return Enable(hotPointMenu, {{ui->actionAddHotPoint, true}, {ui->actionCopyHotPoint, false},
                                     {ui->actionPasteHotPoint, copied}, {ui->actionRemoveHotPoint, false}});
    case ItemHotPoint: {
        const int h = indexes[1].toInt();
        // The index comes from the tree and the array from the document, so it is checked before
        // the menu is offered: with 3 hot points 0 to 2 pass, and 3 gives no menu.
        if (h < 0 || h >= gSkinnedMesh->hotPoints.size())
            return nullptr;
        return Enable(hotPointMenu, {{ui->actionAddHotPoint, true}, {ui->actionCopyHotPoint, true},
                                     {ui->actionPasteHotPoint, copied}, {ui->actionRemoveHotPoint, true}});
    }
    default:
        return nullptr;
    }
}

// Value 0 of the record is the item's type, value 1 the block and value 2 the action within that
// block. A null result means that no menu is shown.
QMenu* MainWindow::PrepareAnimTreeMenu(QTreeWidgetItem* item)
{
    const QVariantList indexes = GetItemIndexes(item);
    menuRecord = indexes;
    if (indexes.size() != 4)
        return nullptr;
    const int type = indexes[0].toInt();
    const bool copied = animBlockClipboard != nullptr;
    // Answered before the block check, so that Add also works in a document without blocks, where
    // every block index would fail.
    if (type == ItemAnimation)
        return Enable(animRootMenu, {{ui->actionAddAnimBlock, true}, {ui->actionPasteAnimBlock, copied}});
    // Every other menu is about one block of the document, which must be there.
    const int a = indexes[1].toInt();
    if (a < 0 || a >= gAnimFile->blocks.size())
        return nullptr;
    switch (type) {
    case ItemAnimBlock:
        return Enable(animBlockMenu, {{ui->actionAddAnimBlock, true}, {ui->actionCopyAnimBlock, true},
                                      {ui->actionPasteAnimBlock, copied}, {ui->actionRemoveAnimBlock, true}});
    case ItemKeyFrameActions:
        return Enable(keyFrameActionMenu,
                      {{ui->actionAddKeyFrameAction, true}, {ui->actionRemoveKeyFrameAction, false}});
    // The action index counts within its own block, and blocks[a] may be read only because a has
    // passed the check above.
    case ItemKeyFrameAction: {
        const int k = indexes[2].toInt();
        if (k < 0 || k >= gAnimFile->blocks[a]->actions.size())
            return nullptr;
        return Enable(keyFrameActionMenu,
                      {{ui->actionAddKeyFrameAction, true}, {ui->actionRemoveKeyFrameAction, true}});
    }
    // The three counts have a menu each, so the clicked item alone decides which count can be
    // edited.
    case ItemFrames: return Enable(frameCountMenu, {{ui->actionEditFrameCount, true}});
    case ItemTranslations: return Enable(translationCountMenu, {{ui->actionEditTranslationCount, true}});
    case ItemRotations: return Enable(rotationCountMenu, {{ui->actionEditRotationCount, true}});
    default: return nullptr;
    }
}

void MainWindow::OnCustomContextMenu(QPoint pos)
{
    // The menu is prepared first because exec blocks until it closes, and the chosen entry's slot
    // runs in that time. A click beside the items passes a null item on.
    if (QMenu* menu = PrepareSkinnedTreeMenu(ui->treeWidget->itemAt(pos)))
        menu->exec(ui->treeWidget->viewport()->mapToGlobal(pos));
}

void MainWindow::OnAnimCustomContextMenu(QPoint pos)
{
    if (QMenu* menu = PrepareAnimTreeMenu(ui->animTreeWidget->itemAt(pos)))
        menu->exec(ui->animTreeWidget->viewport()->mapToGlobal(pos));
}

void MainWindow::OnSkinnedMeshFolderContextMenu(QPoint pos)
{
    ShowExplorerMenu(skinnedFolderMenu, ui->actionSkinnedMeshQuickSelect, "SkinnedMeshQuickSelect",
                     ui->treeWidgetFolder, pos);
}

void MainWindow::OnAnimFolderContextMenu(QPoint pos)
{
    // The key spells out "Animation" while the action is named with "Anim"; it must match the key
    // under which the setting is stored, or the entry shows unchecked.
    ShowExplorerMenu(animFolderMenu, ui->actionAnimQuickSelect, "AnimationQuickSelect", ui->animTreeWidgetFolder, pos);
}

void MainWindow::OnStaticMeshFolderContextMenu(QPoint pos)
{
    ShowExplorerMenu(staticFolderMenu, ui->actionStaticMeshQuickSelect, "StaticMeshQuickSelect",
                     ui->staticTreeWidgetFolder, pos);
}
