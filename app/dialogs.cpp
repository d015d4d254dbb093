/*
 * Puts each question to the user through a real Qt dialog or, when one is installed, through the
 * answerer, which receives the same query instead. The message helpers fill a Message and end in
 * Show, the file helpers fill a FileQuery and end in AskFile, while Colour and Exec choose between
 * the two themselves. The one piece of shared state is the answerer pointer, read afresh at every
 * call, so an answerer must be set before the call it is to answer. A cancelled file question
 * comes back as an empty string.
 */
#include "app/dialogs.h"

#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>

namespace dialogs {

namespace {
// Not owned: nothing here deletes it, so whoever installs an answerer keeps it alive until another
// one or null is set.
Answerer* gAnswerer = nullptr;

// The suffix of a filter's first pattern, "skinnedmesh" of "Skinned Mesh (*.skinnedmesh)".
QString FirstFilterSuffix(const QString& filter)
{
    // Only a plain suffix matches: "*.*" yields an empty text, and of "(*.a *.b)" the "a" is
    // taken.
    static const QRegularExpression pattern(QStringLiteral("\\*\\.([A-Za-z0-9_]+)"));
    return pattern.match(filter).captured(1);
}

// As QFileDialog::getSaveFileName, but a name typed without a suffix gets the filter's,
// before the dialog's own question about replacing an existing file is asked.
QString AskSaveFile(const FileQuery& query)
{
    QFileDialog dialog(query.parent, query.caption, QString(), query.filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(FirstFilterSuffix(query.filter));
    // The proposal may be a folder or a folder plus a file name. "/work/hero", when it is no
    // existing folder, opens "/work" with "hero" filled in; accepted like that under "Skinned Mesh
    // (*.skinnedmesh)" it becomes "/work/hero.skinnedmesh".
    const QFileInfo proposal(query.directory);
    if (!query.directory.isEmpty() && !proposal.isDir()) {
        dialog.setDirectory(proposal.absolutePath());
        dialog.selectFile(proposal.fileName());
    } else {
        dialog.setDirectory(query.directory);
    }
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.selectedFiles().value(0);
}

QString AskFile(const FileQuery& query)
{
    if (gAnswerer)
        return gAnswerer->AnswerFile(query);
    switch (query.mode) {
    case FileMode::Open: {
        // Qt writes the filter the user ends on back through this pointer, so it gets a copy and
        // the query stays as it was.
        QString selected = query.selectedFilter;
        return QFileDialog::getOpenFileName(query.parent, query.caption, query.directory, query.filter,
                                            selected.isEmpty() ? nullptr : &selected);
    }
    case FileMode::Save:
        return AskSaveFile(query);
    case FileMode::Directory:
        return QFileDialog::getExistingDirectory(query.parent, query.caption, query.directory);
    }
    return QString();
}

// The text format stays at Message's AutoText here, so text from outside has to go through Show
// with a Message of its own.
QMessageBox::StandardButton ShowWith(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                     const QString& text, QMessageBox::StandardButtons buttons,
                                     QMessageBox::StandardButton defaultButton)
{
    Message message;
    message.parent = parent;
    message.icon = icon;
    message.title = title;
    message.text = text;
    message.buttons = buttons;
    message.defaultButton = defaultButton;
    return Show(message);
}
} // namespace

void SetAnswerer(Answerer* answerer)
{
    gAnswerer = answerer;
}

Answerer* CurrentAnswerer()
{
    return gAnswerer;
}

QMessageBox::StandardButton Show(const Message& message)
{
    if (gAnswerer)
        return gAnswerer->AnswerMessage(message);
    QMessageBox box(message.icon, message.title, message.text, message.buttons, message.parent);
    box.setTextFormat(message.textFormat);
    // With NoButton the choice of default is left to QMessageBox.
    if (message.defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(message.defaultButton);
    const int result = box.exec();
    // exec() gives the standard button, or an escape code when the box is closed otherwise.
    return message.buttons.testFlag(static_cast<QMessageBox::StandardButton>(result))
               ? static_cast<QMessageBox::StandardButton>(result)
               : QMessageBox::NoButton;
}

QMessageBox::StandardButton Warning(QWidget* parent, const QString& title, const QString& text)
{
    return ShowWith(parent, QMessageBox::Warning, title, text, QMessageBox::Ok, QMessageBox::NoButton);
}

QMessageBox::StandardButton Information(QWidget* parent, const QString& title, const QString& text)
{
    return ShowWith(parent, QMessageBox::Information, title, text, QMessageBox::Ok, QMessageBox::NoButton);
}

QMessageBox::StandardButton Question(QWidget* parent, const QString& title, const QString& text,
                                     QMessageBox::StandardButtons buttons,
                                     QMessageBox::StandardButton defaultButton)
{
    return ShowWith(parent, QMessageBox::Question, title, text, buttons, defaultButton);
}

QString OpenFileName(QWidget* parent, const QString& caption, const QString& directory, const QString& filter,
                     const QString& selectedFilter)
{
    // The values follow the field order of FileQuery; swapping two of the strings would still
    // compile.
    return AskFile({parent, FileMode::Open, caption, directory, filter, selectedFilter});
}

QString SaveFileName(QWidget* parent, const QString& caption, const QString& directory, const QString& filter)
{
    return AskFile({parent, FileMode::Save, caption, directory, filter, QString()});
}

QString ExistingDirectory(QWidget* parent, const QString& caption, const QString& directory)
{
    return AskFile({parent, FileMode::Directory, caption, directory, QString(), QString()});
}

QColor Colour(QWidget* parent, const QColor& initial, const QString& title)
{
    if (gAnswerer)
        return gAnswerer->AnswerColour({parent, initial, title});
    return QColorDialog::getColor(initial, parent, title);
}

int Exec(QDialog& dialog)
{
    if (gAnswerer)
        return gAnswerer->AnswerDialog(dialog);
    return dialog.exec();
}

int ExecWindowDialog(QDialog& dialog)
{
    // Changing window flags hides a widget that is already visible, so this comes before the
    // dialog is run.
    dialog.setWindowFlags(dialog.windowFlags() & ~Qt::WindowContextHelpButtonHint);
    dialog.setModal(true);
    return Exec(dialog);
}

} // namespace dialogs
