#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

// The rules of the date and time fields: their text, the picker's range and first date, and how
// a picked day or time joins the field's value.
class DateFieldRules {
public:
    using DayPredicate = std::function<bool(const QDate&)>;

    static QDate defaultFirstDate() { return QDate(1900, 1, 1); }
    // 31 December 2100, or 31 December 2200 once 2100 has ended.
    static QDate defaultLastDate(const QDate& today);

    // "dd/MM/yyyy" for a date field, "HH:mm" for a time field.
    static QString formatDate(const QDateTime& value);
    static QString formatTime(const QDateTime& value);

    // The picker's range: the given dates or the defaults; a last date before the first one is
    // raised to it.
    struct Range {
        QDate first;
        QDate last;
    };
    static Range pickerRange(const std::optional<QDate>& firstDate,
                             const std::optional<QDate>& lastDate, const QDate& today);

    // The day the date picker opens on: the value's day; else, with a predicate, the first of the
    // 32 days from the first date that it accepts; else the first date. Always inside the range,
    // so a value outside it opens the picker at the nearest end.
    static QDate initialPickerDate(const std::optional<QDateTime>& value, const Range& range,
                                   const DayPredicate& predicate);

    // A picked day at the value's hour and minute (0:00 without a value).
    static QDateTime joinPickedDay(const QDate& day, const std::optional<QDateTime>& value);
    // The value's day (today without one) at the picked hour and minute, seconds 0.
    static QDateTime joinPickedTime(int hour, int minute, const std::optional<QDateTime>& value,
                                    const QDate& today);
};
