#pragma once
// The import wizard: a model file, its options and the output paths under the Turok 2
// Folder (the mod's root) on the start page; the import run behind the Import button;
// a success page and an error page. The options and the model and Turok 2 Folder paths
// are settings, read with their defaults and written when the user changes them; the
// .kmat path and the texture folder are relative to the Turok 2 Folder and live only as
// long as the dialog.

#include <QDialog>
#include <QString>
#include <QStringList>

class AnimFile;
class QLineEdit;
class SkinnedMesh;
class StaticMesh;

namespace Ui {
class ImportDialog;
}

class ImportDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ImportDialog(QWidget* parent = nullptr);
    ~ImportDialog() override;

    // 0 imports to the skinned mesh (with the animations the file carries), any other
    // value to the static mesh; names the window and the Import button.
    void SetTarget(int target);
    // The message for the first output folder that is missing; empty when all the run
    // needs exist. No folder is ever created.
    QString ValidatePaths() const;
    // Copies a texture over whatever file the target names, and loses no file doing it:
    // a source that is the target is left alone, a missing source changes nothing, and the
    // target is replaced only once the whole copy is written beside it. False, after a
    // console warning, when the texture could not be copied.
    static bool CopyTexture(const QString& from, const QString& to);

    int target = 0;
    QString targetName;
    QString modelPath;
    QString outputDir;
    QString kmatPath;
    QString textureDir;
    bool swapYZ = false;
    bool genNormals = true;
    bool flipUV = false;
    bool flipWindingOrder = false;
    bool copyTextures = false;
    bool createKMat = false;
    bool rotatePitch = true;
    float scale = 1.0f;
    // The documents of the last run, the dialog's own; the window gets copies.
    StaticMesh* staticResult = nullptr;
    SkinnedMesh* skinnedResult = nullptr;
    AnimFile* animResult = nullptr;
    Ui::ImportDialog* ui = nullptr;

public slots:
    void on_btnModelBrowse_clicked();
    void OnTxtModelPathChanged();
    void on_btnCancel_clicked();
    void OnTxtKMatPathChanged();
    void OnTxtTexPathChanged();
    void OnTxtT2DirChanged();
    void on_btnT2DirBrowse_clicked();
    void on_btnkmatPathBrowse_clicked();
    void on_btnTextureDirBrowse_clicked();
    void on_btnImport_clicked();
    void OnSwapYZChanged(bool checked);
    void OnGenNormalsChanged(bool checked);
    void OnFlipUVChanged(bool checked);
    void OnCBCreateKMatChanged(bool checked);
    void OnCBCopyTexturesChanged(bool checked);
    void OnCBcbFlipWindingOrderChanged(bool checked);
    void OnCBRotatePitchChanged(bool checked);
    void OnScaleChanged(double value);
    void on_btnSuccess_clicked();
    void on_btnErrorBack_clicked();

private:
    void DeleteResults();
    void SetOption(const char* key, bool checked);
    // Takes a chosen file or folder as a path relative to the Turok 2 Folder; refuses,
    // with a warning, one that lies outside it.
    bool TakeRelativePath(const QString& chosen, QString& field, QLineEdit* shown);
    // The run's steps after the conversion (importrun.cpp).
    QString TextureNameClash(const QStringList& textures) const;
    bool MayReplaceDocuments() const;
    bool CopyTextures(const QStringList& textures) const;
    bool WriteMaterials(const QStringList& textures) const;
    void ShowSuccess(bool texturesPresent, bool copyFailed, bool kmatFailed);
    void ShowErrors();
    void Install();
};
