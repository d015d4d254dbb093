// The ID databases: reading lines into tables, the look-up texts, numeric sorting,
// read-only cells and the values the spin-box menu captures.

#include "app/dbwidgetitem.h"
#include "app/form/ui_mainwindow.h"
#include "app/mainwindow.h"
#include "scripteddialogs.h"
#include "testsupport.h"

#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QSpinBox>
#include <QTableWidget>
#include <QtTest>

namespace {

// One database as the game ships them: CR LF line ends, the last line without one,
// blanks doubled or left at the end, ids out of order and repeated.
const QByteArray kDatabase = "12 Big  Red Thing\r\n"
                             "10 B\r\n"
                             "-1 None\r\n"
                             "   7 Seven  \r\n"
                             "2 Two\r\n"
                             "10 A\r\n"
                             "3\r\n"
                             "\r\n"
                             "5 Ends In A Space ";

QStringList ColumnTexts(const QTableWidget& table, int column)
{
    QStringList texts;
    for (int row = 0; row < table.rowCount(); ++row)
        texts << (table.item(row, column) ? table.item(row, column)->text() : QStringLiteral("<none>"));
    return texts;
}

} // namespace

// Checks the way from a database file to the text in a message box, with a new window, new
// settings and a new directory for each test. The table tests read small files into tables of
// their own and ask MainWindow's static look-ups about them. The context value tests check what is
// captured from a spin box, and lookupSlotsShowTheirBoxes() joins both ends using the tables in
// the window's form.
class TestDatabases : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void lookups_data();
    void lookups();
    void rowsKeepTheirOwnDescriptionWithSortingOn();
    void sortsIdsAsNumbers();
    void describeFollowsTheCurrentRowOrder();
    void missingFileLeavesTheTableEmpty();
    void editedCellGetsItsOwnTextBack();
    void contextValueComesFromTheBoxValue_data();
    void contextValueComesFromTheBoxValue();
    void contextValueKeptForOtherSenders();
    void damageText_data();
    void damageText();
    void lookupSlotsShowTheirBoxes_data();
    void lookupSlotsShowTheirBoxes();

private:
    void FillTable(QTableWidget& table, const QByteArray& content);

    std::unique_ptr<vt::test::TemporarySettings> settings_;
    std::unique_ptr<MainWindow> window_;
    std::unique_ptr<QTemporaryDir> dir_;
};

void TestDatabases::init()
{
    settings_ = std::make_unique<vt::test::TemporarySettings>();
    window_ = std::make_unique<MainWindow>();
    dir_ = std::make_unique<QTemporaryDir>();
}

void TestDatabases::cleanup()
{
    window_.reset();
    settings_.reset();
    dir_.reset();
}

// Writes the content to a file and has the window read it into the table. The path is the same on
// each call, so filling a second table replaces the file the first one was read from.
void TestDatabases::FillTable(QTableWidget& table, const QByteArray& content)
{
    const QString path = dir_->filePath(QStringLiteral("database.txt"));
    // On failure this leaves only FillTable(): the calling test is marked as failed but still runs
    // on.
    QVERIFY(vt::test::WriteAll(path, content));
    table.setColumnCount(2);
    // Sorting is on before the rows arrive, which is the hard case: a sorted QTableWidget may move
    // a row as soon as one of its cells is set.
    table.setSortingEnabled(true);
    window_->ReadDatabaseFile(path, &table);
}

// A description keeps one blank in front, so a look-up text has two blanks after the colon: one
// from the format and one from the description.
void TestDatabases::lookups_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("all");

    QTest::newRow("blanks between words become one") << "12" << "12:  Big Red Thing" << "12:  Big Red Thing";
    QTest::newRow("unknown id") << "77" << "77: N/A" << "77: N/A";
    QTest::newRow("negative id") << "-1" << "-1:  None" << "-1:  None";
    // The blanks before the id are dropped, and the two at the end of the line shrink to one,
    // which stays.
    QTest::newRow("leading and trailing blanks") << "7" << "7:  Seven " << "7:  Seven ";
    QTest::newRow("line ending in a space") << "5" << "5:  Ends In A Space " << "5:  Ends In A Space ";
    QTest::newRow("id without description") << "3" << "3: " << "3: ";
    QTest::newRow("empty line is an empty id") << "" << ": " << ": ";
}

void TestDatabases::lookups()
{
    QFETCH(QString, id);
    QFETCH(QString, first);
    QFETCH(QString, all);
    QTableWidget table;
    FillTable(table, kDatabase);
    // One row for each line: both lines with id 10 count, and so does the blank one.
    QCOMPARE(table.rowCount(), 9);
    QCOMPARE(MainWindow::DescribeID(&table, id), first);
    QCOMPARE(MainWindow::DescribeIDAll(&table, id), all);
    // Cuts the bare description out of the look-up text by dropping the id, the colon and one
    // blank. For id 12, mid(4) of "12:  Big Red Thing" leaves " Big Red Thing" with its own
    // leading blank. For an unknown id the description is empty, because "N/A" belongs to the
    // look-up text only.
    const QString description = first.endsWith(QLatin1String(": N/A")) ? QString() : first.mid(id.size() + 2);
    QCOMPARE(MainWindow::FindDBDescription(&table, id), description);
}

void TestDatabases::rowsKeepTheirOwnDescriptionWithSortingOn()
{
    QTableWidget table;
    FillTable(table, "10 Ten\r\n2 Two\r\n-1 Minus One\r\n30 Thirty\r\n4 Four");
    QVERIFY(table.isSortingEnabled());
    // Keyed by id, since the test is about pairs and not about row order: a row that moved between
    // setting its two cells would leave a description beside the wrong id.
    const QHash<QString, QString> expected{{"10", " Ten"}, {"2", " Two"}, {"-1", " Minus One"},
                                           {"30", " Thirty"}, {"4", " Four"}};
    QCOMPARE(table.rowCount(), expected.size());
    for (int row = 0; row < table.rowCount(); ++row)
        QCOMPARE(table.item(row, 1)->text(), expected.value(table.item(row, 0)->text()));
    // Rows added one by one to a sorted table pair up too.
    MainWindow::AddDBRow(&table, QStringLiteral("1"), QStringLiteral(" One"));
    QCOMPARE(MainWindow::DescribeID(&table, QStringLiteral("1")), QStringLiteral("1:  One"));
    // Adding a row must not disturb the pairs that were there before.
    QCOMPARE(MainWindow::DescribeID(&table, QStringLiteral("30")), QStringLiteral("30:  Thirty"));
}

void TestDatabases::sortsIdsAsNumbers()
{
    QTableWidget table;
    FillTable(table, "10 Ten\r\n2 Two\r\n-1 Minus One\r\nabc Not A Number");
    table.sortItems(0, Qt::AscendingOrder);
    // An id that is no number sorts as 0, so "abc" lands between -1 and 2. Sorted as text, "10"
    // would come before "2" and "abc" would be last.
    QCOMPARE(ColumnTexts(table, 0), (QStringList{"-1", "abc", "2", "10"}));
    QCOMPARE(table.item(1, 0)->data(Qt::UserRole).toInt(), 0);
    QCOMPARE(table.item(0, 0)->textAlignment(), int(Qt::AlignHCenter | Qt::AlignVCenter));
}

// Id 10 occurs twice in the sample, with B before A in the file. Sorting by description changes
// which row is on top, and the look-ups go by the rows as they now stand: DescribeID() gives the
// first match, DescribeIDAll() the matches in row order.
void TestDatabases::describeFollowsTheCurrentRowOrder()
{
    QTableWidget table;
    FillTable(table, kDatabase);
    table.sortItems(1, Qt::AscendingOrder);
    QCOMPARE(MainWindow::DescribeID(&table, QStringLiteral("10")), QStringLiteral("10:  A"));
    QCOMPARE(MainWindow::DescribeIDAll(&table, QStringLiteral("10")), QStringLiteral("10:  A, B"));
    table.sortItems(1, Qt::DescendingOrder);
    QCOMPARE(MainWindow::DescribeID(&table, QStringLiteral("10")), QStringLiteral("10:  B"));
    QCOMPARE(MainWindow::DescribeIDAll(&table, QStringLiteral("10")), QStringLiteral("10:  B, A"));
}

void TestDatabases::missingFileLeavesTheTableEmpty()
{
    // FillTable() would create a file, so this table gets its two columns here.
    QTableWidget table(0, 2);
    window_->ReadDatabaseFile(dir_->filePath(QStringLiteral("absent.txt")), &table);
    QCOMPARE(table.rowCount(), 0);
    QCOMPARE(MainWindow::DescribeID(&table, QStringLiteral("1")), QStringLiteral("1: N/A"));
}

void TestDatabases::editedCellGetsItsOwnTextBack()
{
    QTableWidget first;
    QTableWidget second;
    FillTable(first, "1 One\r\n2 Two");
    FillTable(second, "3 Three\r\n4 Four");
    // Connected only after filling, so that cells set while reading do not reach
    // OnDBItemChanged(). Both tables share the slots of one window, and with them its single
    // dbCellText.
    for (QTableWidget* table : {&first, &second}) {
        connect(table, SIGNAL(itemChanged(QTableWidgetItem*)), window_.get(), SLOT(OnDBItemChanged(QTableWidgetItem*)));
        connect(table, SIGNAL(itemSelectionChanged()), window_.get(), SLOT(OnDBItemEntered()));
    }
    // The last selection was a cell of the other table: its text must not travel.
    first.setCurrentCell(0, 1);
    // Confirms that the selection slot ran and that the window now remembers a text from the first
    // table, the one that must not turn up in the second.
    QCOMPARE(window_->dbCellText, first.item(0, 1)->text());
    QTableWidgetItem* description = second.item(1, 1);
    const QString own = description->text();
    // The signal is delivered directly, since table and window live in the same thread, so the old
    // text is back before setText() returns.
    description->setText(QStringLiteral("changed"));
    QCOMPARE(description->text(), own);
    QTableWidgetItem* id = second.item(0, 0);
    // The test holds on to the item and not to its row: in a sorted table a changed id can move
    // the row, but the pointer stays good.
    id->setText(QStringLiteral("99"));
    QCOMPARE(id->text(), QStringLiteral("3"));
    QCOMPARE(MainWindow::DescribeID(&second, QStringLiteral("3")), QStringLiteral("3:  Three"));
    QCOMPARE(first.item(0, 1)->text(), QStringLiteral(" One"));
}

void TestDatabases::contextValueComesFromTheBoxValue_data()
{
    QTest::addColumn<bool>("isDouble");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<int>("expectedId");
    QTest::addColumn<float>("expectedValue");
    QTest::addColumn<bool>("textIsNumber");

    QTest::newRow("int") << false << 42.0 << QString() << 42 << 42.0f << true;
    // With German grouping the box shows "1.234", which does not parse as a whole number.
    QTest::newRow("int with group separator") << false << 1234.0 << QString() << 1234 << 1234.0f << false;
    QTest::newRow("int with suffix") << false << 7.0 << QStringLiteral(" hp") << 7 << 7.0f << false;
    QTest::newRow("double rounds down") << true << 3.75 << QString() << 3 << 3.75f << false;
    // Rounding goes down and not towards zero: -0.5 gives -1, where a plain cast to int would give
    // 0.
    QTest::newRow("negative double rounds down") << true << -0.5 << QString() << -1 << -0.5f << false;
    QTest::newRow("whole double") << true << 12.0 << QString() << 12 << 12.0f << false;
}

void TestDatabases::contextValueComesFromTheBoxValue()
{
    QFETCH(bool, isDouble);
    QFETCH(double, value);
    QFETCH(QString, suffix);
    QFETCH(int, expectedId);
    QFETCH(float, expectedValue);
    QFETCH(bool, textIsNumber);
    // A locale that groups thousands and writes a decimal comma: the shown text is no
    // plain number.
    const QLocale german(QLocale::German, QLocale::Germany);
    QSpinBox spin;
    QDoubleSpinBox doubleSpin;
    // Both boxes are set up below, but only the one chosen here is read.
    QAbstractSpinBox* box = isDouble ? static_cast<QAbstractSpinBox*>(&doubleSpin) : &spin;
    box->setLocale(german);
    box->setGroupSeparatorShown(true);
    // The range has to come before the value: a new QSpinBox ends at 99 and would clamp 1234.
    spin.setRange(0, 65535);
    spin.setSuffix(suffix);
    spin.setValue(int(value));
    doubleSpin.setRange(-1000000, 1000000);
    doubleSpin.setDecimals(6);
    doubleSpin.setValue(value);
    bool converts = false;
    if (isDouble)
        box->text().toFloat(&converts);
    else
        box->text().toInt(&converts);
    // Confirms the premise of the row. Where the shown text is no number, the expected result can
    // come only from the box's value.
    QCOMPARE(converts, textIsNumber);
    QVERIFY(window_->CaptureContextValue(box));
    QCOMPARE(window_->contextId, expectedId);
    QCOMPARE(window_->contextValue, expectedValue);
}

// For a widget that is no spin box, and for null, the capture returns false and leaves the earlier
// values alone. Values other than zero are set first, so that a reset would be noticed.
void TestDatabases::contextValueKeptForOtherSenders()
{
    window_->contextId = 5;
    window_->contextValue = 5.5f;
    QLineEdit edit;
    QVERIFY(!window_->CaptureContextValue(&edit));
    QVERIFY(!window_->CaptureContextValue(nullptr));
    QCOMPARE(window_->contextId, 5);
    QCOMPARE(window_->contextValue, 5.5f);
}

void TestDatabases::damageText_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("text");
    // Builds the expected text from numbers written out by hand. %2 stands twice, because the body
    // takes the plain damage, so six arguments fill seven places.
    const auto text = [](const char* value, const char* damage, const char* head, const char* neck,
                         const char* limbs, const char* extremities) {
        return QStringLiteral("%1 is %2 damage (Value is divided by 256)\n\nHead (x10): %3\nNeck (x5): %4\n"
                              "Body (x1): %2\nArms and Legs(x0.5): %5\nHands and Feet(x0.25): %6")
            .arg(QLatin1String(value), QLatin1String(damage), QLatin1String(head), QLatin1String(neck),
                 QLatin1String(limbs), QLatin1String(extremities));
    };
    // 2560 / 256 = 10, then 10 times, 5 times, half and a quarter of that.
    QTest::newRow("whole numbers") << 2560.0f << text("2560", "10", "100", "50", "5", "2.5");
    // Every number is exact in binary; only six significant digits are shown.
    QTest::newRow("six significant digits")
        << 1234.5f << text("1234.5", "4.82227", "48.2227", "24.1113", "2.41113", "1.20557");
    // 30000000 / 256 = 117187.5, shown with six digits as 117188. Ten times that is 1171875, which
    // has seven digits before the point and so switches to the exponent form.
    QTest::newRow("exponent beyond six digits")
        << 30000000.0f << text("3e+07", "117188", "1.17188e+06", "585938", "58593.8", "29296.9");
    // Qt's general format: a last digit of exactly half rounds away from zero.
    QTest::newRow("negative, halves rounded away from zero")
        << -100.0f << text("-100", "-0.390625", "-3.90625", "-1.95313", "-0.195313", "-0.0976563");
}

void TestDatabases::damageText()
{
    QFETCH(float, value);
    QFETCH(QString, text);
    QCOMPARE(MainWindow::DamageDescription(value), text);
}

void TestDatabases::lookupSlotsShowTheirBoxes_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    // The test gives every table id 10 twice, with descriptions naming the table: a slot
    // that reads the wrong table, or finds one row where it should find all, shows
    // another text.
    QTest::newRow("particle") << "actionParticleDesc" << "Particle" << "10:  particles first";
    // Sounds alone list every row with the id; the other five tables answer with the first.
    QTest::newRow("sound") << "actionSoundDesc" << "Sound" << "10:  sounds first, sounds second";
    QTest::newRow("actor") << "actionActorDesc" << "Actor" << "10:  actors first";
    QTest::newRow("voice") << "actionVoiceDesc" << "Voice" << "10:  voices first";
    QTest::newRow("animation") << "actionAnimDesc" << "Animation" << "10:  animations first";
    QTest::newRow("impact type") << "actionImpactDesc" << "Impact Types" << "10:  impacts first";
    // Damage is worked out from contextValue and needs no table. damageText() checks the wording,
    // so the same function can supply the expected text here.
    QTest::newRow("damage") << "actionDamageDesc" << "Actual Damage" << MainWindow::DamageDescription(2560.0f);
}

void TestDatabases::lookupSlotsShowTheirBoxes()
{
    QFETCH(QString, action);
    QFETCH(QString, title);
    QFETCH(QString, text);
    Ui::MainWindow* ui = window_->ui;
    const QVector<QPair<QTableWidget*, QString>> tables{
        {ui->particlesTable, "particles"}, {ui->soundsTable, "sounds"}, {ui->actorsTable, "actors"},
        {ui->voicesTable, "voices"},       {ui->animTable, "animations"}, {ui->impactTable, "impacts"}};
    for (const auto& [table, name] : tables) {
        MainWindow::AddDBRow(table, QStringLiteral("10"), QStringLiteral(" %1 first").arg(name));
        MainWindow::AddDBRow(table, QStringLiteral("10"), QStringLiteral(" %1 second").arg(name));
    }
    // Stands in for opening the menu on a spin box. The two values differ on purpose: a slot that
    // used the wrong one would show another text.
    window_->contextId = 10;
    window_->contextValue = 2560.0f;
    // Actions are found by object name, as the data rows hold text; a name that does not exist
    // gives null and stops the test at the next line.
    QAction* trigger = window_->findChild<QAction*>(action);
    QVERIFY(trigger);
    // Has to exist before the action is triggered, so that the request for a message box ends up
    // in its list.
    vt::test::ScriptedDialogs boxes;
    trigger->trigger();
    // Exactly one request: a slot connected twice would leave two.
    QCOMPARE(boxes.requests().size(), 1);
    const dialogs::Message& box = boxes.requests().first().message;
    QCOMPARE(box.title, title);
    QCOMPARE(box.text, text);
    QCOMPARE(box.parent, static_cast<QWidget*>(window_.get()));
    QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(box.icon, QMessageBox::NoIcon);
}

QTEST_MAIN(TestDatabases)
#include "tst_databases.moc"
