#pragma once
// The about box: the program and its version in the title, a short description and
// one button that closes it.

#include <QDialog>

namespace Ui {
class AboutDialog;
}

class AboutDialog : public QDialog
{
    Q_OBJECT

public:
    explicit AboutDialog(QWidget* parent = nullptr);
    ~AboutDialog() override;

    Ui::AboutDialog* ui = nullptr;

public slots:
    // Plays the embedded test sound. No widget of the form is named testButton, so
    // nothing connects to it.
    void on_testButton_clicked();
};
