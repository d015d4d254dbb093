#pragma once
// Small builders shared by the files that make up the main window's form. Every object
// of the form is created through VT_NEW, which names it after the member that holds it,
// so a member and its object name cannot drift apart.

#include <QCoreApplication>
#include <QIcon>
#include <QLabel>
#include <QMap>
#include <QSizePolicy>
#include <QHeaderView>
#include <QString>
#include <QStringList>
#include <QTreeWidget>
#include <QWidget>

#include <algorithm>
#include <utility>

class QMainWindow;

namespace Ui {

class MainWindow;

namespace form {

template <typename T, typename... Args>
T* Create(T*& member, const char* objectName, Args&&... args)
{
    member = new T(std::forward<Args>(args)...);
    member->setObjectName(QString::fromLatin1(objectName));
    return member;
}

// VT_NEW(tabWidget, ui.centralWidget): ui.tabWidget = new QTabWidget(ui.centralWidget),
// named "tabWidget" (the form in scope is called ui). Objects made without a parent
// pass nullptr.
#define VT_NEW(member, ...) ::Ui::form::Create(ui.member, #member, __VA_ARGS__)

// A member of the form with its object name, for the tables of repeated shapes.
template <typename T>
struct Member
{
    T* MainWindow::*pointer;
    const char* name;
};
#define VT_MEMBER(member) {&::Ui::MainWindow::member, #member}

template <typename T, typename Parent>
T* Create(MainWindow& ui, const Member<T>& member, Parent parent)
{
    return Create(ui.*member.pointer, member.name, parent);
}

// Every text of the form goes through the one translation context.
inline QString Tr(const char* text)
{
    return QCoreApplication::translate("MainWindow", text);
}

// The size policy as the form states it; the height-for-width flag stays the widget's own.
inline void SetPolicy(QWidget* widget, QSizePolicy::Policy horizontal, QSizePolicy::Policy vertical,
                      int horizontalStretch = 0, int verticalStretch = 0)
{
    QSizePolicy policy(horizontal, vertical);
    policy.setHorizontalStretch(horizontalStretch);
    policy.setVerticalStretch(verticalStretch);
    policy.setHeightForWidth(widget->sizePolicy().hasHeightForWidth());
    widget->setSizePolicy(policy);
}

// Labels of one column share one fixed width: the designed `width`, or what the widest
// of their texts needs where this system's font is wider than the designed one, so that
// no text is cut. `otherTexts` are texts the labels show at other times. Returns the
// width given.
inline int FitFixedWidth(const QList<QLabel*>& labels, int width, const QStringList& otherTexts = {})
{
    for (QLabel* label : labels) {
        width = std::max(width, label->sizeHint().width());
        // What the label adds around its text (margins, indent, frame) stays the same.
        const int around = label->sizeHint().width() - label->fontMetrics().horizontalAdvance(label->text());
        for (const QString& text : otherTexts)
            width = std::max(width, around + label->fontMetrics().horizontalAdvance(text));
    }
    for (QLabel* label : labels) {
        label->setMinimumWidth(width);
        label->setMaximumWidth(width);
    }
    return width;
}

// A dialog's form that the user cannot resize; a name the dialog already has stays.
inline void SetUpFixedSizeDialog(QWidget* dialog, const char* objectName, const QSize& size)
{
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QString::fromLatin1(objectName));
    dialog->resize(size);
    dialog->setMinimumSize(size);
    dialog->setMaximumSize(size);
}

// A strip that receives a toolbar from the window: as wide as it gets, 34 pixels high.
inline void SetUpToolbarContainer(QWidget* container)
{
    SetPolicy(container, QSizePolicy::Expanding, QSizePolicy::Fixed);
    container->setMinimumSize(QSize(0, 34));
}

// What every tree of the form shares: a styled frame, tab-key navigation, no sorting,
// and a header that the form hides (the window shows and styles it once it is built).
inline void SetUpTreeDefaults(QTreeWidget* tree)
{
    tree->setAutoFillBackground(false);
    tree->setFrameShape(QFrame::StyledPanel);
    tree->setTabKeyNavigation(true);
    tree->setTextElideMode(Qt::ElideRight);
    tree->setSortingEnabled(false);
    tree->setAnimated(true);
    tree->setHeaderHidden(true);
    QHeaderView* header = tree->header();
    header->setVisible(false);
    header->setCascadingSectionResizes(false);
    header->setHighlightSections(true);
    header->setMinimumSectionSize(100);
    header->setProperty("showSortIndicator", QVariant(false));
}

// One icon object per resource path, so that the actions and buttons naming the same
// picture share it.
class IconCache
{
public:
    QIcon get(const char* path);

private:
    QMap<QString, QIcon> icons_;
};

// The parts of setupUi and retranslateUi, one per concern, in the order they run.
void SetupActions(MainWindow& ui, QMainWindow* window, IconCache& icons);
void SetupSkinnedTabBeforePages(MainWindow& ui, IconCache& icons);
void SetupSkinnedTabAfterPages(MainWindow& ui);
void SetupDatabaseTab(MainWindow& ui);
void SetupPictureTabs(MainWindow& ui);
void SetupMenusAndDock(MainWindow& ui, QMainWindow* window);

void RetranslateActions(MainWindow& ui);
void RetranslateSkinnedTab(MainWindow& ui);
void RetranslateDatabaseTab(MainWindow& ui);
void RetranslatePictureTabs(MainWindow& ui);
void RetranslateMenusAndDock(MainWindow& ui);

} // namespace form
} // namespace Ui
