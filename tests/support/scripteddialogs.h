#pragma once
// Answers every box and dialog the window opens, for as long as it lives, without a
// modal loop: each request is logged, and answered from the queue of its kind. A request
// with nothing queued is answered as a cancel (Cancel or the box's only button, no file,
// no colour, Rejected) and counted in unanswered(), which a test checks.
// Header only: it needs the window library, which only the window's tests link.

#include "app/dialogs.h"

#include <QDialog>
#include <QList>
#include <QQueue>
#include <QStringList>

#include <functional>

namespace vt::test {

class ScriptedDialogs : public dialogs::Answerer
{
public:
    struct Request
    {
        enum Kind { Message, File, Colour, Dialog } kind;
        QString title; // the box's title, the file dialog's caption or the dialog's window title
        QString text;  // the box's text, or the directory a file dialog starts in
        dialogs::Message message;
        dialogs::FileQuery file;
        QString dialogClass; // class name of a dialog that was run
    };

    ScriptedDialogs() : previous_(dialogs::CurrentAnswerer()) { dialogs::SetAnswerer(this); }
    ~ScriptedDialogs() override { dialogs::SetAnswerer(previous_); }
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    void QueueMessage(QMessageBox::StandardButton answer) { messages_.enqueue(answer); }
    void QueueFile(const QString& answer) { files_.enqueue(answer); }
    void QueueColour(const QColor& answer) { colours_.enqueue(answer); }
    // Runs on the built dialog in place of exec(); returns its result code.
    void QueueDialog(std::function<int(QDialog&)> answer) { dialogs_.enqueue(std::move(answer)); }

    const QList<Request>& requests() const { return requests_; }
    QStringList titles() const
    {
        QStringList list;
        for (const Request& request : requests_)
            list << request.title;
        return list;
    }
    int unanswered() const { return unanswered_; }
    // Queued answers no request took.
    int leftOver() const { return messages_.size() + files_.size() + colours_.size() + dialogs_.size(); }
    void clear()
    {
        requests_.clear();
        messages_.clear();
        files_.clear();
        colours_.clear();
        dialogs_.clear();
        unanswered_ = 0;
    }

    QMessageBox::StandardButton AnswerMessage(const dialogs::Message& message) override
    {
        Request request{Request::Message, message.title, message.text, message, {}, {}};
        requests_.append(request);
        if (!messages_.isEmpty())
            return messages_.dequeue();
        ++unanswered_;
        if (message.buttons.testFlag(QMessageBox::Cancel))
            return QMessageBox::Cancel;
        return message.buttons == QMessageBox::Ok ? QMessageBox::Ok : QMessageBox::NoButton;
    }

    QString AnswerFile(const dialogs::FileQuery& query) override
    {
        requests_.append({Request::File, query.caption, query.directory, {}, query, {}});
        if (!files_.isEmpty())
            return files_.dequeue();
        ++unanswered_;
        return QString();
    }

    QColor AnswerColour(const dialogs::ColourQuery& query) override
    {
        requests_.append({Request::Colour, query.title, query.initial.name(), {}, {}, {}});
        if (!colours_.isEmpty())
            return colours_.dequeue();
        ++unanswered_;
        return QColor();
    }

    int AnswerDialog(QDialog& dialog) override
    {
        requests_.append({Request::Dialog, dialog.windowTitle(), QString(), {}, {},
                          QString::fromLatin1(dialog.metaObject()->className())});
        if (!dialogs_.isEmpty())
            return dialogs_.dequeue()(dialog);
        ++unanswered_;
        return QDialog::Rejected;
    }

private:
    dialogs::Answerer* previous_;
    QList<Request> requests_;
    QQueue<QMessageBox::StandardButton> messages_;
    QQueue<QString> files_;
    QQueue<QColor> colours_;
    QQueue<std::function<int(QDialog&)>> dialogs_;
    int unanswered_ = 0;
};

} // namespace vt::test
