// Tab 1: the static mesh's explorer, tree, viewport and its own stack of five property
// pages, built with the same page shapes as tab 0.

#include "app/form/form_build.h"
#include "app/form/ui_mainwindow.h"
#include "app/pages/pagebuilders.h"
#include "viewport/vtopenglwidget.h"

using namespace vt::pages;

namespace Ui {

namespace {

// Passed as the grid margins of the five vector groups built below.
const QMargins kMargins2(2, 2, 2, 2);

// The splitter is the tree's parent, so it owns the tree and deletes it. The caller still passes
// the tree to addWidget, which moves a pane that is already in the splitter to the end; the left
// to right order therefore follows the addWidget calls.
QTreeWidget* NewTree(QSplitter* splitter, const char* name, int minimumWidth)
{
    auto* tree = new QTreeWidget(splitter);
    // Qt's connectSlotsByName finds a sender by object name, and
    // on_staticTreeWidget_itemSelectionChanged has the form it looks for. A tree's name must
    // therefore stay equal to the one used in its slot.
    tree->setObjectName(QLatin1String(name));
    Ui::form::SetPolicy(tree, QSizePolicy::Preferred, QSizePolicy::Preferred);
    tree->setMinimumSize(minimumWidth, 0);
    Ui::form::SetUpTreeDefaults(tree);
    return tree;
}

} // namespace

// Needs tabWidget to exist, and appends to it, so the tab's position depends on when this is
// called. The order of the AddPage calls is fixed: FillStaticMeshProperties picks a page by
// number, 1 for the mesh, 2 for a surface, 3 for a triangle index and 4 for a vertex. A page
// inserted between them would need those numbers changed as well.
void MainWindow::setupStaticTab()
{
    tabStaticMesh = new QWidget();
    tabStaticMesh->setObjectName(QStringLiteral("tabStaticMesh"));
    // Built with the tab as its parent, the grid becomes the tab's own layout at once. The column
    // made next has no parent until addLayout hands it to the grid at the end.
    gridLayout_11 = new QGridLayout(tabStaticMesh);
    gridLayout_11->setSpacing(6);
    gridLayout_11->setObjectName(QStringLiteral("gridLayout_11"));
    gridLayout_11->setHorizontalSpacing(6);
    gridLayout_11->setContentsMargins(0, 0, 0, 0);
    verticalLayout_13 = new QVBoxLayout();
    verticalLayout_13->setSpacing(2);
    verticalLayout_13->setObjectName(QStringLiteral("verticalLayout_13"));
    // Receives the static mesh toolbar from the window.
    staticMeshToolbarContainer = new QWidget(tabStaticMesh);
    staticMeshToolbarContainer->setObjectName(QStringLiteral("staticMeshToolbarContainer"));
    Ui::form::SetUpToolbarContainer(staticMeshToolbarContainer);
    verticalLayout_13->addWidget(staticMeshToolbarContainer);

    // The viewport is the only pane with a stretch factor: a wider window widens it.
    splitter_2 = new QSplitter(tabStaticMesh);
    splitter_2->setObjectName(QStringLiteral("splitter_2"));
    splitter_2->setOrientation(Qt::Horizontal);
    // The panes ask for minimum widths of 100, 32, 10 and 250, together 392 pixels before the
    // splitter's handles.
    staticTreeWidgetFolder = NewTree(splitter_2, "staticTreeWidgetFolder", 100);
    splitter_2->addWidget(staticTreeWidgetFolder);
    staticTreeWidget = NewTree(splitter_2, "staticTreeWidget", 32);
    splitter_2->addWidget(staticTreeWidget);
    staticOpenGLWidget = new VTOpenGLWidget(splitter_2);
    staticOpenGLWidget->setObjectName(QStringLiteral("staticOpenGLWidget"));
    Ui::form::SetPolicy(staticOpenGLWidget, QSizePolicy::Preferred, QSizePolicy::Preferred, 1, 0);
    staticOpenGLWidget->setMinimumSize(10, 0);
    // The viewport takes the keyboard focus by Tab, click or wheel, so key presses can reach it
    // after any of these.
    staticOpenGLWidget->setFocusPolicy(Qt::WheelFocus);
    splitter_2->addWidget(staticOpenGLWidget);
    staticStackedWidget = new QStackedWidget(splitter_2);
    staticStackedWidget->setObjectName(QStringLiteral("staticStackedWidget"));
    staticStackedWidget->setMinimumSize(250, 0);
    staticStackedWidget->setFrameShape(QFrame::StyledPanel);
    staticStackedWidget->setFrameShadow(QFrame::Sunken);

    // 0: nothing to show.
    staticPageEmpty = NewPage("staticPageEmpty");
    // FillStaticMeshProperties falls back to this page when no item is current, or when the item's
    // record is no longer among the document's.
    AddPage(staticStackedWidget, staticPageEmpty);

    // 1: version and bounds, shown only: they change by loading, rotating and scaling.
    QWidget* page = staticPageMesh = NewPage("staticPageMesh");
    // The local variable is reused for each page from here on, while the field assigned with it
    // keeps the page. Rows for the contents start at 1, which leaves row 0 of the form free.
    formLayout_19 = NewFormLayout(page, "formLayout_19");
    lblStaticTitle = NewTitle(formLayout_19, "lblStaticTitle");
    lblStaticVersion = Put(formLayout_19, 1, InLabel, NewLabel(page, "lblStaticVersion"));
    lblStaticVersion->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    sbStaticVersion = Put(formLayout_19, 1, InField, NewVersionBox(page, "sbStaticVersion"));
    // The layout, label and box fields in the braces are outputs: the call creates the widgets and
    // sets the fields. Nothing else here sets sbStaticBBMinX before the loop below uses it.
    gbStaticBBMin =
        Put(formLayout_19, 2, Spanning,
            NewVectorGroup(page, "StaticBBMin", {gridLayout_14, "gridLayout_14", 0, kMargins2},
                           hlStaticBBMin,
                           {{lblStaticBBMinX, sbStaticBBMinX},
                            {lblStaticBBMinY, sbStaticBBMinY},
                            {lblStaticBBMinZ, sbStaticBBMinZ}}));
    gbStaticBBMax =
        Put(formLayout_19, 3, Spanning,
            NewVectorGroup(page, "StaticBBMax", {gridLayout_15, "gridLayout_15", 0, kMargins2},
                           hlStaticBBMax,
                           {{lblStaticBBMaxX, sbStaticBBMaxX},
                            {lblStaticBBMaxY, sbStaticBBMaxY},
                            {lblStaticBBMaxZ, sbStaticBBMaxZ}}));
    // Must come after both groups, which create these boxes. Being disabled or read-only stops the
    // user's input only; setting a value from code still works, so the bounds can be refreshed
    // each time the mesh item is selected.
    for (QDoubleSpinBox* box : {sbStaticBBMinX, sbStaticBBMinY, sbStaticBBMinZ, sbStaticBBMaxX,
                                sbStaticBBMaxY, sbStaticBBMaxZ}) {
        box->setEnabled(false);
        box->setReadOnly(true);
    }
    AddPage(staticStackedWidget, page);

    // 2: a surface's material path.
    page = staticPageSurface = NewPage("staticPageSurface");
    formLayout_25 = NewFormLayout(page, "formLayout_25");
    // The outer form holds just the group box; the line edit goes into a second form inside the
    // group, whose rows count from 0 again.
    gbStaticSurfMaterial = Put(formLayout_25, 1, Spanning, NewGroup(page, "gbStaticSurfMaterial"));
    formLayout_26 = NewFormLayout(gbStaticSurfMaterial, "formLayout_26", 0, 2);
    txtStaticSurfMaterial = Put(formLayout_26, 0, Spanning, new QLineEdit(gbStaticSurfMaterial));
    txtStaticSurfMaterial->setObjectName(QStringLiteral("txtStaticSurfMaterial"));
    lblStaticSurfTitle = NewTitle(formLayout_25, "lblStaticSurfTitle");
    AddPage(staticStackedWidget, page);

    // 3: one triangle index. The static file counts its indexes, so every uint16 fits.
    page = StaticTriangleIndex = NewPage("StaticTriangleIndex");
    formLayout_27 = NewFormLayout(page, "formLayout_27");
    lblStaticTITitle = NewTitle(formLayout_27, "lblStaticTITitle");
    lblStaticTIIndex = Put(formLayout_27, 1, InLabel, NewLabel(page, "lblStaticTIIndex"));
    sbStaticTIIndex =
        Put(formLayout_27, 1, InField, NewNumberBox(page, "sbStaticTIIndex", 0, 65535));
    AddPage(staticStackedWidget, page);

    // 4: a vertex.
    page = StaticVertex = NewPage("StaticVertex");
    // Within this class the name StaticVertex means the page widget and hides the record type of
    // the same name.
    formLayout_28 = NewFormLayout(page, "formLayout_28");
    lblStaticVertTitle = NewTitle(formLayout_28, "lblStaticVertTitle");
    gbStaticVertPos =
        Put(formLayout_28, 1, Spanning,
            NewVectorGroup(page, "StaticVertPos", {gridLayout_19, "gridLayout_19", 6, kMargins2},
                           hlStaticVertPos,
                           {{lblStaticVertPosX, sbStaticVertPosX},
                            {lblStaticVertPosY, sbStaticVertPosY},
                            {lblStaticVertPosZ, sbStaticVertPosZ}}));
    // A UV has two components, so there are two label and box pairs here; FillStaticMeshProperties
    // likewise passes two boxes for it and three for the position and the normal.
    gbStaticVertUV = Put(
        formLayout_28, 2, Spanning,
        NewVectorGroup(page, "StaticVertUV", {gridLayout_20, "gridLayout_20", 6, kMargins2},
                       hlStaticVertUV,
                       {{lblStaticVertUVX, sbStaticVertUVX}, {lblStaticVertUVY, sbStaticVertUVY}}));
    gbStaticVertNormal =
        Put(formLayout_28, 3, Spanning,
            NewVectorGroup(page, "StaticVertNormal", {gridLayout_21, "gridLayout_21", 6, kMargins2},
                           hlStaticVertNormal,
                           {{lblStaticVertNormalX, sbStaticVertNormalX},
                            {lblStaticVertNormalY, sbStaticVertNormalY},
                            {lblStaticVertNormalZ, sbStaticVertNormalZ}}));
    AddPage(staticStackedWidget, page);

    // Moves the stack to the end of the splitter, to the right of the viewport.
    splitter_2->addWidget(staticStackedWidget);
    verticalLayout_13->addWidget(splitter_2);
    gridLayout_11->addLayout(verticalLayout_13, 0, 0, 1, 1);
    // The tab is added without a title; retranslateStaticTab supplies it.
    tabWidget->addTab(tabStaticMesh, QString());
}

// Run this after setupStaticTab, since it uses the widgets created there. It creates no widgets
// itself, so all it changes is what they display.
void MainWindow::retranslateStaticTab()
{
    staticTreeWidgetFolder->headerItem()->setText(0, Tr("Static Mesh Folder"));
    staticTreeWidget->headerItem()->setText(0, Tr("Static Mesh"));
    SetTexts({
        {lblStaticTitle, "Static Mesh Properties"},
        {lblStaticVersion, "Version"},
        {gbStaticBBMin, "Bounding Box Min"},
        {gbStaticBBMax, "Bounding Box Max"},

        {gbStaticSurfMaterial, "Material Path"},
        {txtStaticSurfMaterial, ""},
        {lblStaticSurfTitle, "Surface Properties"},

        {lblStaticTITitle, "Triangle Index Properties"},
        {lblStaticTIIndex, "Index"},

        {lblStaticVertTitle, "Vertex Properties"},
        {gbStaticVertPos, "Position"},
        {gbStaticVertUV, "UV"},
        {gbStaticVertNormal, "Normal"},
    });
    // By the UV tooltip's rule a y of 0.25 is read as 1.0 - 0.25 = 0.75. FillStaticMeshProperties
    // passes vertex.uv on without this flip.
    SetToolTips({
        {gbStaticVertPos, ""},
        {gbStaticVertUV, "when read in TurokEX, the y coordinate is always read as 1.0f - UV.y"},
        {gbStaticVertNormal, ""},
    });
    // The axis labels inside the groups are missing from the SetTexts list because they are
    // handled here, group by group.
    SetAxisTexts(
        {gbStaticBBMin, gbStaticBBMax, gbStaticVertPos, gbStaticVertUV, gbStaticVertNormal});
    sbStaticVersion->setSpecialValueText(QString());
    // Looking the index up keeps the title on the right tab even if the tabs are reordered.
    tabWidget->setTabText(tabWidget->indexOf(tabStaticMesh), Tr("Static Mesh"));
}

} // namespace Ui
