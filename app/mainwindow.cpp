// Construction and destruction of the main window. The order in which the window comes
// up matters: the documents before the form, gUi before the console, every value
// before the signal that would report it, each explorer filled before its signals are
// connected, and a property widget's edit slot before the slot that takes its focus.

#include "app/mainwindow.h"

#include "app/console.h"
#include "app/form/ui_mainwindow.h"
#include "app/form/vttreeview.h"
#include "documents/animfile.h"
#include "documents/skinnedmesh.h"
#include "documents/staticmesh.h"
#include "editing/valuecommand.h"
#include "viewport/vtopenglwidget.h"

#include <QAction>
#include <QDockWidget>
#include <QHeaderView>
#include <QMenu>
#include <QNetworkAccessManager>
#include <QPushButton>
#include <QSettings>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QUndoStack>

MainWindow* gMainWindow = nullptr;
Ui::MainWindow* gUi = nullptr;
SkinnedMesh* gSkinnedMesh = nullptr;
AnimFile* gAnimFile = nullptr;
StaticMesh* gStaticMesh = nullptr;
Console* gConsole = nullptr;

namespace {

// Options written as true on the first start; every other option falls back to its
// default without being written.
const char* const kOptionsOnByDefault[] = {"HideMeshData", "HideAnimData", "StaticMeshQuickSelect",
                                           "SkinnedMeshQuickSelect", "AnimationQuickSelect",
                                           "AnimationSyncSkin", "AnimationAutoPlay"};

const QString kTreeHeaderStyle = QStringLiteral(
    "QHeaderView::section {background-color: lightblue;border-radius: 5px;border-width: 1px;"
    "border-color: black;border-style: solid ; }");

bool StoredBool(const QSettings& settings, const char* key)
{
    return settings.value(QLatin1String(key)).toBool();
}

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

    // The viewport column takes what the window grows by. The pages' pane starts wide
    // enough for its widest page, which this platform's fonts may make wider than 270.
    ui->splitter_5->setStretchFactor(1, 1);
    ui->splitter_5->setSizes({520, 80, qMax(270, ui->stackedWidget->sizeHint().width())});

    gConsole = new Console();
    contextId = 0;
    contextValue = 0.0f;
    resizeDocks({ui->consoleDockWidget}, {ui->consoleDockWidget->minimumHeight()}, Qt::Vertical);

    networkManager = new QNetworkAccessManager(this);
    Connect(networkManager, SIGNAL(finished(QNetworkReply*)), SLOT(NetworkReplyFinished(QNetworkReply*)));

    updateInFlight = false;
    editing = false;
    skinnedActive = true;
    currentSkinnedItem = currentAnimItem = nullptr;
    hotPointClipboard = nullptr;
    animBlockClipboard = nullptr;
    skinnedPath = QStringLiteral("Skinned Mesh");
    animPath = QStringLiteral("Animation");
    staticPath = QStringLiteral("Static Mesh");
    sizeDialogValue = sizeDialogMinimum = 0;
    sizeDialogTitle.clear();

    // Every setting the constructor reads or writes goes through this one object.
    QSettings settings;
    bgColor = settings.contains(QStringLiteral("BGColor")) ? settings.value(QStringLiteral("BGColor")).value<QColor>()
                                                           : QColor(0, 170, 255, 255);
    showGround = StoredBool(settings, "ShowGround");
    ui->actionGround->setChecked(showGround);
    showAxisGizmo = StoredBool(settings, "ShowAxisGizmo");
    ui->actionTransGizmo->setChecked(showAxisGizmo);
    for (const char* key : kOptionsOnByDefault) {
        if (!settings.contains(QLatin1String(key)))
            settings.setValue(QLatin1String(key), true);
    }
    ui->actionSkinnedMeshQuickSelect->setChecked(StoredBool(settings, "SkinnedMeshQuickSelect"));
    ui->actionAnimQuickSelect->setChecked(StoredBool(settings, "AnimationQuickSelect"));
    ui->actionAnimSyncSkin->setChecked(StoredBool(settings, "AnimationSyncSkin"));
    ui->actionStaticMeshQuickSelect->setChecked(StoredBool(settings, "StaticMeshQuickSelect"));

    ui->openGLWidget->isSkinned = true;

    skinnedUndoStack = new QUndoStack(this);
    animUndoStack = new QUndoStack(this);
    staticUndoStack = new QUndoStack(this);
    CreateUndoActions();
    BuildToolbars();

    ui->consoleDockWidget->close();

    LoadDatabases();
    backCull = StoredBool(settings, "BackCull");
    ui->actionCullBack->setChecked(backCull);
    StyleDatabaseTables();

    StampSettingsVersion(settings.value(QStringLiteral("Version"), QStringLiteral("0.5")).toString());
    RestoreWindowGeometry(settings);

    for (QUndoStack* stack : {skinnedUndoStack, animUndoStack, staticUndoStack}) {
        Connect(stack, SIGNAL(cleanChanged(bool)), SLOT(OnUndoCleanChanged(bool)));
        // Commands leave the page and the re-selection to the end of the stack's operation.
        connect(stack, &QUndoStack::indexChanged, this, [] { editing::ShowCommandResults(); });
    }

    // The button stays hidden for the whole run.
    ui->btnSMCopyBoneFlags->hide();
    Connect(ui->btnSMCopyBoneFlags, SIGNAL(pressed()), SLOT(OnSkinMeshCopyBoneFlags()));
    ConnectPropertyWidgets();
    ConnectEditorsToFocusLoss();

    const QList<QTreeWidget*> trees{ui->treeWidget,     ui->treeWidgetFolder,       ui->animTreeWidget,
                                    ui->animTreeWidgetFolder, ui->staticTreeWidget, ui->staticTreeWidgetFolder};
    for (QTreeWidget* tree : trees) {
        tree->header()->show();
        tree->header()->setDefaultAlignment(Qt::AlignCenter);
        tree->setStyleSheet(kTreeHeaderStyle);
    }
    ui->treeWidget->clear();
    SetItemIndexes(AddTopLevelItem(ui->treeWidget, QStringLiteral("Skinned Mesh"), 0), ItemSkinnedMesh, 0, 0, 0);
    ui->animTreeWidget->clear();
    SetItemIndexes(AddTopLevelItem(ui->animTreeWidget, QStringLiteral("Animation"), 0), ItemAnimation, 0, 0, 0);

    ui->stackedWidget->setCurrentIndex(0);
    ui->tabWidget->setCurrentIndex(0);
    UpdateWindowTitle(QString());

    ConnectAnimationTrack();
    CreateExplorersAndMenus();

    SetSkinnedMeshActive(skinnedActive);
    elapsedTimer.start();
    // Both run once the event loop does: the folder check first, the update check after.
    QTimer::singleShot(50, this, SLOT(OnStartSetupPaths()));
    QTimer::singleShot(100, this, SLOT(DoUpdateCheck()));
}

MainWindow::~MainWindow()
{
    // The menus and the clipboard copies have no Qt parent.
    for (QMenu** menu : {&hotPointMenu, &animRootMenu, &animBlockMenu, &frameCountMenu, &translationCountMenu,
                         &rotationCountMenu, &staticFolderMenu, &skinnedFolderMenu, &animFolderMenu,
                         &keyFrameActionMenu, &describeMenu, &consoleMenu}) {
        delete *menu;
        *menu = nullptr;
    }
    delete hotPointClipboard;
    hotPointClipboard = nullptr;
    delete animBlockClipboard;
    animBlockClipboard = nullptr;

    // Nothing may reach the window, its form or the documents through a stale pointer
    // once they are gone; the console writes nothing without the form.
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
