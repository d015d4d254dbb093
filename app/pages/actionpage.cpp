// Page 14 of the property stack: one key frame action. The position group stands above
// the event type row but is made after the eight arguments, so the focus reaches it
// last.

#include "app/form/ui_mainwindow.h"
#include "app/pages/pagebuilders.h"
#include "app/pages/pagefill.h"

using namespace vt::pages;

namespace Ui {

namespace {

// Item index = the event type number; the two-digit prefix tells apart the events
// that share a description.
const char* const kEventTypes[] = {
    "00: Play Sound",
    "01: Spawn Particle",
    "02: Normal Damage",
    "03: Normal Radial Damage",
    "04: Normal Radial Damage",
    "05: Trigger (Unused)",
    "06: Unblock Region",
    "07: Block Region",
    "08: Spawn Particle",
    "09: Screen Flash",
    "10: Spawn Trails (Unused)",
    "11: Fire Weapon Particle",
    "12: Shake Screen Sinwave",
    "13: Shake Screen Random",
    "14: Display Text (Unused)",
    "15: Violent Radial Damage",
    "16: Violent Radial Damage",
    "17: Explosive Radial Damage",
    "18: Explosive Radial Damage",
    "19: Extreme Radial Damage",
    "20: Extreme Radial Damage",
    "21: Gamepad Rumble (Unused)",
    "22: User/Script Event",
    "23: Play Sound On Model",
    "24: Spawn Particle On Model",
    "25: Explosive Ground Radial Damage",
    "26: Turn On Hot Point",
    "27: Turn Off Hot Point",
    "28: Spawn Actor",
    "29: Play Material Sound",
    "30: Play Voice",
    "31: Play Looping Sound",
    "32: Stop Looping Sound",
    "33: Nuke Explosion",
    "34: Delete Actor",
};
// Counted from the table, 35 entries for 00 to 34, so the drop-down limit set below follows when
// an event is added at the end.
constexpr int kEventTypeCount = int(sizeof kEventTypes / sizeof kEventTypes[0]);
constexpr int kArgumentCount = 8;
// Upper limit of both the frame and the bone box. The bone box needs the whole range, since with a
// lower limit it could not hold 65535.
constexpr int kUInt16Max = 65535;

} // namespace

// Creates the page's widgets and layouts without their visible texts or the event list;
// retranslateActionPage() fills those in through the members set here, so it has to run
// afterwards. Each form row is given by number, which lets the order of creation, and with it the
// focus order, differ from the order on screen.
void MainWindow::setupActionPage()
{
    QWidget* page = animPageAction = NewPage("animPageAction");
    formLayout_17 = NewFormLayout(page, "formLayout_17");
    lblAnimActionTitle = NewTitle(formLayout_17, "lblAnimActionTitle");
    horizontalLayout_47 = Put(formLayout_17, 1, Spanning, NewRowLayout("horizontalLayout_47"));
    lblAnimActionFrame = AddTo(horizontalLayout_47, NewFieldLabel(page, "lblAnimActionFrame", 90));
    sbAnimActionFrame =
        AddTo(horizontalLayout_47, NewNumberBox(page, "sbAnimActionFrame", 0, kUInt16Max));
    horizontalLayout_48 = Put(formLayout_17, 2, Spanning, NewRowLayout("horizontalLayout_48"));
    lblAnimActionNode = AddTo(horizontalLayout_48, NewFieldLabel(page, "lblAnimActionNode", 90));
    // 65535, a new action's bone, = no bone.
    sbAnimActionNode =
        AddTo(horizontalLayout_48, NewNumberBox(page, "sbAnimActionNode", 0, kUInt16Max));
    // Row 4, not 3: row 3 stays free for the position group, which is made further down.
    horizontalLayout_49 = Put(formLayout_17, 4, Spanning, NewRowLayout("horizontalLayout_49"));
    lblAnimActionEventType =
        AddTo(horizontalLayout_49, NewFieldLabel(page, "lblAnimActionEventType", 60));
    cbAnimActionEventType = AddTo(horizontalLayout_49, NewComboBox(page, "cbAnimActionEventType"));
    // With no free typing, the current index always comes from the list and can be read as an
    // event type number.
    cbAnimActionEventType->setEditable(false);
    // Lets the open list show all 35 events at once; Qt's own limit is 10.
    cbAnimActionEventType->setMaxVisibleItems(kEventTypeCount);

    // The eight arguments, rows 5 to 12 in layouts horizontalLayout_50 to _57.
    QHBoxLayout** const argumentRows[kArgumentCount] = {
        &horizontalLayout_50, &horizontalLayout_51, &horizontalLayout_52, &horizontalLayout_53,
        &horizontalLayout_54, &horizontalLayout_55, &horizontalLayout_56, &horizontalLayout_57};
    // The tables hold the addresses of the members, not their values, because the members are only
    // assigned in the loop. Entry i of all three tables must belong to the same argument.
    QLabel** const argumentLabels[kArgumentCount] = {
        &lblAnimActionArg1, &lblAnimActionArg2, &lblAnimActionArg3, &lblAnimActionArg4,
        &lblAnimActionArg5, &lblAnimActionArg6, &lblAnimActionArg7, &lblAnimActionArg8};
    QDoubleSpinBox** const argumentBoxes[kArgumentCount] = {
        &sbAnimActionArg1, &sbAnimActionArg2, &sbAnimActionArg3, &sbAnimActionArg4,
        &sbAnimActionArg5, &sbAnimActionArg6, &sbAnimActionArg7, &sbAnimActionArg8};
    // For i = 0 this makes horizontalLayout_50 in form row 5 with lblAnimActionArg1 and
    // sbAnimActionArg1; for i = 7 it makes horizontalLayout_57 in row 12 with the Arg8 pair. The
    // object names are computed, so they match the members only while the tables keep this order.
    for (int i = 0; i < kArgumentCount; ++i) {
        QHBoxLayout* row = *argumentRows[i] =
            Put(formLayout_17, 5 + i, Spanning,
                NewRowLayout(QStringLiteral("horizontalLayout_%1").arg(50 + i)));
        *argumentLabels[i] =
            AddTo(row, NewFieldLabel(page, QStringLiteral("lblAnimActionArg%1").arg(i + 1), 100));
        *argumentBoxes[i] =
            AddTo(row, NewFloatBox(page, QStringLiteral("sbAnimActionArg%1").arg(i + 1)));
    }

    // The offset, with the button that sets it to the bone's position at the right.
    gbAnimActionOffset =
        Put(formLayout_17, 3, Spanning,
            NewVectorGroup(page, "AnimActionOffset",
                           {gridLayout_28, "gridLayout_28", 6, QMargins(2, 0, 2, 2)},
                           hlAnimActionOffset,
                           {{lblAnimActionOffsetX, sbAnimActionOffsetX},
                            {lblAnimActionOffsetY, sbAnimActionOffsetY},
                            {lblAnimActionOffsetZ, sbAnimActionOffsetZ}}));
    horizontalLayout_7 = NewRowLayout("horizontalLayout_7");
    // Added before the button, the expanding spacer takes up the spare width and pushes the button
    // to the right edge.
    horizontalSpacer = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    horizontalLayout_7->addItem(horizontalSpacer);
    // The button's parent is the group, not the page, so it is hidden or disabled together with
    // the offset boxes.
    btnAnimActionPosToBone = AddTo(horizontalLayout_7, new QPushButton(gbAnimActionOffset));
    btnAnimActionPosToBone->setObjectName(QStringLiteral("btnAnimActionPosToBone"));
    // gridLayout_28 gets its value through the NewVectorGroup call above, so the button row can
    // only be added after it.
    gridLayout_28->addLayout(horizontalLayout_7, 1, 0, 1, 1);
    AddPage(stackedWidget, page);
}

// Sets every visible text of the page. The columns are fitted after the texts are in place,
// because the width a label needs depends on its text.
void MainWindow::retranslateActionPage()
{
    // Arg1 to Arg8 are only starting texts. Running this again puts them back, so the names for
    // the shown event type have to be applied afterwards.
    SetTexts({
        {lblAnimActionTitle, "Key Frame Action Properties"},
        {lblAnimActionFrame, "Frame"},
        {lblAnimActionNode, "Bone"},
        {lblAnimActionEventType, "Event Type"},
        {lblAnimActionArg1, "Arg1"},
        {lblAnimActionArg2, "Arg2"},
        {lblAnimActionArg3, "Arg3"},
        {lblAnimActionArg4, "Arg4"},
        {lblAnimActionArg5, "Arg5"},
        {lblAnimActionArg6, "Arg6"},
        {lblAnimActionArg7, "Arg7"},
        {lblAnimActionArg8, "Arg8"},
        {gbAnimActionOffset, "Position From Model Origin"},
        {btnAnimActionPosToBone, "Set To Bone"},
    });
    SetToolTips({
        {sbAnimActionFrame, "which frame this event occurs on"},
        {sbAnimActionNode, "which bone this event is associated with"},
        {gbAnimActionOffset, ""},
    });
    // The X, Y and Z labels of the offset get their texts through their group, which is why they
    // are missing from the list above.
    SetAxisTexts({gbAnimActionOffset});
    // Frame and bone are fitted together so that their boxes line up. The event type is fitted by
    // itself, as the position group separates it from them.
    FitColumn({lblAnimActionFrame, lblAnimActionNode});
    FitColumn({lblAnimActionEventType});
    // The arguments are renamed after the shown event type: the column fits every name.
    FitColumn({lblAnimActionArg1, lblAnimActionArg2, lblAnimActionArg3, lblAnimActionArg4, lblAnimActionArg5,
               lblAnimActionArg6, lblAnimActionArg7, lblAnimActionArg8},
              ArgumentLabelTexts());

    // Items go in by table order, so index 22 is "22: User/Script Event". An entry put in the
    // middle would shift the index of every later event away from its prefix.
    SetItems(cbAnimActionEventType, kEventTypes);
}

} // namespace Ui
