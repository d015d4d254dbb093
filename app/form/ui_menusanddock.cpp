// The window's frame around the tabs: menu bar with its four menus, the status bar and
// the console dock at the bottom.

#include "app/form/form_build.h"
#include "app/form/ui_mainwindow.h"

namespace Ui::form {

// Expects SetupActions to have run, because the menus take the actions by pointer. It is called
// after the central widget is in place, and the titles follow in RetranslateMenusAndDock.
void SetupMenusAndDock(MainWindow& ui, QMainWindow* window)
{
    VT_NEW(menuBar, window);
    // The main window lays out its menu bar itself, so this rectangle is just a start value.
    ui.menuBar->setGeometry(QRect(0, 0, 1280, 21));
    VT_NEW(menuFile, ui.menuBar);
    VT_NEW(menuHelp, ui.menuBar);
    ui.menuHelp->setTearOffEnabled(false);
    VT_NEW(menuSettings, ui.menuBar);
    VT_NEW(menuWindow, ui.menuBar);
    window->setMenuBar(ui.menuBar);

    VT_NEW(statusBar, window);
    window->setStatusBar(ui.statusBar);

    VT_NEW(consoleDockWidget, window);
    SetPolicy(ui.consoleDockWidget, QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    ui.consoleDockWidget->setMinimumSize(QSize(97, 96));
    ui.consoleDockWidget->setMaximumSize(QSize(524287, 524287));
    ui.consoleDockWidget->setFloating(false);
    // The dock can float or sit at the bottom; the other edges refuse it.
    ui.consoleDockWidget->setAllowedAreas(Qt::BottomDockWidgetArea);
    VT_NEW(consoleDockWidgetContents, nullptr);
    VT_NEW(gridLayout_17, ui.consoleDockWidgetContents);
    ui.gridLayout_17->setSpacing(0);
    ui.gridLayout_17->setContentsMargins(0, 0, 0, 0);
    VT_NEW(consoleList, ui.consoleDockWidgetContents);
    SetPolicy(ui.consoleList, QSizePolicy::Expanding, QSizePolicy::Expanding);
    ui.consoleList->setFrameShape(QFrame::NoFrame);
    ui.consoleList->setAlternatingRowColors(true);
    ui.consoleList->setSelectionMode(QAbstractItemView::SingleSelection);
    ui.gridLayout_17->addWidget(ui.consoleList, 0, 0, 1, 1);
    // Takes over the parentless contents widget. Its layout has to be set before this call,
    // otherwise Qt may not show the contents.
    ui.consoleDockWidget->setWidget(ui.consoleDockWidgetContents);
    window->addDockWidget(Qt::BottomDockWidgetArea, ui.consoleDockWidget);

    // The menu bar's order differs from the menus' creation order.
    for (QMenu* menu : {ui.menuFile, ui.menuSettings, ui.menuWindow, ui.menuHelp})
        ui.menuBar->addAction(menu->menuAction());
    // Entries appear in the order in which they are added, so Quit stays below "Save as..." in the
    // File menu.
    ui.menuFile->addAction(ui.actionSaveAs);
    ui.menuFile->addAction(ui.actionQuit);
    ui.menuHelp->addAction(ui.actionAbout);
    ui.menuHelp->addAction(ui.actionCheckForUpdates);
    ui.menuSettings->addAction(ui.actionPreferences);
    ui.menuWindow->addAction(ui.actionConsole);
}

// Setting a title also updates the menu's action in the bar, which is why the menus could be added
// there while still untitled.
void RetranslateMenusAndDock(MainWindow& ui)
{
    ui.menuFile->setTitle(Tr("File"));
    ui.menuHelp->setTitle(Tr("Help"));
    ui.menuSettings->setTitle(Tr("Settings"));
    ui.menuWindow->setTitle(Tr("Window"));
    ui.statusBar->setToolTip(QString());
    ui.statusBar->setStatusTip(QString());
    ui.consoleDockWidget->setWindowTitle(Tr("Console"));
}

} // namespace Ui::form
