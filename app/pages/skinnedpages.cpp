// Pages 0 to 7 of the property stack: the skinned mesh document and its records. Each
// page is written in creation order, which is also its keyboard focus order, so some
// rows are built out of their top-to-bottom order.

#include "app/form/ui_mainwindow.h"
#include "app/pages/flagbuttons.h"
#include "app/pages/pagebuilders.h"

#include <iterator>

using namespace vt::pages;

namespace Ui {

namespace {

// The flags word as toggle buttons, nine to a grid row.
constexpr int kFlagColumns = 9;

// Makes the toggle button of one flag bit and places it by its bit number, so the place in the
// grid does not depend on the order in which the buttons are made.
QPushButton* NewFlagButton(QGroupBox* group, QGridLayout* grid, int bit)
{
    QFont font;
    font.setBold(true);
    font.setWeight(75);
    auto* button = new QPushButton(group);
    button->setObjectName(QStringLiteral("btnNodeFlags%1").arg(bit));
    // Equal minimum and maximum sizes fix the button at 24 by 24 pixels, whatever its font or the
    // width of the pane.
    button->setMinimumSize(24, 24);
    button->setMaximumSize(24, 24);
    button->setFont(font);
    // Has to be set for the fill to work: Qt ignores setChecked(true) on a button that is not
    // checkable.
    button->setCheckable(true);
    button->setChecked(false);
    button->setAutoDefault(false);
    button->setFlat(false);
    // The last button closes the short fourth row over two cells.
    const int columnSpan = bit == 31 ? 2 : 1;
    // Bit 12 lands in row 1, column 3. Bit 31 lands in row 3, column 4, and its span takes in
    // column 5 as well.
    grid->addWidget(button, bit / kFlagColumns, bit % kFlagColumns, 1, columnSpan);
    return button;
}

// The item index is the value of bits 0 and 1 of the symbol flags, and also the kind passed to
// SkinnedMesh::PartName, so the order is fixed.
const char* const kSymbolTypes[] = {"Body", "Head", "Arm", "Leg"};
// Index 0 stands for a clear bit 2 and index 1 for a set one.
const char* const kSymbolSides[] = {"Left", "Right"};
// The part names of the type "Body"; the behaviour renames them for the other types.
const char* const kSymbolParts[] = {"Root", "Upper Torso", "Lower Torso", "Pelvis"};
// Item index = the impact type number (the ids of the impact types database).
const char* const kImpactTypes[] = {"Default", "Water",          "Metal",       "Stone",
                                    "Flesh",   "Creature Flesh", "Water Flesh", "Lava",
                                    "Slime",   "Forcefield"};

const QMargins kMargins0(0, 0, 0, 0);
const QMargins kMargins2(2, 2, 2, 2);

} // namespace

// Builds the eight pages one after the other and stores each widget in its member. A page is
// appended only when complete, and its place among the AddPage calls is the number by which
// FillSkinnedMeshProperties raises it, so a page inserted between them would shift all later
// numbers.
void MainWindow::setupSkinnedPages()
{
    // 0: nothing to show.
    Empty = NewPage("Empty");
    // Stays without widgets; it is raised whenever there is no valid record to show.
    AddPage(stackedWidget, Empty);

    // 1: the document's own fields.
    SkinnedMesh = NewPage("SkinnedMesh");
    formLayout_2 = NewFormLayout(SkinnedMesh, "formLayout_2");
    lblSMTitle = NewTitle(formLayout_2, "lblSMTitle");
    lblSMVersion = Put(formLayout_2, 1, InLabel, NewLabel(SkinnedMesh, "lblSMVersion"));
    sbSMVersion = Put(formLayout_2, 1, InField, NewVersionBox(SkinnedMesh, "sbSMVersion"));
    // The builder writes the grid, the row, the labels and the boxes into the members passed by
    // reference, while the group itself comes back through Put. The stem must match the member
    // names: "SMBBMin" makes gbSMBBMin, hlSMBBMin, and for the first axis lblSMBBMinX and
    // sbSMBBMinX.
    gbSMBBMin =
        Put(formLayout_2, 2, Spanning,
            NewVectorGroup(
                SkinnedMesh, "SMBBMin", {gridLayout_6, "gridLayout_6", 0, kMargins2}, hlSMBBMin,
                {{lblSMBBMinX, sbSMBBMinX}, {lblSMBBMinY, sbSMBBMinY}, {lblSMBBMinZ, sbSMBBMinZ}}));
    gbSMBBMax =
        Put(formLayout_2, 3, Spanning,
            NewVectorGroup(
                SkinnedMesh, "SMBBMax", {gridLayout_5, "gridLayout_5", 0, kMargins2}, hlSMBBMax,
                {{lblSMBBMaxX, sbSMBBMaxX}, {lblSMBBMaxY, sbSMBBMaxY}, {lblSMBBMaxZ, sbSMBBMaxZ}}));
    gbSMHT = Put(formLayout_2, 4, Spanning, NewGroup(SkinnedMesh, "gbSMHT"));
    // This form belongs to the group and not to the page, so its rows count from 0 again, and its
    // widgets take the group as parent.
    formLayout = NewFormLayout(gbSMHT, "formLayout");
    // Two unsigned bytes (255 = no bone) and one signed byte.
    lblSMHTStartNode = Put(formLayout, 0, InLabel, NewLabel(gbSMHT, "lblSMHTStartNode"));
    sbSMHTStartNode = Put(formLayout, 0, InField, NewNumberBox(gbSMHT, "sbSMHTStartNode", 0, 255));
    lblSMHTEndNode = Put(formLayout, 1, InLabel, NewLabel(gbSMHT, "lblSMHTEndNode"));
    sbSMHTEndNode = Put(formLayout, 1, InField, NewNumberBox(gbSMHT, "sbSMHTEndNode", 0, 255));
    lblSMHTFactor = Put(formLayout, 2, InLabel, NewLabel(gbSMHT, "lblSMHTFactor"));
    // ShowValue bounds whatever it is given to the range of the box, so the range has to cover
    // every value the field can hold, here the negative ones too.
    sbSMHTFactor = Put(formLayout, 2, InField, NewNumberBox(gbSMHT, "sbSMHTFactor", -128, 127));
    // Built like the rest; the window hides it for the whole run.
    btnSMCopyBoneFlags = Put(formLayout_2, 5, InLabel, new QPushButton(SkinnedMesh));
    // Made without a builder, so the object name has to be set by hand; its text follows in
    // retranslateSkinnedPages.
    btnSMCopyBoneFlags->setObjectName(QStringLiteral("btnSMCopyBoneFlags"));
    AddPage(stackedWidget, SkinnedMesh);

    // 2: one child bone index of a bone.
    ChildNodeIndex = NewPage("ChildNodeIndex");
    formLayout_10 = NewFormLayout(ChildNodeIndex, "formLayout_10");
    lblCNITitle = NewTitle(formLayout_10, "lblCNITitle");
    lblCNIIndex = Put(formLayout_10, 1, InLabel, NewLabel(ChildNodeIndex, "lblCNIIndex"));
    // The whole range of an unsigned 16-bit cell, so no stored index is changed by being shown.
    sbCNIIndex =
        Put(formLayout_10, 1, InField, NewNumberBox(ChildNodeIndex, "sbCNIIndex", 0, 65535));
    // Stack index 2, the number that the child bone case hands to ShowCell.
    AddPage(stackedWidget, ChildNodeIndex);

    // 3: a hot point, built bottom-up after its check box and position.
    HotPoint = NewPage("HotPoint");
    formLayout_5 = NewFormLayout(HotPoint, "formLayout_5");
    // Made first although it stands in row 6, so the keyboard focus enters the page here. It then
    // goes on to the position, effect 2, effect 1, the flags and the bone number.
    cbHPDamage = Put(formLayout_5, 6, InLabel, new QCheckBox(HotPoint));
    cbHPDamage->setObjectName(QStringLiteral("cbHPDamage"));
    cbHPDamage->setChecked(false);
    gbHPOrigin = Put(formLayout_5, 2, Spanning,
                     NewVectorGroup(HotPoint, "HPOrigin",
                                    {gridLayout_7, "gridLayout_7", 6, kMargins0}, hlHPOrigin,
                                    {{lblHPOriginX, sbHPOriginX},
                                     {lblHPOriginY, sbHPOriginY},
                                     {lblHPOriginZ, sbHPOriginZ}}));
    // The row layout is made without a parent and passes to the form in Put; the label and the box
    // added to it already have the page as parent.
    horizontalLayout_4 = Put(formLayout_5, 5, Spanning, NewRowLayout("horizontalLayout_4"));
    lblHPParticleEffect2ID =
        AddTo(horizontalLayout_4, NewLabel(HotPoint, "lblHPParticleEffect2ID"));
    // The same box holds the damage when the hot point deals damage; FillHotPointEffects then
    // changes the label beside it.
    sbHPParticleEffect2ID =
        AddTo(horizontalLayout_4, NewNumberBox(HotPoint, "sbHPParticleEffect2ID", 0, 65535));
    horizontalLayout_3 = Put(formLayout_5, 4, Spanning, NewRowLayout("horizontalLayout_3"));
    lblHPParticleEffect1ID =
        AddTo(horizontalLayout_3, NewLabel(HotPoint, "lblHPParticleEffect1ID"));
    // The range has to include 65535, the value that marks a hot point as dealing damage, or the
    // box would show and remember 65534 instead.
    sbHPParticleEffect1ID =
        AddTo(horizontalLayout_3, NewNumberBox(HotPoint, "sbHPParticleEffect1ID", 0, 65535));
    horizontalLayout_6 = Put(formLayout_5, 3, Spanning, NewRowLayout("horizontalLayout_6"));
    lblHPFlags = AddTo(horizontalLayout_6, NewLabel(HotPoint, "lblHPFlags"));
    // The flags word read as signed; the word with only bit 31 set lies below it.
    sbHPFlags =
        AddTo(horizontalLayout_6, NewNumberBox(HotPoint, "sbHPFlags", -2147483647, 2147483647));
    // Row 1 is built after rows 2 to 6, which puts the bone number last in the focus order.
    horizontalLayout_5 = Put(formLayout_5, 1, Spanning, NewRowLayout("horizontalLayout_5"));
    lblHPNodeID = AddTo(horizontalLayout_5, NewLabel(HotPoint, "lblHPNodeID"));
    sbHPNodeID = AddTo(horizontalLayout_5, NewNumberBox(HotPoint, "sbHPNodeID", 0, 65535));
    // The title can come last because a label takes no keyboard focus by default, and NewTitle
    // puts it in row 0 at any time.
    lblHPTitle = NewTitle(formLayout_5, "lblHPTitle");
    AddPage(stackedWidget, HotPoint);

    // 4: a bone.
    Node = NewPage("Node");
    formLayout_4 = NewFormLayout(Node, "formLayout_4");
    lblNodeTitle = NewTitle(formLayout_4, "lblNodeTitle");
    gbNodeBBMin = Put(formLayout_4, 1, Spanning,
                      NewVectorGroup(Node, "NodeBBMin",
                                     {gridLayout_4, "gridLayout_4", 6, kMargins2}, hlNodeBBMin,
                                     {{lblNodeBBMinX, sbNodeBBMinX},
                                      {lblNodeBBMinY, sbNodeBBMinY},
                                      {lblNodeBBMinZ, sbNodeBBMinZ}}));
    gbNodeBBMax = Put(formLayout_4, 2, Spanning,
                      NewVectorGroup(Node, "NodeBBMax",
                                     {gridLayout_2, "gridLayout_2", 6, kMargins2}, hlNodeBBMax,
                                     {{lblNodeBBMaxX, sbNodeBBMaxX},
                                      {lblNodeBBMaxY, sbNodeBBMaxY},
                                      {lblNodeBBMaxZ, sbNodeBBMaxZ}}));
    // The symbol flags byte: type bits 0-1, side bit 2, part bits 6-7.
    gbNodeSymbol = Put(formLayout_4, 3, Spanning, NewGroup(Node, "gbNodeSymbol"));
    // The three boxes in this form together show one byte of the bone, which FillBoneSymbolFlags
    // takes apart.
    formLayout_3 = NewFormLayout(gbNodeSymbol, "formLayout_3");
    lblNodeSymbolType = Put(formLayout_3, 0, InLabel, NewLabel(gbNodeSymbol, "lblNodeSymbolType"));
    // The object name is more than a label: on_cbNodeSymbolType_currentIndexChanged is connected
    // through it, so renaming the box would cut off the renaming of the parts.
    cbNodeSymbolType = Put(formLayout_3, 0, InField, NewComboBox(gbNodeSymbol, "cbNodeSymbolType"));
    lblNodeSymbolSide = Put(formLayout_3, 1, InLabel, NewLabel(gbNodeSymbol, "lblNodeSymbolSide"));
    cbNodeSymbolSide = Put(formLayout_3, 1, InField, NewComboBox(gbNodeSymbol, "cbNodeSymbolSide"));
    lblNodeSymbolPart = Put(formLayout_3, 2, InLabel, NewLabel(gbNodeSymbol, "lblNodeSymbolPart"));
    // Its four items keep their indexes for every type; only their texts change with the type box.
    cbNodeSymbolPart = Put(formLayout_3, 2, InField, NewComboBox(gbNodeSymbol, "cbNodeSymbolPart"));
    lblNodeImpactType = Put(formLayout_4, 4, InLabel, NewLabel(Node, "lblNodeImpactType"));
    cbNodeImpactType = Put(formLayout_4, 4, InField, NewComboBox(Node, "cbNodeImpactType"));
    // The limit follows the table, so a name added there is not dropped. ShowComboValue lifts it
    // by one while a number without a name is shown, and puts it back in the next fill.
    cbNodeImpactType->setMaxCount(int(std::size(kImpactTypes)));
    lblNodeParentNode = Put(formLayout_4, 5, InLabel, NewLabel(Node, "lblNodeParentNode"));
    // 255 = no parent.
    sbNodeParentNode =
        Put(formLayout_4, 5, InField, NewNumberBox(Node, "sbNodeParentNode", 0, 255));
    lblNodeDamageScale = Put(formLayout_4, 6, InLabel, NewLabel(Node, "lblNodeDamageScale"));
    // Has the decimals and range of a float box, but is set up here by hand and so gets none of
    // the width rules of that builder.
    sbNodeDamageScale = Put(formLayout_4, 6, InField, new QDoubleSpinBox(Node));
    sbNodeDamageScale->setObjectName(QStringLiteral("sbNodeDamageScale"));
    sbNodeDamageScale->setButtonSymbols(QAbstractSpinBox::NoButtons);
    sbNodeDamageScale->setDecimals(6);
    // Without a range of its own the box would keep Qt's default of 0 to 99.99, and ShowValue
    // would bound negative or larger scales to it.
    sbNodeDamageScale->setMinimum(-1000000.0);
    sbNodeDamageScale->setMaximum(1000000.0);
    gbNodeFlags = Put(formLayout_4, 7, Spanning, NewGroup(Node, "gbNodeFlags"));
    // Given the group as parent, the grid becomes the group's layout, and no separate setLayout
    // call is needed.
    gridLayout = new QGridLayout(gbNodeFlags);
    gridLayout->setSpacing(0);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setContentsMargins(kMargins0);
    // The order sets only the focus order, as NewFlagButton places each button by its bit. It has
    // to name each bit from 0 to 31 once, because FillBoneFlags reaches through all 32 members.
    for (int bit : kFlagButtonOrder)
        this->*kFlagButtons[bit] = NewFlagButton(gbNodeFlags, gridLayout, bit);
    AddPage(stackedWidget, Node);

    // 5: a surface; its material group is made before the title.
    Surface = NewPage("Surface");
    formLayout_7 = NewFormLayout(Surface, "formLayout_7");
    gbSurfMaterial = Put(formLayout_7, 1, Spanning, NewGroup(Surface, "gbSurfMaterial"));
    // Spacing 0 and margin 2 replace the usual 6 and 11, so the single line edit nearly fills the
    // group.
    formLayout_6 = NewFormLayout(gbSurfMaterial, "formLayout_6", 0, 2);
    // Spans both columns, since the title of the group serves as its label.
    txtSurfMaterial = Put(formLayout_6, 0, Spanning, new QLineEdit(gbSurfMaterial));
    txtSurfMaterial->setObjectName(QStringLiteral("txtSurfMaterial"));
    lblSurfTitle = NewTitle(formLayout_7, "lblSurfTitle");
    // Stack index 5, the number ShowSurface returns.
    AddPage(stackedWidget, Surface);

    // 6: one triangle index. 65535 ends a surface's index list in the file, so a typed
    // 65535 would cut the surface short on saving: the box stops below it.
    TriangleIndex = NewPage("TriangleIndex");
    formLayout_9 = NewFormLayout(TriangleIndex, "formLayout_9");
    lblTITitle = NewTitle(formLayout_9, "lblTITitle");
    lblTIIndex = Put(formLayout_9, 1, InLabel, NewLabel(TriangleIndex, "lblTIIndex"));
    // A cell that already holds 65535 shows as 65534, and ShowValue remembers 65534 as the filled
    // value, so the box still counts as untouched.
    sbTIIndex = Put(formLayout_9, 1, InField, NewNumberBox(TriangleIndex, "sbTIIndex", 0, 65534));
    // Stack index 6, filled by the same ShowCell as page 2.
    AddPage(stackedWidget, TriangleIndex);

    // 7: a vertex.
    Vertex = NewPage("Vertex");
    formLayout_8 = NewFormLayout(Vertex, "formLayout_8");
    lblVertTitle = NewTitle(formLayout_8, "lblVertTitle");
    lblVertNodeIndex = Put(formLayout_8, 1, InLabel, NewLabel(Vertex, "lblVertNodeIndex"));
    // Takes any unsigned 16-bit number; the range does not depend on how many bones the mesh has.
    sbVertNodeIndex =
        Put(formLayout_8, 1, InField, NewNumberBox(Vertex, "sbVertNodeIndex", 0, 65535));
    gbVertPos =
        Put(formLayout_8, 2, Spanning,
            NewVectorGroup(
                Vertex, "VertPos", {gridLayout_8, "gridLayout_8", 6, kMargins2}, hlVertPos,
                {{lblVertPosX, sbVertPosX}, {lblVertPosY, sbVertPosY}, {lblVertPosZ, sbVertPosZ}}));
    // Two axes only, matching the two boxes that ShowVertex fills from the 2D vector.
    gbVertUV = Put(formLayout_8, 3, Spanning,
                   NewVectorGroup(Vertex, "VertUV", {gridLayout_10, "gridLayout_10", 6, kMargins2},
                                  hlVertUV, {{lblVertUVX, sbVertUVX}, {lblVertUVY, sbVertUVY}}));
    gbVertNormal = Put(formLayout_8, 4, Spanning,
                       NewVectorGroup(Vertex, "VertNormal",
                                      {gridLayout_9, "gridLayout_9", 6, kMargins2}, hlVertNormal,
                                      {{lblVertNormalX, sbVertNormalX},
                                       {lblVertNormalY, sbVertNormalY},
                                       {lblVertNormalZ, sbVertNormalZ}}));
    // Stack index 7, the number ShowVertex returns.
    AddPage(stackedWidget, Vertex);
}

// Needs the widgets of setupSkinnedPages. It can run again, but then puts back the general titles,
// the "Particle Effect 2 ID" label and the part names of "Body", which stay until the next fill
// sets those of the record.
void MainWindow::retranslateSkinnedPages()
{
    // Each literal is the key that is looked up in the form's translation context, so changing a
    // text here also parts it from its existing translations.
    SetTexts({
        {lblSMTitle, "Skinned Mesh Properties"},
        {lblSMVersion, "Version"},
        {gbSMBBMin, "Bounding Box Min"},
        {gbSMBBMax, "Bounding Box Max"},
        {gbSMHT, "Head Track"},
        {lblSMHTStartNode, "Start Bone"},
        {lblSMHTEndNode, "End Bone"},
        {lblSMHTFactor, "Factor"},
        {btnSMCopyBoneFlags, "Copy SFlags"},

        {lblCNITitle, "Child Bone Index Properties"},
        {lblCNIIndex, "Index"},

        {cbHPDamage, "Deal Damage"},
        {gbHPOrigin, "Position On Bone"},
        {lblHPParticleEffect2ID, "Particle Effect 2 ID"},
        {lblHPParticleEffect1ID, "Particle Effect 1 ID"},
        {lblHPFlags, "Flags"},
        {lblHPNodeID, "Bone ID"},
        {lblHPTitle, "Hot Point Properties"},

        {lblNodeTitle, "Bone Properties"},
        {gbNodeBBMin, "Bounding Box Min"},
        {gbNodeBBMax, "Bounding Box Max"},
        {gbNodeSymbol, "Symbols"},
        {lblNodeSymbolType, "Type"},
        {lblNodeSymbolSide, "Side"},
        {lblNodeSymbolPart, "Part"},
        {lblNodeImpactType, "Impact Type"},
        {lblNodeParentNode, "Parent Bone"},
        {lblNodeDamageScale, "Damage Scale"},
        {gbNodeFlags, "Flags"},

        {gbSurfMaterial, "Material Path"},
        {txtSurfMaterial, ""},
        {lblSurfTitle, "Surface Properties"},

        {lblTITitle, "Triangle Index Properties"},
        {lblTIIndex, "Index"},

        {lblVertTitle, "Vertex Properties"},
        {lblVertNodeIndex, "Bone Index"},
        {gbVertPos, "Position"},
        {gbVertUV, "UV"},
        {gbVertNormal, "Normal"},
    });
    // A tool tip on a group also appears over children that have none of their own, so the one on
    // gbNodeFlags serves all its buttons.
    SetToolTips({
        {cbHPDamage, "Doesn't seem to be used in game"},
        {gbHPOrigin, "in local model space"},
        {lblHPFlags, "The Hot Point Bits"},
        {lblHPNodeID, "which bone to associate this hotpoint to"},
        {gbNodeFlags,
         "specifies whatever or not this bone should be interacted depending on attached models,\n"
         "such as don't do collision if head has been blown off, etc. Each number represents\n"
         "the attached model index. If that number is ON then that bone can be interacted with\n"
         "that attached model.\n"},
        {lblVertNodeIndex, "The node this vertex belongs to"},
        {gbVertPos, ""},
        {gbVertUV, "when read in TurokEX, the y coordinate is always read as 1.0f - UV.y"},
        {gbVertNormal, ""},
    });
    // Lists every vector group of these pages; a group left out would keep axis labels without
    // text. The UV group has two labels and gets only "X" and "Y".
    SetAxisTexts({gbSMBBMin, gbSMBBMax, gbHPOrigin, gbNodeBBMin, gbNodeBBMax, gbVertPos, gbVertUV,
                  gbVertNormal});
    // With no special text the box shows its minimum as the number 0, like any other version.
    sbSMVersion->setSpecialValueText(QString());

    // The type comes before the part: if its slot runs during the refill and renames the parts,
    // the "Body" names set two lines below replace that, and they suit type item 0.
    SetItems(cbNodeSymbolType, kSymbolTypes);
    SetItems(cbNodeSymbolSide, kSymbolSides);
    SetItems(cbNodeSymbolPart, kSymbolParts);
    // The ten names just fit the limit set on this box in setupSkinnedPages.
    SetItems(cbNodeImpactType, kImpactTypes);
    // The temporary byte array lives until the end of the whole statement, so the pointer stays
    // valid while Tr reads it. Bit 7 gives the button text "7".
    for (int bit : kFlagButtonOrder)
        (this->*kFlagButtons[bit])->setText(Tr(QByteArray::number(bit).constData()));
}

} // namespace Ui
