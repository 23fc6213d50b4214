#pragma once

#include <QString>
#include <optional>

#include "common/models/color.h"

// Colours to and from hexadecimal text, and the readable text colour on a background.
class ColorUtils {
public:
    // "#0a0a0a" is opaque 0xFF0A0A0A, "80FF0000" half-transparent red; "", "xyz" and none give
    // null.
    static std::optional<Color> getColorFromHex(const std::optional<QString>& text);
    // Each channel, alpha first, as two lower-case hex digits: "#ffffffff" for white.
    static QString toStringHex(Color color, bool hashSign = true);
    // Near-black 0xFF0A0A0A on a light background (relative luminance above 0.5), else white.
    static Color toTextColor(Color color);
    static double relativeLuminance(Color color);
};
