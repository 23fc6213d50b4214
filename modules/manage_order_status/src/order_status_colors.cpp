#include "manage_order_status/order_status_colors.h"

namespace OrderStatusColors {

QColor getColor(const QString& text) {
    // Longer texts keep their low 32 bits, as the colour's own constructor would.
    if (text.isEmpty() || text.size() > 16) return QColor::fromRgba(kFallback);
    quint64 value = 0;
    for (const QChar c : text) {
        const int digit = QStringLiteral("0123456789abcdef").indexOf(c.toLower());
        if (digit < 0) return QColor::fromRgba(kFallback);
        value = (value << 4) | quint64(digit);
    }
    return QColor::fromRgba(QRgb(value & 0xFFFFFFFFu));
}

QString getColorString(const QColor& color) {
    if (!color.isValid()) return QStringLiteral("FF66BB6A");
    return QStringLiteral("%1").arg(color.rgba(), 8, 16, QLatin1Char('0')).toUpper();
}

}  // namespace OrderStatusColors
