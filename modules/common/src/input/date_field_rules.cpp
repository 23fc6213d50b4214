#include "common/input/date_field_rules.h"

#include <algorithm>

QDate DateFieldRules::defaultLastDate(const QDate& today) {
    const QDate end2100(2100, 12, 31);
    return today > end2100 ? QDate(2200, 12, 31) : end2100;
}

QString DateFieldRules::formatDate(const QDateTime& value) {
    return value.toString(QStringLiteral("dd/MM/yyyy"));
}

QString DateFieldRules::formatTime(const QDateTime& value) {
    return value.toString(QStringLiteral("HH:mm"));
}

DateFieldRules::Range DateFieldRules::pickerRange(const std::optional<QDate>& firstDate,
                                                  const std::optional<QDate>& lastDate,
                                                  const QDate& today) {
    Range r;
    r.first = firstDate && firstDate->isValid() ? *firstDate : defaultFirstDate();
    r.last = lastDate && lastDate->isValid() ? *lastDate : defaultLastDate(today);
    if (r.last < r.first) r.last = r.first;
    return r;
}

QDate DateFieldRules::initialPickerDate(const std::optional<QDateTime>& value, const Range& range,
                                        const DayPredicate& predicate) {
    QDate day = range.first;
    if (value && value->isValid()) {
        day = value->date();
    } else if (predicate) {
        for (int i = 0; i < 32; ++i) {
            const QDate candidate = range.first.addDays(i);
            if (predicate(candidate)) {
                day = candidate;
                break;
            }
        }
    }
    return std::clamp(day, range.first, range.last);
}

QDateTime DateFieldRules::joinPickedDay(const QDate& day, const std::optional<QDateTime>& value) {
    const QTime time = value && value->isValid()
                           ? QTime(value->time().hour(), value->time().minute())
                           : QTime(0, 0);
    return QDateTime(day, time);
}

QDateTime DateFieldRules::joinPickedTime(int hour, int minute,
                                         const std::optional<QDateTime>& value,
                                         const QDate& today) {
    const QDate day = value && value->isValid() ? value->date() : today;
    return QDateTime(day, QTime(hour, minute, 0));
}
