#include "common/controls/text/c_rich_text.h"

#include "common/controls/feedback/c_loading.h"
#include "common/controls/text/c_text.h"
#include "common/controls/theme/app_colors.h"
#include "text/kit_text_layout.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QRegularExpression>

#include <cmath>

// ---- CSpanText -------------------------------------------------------------------------------

CSpanText::CSpanText(std::vector<StyledSpan> spans, int maxLines, TextAlign align,
                     TextOverflow overflow, double textScale, QWidget* parent)
    : QWidget(parent),
      maxLines_(maxLines),
      align_(align),
      overflow_(overflow),
      scale_(textScale),
      layout_(std::make_unique<KitTextLayout>()) {
    setSpans(std::move(spans));
}

CSpanText::~CSpanText() = default;

void CSpanText::setSpans(std::vector<StyledSpan> spans) {
    spans_ = std::move(spans);
    KitTextLayout::Options o;
    o.align = align_;
    o.maxLines = maxLines_;
    o.overflow = overflow_;
    o.scale = scale_;
    o.defaultColor = AppColors::current().text;
    layout_->setContent(spans_, o);
    updateGeometry();
    update();
}

QString CSpanText::plainText() const {
    return layout_->plainText();
}

QString CSpanText::drawnTextAt(double width) const {
    return layout_->layout(width).shownText;
}

QSize CSpanText::sizeHint() const {
    const QSizeF s = layout_->layout(-1).size;
    return QSize(int(std::ceil(s.width())), int(std::ceil(s.height())));
}

QSize CSpanText::minimumSizeHint() const {
    return QSize(0, sizeHint().height());
}

bool CSpanText::hasHeightForWidth() const {
    return maxLines_ > 1;
}

int CSpanText::heightForWidth(int width) const {
    return int(std::ceil(layout_->layout(width).size.height()));
}

void CSpanText::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (isSkeletonLoading(this)) {
        layout_->paintSkeleton(&p, rect());
        return;
    }
    layout_->paint(&p, rect());
}

// ---- CRichText -------------------------------------------------------------------------------

std::vector<StyledSpan> CRichText::spansOf(const CRichTextSpec& desc) {
    TextStyle first = CTextStyle::body();
    first.color = desc.firstColor;
    first.fontSize = desc.firstSize;
    first.fontWeight = desc.firstWeight;
    TextStyle second = CTextStyle::body();
    second.color = desc.secondColor;
    second.fontSize = desc.secondSize;
    second.fontWeight = desc.secondWeight;
    if (desc.secondDecoration) second.decoration = *desc.secondDecoration;
    const QString shownFirst =
        desc.secondText.isEmpty() ? desc.firstText : desc.firstText + desc.separator;
    std::vector<StyledSpan> spans{{shownFirst, first}};
    if (!desc.secondText.isEmpty()) spans.push_back({desc.secondText, second});
    return spans;
}

CRichText::CRichText(const CRichTextSpec& desc, QWidget* parent)
    : CSpanText(spansOf(desc), desc.maxLines, desc.textAlign, TextOverflow::ellipsis,
                CTextScaler::kFactor, parent),
      spec_(desc) {}

CRichText* CRichText::titleRequire(const QString& title, bool required,
                                   const TitleRequireOptions& options, QWidget* parent) {
    CRichTextSpec desc;
    desc.firstText = title;
    desc.secondText = required ? QStringLiteral("*") : QString();
    desc.separator = required ? QStringLiteral(" ") : QString();
    desc.firstColor = options.color.value_or(AppColors::current().grey);
    desc.firstSize = options.fontSize;
    desc.firstWeight = options.fontWeight;
    desc.secondColor = QColor::fromRgba(KitColors::errorRed);
    desc.secondSize = options.fontSize;
    desc.secondWeight = 500;
    desc.maxLines = 1;
    desc.textAlign = TextAlign::start;
    return new CRichText(desc, parent);
}

CRichText* CRichText::titleValue(const QString& label, const QString& value,
                                 const TitleValueOptions& options, QWidget* parent) {
    CRichTextSpec desc;
    desc.firstText = label;
    desc.secondText = options.secret ? QString(value.size(), QLatin1Char('*')) : value;
    desc.separator = QStringLiteral(": ");
    desc.firstColor = options.firstColor;
    desc.firstSize = options.firstSize;
    desc.firstWeight = options.firstWeight;
    desc.secondColor = options.secondColor.value_or(options.firstColor);
    desc.secondSize = options.secondSize.value_or(options.firstSize);
    desc.secondWeight = options.secondWeight.value_or(options.firstWeight);
    desc.maxLines = options.maxLines;
    desc.textAlign = options.textAlign;
    return new CRichText(desc, parent);
}

std::vector<StyledSpan> CRichText::highlightSpans(const TextStyle& baseStyle,
                                                  const HighlightMap& highlights,
                                                  const QString& text) {
    std::vector<StyledSpan> spans;
    QStringList alternatives;
    for (const auto& [key, _] : highlights) {
        if (key.isEmpty()) continue;
        // Keys match literally: a key is text, never a pattern.
        alternatives << QStringLiteral("\\{") + QRegularExpression::escape(key) +
                            QStringLiteral("\\}");
    }
    if (alternatives.isEmpty()) {
        if (!text.isEmpty()) spans.push_back({text, baseStyle});
        return spans;
    }
    const QRegularExpression pattern(alternatives.join(QLatin1Char('|')));
    int last = 0;
    auto it = pattern.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        if (m.capturedStart() > last) {
            spans.push_back({text.mid(last, m.capturedStart() - last), baseStyle});
        }
        const QString key = m.captured().mid(1, m.capturedLength() - 2);
        for (const auto& [k, highlight] : highlights) {
            if (k == key) {
                spans.push_back({highlight.text, highlight.style});
                break;
            }
        }
        last = m.capturedEnd();
    }
    if (last < text.size()) spans.push_back({text.mid(last), baseStyle});
    return spans;
}

CSpanText* CRichText::buildWithHighlights(const TextStyle& baseStyle,
                                          const HighlightMap& highlights, const QString& text,
                                          QWidget* parent) {
    return new CSpanText(highlightSpans(baseStyle, highlights, text), CText::kNoLimit,
                         TextAlign::start, TextOverflow::clip, 1.0, parent);
}

std::vector<InlineSpan> CRichText::replaceWidgets(const QString& text, const WidgetTokens& tokens,
                                                  const std::optional<TextStyle>& style) {
    std::vector<InlineSpan> spans;
    QString buffer;
    auto spacer = [&spans] {
        InlineSpan s;
        s.kind = InlineSpan::Kind::spacer;
        s.width = 2;
        spans.push_back(s);
    };
    auto flush = [&] {
        if (!spans.empty()) spacer();
        InlineSpan s;
        s.kind = InlineSpan::Kind::text;
        s.text = buffer;
        s.style = style.value_or(CTextStyle::body());
        spans.push_back(s);
        buffer.clear();
    };
    int pos = 0;
    while (pos < text.size()) {
        const QStringView rest = QStringView(text).mid(pos);
        const std::pair<QString, std::function<QWidget*()>>* found = nullptr;
        for (const auto& entry : tokens) {
            if (!entry.first.isEmpty() && rest.startsWith(entry.first)) {
                found = &entry;
                break;
            }
        }
        if (!found) {
            buffer += text.at(pos);
            ++pos;
            continue;
        }
        if (!buffer.isEmpty()) flush();
        if (!spans.empty()) spacer();
        InlineSpan w;
        w.kind = InlineSpan::Kind::widget;
        w.widget = found->second;
        w.token = found->first;
        spans.push_back(w);
        pos += found->first.size();
    }
    if (!buffer.isEmpty()) flush();
    return spans;
}

// ---- CInlineText -----------------------------------------------------------------------------

struct CInlineText::Item {
    InlineSpan::Kind kind = InlineSpan::Kind::text;
    QString text;
    QFont font;
    QColor color;
    QWidget* widget = nullptr;
    double width = 0;
    double ascent = 0;
    double descent = 0;
    mutable QPointF pos;  // baseline start of a word, top-left of a view
};

CInlineText::CInlineText(std::vector<InlineSpan> spans, QWidget* parent) : QWidget(parent) {
    static const QRegularExpression words(QStringLiteral("\\S+\\s*|\\s+"));
    for (const auto& s : spans) {
        if (s.kind == InlineSpan::Kind::text) {
            // Rich texts keep the application's fixed scale, whatever the window's.
            const QFont font = s.style.font(CTextScaler::kFactor);
            const QFontMetricsF fm(font);
            auto it = words.globalMatch(s.text);
            while (it.hasNext()) {
                Item item;
                item.kind = InlineSpan::Kind::text;
                item.text = it.next().captured();
                item.font = font;
                item.color = s.style.colorOr(AppColors::current().text);
                item.width = fm.horizontalAdvance(item.text);
                item.ascent = fm.ascent();
                item.descent = fm.descent();
                items_.push_back(item);
            }
        } else if (s.kind == InlineSpan::Kind::widget) {
            QWidget* w = s.widget ? s.widget() : nullptr;
            if (!w) {
                w = new QWidget;
                w->setFixedSize(0, 0);
            }
            w->setParent(this);
            const QSize hint = w->sizeHint().expandedTo(w->minimumSize());
            Item item;
            item.kind = InlineSpan::Kind::widget;
            item.widget = w;
            item.width = std::max(0, hint.width());
            item.ascent = std::max(0, hint.height());
            items_.push_back(item);
        } else {
            Item item;
            item.kind = InlineSpan::Kind::spacer;
            item.width = s.width;
            items_.push_back(item);
        }
    }
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

CInlineText::~CInlineText() = default;

QSize CInlineText::place(double width, bool apply) const {
    const bool bounded = width > 0;
    double maxW = 0;
    double y = 0;
    size_t lineStart = 0;
    while (lineStart < items_.size()) {
        double x = 0;
        double ascent = 0;
        double descent = 0;
        size_t i = lineStart;
        for (; i < items_.size(); ++i) {
            const Item& it = items_[i];
            if (bounded && x > 0 && x + it.width > width &&
                !(it.kind == InlineSpan::Kind::text && it.text.trimmed().isEmpty())) {
                break;
            }
            it.pos = QPointF(x, 0);
            x += it.width;
            ascent = std::max(ascent, it.ascent);
            descent = std::max(descent, it.descent);
        }
        for (size_t j = lineStart; j < i; ++j) {
            const Item& it = items_[j];
            if (it.kind == InlineSpan::Kind::widget) {
                it.pos = QPointF(it.pos.x(), y + ascent - it.ascent);
                if (apply) {
                    it.widget->setGeometry(
                        QRect(int(it.pos.x()), int(it.pos.y()), int(it.width), int(it.ascent)));
                }
            } else {
                it.pos = QPointF(it.pos.x(), y + ascent);
            }
        }
        maxW = std::max(maxW, x);
        y += ascent + descent;
        lineStart = i;
    }
    return QSize(int(std::ceil(maxW)), int(std::ceil(y)));
}

QSize CInlineText::sizeHint() const {
    return place(-1, false);
}
QSize CInlineText::minimumSizeHint() const {
    return QSize(0, 0);
}
int CInlineText::heightForWidth(int width) const {
    return place(width, false).height();
}

void CInlineText::resizeEvent(QResizeEvent*) {
    place(width(), true);
}

void CInlineText::paintEvent(QPaintEvent*) {
    QPainter p(this);
    place(width(), false);
    for (const Item& it : items_) {
        if (it.kind != InlineSpan::Kind::text) continue;
        p.setFont(it.font);
        p.setPen(it.color);
        p.drawText(it.pos, it.text);
    }
}
