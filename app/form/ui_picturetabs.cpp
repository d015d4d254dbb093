// Tabs 3 and 4, "Tutorials" and "Communities": fixed showcases of columns placed at
// fixed geometries (no tab layout, so nothing moves or scales with the window), each a
// 320 x 180 picture over its captions. The addresses are placeholders on reserved
// example domains until the project's own pages exist.

#include "app/form/form_build.h"
#include "app/form/ui_mainwindow.h"

namespace Ui::form {

namespace {

// One row of the Tutorials tab. Its members name fields of the form, so a row serves twice:
// SetupPictureTabs creates the objects through them, and RetranslatePictureTabs finds the labels
// again to set their texts.
struct TutorialColumn
{
    Member<QWidget> column;
    // In pixels of the tab page. The position comes from here, not from the row's place in the
    // table.
    QRect geometry;
    Member<QVBoxLayout> layout;
    Member<QLabel> picture;
    const char* picturePath;
    bool expandingPicture;
    Member<QVBoxLayout> captionLayout;
    Member<QLabel> title; // plain text
    const char* titleText;
    Member<QLabel> link; // rich text that opens links
    const char* linkText;
};

// A link caption: one anchor that shows the address it opens.
#define VT_ANCHOR(address) "<a href=\"" address "\">" address "</a>"

// The height has to hold the picture, the 6-pixel gap and two captions: 216 - 180 - 6 leaves 30
// pixels for both, and 228 leaves 42. QT_TRANSLATE_NOOP only marks a text for translation and
// keeps the source string, which goes through Tr() at each retranslation.
const TutorialColumn kTutorialColumns[] = {
    {VT_MEMBER(layoutWidget_2), QRect(10, 230, 322, 228), VT_MEMBER(verticalLayout_3), VT_MEMBER(label_4),
     ":/Images/textures/tut_00.png", false, VT_MEMBER(verticalLayout_10),
     VT_MEMBER(label_7), QT_TRANSLATE_NOOP("MainWindow", "Mapping Basics, by the Vantorel Team"),
     VT_MEMBER(label_17),
     QT_TRANSLATE_NOOP("MainWindow", VT_ANCHOR("https://videos.example.org/mapping-basics"))},
    {VT_MEMBER(layoutWidget3), QRect(340, 10, 331, 216), VT_MEMBER(verticalLayout_2), VT_MEMBER(label_5),
     ":/Images/textures/tut_01.png", true, VT_MEMBER(verticalLayout_12),
     VT_MEMBER(label_24), QT_TRANSLATE_NOOP("MainWindow", "Particle Visuals"),
     VT_MEMBER(label_15),
     QT_TRANSLATE_NOOP("MainWindow", VT_ANCHOR("https://videos.example.org/particle-visuals"))},
    {VT_MEMBER(layoutWidget4), QRect(10, 10, 322, 216), VT_MEMBER(verticalLayout), VT_MEMBER(label_2),
     ":/Images/textures/tut_02.png", false, VT_MEMBER(verticalLayout_11),
     VT_MEMBER(label_21), QT_TRANSLATE_NOOP("MainWindow", "How to use Vantorel Videos"),
     VT_MEMBER(label_23), QT_TRANSLATE_NOOP("MainWindow", "Coming soon (After v1.0)")},
};

// Like a tutorial row, but with a single caption placed directly in the column's layout.
struct CommunityColumn
{
    Member<QWidget> column;
    QRect geometry;
    Member<QVBoxLayout> layout;
    Member<QLabel> picture;
    const char* picturePath;
    Member<QLabel> link;
    const char* linkText;
};

// Six cells of 322 x 201 on a grid: x at 10, 340 and 670 leaves 8 pixels between columns, and y at
// 10 and 220 leaves 9 between rows. Under the picture and the 6-pixel gap, 201 - 180 - 6 leaves 15
// pixels for the caption.
const CommunityColumn kCommunityColumns[] = {
    // a fan forum of the game
    {VT_MEMBER(layoutWidget5), QRect(10, 10, 322, 201), VT_MEMBER(verticalLayout_4), VT_MEMBER(label_8),
     ":/Images/textures/com_00.png", VT_MEMBER(label_10),
     QT_TRANSLATE_NOOP("MainWindow", VT_ANCHOR("https://forum.example.org/turok2"))},
    // a fan community site of the game
    {VT_MEMBER(layoutWidget_3), QRect(340, 10, 322, 201), VT_MEMBER(verticalLayout_5), VT_MEMBER(label_16),
     ":/Images/textures/com_02.png", VT_MEMBER(label_11),
     QT_TRANSLATE_NOOP("MainWindow", VT_ANCHOR("https://fans.example.org/turok2"))},
    // the game's forum on a game store's site
    {VT_MEMBER(layoutWidget_7), QRect(670, 220, 322, 201), VT_MEMBER(verticalLayout_9), VT_MEMBER(label_22),
     ":/Images/textures/com_05.png", VT_MEMBER(label_14),
     QT_TRANSLATE_NOOP("MainWindow", VT_ANCHOR("https://store.example.com/forums/turok2"))},
    // a community group of the forum on a game platform
    {VT_MEMBER(layoutWidget_4), QRect(10, 220, 322, 201), VT_MEMBER(verticalLayout_6), VT_MEMBER(label_18),
     ":/Images/textures/com_01.png", VT_MEMBER(label_13),
     QT_TRANSLATE_NOOP("MainWindow", VT_ANCHOR("https://games.example.com/groups/turok2"))},
    // the game's discussion board on a game platform
    {VT_MEMBER(layoutWidget_5), QRect(340, 220, 322, 201), VT_MEMBER(verticalLayout_7), VT_MEMBER(label_19),
     ":/Images/textures/com_04.png", VT_MEMBER(label_12),
     QT_TRANSLATE_NOOP("MainWindow", VT_ANCHOR("https://games.example.com/turok2/discussions"))},
    // a group of the forum on a social network
    {VT_MEMBER(layoutWidget_6), QRect(670, 10, 322, 201), VT_MEMBER(verticalLayout_8), VT_MEMBER(label_20),
     ":/Images/textures/com_03.png", VT_MEMBER(label_9),
     QT_TRANSLATE_NOOP("MainWindow", VT_ANCHOR("https://social.example.net/groups/turok2"))},
};

#undef VT_ANCHOR

// Places an empty column on the tab. Only the widget is returned; the layout lands in the form's
// member, where the caller reads it back to add the picture and captions.
QWidget* CreateColumn(MainWindow& ui, QWidget* tab, const Member<QWidget>& member, const QRect& geometry,
                      const Member<QVBoxLayout>& layoutMember)
{
    QWidget* column = Create(ui, member, tab);
    column->setGeometry(geometry);
    QVBoxLayout* layout = Create(ui, layoutMember, column);
    layout->setSpacing(6);
    layout->setContentsMargins(0, 0, 0, 0);
    return column;
}

// Exactly 320 x 180, the picture stretched to it.
QLabel* CreatePicture(MainWindow& ui, QWidget* column, const Member<QLabel>& member, const char* path,
                      bool expanding)
{
    QLabel* picture = Create(ui, member, column);
    if (expanding)
        SetPolicy(picture, QSizePolicy::Expanding, QSizePolicy::Expanding, 1, 1);
    // Equal minimum and maximum sizes fix the label, so neither the layout nor the Expanding
    // policy can resize it.
    picture->setMinimumSize(QSize(320, 180));
    picture->setMaximumSize(QSize(320, 180));
    // A path that does not load gives a null pixmap: the label stays empty but keeps its place.
    picture->setPixmap(QPixmap(QString::fromLatin1(path)));
    picture->setScaledContents(true);
    picture->setAlignment(Qt::AlignCenter);
    return picture;
}

// The caption starts without text, which RetranslatePictureTabs supplies.
QLabel* CreateCaption(MainWindow& ui, QWidget* column, const Member<QLabel>& member, bool link)
{
    QLabel* caption = Create(ui, member, column);
    caption->setAlignment(Qt::AlignCenter);
    // AutoText lets Qt decide by the text itself: an anchor is shown as rich text, while "Coming
    // soon (After v1.0)" in the same kind of label stays plain. A title is shown literally even if
    // a translation contains markup.
    caption->setTextFormat(link ? Qt::AutoText : Qt::PlainText);
    if (link)
        caption->setOpenExternalLinks(true);
    return caption;
}

} // namespace

// Needs ui.tabWidget to exist. The order of the two addTab() calls sets the order of the tabs,
// whose titles stay empty until RetranslatePictureTabs runs.
void SetupPictureTabs(MainWindow& ui)
{
    VT_NEW(tabTuts, nullptr);
    for (const TutorialColumn& row : kTutorialColumns) {
        QWidget* column = CreateColumn(ui, ui.tabTuts, row.column, row.geometry, row.layout);
        QVBoxLayout* layout = ui.*row.layout.pointer;
        layout->addWidget(CreatePicture(ui, column, row.picture, row.picturePath, row.expandingPicture));
        // No parent, because the column already has its layout and a widget takes only one.
        // addLayout() below nests this one in the column's layout, which then owns it.
        QVBoxLayout* captions = Create(ui, row.captionLayout, nullptr);
        captions->setSpacing(0);
        captions->setSizeConstraint(QLayout::SetDefaultConstraint);
        captions->addWidget(CreateCaption(ui, column, row.title, false));
        captions->addWidget(CreateCaption(ui, column, row.link, true));
        layout->addLayout(captions);
    }
    ui.tabWidget->addTab(ui.tabTuts, QString());

    VT_NEW(tabCom, nullptr);
    for (const CommunityColumn& row : kCommunityColumns) {
        QWidget* column = CreateColumn(ui, ui.tabCom, row.column, row.geometry, row.layout);
        QVBoxLayout* layout = ui.*row.layout.pointer;
        layout->addWidget(CreatePicture(ui, column, row.picture, row.picturePath, true));
        layout->addWidget(CreateCaption(ui, column, row.link, true));
    }
    ui.tabWidget->addTab(ui.tabCom, QString());
}

// Can run more than once, but only after SetupPictureTabs, since it follows the form's pointers
// without a check.
void RetranslatePictureTabs(MainWindow& ui)
{
    for (const TutorialColumn& row : kTutorialColumns) {
        (ui.*row.picture.pointer)->setText(QString());
        (ui.*row.title.pointer)->setText(Tr(row.titleText));
        (ui.*row.link.pointer)->setText(Tr(row.linkText));
    }
    // Looked up by page, so the title follows the tab whatever its index.
    ui.tabWidget->setTabText(ui.tabWidget->indexOf(ui.tabTuts), Tr("Tutorials"));
    for (const CommunityColumn& row : kCommunityColumns) {
        (ui.*row.picture.pointer)->setText(QString());
        (ui.*row.link.pointer)->setText(Tr(row.linkText));
    }
    ui.tabWidget->setTabText(ui.tabWidget->indexOf(ui.tabCom), Tr("Communities"));
}

} // namespace Ui::form
