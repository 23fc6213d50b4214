#pragma once

#include <QDateTime>
#include <QString>
#include <chrono>
#include <optional>

#include "common/models/time_of_day.h"

// Dates and times: how they go to the server and to the screen, how date texts are read back,
// and the calendar arithmetic of filters, reports, reservations and shifts. Date-times are
// QDateTime in local time or UTC; calendar results are built in local time. Patterns use the
// CLDR letters and the current application language (vi, en, ja, ko, zh) with ASCII digits.
class DateTimeUtils {
public:
    // Without a format: the ISO 8601 forms ("2024-03-05", "20240305T0700", "...T07:00:00.123Z",
    // "+07:00" offsets); with Z or an offset the UTC instant, otherwise local time. Fields out of
    // range ("2024-02-30") do not read. With a format: read under the English locale as local
    // time, leniently; anything unreadable gives null.
    static std::optional<QDateTime> tryParse(const std::optional<QString>& text,
                                             const std::optional<QString>& format = std::nullopt);
    static std::optional<QDateTime> toDateTime(const QString& text) { return tryParse(text); }

    // "yyyy-MM-dd HH:mm:ss" as the date reads; the empty text for none.
    static QString formatServer(const std::optional<QDateTime>& date);
    // An ISO text rewritten with the pattern; the empty text when it is blank or unreadable.
    static QString reformatDateTimeString(const std::optional<QString>& text,
                                          const QString& pattern);
    // Whole days between the two dates' midnights; 23- and 25-hour days count as one.
    static int daysBetween(const QDateTime& from, const QDateTime& to);

    static QString toStringWithFormat(const QDateTime& date, const QString& pattern);

    static QDateTime toBeginningOfDay(const QDateTime& date);
    // 23:59:59.999, the last moment of the day that a date-time can hold.
    static QDateTime toEndOfDay(const QDateTime& date);
    static QDateTime toBeginningOfWeek(const QDateTime& date);  // Monday 00:00
    static QDateTime toBeginningOfMonth(const QDateTime& date);
    static QDateTime toEndOfMonth(const QDateTime& date);  // the last day at 00:00
    // The date at the time's hour and minute (its own when none), seconds 0, local.
    static QDateTime withTime(const QDateTime& date, const std::optional<TimeOfDay>& time);
    static bool isSameDateWith(const QDateTime& a, const QDateTime& b);
    static QDateTime ceilToHour(const QDateTime& date);
    static QDateTime roundToNextInterval(const QDateTime& date, std::chrono::minutes interval);
    static int differenceInMonths(const QDateTime& a, const QDateTime& b);
    static std::optional<std::chrono::milliseconds> differenceSafe(
        const QDateTime& a, const std::optional<QDateTime>& b);
    // "2 giờ 30 phút trước", "Còn 3 ngày 5 giờ", "Bây giờ"; `now` defaults to the Clock.
    static QString describeDurationFromNow(const QDateTime& date, bool shortForm = false,
                                           bool showAdverb = true,
                                           const std::optional<QDateTime>& now = std::nullopt);

    // The same clock reading in local time or in UTC (the instant changes).
    static QDateTime toLocalKeepTime(const QDateTime& date);
    static QDateTime toUtcKeepTime(const QDateTime& date);
    // "2024-03-05T14:07:09.123+0700", or with "Z" at offset zero.
    static QString toCompactIso8601String(const QDateTime& date);
    // "+07:00", "-03:30", or "Z".
    static QString getStandardTimeZoneOffset(const QDateTime& date);
};

// How use cases write dates into request parameters: the time as given, no zone conversion.
struct UseCaseParamMixin {
    static QString formatDateTimeServer(const std::optional<QDateTime>& date, bool withTime = true);
};
