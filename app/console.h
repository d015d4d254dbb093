#pragma once
// The program's log for the user: error, warning and information lines in the console
// dock's list, counted per batch. A batch runs from BeginSession (or Clear) to the
// next; the list keeps every line written since the last Clear.

#include <QIcon>
#include <QListWidgetItem>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// A console line; its type (0 error, 1 warning, 2 information) sits under Qt::UserRole.
class ConsoleWidgetItem : public QListWidgetItem
{
public:
    ConsoleWidgetItem(const QIcon& icon, const QString& text);
    bool operator<(const QListWidgetItem& other) const override;
};

class Console
{
public:
    enum LineType { ErrorLine = 0, WarningLine = 1, InfoLine = 2 };

    Console();

    void Info(const QString& text);
    void Warning(const QString& text);
    void Error(const QString& text);
    // Appends one line to the form's console list; does nothing once the form is gone.
    static void AddLine(const QString& text, const QIcon& icon, int type);

    // Starts a new batch at the end of the list and returns that row.
    int BeginSession();
    QStringList Errors() const;
    QStringList Warnings() const;
    QStringList Infos() const;
    bool HasErrors() const;
    void Clear();

    qint32 startRow;
    qint32 infoCount;
    qint32 errorCount;
    qint32 warningCount;

private:
    QStringList LinesOfType(int type) const;
};
