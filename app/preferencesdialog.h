#pragma once
// The preferences: the game and mod folders and four switches. The dialog reads the
// six settings when it is built, keeps the user's changes in its fields and writes all
// six on OK only; no value is checked.

#include <QDialog>
#include <QString>

namespace Ui {
class OptionsDialog;
}

class OptionsDialog : public QDialog
{
    Q_OBJECT

public:
    explicit OptionsDialog(QWidget* parent = nullptr);
    ~OptionsDialog() override;

    QString gamePath;
    QString outputDir;
    bool updates = true;
    bool hideMeshData = true;
    bool hideAnimData = true;
    bool animAutoPlay = true;
    Ui::OptionsDialog* ui = nullptr;

public slots:
    void on_buttonBox_accepted();
    void on_btnGame_clicked();
    void on_btnT2DirBrowse_clicked();
    void on_cbUpdates_clicked();
    void on_cbHideMeshData_clicked();
    void on_cbHideAnimData_clicked();
    void on_cbAnimAutoPlay_clicked();
    void OnTxtGamePathChanged();
    void OnTxtT2DirChanged();
};
