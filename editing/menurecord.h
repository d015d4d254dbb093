#pragma once
// The record a model tree's context menu was opened on (MainWindow::menuRecord), read
// as indexes: type 0 for anything that is not four-integer item data. The entries check
// its kind and indexes against the document before they act: the menu may have been
// opened on an item left from a tree that no longer matches its document.

#include "app/pages/pagefill.h"

#include <QVariantList>

namespace editing {

inline vt::pages::RecordIndexes MenuRecordFrom(const QVariantList& data)
{
    if (data.size() != 4)
        return {};
    return {data[0].toInt(), data[1].toInt(), data[2].toInt(), data[3].toInt()};
}

} // namespace editing
