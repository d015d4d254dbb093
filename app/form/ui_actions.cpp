// The form's 48 actions, one row each, in creation order.

#include "app/form/form_build.h"
#include "app/form/ui_mainwindow.h"

namespace Ui::form {

namespace {

// Describes one action as data, so that SetupActions can create it and RetranslateActions can set
// its texts later from the same row. The strings are plain literals and reach Tr when the texts
// are applied.
struct ActionRow
{
    // Points to a member of the class, not to an action: the table is constant and holds no
    // objects, and ui.*member picks the pointer in whichever form is being built.
    QAction* MainWindow::*member;
    // QMetaObject::connectSlotsByName matches slots of the pattern on_<objectName>_<signal>
    // against this name, so renaming it cuts such a slot off without a compile error.
    const char* objectName;
    const char* text;
    const char* shortcut; // empty: none
    const char* toolTip;  // empty: Qt's default tooltip
    const char* icon;     // empty: none
    bool checkable;
};

// Takes the pointer and the object name from the same token, so the two cannot drift apart:
// actionQuit gives &MainWindow::actionQuit and "actionQuit".
#define VT_ACTION(member, text, shortcut, toolTip, icon, checkable) \
    {&MainWindow::member, #member, text, shortcut, toolTip, icon, checkable}

// Several rows share an icon path; save.bmp, for example, stands in five of them. Texts repeat
// too, as with the three "Change Folder" rows, so an action is identified by its member and not by
// its text.
const ActionRow kActions[] = {
    VT_ACTION(actionQuit, "Quit", "Ctrl+Q", "", ":/Images/Icons/exit.png", false),
    VT_ACTION(actionAbout, "About...", "", "", ":/Images/Icons/about.png", false),
    VT_ACTION(actionAddHotPoint, "Add Hot Point", "", "", "", false),
    VT_ACTION(actionRemoveHotPoint, "Remove Hot Point", "", "", "", false),
    VT_ACTION(actionOpen, "Open...", "", "", ":/Images/Icons/open.bmp", false),
    VT_ACTION(actionSaveAs, "Save as...", "Ctrl+S", "", ":/Images/Icons/save.bmp", false),
    VT_ACTION(actionSave, "Save", "", "", ":/Images/Icons/save.bmp", false),
    VT_ACTION(actionSaveAll, "Save All", "", "", ":/Images/Icons/save.bmp", false),
    VT_ACTION(actionPreferences, "Preferences...", "", "", ":/Images/Icons/preferences.png", false),
    VT_ACTION(actionAddKeyFrameAction, "Add Key Frame Action", "", "", "", false),
    VT_ACTION(actionRemoveKeyFrameAction, "Remove Key Frame Action", "", "", "", false),
    VT_ACTION(actionConsole, "Console", "", "", ":/Images/Icons/console.png", false),
    VT_ACTION(actionActorDesc, "What Actor is this?", "", "", "", false),
    VT_ACTION(actionAnimDesc, "What Animation is this?", "", "", "", false),
    VT_ACTION(actionSoundDesc, "What Sound is this?", "", "", "", false),
    VT_ACTION(actionVoiceDesc, "What Voice is this?", "", "", "", false),
    VT_ACTION(actionParticleDesc, "What Particle is this?", "", "", "", false),
    VT_ACTION(actionImpactDesc, "What Impact Type is this?", "", "", "", false),
    VT_ACTION(actionDamageDesc, "How much damage is this?", "", "", "", false),
    VT_ACTION(actionImport, "Import...", "", "Import", ":/Images/Icons/import.bmp", false),
    VT_ACTION(actionRotate, "Rotate...", "", "", ":/Images/Icons/rotate.png", false),
    VT_ACTION(actionScale, "Scale...", "", "", ":/Images/Icons/scale.png", false),
    VT_ACTION(actionCullBack, "Back-face culling", "", "", ":/Images/Icons/cull.png", true),
    VT_ACTION(actionTransGizmo, "Transform Gizmo", "", "Show Transform Gizmo", ":/Images/Icons/xyz.png", true),
    VT_ACTION(actionResetCam, "Reset Camera", "", "", ":/Images/Icons/resetview.png", false),
    VT_ACTION(actionConsoleClear, "Clear", "", "Clear Console", "", false),
    VT_ACTION(actionGround, "Show Ground Mesh", "", "", ":/Images/Icons/ground.png", true),
    VT_ACTION(actionCheckForUpdates, "Check for Updates", "", "", "", false),
    VT_ACTION(actionCopyHotPoint, "Copy Hot Point", "", "", "", false),
    VT_ACTION(actionPasteHotPoint, "Paste Hot Point", "", "", "", false),
    VT_ACTION(actionStaticMeshChange_Folder, "Change Folder", "", "", ":/Images/Icons/folder.bmp", false),
    VT_ACTION(actionStaticMeshQuickSelect, "Load On Select", "", "", ":/Images/Icons/quickselect.png", true),
    VT_ACTION(actionExport, "Export", "", "Export", ":/Images/Icons/export.png", false),
    VT_ACTION(actionSkinnedMeshChange_Folder, "Change Folder", "", "", ":/Images/Icons/folder.bmp", false),
    VT_ACTION(actionSkinnedMeshQuickSelect, "Load On Select", "", "", ":/Images/Icons/quickselect.png", true),
    VT_ACTION(actionAnimChange_Folder, "Change Folder", "", "", ":/Images/Icons/folder.bmp", false),
    VT_ACTION(actionAnimQuickSelect, "Load On Select", "", "", ":/Images/Icons/quickselect.png", true),
    VT_ACTION(actionSkinnedSaveAs, "Save as...", "", "", ":/Images/Icons/save.bmp", false),
    VT_ACTION(actionAnimSaveAs, "Save as...", "", "", ":/Images/Icons/save.bmp", false),
    VT_ACTION(actionAnimSyncSkin, "Sync Folder", "", "Sync View Folder to Skinned Mesh", ":/Images/Icons/sync.png", true),
    VT_ACTION(actionTest, "Test", "", "Testing Func", ":/Images/Icons/sync.png", false),
    VT_ACTION(actionRemoveAnimBlock, "Remove Animation", "", "", "", false),
    VT_ACTION(actionCopyAnimBlock, "Copy Animation", "", "", "", false),
    VT_ACTION(actionPasteAnimBlock, "Paste Animation", "", "", "", false),
    VT_ACTION(actionAddAnimBlock, "Add Animation", "", "", "", false),
    VT_ACTION(actionEditFrameCount, "Edit Frame Count", "", "", "", false),
    VT_ACTION(actionEditTranslationCount, "Edit Translations Count", "", "", "", false),
    VT_ACTION(actionEditRotationCount, "Edit Rotation Count", "", "", "", false),
};

#undef VT_ACTION

// Stops the build when a row is added or dropped without this number being changed. A member that
// has no row would stay null, and code that uses it, such as the menu set-up, would then work with
// a null pointer.
static_assert(sizeof(kActions) / sizeof(kActions[0]) == 48, "the form has 48 actions");

} // namespace

// Returns the icon for a resource path and loads it on the first request. The five save.bmp rows
// thus cause one addFile call and four lookups. The result is a value that shares its data with
// the cached one, so it stays valid after the cache is gone.
QIcon IconCache::get(const char* path)
{
    const QString key = QString::fromLatin1(path);
    auto found = icons_.find(key);
    if (found == icons_.end()) {
        QIcon icon;
        // The empty QSize leaves the size to the image file.
        icon.addFile(key, QSize(), QIcon::Normal, QIcon::Off);
        found = icons_.insert(key, icon);
    }
    return found.value();
}

// Must run before the menus are built, since those add the actions by pointer. Texts, shortcuts
// and tooltips are left to RetranslateActions.
void SetupActions(MainWindow& ui, QMainWindow* window, IconCache& icons)
{
    for (const ActionRow& row : kActions) {
        // The member is handed over as the target of the new action, with the window as parent,
        // which makes the window its owner.
        QAction* action = Create(ui.*row.member, row.objectName, window);
        if (row.checkable)
            action->setCheckable(true);
        // Tests the first character, so the path must be "" and not a null pointer when there is
        // no icon. The same holds for the shortcut and tooltip tests below.
        if (*row.icon)
            action->setIcon(icons.get(row.icon));
    }
}

// Can run again after a language change, because it overwrites the texts of existing actions. It
// dereferences the members directly, so SetupActions must have run before.
void RetranslateActions(MainWindow& ui)
{
    for (const ActionRow& row : kActions) {
        QAction* action = ui.*row.member;
        action->setText(Tr(row.text));
        // The shortcut is itself translated and then parsed in the platform's own notation, so a
        // translation can assign another key. Rows without one leave the action's shortcut
        // untouched.
        if (*row.shortcut)
            action->setShortcut(QKeySequence(Tr(row.shortcut), QKeySequence::NativeText));
        // Without a tooltip of its own, an action shows its text stripped of the trailing dots:
        // "Rotate..." gives "Rotate".
        if (*row.toolTip)
            action->setToolTip(Tr(row.toolTip));
    }
}

} // namespace Ui::form
