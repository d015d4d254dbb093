/*
 * Drops mouse moves by never calling the base class's handler.
 */
#include "app/form/vttreeview.h"

VTTreeView::VTTreeView(QWidget* parent) : QTreeWidget(parent) {}

void VTTreeView::mouseMoveEvent(QMouseEvent*) {}
