#include "common/controls/tooltips/tooltip_shape.h"

#include <QPainter>

#include <algorithm>
#include <stdexcept>

TooltipShape::TooltipShape(ShapedTooltipPosition position, double targetWidth)
    : position_(position), targetWidth_(targetWidth) {}

TooltipShape::Arrow TooltipShape::arrow(const QRectF& box) const {
    const double L = box.left(), T = box.top(), R = box.right(), B = box.bottom();
    const double r = kCornerRadius;
    const double h = kArrowBaseWidth / 2;
    const double a = kArrowLength;
    auto horizontal = [&](double x, double edgeY, double tipY) {
        const double x1 = std::min(std::max(x + h, L + r + 16), R - r);
        const double x2 = std::max(std::min(x - h, R - r - 16), L + r);
        return Arrow{{x, tipY}, {x1, edgeY}, {x2, edgeY}};
    };
    auto vertical = [&](double y, double edgeX, double tipX) {
        const double y1 = std::max(std::min(y - h, B - r - 16), T + r);
        const double y2 = std::min(std::max(y + h, T + r + 16), B - r);
        return Arrow{{tipX, y}, {edgeX, y1}, {edgeX, y2}};
    };
    switch (position_) {
        case ShapedTooltipPosition::top:
            return horizontal(box.center().x() + kArrowOffset, B, B + a);
        case ShapedTooltipPosition::topLeft:
            return horizontal(R - targetWidth_ / 2 + kArrowOffset, B, B + a);
        case ShapedTooltipPosition::topRight:
            return horizontal(L + targetWidth_ / 2 + kArrowOffset, B, B + a);
        case ShapedTooltipPosition::bottom:
            return horizontal(box.center().x() + kArrowOffset, T, T - a);
        case ShapedTooltipPosition::bottomLeft:
            return horizontal(R - targetWidth_ / 2 + kArrowOffset, T, T - a);
        case ShapedTooltipPosition::bottomRight:
            return horizontal(L + targetWidth_ / 2 + kArrowOffset, T, T - a);
        case ShapedTooltipPosition::left:
            return vertical(box.center().y() + kArrowOffset, R, R + a);
        case ShapedTooltipPosition::right:
            return vertical(box.center().y() + kArrowOffset, L, L - a);
        case ShapedTooltipPosition::vertical:
        case ShapedTooltipPosition::horizontal:
            break;
    }
    throw std::invalid_argument("TooltipShape: vertical and horizontal have no outline");
}

QPainterPath TooltipShape::getOuterPath(const QRectF& box) const {
    const Arrow arr = arrow(box);
    const double L = box.left(), T = box.top(), R = box.right(), B = box.bottom();
    const double r = kCornerRadius;
    const double d = 2 * r;
    QPainterPath p;
    // Corners as quarter circles: arcTo(rect, start angle, sweep), angles counter-clockwise.
    auto bottomRight = [&] { p.arcTo(QRectF(R - d, B - d, d, d), 270, 90); };  // → (R, B − r)
    auto topRight = [&] { p.arcTo(QRectF(R - d, T, d, d), 0, 90); };           // → (R − r, T)
    auto topLeft = [&] { p.arcTo(QRectF(L, T, d, d), 90, 90); };               // → (L, T + r)
    auto bottomLeft = [&] { p.arcTo(QRectF(L, B - d, d, d), 180, 90); };       // → (L + r, B)
    // Clockwise on screen, the same corners the other way round.
    auto topLeftCw = [&] { p.arcTo(QRectF(L, T, d, d), 180, -90); };            // → (L + r, T)
    auto topRightCw = [&] { p.arcTo(QRectF(R - d, T, d, d), 90, -90); };        // → (R, T + r)
    auto bottomRightCw = [&] { p.arcTo(QRectF(R - d, B - d, d, d), 0, -90); };  // → (R − r, B)
    auto bottomLeftCw = [&] { p.arcTo(QRectF(L, B - d, d, d), 270, -90); };     // → (L, B − r)

    switch (position_) {
        case ShapedTooltipPosition::bottom:
        case ShapedTooltipPosition::bottomLeft:
        case ShapedTooltipPosition::bottomRight:
            p.moveTo(L + r, B);
            p.lineTo(R - r, B);
            bottomRight();
            p.lineTo(R, T + r);
            topRight();
            p.lineTo(arr.baseFirst);
            p.lineTo(arr.tip);
            p.lineTo(arr.baseSecond);
            p.lineTo(L + r, T);
            topLeft();
            p.lineTo(L, B - r);
            bottomLeft();
            break;
        case ShapedTooltipPosition::top:
        case ShapedTooltipPosition::topLeft:
        case ShapedTooltipPosition::topRight:
            p.moveTo(L, B - r);
            p.lineTo(L, T + r);
            topLeftCw();
            p.lineTo(R - r, T);
            topRightCw();
            p.lineTo(R, B - r);
            bottomRightCw();
            p.lineTo(arr.baseFirst);
            p.lineTo(arr.tip);
            p.lineTo(arr.baseSecond);
            p.lineTo(L + r, B);
            bottomLeftCw();
            break;
        case ShapedTooltipPosition::left:
            p.moveTo(L, B - r);
            p.lineTo(L, T + r);
            topLeftCw();
            p.lineTo(R - r, T);
            topRightCw();
            p.lineTo(arr.baseFirst);
            p.lineTo(arr.tip);
            p.lineTo(arr.baseSecond);
            p.lineTo(R, B - r);
            bottomRightCw();
            p.lineTo(L + r, B);
            bottomLeftCw();
            break;
        case ShapedTooltipPosition::right:
            p.moveTo(L + r, B);
            p.lineTo(R - r, B);
            bottomRight();
            p.lineTo(R, T + r);
            topRight();
            p.lineTo(L + r, T);
            topLeft();
            p.lineTo(arr.baseFirst);
            p.lineTo(arr.tip);
            p.lineTo(arr.baseSecond);
            p.lineTo(L, B - r);
            bottomLeft();
            break;
        case ShapedTooltipPosition::vertical:
        case ShapedTooltipPosition::horizontal:
            break;  // arrow() has thrown already
    }
    p.closeSubpath();
    return p;
}

QPainterPath TooltipShape::getInnerPath(const QRectF& box) const {
    QPainterPath p;
    p.setFillRule(Qt::OddEvenFill);
    p.addPath(getOuterPath(box));
    return p;
}

void TooltipShape::paint(QPainter* painter, const QRectF& box) const {
    const QPainterPath outline = getOuterPath(box);
    if (borderWidth_ > 0 && borderColor_.alpha() > 0) {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->strokePath(outline, QPen(borderColor_, borderWidth_));
        painter->restore();
    }
    painter->setClipPath(outline, Qt::IntersectClip);
}

TooltipShape TooltipShape::scale(double) const {
    return *this;
}

bool TooltipShape::equals(const ShapeBorder& other) const {
    const auto* o = dynamic_cast<const TooltipShape*>(&other);
    return o && o->position_ == position_ && o->targetWidth_ == targetWidth_;
}
