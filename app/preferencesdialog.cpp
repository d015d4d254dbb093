#include "app/preferencesdialog.h"

#include "app/dialogs.h"
#include "app/form/ui_optionsdialog.h"
#include "app/mainwindow.h"

#include <QSettings>

namespace {

const QString kGamePath = QStringLiteral("GamePath");
const QString kOutputDir = QStringLiteral("OutputDir");

// The switches in the order they are read and written; each is true when absent.
struct Switch
{
    const char* key;
    bool OptionsDialog::*field;
    QCheckBox* Ui::OptionsDialog::*box;
};
const Switch kSwitches[] = {
    {"Updates", &OptionsDialog::updates, &Ui::OptionsDialog::cbUpdates},
    {"HideMeshData", &OptionsDialog::hideMeshData, &Ui::OptionsDialog::cbHideMeshData},
    {"HideAnimData", &OptionsDialog::hideAnimData, &Ui::OptionsDialog::cbHideAnimData},
    {"AnimationAutoPlay", &OptionsDialog::animAutoPlay, &Ui::OptionsDialog::cbAnimAutoPlay},
};

// A typed folder loses its trailing forward slashes (a backslash stays); a text that is
// empty once they are gone leaves the field as it was. The line edit keeps what was typed.
void TakeTypedFolder(const QLineEdit* edit, QString& field)
{
    QString folder = edit->text();
    while (folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    if (!folder.isEmpty())
        field = folder;
}

void ChooseFolder(QWidget* parent, QLineEdit* edit, QString& field, const QString& caption)
{
    const QString folder = dialogs::ExistingDirectory(parent, caption, field);
    if (folder.isEmpty())
        return;
    field = folder;
    edit->setText(folder);
}

} // namespace

OptionsDialog::OptionsDialog(QWidget* parent)
    : QDialog(parent)
{
    ui = new Ui::OptionsDialog();
    ui->setupUi(this);

    const QSettings settings;
    gamePath = settings.value(kGamePath).toString();
    ui->txtGame->setText(gamePath);
    outputDir = settings.value(kOutputDir).toString();
    ui->txtT2Dir->setText(outputDir);
    for (const Switch& row : kSwitches) {
        this->*row.field = settings.value(QLatin1String(row.key), true).toBool();
        (ui->*row.box)->setChecked(this->*row.field);
    }

    connect(ui->txtGame, &QLineEdit::editingFinished, this, &OptionsDialog::OnTxtGamePathChanged);
    connect(ui->txtT2Dir, &QLineEdit::editingFinished, this, &OptionsDialog::OnTxtT2DirChanged);
    // After the connections above, so that a path is taken before its field gives up
    // the focus. A dialog built without the window (in tests) has no one to ask.
    if (gMainWindow) {
        for (QLineEdit* edit : findChildren<QLineEdit*>())
            connect(edit, &QLineEdit::editingFinished, gMainWindow, &MainWindow::LoseWidgetFocus);
    }
}

OptionsDialog::~OptionsDialog()
{
    delete ui;
}

void OptionsDialog::on_buttonBox_accepted()
{
    QSettings settings;
    settings.setValue(kGamePath, gamePath);
    settings.setValue(kOutputDir, outputDir);
    for (const Switch& row : kSwitches)
        settings.setValue(QLatin1String(row.key), this->*row.field);
}

void OptionsDialog::on_btnGame_clicked()
{
    ChooseFolder(this, ui->txtGame, gamePath, tr("game.kpf unzipped folder"));
}

void OptionsDialog::on_btnT2DirBrowse_clicked()
{
    ChooseFolder(this, ui->txtT2Dir, outputDir, tr("Turok 2(Your Mod) Folder"));
}

void OptionsDialog::on_cbUpdates_clicked()
{
    updates = ui->cbUpdates->isChecked();
}

void OptionsDialog::on_cbHideMeshData_clicked()
{
    hideMeshData = ui->cbHideMeshData->isChecked();
}

void OptionsDialog::on_cbHideAnimData_clicked()
{
    hideAnimData = ui->cbHideAnimData->isChecked();
}

void OptionsDialog::on_cbAnimAutoPlay_clicked()
{
    animAutoPlay = ui->cbAnimAutoPlay->isChecked();
}

void OptionsDialog::OnTxtGamePathChanged()
{
    TakeTypedFolder(ui->txtGame, gamePath);
}

void OptionsDialog::OnTxtT2DirChanged()
{
    TakeTypedFolder(ui->txtT2Dir, outputDir);
}
