#pragma once

#include <QColor>
#include <QMargins>
#include <QPainterPath>
#include <QRectF>

#include <algorithm>

// Insets in logical pixels, with the kit's shorthands: byHorizontal / byVertical keep the
// larger of the two sides on both and drop the other axis; byTop…byRight keep one side;
// by<side><N> replace sides (V top and bottom, H left and right, T, B, L, R) and keep the rest.
struct EdgeInsets {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;

    static constexpr EdgeInsets all(double v) { return {v, v, v, v}; }
    static constexpr EdgeInsets symmetric(double horizontal, double vertical) {
        return {horizontal, vertical, horizontal, vertical};
    }
    static constexpr EdgeInsets only(double l, double t, double r, double b) {
        return {l, t, r, b};
    }
    static constexpr EdgeInsets zero() { return {}; }

    constexpr EdgeInsets byHorizontal() const {
        const double h = std::max(left, right);
        return {h, 0, h, 0};
    }
    constexpr EdgeInsets byVertical() const {
        const double v = std::max(top, bottom);
        return {0, v, 0, v};
    }
    constexpr EdgeInsets byTop() const { return {0, top, 0, 0}; }
    constexpr EdgeInsets byBottom() const { return {0, 0, 0, bottom}; }
    constexpr EdgeInsets byLeft() const { return {left, 0, 0, 0}; }
    constexpr EdgeInsets byRight() const { return {0, 0, right, 0}; }

    constexpr EdgeInsets withVertical(double v) const { return {left, v, right, v}; }
    constexpr EdgeInsets withHorizontal(double h) const { return {h, top, h, bottom}; }
    constexpr EdgeInsets withTop(double v) const { return {left, v, right, bottom}; }
    constexpr EdgeInsets withBottom(double v) const { return {left, top, right, v}; }
    constexpr EdgeInsets withLeft(double v) const { return {v, top, right, bottom}; }
    constexpr EdgeInsets withRight(double v) const { return {left, top, v, bottom}; }

#define KIT_INSETS_SHORTHAND(prefix, fn, n)      \
    constexpr EdgeInsets by##prefix##n() const { \
        return fn(n);                            \
    }
    KIT_INSETS_SHORTHAND(V, withVertical, 2)
    KIT_INSETS_SHORTHAND(V, withVertical, 4)
    KIT_INSETS_SHORTHAND(V, withVertical, 5)
    KIT_INSETS_SHORTHAND(V, withVertical, 6)
    KIT_INSETS_SHORTHAND(V, withVertical, 8)
    KIT_INSETS_SHORTHAND(V, withVertical, 10)
    KIT_INSETS_SHORTHAND(V, withVertical, 12)
    KIT_INSETS_SHORTHAND(V, withVertical, 15)
    KIT_INSETS_SHORTHAND(V, withVertical, 16)
    KIT_INSETS_SHORTHAND(V, withVertical, 20)
    KIT_INSETS_SHORTHAND(V, withVertical, 26)
    KIT_INSETS_SHORTHAND(V, withVertical, 50)
    KIT_INSETS_SHORTHAND(V, withVertical, 100)
    KIT_INSETS_SHORTHAND(H, withHorizontal, 10)
    KIT_INSETS_SHORTHAND(H, withHorizontal, 12)
    KIT_INSETS_SHORTHAND(H, withHorizontal, 16)
    KIT_INSETS_SHORTHAND(T, withTop, 0)
    KIT_INSETS_SHORTHAND(T, withTop, 2)
    KIT_INSETS_SHORTHAND(T, withTop, 4)
    KIT_INSETS_SHORTHAND(T, withTop, 6)
    KIT_INSETS_SHORTHAND(T, withTop, 10)
    KIT_INSETS_SHORTHAND(T, withTop, 12)
    KIT_INSETS_SHORTHAND(T, withTop, 14)
    KIT_INSETS_SHORTHAND(T, withTop, 16)
    KIT_INSETS_SHORTHAND(T, withTop, 20)
    KIT_INSETS_SHORTHAND(B, withBottom, 0)
    KIT_INSETS_SHORTHAND(B, withBottom, 2)
    KIT_INSETS_SHORTHAND(B, withBottom, 4)
    KIT_INSETS_SHORTHAND(B, withBottom, 6)
    KIT_INSETS_SHORTHAND(B, withBottom, 8)
    KIT_INSETS_SHORTHAND(B, withBottom, 10)
    KIT_INSETS_SHORTHAND(B, withBottom, 12)
    KIT_INSETS_SHORTHAND(B, withBottom, 16)
    KIT_INSETS_SHORTHAND(B, withBottom, 20)
    KIT_INSETS_SHORTHAND(B, withBottom, 25)
    KIT_INSETS_SHORTHAND(B, withBottom, 70)
    KIT_INSETS_SHORTHAND(L, withLeft, 2)
    KIT_INSETS_SHORTHAND(L, withLeft, 8)
    KIT_INSETS_SHORTHAND(L, withLeft, 10)
    KIT_INSETS_SHORTHAND(L, withLeft, 12)
    KIT_INSETS_SHORTHAND(L, withLeft, 16)
    KIT_INSETS_SHORTHAND(R, withRight, 4)
    KIT_INSETS_SHORTHAND(R, withRight, 10)
    KIT_INSETS_SHORTHAND(R, withRight, 16)
    KIT_INSETS_SHORTHAND(R, withRight, 20)
#undef KIT_INSETS_SHORTHAND

    constexpr double horizontal() const {
        return left + right;
    }
    constexpr double vertical() const {
        return top + bottom;
    }
    QMargins toMargins() const;
    QRectF deflate(const QRectF& r) const {
        return r.adjusted(left, top, -right, -bottom);
    }

    constexpr bool operator==(const EdgeInsets&) const = default;
};

// One side of a box border; `none` draws nothing.
struct BorderSide {
    QColor color = Qt::black;
    double width = 1;
    bool none = false;

    static BorderSide noSide() { return {Qt::black, 0, true}; }
    bool operator==(const BorderSide&) const = default;
};

// A four-sided box border with the kit's shorthands.
struct CBorder {
    BorderSide top = BorderSide::noSide();
    BorderSide right = BorderSide::noSide();
    BorderSide bottom = BorderSide::noSide();
    BorderSide left = BorderSide::noSide();

    static CBorder all(const BorderSide& side) { return {side, side, side, side}; }

    CBorder withColor(const QColor& color) const;
    CBorder exceptLeft() const { return {top, right, bottom, BorderSide::noSide()}; }
    CBorder exceptRight() const { return {top, BorderSide::noSide(), bottom, left}; }
    CBorder byTop() const {
        return {top, BorderSide::noSide(), BorderSide::noSide(), BorderSide::noSide()};
    }
    CBorder byRight() const {
        return {BorderSide::noSide(), right, BorderSide::noSide(), BorderSide::noSide()};
    }
    CBorder byBottom() const {
        return {BorderSide::noSide(), BorderSide::noSide(), bottom, BorderSide::noSide()};
    }
    CBorder byLeft() const {
        return {BorderSide::noSide(), BorderSide::noSide(), BorderSide::noSide(), left};
    }
    CBorder byVertical() const { return {top, BorderSide::noSide(), bottom, BorderSide::noSide()}; }

    // Draws the sides inside `box`.
    void paint(class QPainter* painter, const QRectF& box) const;

    bool operator==(const CBorder&) const = default;
};

// Corner radii with the kit's shorthands: each rounds two corners and squares the other two.
struct CBorderRadius {
    double topLeft = 0;
    double topRight = 0;
    double bottomLeft = 0;
    double bottomRight = 0;

    static constexpr CBorderRadius circular(double r) { return {r, r, r, r}; }
    static constexpr CBorderRadius zero() { return {}; }

    constexpr CBorderRadius top() const { return {topLeft, topLeft, 0, 0}; }
    constexpr CBorderRadius bottom() const { return {0, 0, topRight, topRight}; }
    constexpr CBorderRadius left() const { return {topLeft, 0, topLeft, 0}; }
    constexpr CBorderRadius right() const { return {0, topRight, 0, topRight}; }

    // The outline of `box` with these corners (each corner limited to half the box).
    QPainterPath path(const QRectF& box) const;

    constexpr bool operator==(const CBorderRadius&) const = default;
};
