#include "common/composite/universal_horizontal_scroll_view.h"

#include "common/composite/sideways_wheel.h"

#include <QHBoxLayout>
#include <QScrollBar>
#include <QWheelEvent>

UniversalHorizontalScrollView::UniversalHorizontalScrollView(Fields fields, QWidget* parent)
    : QScrollArea(parent), reverse_(fields.reverse), row_(new QWidget) {
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* box = new QHBoxLayout(row_);
    const EdgeInsets& p = fields.padding;
    box->setContentsMargins(int(p.left), int(p.top), int(p.right), int(p.bottom));
    box->setSpacing(0);
    // Gaps only between neighbours, never at the ends.
    for (size_t i = 0; i < fields.children.size(); ++i) {
        if (i > 0 && fields.spacing > 0) box->addSpacing(int(fields.spacing));
        box->addWidget(fields.children[i]);
    }
    row_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    setWidget(row_);
    setWidgetResizable(false);
    row_->adjustSize();
    if (fields.height) setFixedHeight(int(*fields.height));
    setHovering(false);
}

void UniversalHorizontalScrollView::setHovering(bool hovering) {
    hovering_ = hovering;
    QScrollBar* bar = horizontalScrollBar();
    setHorizontalScrollBarPolicy(hovering ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    bar->setStyleSheet(QStringLiteral("QScrollBar:horizontal{height:%1px;background:transparent;}"
                                      "QScrollBar::handle:horizontal{border-radius:%2px;"
                                      "background:rgba(0,0,0,90);min-width:20px;}"
                                      "QScrollBar::add-line,QScrollBar::sub-line{width:0;}")
                           .arg(scrollbarThickness())
                           .arg(scrollbarThickness() / 2));
}

void UniversalHorizontalScrollView::enterEvent(QEnterEvent* event) {
    QScrollArea::enterEvent(event);
    setHovering(true);
}

void UniversalHorizontalScrollView::leaveEvent(QEvent* event) {
    QScrollArea::leaveEvent(event);
    setHovering(false);
}

void UniversalHorizontalScrollView::wheelEvent(QWheelEvent* event) {
    scrollSidewaysByWheel(horizontalScrollBar(), event);
    event->accept();
}

void UniversalHorizontalScrollView::resizeEvent(QResizeEvent* event) {
    const bool atStart = horizontalScrollBar()->value() == 0;
    QScrollArea::resizeEvent(event);
    row_->resize(row_->sizeHint().width(), viewport()->height());
    if (reverse_ && atStart) horizontalScrollBar()->setValue(horizontalScrollBar()->maximum());
}
