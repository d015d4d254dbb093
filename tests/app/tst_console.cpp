// The console log over the dock's list: lines with their types and icons, the counts
// and collected texts of a batch, clearing, and silence once the window is gone.

#include "app/console.h"
#include "app/form/ui_mainwindow.h"
#include "app/mainwindow.h"
#include "testsupport.h"

#include <QtTest>
#include <QtWidgets>

#include <memory>

// Checks the console log through a real MainWindow: lines go in through a Console and are read
// back from the window's consoleList. init() builds fresh settings and a fresh window before each
// test and cleanup() takes them down, so one test's rows do not reach the next. The batch test
// plays short scripts on the global gConsole and compares texts, counts, start row and line total
// with its data row. Two tests make a Console of their own, which works on the same list.
class TestConsole : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startsAtZero();
    void batches_data();
    void batches();
    void linesCarryTypeAndIcon();
    void clearActionEmptiesTheList();
    void writesNothingOnceTheWindowIsGone();

private:
    std::unique_ptr<vt::test::TemporarySettings> settings_;
    std::unique_ptr<MainWindow> window_;
    // Goes through window_ on each call, so it must not be used once window_ has been reset.
    QListWidget* list() const { return window_->ui->consoleList; }
};

void TestConsole::init()
{
    settings_ = std::make_unique<vt::test::TemporarySettings>();
    window_ = std::make_unique<MainWindow>();
}

void TestConsole::cleanup()
{
    // The window goes first, while the temporary settings it was built under still exist.
    window_.reset();
    settings_.reset();
}

void TestConsole::startsAtZero()
{
    const Console console;
    QCOMPARE(console.startRow, 0);
    QCOMPARE(console.infoCount, 0);
    QCOMPARE(console.errorCount, 0);
    QCOMPARE(console.warningCount, 0);
    QCOMPARE(list()->count(), 0);
}

// Each step is a letter: E, W, I write an error, warning or information line (its text
// is the letter and its position in the script), B begins a batch, C clears.
void TestConsole::batches_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("errors");
    QTest::addColumn<QStringList>("warnings");
    QTest::addColumn<QStringList>("infos");
    QTest::addColumn<QVector<int>>("counts"); // info, error, warning
    QTest::addColumn<int>("startRow");
    QTest::addColumn<int>("lines");

    QTest::newRow("nothing yet") << "" << QStringList() << QStringList() << QStringList() << QVector<int>{0, 0, 0} << 0 << 0;
    QTest::newRow("mixed lines keep their order")
        << "EWIEW" << QStringList{"E0", "E3"} << QStringList{"W1", "W4"} << QStringList{"I2"}
        << QVector<int>{1, 2, 2} << 0 << 5;
    // The errors fill rows 0 to 2, so B moves the start row to 3 and drops them from texts and
    // counts. The warning is step 4, hence W4, and makes the fourth line.
    QTest::newRow("three errors, a batch, a warning")
        << "EEEBW" << QStringList() << QStringList{"W4"} << QStringList() << QVector<int>{0, 0, 1} << 3 << 4;
    QTest::newRow("right after a batch begins") << "EWIB" << QStringList() << QStringList() << QStringList()
                                                << QVector<int>{0, 0, 0} << 3 << 3;
    // C at step 4 removes three lines and takes the start row from 2 back to 0, leaving only E5
    // and I6. Positions count B and C as well.
    QTest::newRow("clear in a batch starts over at row 0")
        << "EEBWCEI" << QStringList{"E5"} << QStringList() << QStringList{"I6"} << QVector<int>{1, 1, 0} << 0 << 2;
    QTest::newRow("a second batch forgets the first")
        << "EBEBI" << QStringList() << QStringList() << QStringList{"I4"} << QVector<int>{1, 0, 0} << 2 << 3;
}

void TestConsole::batches()
{
    QFETCH(QString, script);
    QFETCH(QStringList, errors);
    QFETCH(QStringList, warnings);
    QFETCH(QStringList, infos);
    QFETCH(QVector<int>, counts);
    QFETCH(int, startRow);
    QFETCH(int, lines);

    Console& console = *gConsole;
    for (int i = 0; i < script.size(); ++i) {
        const QString text = script[i] + QString::number(i);
        switch (script[i].toLatin1()) {
        case 'E': console.Error(text); break;
        case 'W': console.Warning(text); break;
        case 'I': console.Info(text); break;
        // A batch starts at the row the next line will get, which is the present number of lines.
        case 'B': QCOMPARE(console.BeginSession(), list()->count()); break;
        case 'C': console.Clear(); break;
        }
    }
    QCOMPARE(console.Errors(), errors);
    QCOMPARE(console.Warnings(), warnings);
    QCOMPARE(console.Infos(), infos);
    // HasErrors() answers for the current batch: after EEEBW it is false, although three errors
    // are still listed.
    QCOMPARE(console.HasErrors(), !errors.isEmpty());
    // The outer parentheses keep the commas of the braced list from splitting the macro's
    // arguments.
    QCOMPARE((QVector<int>{console.infoCount, console.errorCount, console.warningCount}), counts);
    QCOMPARE(console.startRow, startRow);
    QCOMPARE(list()->count(), lines);
}

void TestConsole::linesCarryTypeAndIcon()
{
    gConsole->Error(QStringLiteral("bad"));
    gConsole->Warning(QStringLiteral("odd"));
    gConsole->Info(QStringLiteral("fine"));
    const struct
    {
        const char* text;
        int type;
        const char* icon;
    } expected[] = {
        {"bad", 0, ":/Images/Icons/error.png"},
        {"odd", 1, ":/Images/Icons/warning.png"},
        {"fine", 2, ":/Images/Icons/info.png"},
    };
    QCOMPARE(list()->count(), 3);
    for (int row = 0; row < 3; ++row) {
        QListWidgetItem* item = list()->item(row);
        QVERIFY(dynamic_cast<ConsoleWidgetItem*>(item));
        QCOMPARE(item->text(), QString::fromLatin1(expected[row].text));
        // The line's type is kept as item data; the item's own type() is 0 for all three lines and
        // cannot tell them apart.
        QCOMPARE(item->data(Qt::UserRole).toInt(), expected[row].type);
        QCOMPARE(item->type(), 0);
        // Icons cannot be compared directly, so both are drawn at 16 pixels and compared as
        // images.
        QCOMPARE(item->icon().pixmap(16).toImage(), QIcon(QString::fromLatin1(expected[row].icon)).pixmap(16).toImage());
        // Two null images are equal, so without this check a missing icon resource would pass.
        QVERIFY(!item->icon().pixmap(16).isNull());
    }
    // Items order by their type; the list itself stays unsorted.
    QVERIFY(*list()->item(0) < *list()->item(1));
    QVERIFY(!(*list()->item(2) < *list()->item(1)));
    QVERIFY(!list()->isSortingEnabled());
    QVERIFY(!window_->ui->consoleDockWidget->isVisible()); // writing does not show the dock
}

void TestConsole::clearActionEmptiesTheList()
{
    gConsole->Error(QStringLiteral("one"));
    // Moves the start row to 1, so that the clear has a start row to reset.
    gConsole->BeginSession();
    gConsole->Warning(QStringLiteral("two"));
    window_->ui->actionConsoleClear->trigger();
    QCOMPARE(list()->count(), 0);
    QCOMPARE(gConsole->startRow, 0);
    QCOMPARE(gConsole->warningCount, 0);
}

void TestConsole::writesNothingOnceTheWindowIsGone()
{
    Console console;
    console.Info(QStringLiteral("while the window lives"));
    QCOMPARE(list()->count(), 1);
    // From here on the list is deleted; each call below has to notice that and do nothing.
    window_.reset();
    console.Error(QStringLiteral("after"));
    console.Warning(QStringLiteral("after"));
    // AddLine() is static, so it has to find out without a Console object that there is no list.
    Console::AddLine(QStringLiteral("after"), QIcon(), 2);
    QCOMPARE(console.BeginSession(), 0);
    QCOMPARE(console.Errors(), QStringList());
    console.Clear();
}

QTEST_MAIN(TestConsole)
#include "tst_console.moc"
