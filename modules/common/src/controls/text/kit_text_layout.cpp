#include "text/kit_text_layout.h"

#include "common/controls/theme/app_colors.h"

#include <QPainter>
#include <QPainterPath>
#include <QTextOption>

#include <algorithm>
#include <cmath>

namespace {

Qt::Alignment textLayoutQtAlign(TextAlign align) {
    switch (align) {
        case TextAlign::right:
        case TextAlign::end:
            return Qt::AlignRight;
        case TextAlign::center:
            return Qt::AlignHCenter;
        case TextAlign::justify:
            return Qt::AlignJustify;
        case TextAlign::left:
        case TextAlign::start:
            break;
    }
    return Qt::AlignLeft;
}

// Explicit line ends break lines in the paragraph; QTextLayout only breaks on the Unicode line
// separator.
QString textLayoutNormalise(QString text) {
    text.replace(QLatin1String("\r\n"), QString(QChar::LineSeparator));
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    text.replace(QLatin1Char('\r'), QChar::LineSeparator);
    return text;
}

constexpr double kTextLayoutUnbounded = 1e7;
const QString kTextLayoutEllipsis = QStringLiteral("\u2026");

}  // namespace

KitTextLayout::KitTextLayout(std::vector<StyledSpan> spans, Options options) {
    setContent(std::move(spans), std::move(options));
}

void KitTextLayout::setContent(std::vector<StyledSpan> spans, Options options) {
    spans_ = std::move(spans);
    options_ = std::move(options);
    if (options_.maxLines <= 0) options_.maxLines = INT_MAX;
    cachedWidth_ = -2;
    cached_.reset();
}

QString KitTextLayout::plainText() const {
    QString all;
    for (const auto& s : spans_) all += s.text;
    return all;
}

std::vector<QTextLayout::FormatRange> KitTextLayout::formatsFor(int length) const {
    std::vector<QTextLayout::FormatRange> ranges;
    int pos = 0;
    for (const auto& s : spans_) {
        if (pos >= length) break;
        const int len = std::min<int>(s.text.size(), length - pos);
        if (len <= 0) continue;
        QTextLayout::FormatRange r;
        r.start = pos;
        r.length = len;
        r.format.setFont(s.style.font(options_.scale));
        r.format.setForeground(s.style.colorOr(options_.defaultColor));
        ranges.push_back(r);
        pos += len;
    }
    // Whatever follows the spans (an added ellipsis) continues the last style.
    if (pos < length) {
        QTextLayout::FormatRange r;
        r.start = pos;
        r.length = length - pos;
        if (!ranges.empty()) {
            r.format = ranges.back().format;
        } else if (!spans_.empty()) {
            r.format.setFont(spans_.back().style.font(options_.scale));
            r.format.setForeground(spans_.back().style.colorOr(options_.defaultColor));
        }
        ranges.push_back(r);
    }
    return ranges;
}

double KitTextLayout::lineAdvance(const QTextLine& line) const {
    if (!spans_.empty() && spans_.front().style.height) {
        return spans_.front().style.fontSize * options_.scale * *spans_.front().style.height;
    }
    return line.height();
}

KitTextLayout::Built KitTextLayout::buildText(const QString& text,
                                              const std::vector<QTextLayout::FormatRange>& formats,
                                              double width) const {
    Built b;
    b.layout = std::make_unique<QTextLayout>(text);
    const TextStyle base = spans_.empty() ? CTextStyle::body() : spans_.front().style;
    b.layout->setFont(base.font(options_.scale));
    QTextOption opt;
    opt.setWrapMode(options_.softWrap ? QTextOption::WrapAtWordBoundaryOrAnywhere
                                      : QTextOption::NoWrap);
    opt.setAlignment(width < 0 ? Qt::AlignLeft : textLayoutQtAlign(options_.align));
    b.layout->setTextOption(opt);
    b.layout->setFormats(QList<QTextLayout::FormatRange>(formats.begin(), formats.end()));
    const double lineWidth = width < 0 ? kTextLayoutUnbounded : std::max(0.0, width);
    double y = 0;
    b.layout->beginLayout();
    for (;;) {
        QTextLine line = b.layout->createLine();
        if (!line.isValid()) break;
        line.setLineWidth(lineWidth);
        const double advance = lineAdvance(line);
        line.setPosition(QPointF(0, y + (advance - line.height()) / 2));
        b.lineTops.push_back(y);
        y += advance;
    }
    b.layout->endLayout();

    Result& r = b.result;
    r.lineCount = b.layout->lineCount();
    r.shownLines = std::min(r.lineCount, options_.maxLines);
    double w = 0;
    double h = 0;
    bool tooWide = false;
    for (int i = 0; i < r.shownLines; ++i) {
        const QTextLine line = b.layout->lineAt(i);
        w = std::max(w, line.naturalTextWidth());
        h += lineAdvance(line);
        if (width >= 0 && line.naturalTextWidth() > width + 0.01) tooWide = true;
    }
    r.size = QSizeF(std::ceil(w), std::ceil(h));
    r.exceeded = r.lineCount > options_.maxLines || tooWide;
    r.shownText = text;
    return b;
}

bool KitTextLayout::fits(const Built& b) const {
    return !b.result.exceeded;
}

KitTextLayout::Built KitTextLayout::build(double width) const {
    const QString text = textLayoutNormalise(plainText());
    Built full = buildText(text, formatsFor(text.size()), width);
    if (!full.result.exceeded || options_.overflow != TextOverflow::ellipsis) return full;

    // The longest head of the text that still fits with an ellipsis after it.
    int lo = 0;
    int hi = text.size() - 1;
    Built best;
    bool haveBest = false;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        QString candidate = text.left(mid);
        while (candidate.endsWith(QLatin1Char(' ')) ||
               candidate.endsWith(QChar(QChar::LineSeparator))) {
            candidate.chop(1);
        }
        candidate += kTextLayoutEllipsis;
        Built b = buildText(candidate, formatsFor(candidate.size()), width);
        if (fits(b)) {
            best = std::move(b);
            haveBest = true;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    if (!haveBest) {
        best = buildText(kTextLayoutEllipsis, formatsFor(1), width);
    }
    best.result.lineCount = full.result.lineCount;
    best.result.exceeded = true;
    return best;
}

KitTextLayout::Result KitTextLayout::layout(double width) const {
    if (!cached_ || cachedWidth_ != width) {
        cached_ = std::make_shared<Built>(build(width));
        cachedWidth_ = width;
    }
    return cached_->result;
}

QSizeF KitTextLayout::naturalSize() const {
    return build(-1).result.size;
}

void KitTextLayout::paint(QPainter* painter, const QRectF& box, bool scaleDown) const {
    painter->save();
    painter->setPen(options_.defaultColor);
    if (scaleDown) {
        const Built b = build(-1);
        const QSizeF natural = b.result.size;
        const double factor = natural.width() > box.width() && natural.width() > 0
                                  ? box.width() / natural.width()
                                  : 1.0;
        const double drawnW = natural.width() * factor;
        const double drawnH = natural.height() * factor;
        double x = box.left();
        const Qt::Alignment a = textLayoutQtAlign(options_.align);
        if (a & Qt::AlignHCenter) x += (box.width() - drawnW) / 2;
        if (a & Qt::AlignRight) x += box.width() - drawnW;
        const double y = box.top() + (box.height() - drawnH) / 2;
        painter->setClipRect(box, Qt::IntersectClip);
        painter->translate(x, y);
        painter->scale(factor, factor);
        b.layout->draw(painter, QPointF(0, 0));
        painter->restore();
        return;
    }
    if (!cached_ || cachedWidth_ != box.width()) {
        cached_ = std::make_shared<Built>(build(box.width()));
        cachedWidth_ = box.width();
    }
    const Built& b = *cached_;
    const double h = b.result.size.height();
    const double top = h < box.height() ? box.top() + (box.height() - h) / 2 : box.top();
    if (options_.overflow != TextOverflow::visible) {
        QRectF clip(box.left(), top, box.width(), std::min(h, box.bottom() - top));
        if (b.result.exceeded && b.result.shownLines < b.result.lineCount) {
            clip.setHeight(std::min(clip.height(), h));
        }
        painter->setClipRect(clip.adjusted(-1, 0, 1, 0), Qt::IntersectClip);
    }
    b.layout->draw(painter, QPointF(box.left(), top));
    painter->restore();
}

void KitTextLayout::paintSkeleton(QPainter* painter, const QRectF& box) const {
    if (!cached_ || cachedWidth_ != box.width()) {
        cached_ = std::make_shared<Built>(build(box.width()));
        cachedWidth_ = box.width();
    }
    const Built& b = *cached_;
    const double h = b.result.size.height();
    const double top = h < box.height() ? box.top() + (box.height() - h) / 2 : box.top();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor::fromRgba(KitColors::skeletonBone));
    for (int i = 0; i < b.result.shownLines; ++i) {
        const QTextLine line = b.layout->lineAt(i);
        const double adv = lineAdvance(line);
        const QRectF natural = line.naturalTextRect();
        const QRectF r(box.left() + natural.left(), top + b.lineTops[i] + adv * 0.15,
                       std::max(8.0, natural.width()), adv * 0.7);
        painter->drawRoundedRect(r, 4, 4);
    }
    painter->restore();
}
