#pragma once

#include <QLayout>
#include <QWidget>

// Empties a list the page fills again; the rows go once the event loop is back.
inline void loginDeviceClearLayout(QLayout* layout) {
    while (layout->count() > 0) {
        QLayoutItem* item = layout->takeAt(0);
        if (QWidget* w = item->widget()) w->deleteLater();
        delete item;
    }
}
