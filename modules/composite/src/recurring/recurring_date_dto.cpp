#include "composite/recurring/recurring_date_dto.h"

#include <QLocale>

#include <libical/ical.h>

#include "common/utils/text_ref.h"

namespace {

// An iterator over the schedule's days, freed with it.
class RecurrenceIterator {
public:
    RecurrenceIterator(const RecurringDateChoice& schedule, bool withEnd) {
        QString rule = schedule.toRRule();
        if (rule.isEmpty()) return;
        if (withEnd && schedule.until)
            rule += QStringLiteral(";UNTIL=") + schedule.until->date().toString(QStringLiteral("yyyyMMdd"));
        if (withEnd && schedule.count) rule += QStringLiteral(";COUNT=%1").arg(*schedule.count);
        const QByteArray text = rule.toLatin1();
        const icalrecurrencetype recurrence = icalrecurrencetype_from_string(text.constData());
        if (recurrence.freq == ICAL_NO_RECURRENCE) return;
        // A date built field by field is not normalised the way the iterator expects; the
        // library's own reader makes a proper all-day start.
        const QByteArray day = schedule.start.date().toString(QStringLiteral("yyyyMMdd")).toLatin1();
        const icaltimetype start = icaltime_from_string(day.constData());
        iterator_ = icalrecur_iterator_new(recurrence, start);
    }
    ~RecurrenceIterator() {
        if (iterator_) icalrecur_iterator_free(iterator_);
    }
    RecurrenceIterator(const RecurrenceIterator&) = delete;
    RecurrenceIterator& operator=(const RecurrenceIterator&) = delete;

    std::optional<QDate> next() {
        if (!iterator_) return std::nullopt;
        const icaltimetype t = icalrecur_iterator_next(iterator_);
        if (icaltime_is_null_time(t)) return std::nullopt;
        return QDate(t.year, t.month, t.day);
    }

private:
    icalrecur_iterator* iterator_ = nullptr;
};

QString recurringDateText(const char* key, const char* vi) {
    return Texts::text(TextRef{key, vi});
}

}  // namespace

QString RecurringDateChoice::toRRule() const {
    QStringList parts;
    const int every = std::max(1, interval);
    if (type == RecurringDateType::weekly) {
        QStringList days;
        for (DayOfWeek d : weekdays) days << QLatin1String(enumRow(d).key);
        parts << QStringLiteral("FREQ=WEEKLY") << QStringLiteral("INTERVAL=%1").arg(every)
              << QStringLiteral("WKST=MO");
        if (!days.isEmpty()) parts << QStringLiteral("BYDAY=") + days.join(QLatin1Char(','));
    } else if (type == RecurringDateType::monthly) {
        QStringList days;
        for (int d : monthDays) days << QString::number(d);
        parts << QStringLiteral("FREQ=MONTHLY") << QStringLiteral("INTERVAL=%1").arg(every);
        if (!days.isEmpty()) parts << QStringLiteral("BYMONTHDAY=") + days.join(QLatin1Char(','));
    }
    return parts.join(QLatin1Char(';'));
}

QString RecurringDateChoice::displayTitle() const {
    const QString pattern = QStringLiteral("dd-MM-yyyy");
    if (until) return start.toString(pattern) + QStringLiteral(" ~ ") + until->toString(pattern);
    return formatEEEE(dayOfWeekFromDate(start.date())) + QStringLiteral(", ") + start.toString(pattern);
}

QString RecurringDateChoice::displaySubtitle() const {
    if (!isRepeat(type)) return recurringDateText("noRepeat", "Không lặp lại");
    const QString occurrences =
        count ? QString::number(*count) + QLatin1Char(' ') + recurringDateText("times", "Lần").toLower() + QLatin1Char(' ')
              : QString();
    QStringList days;
    if (type == RecurringDateType::weekly) {
        for (DayOfWeek d : weekdays) days << formatEEE(d);
        if (interval > 1)
            return Texts::message(TextRef{"repeatWeeklyInterval", "Lặp lại {occurrences}vào {weekdays} mỗi {interval} tuần"},
                                  {{"occurrences", occurrences},
                                   {"weekdays", days.join(QStringLiteral(", "))},
                                   {"interval", QString::number(interval)}});
        return Texts::message(TextRef{"repeatWeekly", "Lặp lại {occurrences}vào {weekdays} hàng tuần"},
                              {{"occurrences", occurrences}, {"weekdays", days.join(QStringLiteral(", "))}});
    }
    for (int d : monthDays) days << QString::number(d);
    if (interval > 1)
        return Texts::message(TextRef{"repeatMonthlyInterval", "Lặp lại {occurrences}vào ngày {days} mỗi {interval} tháng"},
                              {{"occurrences", occurrences},
                               {"days", days.join(QStringLiteral(", "))},
                               {"interval", QString::number(interval)}});
    return Texts::message(TextRef{"repeatMonthly", "Lặp lại {occurrences}vào ngày {days} hàng tháng"},
                          {{"occurrences", occurrences}, {"days", days.join(QStringLiteral(", "))}});
}

bool recurrenceReachesDay(const RecurringDateChoice& schedule, const QDate& day) {
    if (!schedule.start.isValid() || !day.isValid()) return false;
    const QDate first = schedule.start.date();
    if (day < first) return false;
    const int every = std::max(1, schedule.interval);
    if (schedule.type == RecurringDateType::weekly) {
        if (!schedule.weekdays.contains(dayOfWeekFromDate(day))) return false;
        const QDate firstMonday = first.addDays(1 - first.dayOfWeek());
        const QDate monday = day.addDays(1 - day.dayOfWeek());
        return (firstMonday.daysTo(monday) / 7) % every == 0;
    }
    if (schedule.type == RecurringDateType::monthly) {
        if (!schedule.monthDays.contains(day.day())) return false;
        const int months = (day.year() - first.year()) * 12 + (day.month() - first.month());
        return months % every == 0;
    }
    return false;
}

QList<QDate> recurrenceDays(const RecurringDateChoice& schedule, const QDate& last, int limit) {
    QList<QDate> days;
    if (!isRepeat(schedule.type)) {
        if (schedule.start.isValid() && schedule.start.date() <= last) days << schedule.start.date();
        return days;
    }
    RecurrenceIterator iterator(schedule, true);
    while (days.size() < limit) {
        const std::optional<QDate> next = iterator.next();
        if (!next || *next > last) break;
        days << *next;
    }
    return days;
}
