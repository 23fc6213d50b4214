#include "sales_core/cart/controls/sc_button.h"

#include <QMouseEvent>
#include <QPainter>

#include "sales_core/cart/controls/cart_colors.h"

namespace {

constexpr double kScButtonHeight = 46;

double scButtonBadgeWidth(const QFontMetricsF& metrics, const QString& text) {
    return std::max(20.0, metrics.horizontalAdvance(text) + 12);
}

}  // namespace

SCButton::SCButton(Settings settings, QWidget* parent) : QWidget(parent), s_(std::move(settings)) {
    setFixedHeight(static_cast<int>(kScButtonHeight));
    setCursor(Qt::PointingHandCursor);
}

void SCButton::setSelected(bool selected) {
    if (s_.selected == selected) return;
    s_.selected = selected;
    update();
}

QSize SCButton::sizeHint() const {
    const QFontMetricsF metrics(font());
    double width = 24 + metrics.horizontalAdvance(s_.label);
    if (s_.icon) width += 18 + 6;
    if (s_.badge) width += 6 + scButtonBadgeWidth(metrics, *s_.badge);
    return {static_cast<int>(std::max(width, s_.minWidth.value_or(0))),
            static_cast<int>(kScButtonHeight)};
}

void SCButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(s_.selected ? Qt::NoPen : QPen(QColor(0xE0, 0xE0, 0xE0)));
    p.setBrush(s_.selected ? CartColors::kSelected : QColor(Qt::white));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    const QColor ink = s_.selected ? QColor(Qt::white) : CartColors::kGrey;
    const QFontMetricsF metrics(font());
    double x = 12;
    p.setPen(ink);
    if (s_.icon) {
        p.drawText(QRectF(x, 0, 18, height()), Qt::AlignCenter, *s_.icon);
        x += 24;
    }
    const double labelWidth = metrics.horizontalAdvance(s_.label);
    p.drawText(QRectF(x, 0, labelWidth + 1, height()), Qt::AlignVCenter, s_.label);
    x += labelWidth + 6;
    if (s_.badge) {
        const double w = scButtonBadgeWidth(metrics, *s_.badge);
        const QRectF pill(x, (height() - 20) / 2.0, w, 20);
        p.setPen(Qt::NoPen);
        p.setBrush(s_.badgeColor.value_or(CartColors::kText));
        p.drawRoundedRect(pill, 10, 10);
        QFont bold = font();
        bold.setBold(true);
        p.setFont(bold);
        p.setPen(s_.badgeTextColor.value_or(QColor(Qt::white)));
        p.drawText(pill, Qt::AlignCenter, *s_.badge);
    }
}

void SCButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->pos()) && s_.onTap) s_.onTap();
}
