#pragma once

#include <QColor>

// The fixed colours of the cart rows: they carry meaning (ready, served, removed, negative
// amounts), so they do not follow the theme.
namespace CartColors {
inline const QColor kRed{0xE0, 0x20, 0x20};
inline const QColor kBadgeRed{0xFF, 0x38, 0x38};
inline const QColor kReady{0xFD, 0x9C, 0x1D};
inline const QColor kServed{0x5A, 0xC8, 0x95};
inline const QColor kBlue{0x44, 0x8E, 0xF6};
inline const QColor kShaded{0xE8, 0xE8, 0xE8};
inline const QColor kGrey{0x75, 0x75, 0x75};
inline const QColor kText{0x21, 0x21, 0x21};
inline const QColor kSelected{0xFC, 0x73, 0x2B};
}  // namespace CartColors
