// Tab 0, "Skinned Mesh And Animation": explorers and document trees on the left, the
// skinned viewport with the animation track in the middle, the property stack on the
// right and the viewport toolbar's container across the top. The property pages
// themselves come from the page builders, between the two halves below.

#include "app/form/form_build.h"
#include "app/form/ui_mainwindow.h"
#include "app/form/vttreeview.h"
#include "viewport/vtopenglwidget.h"

namespace Ui::form {

namespace {

// The four trees share everything but their selection mode and header text.
void SetUpTree(VTTreeView* tree, QAbstractItemView::SelectionMode selectionMode)
{
    SetPolicy(tree, QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    // The explorer and the document tree share a splitter; neither can be dragged narrower than 32
    // pixels without collapsing.
    tree->setMinimumSize(QSize(32, 0));
    SetUpTreeDefaults(tree);
    tree->setSelectionMode(selectionMode);
    tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    tree->setColumnCount(1);
    tree->header()->setStretchLastSection(true);
}

void SetUpLine(QFrame* line)
{
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
}

// An icon-only button of the animation track.
void SetUpTrackButton(QPushButton* button, const QIcon& icon, bool checkable)
{
    // Fixed keeps the button at its size hint, so the slider beside it gets the width left over.
    SetPolicy(button, QSizePolicy::Fixed, QSizePolicy::Fixed);
    button->setAutoFillBackground(false);
    button->setStyleSheet(QString());
    button->setIcon(icon);
    button->setIconSize(QSize(24, 24));
    button->setCheckable(checkable);
    // Loop is the one checkable button and starts switched off; on the others this has no effect.
    button->setChecked(false);
    button->setFlat(false);
}

// The animation track's icon-only buttons.
struct TrackButton
{
    Member<QPushButton> button;
    const char* icon;
    bool checkable;
    const char* toolTip;
};

// In order from left to right, with the slider after the last. SetupSkinnedTabBeforePages creates
// the buttons from these rows and RetranslateSkinnedTab takes their tool tips from them, so
// another button of this kind needs a row here and a member in the form.
const TrackButton kTrackButtons[] = {
    {VT_MEMBER(btnAnimTrackPlay), ":/Images/Icons/play.png", false, QT_TRANSLATE_NOOP("MainWindow", "Play")},
    {VT_MEMBER(btnAnimTrackStop), ":/Images/Icons/stop.png", false, QT_TRANSLATE_NOOP("MainWindow", "Stop")},
    {VT_MEMBER(btnAnimTrackLoop), ":/Images/Icons/refresh.png", true,
     QT_TRANSLATE_NOOP("MainWindow", "Force Loop beginning to end")},
    {VT_MEMBER(btnAnimTrackPose), ":/Images/Icons/pose.png", false, QT_TRANSLATE_NOOP("MainWindow", "Initial Pose")},
};

// One explorer column: a line and a toolbar container above a splitter with the
// explorer and the document tree side by side.
struct ExplorerColumn
{
    // A splitter holds widgets, not layouts, so this plain widget carries the column's layout.
    Member<QWidget> column;
    Member<QVBoxLayout> layout;
    Member<QVBoxLayout> toolbarLayout;
    Member<QFrame> line;
    Member<QWidget> toolbarContainer;
    Member<QSplitter> splitter;
    Member<VTTreeView> explorer;
    Member<VTTreeView> tree;
};

// From top to bottom in splitter_4: the skinned mesh column, then the animation column.
const ExplorerColumn kExplorerColumns[] = {
    {VT_MEMBER(layoutWidget), VT_MEMBER(verticalLayout_18), VT_MEMBER(verticalLayout_15), VT_MEMBER(line),
     VT_MEMBER(skinnedToolbarContainer), VT_MEMBER(splitter_3), VT_MEMBER(treeWidgetFolder), VT_MEMBER(treeWidget)},
    {VT_MEMBER(layoutWidget1), VT_MEMBER(verticalLayout_17), VT_MEMBER(verticalLayout_16), VT_MEMBER(line_2),
     VT_MEMBER(animToolbarContainer), VT_MEMBER(splitter), VT_MEMBER(animTreeWidgetFolder), VT_MEMBER(animTreeWidget)},
};

// Builds one row of the table and adds it to the parent splitter. The column's layout stacks
// toolbarLayout, with the line and the container, on top of the inner splitter. The objects stay
// reachable through the form's members, which is how RetranslateSkinnedTab finds the trees.
void BuildExplorerColumn(MainWindow& ui, QSplitter* parent, const ExplorerColumn& c)
{
    QWidget* column = Create(ui, c.column, parent);
    QVBoxLayout* layout = Create(ui, c.layout, column);
    layout->setSpacing(2);
    layout->setContentsMargins(0, 0, 0, 0);
    QVBoxLayout* toolbarLayout = Create(ui, c.toolbarLayout, nullptr);
    toolbarLayout->setSpacing(0);
    QFrame* line = Create(ui, c.line, column);
    SetUpLine(line);
    toolbarLayout->addWidget(line);
    QWidget* container = Create(ui, c.toolbarContainer, column);
    SetUpToolbarContainer(container);
    toolbarLayout->addWidget(container);
    layout->addLayout(toolbarLayout);
    QSplitter* splitter = Create(ui, c.splitter, column);
    splitter->setOrientation(Qt::Horizontal);
    VTTreeView* explorer = Create(ui, c.explorer, splitter);
    // The explorer has one selected file at a time; the document tree allows several rows.
    SetUpTree(explorer, QAbstractItemView::SingleSelection);
    splitter->addWidget(explorer);
    VTTreeView* tree = Create(ui, c.tree, splitter);
    SetUpTree(tree, QAbstractItemView::ExtendedSelection);
    splitter->addWidget(tree);
    layout->addWidget(splitter);
    parent->addWidget(column);
}

} // namespace

// First half of the tab. It ends with the stackedWidget that the page builders fill and leaves the
// page out of tabWidget, so SetupSkinnedTabAfterPages has to follow. The panes enter splitter_5
// from left to right: explorers 0, viewport column 1, property stack 2. The window's constructor
// relies on these indexes when it gives pane 1 the stretch and sets three sizes.
void SetupSkinnedTabBeforePages(MainWindow& ui, IconCache& icons)
{
    VT_NEW(tabSkinnedMesh, nullptr);
    VT_NEW(gridLayout_12, ui.tabSkinnedMesh);
    ui.gridLayout_12->setSpacing(6);
    ui.gridLayout_12->setHorizontalSpacing(6);
    ui.gridLayout_12->setContentsMargins(0, 0, 0, 0);
    VT_NEW(splitter_5, ui.tabSkinnedMesh);
    ui.splitter_5->setOrientation(Qt::Horizontal);
    VT_NEW(splitter_4, ui.splitter_5);
    ui.splitter_4->setOrientation(Qt::Vertical);

    for (const ExplorerColumn& column : kExplorerColumns)
        BuildExplorerColumn(ui, ui.splitter_4, column);
    ui.splitter_5->addWidget(ui.splitter_4);

    // The viewport column: the viewport takes the height, the track stays 64 pixels.
    VT_NEW(layoutWidget2, ui.splitter_5);
    VT_NEW(verticalLayout_14, ui.layoutWidget2);
    ui.verticalLayout_14->setSpacing(0);
    ui.verticalLayout_14->setContentsMargins(0, 0, 0, 0);
    ui.verticalLayout_14->setSizeConstraint(QLayout::SetDefaultConstraint);
    VT_NEW(openGLWidget, ui.layoutWidget2);
    SetPolicy(ui.openGLWidget, QSizePolicy::Preferred, QSizePolicy::MinimumExpanding, 1, 0);
    ui.openGLWidget->setMinimumSize(QSize(0, 0));
    // Lets the viewport take the keyboard focus by Tab, a click or the mouse wheel.
    ui.openGLWidget->setFocusPolicy(Qt::WheelFocus);
    ui.verticalLayout_14->addWidget(ui.openGLWidget);

    VT_NEW(AnimTrackFrame, ui.layoutWidget2);
    SetPolicy(ui.AnimTrackFrame, QSizePolicy::Expanding, QSizePolicy::Fixed, 1, 0);
    ui.AnimTrackFrame->setMinimumSize(QSize(0, 64));
    ui.AnimTrackFrame->setFrameShape(QFrame::StyledPanel);
    ui.AnimTrackFrame->setFrameShadow(QFrame::Raised);
    VT_NEW(gridLayout_13, ui.AnimTrackFrame);
    ui.gridLayout_13->setSpacing(6);
    ui.gridLayout_13->setContentsMargins(0, 0, 0, 0);
    // This layout and horizontalLayout start without a parent. Each gets its place and owner from
    // addLayout() once it is filled: the row of buttons goes into this one, and this one into the
    // grid.
    VT_NEW(verticalLayout_19, nullptr);
    ui.verticalLayout_19->setSpacing(6);
    VT_NEW(horizontalLayout, nullptr);
    ui.horizontalLayout->setSpacing(6);
    ui.horizontalLayout->setContentsMargins(-1, -1, 6, -1); // -1: the style's default
    for (const TrackButton& row : kTrackButtons) {
        QPushButton* button = Create(ui, row.button, ui.AnimTrackFrame);
        SetUpTrackButton(button, icons.get(row.icon), row.checkable);
        ui.horizontalLayout->addWidget(button);
    }
    VT_NEW(sliderAnimTrack, ui.AnimTrackFrame);
    // Arrow keys move by 1, Page Up and Page Down by 10. The range is not set here, so it starts
    // at Qt's default of 0 to 99.
    ui.sliderAnimTrack->setSingleStep(1);
    ui.sliderAnimTrack->setPageStep(10);
    ui.sliderAnimTrack->setOrientation(Qt::Horizontal);
    ui.sliderAnimTrack->setTickPosition(QSlider::TicksBelow);
    ui.horizontalLayout->addWidget(ui.sliderAnimTrack);
    ui.verticalLayout_19->addLayout(ui.horizontalLayout);
    VT_NEW(lblAnimTrackFrames, ui.AnimTrackFrame);
    ui.verticalLayout_19->addWidget(ui.lblAnimTrackFrames);
    ui.gridLayout_13->addLayout(ui.verticalLayout_19, 0, 0, 1, 1);
    ui.verticalLayout_14->addWidget(ui.AnimTrackFrame);
    ui.splitter_5->addWidget(ui.layoutWidget2);

    VT_NEW(stackedWidget, ui.splitter_5);
    ui.stackedWidget->setMinimumSize(QSize(250, 0));
    ui.stackedWidget->setFrameShape(QFrame::StyledPanel);
    ui.stackedWidget->setFrameShadow(QFrame::Sunken);
}

// Second half, run once the pages are in the stack. tabWidget has to exist by now, and no other
// tab may have been added yet if this page is to be tab 0.
void SetupSkinnedTabAfterPages(MainWindow& ui)
{
    ui.splitter_5->addWidget(ui.stackedWidget);
    // Row 1, under the toolbar container that goes into row 0 below. The grid places by row
    // number, not by the order of the calls.
    ui.gridLayout_12->addWidget(ui.splitter_5, 1, 0, 1, 1);
    SetUpToolbarContainer(VT_NEW(skinnedAnimToolbarContainer, ui.tabSkinnedMesh));
    ui.gridLayout_12->addWidget(ui.skinnedAnimToolbarContainer, 0, 0, 1, 1);
    ui.tabWidget->addTab(ui.tabSkinnedMesh, QString());
}

// Needs the first half to have run, since it uses the trees, buttons and label created there; it
// can run again later.
void RetranslateSkinnedTab(MainWindow& ui)
{
    ui.treeWidgetFolder->headerItem()->setText(0, Tr("Char Folder"));
    ui.treeWidget->headerItem()->setText(0, Tr("Skinned Mesh"));
    ui.animTreeWidgetFolder->headerItem()->setText(0, Tr("Anim Explorer"));
    ui.animTreeWidget->headerItem()->setText(0, Tr("Animation"));
    for (const TrackButton& row : kTrackButtons) {
        QPushButton* button = ui.*row.button.pointer;
        button->setToolTip(Tr(row.toolTip));
        // Keeps the buttons icon-only; the tool tip carries the name.
        button->setText(QString());
    }
    // Each run puts this text back over any frame count the label shows.
    ui.lblAnimTrackFrames->setText(Tr("Frame: 999 / 999"));
}

} // namespace Ui::form
