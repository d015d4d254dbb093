// Pages 8 to 13 of the property stack: the animation document and its records (page
// 14, the key frame action, is in actionpage.cpp). Each page is written in creation
// order, which is its keyboard focus order: on the block page the two rows under
// Anim ID are made last, and on the bone and translation pages the groups come before
// the title.

#include "app/form/ui_mainwindow.h"
#include "app/pages/pagebuilders.h"

using namespace vt::pages;

namespace Ui {

namespace {
// The inner margins of the vector groups on pages 10 and 12. The quaternion groups don't use it:
// NewQuaternionGroup gives its form the same 2 pixel margin itself.
const QMargins kMargins2(2, 2, 2, 2);
// The top of the block and bone boxes for frame counts and indexes. QSpinBox clamps to its range,
// so with a lower limit a record's larger value would be shown, and read back, as that limit.
constexpr int kUInt16Max = 65535;
} // namespace

// AddPage only appends to the stack, so a page's number is the count of pages added before it.
// FillAnimProperties selects pages by the literal numbers 8 to 14: eight pages must be in the
// stack before this call, and adding, dropping or moving a page here shifts every later one.
void MainWindow::setupAnimPages()
{
    // 8: the animation file.
    animPageAnim = NewPage("animPageAnim");
    formLayout_11 = NewFormLayout(animPageAnim, "formLayout_11");
    // NewTitle puts the title into row 0 across both columns, which is why the fields of each page
    // start at row 1.
    lblAnimTitle = NewTitle(formLayout_11, "lblAnimTitle");
    lblAnimVersion = Put(formLayout_11, 1, InLabel, NewLabel(animPageAnim, "lblAnimVersion"));
    sbAnimVersion = Put(formLayout_11, 1, InField, NewVersionBox(animPageAnim, "sbAnimVersion"));
    // The stack receives the scroll area that AddPage wraps around the page, not the page itself:
    // indexOf(animPageAnim) on the stack would give -1.
    AddPage(stackedWidget, animPageAnim);

    // 9: one animation. Frame Scale and Blend Length stand under Anim ID but are made
    // last, so the focus reaches them after Loop Frame.
    QWidget* page = animPageBlock = NewPage("animPageBlock");
    formLayout_12 = NewFormLayout(page, "formLayout_12");
    lblAnimBlockTitle = NewTitle(formLayout_12, "lblAnimBlockTitle");
    // A row layout is made without a parent and gets one when it is put into the form. The widgets
    // in it name the page as their parent from the start.
    horizontalLayout_37 = Put(formLayout_12, 1, Spanning, NewRowLayout("horizontalLayout_37"));
    lblAnimID = AddTo(horizontalLayout_37, NewFieldLabel(page, "lblAnimID", 75));
    // The range is symmetric and leaves out a single int value, -2147483648, which the box would
    // show as -2147483647.
    sbAnimID = AddTo(horizontalLayout_37, NewNumberBox(page, "sbAnimID", -2147483647, 2147483647));
    // The row number sets the place on the page and the moment of creation sets the focus order.
    // On this page the Tab key therefore visits rows 1, 4, 5, 6, 7, 2, 3.
    horizontalLayout_40 = Put(formLayout_12, 4, Spanning, NewRowLayout("horizontalLayout_40"));
    lblAnimBlendStart = AddTo(horizontalLayout_40, NewFieldLabel(page, "lblAnimBlendStart", 75));
    sbAnimBlendStart =
        AddTo(horizontalLayout_40, NewNumberBox(page, "sbAnimBlendStart", 0, kUInt16Max));
    horizontalLayout_41 = Put(formLayout_12, 5, Spanning, NewRowLayout("horizontalLayout_41"));
    lblAnimBlendEnd = AddTo(horizontalLayout_41, NewFieldLabel(page, "lblAnimBlendEnd", 75));
    sbAnimBlendEnd =
        AddTo(horizontalLayout_41, NewNumberBox(page, "sbAnimBlendEnd", 0, kUInt16Max));
    horizontalLayout_42 = Put(formLayout_12, 6, Spanning, NewRowLayout("horizontalLayout_42"));
    lblAnimSpeed = AddTo(horizontalLayout_42, NewFieldLabel(page, "lblAnimSpeed", 75));
    // A float box takes values from -1000000 to 1000000 and rounds them to six decimals, so a
    // speed of 0.0000004 reads as 0.
    sbAnimSpeed = AddTo(horizontalLayout_42, NewFloatBox(page, "sbAnimSpeed"));
    horizontalLayout_43 = Put(formLayout_12, 7, Spanning, NewRowLayout("horizontalLayout_43"));
    lblAnimLoopFrame = AddTo(horizontalLayout_43, NewFieldLabel(page, "lblAnimLoopFrame", 75));
    sbAnimLoopFrame =
        AddTo(horizontalLayout_43, NewNumberBox(page, "sbAnimLoopFrame", 0, kUInt16Max));
    horizontalLayout_38 = Put(formLayout_12, 2, Spanning, NewRowLayout("horizontalLayout_38"));
    lblAnimFrameScale = AddTo(horizontalLayout_38, NewFieldLabel(page, "lblAnimFrameScale", 75));
    sbAnimFrameScale = AddTo(horizontalLayout_38, NewFloatBox(page, "sbAnimFrameScale"));
    horizontalLayout_39 = Put(formLayout_12, 3, Spanning, NewRowLayout("horizontalLayout_39"));
    lblAnimBlendLength = AddTo(horizontalLayout_39, NewFieldLabel(page, "lblAnimBlendLength", 75));
    sbAnimBlendLength =
        AddTo(horizontalLayout_39, NewNumberBox(page, "sbAnimBlendLength", 0, kUInt16Max));
    // The page is handed over only when its layout is in place, because QScrollArea::setWidget
    // expects the layout to exist already. After this the variable is free for the next page.
    AddPage(stackedWidget, page);

    // 10: one bone of an animation; the two groups stand in the label column.
    page = animPageNode = NewPage("animPageNode");
    formLayout_13 = NewFormLayout(page, "formLayout_13");
    // The stem gives the object names: "AnimNodePos" makes gbAnimNodePos, hlAnimNodePos,
    // lblAnimNodePosX, sbAnimNodePosX and so on. The axis letter comes from an entry's position in
    // the list, so swapping two entries would put the X name on another axis's member.
    gbAnimNodePos =
        Put(formLayout_13, 1, InLabel,
            NewVectorGroup(page, "AnimNodePos", {gridLayout_26, "gridLayout_26", 6, kMargins2},
                           hlAnimNodePos,
                           {{lblAnimNodePosX, sbAnimNodePosX},
                            {lblAnimNodePosY, sbAnimNodePosY},
                            {lblAnimNodePosZ, sbAnimNodePosZ}}));
    // The four axes are split over two rows, X and Y above Z and W. The list has to keep that
    // order, as the letters are given by position.
    gbAnimNodeRot = Put(formLayout_13, 2, InLabel,
                        NewQuaternionGroup(page, "AnimNodeRot",
                                           {formLayout_20, "formLayout_20", hlAnimNodeRot,
                                            "hlAnimNodeRot", hlAnimNodeRot2, "hlAnimNodeRot2"},
                                           {{lblAnimNodeRotX, sbAnimNodeRotX},
                                            {lblAnimNodeRotY, sbAnimNodeRotY},
                                            {lblAnimNodeRotZ, sbAnimNodeRotZ},
                                            {lblAnimNodeRotW, sbAnimNodeRotW}}));
    lblAnimNodeTitle = NewTitle(formLayout_13, "lblAnimNodeTitle");
    // 65535 = no table.
    horizontalLayout_44 = Put(formLayout_13, 3, Spanning, NewRowLayout("horizontalLayout_44"));
    lblAnimNodeTransIndex =
        AddTo(horizontalLayout_44, NewFieldLabel(page, "lblAnimNodeTransIndex", 90));
    // The box has to reach 65535 itself, since that value is a valid entry here and not just a
    // limit.
    sbAnimNodeTransIndex =
        AddTo(horizontalLayout_44, NewNumberBox(page, "sbAnimNodeTransIndex", 0, kUInt16Max));
    horizontalLayout_45 = Put(formLayout_13, 4, Spanning, NewRowLayout("horizontalLayout_45"));
    lblAnimNodeRotIndex =
        AddTo(horizontalLayout_45, NewFieldLabel(page, "lblAnimNodeRotIndex", 90));
    sbAnimNodeRotIndex =
        AddTo(horizontalLayout_45, NewNumberBox(page, "sbAnimNodeRotIndex", 0, kUInt16Max));
    AddPage(stackedWidget, page);

    // 11: one frame's yaw offset.
    page = animPageFrame = NewPage("animPageFrame");
    formLayout_14 = NewFormLayout(page, "formLayout_14");
    lblAnimFrameTitle = NewTitle(formLayout_14, "lblAnimFrameTitle");
    horizontalLayout_46 = Put(formLayout_14, 1, Spanning, NewRowLayout("horizontalLayout_46"));
    lblAnimFrameYaw = AddTo(horizontalLayout_46, NewFieldLabel(page, "lblAnimFrameYaw", 75));
    sbAnimFrameYaw = AddTo(horizontalLayout_46, NewFloatBox(page, "sbAnimFrameYaw"));
    AddPage(stackedWidget, page);

    // 12: one translation key.
    page = animPageTranslation = NewPage("animPageTranslation");
    formLayout_15 = NewFormLayout(page, "formLayout_15");
    gbAnimTrans = Put(formLayout_15, 1, InLabel,
                      NewVectorGroup(page, "AnimTrans",
                                     {gridLayout_27, "gridLayout_27", 6, kMargins2}, hlAnimTrans,
                                     {{lblAnimTransX, sbAnimTransX},
                                      {lblAnimTransY, sbAnimTransY},
                                      {lblAnimTransZ, sbAnimTransZ}}));
    lblAnimTransTitle = NewTitle(formLayout_15, "lblAnimTransTitle");
    AddPage(stackedWidget, page);

    // 13: one rotation key, as the stored quaternion and as angles in degrees. The angle
    // boxes keep the axis they turn about (sbAnimAngleZ: about Z); their labels name the
    // angles for a Z-up world and list them Yaw, Pitch, Roll.
    page = animPageRotation = NewPage("animPageRotation");
    formLayout_16 = NewFormLayout(page, "formLayout_16");
    lblAnimRotTitle = NewTitle(formLayout_16, "lblAnimRotTitle");
    // Unlike the group and its axes, the two rows take their object names from this list and not
    // from the stem, so "hlAnimNodeRot2_2" has to be spelled as its member is.
    gbAnimRot = Put(formLayout_16, 1, InLabel,
                    NewQuaternionGroup(page, "AnimRot",
                                       {formLayout_21, "formLayout_21", hlAnimRot, "hlAnimRot",
                                        hlAnimNodeRot2_2, "hlAnimNodeRot2_2"},
                                       {{lblAnimRotX, sbAnimRotX},
                                        {lblAnimRotY, sbAnimRotY},
                                        {lblAnimRotZ, sbAnimRotZ},
                                        {lblAnimRotW, sbAnimRotW}}));
    // NewGroup takes the whole object name, where the vector and quaternion builders add the "gb"
    // to a stem.
    gbAnimRotAngle = Put(formLayout_16, 2, InLabel, NewGroup(page, "gbAnimRotAngle"));
    formLayout_18 = NewFormLayout(gbAnimRotAngle, "formLayout_18");
    // The pointers are held by reference, so assigning through the table sets the window's own
    // members. Plain copies would leave those members unset, and retranslateAnimPages uses the
    // labels.
    struct AngleRow
    {
        QHBoxLayout*& row;
        const char* rowName;
        QLabel*& label;
        const char* labelName;
        QDoubleSpinBox*& box;
        const char* boxName;
    };
    const AngleRow angles[] = {
        {hlAnimNodeRot2_3, "hlAnimNodeRot2_3", lblAnimAngleZ, "lblAnimAngleZ", sbAnimAngleZ,
         "sbAnimAngleZ"},
        {hlAnimRot_2, "hlAnimRot_2", lblAnimAngleX, "lblAnimAngleX", sbAnimAngleX, "sbAnimAngleX"},
        {horizontalLayout_2, "horizontalLayout_2", lblAnimAngleY, "lblAnimAngleY", sbAnimAngleY,
         "sbAnimAngleY"},
    };
    // The index is both the table entry and the form row, so the table's order is the order on
    // screen and for the focus. The limit has to follow the number of entries.
    for (int row = 0; row < 3; ++row) {
        const AngleRow& angle = angles[row];
        // The row is stored first because the next lines add the label and the box to it through
        // the same reference.
        angle.row = Put(formLayout_18, row, InLabel, NewRowLayout(angle.rowName));
        angle.label = AddTo(angle.row, NewFieldLabel(gbAnimRotAngle, angle.labelName, 32));
        angle.label->setAlignment(Qt::AlignLeading | Qt::AlignLeft | Qt::AlignVCenter);
        angle.box = AddTo(angle.row, NewFloatBox(gbAnimRotAngle, angle.boxName));
    }
    AddPage(stackedWidget, page);

    // The action page is appended last so that it becomes page 14.
    setupActionPage();
}

// Needs the widgets that setupAnimPages makes. The texts are set before the columns are fitted,
// because the fitting measures them.
void MainWindow::retranslateAnimPages()
{
    // Each string is also the key for the translation in the "MainWindow" context, so rewording
    // one here detaches it from its translation. SetTexts picks the setter by widget type, a title
    // for a group box and a text for a label, and asserts on a type it doesn't know.
    SetTexts({
        {lblAnimTitle, "Animation Properties"},
        {lblAnimVersion, "Version"},

        {lblAnimBlockTitle, "Animation Properties"},
        {lblAnimID, "Anim ID"},
        {lblAnimBlendStart, "Blend Start"},
        {lblAnimBlendEnd, "Blend End"},
        {lblAnimSpeed, "Speed"},
        {lblAnimLoopFrame, "Loop Frame"},
        {lblAnimFrameScale, "Frame Scale"},
        {lblAnimBlendLength, "Blend Length"},

        {gbAnimNodePos, "Initial Position"},
        {gbAnimNodeRot, "Initial Rotation"},
        {lblAnimNodeTitle, "Bone Properties"},
        {lblAnimNodeTransIndex, "Translation Index"},
        {lblAnimNodeRotIndex, "Rotation Index"},

        {lblAnimFrameTitle, "Frame Properties"},
        {lblAnimFrameYaw, "Yaw Offset"},

        {gbAnimTrans, "Translation"},
        {lblAnimTransTitle, "Translation Properties"},

        {lblAnimRotTitle, "Rotation Properties"},
        {gbAnimRot, "Rotation"},
        {gbAnimRotAngle, "Rotation Angle"},
        {lblAnimAngleZ, "Yaw"},
        {lblAnimAngleX, "Pitch"},
        {lblAnimAngleY, "Roll"},
    });
    SetToolTips({{gbAnimNodePos, ""},
                 {gbAnimNodeRot, ""},
                 {gbAnimTrans, ""},
                 {gbAnimRot, ""},
                 {gbAnimRotAngle, ""}});
    // Labels are found as direct children of each group and lettered in creation order: three get
    // X to Z, four get X to W. The angle group is left out, as its Yaw, Pitch and Roll would be
    // overwritten with X, Y and Z.
    SetAxisTexts({gbAnimNodePos, gbAnimNodeRot, gbAnimTrans, gbAnimRot});
    sbAnimVersion->setSpecialValueText(QString());
    // Each label sits in a row layout of its own, so only a common label width lines up the boxes.
    // FitColumn starts from the widest minimum width in the list, 75 here, and a label missing
    // from the list would not be fitted with the others.
    FitColumn({lblAnimID, lblAnimFrameScale, lblAnimBlendLength, lblAnimBlendStart, lblAnimBlendEnd,
               lblAnimSpeed, lblAnimLoopFrame});
    FitColumn({lblAnimNodeTransIndex, lblAnimNodeRotIndex});
    FitColumn({lblAnimFrameYaw});
    // These three start from a width of 32, separately from the axis letters in the group above.
    FitColumn({lblAnimAngleZ, lblAnimAngleX, lblAnimAngleY});

    retranslateActionPage();
}

} // namespace Ui
