#pragma once
// The rotate and scale dialogs. Both stay open after Apply, so that several turns or
// scalings can be applied in a row, each its own undo entry; they reach the window
// through gMainWindow, which picks the mesh of the current tab.

#include <QDialog>

namespace Ui {
class RotateDialog;
class ScaleDialog;
} // namespace Ui

class RotateDialog : public QDialog
{
    Q_OBJECT

public:
    explicit RotateDialog(QWidget* parent = nullptr);
    ~RotateDialog() override;

    Ui::RotateDialog* ui = nullptr;

public slots:
    void on_btnApply_clicked();
    void on_btnCancel_clicked();
    void on_btnYawM90_clicked();
    void on_btnYawP90_clicked();
    void on_btnPitchM90_clicked();
    void on_btnPitchP90_clicked();
    void on_btnRollM90_clicked();
    void on_btnRollP90_clicked();
};

class ScaleDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ScaleDialog(QWidget* parent = nullptr);
    ~ScaleDialog() override;

    Ui::ScaleDialog* ui = nullptr;

public slots:
    void on_btnApply_clicked();
    void on_btnCancel_clicked();
};
