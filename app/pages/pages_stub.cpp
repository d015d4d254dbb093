// Placeholder pages until the property pages are built: empty pages under their
// object names, so the stack's indexes hold.

#include "app/form/ui_mainwindow.h"

namespace Ui {

namespace {
QWidget* AddEmptyPage(QStackedWidget* stack, const char* name)
{
    auto* page = new QWidget();
    page->setObjectName(QString::fromLatin1(name));
    stack->addWidget(page);
    return page;
}
} // namespace

void MainWindow::setupSkinnedPages()
{
    Empty = AddEmptyPage(stackedWidget, "Empty");
    SkinnedMesh = AddEmptyPage(stackedWidget, "SkinnedMesh");
    ChildNodeIndex = AddEmptyPage(stackedWidget, "ChildNodeIndex");
    HotPoint = AddEmptyPage(stackedWidget, "HotPoint");
    Node = AddEmptyPage(stackedWidget, "Node");
    // Stands in for the bone page's combo that a slot is connected to by name.
    (new QComboBox(Node))->setObjectName(QStringLiteral("cbNodeSymbolType"));
    Surface = AddEmptyPage(stackedWidget, "Surface");
    TriangleIndex = AddEmptyPage(stackedWidget, "TriangleIndex");
    Vertex = AddEmptyPage(stackedWidget, "Vertex");
}

void MainWindow::setupAnimPages()
{
    animPageAnim = AddEmptyPage(stackedWidget, "animPageAnim");
    animPageBlock = AddEmptyPage(stackedWidget, "animPageBlock");
    animPageNode = AddEmptyPage(stackedWidget, "animPageNode");
    animPageFrame = AddEmptyPage(stackedWidget, "animPageFrame");
    animPageTranslation = AddEmptyPage(stackedWidget, "animPageTranslation");
    animPageRotation = AddEmptyPage(stackedWidget, "animPageRotation");
    animPageAction = AddEmptyPage(stackedWidget, "animPageAction");
}

void MainWindow::setupStaticTab()
{
    tabStaticMesh = new QWidget();
    tabStaticMesh->setObjectName(QStringLiteral("tabStaticMesh"));
    // Stands in for the static mesh tree that a slot is connected to by name.
    (new QTreeWidget(tabStaticMesh))->setObjectName(QStringLiteral("staticTreeWidget"));
    tabWidget->addTab(tabStaticMesh, QString());
}

void MainWindow::retranslateSkinnedPages() {}
void MainWindow::retranslateAnimPages() {}

void MainWindow::retranslateStaticTab()
{
    tabWidget->setTabText(tabWidget->indexOf(tabStaticMesh),
                          QCoreApplication::translate("MainWindow", "Static Mesh"));
}

void MainWindow::finishPages() {}

} // namespace Ui
