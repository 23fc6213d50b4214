#pragma once

#include "common/controls/theme/text_style.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class KitTextLayout;

// A paragraph of differently styled plain-text spans.
class CSpanText : public QWidget {
    Q_OBJECT

public:
    CSpanText(std::vector<StyledSpan> spans, int maxLines, TextAlign align, TextOverflow overflow,
              double textScale, QWidget* parent = nullptr);
    ~CSpanText() override;

    const std::vector<StyledSpan>& spans() const { return spans_; }
    QString plainText() const;
    double textScale() const { return scale_; }
    int maxLines() const { return maxLines_; }
    // The text as drawn at `width`, ellipsis included.
    QString drawnTextAt(double width) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void setSpans(std::vector<StyledSpan> spans);
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<StyledSpan> spans_;
    int maxLines_;
    TextAlign align_;
    TextOverflow overflow_;
    double scale_;
    std::unique_ptr<KitTextLayout> layout_;
};

// The replacement of one placeholder of CRichText::buildWithHighlights.
struct HighlightText {
    QString text;
    TextStyle style;
};
// Placeholder key → replacement, in the caller's order.
using HighlightMap = std::vector<std::pair<QString, HighlightText>>;

// One piece of a sentence with embedded views (CRichText::replaceWidgets).
struct InlineSpan {
    enum class Kind { text, widget, spacer };
    Kind kind = Kind::text;
    QString text;                      // text
    TextStyle style;                   // text
    std::function<QWidget*()> widget;  // widget: makes the view (nullptr: an empty 0×0 box)
    QString token;                     // widget: the placeholder it replaces
    double width = 0;                  // spacer
};
// Placeholder token → view maker, in the caller's order.
using WidgetTokens = std::vector<std::pair<QString, std::function<QWidget*()>>>;

// The named parameters of CRichText.
struct CRichTextSpec {
    QString firstText;
    QString secondText;
    QColor firstColor = QColor::fromRgba(0xFF0A0A0A);
    QColor secondColor = QColor::fromRgba(0xFF0A0A0A);
    double firstSize = 16;
    double secondSize = 16;
    int firstWeight = 400;
    int secondWeight = 400;
    std::optional<TextDecoration> secondDecoration;
    int maxLines = 1;
    TextAlign textAlign = TextAlign::start;
    QString separator;
};

struct CRichTextTitleRequireOptions {
    std::optional<QColor> color;  // the palette's grey
    double fontSize = 16;
    int fontWeight = 400;
};

struct CRichTextTitleValueOptions {
    QColor firstColor = QColor::fromRgba(0xFF0A0A0A);
    double firstSize = 16;
    int firstWeight = 400;
    int maxLines = 1;
    std::optional<QColor> secondColor;
    std::optional<double> secondSize;
    std::optional<int> secondWeight;
    bool secret = false;
    TextAlign textAlign = TextAlign::start;
};

// A first and a second text in one paragraph, drawn at the application's fixed text scale (1.07).
// The separator stands between them only when the second text is not empty.
class CRichText : public CSpanText {
    Q_OBJECT

public:
    explicit CRichText(const CRichTextSpec& desc, QWidget* parent = nullptr);

    const CRichTextSpec& desc() const { return spec_; }

    using TitleRequireOptions = CRichTextTitleRequireOptions;
    // A field title followed, when required, by a space and a red "*".
    static CRichText* titleRequire(const QString& title, bool required,
                                   const TitleRequireOptions& options = {},
                                   QWidget* parent = nullptr);

    using TitleValueOptions = CRichTextTitleValueOptions;
    // "label: value"; the value masked by character when secret.
    static CRichText* titleValue(const QString& label, const QString& value,
                                 const TitleValueOptions& options = {}, QWidget* parent = nullptr);

    // The spans of a template whose "{key}" placeholders are replaced by their highlights; the
    // keys match literally (no character of a key has a pattern meaning) and a placeholder
    // without an entry stays in the text.
    static std::vector<StyledSpan> highlightSpans(const TextStyle& baseStyle,
                                                  const HighlightMap& highlights,
                                                  const QString& text);
    static CSpanText* buildWithHighlights(const TextStyle& baseStyle,
                                          const HighlightMap& highlights, const QString& text,
                                          QWidget* parent = nullptr);

    // Splits a sentence at the tokens of `tokens` (first matching key in the given order wins)
    // into text spans, 2-pixel spacers and view spans. Tokens must not be empty.
    static std::vector<InlineSpan> replaceWidgets(const QString& text, const WidgetTokens& tokens,
                                                  const std::optional<TextStyle>& style = {});

private:
    static std::vector<StyledSpan> spansOf(const CRichTextSpec& desc);
    CRichTextSpec spec_;
};

// Lays inline spans out like a paragraph: words wrap, views sit on the text's baseline.
class CInlineText : public QWidget {
    Q_OBJECT

public:
    explicit CInlineText(std::vector<InlineSpan> spans, QWidget* parent = nullptr);
    ~CInlineText() override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Item;
    QSize place(double width, bool apply) const;
    std::vector<Item> items_;
};
