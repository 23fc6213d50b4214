#include "sales_core/cart/controls/measure_size.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

MeasureSize::MeasureSize(QWidget* child, std::function<void(QSize)> onChange, QWidget* parent)
    : QWidget(parent), child_(child), onChange_(std::move(onChange)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (child_) {
        layout->addWidget(child_);
        child_->installEventFilter(this);
    } else {
        installEventFilter(this);
    }
}

bool MeasureSize::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize || event->type() == QEvent::Show) check();
    return QWidget::eventFilter(watched, event);
}

void MeasureSize::check() {
    const QSize size = child_ ? child_->size() : QSize(0, 0);
    if (size == last_) return;
    last_ = size;
    QTimer::singleShot(0, this, [self = QPointer<MeasureSize>(this), size] {
        if (self && self->onChange_) self->onChange_(size);
    });
}
