#pragma once

#include "common/controls/layout/edge_insets.h"
#include "common/controls/theme/text_style.h"

#include <QColor>
#include <QSizeF>

#include <optional>

class QPainter;

// One border of a field: a line under it, a rectangle around it, or a rounded box whose only
// visible part may be its fill (the filled look, CCustomInputBorder).
struct InputBorderSpec {
    enum class Kind { none, underline, outline, roundedBox };
    Kind kind = Kind::underline;
    QColor color = QColor::fromRgba(0xFFD8D8D8);
    double width = 1;
    double radius = 4;
    bool visibleSide = true;  // roundedBox: false paints only the fill's shape

    // Paints the border of the input box `box` (the text area with its padding).
    void paint(QPainter* painter, const QRectF& box) const;
    bool operator==(const InputBorderSpec&) const = default;
};

// The look of a field around its text: label, hint and error styles, padding, fill and the
// border of each state.
struct InputDecoration {
    TextStyle floatingLabelStyle;  // the title once it floats above the text
    TextStyle labelStyle;          // the title while it sits where the text goes
    TextStyle hintStyle;
    TextStyle errorStyle;
    bool isDense = true;
    EdgeInsets contentPadding = EdgeInsets::only(0, 13, 0, 7);
    bool filled = false;
    QColor fillColor = Qt::white;
    InputBorderSpec border;  // enabled and disabled
    InputBorderSpec focusedBorder;
    InputBorderSpec errorBorder;
    InputBorderSpec focusedErrorBorder;
    QSizeF suffixIconMaxSize{56, 56};
    bool alignLabelWithHint = true;

    // The border for the state.
    const InputBorderSpec& borderFor(bool focused, bool hasError) const;
};

// The application's three field looks, built from the palette in force when first asked.
class TextFieldThemes {
public:
    // Grey floating label, light grey hint, red error line; underline grey, primary when focused,
    // red on error (focused or not).
    static const InputDecoration& underline();
    // A grey outline, primary when focused (also with an error: only an unfocused invalid field
    // turns red).
    static const InputDecoration& outline();
    // Filled white in a rounded box without a visible side.
    static const InputDecoration& outlineNoneBorder();
    // Forget the built looks (a palette change, tests).
    static void reset();
};
