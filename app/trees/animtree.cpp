// The animation tree: one item per block, named from the animations database, with its
// bone records, frames, translation and rotation tables with one key per frame, and key
// frame actions. Everything but the actions is left out while "HideAnimData" is on; the
// groups always show the full counts.

#include "app/form/ui_mainwindow.h"
#include "app/form/vttreeview.h"
#include "app/mainwindow.h"
#include "app/trees/treebuilding.h"
#include "documents/animfile.h"
#include "documents/skinnedmesh.h"

#include <QTreeWidget>

using namespace vt::trees;

namespace {

// A table group: one item per table, each holding one key item per frame.
QTreeWidgetItem* TableGroup(const char* name, int groupType, int tableType, int keyType, int a, int tables,
                            int frames, bool hidden)
{
    QTreeWidgetItem* group = NewIndexedItem(GroupText(name, tables), groupType, a);
    if (hidden)
        return group;
    return WithChildren(group, MakeItems(tables, [=](int t) {
                            QTreeWidgetItem* table = NewNumberedItem(t, tableType, a, t);
                            return WithChildren(table, MakeItems(frames, [=](int f) -> QTreeWidgetItem* {
                                                    return new RecordItem(f, RecordItem::FrameNumber, keyType, a, t, f);
                                                }));
                        }));
}

} // namespace

void MainWindow::BuildAnimTree(const QString& rootText)
{
    const bool hideAnimData = HideOption("HideAnimData");
    const AnimFile& animation = *gAnimFile;
    QTreeWidget* tree = ui->animTreeWidget;
    const BulkFill bulk(tree);
    currentAnimItem = nullptr;
    QTreeWidgetItem* root = StartTree(tree, rootText, [](QTreeWidgetItem* item) {
        SetItemIndexes(item, ItemAnimation, 0, 0, 0);
    });

    // Bone names only for records that stand for a bone of the mesh: a block may hold
    // more records than the block the match was decided on.
    const int namedBones = animation.IsCompatibleWith(*gSkinnedMesh) ? gSkinnedMesh->nodes.size() : 0;
    root->addChildren(MakeItems(animation.blocks.size(), [&](int a) {
        const AnimBlock& block = *animation.blocks[a];
        const QString id = QString::number(block.animID);
        QString label = FindDBDescription(ui->animTable, id);
        if (label.isEmpty())
            label = QStringLiteral("Anim %1").arg(id);
        QTreeWidgetItem* item = NewIndexedItem(label, ItemAnimBlock, a);

        QTreeWidgetItem* bones = NewIndexedItem(GroupText("Bones", block.nodes.size()), ItemAnimBones, a);
        QTreeWidgetItem* frames = NewIndexedItem(GroupText("Frames", block.frames.size()), ItemFrames, a);
        if (!hideAnimData) {
            bones->addChildren(MakeItems(block.nodes.size(), [&](int n) {
                const QString name = n < namedBones ? QStringLiteral(": %1").arg(gSkinnedMesh->BoneName(n)) : QString();
                return NewIndexedItem(QString::number(n) + name, ItemAnimBone, a, n);
            }));
            frames->addChildren(MakeItems(block.frames.size(), [a](int f) {
                return NewNumberedItem(f, ItemFrame, a, f);
            }));
        }
        const int frameCount = block.frames.size();
        QTreeWidgetItem* actions = NewIndexedItem(GroupText("Key Frame Actions", block.actions.size()),
                                                  ItemKeyFrameActions, a);
        actions->addChildren(MakeItems(block.actions.size(), [a](int k) {
            return NewNumberedItem(k, ItemKeyFrameAction, a, k);
        }));
        item->addChildren({bones, frames,
                           TableGroup("Translations", ItemTranslations, ItemTranslationTrack, ItemTranslationKey, a,
                                      block.translations.size(), frameCount, hideAnimData),
                           TableGroup("Rotations", ItemRotations, ItemRotationTrack, ItemRotationKey, a,
                                      block.rotations.size(), frameCount, hideAnimData),
                           actions});
        return item;
    }));
}
