#include "decoration/rounded_box.h"

#include <QPainter>

void fillRoundedBox(QPainter* p, const QRectF& box, double radius, const QColor& fill,
                    const QColor& outline) {
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    p->setBrush(fill);
    if (outline.alpha() > 0) {
        p->setPen(QPen(outline, 1));
        p->drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    } else {
        p->setPen(Qt::NoPen);
        p->drawRoundedRect(box, radius, radius);
    }
    p->restore();
}
