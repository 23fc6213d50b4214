#include "common/controls/layout/c_divider.h"

#include "common/controls/theme/app_colors.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

CDivider::CDivider(Fields fields, QWidget* parent) : QWidget(parent), f_(std::move(fields)) {
    const int h = int(std::ceil(std::max(f_.height, effectiveThickness())));
    setFixedHeight(h);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

CDivider* CDivider::largeSpace(QWidget* parent) {
    return new CDivider({.height = 10, .color = AppColors::current().background, .thickness = 10},
                        parent);
}

QSize CDivider::sizeHint() const {
    return QSize(0, height());
}

void CDivider::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const double t = effectiveThickness();
    const double left = f_.indent.value_or(0);
    const double right = width() - f_.endIndent.value_or(0);
    if (right <= left || t <= 0) return;
    const double top = (height() - t) / 2.0;
    p.fillRect(QRectF(left, top, right - left, t), f_.color);
}

CVerticalDivider::CVerticalDivider(Fields fields, QWidget* parent)
    : QWidget(parent), f_(std::move(fields)) {
    const int w = int(std::ceil(std::max(f_.width, effectiveThickness())));
    setFixedWidth(w);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
}

CVerticalDivider* CVerticalDivider::space(QWidget* parent) {
    return new CVerticalDivider(
        {.width = 5, .color = AppColors::current().background, .thickness = 5}, parent);
}

CVerticalDivider* CVerticalDivider::indented(QWidget* parent) {
    return new CVerticalDivider({.width = 1,
                                 .color = QColor::fromRgba(0xFFEBEBEB),
                                 .indent = 10,
                                 .endIndent = 10,
                                 .thickness = 1},
                                parent);
}

CVerticalDivider* CVerticalDivider::largeSpace(QWidget* parent) {
    return new CVerticalDivider(
        {.width = 10, .color = AppColors::current().background, .thickness = 10}, parent);
}

QSize CVerticalDivider::sizeHint() const {
    return QSize(width(), 0);
}

void CVerticalDivider::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const double t = effectiveThickness();
    const double top = f_.indent.value_or(0);
    const double bottom = height() - f_.endIndent.value_or(0);
    if (bottom <= top || t <= 0) return;
    p.fillRect(QRectF((width() - t) / 2.0, top, t, bottom - top), f_.color);
}
