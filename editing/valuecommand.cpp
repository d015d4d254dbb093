// What the value commands share at run time: the focused box kept quiet, the debug
// line of a record that is gone, and the page and selection left to the end of a stack
// operation.

#include "editing/valuecommand.h"

#include "app/form/ui_mainwindow.h"
#include "app/form/vttreeview.h"
#include "app/mainwindow.h"

#include <QApplication>
#include <QDebug>
#include <QStackedWidget>
#include <QStringList>
#include <QTreeWidget>

#include <vector>

namespace editing {

namespace {

struct PendingShow
{
    const void* field;
    std::function<void()> show;
};

// What the commands of the running stack operation left for its end.
struct Pending
{
    std::vector<PendingShow> shows;
    const Place* place = nullptr;
    At at;
};

Pending& ThePending()
{
    static Pending pending;
    return pending;
}

QTreeWidget* TreeOf(Tree tree)
{
    switch (tree) {
    case Tree::Skinned: return gUi->treeWidget;
    case Tree::Animation: return gUi->animTreeWidget;
    case Tree::Static: return gUi->staticTreeWidget;
    }
    return nullptr;
}

bool OnPropertyPage(const QWidget* widget)
{
    return widget && gUi
        && (gUi->stackedWidget->isAncestorOf(widget) || gUi->staticStackedWidget->isAncestorOf(widget));
}

} // namespace

CommandScope::CommandScope()
{
    QWidget* focused = QApplication::focusWidget();
    if (!OnPropertyPage(focused))
        return;
    focused_ = focused;
    wasBlocked_ = focused->blockSignals(true);
}

CommandScope::~CommandScope()
{
    if (focused_)
        focused_->blockSignals(wasBlocked_);
}

void ReportMissing(const char* text, const Place& place, const At& at)
{
    const int indexes[3] = {at.a, at.b, at.c};
    QStringList named;
    for (int i = 0; i < 3 && place.indexNames[i]; ++i)
        named << QStringLiteral("%1 %2").arg(QLatin1String(place.indexNames[i])).arg(indexes[i]);
    qDebug().noquote() << QStringLiteral("%1: there is no %2; nothing changed")
                              .arg(QLatin1String(text), named.join(QStringLiteral(", ")));
}

void DeferShow(const void* field, std::function<void()> show)
{
    std::vector<PendingShow>& shows = ThePending().shows;
    // A macro changes one field over and over: its entry is the last.
    if (!shows.empty() && shows.back().field == field) {
        shows.back().show = std::move(show);
        return;
    }
    for (auto it = shows.begin(); it != shows.end(); ++it) {
        if (it->field == field) {
            shows.erase(it);
            break;
        }
    }
    shows.push_back({field, std::move(show)});
}

void DeferSelect(const Place& place, const At& at)
{
    Pending& pending = ThePending();
    pending.place = &place;
    pending.at = at;
}

void ShowCommandResults()
{
    Pending& pending = ThePending();
    if (pending.shows.empty() && !pending.place)
        return;
    std::vector<PendingShow> shows;
    shows.swap(pending.shows);
    const Place* place = std::exchange(pending.place, nullptr);
    if (!gUi || !gMainWindow)
        return;
    const CommandScope scope;
    for (const PendingShow& shown : shows)
        shown.show();
    if (place)
        gMainWindow->SelectItemByPath(TreeOf(place->tree), place->path(pending.at));
}

} // namespace editing
