#pragma once

#include <QColor>
#include <QString>

// The stored colour of an order status: 8 hexadecimal digits of its ARGB value, alpha first.
namespace OrderStatusColors {

// Green, what a status without a readable colour shows.
inline constexpr QRgb kFallback = 0xFF4CAF50;

// The colour of `text` read as one hexadecimal number (so six digits give alpha 0, as statuses
// already stored that way have always shown); the fallback when it is not one.
QColor getColor(const QString& text);
// Eight upper-case digits, alpha first; "FF66BB6A" for an invalid colour.
QString getColorString(const QColor& color);

}  // namespace OrderStatusColors
