#include "common/controls/decoration/shape_decoration.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {
int shapeDecoClampChannel(double v) {
    // Truncated towards zero, then clamped.
    const double truncated = std::trunc(v);
    return int(std::clamp(truncated, 0.0, 255.0));
}

double shapeDecoLerp(double x, double y, double k) {
    return x + (y - x) * k;
}

QColor shapeDecoScaleAlpha(const QColor& c, double factor) {
    QColor out = c;
    out.setAlpha(shapeDecoClampChannel(c.alpha() * factor));
    return out;
}

// One pass of a box blur of `radius` along rows (or columns) of a premultiplied image.
void shapeDecoBoxBlurPass(QImage& img, int radius, bool horizontal) {
    if (radius <= 0) return;
    const int w = img.width();
    const int h = img.height();
    const int lines = horizontal ? h : w;
    const int len = horizontal ? w : h;
    const int window = 2 * radius + 1;
    std::vector<quint32> line(len);
    for (int l = 0; l < lines; ++l) {
        for (int i = 0; i < len; ++i) {
            line[i] = horizontal ? reinterpret_cast<const quint32*>(img.constScanLine(l))[i]
                                 : reinterpret_cast<const quint32*>(img.constScanLine(i))[l];
        }
        int sum[4] = {0, 0, 0, 0};
        auto add = [&](int idx, int sign) {
            if (idx < 0 || idx >= len) return;
            const quint32 p = line[idx];
            sum[0] += sign * int((p >> 24) & 0xFF);
            sum[1] += sign * int((p >> 16) & 0xFF);
            sum[2] += sign * int((p >> 8) & 0xFF);
            sum[3] += sign * int(p & 0xFF);
        };
        for (int i = -radius; i <= radius; ++i) add(i, 1);
        for (int i = 0; i < len; ++i) {
            const quint32 out = (quint32(sum[0] / window) << 24) |
                                (quint32(sum[1] / window) << 16) | (quint32(sum[2] / window) << 8) |
                                quint32(sum[3] / window);
            if (horizontal) {
                reinterpret_cast<quint32*>(img.scanLine(l))[i] = out;
            } else {
                reinterpret_cast<quint32*>(img.scanLine(i))[l] = out;
            }
            add(i - radius, -1);
            add(i + radius + 1, 1);
        }
    }
}

// Fills `path` with `color` blurred by `sigma` (three box passes approximate the Gaussian).
void shapeDecoPaintBlurred(QPainter* painter, const QPainterPath& path, const QColor& color,
                           double sigma) {
    if (sigma <= 0.5) {
        painter->fillPath(path, color);
        return;
    }
    const int margin = int(std::ceil(sigma * 3));
    const QRectF bounds = path.boundingRect().adjusted(-margin, -margin, margin, margin);
    const QRect area = bounds.toAlignedRect();
    if (area.isEmpty()) return;
    QImage img(area.size(), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(-area.topLeft());
        p.fillPath(path, color);
    }
    const int box = std::max(1, int(std::lround(std::sqrt(12.0 * sigma * sigma / 3.0 + 1) / 2)));
    for (int pass = 0; pass < 3; ++pass) {
        shapeDecoBoxBlurPass(img, box, true);
        shapeDecoBoxBlurPass(img, box, false);
    }
    painter->drawImage(area.topLeft(), img);
}
}  // namespace

double BoxShadow::sigmaFor(double blurRadius) {
    return blurRadius > 0 ? blurRadius * 0.57735 + 0.5 : 0;
}

BoxShadow BoxShadow::scale(double factor) const {
    return {color, offset * factor, blurRadius * factor, spreadRadius * factor};
}

BoxShadow BoxShadow::lerp(const BoxShadow& a, const BoxShadow& b, double t) {
    QColor c;
    c.setRgbF(shapeDecoLerp(a.color.redF(), b.color.redF(), t),
              shapeDecoLerp(a.color.greenF(), b.color.greenF(), t),
              shapeDecoLerp(a.color.blueF(), b.color.blueF(), t),
              shapeDecoLerp(a.color.alphaF(), b.color.alphaF(), t));
    return {c, a.offset + (b.offset - a.offset) * t,
            std::max(0.0, shapeDecoLerp(a.blurRadius, b.blurRadius, t)),
            shapeDecoLerp(a.spreadRadius, b.spreadRadius, t)};
}

std::vector<BoxShadow> BoxShadow::lerpList(const std::vector<BoxShadow>& a,
                                           const std::vector<BoxShadow>& b, double t) {
    std::vector<BoxShadow> out;
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) out.push_back(lerp(a[i], b[i], t));
    for (std::size_t i = common; i < a.size(); ++i) out.push_back(a[i].scale(1 - t));
    for (std::size_t i = common; i < b.size(); ++i) out.push_back(b[i].scale(t));
    return out;
}

std::optional<QColor> colorPremulLerp(const std::optional<QColor>& a,
                                      const std::optional<QColor>& b, double t) {
    if (!a && !b) return std::nullopt;
    if (!b) return shapeDecoScaleAlpha(*a, 1 - t);
    if (!a) return shapeDecoScaleAlpha(*b, t);
    const double alphaA = a->alpha() / 255.0;
    const double alphaB = b->alpha() / 255.0;
    const double s = (1 - t) * alphaA + t * alphaB;
    const double w = s > 0.000001 ? t * alphaB / s : 0.5;
    return QColor(shapeDecoClampChannel(shapeDecoLerp(a->red(), b->red(), w)),
                  shapeDecoClampChannel(shapeDecoLerp(a->green(), b->green(), w)),
                  shapeDecoClampChannel(shapeDecoLerp(a->blue(), b->blue(), w)),
                  shapeDecoClampChannel(shapeDecoLerp(a->alpha(), b->alpha(), t)));
}

const ShapeDecorationWithPremultipliedAlpha* ShapeDecorationWithPremultipliedAlpha::lerp(
    const ShapeDecorationWithPremultipliedAlpha* a, const ShapeDecorationWithPremultipliedAlpha* b,
    double t, ShapeDecorationWithPremultipliedAlpha* storage) {
    if (a && b) {
        if (t == 0) return a;
        if (t == 1) return b;
    }
    if (!a && !b) return nullptr;
    // A missing side: nothing to paint, in the other side's shape.
    ShapeDecorationWithPremultipliedAlpha emptyA;
    ShapeDecorationWithPremultipliedAlpha emptyB;
    if (!a) {
        emptyA.shape = b->shape;
        a = &emptyA;
    }
    if (!b) {
        emptyB.shape = a->shape;
        b = &emptyB;
    }
    ShapeDecorationWithPremultipliedAlpha out;
    out.color = colorPremulLerp(a->color, b->color, t);
    if (a->gradient && b->gradient && a->gradient->stops().size() == b->gradient->stops().size()) {
        QLinearGradient g(
            a->gradient->start() + (b->gradient->start() - a->gradient->start()) * t,
            a->gradient->finalStop() + (b->gradient->finalStop() - a->gradient->finalStop()) * t);
        g.setCoordinateMode(a->gradient->coordinateMode());
        const auto sa = a->gradient->stops();
        const auto sb = b->gradient->stops();
        for (int i = 0; i < sa.size(); ++i) {
            g.setColorAt(shapeDecoLerp(sa[i].first, sb[i].first, t),
                         colorPremulLerp(sa[i].second, sb[i].second, t).value());
        }
        out.gradient = g;
    } else {
        out.gradient = t < 0.5 ? a->gradient : b->gradient;
    }
    out.image = t < 0.5 ? a->image : b->image;
    out.shadows = BoxShadow::lerpList(a->shadows, b->shadows, t);
    out.shape = t < 0.5 ? a->shape : b->shape;
    *storage = std::move(out);
    return storage;
}

bool ShapeDecorationWithPremultipliedAlpha::operator==(
    const ShapeDecorationWithPremultipliedAlpha& other) const {
    const bool sameShape =
        shape == other.shape || (shape && other.shape && shape->equals(*other.shape));
    return color == other.color && gradient == other.gradient && image == other.image &&
           shadows == other.shadows && sameShape;
}

ShapeDecorationPainter::ShapeDecorationPainter(ShapeDecorationWithPremultipliedAlpha decoration)
    : decoration_(std::move(decoration)) {}

void ShapeDecorationPainter::precache(const QRectF& box) {
    if (lastRect_ && *lastRect_ == box) return;
    ++computations_;
    shadowPaths_.clear();
    if (decoration_.shape) {
        for (const BoxShadow& s : decoration_.shadows) {
            const QRectF r = box.translated(s.offset).adjusted(-s.spreadRadius, -s.spreadRadius,
                                                               s.spreadRadius, s.spreadRadius);
            shadowPaths_.push_back(decoration_.shape->getOuterPath(r));
        }
        outerPath_ = decoration_.shape->getOuterPath(box);
        if (decoration_.image) innerPath_ = decoration_.shape->getInnerPath(box);
    } else {
        outerPath_ = QPainterPath();
        outerPath_.addRect(box);
        innerPath_ = outerPath_;
        for (const BoxShadow& s : decoration_.shadows) {
            QPainterPath p;
            p.addRect(box.translated(s.offset).adjusted(-s.spreadRadius, -s.spreadRadius,
                                                        s.spreadRadius, s.spreadRadius));
            shadowPaths_.push_back(p);
        }
    }
    lastRect_ = box;
}

void ShapeDecorationPainter::paint(QPainter* painter, const QRectF& box) {
    precache(box);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    for (std::size_t i = 0; i < decoration_.shadows.size() && i < shadowPaths_.size(); ++i) {
        const BoxShadow& s = decoration_.shadows[i];
        shapeDecoPaintBlurred(painter, shadowPaths_[i], s.color, BoxShadow::sigmaFor(s.blurRadius));
    }
    if (decoration_.color) painter->fillPath(outerPath_, *decoration_.color);
    if (decoration_.gradient) {
        QLinearGradient g = *decoration_.gradient;
        g.setCoordinateMode(QGradient::ObjectMode);
        painter->fillPath(outerPath_, QBrush(g));
    }
    if (decoration_.image) {
        painter->save();
        painter->setClipPath(innerPath_);
        painter->drawImage(box, *decoration_.image);
        painter->restore();
    }
    painter->restore();
    if (decoration_.shape) decoration_.shape->paint(painter, box);
}
