// The import dialog's start page: its options and paths, their settings, the browse
// buttons, the check of the output folders and the page navigation. The run behind the
// Import button is importrun.cpp.

#include "importexport/importdialog.h"

#include "app/dialogs.h"
#include "app/mainwindow.h"
#include "documents/animfile.h"
#include "documents/geometryhelpers.h"
#include "documents/skinnedmesh.h"
#include "documents/staticmesh.h"
#include "importexport/ui_importdialog.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {

// Passes each choice on the start page between a public member, its widget and, for all but the
// texture folder and the .kmat path, a QSettings entry. The constructor connects the handlers
// first, then loads the settings into members and widgets; after that the handlers carry the
// user's changes back. The option boxes all run through the table kOptions, whose keys SetOption
// uses to find the member to write. The texture folder and the .kmat path are kept relative to
// outputDir, and ValidatePaths joins them to it again when it checks the folders.
const QString kImportPath = QStringLiteral("ImportPath");
const QString kOutputDir = QStringLiteral("OutputDir");
const QString kImportScale = QStringLiteral("ImportScale");

// The options, each a setting that only a click on its box writes.
struct Option
{
    // Both the settings name and the key SetOption searches for, so the slot on the same row must
    // pass exactly this text; a key without a row changes nothing.
    const char* key;
    bool defaultValue;
    // Pointers to members, so that one loop can load, show and connect every option of whichever
    // dialog it runs for.
    bool ImportDialog::*member;
    QCheckBox* Ui::ImportDialog::*box;
    void (ImportDialog::*slot)(bool);
};
// The default values here decide what a first run shows: the constructor overwrites the member
// initialisers of the header with them when no setting is stored.
const Option kOptions[] = {
    {"ImportSwapYZ", false, &ImportDialog::swapYZ, &Ui::ImportDialog::cbSwapYZ, &ImportDialog::OnSwapYZChanged},
    {"ImportGenNormals", true, &ImportDialog::genNormals, &Ui::ImportDialog::cbGenNormals,
     &ImportDialog::OnGenNormalsChanged},
    {"ImportFlipUV", false, &ImportDialog::flipUV, &Ui::ImportDialog::cbFlipUV, &ImportDialog::OnFlipUVChanged},
    {"ImportFlipWindingOrder", false, &ImportDialog::flipWindingOrder, &Ui::ImportDialog::cbFlipWindingOrder,
     &ImportDialog::OnCBcbFlipWindingOrderChanged},
    {"ImportTextures", false, &ImportDialog::copyTextures, &Ui::ImportDialog::cbCopyTexs,
     &ImportDialog::OnCBCopyTexturesChanged},
    {"ImportKMat", false, &ImportDialog::createKMat, &Ui::ImportDialog::cbCreateKMat,
     &ImportDialog::OnCBCreateKMatChanged},
    {"ImportRotPitch", true, &ImportDialog::rotatePitch, &Ui::ImportDialog::cbRotatePitch,
     &ImportDialog::OnCBRotatePitchChanged},
};

// The model file filter: label and patterns of each entry, "All" last.
const char* const kModelFormats[][2] = {
    {"Wavefront Object", "*.obj"},
    {"Collada", "*.dae"},
    {"Autodesk", "*.fbx"},
    {"Blender 3D", "*.blend"},
    {"3ds Max 3DS", "*.3ds"},
    {"3ds Max ASE", "*.ase"},
    {"glTF", "*.gltf *.glb"},
    {"Industry Foundation Classes (IFC/Step)", "*.ifc"},
    {"XGL", "*.xgl *.zgl"},
    {"Stanford Polygon Library", "*.ply"},
    {"AutoCAD DXF", "*.dxf"},
    {"LightWave", "*.lwo"},
    {"LightWave Scene", "*.lws"},
    {"Modo", "*.lxo"},
    {"Stereolithography", "*.stl"},
    {"DirectX X", "*.x"},
    {"AC3D", "*.ac"},
    {"Milkshape 3D", "*.ms3d"},
    {"TrueSpace", "*.cob *.scn"},
    {"Biovision BVH", "*.bvh"},
    {"CharacterStudio Motion", "*.csm"},
    {"Ogre XML", "*.xml"},
    {"Irrlicht Mesh", "*.irrmesh"},
    {"Irrlicht Scene", "*.irr"},
    {"Quake I", "*.mdl"},
    {"Quake II", "*.md2"},
    {"Quake III Mesh", "*.md3"},
    {"Quake III Map/BSP", "*.pk3"},
    {"Return to Castle Wolfenstein", "*.mdc"},
    {"Doom 3", "*.md5*"},
    {"Valve Model", "*.smd *.vta"},
    {"Open Game Engine Exchange", "*.ogex"},
    {"Unreal", "*.3d"},
    {"BlitzBasic 3D", "*.b3d"},
    {"Quick3D", "*.q3d *.q3s"},
    {"Neutral File Format", "*.nff"},
    {"Sense8 WorldToolKit", "*.nff"},
    {"Object File Format", "*.off"},
    {"PovRAY Raw", "*.raw"},
    {"Terragen Terrain", "*.ter"},
    {"3D GameStudio (3DGS)", "*.mdl"},
    {"3D GameStudio (3DGS) Terrain", "*.hmp"},
    {"Izware Nendo", "*.ndo"},
    {"All", "*.*"},
};

QString ModelFilter()
{
    QStringList entries;
    for (const auto& format : kModelFormats)
        entries << QStringLiteral("%1 (%2)").arg(QLatin1String(format[0]), QLatin1String(format[1]));
    // Qt separates filters with two semicolons: "Wavefront Object (*.obj);;Collada (*.dae)" and so
    // on. The last entry comes out as "All (*.*)", the same text the model browse button passes on
    // its own, so the two must change together.
    return entries.join(QStringLiteral(";;"));
}

QString KmatPathFor(const QString& modelPath)
{
    // Only the last suffix is dropped: "models/rock.v2.obj" gives "materials/mat_rock.v2.kmat". An
    // empty model path gives "materials/mat_.kmat".
    return QStringLiteral("materials/mat_%1.kmat").arg(QFileInfo(modelPath).completeBaseName());
}

// `chosen` as a path relative to `folder`, without leading or trailing slashes (empty
// for the folder itself); false for a path outside the folder, and for no folder at all.
bool RelativeToFolder(const QString& folder, const QString& chosen, QString& relative)
{
    // An empty QDir path means the working directory, so without this check paths below that
    // directory would be accepted.
    if (folder.isEmpty())
        return false;
    const QDir base(QDir::cleanPath(QDir(folder).absolutePath()));
    // Both sides are made absolute and cleaned first, so that "." and ".." parts can't hide where
    // a path leads. With folder "C:/mod", "C:/mod/textures/wood" gives "textures/wood" and
    // "C:/other" gives "../other".
    QString path = base.relativeFilePath(QDir::cleanPath(QFileInfo(chosen).absoluteFilePath()));
    if (path == QLatin1String("."))
        path.clear();
    // The slash in "../" matters: a folder inside the base named "..old" is still accepted. A path
    // on another Windows drive has no relative form and comes back absolute.
    if (path == QLatin1String("..") || path.startsWith(QLatin1String("../")) || QDir::isAbsolutePath(path))
        return false;
    StripSlashes(path);
    relative = path;
    return true;
}

} // namespace

ImportDialog::ImportDialog(QWidget* parent) : QDialog(parent)
{
    ui = new Ui::ImportDialog();
    ui->setupUi(this);
    ui->stackedWidget->setCurrentIndex(0);

    // editingFinished comes from Return or a lost focus, not from setText, so filling the fields
    // from code below and in the browse handlers doesn't run these slots.
    connect(ui->txtModelPath, &QLineEdit::editingFinished, this, &ImportDialog::OnTxtModelPathChanged);
    connect(ui->txtkmatPath, &QLineEdit::editingFinished, this, &ImportDialog::OnTxtKMatPathChanged);
    connect(ui->txtTextureDir, &QLineEdit::editingFinished, this, &ImportDialog::OnTxtTexPathChanged);
    connect(ui->txtT2Dir, &QLineEdit::editingFinished, this, &ImportDialog::OnTxtT2DirChanged);
    // setChecked doesn't emit clicked, so loading the options below writes no setting.
    for (const Option& option : kOptions)
        connect(ui->*option.box, &QCheckBox::clicked, this, option.slot);
    connect(ui->sbScale, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this, &ImportDialog::OnScaleChanged);
    // After the connections above, so that a path is taken before its field gives up the
    // focus; the scale box's own editor is among them. A dialog built without the window
    // (in tests) has no one to ask.
    if (gMainWindow) {
        for (QLineEdit* edit : findChildren<QLineEdit*>())
            connect(edit, &QLineEdit::editingFinished, gMainWindow, &MainWindow::LoseWidgetFocus);
    }

    const QSettings settings;
    for (const Option& option : kOptions) {
        this->*option.member = settings.value(QLatin1String(option.key), option.defaultValue).toBool();
        (ui->*option.box)->setChecked(this->*option.member);
    }
    // Only the box is hidden; its row in kOptions still works, and swapYZ has been read from the
    // settings above.
    ui->cbSwapYZ->hide();
    scale = settings.value(kImportScale, 1.0f).toFloat();
    // A stored scale other than the form's 1.0 is signalled, and so written back once.
    ui->sbScale->setValue(double(scale));
    outputDir = settings.value(kOutputDir).toString();
    ui->txtT2Dir->setText(outputDir);
    textureDir = QStringLiteral("textures");
    ui->txtTextureDir->setText(textureDir);
    modelPath = settings.value(kImportPath).toString();
    ui->txtModelPath->setText(modelPath);
    kmatPath = KmatPathFor(modelPath);
    ui->txtkmatPath->setText(kmatPath);
}

ImportDialog::~ImportDialog()
{
    // Frees only the struct of pointers; the widgets are children of the dialog and go with it.
    delete ui;
    DeleteResults();
}

void ImportDialog::DeleteResults()
{
    delete staticResult;
    delete skinnedResult;
    delete animResult;
    // Cleared so that a second call, such as the destructor's, doesn't delete the same documents
    // again.
    staticResult = nullptr;
    skinnedResult = nullptr;
    animResult = nullptr;
}

// targetName is empty until this has run, and the title, the Import button and the model file
// dialog build their texts from it, so call it before the dialog is shown.
void ImportDialog::SetTarget(int newTarget)
{
    target = newTarget;
    if (target == 0)
        targetName = QStringLiteral("Skinned Mesh");
    else if (target == 1)
        targetName = QStringLiteral("Static Mesh");
    setWindowTitle(tr("Import model to %1").arg(targetName));
    ui->btnImport->setText(tr("Import to %1!").arg(targetName));
    ui->FitTexts();
}

QString ImportDialog::ValidatePaths() const
{
    if (!QDir(outputDir).exists())
        return tr("Turok 2 Folder '%1' doesn't exist.").arg(outputDir);
    if (createKMat) {
        // Only the folder has to exist, not the file: "C:/mod" with "materials/mat_rock.kmat"
        // checks "C:/mod/materials".
        const QDir kmatFolder = QFileInfo(outputDir + QLatin1Char('/') + kmatPath).dir();
        if (!kmatFolder.exists())
            return tr("Turok 2 Folder + kmat Path '%1' doesn't exist.").arg(kmatFolder.path());
    }
    if (copyTextures) {
        const QString textureFolder = outputDir + QLatin1Char('/') + textureDir;
        // isDir also refuses a plain file of that name, which exists but can't hold textures.
        if (!QFileInfo(textureFolder).isDir())
            return tr("Turok 2 Folder + Texture Folder '%1' doesn't exist.").arg(textureFolder);
    }
    return QString();
}

// ---- options --------------------------------------------------------------------------------

void ImportDialog::SetOption(const char* key, bool checked)
{
    for (const Option& option : kOptions) {
        // Compares the characters, since equal literals in the table and in a slot need not share
        // an address.
        if (qstrcmp(option.key, key) == 0) {
            this->*option.member = checked;
            QSettings().setValue(QLatin1String(key), checked);
        }
    }
}

void ImportDialog::OnSwapYZChanged(bool checked)
{
    SetOption("ImportSwapYZ", checked);
}

void ImportDialog::OnGenNormalsChanged(bool checked)
{
    SetOption("ImportGenNormals", checked);
}

void ImportDialog::OnFlipUVChanged(bool checked)
{
    SetOption("ImportFlipUV", checked);
}

void ImportDialog::OnCBCreateKMatChanged(bool checked)
{
    SetOption("ImportKMat", checked);
}

void ImportDialog::OnCBCopyTexturesChanged(bool checked)
{
    SetOption("ImportTextures", checked);
}

void ImportDialog::OnCBcbFlipWindingOrderChanged(bool checked)
{
    SetOption("ImportFlipWindingOrder", checked);
}

void ImportDialog::OnCBRotatePitchChanged(bool checked)
{
    SetOption("ImportRotPitch", checked);
}

void ImportDialog::OnScaleChanged(double value)
{
    // Also reached from the constructor's setValue, in which case scale takes the value as the box
    // has rounded and limited it.
    scale = float(value);
    QSettings().setValue(kImportScale, scale);
}

// ---- typed paths: an empty text (or, for the cleaned ones, only slashes) is ignored, and
//      the line edit keeps what was typed -------------------------------------------------------

void ImportDialog::OnTxtModelPathChanged()
{
    const QString text = ui->txtModelPath->text();
    if (text.isEmpty())
        return;
    // Unlike the browse button, a typed model path leaves kmatPath as it is.
    modelPath = text;
    QSettings().setValue(kImportPath, modelPath);
}

void ImportDialog::OnTxtT2DirChanged()
{
    QString text = ui->txtT2Dir->text();
    // Only the end is stripped, because a leading slash makes a Unix path absolute; the two
    // relative paths below lose both.
    StripTrailingSlashes(text);
    if (text.isEmpty())
        return;
    outputDir = text;
    QSettings().setValue(kOutputDir, outputDir);
}

void ImportDialog::OnTxtKMatPathChanged()
{
    QString text = ui->txtkmatPath->text();
    StripSlashes(text);
    if (!text.isEmpty())
        kmatPath = text;
}

void ImportDialog::OnTxtTexPathChanged()
{
    QString text = ui->txtTextureDir->text();
    StripSlashes(text);
    if (!text.isEmpty())
        textureDir = text;
}

// ---- browse buttons: a cancelled file dialog changes nothing ----------------------------------

void ImportDialog::on_btnModelBrowse_clicked()
{
    QSettings settings;
    const QString file = dialogs::OpenFileName(this, tr("Import Model to %1").arg(targetName),
                                               settings.value(kImportPath).toString(), ModelFilter(),
                                               QStringLiteral("All (*.*)"));
    if (file.isEmpty())
        return;
    modelPath = file;
    settings.setValue(kImportPath, modelPath);
    ui->txtModelPath->setText(modelPath);
    // Picking a model derives the .kmat path anew and replaces one typed or chosen earlier.
    kmatPath = KmatPathFor(modelPath);
    ui->txtkmatPath->setText(kmatPath);
}

void ImportDialog::on_btnT2DirBrowse_clicked()
{
    QString folder = dialogs::ExistingDirectory(this, tr("Turok 2 Output Folder"), outputDir);
    StripTrailingSlashes(folder);
    if (folder.isEmpty())
        return;
    outputDir = folder;
    ui->txtT2Dir->setText(outputDir);
    QSettings().setValue(kOutputDir, outputDir);
}

void ImportDialog::on_btnTextureDirBrowse_clicked()
{
    const QString folder = dialogs::ExistingDirectory(this, tr("Texture Output Folder"), textureDir);
    if (!folder.isEmpty())
        TakeRelativePath(folder, textureDir, ui->txtTextureDir);
}

void ImportDialog::on_btnkmatPathBrowse_clicked()
{
    const QString file = dialogs::SaveFileName(this, tr("Save .kmat"), kmatPath, tr("Material (*.kmat)"));
    if (!file.isEmpty())
        TakeRelativePath(file, kmatPath, ui->txtkmatPath);
}

bool ImportDialog::TakeRelativePath(const QString& chosen, QString& field, QLineEdit* shown)
{
    // Filled apart from the field, so that a refused path leaves both the member and its line edit
    // unchanged. Choosing the Turok 2 Folder itself is accepted and stores an empty path, which
    // typing can't do.
    QString relative;
    if (!RelativeToFolder(outputDir, chosen, relative)) {
        dialogs::Warning(this, tr("kmat Path Error"), tr("Path must be relative to Turok 2 Folder"));
        return false;
    }
    field = relative;
    shown->setText(field);
    return true;
}

// ---- pages ---------------------------------------------------------------------------------

void ImportDialog::on_btnCancel_clicked()
{
    close();
}

void ImportDialog::on_btnSuccess_clicked()
{
    // Closing a visible QDialog rejects it, here as on Cancel, so the dialog's result code doesn't
    // tell a finished import from a cancelled one.
    close();
}

void ImportDialog::on_btnErrorBack_clicked()
{
    // Members and fields keep their values, so the user can correct one and import again.
    ui->stackedWidget->setCurrentIndex(0);
}
