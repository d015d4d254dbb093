#pragma once
// The count dialog: one number between MainWindow::sizeDialogMinimum and 65,535,
// starting at MainWindow::sizeDialogValue; OK writes the number back there.

#include <QDialog>

namespace Ui {
class ChangeSizeDialog;
}

class ChangeSizeDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ChangeSizeDialog(QWidget* parent = nullptr);
    ~ChangeSizeDialog() override;

    Ui::ChangeSizeDialog* ui = nullptr;

public slots:
    void on_buttonBox_accepted();
};
