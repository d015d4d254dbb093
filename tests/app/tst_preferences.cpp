// The preferences and about dialogs and the start-up folder check: what the preferences
// read and write, how typed and chosen folders are taken, the window's ways of opening
// both dialogs, and when a start asks for the folders.

#include "app/aboutdialog.h"
#include "app/form/ui_aboutdialog.h"
#include "app/form/ui_mainwindow.h"
#include "app/form/ui_optionsdialog.h"
#include "app/mainwindow.h"
#include "app/preferencesdialog.h"
#include "scripteddialogs.h"
#include "testsupport.h"

#include <QPointer>
#include <QSettings>
#include <QtTest>
#include <QtWidgets>

namespace {

// The warning Qt prints when a class has a slot named on_testButton_clicked() but no child object
// named testButton. Each test here that builds an AboutDialog hands it to QTest::ignoreMessage()
// first. That call also fails the test if the message does not arrive, so the text must match Qt's
// wording exactly, and adding such a button or dropping the slot means changing all those tests.
const char kNoSignalForTestSlot[] = "QMetaObject::connectSlotsByName: No matching signal for on_testButton_clicked()";

// Takes a snapshot of the whole store. Comparing it with a full map catches an extra or missing
// key as well as a wrong value.
QVariantMap StoredValues()
{
    const QSettings settings;
    QVariantMap values;
    for (const QString& key : settings.allKeys())
        values.insert(key, settings.value(key));
    return values;
}

// As the user does it: the old text replaced by typing, then Return ends the edit.
void Type(QLineEdit* edit, const QString& text)
{
    // Delete clears the selected text separately because keyClicks() with an empty string sends no
    // key at all. Without it, the "emptied field" rows would leave the old text standing.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

void Press(QDialog& dialog, QDialogButtonBox::StandardButton which)
{
    // Finds the button by its standard role, so this works whatever its text or language, and
    // click() does not need the dialog to be shown. The dialog must have a button box that holds
    // the requested button.
    dialog.findChild<QDialogButtonBox*>()->button(which)->click();
}

// Answers every text of one context with the text in brackets and records the contexts
// asked for, so a test sees which texts went through translation and under what name.
class BracketTranslator : public QTranslator
{
public:
    // Keeps the pointer and not a copy, so the string must outlive the translator. The callers
    // pass literals.
    explicit BracketTranslator(const char* context) : context_(context) {}
    // A QTranslator with no file loaded counts as empty, and installTranslator() reports failure
    // for an empty one. This one makes its texts itself, so it says it has some.
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        // Recorded before the context is compared, so a lookup under a wrong name shows up in the
        // set too.
        contexts.insert(QString::fromLatin1(context));
        // A null string means "no translation here", and Qt then falls back to the source text.
        // With the context "OptionsDialog", "Options" becomes "[Options]", while a text of any
        // other context comes out unbracketed.
        if (qstrcmp(context, context_) != 0)
            return QString();
        return QLatin1Char('[') + QString::fromUtf8(source) + QLatin1Char(']');
    }
    // Qt's own texts (the button box's "OK") come under contexts named Q...
    QSet<QString> ownContexts() const
    {
        QSet<QString> own;
        for (const QString& context : contexts)
            if (!context.startsWith(QLatin1Char('Q')))
                own.insert(context);
        return own;
    }
    // Mutable because Qt calls translate() as a const method, and the lookups are recorded there.
    mutable QSet<QString> contexts;

private:
    const char* context_;
};

} // namespace

// Drives the two dialogs and the main window through their real widgets and checks what ends up in
// QSettings. Qt Test runs each slot whose name has a _data partner once per row of that partner.
// Most flows go the same way: values are stored, the dialog reads them as it is built, the widgets
// are operated, and the store is compared before or after the dialog ends. Choosers, messages and
// modal dialogs are answered by a ScriptedDialogs object, whose answers have to be queued before
// the action that asks for them.
class TestPreferences : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() and cleanup() around every test function and every data row, so what
    // one row stores does not reach the next.
    void init();
    void cleanup();

    void firstStartShowsDefaultsAndOkWritesAllSix();
    void readsTheStoredValues();
    void typedFolders_data();
    void typedFolders();
    void browseButtons_data();
    void browseButtons();
    void editsReachTheSettingsOnlyThroughOk_data();
    void editsReachTheSettingsOnlyThroughOk();
    void preferencesForm();
    void textsAreTranslatedUnderTheDialogsName();

    void startUpCheck_data();
    void startUpCheck();
    void windowOpensBothDialogs_data();
    void windowOpensBothDialogs();

    void aboutBox();
    void aboutButtonClosesOnPress();
    void testSoundIsEmbeddedAndNothingPlaysIt();

private:
    // Held from init() to cleanup(), so it is in place before a test body creates its first
    // QSettings or dialog.
    std::unique_ptr<vt::test::TemporarySettings> settings_;
};

void TestPreferences::init()
{
    settings_ = std::make_unique<vt::test::TemporarySettings>();
}

void TestPreferences::cleanup()
{
    // Released here and not left to the next init(): assigning a new object to the pointer would
    // build the new settings first and destroy the old ones after, so the two would overlap.
    settings_.reset();
}

void TestPreferences::firstStartShowsDefaultsAndOkWritesAllSix()
{
    OptionsDialog dialog;
    QCOMPARE(dialog.ui->txtGame->text(), QString());
    QCOMPARE(dialog.ui->txtT2Dir->text(), QString());
    for (QCheckBox* box : {dialog.ui->cbUpdates, dialog.ui->cbHideMeshData, dialog.ui->cbHideAnimData,
                           dialog.ui->cbAnimAutoPlay})
        QVERIFY2(box->isChecked(), qPrintable(box->objectName()));
    // Building the dialog must not store its defaults. The keys appear with OK.
    QVERIFY(StoredValues().isEmpty());

    Press(dialog, QDialogButtonBox::Ok);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // All six keys are written although nothing was edited, and the folders are written as empty
    // strings. The start-up check treats such an empty folder like a missing key, so it still asks
    // after this.
    const QVariantMap expected{{"GamePath", QString()}, {"OutputDir", QString()}, {"Updates", true},
                               {"HideMeshData", true},  {"HideAnimData", true},   {"AnimationAutoPlay", true}};
    QCOMPARE(StoredValues(), expected);
}

void TestPreferences::readsTheStoredValues()
{
    // Three of the four switches are stored as false, the opposite of their first-start default,
    // so a dialog that ignored the store would fail here.
    const QVariantMap stored{{"GamePath", "/data/game"}, {"OutputDir", "/data/mod"}, {"Updates", false},
                             {"HideMeshData", true},     {"HideAnimData", false},    {"AnimationAutoPlay", false}};
    for (auto it = stored.begin(); it != stored.end(); ++it)
        QSettings().setValue(it.key(), it.value());
    OptionsDialog dialog;
    QCOMPARE(dialog.ui->txtGame->text(), QStringLiteral("/data/game"));
    QCOMPARE(dialog.ui->txtT2Dir->text(), QStringLiteral("/data/mod"));
    QCOMPARE(dialog.ui->cbUpdates->isChecked(), false);
    QCOMPARE(dialog.ui->cbHideMeshData->isChecked(), true);
    QCOMPARE(dialog.ui->cbHideAnimData->isChecked(), false);
    QCOMPARE(dialog.ui->cbAnimAutoPlay->isChecked(), false);
    // Unchanged values are written back as they were.
    Press(dialog, QDialogButtonBox::Ok);
    QCOMPARE(StoredValues(), stored);
}

void TestPreferences::typedFolders_data()
{
    QTest::addColumn<bool>("gameRow");
    QTest::addColumn<QString>("previous");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("taken");
    // Both folder fields follow the same rules, so the six cases run once for each, giving twelve
    // rows.
    for (bool gameRow : {true, false}) {
        const char* row = gameRow ? "game" : "mod";
        QTest::addRow("%s: three trailing slashes go", row) << gameRow << "/old" << "/new/folder///" << "/new/folder";
        // Stripping "///" leaves nothing, and an empty result does not replace the previous
        // folder.
        QTest::addRow("%s: only slashes keep the previous value", row) << gameRow << "/old" << "///" << "/old";
        QTest::addRow("%s: an emptied field keeps the previous value", row) << gameRow << "/old" << "" << "/old";
        QTest::addRow("%s: backslashes stay", row) << gameRow << "/old" << "C:\\Games\\T2\\" << "C:\\Games\\T2\\";
        // Stripping works from the end and stops at the first character that is not a forward
        // slash: "C:\Games\//" loses two slashes and keeps its backslash.
        QTest::addRow("%s: only the forward slashes after a backslash go", row)
            << gameRow << "/old" << "C:\\Games\\//" << "C:\\Games\\";
        QTest::addRow("%s: a lone slash on a first start stays empty", row) << gameRow << "" << "/" << "";
    }
}

void TestPreferences::typedFolders()
{
    QFETCH(bool, gameRow);
    QFETCH(QString, previous);
    QFETCH(QString, typed);
    QFETCH(QString, taken);
    const QString key = gameRow ? QStringLiteral("GamePath") : QStringLiteral("OutputDir");
    const QString otherKey = gameRow ? QStringLiteral("OutputDir") : QStringLiteral("GamePath");
    // An empty previous value stands for a first start, so the key is left out of the store
    // altogether.
    if (!previous.isEmpty())
        QSettings().setValue(key, previous);
    // The other folder gets a value of its own, so a field wired to the wrong key is caught at the
    // end.
    QSettings().setValue(otherKey, QStringLiteral("/other"));

    // With the window there, as when it opens the dialog, a finished field gives up the
    // focus. The event loop never runs, so the window's start-up timers stay quiet (and
    // a box they opened would be answered).
    vt::test::ScriptedDialogs answers;
    MainWindow window;
    OptionsDialog dialog;
    QLineEdit* edit = gameRow ? dialog.ui->txtGame : dialog.ui->txtT2Dir;
    // The focus is set by hand because the dialog is not shown. focusWidget() still reports the
    // child that would have the focus, which lets the next checks see it given up.
    edit->setFocus(Qt::MouseFocusReason);
    QCOMPARE(dialog.focusWidget(), edit);
    Type(edit, typed);
    QCOMPARE(dialog.focusWidget(), nullptr);
    // The cleaned value goes to the dialog's member while the field keeps what was typed: for
    // "/new/folder///" the member holds "/new/folder" and the field still shows all three slashes.
    QCOMPARE(gameRow ? dialog.gamePath : dialog.outputDir, taken);
    QCOMPARE(edit->text(), typed);
    // Nothing is stored before OK.
    QCOMPARE(QSettings().value(key).toString(), previous);

    Press(dialog, QDialogButtonBox::Ok);
    QCOMPARE(QSettings().value(key).toString(), taken);
    QCOMPARE(QSettings().value(otherKey).toString(), QStringLiteral("/other"));
}

void TestPreferences::browseButtons_data()
{
    QTest::addColumn<bool>("gameRow");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("caption");
    for (bool gameRow : {true, false}) {
        const char* row = gameRow ? "game" : "mod";
        const QString caption = gameRow ? "game.kpf unzipped folder" : "Turok 2(Your Mod) Folder";
        QTest::addRow("%s: a folder is chosen", row) << gameRow << "/picked/folder" << caption;
        QTest::addRow("%s: the chooser is cancelled", row) << gameRow << "" << caption;
    }
}

void TestPreferences::browseButtons()
{
    QFETCH(bool, gameRow);
    QFETCH(QString, chosen);
    QFETCH(QString, caption);
    // Stored before the dialog is built, because that is when the dialog reads its folders.
    QSettings().setValue(gameRow ? "GamePath" : "OutputDir", "/start/here");
    OptionsDialog dialog;
    QLineEdit* edit = gameRow ? dialog.ui->txtGame : dialog.ui->txtT2Dir;
    vt::test::ScriptedDialogs answers;
    // Queued before the click, since the chooser is asked for while the click is being handled. An
    // empty string plays the part of a cancelled chooser.
    answers.QueueFile(chosen);
    QTest::mouseClick(gameRow ? dialog.ui->btnGame : dialog.ui->btnT2DirBrowse, Qt::LeftButton);

    QCOMPARE(answers.requests().size(), 1);
    const dialogs::FileQuery& query = answers.requests().first().file;
    QCOMPARE(query.mode, dialogs::FileMode::Directory);
    QCOMPARE(query.caption, caption);
    // The chooser has to open at the folder the dialog currently holds.
    QCOMPARE(query.directory, QStringLiteral("/start/here"));
    QCOMPARE(query.parent, &dialog);
    // Cancelling must leave both the member and the field at "/start/here" and not blank them.
    const QString expected = chosen.isEmpty() ? QStringLiteral("/start/here") : chosen;
    QCOMPARE(gameRow ? dialog.gamePath : dialog.outputDir, expected);
    QCOMPARE(edit->text(), expected);
}

void TestPreferences::editsReachTheSettingsOnlyThroughOk_data()
{
    QTest::addColumn<QString>("ending");
    QTest::newRow("OK") << "OK";
    QTest::newRow("Cancel") << "Cancel";
    QTest::newRow("closing the window") << "close";
}

void TestPreferences::editsReachTheSettingsOnlyThroughOk()
{
    QFETCH(QString, ending);
    // Every switch is clicked; the two hide options start apart, so each is seen to
    // reach its own key.
    const QVariantMap stored{{"GamePath", "/data/game"}, {"OutputDir", "/data/mod"}, {"Updates", false},
                             {"HideMeshData", true},     {"HideAnimData", false},    {"AnimationAutoPlay", true}};
    for (auto it = stored.begin(); it != stored.end(); ++it)
        QSettings().setValue(it.key(), it.value());

    OptionsDialog dialog;
    vt::test::ScriptedDialogs answers;
    answers.QueueFile(QStringLiteral("/chosen/mod"));
    // The trailing slash is there to be stripped: OK must store "/typed/game".
    Type(dialog.ui->txtGame, QStringLiteral("/typed/game/"));
    QTest::mouseClick(dialog.ui->btnT2DirBrowse, Qt::LeftButton);
    for (QCheckBox* box :
         {dialog.ui->cbUpdates, dialog.ui->cbHideMeshData, dialog.ui->cbHideAnimData, dialog.ui->cbAnimAutoPlay})
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(6, box->height() / 2));
    // Each member follows its box at once, before any ending. The stored false, true, false, true
    // has become true, false, true, false.
    QVERIFY(dialog.updates && !dialog.hideMeshData && dialog.hideAnimData && !dialog.animAutoPlay);

    if (ending == QLatin1String("OK"))
        Press(dialog, QDialogButtonBox::Ok);
    else if (ending == QLatin1String("Cancel"))
        Press(dialog, QDialogButtonBox::Cancel);
    else
        dialog.close();

    if (ending == QLatin1String("OK")) {
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        const QVariantMap changed{{"GamePath", "/typed/game"}, {"OutputDir", "/chosen/mod"},
                                  {"Updates", true},           {"HideMeshData", false},
                                  {"HideAnimData", true},      {"AnimationAutoPlay", false}};
        QCOMPARE(StoredValues(), changed);
    } else {
        // Rejected is also the result a dialog starts with, so the comparison of the store is what
        // shows that the edits were dropped.
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(StoredValues(), stored);
    }
}

void TestPreferences::preferencesForm()
{
    OptionsDialog dialog;
    QCOMPARE(dialog.objectName(), QStringLiteral("OptionsDialog"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Options"));
    QCOMPARE(dialog.size(), QSize(400, 300));
    // Equal minimum and maximum sizes keep the user from resizing the dialog, which the fixed
    // positions checked below depend on.
    QCOMPARE(dialog.minimumSize(), QSize(400, 300));
    QCOMPARE(dialog.maximumSize(), QSize(400, 300));
    Ui::OptionsDialog& ui = *dialog.ui;
    QCOMPARE(ui.buttonBox->geometry(), QRect(30, 240, 341, 32));
    QCOMPARE(ui.buttonBox->standardButtons(), QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QCOMPARE(ui.groupBox->geometry(), QRect(10, 10, 381, 91));
    QCOMPARE(ui.groupBox->title(), QStringLiteral("Paths"));

    // Each folder row spans the form's two columns: label, line edit, button.
    const struct
    {
        QHBoxLayout* row;
        QLabel* label;
        QLineEdit* edit;
        QPushButton* button;
        const char* text;
        const char* toolTip;
    } rows[] = {
        {ui.horizontalLayout, ui.lblGame, ui.txtGame, ui.btnGame, "game Folder", "the folder to the unzipped game.kpf"},
        {ui.horizontalLayout_6, ui.label_2, ui.txtT2Dir, ui.btnT2DirBrowse, "Turok 2 Folder",
         "the folder to the your Turok 2 - Seeds of Evil Folder.\nThis is the root folder for your mod and should "
         "contain\na textures, materials, and anims folders."},
    };
    for (int i = 0; i < 2; ++i) {
        const auto& row = rows[i];
        // itemAt() with SpanningRole finds a row only if it covers both columns. A layout placed
        // in the label or field column would not be found.
        QCOMPARE(ui.formLayout->itemAt(i, QFormLayout::SpanningRole)->layout(), row.row);
        QCOMPARE(row.row->count(), 3);
        QCOMPARE(row.row->itemAt(0)->widget(), row.label);
        QCOMPARE(row.row->itemAt(1)->widget(), row.edit);
        QCOMPARE(row.row->itemAt(2)->widget(), row.button);
        QCOMPARE(row.label->text(), QString::fromUtf8(row.text));
        QCOMPARE(row.label->toolTip(), QString::fromUtf8(row.toolTip));
        // The hint belongs to the label alone.
        QCOMPARE(row.edit->toolTip(), QString());
        QCOMPARE(row.button->text(), QStringLiteral("..."));
        // At least the designed width, never narrower than either label's text.
        QCOMPARE(row.label->minimumWidth(),
                 qMax(75, qMax(ui.lblGame->sizeHint().width(), ui.label_2->sizeHint().width())));
        QCOMPARE(row.label->maximumWidth(), row.label->minimumWidth());
        QCOMPARE(row.button->minimumWidth(), 32);
        QCOMPARE(row.button->maximumWidth(), 32);
    }

    const struct
    {
        QCheckBox* box;
        // The designed place and size. The width is a lower bound, while position and height must
        // match exactly.
        QRect geometry;
        const char* text;
        const char* toolTip;
    } switches[] = {
        {ui.cbUpdates, QRect(20, 110, 171, 17), "Check for updates on startup",
         "When Vantorel starts will check if there's a new version"},
        {ui.cbHideMeshData, QRect(20, 130, 161, 17), "Hide Mesh Data",
         "Don't add all mesh data to the tree view. Performance Increase.\nRecommended to leave on."},
        {ui.cbHideAnimData, QRect(20, 150, 161, 17), "Hide Animation Data",
         "Don't add all animation data to the tree view. Performance Increase.\nRecommended to leave on."},
        {ui.cbAnimAutoPlay, QRect(20, 170, 161, 17), "Animation Auto Play", "Play animations when selecting them"},
    };
    for (const auto& row : switches) {
        QCOMPARE(row.box->pos(), row.geometry.topLeft());
        QCOMPARE(row.box->height(), row.geometry.height());
        // A box grows when its text needs more room: designed at 161 with a size hint of 180 it
        // must be 180 wide, and with a hint of 120 it stays at 161.
        QCOMPARE(row.box->width(), qMax(row.geometry.width(), row.box->sizeHint().width()));
        QCOMPARE(row.box->text(), QString::fromUtf8(row.text));
        QCOMPARE(row.box->toolTip(), QString::fromUtf8(row.toolTip));
        QCOMPARE(row.box->parentWidget(), &dialog);
    }
}

void TestPreferences::textsAreTranslatedUnderTheDialogsName()
{
    {
        BracketTranslator translator("OptionsDialog");
        // Installed before the dialog is built, because its texts are looked up during
        // construction, and kept until after the click, because the chooser's caption is looked up
        // only then.
        QCoreApplication::installTranslator(&translator);
        OptionsDialog dialog;
        vt::test::ScriptedDialogs answers;
        QTest::mouseClick(dialog.ui->btnGame, Qt::LeftButton);
        QCoreApplication::removeTranslator(&translator);
        QCOMPARE(answers.titles(), QStringList{"[game.kpf unzipped folder]"});
        // Exact equality: one text looked up under another class's name would add a second context
        // and fail.
        QCOMPARE(translator.ownContexts(), QSet<QString>{"OptionsDialog"});
        QCOMPARE(dialog.windowTitle(), QStringLiteral("[Options]"));
        QCOMPARE(dialog.ui->lblGame->toolTip(), QStringLiteral("[the folder to the unzipped game.kpf]"));
        for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
            // Buttons inside the button box carry Qt's own texts, which this translator leaves
            // alone, so they are skipped.
            if (!qobject_cast<QDialogButtonBox*>(button->parentWidget()))
                QVERIFY2(button->text().startsWith(QLatin1Char('[')), qPrintable(button->objectName()));
        }
        for (QLabel* label : dialog.findChildren<QLabel*>())
            QVERIFY2(label->text().startsWith(QLatin1Char('[')), qPrintable(label->objectName()));
    }
    {
        BracketTranslator translator("AboutDialog");
        QCoreApplication::installTranslator(&translator);
        QTest::ignoreMessage(QtWarningMsg, kNoSignalForTestSlot);
        AboutDialog dialog;
        QCoreApplication::removeTranslator(&translator);
        QCOMPARE(translator.ownContexts(), QSet<QString>{"AboutDialog"});
        QCOMPARE(dialog.windowTitle(), QStringLiteral("[Vantorel v0.9.2]"));
        QCOMPARE(dialog.ui->okButton->text(), QStringLiteral("[Cool]"));
        QVERIFY(dialog.ui->textBrowser->toPlainText().startsWith(QLatin1Char('[')));
    }
}

void TestPreferences::startUpCheck_data()
{
    // Each folder: "absent" (no key), "empty", "folder" (exists), "missing", "file".
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("mod");
    QTest::addColumn<bool>("asks");
    QTest::newRow("empty store") << "absent" << "absent" << true;
    QTest::newRow("empty game folder") << "empty" << "folder" << true;
    QTest::newRow("empty mod folder") << "folder" << "empty" << true;
    // A missing key and an empty value count the same.
    QTest::newRow("no mod folder key") << "folder" << "absent" << true;
    QTest::newRow("missing game folder") << "missing" << "folder" << true;
    QTest::newRow("game folder names a file") << "file" << "folder" << true;
    // The two folders are held to different rules: the game folder must exist as a folder, while
    // for the mod folder any text that is not empty is enough.
    QTest::newRow("missing mod folder is not looked for") << "folder" << "missing" << false;
    QTest::newRow("both folders exist") << "folder" << "folder" << false;
}

void TestPreferences::startUpCheck()
{
    QFETCH(QString, game);
    QFETCH(QString, mod);
    QFETCH(bool, asks);
    QTemporaryDir place;
    // Gives the "file" rows a path that exists but is no folder, so a check for mere existence
    // would not pass them.
    QVERIFY(vt::test::WriteAll(place.filePath("a file"), "not a folder"));
    // Writes the value for one kind of folder. "absent" matches none of the branches, so its key
    // is not created.
    const auto store = [&](const char* key, const QString& kind) {
        if (kind == QLatin1String("empty"))
            QSettings().setValue(key, QString());
        else if (kind == QLatin1String("folder"))
            QSettings().setValue(key, place.path());
        else if (kind == QLatin1String("missing"))
            QSettings().setValue(key, place.filePath("gone"));
        else if (kind == QLatin1String("file"))
            QSettings().setValue(key, place.filePath("a file"));
    };
    store("GamePath", game);
    store("OutputDir", mod);

    MainWindow window;
    vt::test::ScriptedDialogs answers;
    QString shownGameFolder = QStringLiteral("(not shown)");
    // Answers are queued in the order they will be asked for: first the message, then the
    // preferences. In the rows that expect no question they stay unused.
    answers.QueueMessage(QMessageBox::Ok);
    answers.QueueDialog([&](QDialog& dialog) {
        // Read while the dialog is being answered, since it may be gone once OnStartSetupPaths()
        // returns. The starting text "(not shown)" equals no stored folder, so a callback that did
        // not run is noticed.
        shownGameFolder = static_cast<OptionsDialog&>(dialog).ui->txtGame->text();
        return int(QDialog::Rejected);
    });
    window.OnStartSetupPaths();

    if (!asks) {
        QCOMPARE(answers.requests().size(), 0);
        return;
    }
    QCOMPARE(answers.requests().size(), 2);
    const auto& box = answers.requests().at(0);
    QCOMPARE(box.kind, vt::test::ScriptedDialogs::Request::Message);
    QCOMPARE(box.title, QStringLiteral("Setup Folder Paths"));
    QCOMPARE(box.text, QStringLiteral("Please setup your folder paths before using Vantorel. Thank you!"));
    QCOMPARE(box.message.parent, &window);
    QCOMPARE(box.message.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    const auto& preferences = answers.requests().at(1);
    QCOMPARE(preferences.kind, vt::test::ScriptedDialogs::Request::Dialog);
    QCOMPARE(preferences.dialogClass, QStringLiteral("OptionsDialog"));
    // The preferences show the rejected folder as it was stored, so the user sees which path to
    // correct.
    QCOMPARE(shownGameFolder, QSettings().value("GamePath").toString());
    QCOMPARE(answers.leftOver(), 0);
}

void TestPreferences::windowOpensBothDialogs_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("dialogClass");
    QTest::addColumn<QString>("title");
    QTest::newRow("Settings > Preferences...") << "actionPreferences" << "OptionsDialog" << "Options";
    QTest::newRow("Help > About...") << "actionAbout" << "AboutDialog" << "Vantorel v0.9.2";
}

void TestPreferences::windowOpensBothDialogs()
{
    QFETCH(QString, action);
    QFETCH(QString, dialogClass);
    QFETCH(QString, title);
    settings_->SeedFolders();
    MainWindow window;
    vt::test::ScriptedDialogs answers;
    // Becomes null by itself when the dialog is destroyed, which makes the last check possible
    // without touching a dead object.
    QPointer<QDialog> ran;
    // Each flag starts at the value that fails the check below, so a callback that did not run
    // cannot pass for success. They are filled in the callback because the dialog no longer exists
    // afterwards.
    bool parentless = false, modal = false, contextHelp = true;
    answers.QueueDialog([&](QDialog& dialog) {
        ran = &dialog;
        parentless = !dialog.parent();
        modal = dialog.isModal();
        contextHelp = dialog.windowFlags().testFlag(Qt::WindowContextHelpButtonHint);
        return int(QDialog::Accepted);
    });
    if (dialogClass == QLatin1String("AboutDialog"))
        QTest::ignoreMessage(QtWarningMsg, kNoSignalForTestSlot);
    window.findChild<QAction*>(action)->trigger();

    QCOMPARE(answers.requests().size(), 1);
    QCOMPARE(answers.requests().first().dialogClass, dialogClass);
    QCOMPARE(answers.requests().first().title, title);
    QCOMPARE(answers.leftOver(), 0);
    QVERIFY(parentless && modal && !contextHelp);
    // Gone once it has run; nothing of it is kept.
    QVERIFY(!ran);
}

void TestPreferences::aboutBox()
{
    QTest::ignoreMessage(QtWarningMsg, kNoSignalForTestSlot);
    AboutDialog dialog;
    QCOMPARE(dialog.objectName(), QStringLiteral("AboutDialog"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Vantorel v0.9.2"));
    QCOMPARE(dialog.size(), QSize(320, 240));
    QCOMPARE(dialog.minimumSize(), QSize(320, 240));
    QCOMPARE(dialog.maximumSize(), QSize(320, 240));
    QVERIFY(dialog.isModal());

    Ui::AboutDialog& ui = *dialog.ui;
    QCOMPARE(dialog.layout(), ui.verticalLayout);
    QCOMPARE(ui.verticalLayout->itemAt(0)->widget(), ui.textBrowser);
    QCOMPARE(ui.verticalLayout->itemAt(1)->widget(), ui.okButton);
    QCOMPARE(ui.okButton->text(), QStringLiteral("Cool"));
    QCOMPARE(ui.okButton->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    QCOMPARE(ui.okButton->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    QCOMPARE(ui.okButton->minimumHeight(), 40);

    QTextBrowser* text = ui.textBrowser;
    QVERIFY(text->isEnabled());
    QCOMPARE(text->frameShape(), QFrame::NoFrame);
    QCOMPARE(text->toPlainText(),
             QStringLiteral("Editor for Skinned Meshs, Static Meshs, and Animations Editor for Turok 2.\n\nby Brindlemoor"));
    const QTextDocument* document = text->document();
    // The two line breaks make three blocks: the description, an empty line and the author line.
    QCOMPARE(document->blockCount(), 3);
    QTextCursor cursor(document->firstBlock());
    // charFormat() describes the character before the cursor, so the cursor steps over the first
    // one to read its format.
    cursor.movePosition(QTextCursor::NextCharacter);
    QCOMPARE(cursor.charFormat().fontPointSize(), 10.0);
    QCOMPARE(document->firstBlock().blockFormat().topMargin(), 0.0);

    // Selectable but not editable: typing changes nothing.
    QVERIFY(text->isReadOnly());
    QVERIFY(text->textInteractionFlags().testFlag(Qt::TextSelectableByMouse));
    // With everything selected, an editable field would replace the whole text with "x" and then
    // lose that too. The text still starting with "Editor for" shows that both keys were ignored.
    text->selectAll();
    QVERIFY(text->textCursor().hasSelection());
    QTest::keyClicks(text, QStringLiteral("x"));
    QTest::keyClick(text, Qt::Key_Delete);
    QVERIFY(text->toPlainText().startsWith(QLatin1String("Editor for")));
}

void TestPreferences::aboutButtonClosesOnPress()
{
    QTest::ignoreMessage(QtWarningMsg, kNoSignalForTestSlot);
    AboutDialog dialog;
    dialog.show();
    // The box has to be on screen first, or the check that it is hidden after the press would
    // prove nothing.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The button goes down, and that already closes the box.
    QTest::mousePress(dialog.ui->okButton, Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // Completes the press, so the simulated mouse is not left with a button held down.
    QTest::mouseRelease(dialog.ui->okButton, Qt::LeftButton);
}

void TestPreferences::testSoundIsEmbeddedAndNothingPlaysIt()
{
    QTest::ignoreMessage(QtWarningMsg, kNoSignalForTestSlot);
    AboutDialog dialog;
    // The slot exists but the button it is named after does not. That mismatch is what makes Qt
    // print the warning ignored above.
    QVERIFY(!dialog.findChild<QObject*>(QStringLiteral("testButton")));
    QVERIFY(dialog.metaObject()->indexOfSlot("on_testButton_clicked()") >= 0);

    const QByteArray wav = vt::test::ReadAll(QStringLiteral(":/sounds/test.wav"));
    // A plain PCM WAV header takes 44 bytes, so a longer file also holds sound data.
    QVERIFY(wav.size() > 44);
    QCOMPARE(wav.left(4), QByteArray("RIFF"));
    QCOMPARE(wav.mid(8, 8), QByteArray("WAVEfmt "));
    // The format tag sits at byte 20, after the 12-byte RIFF header and the 8-byte header of the
    // "fmt " chunk. WAV numbers are little-endian, hence the conversion on any host.
    QCOMPARE(qFromLittleEndian<quint16>(wav.constData() + 20), quint16(1)); // PCM
}

// QTEST_MAIN creates the QApplication that the widgets need. The moc file is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestPreferences)
#include "tst_preferences.moc"
