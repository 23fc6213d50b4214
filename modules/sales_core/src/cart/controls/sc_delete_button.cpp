#include "sales_core/cart/controls/sc_delete_button.h"

#include <QPainter>

SCDeleteButton::SCDeleteButton(QColor color, std::function<void()> onDelete, QWidget* parent)
    : QToolButton(parent), color_(color) {
    setObjectName(QStringLiteral("deleteButton"));
    setAutoRaise(true);
    setCursor(Qt::PointingHandCursor);
    connect(this, &QToolButton::clicked, this, [onDelete = std::move(onDelete)] {
        if (onDelete) onDelete();
    });
}

void SCDeleteButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF circle = QRectF(rect()).adjusted(3, 3, -3, -3);
    if (isDown()) {
        QColor halo = color_;
        halo.setAlphaF(0.1);
        p.setPen(Qt::NoPen);
        p.setBrush(halo);
        p.drawEllipse(rect());
    }
    p.setPen(Qt::NoPen);
    p.setBrush(color_);
    p.drawEllipse(circle);
    p.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap));
    const QRectF cross = circle.adjusted(circle.width() * 0.3, circle.height() * 0.3,
                                         -circle.width() * 0.3, -circle.height() * 0.3);
    p.drawLine(cross.topLeft(), cross.bottomRight());
    p.drawLine(cross.topRight(), cross.bottomLeft());
}
