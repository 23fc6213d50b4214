#include "sales_core/cart/controls/sc_cart_button.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "common/controls/theme/app_colors.h"
#include "common/utils/number_format_utils.h"
#include "sales_core/cart/controls/cart_colors.h"
#include "sales_core/cart/controls/cart_number_text.h"

SCCartButton::SCCartButton(double count, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), count_(count), onTap_(std::move(onTap)) {
    setCursor(Qt::PointingHandCursor);
}

void SCCartButton::setCount(double count) {
    if (count_ == count) return;
    count_ = count;
    update();
}

QString SCCartButton::badgeText() const {
    if (count_ <= 0) return {};
    return cartPlainNumber(count_);
}

void SCCartButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor accent = AppColors::current().primary;
    accent.setAlphaF(count_ > 0 ? 1.0 : 0.7);
    // A 34 × 34 basket: a trapezoid body under a handle.
    const QRectF box(2, height() - 36, 34, 34);
    QPainterPath body;
    body.moveTo(box.left() + 3, box.top() + 13);
    body.lineTo(box.right() - 3, box.top() + 13);
    body.lineTo(box.right() - 7, box.bottom() - 3);
    body.lineTo(box.left() + 7, box.bottom() - 3);
    body.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(accent);
    p.drawPath(body);
    p.setPen(QPen(accent, 2.5));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(box.left() + 9, box.top() + 3, 16, 18), 0, 180 * 16);
    const QString badge = badgeText();
    if (badge.isEmpty()) return;
    QFont font = p.font();
    font.setPixelSize(11);
    p.setFont(font);
    const double width = std::max(16.0, QFontMetricsF(font).horizontalAdvance(badge) + 8);
    const QRectF pill(std::min(box.right() - 6, double(this->width()) - width), 0, width, 16);
    p.setPen(Qt::NoPen);
    p.setBrush(CartColors::kBadgeRed);
    p.drawRoundedRect(pill, 8, 8);
    p.setPen(Qt::white);
    p.drawText(pill, Qt::AlignCenter, badge);
}

void SCCartButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->pos()) && onTap_) onTap_();
}
