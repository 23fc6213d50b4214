#pragma once

#include "common/controls/decoration/shape_decoration.h"
#include "common/controls/decoration/squircle_radius.h"

#include <QColor>
#include <QPointF>

// Where a tooltip bubble sits relative to its target. The first eight are placements; vertical
// (above or below) and horizontal (left or right) are resolved from where the target lies before
// a shape is made.
enum class ShapedTooltipPosition {
    top,
    topLeft,
    topRight,
    bottom,
    bottomLeft,
    bottomRight,
    left,
    right,
    vertical,
    horizontal
};

// The outline of the tooltip bubble: a rectangle with rounded corners and a triangular arrow on
// the side that faces the target, its base kept on the straight part of the edge (the tip itself
// is not moved: it stays over the target's centre).
class TooltipShape : public ShapeBorder {
public:
    static constexpr double kCornerRadius = 6;
    static constexpr double kCornerSmoothing = 0.9;
    static constexpr double kArrowBaseWidth = 16;
    static constexpr double kArrowLength = 8;
    static constexpr double kArrowTipDistance = 8;  // the gap between the tip and the target
    static constexpr double kArrowOffset = 0;

    // `position` must be one of the first eight.
    TooltipShape(ShapedTooltipPosition position, double targetWidth);

    ShapedTooltipPosition position() const { return position_; }
    double targetWidth() const { return targetWidth_; }
    SquircleRadius radius() const { return {kCornerRadius, kCornerSmoothing}; }

    // The arrow for `box`: its tip and the two ends of its base, in the order the outline
    // passes them (x1 then x2 on a horizontal edge, y1 then y2 on a vertical one).
    struct Arrow {
        QPointF tip;
        QPointF baseFirst;
        QPointF baseSecond;
    };
    Arrow arrow(const QRectF& box) const;

    // Throws std::invalid_argument for vertical and horizontal.
    QPainterPath getOuterPath(const QRectF& box) const override;
    QPainterPath getInnerPath(const QRectF& box) const override;
    // Strokes the (transparent, zero-width) border, then limits what follows to the outline.
    void paint(QPainter* painter, const QRectF& box) const override;
    // The same shape: the factor is not applied.
    TooltipShape scale(double factor) const;

    bool equals(const ShapeBorder& other) const override;
    bool operator==(const TooltipShape& other) const { return equals(other); }

private:
    ShapedTooltipPosition position_;
    double targetWidth_;
    QColor borderColor_ = Qt::transparent;
    double borderWidth_ = 0;
};
