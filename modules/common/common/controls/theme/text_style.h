#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include <optional>

enum class TextDecoration { none, underline, lineThrough };
enum class KitFontStyle { normal, italic };
// How text that does not fit its lines ends.
enum class TextOverflow { clip, ellipsis, fade, visible };
enum class TextAlign { left, right, center, justify, start, end };

// One text style in logical pixels. Weights are the 100…900 scale (400 regular, 500 medium,
// 700 bold). A style without a colour takes the colour of its surroundings (the caller's).
struct TextStyle {
    std::optional<QColor> color;
    double fontSize = 14;
    int fontWeight = 400;
    KitFontStyle fontStyle = KitFontStyle::normal;
    std::optional<double> height;  // line height as a factor of the font size
    TextDecoration decoration = TextDecoration::none;

    TextStyle medium() const { return withWeight(500); }
    TextStyle semiBold() const { return withWeight(600); }
    TextStyle bold() const { return withWeight(700); }
    TextStyle grey() const;
    TextStyle white() const;
    TextStyle withSize(double size) const;
    TextStyle withWeight(int weight) const;
    TextStyle withColor(const QColor& c) const;

    // The font in the kit's family at the window's text scale (CTextScaler::window()), as every
    // text of the kit is drawn; `font(scale)` at a scale of the caller's choosing.
    QFont font() const;
    QFont font(double scale) const;
    QColor colorOr(const QColor& fallback) const { return color.value_or(fallback); }

    bool operator==(const TextStyle&) const = default;
};

// One run of text in one style.
struct StyledSpan {
    QString text;
    TextStyle style;
    bool operator==(const StyledSpan&) const = default;
};

// The kit's type scale.
class CTextStyle {
public:
    static TextStyle body();              // 16, 400
    static TextStyle callout();           // 14, 400
    static TextStyle title();             // 16, 500
    static TextStyle caption();           // 12, 400
    static TextStyle headline();          // 18, 400
    static TextStyle display();           // 27, 400
    static TextStyle bodyWithoutColor();  // 16, 400, no colour of its own
};

// The text scales. `kFactor` is the application's fixed scale of its rich texts and text
// measurements. `window()` is the scale the root view gives every other text of its window: the
// main window's root sets kFactor, the customer display's switches scaling off (1). Each engine
// instance runs in a process of its own, so the value is per process; the root view sets it
// before any page is made, and texts already laid out keep the scale they were made with.
struct CTextScaler {
    static constexpr double kFactor = 1.07;
    static double window();
    static void setWindow(double factor);
};
