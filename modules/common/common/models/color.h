#pragma once

#include <cstdint>

// A colour as 32-bit ARGB (alpha in the highest byte). The logic modules carry colours in this
// form; the controls turn it into a QColor with QColor::fromRgba(argb).
struct Color {
    std::uint32_t argb = 0xFF000000u;

    constexpr Color() = default;
    constexpr explicit Color(std::uint32_t value) : argb(value) {}

    constexpr int alpha() const { return int((argb >> 24) & 0xFF); }
    constexpr int red() const { return int((argb >> 16) & 0xFF); }
    constexpr int green() const { return int((argb >> 8) & 0xFF); }
    constexpr int blue() const { return int(argb & 0xFF); }

    constexpr bool operator==(const Color&) const = default;
};
