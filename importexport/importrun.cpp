// The import run behind the Import button: the output folders are checked, the model is
// converted in a console batch of its own, and only a conversion that logged no error
// goes on: its textures are copied into the mod, its .kmat is written, the success page
// shows and the window takes the new document. Otherwise the error page lists the run's
// lines and nothing is copied, written or installed.

#include "importexport/importdialog.h"

#include "app/console.h"
#include "app/dialogs.h"
#include "app/mainwindow.h"
#include "documents/kmat.h"
#include "documents/meshsurface.h"
#include "documents/skinnedmesh.h"
#include "documents/staticmesh.h"
#include "importexport/importgeometry.h"
#include "importexport/importinstall.h"
#include "importexport/modelimport.h"
#include "importexport/ui_importdialog.h"

#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSaveFile>

#include <algorithm>

namespace {

quint32 ImportFlags(bool skinned, bool genNormals, bool flipUV, bool flipWindingOrder)
{
    quint32 flags = skinned ? importflags::kSkinnedBase : importflags::kStaticBase;
    if (genNormals)
        flags |= importflags::kGenerateNormals;
    if (flipUV)
        flags |= importflags::kFlipUVs;
    if (flipWindingOrder)
        flags |= importflags::kFlipWindingOrder;
    return flags;
}

QString CopyWarning(const QString& from, const QString& to)
{
    return QStringLiteral("Could not copy texture from '%1' to '%2'").arg(from, to);
}

// Where a texture of that file name goes, relative to the Turok 2 Folder; the .kmat
// names it so.
QString TextureInMod(const QString& textureDir, const QString& fileName)
{
    return textureDir.isEmpty() ? fileName : textureDir + QLatin1Char('/') + fileName;
}

} // namespace

bool ImportDialog::CopyTexture(const QString& from, const QString& to)
{
    const QFileInfo source(from);
    const QFileInfo target(to);
    if (!source.isFile()) {
        importexport::LogWarning(CopyWarning(from, to));
        return false;
    }
    // A model inside the mod's texture folder brings its textures along already.
    if (target.exists() && source.canonicalFilePath() == target.canonicalFilePath())
        return true;
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly)) {
        importexport::LogWarning(CopyWarning(from, to));
        return false;
    }
    // Written beside the target under a temporary name, which replaces the target only
    // once it holds the whole texture.
    QSaveFile out(to);
    bool read = true;
    bool written = out.open(QIODevice::WriteOnly);
    while (read && written && !in.atEnd()) {
        const QByteArray chunk = in.read(1 << 16);
        read = !chunk.isEmpty();
        written = read && out.write(chunk) == chunk.size();
    }
    if (!read || !written || !out.commit()) {
        out.cancelWriting();
        const bool replacing = read && target.exists();
        importexport::LogWarning(replacing ? QStringLiteral("Could not overwrite texture '%1'").arg(to)
                                           : CopyWarning(from, to));
        return false;
    }
    return true;
}

void ImportDialog::on_btnImport_clicked()
{
    // The run writes to the window's console and installs into its documents.
    if (!gMainWindow || !gConsole)
        return;
    const QString missing = ValidatePaths();
    if (!missing.isEmpty()) {
        dialogs::Warning(this, tr("Output Folder Error"), missing);
        return;
    }
    gConsole->BeginSession();
    DeleteResults();
    const bool skinned = target == 0;
    const quint32 flags = ImportFlags(skinned, genNormals, flipUV, flipWindingOrder);
    QStringList textures;
    if (skinned)
        ImportSkinnedMesh(modelPath, kmatPath, flags, &textures, &skinnedResult, &animResult);
    else
        staticResult = ImportStaticMesh(modelPath, kmatPath, flags, &textures);
    if (copyTextures) {
        const QString clash = TextureNameClash(textures);
        if (!clash.isEmpty())
            gConsole->Error(clash);
    }
    // A conversion without a result has logged why.
    const bool converted = skinned ? skinnedResult != nullptr : staticResult != nullptr;
    if (gConsole->HasErrors() || !converted) {
        ShowErrors();
        return;
    }
    // Kept, the open documents leave the run on the start page with nothing written.
    if (!MayReplaceDocuments())
        return;
    const bool texturesPresent =
        std::any_of(textures.cbegin(), textures.cend(), [](const QString& entry) { return !entry.isEmpty(); });
    const bool copyFailed = copyTextures && texturesPresent && !CopyTextures(textures);
    const bool kmatFailed = createKMat && !WriteMaterials(textures);
    ShowSuccess(texturesPresent, copyFailed, kmatFailed);
    Install();
}

// Two textures of one file name from different folders would land on one file in the
// texture folder, the later replacing the earlier.
QString ImportDialog::TextureNameClash(const QStringList& textures) const
{
    QMap<QString, QString> byName;
    for (const QString& entry : textures) {
        if (entry.isEmpty())
            continue;
        const QString name = QFileInfo(entry).fileName();
        const QString first = byName.value(name);
        if (first.isEmpty())
            byName.insert(name, entry);
        else if (first != entry)
            return QStringLiteral("[Copy textures] '%1' and '%2' have the same file name; both would be copied to '%3'")
                .arg(first, entry, outputDir + QLatin1Char('/') + TextureInMod(textureDir, name));
    }
    return QString();
}

bool ImportDialog::MayReplaceDocuments() const
{
    MainWindow& window = *gMainWindow;
    if (target != 0)
        return importexport::MayReplace(window, MainWindow::StaticMeshDocument);
    // Without animations the open animation is not replaced, so not asked about.
    return importexport::MayReplace(window, MainWindow::SkinnedMeshDocument)
           && (!animResult || importexport::MayReplace(window, MainWindow::AnimationDocument));
}

bool ImportDialog::CopyTextures(const QStringList& textures) const
{
    bool copied = true;
    for (const QString& entry : textures) {
        if (entry.isEmpty())
            continue;
        const QString to = outputDir + QLatin1Char('/') + TextureInMod(textureDir, QFileInfo(entry).fileName());
        copied = CopyTexture(entry, to) && copied;
    }
    return copied;
}

// Surface i's material, by its file name, gets texture entry i from the texture folder.
bool ImportDialog::WriteMaterials(const QStringList& textures) const
{
    const QVector<MeshSurface*>& surfaces = target == 0 ? skinnedResult->surfaces : staticResult->surfaces;
    MaterialMap materials;
    for (int i = 0; i < surfaces.size(); ++i) {
        const QString texture = QFileInfo(textures.value(i)).fileName();
        materials.insert(QFileInfo(surfaces[i]->material).fileName(),
                         texture.isEmpty() ? QStringLiteral("_white") : TextureInMod(textureDir, texture));
    }
    const QString error = WriteKMat(outputDir + QLatin1Char('/') + kmatPath, materials);
    if (error.isEmpty())
        return true;
    gConsole->Error(QStringLiteral("[Write to .kmat] %1").arg(error));
    return false;
}

void ImportDialog::ShowSuccess(bool texturesPresent, bool copyFailed, bool kmatFailed)
{
    ui->stackedWidget->setCurrentIndex(1);
    QString text = tr("Successfully imported '%1' to %2\n").arg(QFileInfo(modelPath).fileName(), targetName);
    if (copyTextures)
        text += copyFailed        ? tr("Failed on copying textures\n")
                : texturesPresent ? tr("Successfully copied textures\n")
                                  : tr("Model had no textures to copy\n");
    if (createKMat)
        text += kmatFailed ? tr("Failed on creating .kmat file\n") : tr("Successfully created .kmat file\n");
    ui->lblSuccessText->setText(text);
    ui->FitTexts();
    // The only error that can be left here is the .kmat one, which the text reports.
    ui->listSuccess->clear();
    ui->listSuccess->addItems(gConsole->Warnings());
    ui->listSuccess->addItems(gConsole->Infos());
}

void ImportDialog::ShowErrors()
{
    ui->lblError->setText(tr("Error importing '%1'").arg(QFileInfo(modelPath).fileName()));
    ui->stackedWidget->setCurrentIndex(2);
    ui->listErrors->clear();
    ui->listErrors->addItems(gConsole->Errors());
    ui->listErrors->addItems(gConsole->Warnings());
    ui->listErrors->addItems(gConsole->Infos());
}

void ImportDialog::Install()
{
    const importexport::ImportFix fix{rotatePitch, scale};
    if (target == 0)
        importexport::InstallSkinnedMesh(*gMainWindow, *skinnedResult, animResult, modelPath, fix);
    else
        importexport::InstallStaticMesh(*gMainWindow, *staticResult, modelPath, fix);
}
