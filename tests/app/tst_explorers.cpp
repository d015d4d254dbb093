// The three folder explorers over real folders: what they list and how, their headers,
// "Change Folder", the "Load On Select" and "Sync Folder" toggles, and which clicks
// load a file.

#include "app/form/ui_mainwindow.h"
#include "app/form/vttreeview.h"
#include "app/mainwindow.h"
#include "scripteddialogs.h"
#include "testsupport.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTreeWidget>
#include <QtTest>

namespace {

using vt::test::ScriptedDialogs;

// Makes each entry under root: "a/b.anim" a file (empty: its name is all that counts
// here), "a/" an empty folder, "l.anim->t.anim" a symbolic link to t.anim.
void MakeEntries(const QString& root, const QStringList& entries)
{
    // A failed QVERIFY in here marks the test as failed but returns from this helper only; the
    // calling test carries on.
    for (const QString& entry : entries) {
        if (entry.contains(QLatin1String("->"))) {
            const QStringList link = entry.split(QStringLiteral("->"));
            // QFile::link() takes the target first and the link's name second, so the halves are
            // swapped: "l->t" splits into link[0] = "l" and link[1] = "t".
            QVERIFY(QFile::link(root + QLatin1Char('/') + link[1], root + QLatin1Char('/') + link[0]));
            continue;
        }
        const QString path = root + QLatin1Char('/') + entry;
        // For "a/" the whole path is made, for "a/b.anim" just its parent "a". mkpath() also
        // succeeds on a folder that exists, so entries may share one.
        QVERIFY(QDir().mkpath(entry.endsWith(QLatin1Char('/')) ? path : QFileInfo(path).path()));
        if (!entry.endsWith(QLatin1Char('/')))
            QVERIFY(vt::test::WriteAll(path, QByteArray()));
    }
}

// One line per item in pre-order: two spaces per level, the text, "/" after a folder.
void ListItem(const QTreeWidgetItem* item, int depth, QStringList& lines)
{
    // A folder is told from a file by its empty path in UserRole, not by having children.
    const bool folder = item->data(0, Qt::UserRole).toString().isEmpty();
    // At depth 2 a folder "c" becomes four spaces and "c/"; the expected lists in the tests are
    // written in this form.
    lines << QString(depth * 2, QLatin1Char(' ')) + item->text(0) + (folder ? QStringLiteral("/") : QString());
    for (int c = 0; c < item->childCount(); ++c)
        ListItem(item->child(c), depth + 1, lines);
}

// Turns the whole tree into lines that can be compared in one go. The header is not part of it and
// is checked separately.
QStringList Listing(const QTreeWidget* tree)
{
    QStringList lines;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        ListItem(tree->topLevelItem(i), 0, lines);
    return lines;
}

// Searches all levels by the shown text, which has no suffix. Takes the first match, or gives null
// when there is none, so callers have to check.
QTreeWidgetItem* FindItem(QTreeWidget* tree, const QString& text)
{
    const QList<QTreeWidgetItem*> found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

} // namespace

// Tests share one pattern: write files and settings, call StartWindow(), then look at the trees,
// the settings and the recorded dialog requests. init() and cleanup() run around each data row
// too, so no row sees another's folder or window.
class TestExplorers : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void listing_data();
    void listing();
    void fileItemsCarryTheirPath();
    void eachExplorerItsKindAndFolderName();
    void emptySettingShowsNothing();
    void changeFolder_data();
    void changeFolder();
    void toggles_data();
    void toggles();
    void clicksThatLoad_data();
    void clicksThatLoad();

private:
    void StartWindow();
    // Looks the tree up by object name, which lets data rows name an explorer as a string.
    QTreeWidget* Explorer(const QString& name) const;
    // The "Failed to open" boxes seen so far: the files a load was tried on.
    QStringList TriedFiles() const;

    // Members are destroyed in reverse order, so the window goes before the things it was started
    // with, the same order cleanup() uses.
    std::unique_ptr<vt::test::TemporarySettings> settings_;
    std::unique_ptr<ScriptedDialogs> dialogs_;
    std::unique_ptr<QTemporaryDir> game_;
    std::unique_ptr<MainWindow> window_;
};

void TestExplorers::init()
{
    // Made before QSettings is first used below, so that it covers those writes as well.
    settings_ = std::make_unique<vt::test::TemporarySettings>();
    // In place before any window starts, so a box raised during start-up is recorded instead of
    // blocking the run.
    dialogs_ = std::make_unique<ScriptedDialogs>();
    game_ = std::make_unique<QTemporaryDir>();
    QSettings settings;
    settings.setValue(QStringLiteral("GamePath"), game_->path());
    settings.setValue(QStringLiteral("OutputDir"), game_->path());
}

void TestExplorers::cleanup()
{
    // The window goes first, while its settings, dialogs and folder still exist. Resetting game_
    // then deletes the temporary folder with its files.
    window_.reset();
    game_.reset();
    dialogs_.reset();
    settings_.reset();
}

void TestExplorers::StartWindow()
{
    // Not part of init(), because the window fills its explorers from the settings as it starts; a
    // test must have written its folders and keys by then.
    window_ = std::make_unique<MainWindow>();
}

QTreeWidget* TestExplorers::Explorer(const QString& name) const
{
    return window_->findChild<QTreeWidget*>(name);
}

QStringList TestExplorers::TriedFiles() const
{
    QStringList files;
    for (const ScriptedDialogs::Request& request : dialogs_->requests()) {
        // The path is whatever follows the first line break: "Failed to open\n/x/bad.anim" gives
        // "/x/bad.anim". Other requests are skipped here, so a test that wants no further boxes
        // has to check the total as well.
        if (request.title == QLatin1String("File error") && request.text.startsWith(QLatin1String("Failed to open\n")))
            files << request.text.section(QLatin1Char('\n'), 1);
    }
    return files;
}

void TestExplorers::listing_data()
{
    // "entries" is in the form MakeEntries() reads, "listed" in the form Listing() writes.
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QStringList>("listed");
    // The entries are given out of order, so the expected list comes about only by sorting: y
    // before z, then a before b.
    QTest::newRow("folders first, each group by name")
        << QStringList{"b.skinnedmesh", "a.skinnedmesh", "z/c.skinnedmesh", "y/d.skinnedmesh"}
        << QStringList{"y/", "  d", "z/", "  c", "a", "b"};
    // The rule holds for folders too: "models.old" is shown as "models", and "a.b.skinnedmesh" as
    // "a.b".
    QTest::newRow("names lose their last suffix only")
        << QStringList{"models.old/a.b.skinnedmesh"} << QStringList{"models/", "  a.b"};
    // "deep" does hold files, but none of this kind, so the whole chain down to "est" must vanish,
    // not just its last folder.
    QTest::newRow("folders with no file of the kind are left out, however deep")
        << QStringList{"deep/er/est/readme.txt", "deep/er/est/x.anim", "empty/", "keep/k.skinnedmesh"}
        << QStringList{"keep/", "  k"};
    // The suffix is matched without regard to case, while the name keeps the case it has on disk.
    QTest::newRow("suffix in any case") << QStringList{"X.SKINNEDMESH", "y.SkinnedMesh"} << QStringList{"X", "y"};
    // Only the last suffix counts, which rules out "m.skinnedmesh.bak". A file named just
    // "skinnedmesh" has no dot and so no suffix at all.
    QTest::newRow("other suffixes") << QStringList{"m.anim", "m.staticmesh", "m.skinnedmesh.bak", "skinnedmesh"}
                                    << QStringList{};
    // Following the links would add "l" and a folder "linked" with "v" in it; only the plain file
    // may remain.
    QTest::newRow("hidden entries and links left out")
        << QStringList{".h.skinnedmesh", ".hidden/v.skinnedmesh", "t.skinnedmesh", "l.skinnedmesh->t.skinnedmesh",
                       "linked->.hidden"}
        << QStringList{"t"};
    // Folder b comes before file e within "a", and d at depth 3 is indented by six spaces.
    QTest::newRow("nested") << QStringList{"a/b/c/d.skinnedmesh", "a/e.skinnedmesh"}
                            << QStringList{"a/", "  b/", "    c/", "      d", "  e"};
}

void TestExplorers::listing()
{
    QFETCH(QStringList, entries);
    QFETCH(QStringList, listed);
    MakeEntries(game_->path(), entries);
    QSettings().setValue(QStringLiteral("SkinnedMeshExplorePath"), game_->path());
    StartWindow();
    QCOMPARE(Listing(window_->ui->treeWidgetFolder), listed);
    // Filling the explorers must not raise a box of any kind.
    QCOMPARE(dialogs_->requests().size(), 0);
}

void TestExplorers::fileItemsCarryTheirPath()
{
    // Dots in the folder name and capitals in the suffix make the shown text differ from the real
    // path, which has to survive unchanged in the item's data.
    MakeEntries(game_->path(), {"models.old/A.B.SKINNEDMESH"});
    QSettings().setValue(QStringLiteral("SkinnedMeshExplorePath"), game_->path());
    StartWindow();
    const QTreeWidgetItem* folder = window_->ui->treeWidgetFolder->topLevelItem(0);
    // topLevelItem() gives null for an empty tree; stopping here keeps the lines below from using
    // it.
    QVERIFY(folder);
    QCOMPARE(folder->type(), 0);
    QCOMPARE(folder->columnCount(), 1);
    // ListItem() depends on this empty path to recognise a folder.
    QCOMPARE(folder->data(0, Qt::UserRole), QVariant(QString()));
    QCOMPARE(folder->child(0)->data(0, Qt::UserRole).toString(),
             game_->path() + QStringLiteral("/models.old/A.B.SKINNEDMESH"));
}

void TestExplorers::eachExplorerItsKindAndFolderName()
{
    // A subfolder with a known name is used because the header is checked against it. The header
    // keeps "chars.v2" whole, unlike folders inside the tree, which lose their last suffix.
    const QString folder = game_->path() + QStringLiteral("/chars.v2");
    MakeEntries(folder, {"a.skinnedmesh", "b.anim", "c.staticmesh"});
    // All three explorers look at one folder holding one file of each kind, so a tree that took
    // another kind would list more than its single letter.
    for (const char* key : {"SkinnedMeshExplorePath", "AnimationExplorePath", "StaticMeshExplorePath"})
        QSettings().setValue(QLatin1String(key), folder);
    StartWindow();
    const QPair<QTreeWidget*, QString> explorers[] = {{window_->ui->treeWidgetFolder, QStringLiteral("a")},
                                                      {window_->ui->animTreeWidgetFolder, QStringLiteral("b")},
                                                      {window_->ui->staticTreeWidgetFolder, QStringLiteral("c")}};
    for (const auto& [tree, listed] : explorers) {
        QCOMPARE(Listing(tree), QStringList(listed));
        QCOMPARE(tree->headerItem()->text(0), QStringLiteral("chars.v2"));
    }
}

void TestExplorers::emptySettingShowsNothing()
{
    // The working folder holds files of every kind; an unset folder lists none of them.
    const QString working = QDir::currentPath();
    // Qt reads an empty path as the working folder. Moving there gives a wrongly listed empty
    // setting something to show.
    QVERIFY(QDir::setCurrent(game_->path()));
    MakeEntries(game_->path(), {"a.skinnedmesh", "b.anim", "c.staticmesh"});
    StartWindow();
    // Restored before the checks, since a failing QCOMPARE leaves the function at once and would
    // keep the process in a folder that cleanup() deletes.
    QDir::setCurrent(working);
    for (QTreeWidget* tree : {static_cast<QTreeWidget*>(window_->ui->treeWidgetFolder),
                              static_cast<QTreeWidget*>(window_->ui->animTreeWidgetFolder),
                              window_->ui->staticTreeWidgetFolder}) {
        QCOMPARE(tree->topLevelItemCount(), 0);
        // "." is how QDir names the folder of an empty path.
        QCOMPARE(tree->headerItem()->text(0), QStringLiteral("."));
    }
}

void TestExplorers::changeFolder_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("explorer");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<bool>("chosen");
    // Adds two rows per kind, such as "animation chosen" and "animation cancelled", so the three
    // calls below make six.
    const auto rows = [](const char* kind, const char* action, const char* explorer, const char* key,
                         const char* caption, const char* suffix) {
        for (bool chosen : {true, false}) {
            QTest::addRow("%s %s", kind, chosen ? "chosen" : "cancelled")
                << action << explorer << key << caption << suffix << chosen;
        }
    };
    rows("skinned mesh", "actionSkinnedMeshChange_Folder", "treeWidgetFolder", "SkinnedMeshExplorePath",
         "Skinned Mesh Folder", "skinnedmesh");
    rows("animation", "actionAnimChange_Folder", "animTreeWidgetFolder", "AnimationExplorePath", "Animation Folder",
         "anim");
    rows("static mesh", "actionStaticMeshChange_Folder", "staticTreeWidgetFolder", "StaticMeshExplorePath",
         "Static Mesh Folder", "staticmesh");
}

void TestExplorers::changeFolder()
{
    QFETCH(QString, action);
    QFETCH(QString, explorer);
    QFETCH(QString, key);
    QFETCH(QString, caption);
    QFETCH(QString, suffix);
    QFETCH(bool, chosen);
    const QString before = game_->path() + QStringLiteral("/before");
    const QString after = game_->path() + QStringLiteral("/after");
    // The old file lies at the top and the new one in a subfolder, so the two listings, "old"
    // against "sub/" and "  new", cannot be mistaken for each other.
    MakeEntries(before, {QStringLiteral("old.") + suffix});
    MakeEntries(after, {QStringLiteral("sub/new.") + suffix});
    QSettings().setValue(key, before);
    StartWindow();
    // Load On Select is on and an item is current: rebuilding still loads nothing.
    QTreeWidget* tree = Explorer(explorer);
    // Making the item current may itself try a load of the empty file and raise a box, which is
    // why the requests are cleared right after.
    tree->setCurrentItem(tree->topLevelItem(0));
    dialogs_->clear();

    // Queued before the action, because trigger() runs the whole change before it returns. An
    // empty string stands for a cancelled choice.
    dialogs_->QueueFile(chosen ? after : QString());
    window_->findChild<QAction*>(action)->trigger();

    // Exactly one request, the folder choice itself: a load tried while the tree is rebuilt would
    // add a second one.
    QCOMPARE(dialogs_->requests().size(), 1);
    const ScriptedDialogs::Request& asked = dialogs_->requests().first();
    QCOMPARE(int(asked.file.mode), int(dialogs::FileMode::Directory));
    QCOMPARE(asked.file.caption, caption);
    // The chooser has to open in the folder now set, not in the one about to be picked.
    QCOMPARE(asked.file.directory, before);
    QCOMPARE(asked.file.parent, static_cast<QWidget*>(window_.get()));
    // After a cancel the setting, the list and the header all stay as they were.
    QCOMPARE(QSettings().value(key).toString(), chosen ? after : before);
    const QStringList listed = chosen ? QStringList{"sub/", "  new"} : QStringList{"old"};
    QCOMPARE(Listing(tree), listed);
    QCOMPARE(tree->headerItem()->text(0), chosen ? QStringLiteral("after") : QStringLiteral("before"));
}

void TestExplorers::toggles_data()
{
    // Action names and settings keys do not follow one pattern ("actionAnimQuickSelect" goes with
    // "AnimationQuickSelect"), so each row spells out both.
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("key");
    QTest::newRow("skinned mesh load on select") << "actionSkinnedMeshQuickSelect" << "SkinnedMeshQuickSelect";
    QTest::newRow("animation load on select") << "actionAnimQuickSelect" << "AnimationQuickSelect";
    QTest::newRow("static mesh load on select") << "actionStaticMeshQuickSelect" << "StaticMeshQuickSelect";
    QTest::newRow("sync folder") << "actionAnimSyncSkin" << "AnimationSyncSkin";
}

void TestExplorers::toggles()
{
    QFETCH(QString, action);
    QFETCH(QString, key);
    // The test writes none of these keys beforehand, so the window starts from its own defaults.
    StartWindow();
    auto* toggle = window_->findChild<QAction*>(action);
    QVERIFY(toggle && toggle->isCheckable());
    // Written as true at the first start, and checked from it.
    QVERIFY(toggle->isChecked());
    // Starts from checked, so three triggers give off, on, off. The stored value and the check
    // mark must agree after each one.
    for (bool expected : {false, true, false}) {
        toggle->trigger();
        QCOMPARE(QSettings().value(key).toBool(), expected);
        QCOMPARE(toggle->isChecked(), expected);
    }
    // Absent counts as off: the toggle turns it on.
    QSettings().remove(key);
    // The mark is cleared to match the removed key. setChecked() does not emit triggered(), so it
    // does not count as a user's click.
    toggle->setChecked(false);
    toggle->trigger();
    // With the key gone the trigger has to write it anew, and the value must be true.
    QCOMPARE(QSettings().value(key), QVariant(true));
}

void TestExplorers::clicksThatLoad_data()
{
    // "item" is the shown text without suffix, and "loads" is the number of tries expected from
    // the clicks.
    QTest::addColumn<QString>("explorer");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("loadOnSelect");
    QTest::addColumn<bool>("doubleClick");
    QTest::addColumn<int>("loads");
    const char* const skinned = "treeWidgetFolder";
    const char* const skinnedKey = "SkinnedMeshQuickSelect";
    QTest::newRow("double click on a file, load on select off") << skinned << skinnedKey << "bad" << false << true << 1;
    // Once on the selection the press makes and once on the double click.
    QTest::newRow("double click on an unselected file, load on select on")
        << skinned << skinnedKey << "bad" << true << true << 2;
    // The click selects the folder while load on select is on, yet neither the selection nor the
    // double click may try a load.
    QTest::newRow("double click on a folder") << skinned << skinnedKey << "folder" << true << true << 0;
    QTest::newRow("click on a file, load on select on") << skinned << skinnedKey << "bad" << true << false << 1;
    // Selecting alone does nothing when the setting is off; together with the row above, this
    // shows that the setting decides.
    QTest::newRow("click on a file, load on select off") << skinned << skinnedKey << "bad" << false << false << 0;
    // The other two explorers get the two basic cases: a double click with the setting off and a
    // single click with it on, one load each.
    QTest::newRow("animation double click") << "animTreeWidgetFolder" << "AnimationQuickSelect" << "bad" << false
                                            << true << 1;
    QTest::newRow("animation click") << "animTreeWidgetFolder" << "AnimationQuickSelect" << "bad" << true << false
                                     << 1;
    QTest::newRow("static mesh double click") << "staticTreeWidgetFolder" << "StaticMeshQuickSelect" << "bad" << false
                                              << true << 1;
    QTest::newRow("static mesh click") << "staticTreeWidgetFolder" << "StaticMeshQuickSelect" << "bad" << true
                                       << false << 1;
}

void TestExplorers::clicksThatLoad()
{
    QFETCH(QString, explorer);
    QFETCH(QString, key);
    QFETCH(QString, item);
    QFETCH(bool, loadOnSelect);
    QFETCH(bool, doubleClick);
    QFETCH(int, loads);
    // Files of no content: every load that is tried ends in "Failed to open".
    MakeEntries(game_->path(), {"folder/inner.skinnedmesh", "folder/inner.anim", "folder/inner.staticmesh",
                                "bad.skinnedmesh", "bad.anim", "bad.staticmesh"});
    for (const char* setting : {"SkinnedMeshExplorePath", "AnimationExplorePath", "StaticMeshExplorePath"})
        QSettings().setValue(QLatin1String(setting), game_->path());
    // Written before the window starts, because the toggle takes its state from the setting at
    // that point.
    QSettings().setValue(key, loadOnSelect);
    StartWindow();
    QTreeWidget* tree = Explorer(explorer);
    // The static mesh tree sits on the second tab, the other two on the first. The tree has to be
    // on the visible page to be laid out and clicked.
    window_->ui->tabWidget->setCurrentIndex(tree == window_->ui->staticTreeWidgetFolder ? 1 : 0);
    window_->resize(1280, 800);
    window_->show();
    // Item positions are asked for below, and they depend on the window being shown and laid out
    // at its size.
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    // Where the offscreen platform has a display, the viewports get real GL contexts.
    vt::test::KeepGraphicsDriversLoaded();
    // Drops requests made while starting and showing the window, so the counts below belong to the
    // clicks alone.
    dialogs_->clear();

    QTreeWidgetItem* target = FindItem(tree, item);
    QVERIFY(target);
    // visualItemRect() is in viewport coordinates, which is why the clicks go to tree->viewport()
    // and not to the tree.
    const QPoint centre = tree->visualItemRect(target).center();
    // A double click as the window system sends it: a click, then the second press.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, centre);
    if (doubleClick)
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, centre);

    // The same path is expected once per load: two loads of "bad" give its path twice, and a
    // folder with zero loads gives an empty list.
    QStringList tried;
    for (int i = 0; i < loads; ++i)
        tried << target->data(0, Qt::UserRole).toString();
    QCOMPARE(TriedFiles(), tried);
    // TriedFiles() passes over other boxes, so the total is compared as well to catch an
    // unexpected one.
    QCOMPARE(dialogs_->requests().size(), loads);
}

// Creates the QApplication that widgets need and runs the test slots.
QTEST_MAIN(TestExplorers)
#include "tst_explorers.moc"
