// Tab 2, "Database": one inner tab per ID database, each a two-column table that the
// window fills at start. The form leaves the tables empty with their header hidden.

#include "app/form/form_build.h"
#include "app/form/ui_mainwindow.h"

namespace Ui::form {

namespace {

// Ties a page to its layout and table so that the build loop and the text loop walk the same list.
// A new database needs a row here and three members in MainWindow.
struct DatabasePage
{
    Member<QWidget> page;
    Member<QGridLayout> layout;
    Member<QTableWidget> table;
    const char* tabText;
    // setSpacing already covers both directions, so pages with true and with false end up with the
    // same gap of 6.
    bool setsHorizontalSpacing; // only the first page's layout states it
};

// The row order is the order of the inner tabs. QT_TRANSLATE_NOOP merely marks the titles for the
// translation tools; the lookup happens in RetranslateDatabaseTab.
const DatabasePage kDatabasePages[] = {
    {VT_MEMBER(tabDBParticles), VT_MEMBER(gridLayout_3), VT_MEMBER(particlesTable), QT_TRANSLATE_NOOP("MainWindow", "Particles"), true},
    {VT_MEMBER(tabDBSounds), VT_MEMBER(gridLayout_22), VT_MEMBER(soundsTable), QT_TRANSLATE_NOOP("MainWindow", "Sounds"), false},
    {VT_MEMBER(tabDBActors), VT_MEMBER(gridLayout_18), VT_MEMBER(actorsTable), QT_TRANSLATE_NOOP("MainWindow", "Actors"), false},
    {VT_MEMBER(tabDBVoices), VT_MEMBER(gridLayout_24), VT_MEMBER(voicesTable), QT_TRANSLATE_NOOP("MainWindow", "Voices"), false},
    {VT_MEMBER(tabDBAnimations), VT_MEMBER(gridLayout_23), VT_MEMBER(animTable), QT_TRANSLATE_NOOP("MainWindow", "Animations"), false},
    {VT_MEMBER(tabDBImpacts), VT_MEMBER(gridLayout_25), VT_MEMBER(impactTable), QT_TRANSLATE_NOOP("MainWindow", "Impact Types"), false},
};

void SetUpTable(QTableWidget* table)
{
    // The columns must exist before the header items are set, because the table ignores items for
    // a column outside its range.
    table->setColumnCount(2);
    // The table takes ownership of both items. RetranslateDatabaseTab fetches them back and writes
    // to them unchecked, so they have to be created here even though they have no text yet.
    table->setHorizontalHeaderItem(0, new QTableWidgetItem());
    table->setHorizontalHeaderItem(1, new QTableWidgetItem());
    table->setEnabled(true);
    table->setFrameShape(QFrame::NoFrame);
    table->setAlternatingRowColors(true);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setSelectionBehavior(QAbstractItemView::SelectItems);
    table->setShowGrid(true);
    // With sorting on, QTableWidget may move a row as soon as an item is set in the sorted column,
    // which matters to code that fills rows cell by cell.
    table->setSortingEnabled(true);
    table->setWordWrap(true);
    table->setCornerButtonEnabled(true);
    QHeaderView* header = table->horizontalHeader();
    header->setVisible(false); // the window shows it again once it has styled it
    header->setCascadingSectionResizes(true);
    header->setDefaultSectionSize(64);
    header->setProperty("showSortIndicator", QVariant(true));
    // The second column takes up the remaining width, so the default of 64 shows in the first.
    header->setStretchLastSection(true);
    table->verticalHeader()->setVisible(false);
}

} // namespace

// Expects ui.tabWidget to exist and to hold tabs 0 and 1 already, since addTab appends and this
// tab has to become number 2.
void SetupDatabaseTab(MainWindow& ui)
{
    VT_NEW(tabDatabase, nullptr);
    VT_NEW(gridLayout_16, ui.tabDatabase);
    ui.gridLayout_16->setSpacing(6);
    ui.gridLayout_16->setContentsMargins(0, 0, 0, 0);
    VT_NEW(tabWidget_2, ui.tabDatabase);
    for (const DatabasePage& row : kDatabasePages) {
        // The page starts without a parent; addTab below hands it to the inner tab widget, which
        // then owns it together with its layout and table.
        QWidget* page = Create(ui, row.page, nullptr);
        QGridLayout* layout = Create(ui, row.layout, page);
        layout->setSpacing(6);
        if (row.setsHorizontalSpacing)
            layout->setHorizontalSpacing(6);
        layout->setContentsMargins(0, 0, 0, 0);
        QTableWidget* table = Create(ui, row.table, page);
        SetUpTable(table);
        layout->addWidget(table, 0, 0, 1, 1);
        ui.tabWidget_2->addTab(page, QString());
    }
    ui.gridLayout_16->addWidget(ui.tabWidget_2, 0, 0, 1, 1);
    ui.tabWidget->addTab(ui.tabDatabase, QString());
}

void RetranslateDatabaseTab(MainWindow& ui)
{
    for (const DatabasePage& row : kDatabasePages) {
        QTableWidget* table = ui.*row.table.pointer;
        table->horizontalHeaderItem(0)->setText(Tr("ID"));
        table->horizontalHeaderItem(1)->setText(Tr("Description"));
        QWidget* page = ui.*row.page.pointer;
        // Finds the tab by its page, so the titles stay right even if the tabs are put in another
        // order.
        ui.tabWidget_2->setTabText(ui.tabWidget_2->indexOf(page), Tr(row.tabText));
    }
    ui.tabWidget->setTabText(ui.tabWidget->indexOf(ui.tabDatabase), Tr("Database"));
}

} // namespace Ui::form
