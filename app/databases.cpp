// The six ID databases: reading them into their tables, the look-ups that answer the
// spin boxes' "What ... is this?" menu, and keeping the tables read-only.

#include "app/console.h"
#include "app/dbwidgetitem.h"
#include "app/form/ui_mainwindow.h"
#include "app/dialogs.h"
#include "app/mainwindow.h"

#include <QDebug>
#include <QDoubleSpinBox>
#include <QFile>
#include <QHeaderView>
#include <QMenu>
#include <QSpinBox>
#include <QTableWidget>
#include <QTextStream>

#include <cmath>

DBWidgetItem::DBWidgetItem(const QString& id)
    : QTableWidgetItem(id)
{
    setTextAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    setData(Qt::UserRole, id.toInt());
    setData(DatabaseTextRole, id);
}

bool DBWidgetItem::operator<(const QTableWidgetItem& other) const
{
    return data(Qt::UserRole).toInt() < other.data(Qt::UserRole).toInt();
}

namespace {

struct DatabaseEntry
{
    QString id;
    QString description;
};

// The first word is the id; every further word is appended after one space, so the
// description begins with a space, runs of blanks become one and a line that ends in
// blanks ends in one space.
DatabaseEntry ParseDatabaseLine(QString line)
{
    DatabaseEntry entry;
    QTextStream words(&line, QIODevice::ReadOnly);
    words >> entry.id;
    while (!words.atEnd()) {
        QString word;
        words >> word;
        entry.description += QLatin1Char(' ') + word;
    }
    return entry;
}

QString IdText(const QTableWidget* table, int row)
{
    const QTableWidgetItem* item = table->item(row, 0);
    return item ? item->text() : QString();
}

QString DescriptionText(const QTableWidget* table, int row)
{
    const QTableWidgetItem* item = table->item(row, 1);
    return item ? item->text() : QString();
}

} // namespace

void MainWindow::ReadDatabaseFile(const QString& path, QTableWidget* table)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        gConsole->Error(QStringLiteral("Unable to read database file at %1").arg(path));
        return;
    }
    // Sorting stays off while rows are added: with it on, the first cell of a row
    // would move the row before its description is put in.
    const bool sorting = table->isSortingEnabled();
    table->setSortingEnabled(false);
    QTextStream stream(&file);
    while (!stream.atEnd()) {
        const DatabaseEntry entry = ParseDatabaseLine(stream.readLine());
        AddDBRow(table, entry.id, entry.description);
    }
    table->setSortingEnabled(sorting);
}

void MainWindow::LoadDatabases()
{
    const struct
    {
        const char* path;
        QTableWidget* table;
    } databases[] = {{":/databases/actors.txt", ui->actorsTable},    {":/databases/sounds.txt", ui->soundsTable},
                     {":/databases/animations.txt", ui->animTable}, {":/databases/voices.txt", ui->voicesTable},
                     {":/databases/particles.txt", ui->particlesTable}, {":/databases/impacts.txt", ui->impactTable}};
    for (const auto& database : databases)
        ReadDatabaseFile(QLatin1String(database.path), database.table);
}

QList<QTableWidget*> MainWindow::DatabaseTables() const
{
    return {ui->actorsTable, ui->animTable, ui->soundsTable, ui->particlesTable, ui->voicesTable, ui->impactTable};
}

void MainWindow::StyleDatabaseTables()
{
    const QList<QTableWidget*> tables = DatabaseTables();
    for (QTableWidget* table : tables)
        table->setStyleSheet(QStringLiteral("QHeaderView::section { background-color:#c0c0c0 }"));
    for (QTableWidget* table : tables)
        table->horizontalHeader()->setVisible(true);
    // Connected only now, so that filling the tables ran neither slot.
    ConnectDatabaseTables();
}

void MainWindow::AddDBRow(QTableWidget* table, const QString& id, const QString& description)
{
    const bool sorting = table->isSortingEnabled();
    table->setSortingEnabled(false);
    const int row = table->rowCount();
    table->insertRow(row);
    auto* descriptionItem = new QTableWidgetItem(description);
    descriptionItem->setData(DatabaseTextRole, description);
    table->setItem(row, 0, new DBWidgetItem(id));
    table->setItem(row, 1, descriptionItem);
    table->setSortingEnabled(sorting);
}

QString MainWindow::DescribeID(QTableWidget* table, const QString& id)
{
    for (int row = 0; row < table->rowCount(); ++row) {
        if (IdText(table, row) == id)
            return id + QStringLiteral(": ") + DescriptionText(table, row);
    }
    return id + QStringLiteral(": N/A");
}

QString MainWindow::DescribeIDAll(QTableWidget* table, const QString& id)
{
    QString list;
    for (int row = 0; row < table->rowCount(); ++row) {
        if (IdText(table, row) == id)
            list += QStringLiteral("%1,").arg(DescriptionText(table, row));
    }
    if (list.isEmpty())
        return id + QStringLiteral(": N/A");
    list.chop(1);
    return QStringLiteral("%1: %2").arg(id, list);
}

QString MainWindow::FindDBDescription(QTableWidget* table, const QString& id)
{
    for (int row = 0; row < table->rowCount(); ++row) {
        if (IdText(table, row) == id)
            return DescriptionText(table, row);
    }
    return {};
}

QString MainWindow::DamageDescription(float value)
{
    const float damage = value * 0.00390625f;
    return QStringLiteral("%1 is %2 damage (Value is divided by 256)\n\nHead (x10): %3\nNeck (x5): "
                          "%4\nBody (x1): %2\nArms and Legs(x0.5): %5\nHands and Feet(x0.25): %6")
        .arg(double(value))
        .arg(double(damage))
        .arg(double(damage * 10.0f))
        .arg(double(damage * 5.0f))
        .arg(double(damage * 0.5f))
        .arg(double(damage * 0.25f));
}

bool MainWindow::CaptureContextValue(QObject* source)
{
    // The box's value, not its text: the text carries the locale's separators and any
    // prefix or suffix, which a plain number conversion cannot read.
    if (auto* box = qobject_cast<QSpinBox*>(source)) {
        contextId = box->value();
        contextValue = float(box->value());
        return true;
    }
    if (auto* box = qobject_cast<QDoubleSpinBox*>(source)) {
        contextValue = float(box->value());
        contextId = qint32(std::floor(box->value()));
        return true;
    }
    qDebug() << "QObject is not a spinbox or DoubleSpinbox "
             << (source ? source->metaObject()->className() : "null");
    return false;
}

void MainWindow::OnSpinBoxContextMenu(QPoint pos)
{
    QObject* source = sender();
    auto* widget = qobject_cast<QWidget*>(source);
    const QPoint at = widget ? widget->mapToGlobal(pos) : pos;
    ui->actionActorDesc->setEnabled(CaptureContextValue(source));
    describeMenu->exec(at);
}

void MainWindow::on_actionActorDesc_triggered()
{
    ShowLookup(QStringLiteral("Actor"), DescribeID(ui->actorsTable, QString::number(contextId)));
}

void MainWindow::on_actionSoundDesc_triggered()
{
    ShowLookup(QStringLiteral("Sound"), DescribeIDAll(ui->soundsTable, QString::number(contextId)));
}

void MainWindow::on_actionAnimDesc_triggered()
{
    ShowLookup(QStringLiteral("Animation"), DescribeID(ui->animTable, QString::number(contextId)));
}

void MainWindow::on_actionVoiceDesc_triggered()
{
    ShowLookup(QStringLiteral("Voice"), DescribeID(ui->voicesTable, QString::number(contextId)));
}

void MainWindow::on_actionParticleDesc_triggered()
{
    ShowLookup(QStringLiteral("Particle"), DescribeID(ui->particlesTable, QString::number(contextId)));
}

void MainWindow::on_actionImpactDesc_triggered()
{
    ShowLookup(QStringLiteral("Impact Types"), DescribeID(ui->impactTable, QString::number(contextId)));
}

void MainWindow::on_actionDamageDesc_triggered()
{
    ShowLookup(QStringLiteral("Actual Damage"), DamageDescription(contextValue));
}

void MainWindow::ShowLookup(const QString& title, const QString& text)
{
    dialogs::Message box;
    box.parent = this;
    box.title = title;
    box.text = text;
    dialogs::Show(box);
}

void MainWindow::OnDBItemEntered()
{
    auto* table = qobject_cast<QTableWidget*>(sender());
    if (table && table->currentItem())
        dbCellText = table->currentItem()->text();
}

void MainWindow::OnDBItemChanged(QTableWidgetItem* item)
{
    // Each cell gets back the text it was filled with: text remembered from another
    // cell (of this or another table) must never be written into it.
    if (!item)
        return;
    const QVariant own = item->data(DatabaseTextRole);
    if (own.isValid() && item->text() != own.toString())
        item->setText(own.toString());
}
