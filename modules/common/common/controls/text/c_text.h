#pragma once

#include "common/controls/theme/text_style.h"

#include <QWidget>

#include <climits>
#include <memory>
#include <optional>

class KitTextLayout;

// The named parameters of CText's presets, in the order of its fields. Unset means the preset's
// default. A `style` replaces the single style fields (colour included).
struct CTextOptions {
    std::optional<double> fontSize;
    std::optional<int> fontWeight;
    std::optional<QColor> color;
    std::optional<TextAlign> textAlign;
    std::optional<int> maxLines;  // CText::kNoLimit for no limit
    std::optional<TextOverflow> overflow;
    std::optional<double> height;
    std::optional<TextStyle> style;
    std::optional<bool> softWrap;
    std::optional<TextDecoration> decoration;
    bool secret = false;
    std::optional<KitFontStyle> fontStyle;
};

// The kit's text control. It always shows its text as plain text: a server message that looks
// like markup is shown as it is, never interpreted.
class CText : public QWidget {
    Q_OBJECT

public:
    static constexpr int kNoLimit = INT_MAX;

    // The type scale; each shows one line unless maxLines says otherwise.
    static CText* body(const QString& text, const CTextOptions& options = {},
                       QWidget* parent = nullptr);
    static CText* callout(const QString& text, const CTextOptions& options = {},
                          QWidget* parent = nullptr);
    static CText* title(const QString& text, const CTextOptions& options = {},
                        QWidget* parent = nullptr);
    static CText* caption(const QString& text, const CTextOptions& options = {},
                          QWidget* parent = nullptr);
    static CText* headline(const QString& text, const CTextOptions& options = {},
                           QWidget* parent = nullptr);
    static CText* display(const QString& text, const CTextOptions& options = {},
                          QWidget* parent = nullptr);

    // `preset` is the base style (size, weight); options override it.
    CText(const QString& text, const TextStyle& preset, const CTextOptions& options,
          QWidget* parent = nullptr);
    ~CText() override;

    QString text() const { return text_; }
    void setText(const QString& text);
    // The text as drawn: one "*" per character when secret.
    QString shownText() const;
    const TextStyle& style() const { return style_; }
    void setStyle(const TextStyle& style);
    void setColor(const QColor& color);
    int maxLines() const { return maxLines_; }
    void setMaxLines(int maxLines);
    TextAlign textAlign() const { return align_; }
    bool secret() const { return secret_; }
    // Shrinks the whole text to fit the width instead of wrapping or cutting it.
    void setScaleDown(bool scaleDown);
    bool scaleDown() const { return scaleDown_; }

    // Lines the text needs at `width`, and whether it is cut there.
    int lineCountAt(double width) const;
    bool isCutAt(double width) const;
    // The text as drawn at `width`, ellipsis included.
    QString drawnTextAt(double width) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void relayout();

    QString text_;
    TextStyle style_;
    TextAlign align_ = TextAlign::left;
    int maxLines_ = 1;
    TextOverflow overflow_ = TextOverflow::clip;
    bool softWrap_ = true;
    bool secret_ = false;
    bool scaleDown_ = false;
    std::unique_ptr<KitTextLayout> layout_;
};
