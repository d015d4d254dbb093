// The form's set-up and text operations: the fixed order in which the parts of
// app/form/ and the page builders of app/pages/ run.

#include "app/form/ui_mainwindow.h"

#include "app/form/form_build.h"

namespace Ui {

// Call it once per form object, before anything reads the members. The steps depend on each other:
// actions exist before the menus that list them, and tabs are appended in the order of their
// numbers.
void MainWindow::setupUi(QMainWindow* window)
{
    MainWindow& ui = *this;
    // A name that the caller has given the window is kept.
    if (window->objectName().isEmpty())
        window->setObjectName(QStringLiteral("MainWindow"));
    window->resize(1280, 720);
    window->setMinimumSize(QSize(768, 432));

    // Shared by the actions and tab 0, and dropped when set-up ends.
    form::IconCache icons;
    form::SetupActions(ui, window, icons);

    VT_NEW(centralWidget, window);
    VT_NEW(gridLayout_29, centralWidget);
    gridLayout_29->setSpacing(6);
    gridLayout_29->setHorizontalSpacing(6);
    gridLayout_29->setContentsMargins(0, 0, 0, 0);
    VT_NEW(tabWidget, centralWidget);
    tabWidget->setTabShape(QTabWidget::Rounded);

    form::SetupSkinnedTabBeforePages(ui, icons);
    setupSkinnedPages();
    setupAnimPages();
    form::SetupSkinnedTabAfterPages(ui);
    setupStaticTab();
    form::SetupDatabaseTab(ui);
    form::SetupPictureTabs(ui);
    gridLayout_29->addWidget(tabWidget, 0, 0, 1, 1);
    window->setCentralWidget(centralWidget);

    form::SetupMenusAndDock(ui, window);

    retranslateUi(window);
    QObject::connect(actionQuit, SIGNAL(triggered()), window, SLOT(close()));
    QObject::connect(actionConsole, SIGNAL(triggered()), consoleDockWidget, SLOT(show()));

    tabWidget->setCurrentIndex(0);
    // Selects the SkinnedMesh page, since page 0 is Empty.
    stackedWidget->setCurrentIndex(1);
    finishPages();
    tabWidget_2->setCurrentIndex(0);
    // Comes last, so the texts and page switches above do not trigger slots that are connected by
    // name.
    QMetaObject::connectSlotsByName(window);
}

// Needs a finished setupUi, as the parts write through their pointers without a null check.
void MainWindow::retranslateUi(QMainWindow* window)
{
    MainWindow& ui = *this;
    window->setWindowTitle(form::Tr("Vantorel"));
    form::RetranslateActions(ui);
    form::RetranslateSkinnedTab(ui);
    retranslateSkinnedPages();
    retranslateAnimPages();
    tabWidget->setTabText(tabWidget->indexOf(tabSkinnedMesh), form::Tr("Skinned Mesh And Animation"));
    retranslateStaticTab();
    form::RetranslateDatabaseTab(ui);
    form::RetranslatePictureTabs(ui);
    form::RetranslateMenusAndDock(ui);
}

} // namespace Ui
