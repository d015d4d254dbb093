/*
 * Rebuilds the animation tree, naming it walk.v2 for a file walk.v2.anim.
 */
#include "editing/animtreerefresh.h"

#include "app/mainwindow.h"

#include <QFileInfo>

namespace editing {

void RebuildAnimTree()
{
    gMainWindow->BuildAnimTree(QFileInfo(gMainWindow->animPath).completeBaseName());
}

} // namespace editing
