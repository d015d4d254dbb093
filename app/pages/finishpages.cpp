// The start state of the pages, given once their texts and combo items are set.

#include "app/form/ui_mainwindow.h"
#include "app/pages/flagbuttons.h"
#include "app/pages/pagebuilders.h"

namespace Ui {

void MainWindow::finishPages()
{
    cbNodeImpactType->setCurrentIndex(0);
    for (int bit : kFlagButtonOrder)
        (this->*kFlagButtons[bit])->setDefault(false);
    cbAnimActionEventType->setCurrentIndex(0);
    staticStackedWidget->setCurrentIndex(1);
    vt::pages::RemeasurePages(stackedWidget);
    vt::pages::RemeasurePages(staticStackedWidget);
}

} // namespace Ui
