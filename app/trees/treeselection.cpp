// Clicks and selections in the two trees of tab 0: they decide which of the two
// documents is active and which record's page shows.

#include "app/form/ui_mainwindow.h"
#include "app/form/vttreeview.h"
#include "app/mainwindow.h"

#include <QTreeWidget>

namespace {

// The item whose page the tree's selection asks for: its current item while that is
// selected, or none once nothing is current or selected. False when the selection
// leaves the page as it is (the current item was just deselected, say).
bool SelectedRecordItem(QTreeWidget* tree, QTreeWidgetItem*& shown)
{
    QTreeWidgetItem* current = tree->currentItem();
    if (current && current->isSelected()) {
        shown = current;
        return true;
    }
    if (!current && tree->selectedItems().isEmpty()) {
        shown = nullptr;
        return true;
    }
    return false;
}

} // namespace

void MainWindow::OnSkinnedItemClicked(QTreeWidgetItem*, int)
{
    if (!skinnedActive)
        FillSkinnedMeshProperties();
    SetSkinnedMeshActive(true);
    UpdateWindowTitle(skinnedPath);
}

void MainWindow::OnAnimItemClicked(QTreeWidgetItem*, int)
{
    if (skinnedActive)
        FillAnimProperties();
    SetSkinnedMeshActive(false);
    UpdateWindowTitle(animPath);
}

void MainWindow::on_treeWidget_itemSelectionChanged()
{
    SetSkinnedMeshActive(true);
    if (SelectedRecordItem(ui->treeWidget, currentSkinnedItem))
        FillSkinnedMeshProperties();
}

void MainWindow::OnAnimItemSelectionChanged()
{
    SetSkinnedMeshActive(false);
    if (SelectedRecordItem(ui->animTreeWidget, currentAnimItem))
        FillAnimProperties();
}
