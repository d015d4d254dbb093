#include "app/form/ui_mainwindow.h"

namespace Ui {

void MainWindow::setupUi(QMainWindow* window)
{
    if (window->objectName().isEmpty())
        window->setObjectName(QStringLiteral("MainWindow"));
    window->resize(1280, 720);

    centralWidget = new QWidget(window);
    centralWidget->setObjectName(QStringLiteral("centralWidget"));
    tabWidget = new QTabWidget(centralWidget);
    tabWidget->setObjectName(QStringLiteral("tabWidget"));
    auto* layout = new QGridLayout(centralWidget);
    layout->addWidget(tabWidget, 0, 0);

    tabSkinnedMesh = new QWidget();
    tabSkinnedMesh->setObjectName(QStringLiteral("tabSkinnedMesh"));
    stackedWidget = new QStackedWidget(tabSkinnedMesh);
    stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    setupSkinnedPages();
    setupAnimPages();
    tabWidget->addTab(tabSkinnedMesh, QString());
    setupStaticTab();
    window->setCentralWidget(centralWidget);

    retranslateUi(window);
    tabWidget->setCurrentIndex(0);
    stackedWidget->setCurrentIndex(1);
    finishPages();
    QMetaObject::connectSlotsByName(window);
}

void MainWindow::retranslateUi(QMainWindow* window)
{
    window->setWindowTitle(QCoreApplication::translate("MainWindow", "Vantorel"));
    tabWidget->setTabText(tabWidget->indexOf(tabSkinnedMesh),
                          QCoreApplication::translate("MainWindow", "Skinned Mesh And Animation"));
    retranslateSkinnedPages();
    retranslateAnimPages();
    retranslateStaticTab();
}

} // namespace Ui
