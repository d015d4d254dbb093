/*
 * Builds the about box from its form, shows the program version in the title and deletes the form
 * object with the dialog.
 */
#include "app/aboutdialog.h"

#include "app/form/ui_aboutdialog.h"
#include "app/version.h"

#include <QSound>

AboutDialog::AboutDialog(QWidget* parent)
    : QDialog(parent)
{
    ui = new Ui::AboutDialog();
    ui->setupUi(this);
    setWindowTitle(tr("Vantorel v%1").arg(QLatin1String(vt::kProgramVersion)));
}

AboutDialog::~AboutDialog()
{
    delete ui;
}

void AboutDialog::on_testButton_clicked()
{
    QSound::play(QStringLiteral(":/sounds/test.wav"));
}
