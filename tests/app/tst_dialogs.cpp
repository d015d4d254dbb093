// The one way boxes and dialogs are shown: the real boxes get what was asked for, and
// an installed answerer takes over every kind of request.

#include "app/dialogs.h"
#include "scripteddialogs.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {

// Calls `act` on the first modal widget that shows within two seconds; after that every
// dialog still open is rejected, so a box that never becomes modal cannot hang the test.
void WhenModalShows(std::function<void(QWidget*)> act)
{
    // Both objects live on the heap because this function returns before the caller opens its box.
    // The timer then fires inside that box's own event loop, so callers must set this up ahead of
    // the blocking call.
    auto* poll = new QTimer;
    auto* deadline = new QElapsedTimer;
    deadline->start();
    QObject::connect(poll, &QTimer::timeout, [poll, deadline, act] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            act(modal);
        } else if (deadline->elapsed() < 2000) {
            return;
        } else {
            // Rejecting ends the event loop a dialog may be running, so the blocked caller gets
            // its answer and its checks can fail in the normal way.
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (auto* dialog = qobject_cast<QDialog*>(widget))
                    dialog->reject();
            }
        }
        // Stopping the timer keeps `act` to a single run. The timer is freed later because this
        // code still runs inside its signal; the elapsed timer emits nothing and can go at once.
        poll->stop();
        poll->deleteLater();
        delete deadline;
    });
    poll->start(10);
}

} // namespace

// Holds two kinds of test. The "real" ones let an actual box open and drive it through
// WhenModalShows(), while the last one puts ScriptedDialogs in between so that no window is
// needed. Qt Test runs a slot once per row of its "_data" partner.
class TestDialogs : public QObject
{
    Q_OBJECT

private slots:
    void realBoxShowsWhatWasAsked_data();
    void realBoxShowsWhatWasAsked();
    void realDialogRunsModally();
    void realSaveDialogAddsTheFilterSuffix_data();
    void realSaveDialogAddsTheFilterSuffix();
    void answererTakesEveryKind();
};

void TestDialogs::realBoxShowsWhatWasAsked_data()
{
    // The enums travel as plain ints, and the test casts them back to build the message.
    QTest::addColumn<int>("icon");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("defaultButton");
    QTest::addColumn<int>("clicked");
    QTest::newRow("question, No clicked")
        << int(QMessageBox::Question) << int(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)
        << int(QMessageBox::Yes) << int(QMessageBox::No);
    QTest::newRow("warning, OK") << int(QMessageBox::Warning) << int(QMessageBox::Ok) << int(QMessageBox::NoButton)
                                 << int(QMessageBox::Ok);
    // This box is rejected instead of clicked, and the answer must be NoButton although No is the
    // default button.
    QTest::newRow("closed without a button") << int(QMessageBox::NoIcon) << int(QMessageBox::Yes | QMessageBox::No)
                                             << int(QMessageBox::No) << int(QMessageBox::NoButton);
}

void TestDialogs::realBoxShowsWhatWasAsked()
{
    QFETCH(int, icon);
    QFETCH(int, buttons);
    QFETCH(int, defaultButton);
    QFETCH(int, clicked);
    QWidget parent;
    dialogs::Message message;
    message.parent = &parent;
    message.icon = QMessageBox::Icon(icon);
    message.title = QStringLiteral("Unsaved changes");
    message.text = QStringLiteral("<b>as typed</b>");
    message.buttons = QMessageBox::StandardButtons(buttons);
    message.defaultButton = QMessageBox::StandardButton(defaultButton);
    // The text holds tags on purpose. text() returns them unchanged in either format, so the
    // format has to be checked by itself.
    message.textFormat = Qt::PlainText;

    QMessageBox* seen = nullptr; // only while the box is up
    QString title, text;
    // The start value -1 matches no real value. Zero would not do, as NoIcon and Qt::PlainText are
    // both 0 and would pass without a box ever being read.
    int seenIcon = -1, seenButtons = -1, seenFormat = -1;
    bool defaultIsAsked = false;
    // Capturing locals by reference works because Show() blocks until the box is closed. What the
    // checks need is copied out here, while the box still exists.
    WhenModalShows([&](QWidget* modal) {
        seen = qobject_cast<QMessageBox*>(modal);
        if (!seen)
            return;
        title = seen->windowTitle();
        text = seen->text();
        seenIcon = seen->icon();
        seenButtons = int(seen->standardButtons());
        seenFormat = seen->textFormat();
        // With NoButton asked for there is no particular default to compare; otherwise the default
        // must be the very button object that stands for the asked value.
        defaultIsAsked = defaultButton == QMessageBox::NoButton
                             || seen->defaultButton() == seen->button(QMessageBox::StandardButton(defaultButton));
        if (clicked == QMessageBox::NoButton)
            seen->reject();
        else
            seen->button(QMessageBox::StandardButton(clicked))->click();
    });
    const QMessageBox::StandardButton answer = dialogs::Show(message);
    // From here `seen` only tells that a message box turned up; it must not be dereferenced any
    // more.
    QVERIFY(seen);
    QCOMPARE(title, message.title);
    QCOMPARE(text, message.text);
    QCOMPARE(seenIcon, icon);
    QCOMPARE(seenButtons, buttons);
    QCOMPARE(seenFormat, int(Qt::PlainText));
    QVERIFY(defaultIsAsked);
    QCOMPARE(int(answer), clicked);
}

void TestDialogs::realDialogRunsModally()
{
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Rotate"));
    // Starts empty, so the comparison with "Rotate" also shows that the callback ran.
    QString title;
    WhenModalShows([&](QWidget* modal) {
        title = modal->windowTitle();
        static_cast<QDialog*>(modal)->accept();
    });
    QCOMPARE(dialogs::Exec(dialog), int(QDialog::Accepted));
    QCOMPARE(title, QStringLiteral("Rotate"));
}

void TestDialogs::realSaveDialogAddsTheFilterSuffix_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("saved");
    QTest::newRow("no suffix typed") << "out" << "out.anim";
    QTest::newRow("suffix typed") << "out.anim" << "out.anim";
    // An empty `typed` means no keys are sent, so the proposed name in the field is what gets
    // saved.
    QTest::newRow("proposal kept") << QString() << "fixture.anim";
}

void TestDialogs::realSaveDialogAddsTheFilterSuffix()
{
    QFETCH(QString, typed);
    QFETCH(QString, saved);
    QTemporaryDir folder;
    QString caption, startFolder, field;
    // The cast and the search for "fileNameEdit" work on Qt's own widget dialog; a native dialog
    // of the platform has no such child.
    WhenModalShows([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog)
            return;
        caption = dialog->windowTitle();
        startFolder = dialog->directory().absolutePath();
        // Typed into the name field over the proposal, as a user does: selectFile() leaves
        // the field alone once it has the focus, which it takes when the window activates.
        if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
            if (!typed.isEmpty()) {
                // Ctrl+A selects the proposal so that the keys replace it; without it "out" would
                // be mixed into "fixture.anim".
                QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(name, typed);
            }
            // Read before accepting, to tell typing from completion: in the first row the field
            // holds "out" while the answer ends in "out.anim".
            field = name->text();
        }
        // As the Save button does.
        QMetaObject::invokeMethod(dialog, "accept");
    });
    // Folder and proposed name go in as one path. The checks below expect the folder part as the
    // dialog's directory and the last part in the name field.
    const QString answer = dialogs::SaveFileName(nullptr, QStringLiteral("Save Animation"),
                                                 folder.filePath(QStringLiteral("fixture.anim")),
                                                 QStringLiteral("Animation (*.anim)"));
    QCOMPARE(caption, QStringLiteral("Save Animation"));
    QCOMPARE(startFolder, QDir(folder.path()).absolutePath());
    QCOMPARE(field, typed.isEmpty() ? QStringLiteral("fixture.anim") : typed);
    QCOMPARE(answer, folder.filePath(saved));
}

void TestDialogs::answererTakesEveryKind()
{
    // Nothing here would close a real box, so the calls below must all be answered from these
    // queues.
    vt::test::ScriptedDialogs answers;
    answers.QueueMessage(QMessageBox::No);
    answers.QueueFile(QStringLiteral("/tmp/a.anim"));
    answers.QueueColour(QColor(1, 2, 3));
    // The function receives the caller's own dialog, so it can change it, and its return value
    // becomes the result of Exec().
    answers.QueueDialog([](QDialog& dialog) {
        dialog.setWindowTitle(QStringLiteral("changed"));
        return int(QDialog::Accepted);
    });
    QCOMPARE(dialogs::Question(nullptr, QStringLiteral("Q"), QStringLiteral("T"),
                               QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes),
             QMessageBox::No);
    QCOMPARE(dialogs::SaveFileName(nullptr, QStringLiteral("Save"), QStringLiteral("/tmp"), QStringLiteral("*.anim")),
             QStringLiteral("/tmp/a.anim"));
    QCOMPARE(dialogs::Colour(nullptr, Qt::red, QStringLiteral("C")), QColor(1, 2, 3));
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Scale"));
    QCOMPARE(dialogs::Exec(dialog), int(QDialog::Accepted));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("changed"));
    // The last title is "Scale", not "changed": a request is recorded with the title it had before
    // the queued function renamed the dialog.
    QCOMPARE(answers.titles(), (QStringList{"Q", "Save", "C", "Scale"}));
    // Requests are kept in call order: 0 is the question, 1 the save, 2 the colour, 3 the dialog.
    QCOMPARE(answers.requests().at(1).file.mode, dialogs::FileMode::Save);
    QCOMPARE(answers.requests().at(3).dialogClass, QStringLiteral("QDialog"));
    // Zero at this point means the four counted at the end come from the calls below alone.
    QCOMPARE(answers.unanswered(), 0);

    // Nothing queued: a cancel of each kind, counted.
    QCOMPARE(dialogs::Question(nullptr, QStringLiteral("Q"), QString(),
                               QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes),
             QMessageBox::Cancel);
    QVERIFY(dialogs::ExistingDirectory(nullptr, QString(), QString()).isEmpty());
    // A cancelled colour is an invalid QColor, just as a cancelled folder is an empty string.
    QVERIFY(!dialogs::Colour(nullptr, Qt::red, QString()).isValid());
    QCOMPARE(dialogs::Exec(dialog), int(QDialog::Rejected));
    // One each for the question, the folder, the colour and the dialog.
    QCOMPARE(answers.unanswered(), 4);
}

QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
