#include "editing/animtreerefresh.h"

#include "app/mainwindow.h"

#include <QFileInfo>

namespace vt::editing {

void RebuildAnimTree()
{
    gMainWindow->BuildAnimTree(QFileInfo(gMainWindow->animPath).completeBaseName());
}

} // namespace vt::editing
