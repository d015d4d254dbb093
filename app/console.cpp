/*
 * Writes typed lines to the form's console list and reads back those of the current batch. Info,
 * Warning and Error raise their count and pass the line to AddLine, which stores the type in the
 * item; LinesOfType later filters on that type from startRow on. The counts rise even if the form
 * is gone and the line is dropped.
 */
#include "app/console.h"

#include "app/form/ui_mainwindow.h"
#include "app/mainwindow.h"

namespace {

QListWidget* ConsoleList()
{
    return gUi ? gUi->consoleList : nullptr;
}

QIcon LineIcon(int type)
{
    // Indexed by LineType, so the order must follow that enum: WarningLine is 1 and gives
    // warning.png.
    static const char* const paths[] = {
        ":/Images/Icons/error.png",
        ":/Images/Icons/warning.png",
        ":/Images/Icons/info.png",
    };
    return QIcon(QString::fromLatin1(paths[type]));
}

} // namespace

ConsoleWidgetItem::ConsoleWidgetItem(const QIcon& icon, const QString& text) : QListWidgetItem(icon, text, nullptr, 0)
{
}

bool ConsoleWidgetItem::operator<(const QListWidgetItem& other) const
{
    // In ascending order errors come first, then warnings, then information.
    return data(Qt::UserRole).toInt() < other.data(Qt::UserRole).toInt();
}

Console::Console() : startRow(0), infoCount(0), errorCount(0), warningCount(0) {}

void Console::Info(const QString& text)
{
    ++infoCount;
    AddLine(text, LineIcon(InfoLine), InfoLine);
}

void Console::Warning(const QString& text)
{
    ++warningCount;
    AddLine(text, LineIcon(WarningLine), WarningLine);
}

void Console::Error(const QString& text)
{
    ++errorCount;
    AddLine(text, LineIcon(ErrorLine), ErrorLine);
}

void Console::AddLine(const QString& text, const QIcon& icon, int type)
{
    QListWidget* list = ConsoleList();
    if (!list)
        return;
    auto* item = new ConsoleWidgetItem(icon, text);
    item->setData(Qt::UserRole, type);
    list->insertItem(list->count(), item);
}

int Console::BeginSession()
{
    QListWidget* list = ConsoleList();
    // With 40 lines in the list the batch starts at row 40, so Errors() skips rows 0 to 39.
    startRow = list ? list->count() : 0;
    infoCount = 0;
    errorCount = 0;
    warningCount = 0;
    return startRow;
}

QStringList Console::LinesOfType(int type) const
{
    QStringList texts;
    QListWidget* list = ConsoleList();
    if (!list)
        return texts;
    for (int row = startRow; row < list->count(); ++row) {
        const QListWidgetItem* item = list->item(row);
        if (item->data(Qt::UserRole).toInt() == type)
            texts.append(item->text());
    }
    return texts;
}

QStringList Console::Errors() const
{
    return LinesOfType(ErrorLine);
}

QStringList Console::Warnings() const
{
    return LinesOfType(WarningLine);
}

QStringList Console::Infos() const
{
    return LinesOfType(InfoLine);
}

bool Console::HasErrors() const
{
    return errorCount > 0;
}

void Console::Clear()
{
    // Without this reset, a start row of 40 would hide the first 40 lines written after the clear.
    startRow = 0;
    infoCount = 0;
    errorCount = 0;
    warningCount = 0;
    if (QListWidget* list = ConsoleList())
        list->clear();
}
