#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace OrderDates {

// "yyyy-MM-dd HH:mm:ss", the form of every date-time text the order entities write.
QString format(const QDateTime& time);
// "yyyy-MM-dd HH:mm:ss" in local time, or an ISO 8601 date-time (a zone or "Z" makes it UTC);
// null for anything else.
std::optional<QDateTime> tryParse(const QString& text);

}  // namespace OrderDates
