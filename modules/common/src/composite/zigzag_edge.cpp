#include "common/composite/zigzag_edge.h"

#include <QPainter>

#include <cmath>

ZigzagEdge::ZigzagEdge(bool up, bool shadow, QWidget* parent)
    : QWidget(parent), up_(up), shadow_(shadow) {
    setFixedHeight(int(kTooth));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QPainterPath ZigzagEdge::path(double w, bool up) {
    const int n = int(std::ceil(w / kTooth));
    QPainterPath p;
    p.moveTo(0, kTooth);
    if (up) {
        for (int t = 0; t < n; ++t) {
            p.lineTo(kTooth * t + kTooth / 2, 0);
            p.lineTo(kTooth * (t + 1), kTooth);
        }
        p.lineTo(w, kTooth);
        p.lineTo(0, kTooth);
    } else {
        p.lineTo(kTooth / 2, 0);
        for (int t = 0; t < n; ++t) {
            p.lineTo(kTooth * t + kTooth, kTooth);
            p.lineTo(kTooth * t + kTooth * 1.5, 0);
        }
        p.lineTo(w, kTooth);
        p.lineTo(w, 0);
        p.lineTo(0, 0);
        p.closeSubpath();
    }
    return p;
}

void ZigzagEdge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath band = path(width(), up_);
    if (shadow_) {
        // A soft shadow: a few widening translucent copies stand in for a blur of sigma 3.
        painter.setPen(Qt::NoPen);
        for (int r = 3; r >= 1; --r) {
            painter.setBrush(QColor(0, 0, 0, 255 / 10 / r));
            painter.drawPath(band.translated(0, up_ ? -1 - r * 0.5 : 1 + r * 0.5));
        }
    }
    painter.fillPath(band, Qt::white);
}
