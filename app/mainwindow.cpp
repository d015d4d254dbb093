// Construction and destruction of the main window: the order in which the window
// comes up matters (documents before the form, the console after gUi, each explorer
// filled before its signals are connected, values set before their signals).

#include "app/mainwindow.h"

#include "app/console.h"
#include "app/form/ui_mainwindow.h"
#include "documents/animfile.h"
#include "documents/skinnedmesh.h"
#include "documents/staticmesh.h"

#include <QNetworkAccessManager>
#include <QSettings>
#include <QTimer>
#include <QUndoStack>

MainWindow* gMainWindow = nullptr;
Ui::MainWindow* gUi = nullptr;
SkinnedMesh* gSkinnedMesh = nullptr;
AnimFile* gAnimFile = nullptr;
StaticMesh* gStaticMesh = nullptr;
Console* gConsole = nullptr;

namespace {
// Options that are written as true on the first start.
const char* const kOptionsOnByDefault[] = {"HideMeshData", "HideAnimData", "StaticMeshQuickSelect",
                                           "SkinnedMeshQuickSelect", "AnimationQuickSelect",
                                           "AnimationSyncSkin", "AnimationAutoPlay"};
} // namespace

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent)
{
    gSkinnedMesh = new SkinnedMesh();
    gAnimFile = new AnimFile();
    gStaticMesh = new StaticMesh();
    gMainWindow = this;

    ui = new Ui::MainWindow();
    ui->setupUi(this);
    gUi = ui;

    savedFlags[SkinnedMeshDocument] = savedFlags[AnimationDocument] = savedFlags[StaticMeshDocument] = true;

    gConsole = new Console();
    contextId = 0;
    contextValue = 0.0f;

    networkManager = new QNetworkAccessManager(this);

    updateInFlight = false;
    editing = false;
    skinnedActive = true;
    currentSkinnedItem = currentAnimItem = nullptr;
    hotPointClipboard = nullptr;
    animBlockClipboard = nullptr;

    skinnedPath = QStringLiteral("Skinned Mesh");
    animPath = QStringLiteral("Animation");
    staticPath = QStringLiteral("Static Mesh");
    sizeDialogValue = 0;
    sizeDialogMinimum = 0;
    sizeDialogTitle.clear();

    QSettings settings;
    bgColor = settings.contains(QStringLiteral("BGColor")) ? settings.value(QStringLiteral("BGColor")).value<QColor>()
                                                           : QColor(0, 170, 255, 255);
    showGround = settings.value(QStringLiteral("ShowGround")).toBool();
    showAxisGizmo = settings.value(QStringLiteral("ShowAxisGizmo")).toBool();
    for (const char* key : kOptionsOnByDefault) {
        if (!settings.contains(QLatin1String(key)))
            settings.setValue(QLatin1String(key), true);
    }

    skinnedUndoStack = new QUndoStack(this);
    animUndoStack = new QUndoStack(this);
    staticUndoStack = new QUndoStack(this);
    CreateUndoActions();

    backCull = settings.value(QStringLiteral("BackCull")).toBool();
    StampSettingsVersion(settings.value(QStringLiteral("Version"), QStringLiteral("0.5")).toString());
    RestoreWindowGeometry(settings);

    connect(skinnedUndoStack, SIGNAL(cleanChanged(bool)), this, SLOT(OnUndoCleanChanged(bool)));
    connect(animUndoStack, SIGNAL(cleanChanged(bool)), this, SLOT(OnUndoCleanChanged(bool)));
    connect(staticUndoStack, SIGNAL(cleanChanged(bool)), this, SLOT(OnUndoCleanChanged(bool)));

    ui->stackedWidget->setCurrentIndex(0);
    ui->tabWidget->setCurrentIndex(0);
    UpdateWindowTitle(QString());

    SetSkinnedMeshActive(skinnedActive);
    elapsedTimer.start();
    // Both run once the event loop does: the folder check first, the update check after.
    QTimer::singleShot(50, this, SLOT(OnStartSetupPaths()));
    QTimer::singleShot(100, this, SLOT(DoUpdateCheck()));
}

MainWindow::~MainWindow()
{
    // The children are destroyed with the base class after this body and may still
    // signal while they go (a tab widget losing its pages changes its current tab): no
    // slot may run on a window that is half gone.
    for (QObject* child : findChildren<QObject*>())
        QObject::disconnect(child, nullptr, this, nullptr);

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
    delete networkManager;
    networkManager = nullptr;
    gMainWindow = nullptr;
}
