#pragma once

#include <QColor>
#include <QImage>
#include <QLinearGradient>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>

#include <memory>
#include <optional>
#include <vector>

class QPainter;

// An outline that a shape decoration fills and then lets paint itself (its border).
class ShapeBorder {
public:
    virtual ~ShapeBorder() = default;
    virtual QPainterPath getOuterPath(const QRectF& box) const = 0;
    virtual QPainterPath getInnerPath(const QRectF& box) const = 0;
    virtual void paint(QPainter* painter, const QRectF& box) const = 0;
    virtual bool equals(const ShapeBorder& other) const = 0;
};

// A drop shadow: the shape moved by `offset`, grown by `spreadRadius`, blurred by `blurRadius`.
struct BoxShadow {
    QColor color = QColor(0, 0, 0);
    QPointF offset;
    double blurRadius = 0;
    double spreadRadius = 0;

    // The blur's standard deviation for a blur radius (radius × 0.57735 + 0.5).
    static double sigmaFor(double blurRadius);
    // Offset, blur and spread scaled; the colour kept.
    BoxShadow scale(double factor) const;
    static BoxShadow lerp(const BoxShadow& a, const BoxShadow& b, double t);
    // Element-wise over the common length; extra shadows of a fade out, those of b fade in.
    static std::vector<BoxShadow> lerpList(const std::vector<BoxShadow>& a,
                                           const std::vector<BoxShadow>& b, double t);
    bool operator==(const BoxShadow&) const = default;
};

// Blends two colours with premultiplied alpha: the channels follow the more opaque side, so a
// fade between a transparent and an opaque colour never passes through a dark or washed-out tint.
// A missing side fades the other one.
std::optional<QColor> colorPremulLerp(const std::optional<QColor>& a,
                                      const std::optional<QColor>& b, double t);

// A decoration of a shape: shadows, then the interior (colour, or the gradient over it), then an
// image inside the shape, then the shape's own painting (its border). Decorations blend with
// colorPremulLerp.
struct ShapeDecorationWithPremultipliedAlpha {
    std::optional<QColor> color;
    std::optional<QLinearGradient> gradient;  // stops over the box, 0…1 in both directions
    std::optional<QImage> image;
    std::vector<BoxShadow> shadows;
    std::shared_ptr<const ShapeBorder> shape;

    // t = 0 gives a, t = 1 gives b (the very objects); between, colours blend premultiplied,
    // gradients stop by stop (when they have as many stops, else the nearer one), the image and
    // the shape switch at the middle, shadows element-wise. A missing side counts as a decoration
    // without colour, image or shadows in the other's shape.
    static const ShapeDecorationWithPremultipliedAlpha* lerp(
        const ShapeDecorationWithPremultipliedAlpha* a,
        const ShapeDecorationWithPremultipliedAlpha* b, double t,
        ShapeDecorationWithPremultipliedAlpha* storage);

    bool operator==(const ShapeDecorationWithPremultipliedAlpha& other) const;
};

// Paints one decoration; the paths (and the gradient over the box) are computed again only when
// the box changes.
class ShapeDecorationPainter {
public:
    explicit ShapeDecorationPainter(ShapeDecorationWithPremultipliedAlpha decoration);
    void paint(QPainter* painter, const QRectF& box);
    const ShapeDecorationWithPremultipliedAlpha& decoration() const { return decoration_; }
    // How often the cached paths were made (tests).
    int pathComputations() const { return computations_; }

private:
    void precache(const QRectF& box);

    ShapeDecorationWithPremultipliedAlpha decoration_;
    std::optional<QRectF> lastRect_;
    QPainterPath outerPath_;
    QPainterPath innerPath_;
    std::vector<QPainterPath> shadowPaths_;
    int computations_ = 0;
};
