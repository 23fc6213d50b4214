#pragma once

#include <QLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QWidget>

#include <functional>

// Small pieces the checkout panels share.

// A read-only field that opens something when tapped anywhere on it.
class PanelTapField : public QLineEdit {
public:
    std::function<void()> onTap;
    using QLineEdit::QLineEdit;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (onTap) onTap();
        event->accept();
    }
};

// Empties a panel's layout before it is drawn again, nested rows included.
inline void clearPanelLayout(QLayout* layout) {
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* w = item->widget()) w->deleteLater();
        if (QLayout* inner = item->layout()) clearPanelLayout(inner);
        delete item;
    }
}
