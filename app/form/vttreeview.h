#pragma once
// The tree of tab 0's explorers and document trees. It ignores mouse moves, so that
// holding a button while moving over further rows neither extends the selection nor
// starts a drag; Ctrl and Shift clicks still select several rows.

#include <QTreeWidget>

class VTTreeView : public QTreeWidget
{
    Q_OBJECT

public:
    explicit VTTreeView(QWidget* parent);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
};
