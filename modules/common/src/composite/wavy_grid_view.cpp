#include "common/composite/wavy_grid_view.h"

#include "common/composite/sideways_wheel.h"

#include <QResizeEvent>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

WavyGridView::WavyGridView(Fields fields, QWidget* parent)
    : QScrollArea(parent), f_(std::move(fields)), content_(new QWidget) {
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setWidget(content_);
    setWidgetResizable(false);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { fillViewport(); });
    relayout();
}

WavyGridView::~WavyGridView() = default;

void WavyGridView::setFields(Fields fields) {
    f_ = std::move(fields);
    relayout();
}

QWidget* WavyGridView::columnWidget(int k) const {
    return k >= 0 && k < int(columnWidgets_.size()) ? columnWidgets_[size_t(k)] : nullptr;
}

void WavyGridView::relayout() {
    for (QWidget* w : columnWidgets_) w->deleteLater();
    columnWidgets_.clear();
    ended_ = false;
    layout_ = std::make_unique<WavyColumnLayout>(f_.itemCount, f_.itemBuilder,
                                                 viewport()->height(), f_.minSegments,
                                                 f_.itemSpacing);
    content_->resize(0, viewport()->height());
    fillViewport();
}

void WavyGridView::fillViewport() {
    if (viewport()->height() <= 0) return;
    const double stride = f_.columnWidth + f_.columnSpacing;
    const int wanted = horizontalScrollBar()->value() + viewport()->width() + int(stride);
    while (!ended_ && columnWidgets_.size() * stride < wanted) {
        const WavyColumnInfo* info = layout_->column(int(columnWidgets_.size()));
        if (!info) {
            ended_ = true;
            break;
        }
        auto* column = new QWidget(content_);
        auto* box = new QVBoxLayout(column);
        box->setContentsMargins(0, 0, 0, 0);
        box->setSpacing(0);
        for (const WavyPlacement& p : info->children) {
            QWidget* child = p.piece.child ? p.piece.child() : new QWidget;
            child->setFixedSize(int(f_.columnWidth), int(p.piece.height));
            if (p.kind == WavyPlacement::Kind::segment) {
                child->setAutoFillBackground(true);
                QPalette pal = child->palette();
                pal.setColor(QPalette::Window, Qt::white);
                child->setPalette(pal);
            }
            box->addWidget(child);
        }
        box->addStretch(1);
        column->setGeometry(int(columnWidgets_.size() * stride), 0, int(f_.columnWidth),
                            viewport()->height());
        column->show();
        columnWidgets_.push_back(column);
        content_->resize(int(columnWidgets_.size() * stride), viewport()->height());
    }
}

void WavyGridView::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    if (event->size().height() != event->oldSize().height()) {
        relayout();
    } else {
        fillViewport();
    }
}

void WavyGridView::wheelEvent(QWheelEvent* event) {
    scrollSidewaysByWheel(horizontalScrollBar(), event);
    event->accept();
}
