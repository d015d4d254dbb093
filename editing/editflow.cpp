// What every edit handler shares: the trees' shown records, the comparison of a box
// with the value it was filled with, the macro over the selection, and the focus a box
// gives up once its edit is finished.

#include "editing/editflow.h"

#include "app/form/vttreeview.h"

#include <QTreeWidget>
#include <QUndoStack>

#include <cmath>

namespace editing {

namespace {

vt::pages::RecordIndexes IndexesInSkinnedTree(QTreeWidgetItem* item, const Ui::MainWindow& ui)
{
    return vt::pages::IndexesOfItemIn(item, ui.treeWidget);
}

vt::pages::RecordIndexes IndexesInAnimationTree(QTreeWidgetItem* item, const Ui::MainWindow& ui)
{
    return vt::pages::IndexesOfItemIn(item, ui.animTreeWidget);
}

// Works from the item's position alone. A null item, or one of another tree, gives type 0, which
// matches no record kind.
vt::pages::RecordIndexes IndexesInStaticTree(QTreeWidgetItem* item, const Ui::MainWindow& ui)
{
    if (!item || item->treeWidget() != ui.staticTreeWidget)
        return {};
    // Climbs from the item to its top-level ancestor, prepending each position, so the path reads
    // from the root down.
    QVector<int> path;
    for (QTreeWidgetItem* at = item; at; at = at->parent())
        path.prepend(at->parent() ? at->parent()->indexOfChild(at) : ui.staticTreeWidget->indexOfTopLevelItem(at));
    if (path.size() == 3 && path[1] == 0)
        return {ItemStaticSurface, path[2], 0, 0};
    // For example, {0, 0, 3, 0, 2} is triangle index 2 of surface 3.
    if (path.size() == 5 && path[1] == 0 && path[3] == 0)
        return {ItemStaticTriangleIndex, path[2], path[4], 0};
    if (path.size() == 3 && path[1] == 1)
        return {ItemStaticVertex, path[2], 0, 0};
    return {};
}

} // namespace

const Side kSkinnedSide{[](const MainWindow& window) { return window.currentSkinnedItem; }, IndexesInSkinnedTree,
                        &MainWindow::skinnedUndoStack};
const Side kAnimationSide{[](const MainWindow& window) { return window.currentAnimItem; }, IndexesInAnimationTree,
                          &MainWindow::animUndoStack};
// Asks the tree itself for its current item, which may be null; IndexesInStaticTree accepts that.
const Side kStaticSide{[](const MainWindow& window) { return window.ui->staticTreeWidget->currentItem(); },
                       IndexesInStaticTree, &MainWindow::staticUndoStack};

bool LeftAsFilled(const QDoubleSpinBox& box)
{
    // A box with no recorded fill value counts as touched, so the comparison with the stored value
    // decides alone.
    const QVariant filled = vt::pages::FilledValue(&box);
    if (!filled.isValid())
        return false;
    const double value = box.value();
    // NaN is unequal even to itself, so two NaNs need their own test to count as untouched.
    return value == filled.toDouble() || (std::isnan(value) && std::isnan(filled.toDouble()));
}

bool LeftAsFilled(const QSpinBox& box)
{
    const QVariant filled = vt::pages::FilledValue(&box);
    return filled.isValid() && box.value() == filled.toInt();
}

// Writes the indexes only on success; on false the caller's copy keeps what it held.
bool ShownIndexes(const MainWindow& window, const Side& side, int itemType, At& at)
{
    const vt::pages::RecordIndexes shown = side.indexesOf(side.shown(window), *window.ui);
    if (shown.type != itemType)
        return false;
    at = {shown.a, shown.b, shown.c};
    return true;
}

void PushOverSelection(MainWindow& window, const Side& side, int itemType, const char* macro,
                       const std::function<UC_Base*(const At&)>& make)
{
    QUndoStack* stack = window.*side.stack;
    QTreeWidgetItem* shown = side.shown(window);
    if (!shown)
        return;
    // The commands' redo leaves the selection and the shown item as they are meanwhile.
    window.editing = true;
    // The macro opens late because even an empty one would stay on the stack as an undo entry and
    // discard the commands waiting to be redone.
    bool opened = false;
    // The shown item only leads to its tree here; the selection decides which records are edited.
    const QList<QTreeWidgetItem*> selected = shown->treeWidget()->selectedItems();
    for (QTreeWidgetItem* item : selected) {
        const vt::pages::RecordIndexes indexes = side.indexesOf(item, *window.ui);
        if (indexes.type != itemType)
            continue;
        // Called just before each push, so it reads the document as the earlier commands of this
        // macro left it.
        UC_Base* command = make({indexes.a, indexes.b, indexes.c});
        if (!command)
            continue;
        if (!opened) {
            stack->beginMacro(QString::fromLatin1(macro));
            opened = true;
        }
        // The stack takes ownership and runs redo at once; the command must not be used after
        // this.
        stack->push(command);
    }
    if (opened)
        stack->endMacro();
    // Any new exit from the loop has to pass here and through endMacro, or the flag stays set and
    // the macro stays open.
    window.editing = false;
}

} // namespace editing

// Relies on sender(), so it acts only when run as a slot by a widget's signal; a direct call finds
// no sender and does nothing.
void MainWindow::LoseWidgetFocus()
{
    if (auto* widget = qobject_cast<QWidget*>(sender()))
        widget->clearFocus();
}
