#pragma once
// Every message box, file dialog, colour picker and modal dialog that the window opens
// goes through these functions. They show the real thing unless an answerer is
// installed; the test suite installs one that answers without a modal loop.

#include <QColor>
#include <QMessageBox>
#include <QString>

class QDialog;
class QWidget;

namespace dialogs {

struct Message
{
    QWidget* parent = nullptr;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title;
    QString text;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    // Text that comes from outside (a server's reply) is shown as plain text.
    Qt::TextFormat textFormat = Qt::AutoText;
};

enum class FileMode { Open, Save, Directory };

struct FileQuery
{
    QWidget* parent = nullptr;
    FileMode mode = FileMode::Open;
    QString caption;
    QString directory;
    QString filter;
    // The entry of `filter` shown first in an open dialog; empty for the first entry.
    QString selectedFilter;
};

struct ColourQuery
{
    QWidget* parent = nullptr;
    QColor initial;
    QString title;
};

class Answerer
{
public:
    virtual ~Answerer() = default;
    virtual QMessageBox::StandardButton AnswerMessage(const Message& message) = 0;
    // An empty text, as a cancelled file dialog gives.
    virtual QString AnswerFile(const FileQuery& query) = 0;
    // An invalid colour, as a cancelled colour dialog gives.
    virtual QColor AnswerColour(const ColourQuery& query) = 0;
    // The dialog is built and filled; the answer may change its widgets and returns
    // what exec() would (QDialog::Accepted or QDialog::Rejected).
    virtual int AnswerDialog(QDialog& dialog) = 0;
};

// Null shows the real dialogs again.
void SetAnswerer(Answerer* answerer);
Answerer* CurrentAnswerer();

QMessageBox::StandardButton Show(const Message& message);
// One OK button, no default button.
QMessageBox::StandardButton Warning(QWidget* parent, const QString& title, const QString& text);
QMessageBox::StandardButton Information(QWidget* parent, const QString& title, const QString& text);
QMessageBox::StandardButton Question(QWidget* parent, const QString& title, const QString& text,
                                     QMessageBox::StandardButtons buttons,
                                     QMessageBox::StandardButton defaultButton);

QString OpenFileName(QWidget* parent, const QString& caption, const QString& directory, const QString& filter,
                     const QString& selectedFilter = QString());
QString SaveFileName(QWidget* parent, const QString& caption, const QString& directory, const QString& filter);
QString ExistingDirectory(QWidget* parent, const QString& caption, const QString& directory);

QColor Colour(QWidget* parent, const QColor& initial, const QString& title);

// Runs a modal dialog; its result code.
int Exec(QDialog& dialog);
// Runs one of the window's own dialogs (made without a parent) the way they all run:
// without the context-help button, modal, through Exec; its result code.
int ExecWindowDialog(QDialog& dialog);

} // namespace dialogs
