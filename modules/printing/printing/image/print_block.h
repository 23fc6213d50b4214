#pragma once

#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <Qt>

#include <functional>
#include <memory>

class QPainter;

// What the whole tree is laid out with: the renderer's text scale (57 mm paper prints larger).
struct PrintLayoutContext {
    double textScale = 1;
};

// One node of an image-mode printout: a paint-only block, never a widget. A tree is built on the
// UI thread (it reads texts, settings and templates there), then handed whole to one worker that
// lays it out and paints it; a tree is never shared between two threads at once. Sizes are in
// logical units; the renderer scales the painter to the printer's dots.
class PrintBlock {
public:
    virtual ~PrintBlock() = default;

    // Lays the block out within the given width (finite) and keeps its size.
    QSizeF layout(double maxWidth, const PrintLayoutContext& context) {
        size_ = doLayout(maxWidth, context);
        return size_;
    }
    QSizeF size() const { return size_; }
    virtual void paint(QPainter& painter, QPointF topLeft) const = 0;
    // From the top to the first text baseline; the bottom for blocks without text, so that a row
    // aligned on baselines sits such blocks on the line.
    virtual double baseline() const { return size_.height(); }
    // The texts the block shows, in reading order: what tests and previews look at instead of
    // pixels, which differ between machines' fonts.
    virtual void collectTexts(QStringList& out) const { Q_UNUSED(out); }
    // A block kind name for structural checks ("text", "qr", "row", ...).
    virtual const char* kind() const = 0;
    virtual void forEachChild(const std::function<void(const PrintBlock&)>& visitor) const {
        Q_UNUSED(visitor);
    }

protected:
    virtual QSizeF doLayout(double maxWidth, const PrintLayoutContext& context) = 0;

private:
    QSizeF size_;
};

using PrintBlockPtr = std::shared_ptr<PrintBlock>;

// The look of one text: sizes are logical, weights 100 to 900.
struct PrintTextStyle {
    double size = 16;
    int weight = 400;
    bool italic = false;
    bool strike = false;
    Qt::Alignment align = Qt::AlignLeft;
    int maxLines = 0;       // 0: as many as the text needs
    bool ellipsis = false;  // a cut text ends its last line with "…"
    double opacity = 1;     // black at this opacity
    double lineHeight = 0;  // a multiple of the size; 0 keeps the font's own
    bool shrinkWrap = false;  // as wide as the text, not the whole width given
};
