#include "app/mainwindow.h"

#include "app/console.h"
#include "app/form/ui_mainwindow.h"
#include "documents/animfile.h"
#include "documents/skinnedmesh.h"
#include "documents/staticmesh.h"

MainWindow* gMainWindow = nullptr;
Ui::MainWindow* gUi = nullptr;
SkinnedMesh* gSkinnedMesh = nullptr;
AnimFile* gAnimFile = nullptr;
StaticMesh* gStaticMesh = nullptr;
Console* gConsole = nullptr;

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent)
    , skinnedPath(QStringLiteral("Skinned Mesh"))
    , animPath(QStringLiteral("Animation"))
    , staticPath(QStringLiteral("Static Mesh"))
{
    gSkinnedMesh = new SkinnedMesh();
    gAnimFile = new AnimFile();
    gStaticMesh = new StaticMesh();
    gMainWindow = this;

    ui = new Ui::MainWindow();
    ui->setupUi(this);
    gUi = ui;

    gConsole = new Console();
}

MainWindow::~MainWindow()
{
    // Nothing may reach the window, its form or the documents through a stale pointer
    // once they are gone.
    delete gConsole;
    gConsole = nullptr;
    gUi = nullptr;
    delete ui;
    ui = nullptr;
    delete gSkinnedMesh;
    delete gAnimFile;
    delete gStaticMesh;
    gSkinnedMesh = nullptr;
    gAnimFile = nullptr;
    gStaticMesh = nullptr;
    gMainWindow = nullptr;
}
