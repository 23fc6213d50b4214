#include "order_dates.h"

namespace OrderDates {

QString format(const QDateTime& time) {
    return time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

std::optional<QDateTime> tryParse(const QString& input) {
    QString text = input.trimmed();
    if (text.isEmpty()) return std::nullopt;
    QDateTime parsed = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!parsed.isValid()) {
        if (text.size() > 10 && text[10] == QLatin1Char(' ')) text[10] = QLatin1Char('T');
        parsed = QDateTime::fromString(text, Qt::ISODateWithMs);
        if (parsed.isValid() && parsed.timeSpec() != Qt::LocalTime) parsed = parsed.toUTC();
    }
    if (!parsed.isValid()) return std::nullopt;
    return parsed;
}

}  // namespace OrderDates
