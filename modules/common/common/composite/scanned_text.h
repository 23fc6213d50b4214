#pragma once

#include <QString>

// A code read by the camera is outside input: a QR code can carry kilobytes, line breaks and
// terminal or printer control bytes, and what it holds flows into searches and queries.
namespace ScannedText {
inline constexpr int kMaxChars = 512;
// Line breaks and tabs become spaces, other control characters are dropped, the ends are trimmed
// and the result is cut to kMaxChars (never inside a surrogate pair).
QString sanitize(const QString& raw);
}  // namespace ScannedText
