#include "common/controls/lists/c_scrollbar.h"

#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

CScrollbar::CScrollbar(QWidget* child, double thickness, double radius, QWidget* parent)
    : QWidget(parent), child_(child) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (child_) {
        layout->addWidget(child_);
        if (auto* area = scrollArea()) style(area, thickness, radius);
    }
}

QAbstractScrollArea* CScrollbar::scrollArea() const {
    return qobject_cast<QAbstractScrollArea*>(child_);
}

void CScrollbar::style(QAbstractScrollArea* area, double thickness, double radius) {
    const QString sheet =
        QStringLiteral(
            "QScrollBar:vertical { width: %1px; background: transparent; margin: 0; }"
            "QScrollBar:horizontal { height: %1px; background: transparent; margin: 0; }"
            "QScrollBar::handle { background: rgba(0, 0, 0, 0.35); border-radius: %2px;"
            " min-height: 24px; min-width: 24px; }"
            "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }"
            "QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }")
            .arg(thickness)
            .arg(std::min(radius, thickness / 2));
    area->verticalScrollBar()->setStyleSheet(sheet);
    area->horizontalScrollBar()->setStyleSheet(sheet);
}
