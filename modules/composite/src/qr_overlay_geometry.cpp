#include "composite/qr_overlay_geometry.h"

#include <algorithm>

namespace {
double qrClamp01(double v) { return std::clamp(v, 0.0, 1.0); }

QRectF qrClampFrameToSize(QRectF r, const QSizeF& size) {
    if (r.left() < 0) {
        r.translate(-r.left(), 0);
    } else if (r.right() > size.width()) {
        r.translate(-(r.right() - size.width()), 0);
    }
    if (r.top() < 0) {
        r.translate(0, -r.top());
    } else if (r.bottom() > size.height()) {
        r.translate(0, -(r.bottom() - size.height()));
    }
    const double l = std::clamp(r.left(), 0.0, size.width());
    const double t = std::clamp(r.top(), 0.0, size.height());
    const double rr = std::clamp(r.right(), 0.0, size.width());
    const double b = std::clamp(r.bottom(), 0.0, size.height());
    return QRectF(QPointF(l, t), QPointF(rr, b));
}
}  // namespace

QRectF QrOverlayGeometry::defaultFrame(const QSizeF& c) {
    return QRectF(c.width() / 2 - 130, c.height() / 2 - 130, 260, 260);
}

std::optional<QRectF> QrOverlayGeometry::detectedFrame(const QSizeF& canvas,
                                                       const std::optional<QRectF>& rect,
                                                       const std::optional<QList<QPointF>>& corners) {
    const double w = canvas.width(), h = canvas.height();
    std::optional<QRectF> fromCorners;
    if (corners && corners->size() >= 4) {
        double l = 1e18, t = 1e18, r = -1e18, b = -1e18;
        for (int i = 0; i < 4; ++i) {
            const double x = qrClamp01((*corners)[i].x()) * w;
            const double y = qrClamp01((*corners)[i].y()) * h;
            l = std::min(l, x);
            t = std::min(t, y);
            r = std::max(r, x);
            b = std::max(b, y);
        }
        if (r - l > 0 && b - t > 0) fromCorners = QRectF(QPointF(l, t), QPointF(r, b));
    }
    std::optional<QRectF> fromRect;
    if (rect) {
        const double l = qrClamp01(rect->left()), t = qrClamp01(rect->top());
        const double r = qrClamp01(rect->right()), b = qrClamp01(rect->bottom());
        if (r > l && b > t) fromRect = QRectF(QPointF(l * w, t * h), QPointF(r * w, b * h));
    }
    QRectF box;
    if (fromCorners && fromRect) {
        box = QRectF(QPointF(std::min(fromCorners->left(), fromRect->left() - 2),
                             std::min(fromCorners->top(), fromRect->top() - 2)),
                     QPointF(std::max(fromCorners->right(), fromRect->right() + 2),
                             std::max(fromCorners->bottom(), fromRect->bottom() + 2)));
    } else if (fromCorners) {
        box = *fromCorners;
    } else if (fromRect) {
        box = *fromRect;
    } else {
        return std::nullopt;
    }
    const double side = std::max(std::max(box.width(), box.height()) + 48, 160.0);
    const QPointF centre = box.center();
    return qrClampFrameToSize(QRectF(centre.x() - side / 2, centre.y() - side / 2, side, side),
                              canvas);
}

QRectF QrOverlayGeometry::frameAt(const QRectF& from, const QRectF& to, double t) {
    auto lerp = [t](double a, double b) { return a + (b - a) * t; };
    return QRectF(QPointF(lerp(from.left(), to.left()), lerp(from.top(), to.top())),
                  QPointF(lerp(from.right(), to.right()), lerp(from.bottom(), to.bottom())));
}

double QrOverlayGeometry::cornerArm(const QRectF& frame) {
    const QRectF inset = frame.adjusted(16, 16, -16, -16);
    const double arm = std::max(std::min(frame.width(), frame.height()) * 0.18, 18.0);
    const double limit = std::max(std::min(inset.width(), inset.height()) / 2, 0.0);
    return std::clamp(arm, 0.0, limit);
}
