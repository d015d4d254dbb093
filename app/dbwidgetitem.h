#pragma once
// The id cell of a database table: shows the id as read and sorts by its number, so
// that -1, 2 and 10 come in that order and not as text.

#include <QTableWidgetItem>

// Every database cell keeps the text it was filled with under this role, so an edit
// can be undone with the cell's own text.
constexpr int DatabaseTextRole = Qt::UserRole + 1;

class DBWidgetItem : public QTableWidgetItem
{
public:
    explicit DBWidgetItem(const QString& id);
    QTableWidgetItem* clone() const override { return new DBWidgetItem(*this); }
    bool operator<(const QTableWidgetItem& other) const override;
};
