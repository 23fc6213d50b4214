#pragma once

#include "common/controls/theme/text_style.h"

#include <QRectF>
#include <QString>
#include <QTextLayout>

#include <climits>
#include <memory>
#include <vector>

class QPainter;

// Lays out and paints a paragraph of styled spans as plain text (nothing is ever read as markup):
// wrapping, a line limit, the overflow rule, alignment and a text scale. Every text control of
// the kit draws through it.
class KitTextLayout {
public:
    struct Options {
        TextAlign align = TextAlign::left;
        int maxLines = INT_MAX;
        TextOverflow overflow = TextOverflow::clip;
        bool softWrap = true;
        double scale = 1.0;
        QColor defaultColor;  // for spans whose style has no colour
    };

    struct Result {
        QSizeF size;        // width of the widest shown line, height of the shown lines
        int lineCount = 0;  // lines the whole text needs at this width
        int shownLines = 0;
        bool exceeded = false;  // more lines than the limit, or a line wider than the width
        QString shownText;      // the text as drawn (with the ellipsis when one was added)
    };

    KitTextLayout() = default;
    KitTextLayout(std::vector<StyledSpan> spans, Options options);

    void setContent(std::vector<StyledSpan> spans, Options options);
    const std::vector<StyledSpan>& spans() const { return spans_; }
    const Options& options() const { return options_; }
    QString plainText() const;

    // Lays the paragraph out in `width` (< 0: unbounded).
    Result layout(double width) const;
    // The unbounded single-paragraph size (soft wrapping still breaks at explicit line ends).
    QSizeF naturalSize() const;

    // Paints inside `box`: horizontally by the alignment, vertically centred. With scaleDown the
    // paragraph is laid out unbounded on its lines and shrunk as a whole to fit the box's width.
    void paint(QPainter* painter, const QRectF& box, bool scaleDown = false) const;
    // Grey placeholder bars where the lines would be.
    void paintSkeleton(QPainter* painter, const QRectF& box) const;

private:
    struct Built {
        std::unique_ptr<QTextLayout> layout;
        std::vector<double> lineTops;
        Result result;
    };
    Built build(double width) const;
    Built buildText(const QString& text, const std::vector<QTextLayout::FormatRange>& formats,
                    double width) const;
    std::vector<QTextLayout::FormatRange> formatsFor(int length) const;
    bool fits(const Built& b) const;
    double lineAdvance(const QTextLine& line) const;

    std::vector<StyledSpan> spans_;
    Options options_;
    mutable double cachedWidth_ = -2;
    mutable std::shared_ptr<Built> cached_;
};
