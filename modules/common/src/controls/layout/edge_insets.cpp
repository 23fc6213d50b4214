#include "common/controls/layout/edge_insets.h"

#include <QPainter>

#include <cmath>

QMargins EdgeInsets::toMargins() const {
    return QMargins(int(std::lround(left)), int(std::lround(top)), int(std::lround(right)),
                    int(std::lround(bottom)));
}

CBorder CBorder::withColor(const QColor& color) const {
    CBorder b = *this;
    for (BorderSide* s : {&b.top, &b.right, &b.bottom, &b.left}) s->color = color;
    return b;
}

void CBorder::paint(QPainter* painter, const QRectF& box) const {
    painter->save();
    painter->setPen(Qt::NoPen);
    if (!top.none && top.width > 0) {
        painter->fillRect(QRectF(box.left(), box.top(), box.width(), top.width), top.color);
    }
    if (!bottom.none && bottom.width > 0) {
        painter->fillRect(
            QRectF(box.left(), box.bottom() - bottom.width, box.width(), bottom.width),
            bottom.color);
    }
    if (!left.none && left.width > 0) {
        painter->fillRect(QRectF(box.left(), box.top(), left.width, box.height()), left.color);
    }
    if (!right.none && right.width > 0) {
        painter->fillRect(QRectF(box.right() - right.width, box.top(), right.width, box.height()),
                          right.color);
    }
    painter->restore();
}

QPainterPath CBorderRadius::path(const QRectF& box) const {
    const double limit = std::min(box.width(), box.height()) / 2;
    const double tl = std::min(topLeft, limit);
    const double tr = std::min(topRight, limit);
    const double bl = std::min(bottomLeft, limit);
    const double br = std::min(bottomRight, limit);
    QPainterPath p;
    p.moveTo(box.left() + tl, box.top());
    p.lineTo(box.right() - tr, box.top());
    if (tr > 0) p.arcTo(QRectF(box.right() - 2 * tr, box.top(), 2 * tr, 2 * tr), 90, -90);
    p.lineTo(box.right(), box.bottom() - br);
    if (br > 0) {
        p.arcTo(QRectF(box.right() - 2 * br, box.bottom() - 2 * br, 2 * br, 2 * br), 0, -90);
    }
    p.lineTo(box.left() + bl, box.bottom());
    if (bl > 0) p.arcTo(QRectF(box.left(), box.bottom() - 2 * bl, 2 * bl, 2 * bl), 270, -90);
    p.lineTo(box.left(), box.top() + tl);
    if (tl > 0) p.arcTo(QRectF(box.left(), box.top(), 2 * tl, 2 * tl), 180, -90);
    p.closeSubpath();
    return p;
}
