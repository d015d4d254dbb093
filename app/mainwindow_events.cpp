// Window events: the size and position the window had while not maximized, kept
// between runs, and the close that ends the program once no unsaved work is left.

#include "app/mainwindow.h"

#include <QCloseEvent>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QSettings>

namespace {
constexpr Qt::WindowStates kSizeStates = Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;
}

void MainWindow::RestoreWindowGeometry(QSettings& settings)
{
    if (settings.contains(QStringLiteral("MainWindowSize")))
        resize(settings.value(QStringLiteral("MainWindowSize")).toSize());
    if (settings.contains(QStringLiteral("MainWindowPos")))
        move(settings.value(QStringLiteral("MainWindowPos")).toPoint());
    if (settings.value(QStringLiteral("MainWindowMaximized")).toBool())
        showMaximized();
}

void MainWindow::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    // The window's own position, frame included, is what move() takes back at the
    // next start; the event's position leaves the frame out for some moves and not for
    // others, which would walk the window across the screen from run to run.
    if (!isMaximized()) {
        prevPos = normalPos;
        normalPos = pos();
    }
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    if (!isMaximized()) {
        prevSize = event->oldSize();
        normalSize = event->size();
    }
}

void MainWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    const auto oldState = static_cast<QWindowStateChangeEvent*>(event)->oldState();
    if ((oldState & kSizeStates) != 0 || (windowState() & kSizeStates) != Qt::WindowMaximized)
        return;
    // The geometry the window had just before it maximized, as Qt recorded it. Where Qt
    // has none, a move or resize that arrived while maximizing (before the window
    // reported itself maximized) is taken back instead. Taking back alone goes wrong
    // where the window system reports the state first (it drops the last real resize)
    // and for a window maximized before it was ever shown (no size was seen yet, and
    // -1 x -1 would be stored).
    const QRect normal = normalGeometry();
    if (normal.isValid()) {
        normalSize = normal.size();
        normalPos = normal.topLeft() - (geometry().topLeft() - pos());
    } else {
        normalSize = prevSize;
        normalPos = prevPos;
    }
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // Every unsaved document is offered for saving first; one that stays keeps the
    // window open.
    if (!MaybeSaveAll()) {
        event->ignore();
        return;
    }
    QSettings settings;
    settings.setValue(QStringLiteral("MainWindowMaximized"), isMaximized());
    settings.setValue(QStringLiteral("MainWindowSize"), normalSize);
    settings.setValue(QStringLiteral("MainWindowPos"), normalPos);
    event->accept();
}
