// The import dialog's start page: the target's names, the settings it reads and when it
// writes them, typed and chosen paths (a chosen one must lie inside the Turok 2 Folder),
// the output folder check, the pages and the window's Import action.

#include "app/form/ui_mainwindow.h"
#include "importexport/importdialog.h"
#include "importexport/ui_importdialog.h"
#include "importtestsupport.h"
#include "scripteddialogs.h"

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>
#include <QtWidgets>

#include <memory>

using namespace vt::test;

namespace {

// The settings that init removes before every row. An option stored under a new key has to be
// added here, or its value would carry over into later rows. OutputDir is not among them, so a
// test that depends on the stored folder sets it first.
const char* const kImportKeys[] = {"ImportSwapYZ", "ImportGenNormals", "ImportFlipUV", "ImportFlipWindingOrder",
                                   "ImportTextures", "ImportKMat", "ImportRotPitch", "ImportScale", "ImportPath"};

QStringList StoredImportKeys()
{
    QStringList keys;
    // The prefix keeps OutputDir and unrelated settings out of the result, and sorting makes it
    // comparable with a fixed list. Only names are collected, so a changed value under an existing
    // key does not show here.
    for (const QString& key : QSettings().allKeys())
        if (key.startsWith(QLatin1String("Import")))
            keys << key;
    keys.sort();
    return keys;
}

// As the user does it: the old text replaced by typing, then Return ends the edit.
void Type(QLineEdit* edit, const QString& text)
{
    // Selecting first lets one Delete clear the field whatever its length. This also covers an
    // empty text: nothing is typed, but Return still ends the edit on an empty field.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

} // namespace

class TestImportDialog : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void targetNamesTitleAndButton_data();
    void targetNamesTitleAndButton();
    void firstDialogShowsDefaultsAndWritesNothing();
    void storedSettingsAreShown();
    void optionClicksWriteTheirSetting_data();
    void optionClicksWriteTheirSetting();
    void everyScaleKeystrokeWritesTheScale();
    void typedPaths_data();
    void typedPaths();
    void chosenPathsAreRelativeToTheTurok2Folder_data();
    void chosenPathsAreRelativeToTheTurok2Folder();
    void browsingTheModelSetsTheKmatPath();
    void browsingTheTurok2Folder();
    void outputFolderCheck_data();
    void outputFolderCheck();
    void pages();
    void importActionOpensTheDialogOfTheShownTab_data();
    void importActionOpensTheDialogOfTheShownTab();

private:
    // Scripted answers for the file choosers, message boxes and dialogs of the running row. init
    // makes a fresh object, so neither queued answers nor recorded requests reach the next row.
    std::unique_ptr<ScriptedDialogs> answers_;
};

void TestImportDialog::init()
{
    // QSettings objects for the same application share their data within a process, so the
    // removals are seen by the dialogs that the tests construct afterwards.
    QSettings settings;
    for (const char* key : kImportKeys)
        settings.remove(QLatin1String(key));
    answers_ = std::make_unique<ScriptedDialogs>();
}

void TestImportDialog::cleanup()
{
    // Qt Test calls cleanup after every row. A row that queues an answer which the dialog then
    // does not ask for fails here, even when its own comparisons passed.
    QCOMPARE(answers_->leftOver(), 0);
    answers_.reset();
}

void TestImportDialog::targetNamesTitleAndButton_data()
{
    QTest::addColumn<QList<int>>("targets");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("button");
    // Target 0 selects the skinned names and 1 the static ones. Any other number, such as 7,
    // leaves the names as they were: those of the earlier target 0 in the third row, and empty
    // ones in the last, which gives the button \"Import to !\".
    QTest::newRow("skinned") << QList<int>{0} << "Import model to Skinned Mesh" << "Import to Skinned Mesh!";
    QTest::newRow("static") << QList<int>{1} << "Import model to Static Mesh" << "Import to Static Mesh!";
    QTest::newRow("another number keeps the name") << QList<int>{0, 7} << "Import model to Skinned Mesh"
                                                   << "Import to Skinned Mesh!";
    QTest::newRow("before any name") << QList<int>{7} << "Import model to " << "Import to !";
}

void TestImportDialog::targetNamesTitleAndButton()
{
    QFETCH(QList<int>, targets);
    QFETCH(QString, title);
    QFETCH(QString, button);
    ImportDialog dialog;
    for (int target : targets)
        dialog.SetTarget(target);
    // The number itself is taken over even when it has no name of its own: after 0 and then 7 the
    // target is 7, while the texts still say Skinned Mesh.
    QCOMPARE(dialog.target, targets.last());
    QCOMPARE(dialog.windowTitle(), title);
    QCOMPARE(dialog.ui->btnImport->text(), button);
}

// Every option at its default and nothing stored: the left-handed option is never shown
// (its frame stays, disabled and empty), and the .kmat path follows the stored model.
void TestImportDialog::firstDialogShowsDefaultsAndWritesNothing()
{
    // The trailing slash is deliberate input: a folder read from the settings is shown and kept as
    // stored, whereas a typed or browsed one loses its slashes.
    QSettings().setValue(QStringLiteral("OutputDir"), QStringLiteral("/mods/t2/"));
    ImportDialog dialog;
    // Child widgets report isVisible as false until their window is shown, so the visibility
    // checks below would mean nothing without this call.
    dialog.show();
    const Ui::ImportDialog& ui = *dialog.ui;
    QCOMPARE(ui.stackedWidget->currentIndex(), 0);
    QCOMPARE(dialog.size(), QSize(512, 512));
    const QList<bool> boxes{ui.cbGenNormals->isChecked(), ui.cbFlipUV->isChecked(),
                            ui.cbFlipWindingOrder->isChecked(), ui.cbCopyTexs->isChecked(),
                            ui.cbCreateKMat->isChecked(), ui.cbRotatePitch->isChecked(), ui.cbSwapYZ->isChecked()};
    // In the order of the list above, generating normals and rotating the pitch are on and the
    // other five are off.
    QCOMPARE(boxes, (QList<bool>{true, false, false, false, false, true, false}));
    QVERIFY(dialog.genNormals && dialog.rotatePitch && !dialog.copyTextures && !dialog.createKMat);
    QVERIFY(!ui.cbSwapYZ->isVisible());
    QVERIFY(ui.frame->isVisible() && !ui.frame->isEnabled());
    QCOMPARE(ui.sbScale->text(), QStringLiteral("1.000000"));
    QCOMPARE(dialog.outputDir, QStringLiteral("/mods/t2/"));
    QCOMPARE(ui.txtT2Dir->text(), QStringLiteral("/mods/t2/"));
    QCOMPARE(ui.txtTextureDir->text(), QStringLiteral("textures"));
    QCOMPARE(ui.txtModelPath->text(), QString());
    // With no stored model the base name is empty, which leaves nothing between mat_ and the
    // extension.
    QCOMPARE(ui.txtkmatPath->text(), QStringLiteral("materials/mat_.kmat"));
    // Loading the defaults must not count as a change. The scale stays at the spin box's 1, so no
    // value change is signalled and no key gets written.
    QCOMPARE(StoredImportKeys(), QStringList());
    QVERIFY(!dialog.staticResult && !dialog.skinnedResult && !dialog.animResult);
}

// A stored scale other than 1 is written back once by the spin box; nothing else is.
void TestImportDialog::storedSettingsAreShown()
{
    QSettings settings;
    // Each of these four flags is the opposite of its default, so a dialog that ignored the stored
    // values would fail the checks below.
    settings.setValue(QStringLiteral("ImportGenNormals"), false);
    settings.setValue(QStringLiteral("ImportTextures"), true);
    settings.setValue(QStringLiteral("ImportKMat"), true);
    settings.setValue(QStringLiteral("ImportRotPitch"), false);
    settings.setValue(QStringLiteral("ImportScale"), 2.5);
    settings.setValue(QStringLiteral("ImportPath"), QStringLiteral("/models/crate.tar.fbx"));
    settings.sync();
    // Taken before the dialog exists, as the reference for the comparison of key names after it
    // has opened.
    const QStringList before = StoredImportKeys();

    ImportDialog dialog;
    const Ui::ImportDialog& ui = *dialog.ui;
    QVERIFY(!ui.cbGenNormals->isChecked() && ui.cbCopyTexs->isChecked() && ui.cbCreateKMat->isChecked()
            && !ui.cbRotatePitch->isChecked());
    QVERIFY(!dialog.genNormals && dialog.copyTextures && dialog.createKMat && !dialog.rotatePitch);
    QCOMPARE(dialog.scale, 2.5f);
    QCOMPARE(ui.sbScale->text(), QStringLiteral("2.500000"));
    QCOMPARE(dialog.modelPath, QStringLiteral("/models/crate.tar.fbx"));
    QCOMPARE(dialog.kmatPath, QStringLiteral("materials/mat_crate.tar.kmat"));
    // This compares names, not values, so writing the scale back under its existing key passes.
    // The next line makes sure that its value is still 2.5.
    QCOMPARE(StoredImportKeys(), before);
    QCOMPARE(QSettings().value(QStringLiteral("ImportScale")).toFloat(), 2.5f);
}

void TestImportDialog::optionClicksWriteTheirSetting_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("startsChecked");
    // The third column is the default state. The swap box has no row because the dialog does not
    // show it.
    QTest::newRow("normals") << "cbGenNormals" << "ImportGenNormals" << true;
    QTest::newRow("flip uv") << "cbFlipUV" << "ImportFlipUV" << false;
    QTest::newRow("winding") << "cbFlipWindingOrder" << "ImportFlipWindingOrder" << false;
    QTest::newRow("textures") << "cbCopyTexs" << "ImportTextures" << false;
    QTest::newRow("kmat") << "cbCreateKMat" << "ImportKMat" << false;
    QTest::newRow("pitch") << "cbRotatePitch" << "ImportRotPitch" << true;
}

// Each click writes the new state at once; the next dialog shows the last one.
void TestImportDialog::optionClicksWriteTheirSetting()
{
    QFETCH(QString, box);
    QFETCH(QString, key);
    QFETCH(bool, startsChecked);
    {
        // The inner block destroys this dialog before the next one is built, so the state seen in
        // the reopened dialog has to come from the settings.
        ImportDialog dialog;
        // Looks the box up by its object name, which lets one test serve all rows. The check that
        // follows stops a misspelt name from being dereferenced.
        auto* check = dialog.findChild<QCheckBox*>(box);
        QVERIFY(check);
        QCOMPARE(check->isChecked(), startsChecked);
        check->click();
        // A list with one entry proves that the click wrote its own key and no other import
        // setting.
        QCOMPARE(StoredImportKeys(), QStringList{key});
        QCOMPARE(QSettings().value(key).toBool(), !startsChecked);
        // Together with the first click these make three, so a box that starts off goes on, off,
        // on. Ending on the opposite of the default matters, because the reopened dialog could
        // otherwise pass by showing defaults.
        check->click();
        check->click();
        QCOMPARE(QSettings().value(key).toBool(), !startsChecked);
    }
    ImportDialog reopened;
    QCOMPARE(reopened.findChild<QCheckBox*>(box)->isChecked(), !startsChecked);
}

void TestImportDialog::everyScaleKeystrokeWritesTheScale()
{
    ImportDialog dialog;
    QDoubleSpinBox* box = dialog.ui->sbScale;
    // QOverload picks the signal that carries the double; in Qt 5 valueChanged also has a text
    // variant, and the bare name would be ambiguous.
    QSignalSpy changes(box, QOverload<double>::of(&QDoubleSpinBox::valueChanged));
    box->selectAll();
    // The selected text is replaced by the first key. From 1 the value goes to 0, then 0.2, then
    // 0.25, and the point alone changes nothing, which accounts for the three changes demanded
    // below.
    QTest::keyClicks(box, QStringLiteral("0.25"));
    QCOMPARE(dialog.scale, 0.25f);
    QCOMPARE(QSettings().value(QStringLiteral("ImportScale")).toFloat(), 0.25f);
    QVERIFY(changes.size() >= 3);
    // Leaves 0.2 in the box. The new value is stored at once, without Return or a change of focus.
    QTest::keyClick(box, Qt::Key_Backspace);
    QCOMPARE(QSettings().value(QStringLiteral("ImportScale")).toFloat(), 0.2f);
}

void TestImportDialog::typedPaths_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("storedKey");
    // The kmat path is trimmed at both ends. The text \"///\" has nothing left after trimming, so
    // that row keeps the path derived from the stored model old.fbx.
    QTest::newRow("kmat path loses its outer slashes")
        << "txtkmatPath" << "/materials/mat_box.kmat/" << "kmatPath" << "materials/mat_box.kmat" << "";
    QTest::newRow("texture folder loses its trailing slashes")
        << "txtTextureDir" << "textures//" << "textureDir" << "textures" << "";
    QTest::newRow("only slashes are ignored") << "txtkmatPath" << "///" << "kmatPath" << "materials/mat_old.kmat" << "";
    QTest::newRow("backslashes stay") << "txtTextureDir" << "\\tex\\" << "textureDir" << "\\tex\\" << "";
    // Here storedKey names the setting that must change; an empty storedKey, as in the rows for
    // ignored input, means that both stored paths keep their old values.
    QTest::newRow("Turok 2 Folder is stored without trailing slashes")
        << "txtT2Dir" << "C:/Mod/" << "outputDir" << "C:/Mod" << "OutputDir";
    QTest::newRow("an empty Turok 2 Folder is ignored") << "txtT2Dir" << "" << "outputDir" << "/old/mod" << "";
    QTest::newRow("a typed model keeps the kmat path")
        << "txtModelPath" << "/models/box.obj" << "modelPath" << "/models/box.obj" << "ImportPath";
}

// The line edit keeps what was typed; only the model path and the Turok 2 Folder are stored.
void TestImportDialog::typedPaths()
{
    QFETCH(QString, edit);
    QFETCH(QString, typed);
    QFETCH(QString, field);
    QFETCH(QString, expected);
    QFETCH(QString, storedKey);
    // Both settings get a known old value first, so that ignored input can be told from accepted
    // input. The stored old.fbx is also the source of materials/mat_old.kmat in the table.
    QSettings().setValue(QStringLiteral("OutputDir"), QStringLiteral("/old/mod"));
    QSettings().setValue(QStringLiteral("ImportPath"), QStringLiteral("/models/old.fbx"));
    ImportDialog dialog;
    auto* line = dialog.findChild<QLineEdit*>(edit);
    Type(line, typed);
    // Copies of the four members, letting a row name its field by text. The map has to be built
    // after Type, since it does not follow later changes.
    const QMap<QString, QString> fields{{"kmatPath", dialog.kmatPath},
                                        {"textureDir", dialog.textureDir},
                                        {"outputDir", dialog.outputDir},
                                        {"modelPath", dialog.modelPath}};
    QCOMPARE(fields.value(field), expected);
    // Trimming affects the member, not the display: after \"textures//\" the member is
    // \"textures\" while the edit still shows both slashes.
    QCOMPARE(line->text(), typed);
    // Both settings are compared in every row, so an edit that wrote the wrong key would be
    // noticed as well.
    QCOMPARE(QSettings().value(QStringLiteral("OutputDir")).toString(),
             storedKey == QLatin1String("OutputDir") ? expected : QStringLiteral("/old/mod"));
    QCOMPARE(QSettings().value(QStringLiteral("ImportPath")).toString(),
             storedKey == QLatin1String("ImportPath") ? expected : QStringLiteral("/models/old.fbx"));
    // Apart from the rows that edit it, the kmat path must not move. This matters most for a typed
    // model: browsing for one renames the kmat path, typing does not.
    if (field != QLatin1String("kmatPath"))
        QCOMPARE(dialog.kmatPath, QStringLiteral("materials/mat_old.kmat"));
}

void TestImportDialog::chosenPathsAreRelativeToTheTurok2Folder_data()
{
    QTest::addColumn<QString>("outputDir");
    QTest::addColumn<bool>("kmat"); // else the texture folder
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("expected"); // the old value when refused
    QTest::addColumn<bool>("refused");
    // The values in place before the choice: the default texture folder, and the kmat name that
    // follows from the stored model crate.fbx.
    const QString oldTextures = QStringLiteral("textures");
    const QString oldKmat = QStringLiteral("materials/mat_crate.kmat");
    QTest::newRow("texture subfolder") << "/mods/t2" << false << "/mods/t2/textures/props" << "textures/props" << false;
    // Choosing the Turok 2 Folder itself is accepted and gives an empty relative path, not an
    // error.
    QTest::newRow("the folder itself") << "/mods/t2" << false << "/mods/t2" << "" << false;
    QTest::newRow("a folder with a trailing slash") << "/mods/t2/" << false << "/mods/t2/tex/" << "tex" << false;
    // The path is resolved before it is compared, so a/../tex becomes tex instead of being stored
    // with its detour.
    QTest::newRow("a path through ..") << "/mods/t2" << false << "/mods/t2/a/../tex" << "tex" << false;
    QTest::newRow("kmat file") << "/mods/t2" << true << "/mods/t2/materials/mat_box.kmat" << "materials/mat_box.kmat"
                               << false;
    QTest::newRow("outside") << "/mods/t2" << false << "/other/textures" << oldTextures << true;
    QTest::newRow("above") << "/mods/t2" << true << "/mods/mat_box.kmat" << oldKmat << true;
    // /mods/t2b begins with the text /mods/t2 but is a sibling folder. Comparing prefixes without
    // the separating slash would let it through.
    QTest::newRow("a folder whose name starts alike") << "/mods/t2" << false << "/mods/t2b/textures" << oldTextures
                                                      << true;
    // The folder's text occurs here but not at the start, so searching for it anywhere in the
    // path, or cutting it out, would be wrong.
    QTest::newRow("the folder's text in the middle") << "/mods/t2" << true << "/backup/mods/t2/mat.kmat" << oldKmat
                                                     << true;
    // An empty folder is a prefix of every path, so this case has to be refused explicitly.
    QTest::newRow("no Turok 2 Folder") << "" << false << "/anywhere/textures" << oldTextures << true;
}

void TestImportDialog::chosenPathsAreRelativeToTheTurok2Folder()
{
    QFETCH(QString, outputDir);
    QFETCH(bool, kmat);
    QFETCH(QString, chosen);
    QFETCH(QString, expected);
    QFETCH(bool, refused);
    QSettings().setValue(QStringLiteral("ImportPath"), QStringLiteral("/models/crate.fbx"));
    ImportDialog dialog;
    // Set on the member directly, after construction, so the row does not depend on what OutputDir
    // holds in the settings.
    dialog.outputDir = outputDir;
    // Answers are queued in the order of the questions: the chooser first, then the error box. The
    // second is queued for refused rows alone, since an unused answer would fail cleanup.
    answers_->QueueFile(chosen);
    if (refused)
        answers_->QueueMessage(QMessageBox::Ok);
    if (kmat)
        dialog.ui->btnkmatPathBrowse->click();
    else
        dialog.ui->btnTextureDirBrowse->click();
    QCOMPARE(kmat ? dialog.kmatPath : dialog.textureDir, expected);
    // After a refusal the edit shows the old value again, so what is displayed and what is used
    // stay equal.
    QCOMPARE((kmat ? dialog.ui->txtkmatPath : dialog.ui->txtTextureDir)->text(), expected);

    const ScriptedDialogs::Request& asked = answers_->requests().first();
    QCOMPARE(asked.file.mode, kmat ? dialogs::FileMode::Save : dialogs::FileMode::Directory);
    QCOMPARE(asked.title, kmat ? QStringLiteral("Save .kmat") : QStringLiteral("Texture Output Folder"));
    // The chooser opens at the value the field had before, which is the relative path and not a
    // full one.
    QCOMPARE(asked.file.directory, kmat ? QStringLiteral("materials/mat_crate.kmat") : QStringLiteral("textures"));
    if (kmat)
        QCOMPARE(asked.file.filter, QStringLiteral("Material (*.kmat)"));
    QCOMPARE(answers_->requests().size(), refused ? 2 : 1);
    if (refused) {
        // The texture folder and the kmat file share this message, so the title speaks of the kmat
        // path in both cases.
        QCOMPARE(answers_->requests().last().title, QStringLiteral("kmat Path Error"));
        QCOMPARE(answers_->requests().last().text, QStringLiteral("Path must be relative to Turok 2 Folder"));
    }
}

// The chosen file names the .kmat path (its complete base name keeps inner dots); a
// cancelled chooser changes nothing.
void TestImportDialog::browsingTheModelSetsTheKmatPath()
{
    QSettings().setValue(QStringLiteral("ImportPath"), QStringLiteral("/models/old.fbx"));
    ImportDialog dialog;
    // The chooser's caption contains the name of the target, so the target has to be set before
    // the button is clicked.
    dialog.SetTarget(0);
    answers_->QueueFile(QStringLiteral("/models/crate.tar.fbx"));
    dialog.ui->btnModelBrowse->click();
    QCOMPARE(dialog.modelPath, QStringLiteral("/models/crate.tar.fbx"));
    QCOMPARE(dialog.ui->txtModelPath->text(), dialog.modelPath);
    QCOMPARE(QSettings().value(QStringLiteral("ImportPath")).toString(), dialog.modelPath);
    QCOMPARE(dialog.kmatPath, QStringLiteral("materials/mat_crate.tar.kmat"));
    QCOMPARE(dialog.ui->txtkmatPath->text(), dialog.kmatPath);

    const dialogs::FileQuery& asked = answers_->requests().first().file;
    QCOMPARE(asked.mode, dialogs::FileMode::Open);
    QCOMPARE(asked.caption, QStringLiteral("Import Model to Skinned Mesh"));
    QCOMPARE(asked.directory, QStringLiteral("/models/old.fbx"));
    // Qt separates the entries of a filter string with two semicolons. The 44 entries are 43
    // formats plus the closing one for all files, which is also the one preselected.
    const QStringList entries = asked.filter.split(QStringLiteral(";;"));
    QCOMPARE(entries.size(), 44);
    QCOMPARE(entries.first(), QStringLiteral("Wavefront Object (*.obj)"));
    QVERIFY(entries.contains(QStringLiteral("glTF (*.gltf *.glb)")));
    QCOMPARE(entries.last(), QStringLiteral("All (*.*)"));
    QCOMPARE(asked.selectedFilter, QStringLiteral("All (*.*)"));

    // No answer is queued this time, which stands for a cancelled chooser. The request is counted
    // as unanswered below, while cleanup still finds nothing left over.
    dialog.ui->btnModelBrowse->click();
    QCOMPARE(dialog.modelPath, QStringLiteral("/models/crate.tar.fbx"));
    QCOMPARE(dialog.kmatPath, QStringLiteral("materials/mat_crate.tar.kmat"));
    QCOMPARE(answers_->unanswered(), 1);
}

void TestImportDialog::browsingTheTurok2Folder()
{
    QSettings().setValue(QStringLiteral("OutputDir"), QStringLiteral("/old/mod"));
    ImportDialog dialog;
    // Two slashes at the end check that trimming goes on until none is left.
    answers_->QueueFile(QStringLiteral("/new/mod//"));
    dialog.ui->btnT2DirBrowse->click();
    QCOMPARE(answers_->requests().first().title, QStringLiteral("Turok 2 Output Folder"));
    QCOMPARE(answers_->requests().first().file.directory, QStringLiteral("/old/mod"));
    QCOMPARE(dialog.outputDir, QStringLiteral("/new/mod"));
    QCOMPARE(dialog.ui->txtT2Dir->text(), QStringLiteral("/new/mod"));
    QCOMPARE(QSettings().value(QStringLiteral("OutputDir")).toString(), QStringLiteral("/new/mod"));
    // A second click without a queued answer acts as a cancel, and the folder chosen before must
    // survive it.
    dialog.ui->btnT2DirBrowse->click();
    QCOMPARE(dialog.outputDir, QStringLiteral("/new/mod"));
}

void TestImportDialog::outputFolderCheck_data()
{
    QTest::addColumn<QStringList>("folders"); // made inside the temporary Turok 2 Folder; "-": none
    QTest::addColumn<bool>("kmat");
    QTest::addColumn<bool>("textures");
    QTest::addColumn<QString>("message"); // %1 is the Turok 2 Folder
    QTest::newRow("all present") << QStringList{"materials", "textures"} << true << true << "";
    // The list holding just \"-\" makes the test point the dialog at a folder named gone that does
    // not exist. Neither output option is on, so the main folder is checked regardless of them.
    QTest::newRow("no Turok 2 Folder") << QStringList{"-"} << false << false << "Turok 2 Folder '%1/gone' doesn't exist.";
    // The message names the folder part of the kmat path, materials, without the file name.
    QTest::newRow("kmat folder missing") << QStringList{"textures"} << true << true
                                         << "Turok 2 Folder + kmat Path '%1/materials' doesn't exist.";
    // With kmat creation off its folder may be absent; the later row for textures does the same
    // for copying.
    QTest::newRow("kmat folder not needed") << QStringList{"textures"} << false << true << "";
    QTest::newRow("texture folder missing") << QStringList{"materials"} << true << true
                                            << "Turok 2 Folder + Texture Folder '%1/textures' doesn't exist.";
    QTest::newRow("texture folder not needed") << QStringList{"materials"} << true << false << "";
}

void TestImportDialog::outputFolderCheck()
{
    QFETCH(QStringList, folders);
    QFETCH(bool, kmat);
    QFETCH(bool, textures);
    QFETCH(QString, message);
    QTemporaryDir mod;
    const bool none = folders == QStringList{"-"};
    for (const QString& folder : none ? QStringList() : folders)
        QDir(mod.path()).mkpath(folder);
    ImportDialog dialog;
    // The members are overwritten after construction, so the check reads the row's values. The
    // texture folder is left at its default, textures, which is the name used in the table.
    dialog.outputDir = none ? mod.filePath(QStringLiteral("gone")) : mod.path();
    dialog.kmatPath = QStringLiteral("materials/mat_crate.kmat");
    dialog.createKMat = kmat;
    dialog.copyTextures = textures;
    // The temporary path differs on every run and is filled in here. Texts without a marker are
    // compared unchanged, because calling arg on them makes Qt print a warning.
    QCOMPARE(dialog.ValidatePaths(), message.contains(QLatin1String("%1")) ? message.arg(mod.path()) : message);
    // Counts what lies in the folder afterwards: the check must report missing folders, not create
    // them.
    QCOMPARE(QDir(mod.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(),
             none ? 0 : folders.size());
}

// Back returns to the start page and keeps the lists; Cancel and Finish end the dialog.
void TestImportDialog::pages()
{
    ImportDialog dialog;
    dialog.show();
    // Page 0 is the start page, 1 the one with Finish and 2 the one with the error list. The test
    // switches pages itself, so no import has to run.
    dialog.ui->stackedWidget->setCurrentIndex(2);
    dialog.ui->listErrors->addItem(QStringLiteral("an error"));
    dialog.ui->btnErrorBack->click();
    QCOMPARE(dialog.ui->stackedWidget->currentIndex(), 0);
    QCOMPARE(dialog.ui->listErrors->count(), 1);
    // Attached before the first click that ends the dialog, and kept for the second round, so the
    // counts below add up: one after Cancel, two after Finish.
    QSignalSpy finished(&dialog, &QDialog::finished);
    dialog.ui->btnCancel->click();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.first().first().toInt(), int(QDialog::Rejected));

    // The same dialog is shown again, since ending it hid it without destroying it.
    dialog.show();
    dialog.ui->stackedWidget->setCurrentIndex(1);
    dialog.ui->btnSuccess->click();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(finished.size(), 2);
}

void TestImportDialog::importActionOpensTheDialogOfTheShownTab_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("title"); // empty: no dialog
    QTest::newRow("skinned mesh tab") << 0 << "Import model to Skinned Mesh";
    QTest::newRow("static mesh tab") << 1 << "Import model to Static Mesh";
    // Tabs without a model to import into expect no dialog, which an empty title stands for.
    QTest::newRow("database tab") << 2 << "";
    QTest::newRow("communities tab") << 4 << "";
}

void TestImportDialog::importActionOpensTheDialogOfTheShownTab()
{
    QFETCH(int, tab);
    QFETCH(QString, title);
    MainWindow& window = Window();
    window.ui->tabWidget->setCurrentIndex(tab);
    // Each flag starts at the opposite of what is expected, so the final check also fails if the
    // callback below does not run.
    bool modal = false;
    bool helpButton = true;
    bool parented = true;
    if (!title.isEmpty()) {
        // The callback gets the open dialog and must end it, here through Cancel, and return its
        // result. It captures locals by reference, which is valid because it runs while the action
        // is being triggered in this function.
        answers_->QueueDialog([&](QDialog& dialog) {
            modal = dialog.isModal();
            helpButton = dialog.windowFlags().testFlag(Qt::WindowContextHelpButtonHint);
            parented = dialog.parent() != nullptr;
            static_cast<ImportDialog&>(dialog).ui->btnCancel->click();
            return dialog.result();
        });
    }
    // The dialog is opened and ended within this call, so the recorded requests can be checked
    // right after it.
    window.ui->actionImport->trigger();
    // For a tab without a dialog nothing was queued, and the empty list proves that nothing was
    // asked either.
    QCOMPARE(answers_->titles(), title.isEmpty() ? QStringList() : QStringList{title});
    if (!title.isEmpty()) {
        QCOMPARE(answers_->requests().first().dialogClass, QStringLiteral("ImportDialog"));
        QVERIFY(modal && !helpButton && !parented);
    }
    // The main window outlives this row, so its first tab is shown again for whatever uses the
    // window next.
    window.ui->tabWidget->setCurrentIndex(0);
}

VT_CONSOLE_TEST_MAIN(TestImportDialog)
#include "tst_importdialog.moc"
