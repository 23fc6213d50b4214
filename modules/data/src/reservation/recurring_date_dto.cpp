#include "data/reservation/recurring_date_dto.h"

#include <libical/ical.h>

#include <QTimeZone>

#include "common/utils/date_time_utils.h"
#include "data/entities/table/table.h"
#include "network/models/rule_event_response.h"

namespace recurring_date_dto_detail {

icaltimetype toFloating(const QDateTime& t) {
    icaltimetype v = icaltime_null_time();
    const QDate d = t.date();
    const QTime h = t.time();
    v.year = d.year();
    v.month = d.month();
    v.day = d.day();
    v.hour = h.hour();
    v.minute = h.minute();
    v.second = h.second();
    v.is_date = 0;
    v.zone = nullptr;
    return v;
}

QDateTime fromFloating(const icaltimetype& v) {
    return QDateTime(QDate(v.year, v.month, v.day), QTime(v.hour, v.minute, v.second));
}

QDateTime endOfDay(const QDate& d) {
    return QDateTime(d, QTime(23, 59, 59, 999));
}

QDateTime parseOrNow(const std::optional<QString>& text) {
    if (auto t = DateTimeUtils::tryParse(text)) return *t;
    return QDateTime::currentDateTime();
}

// Frees the iterator on every path, also when a visitor throws.
struct IteratorGuard {
    icalrecur_iterator* it;
    ~IteratorGuard() {
        if (it) icalrecur_iterator_free(it);
    }
};

}  // namespace recurring_date_dto_detail

QDateTime dateAtTime(const QDate& date, const TimeOfDay& time) {
    return QDateTime(date.addDays(time.hour / 24), QTime(time.hour % 24, time.minute));
}

// ---- RecurrenceRule -------------------------------------------------------------------------

QString RecurrenceRule::toString() const {
    QStringList parts;
    parts << (type == RecurringDateType::monthly ? QStringLiteral("FREQ=MONTHLY")
                                                 : QStringLiteral("FREQ=WEEKLY"));
    parts << QStringLiteral("INTERVAL=%1").arg(interval);
    if (type == RecurringDateType::weekly && !byWeekDays.isEmpty()) {
        QStringList days;
        for (int id : byWeekDays)
            if (auto d = enumFromId<DayOfWeek>(std::int64_t(id)))
                days << QString::fromLatin1(enumRow(*d).key);
        parts << QStringLiteral("BYDAY=") + days.join(u',');
    }
    if (type == RecurringDateType::monthly && !byMonthDays.isEmpty()) {
        QStringList days;
        for (int d : byMonthDays) days << QString::number(d);
        parts << QStringLiteral("BYMONTHDAY=") + days.join(u',');
    }
    if (until)
        parts << QStringLiteral("UNTIL=") + until->toString(QStringLiteral("yyyyMMdd'T'HHmmss"));
    else if (count)
        parts << QStringLiteral("COUNT=%1").arg(*count);
    parts << QStringLiteral("WKST=MO");
    return parts.join(u';');
}

void RecurrenceRule::forEach(const std::optional<QDateTime>& from,
                             const std::function<bool(const QDateTime&)>& visit) const {
    namespace d = recurring_date_dto_detail;
    if (interval < 1)
        throw InvalidRecurrence("A recurrence interval must be at least 1, got " +
                                std::to_string(interval));
    const QByteArray text = toString().toLatin1();
    icalrecurrencetype recur = icalrecurrencetype_from_string(text.constData());
    if (recur.freq == ICAL_NO_RECURRENCE)
        throw InvalidRecurrence("Unreadable recurrence rule: " + text.toStdString());
    d::IteratorGuard guard{icalrecur_iterator_new(recur, d::toFloating(dtstart))};
    if (!guard.it)
        throw InvalidRecurrence("The rule engine refused the rule: " + text.toStdString());
    // The engine can start late only on rules without COUNT; counted rules are walked from the
    // start and the early instances skipped.
    bool started = !from || *from <= dtstart;
    if (!started && !count) {
        if (icalrecur_iterator_set_start(guard.it, d::toFloating(*from))) started = true;
    }
    for (;;) {
        const icaltimetype next = icalrecur_iterator_next(guard.it);
        if (icaltime_is_null_time(next)) return;
        const QDateTime instance = d::fromFloating(next);
        if (!started && instance < *from) continue;
        if (!visit(instance)) return;
    }
}

bool RecurrenceRule::hasInstanceOn(const QDate& day) const {
    bool found = false;
    forEach(QDateTime(day, QTime(0, 0)), [&](const QDateTime& t) {
        found = t.date() == day;
        return false;
    });
    return found;
}

// ---- ExcludeTableDto / ExcludedDateDto -----------------------------------------------------

ExcludeTableDto ExcludeTableDto::fromModel(const RuleEventExceptionTableResponse& m) {
    return {m.id.value_or(0), m.areaId.value_or(0), m.areaName.value_or(QString()),
            m.name.value_or(QString())};
}

ExcludeTableDto ExcludeTableDto::fromEntity(const Table& t) {
    return {t.tableId.value_or(0), t.areaId.value_or(0), t.areaName.value_or(QString()),
            t.name.value_or(QString())};
}

Json ExcludeTableDto::toJson() const {
    return Json{{"id", id},
                {"area_id", areaId},
                {"area_name", areaName.toStdString()},
                {"name", name.toStdString()}};
}

ExcludedDateDto ExcludedDateDto::fromModel(const RuleEventExceptionResponse& m) {
    namespace d = recurring_date_dto_detail;
    ExcludedDateDto e;
    e.id = m.id.value_or(0);
    e.start = d::parseOrNow(m.dtstart);
    e.end = d::parseOrNow(m.dtend);
    e.replacedStart = d::parseOrNow(m.originalDtstart);
    if (m.tables) {
        QList<ExcludeTableDto> tables;
        for (const auto& t : *m.tables) tables << ExcludeTableDto::fromModel(t);
        e.tables = tables;
    }
    return e;
}

Json ExcludedDateDto::toJson() const {
    Json tablesJson = nullptr;
    if (tables) {
        tablesJson = Json::array();
        for (const auto& t : *tables) tablesJson.push_back(t.toJson());
    }
    return Json{{"dtstart", DateTimeUtils::formatServer(start).toStdString()},
                {"dtend", DateTimeUtils::formatServer(end).toStdString()},
                {"original_dtstart", DateTimeUtils::formatServer(replacedStart).toStdString()},
                {"tables", tablesJson}};
}

ExcludedDateDto ExcludedDateDto::copyWith(std::optional<QDateTime> newStart,
                                          std::optional<QDateTime> newEnd,
                                          std::optional<QList<ExcludeTableDto>> newTables) const {
    ExcludedDateDto e = *this;
    if (newStart) e.start = *newStart;
    if (newEnd) e.end = *newEnd;
    e.tables = std::move(newTables);
    return e;
}

bool ExcludedDateDto::onlyForTable(const std::optional<TimeRange>& timeFrame) const {
    return tables && timeFrame && start == replacedStart &&
           end == dateAtTime(replacedStart.date(), timeFrame->end);
}

TimeRange ExcludedDateDto::timeRange() const {
    return TimeRange(TimeOfDay{start.time().hour(), start.time().minute()},
                     TimeOfDay{end.time().hour(), end.time().minute()});
}

// ---- RecurringDateDto ----------------------------------------------------------------------

RecurringDateDto RecurringDateDto::once(const QDateTime& start) {
    RecurringDateDto r;
    r.start = start;
    r.endCache_ = start;
    return r;
}

RecurringDateDto RecurringDateDto::fromModel(const RuleEventResponse& m) {
    namespace d = recurring_date_dto_detail;
    const QDateTime start = d::parseOrNow(m.dtstart);
    const QString freq = m.rruleFreq.value_or(QString()).toLower();
    if (freq != u"weekly" && freq != u"monthly") return once(start);
    RecurringDateDto r;
    r.start = start;
    r.interval = m.rruleInterval ? int(*m.rruleInterval) : 1;
    if (m.rruleUntil && !m.rruleUntil->isEmpty()) r.until = DateTimeUtils::tryParse(m.rruleUntil);
    if (m.rruleCount) r.count = int(*m.rruleCount);
    if (m.exceptions)
        for (const auto& e : *m.exceptions) r.excludes << ExcludedDateDto::fromModel(e);
    if (m.cancellations)
        for (const auto& c : *m.cancellations)
            if (auto t = DateTimeUtils::tryParse(c.originalDtstart)) r.cancelledStarts << *t;
    if (freq == u"weekly") {
        r.type = RecurringDateType::weekly;
        for (const QString& piece :
             m.rruleByday.value_or(QString()).split(u',', Qt::SkipEmptyParts))
            if (auto day = dayOfWeekFromCode(piece)) r.byWeekDays << *day;
    } else {
        r.type = RecurringDateType::monthly;
        for (const QString& piece :
             m.rruleBymonthday.value_or(QString()).split(u',', Qt::SkipEmptyParts)) {
            bool ok = false;
            const int day = piece.trimmed().toInt(&ok);
            if (ok) r.byMonthDays << day;
        }
    }
    return r;
}

Json RecurringDateDto::toJson() const {
    if (!isRepeating()) return nullptr;
    Json byday = nullptr;
    Json bymonthday = nullptr;
    if (type == RecurringDateType::weekly) {
        QStringList codes;
        for (DayOfWeek d : byWeekDays) codes << QString::fromLatin1(enumRow(d).key);
        byday = codes.join(u',').toStdString();
    } else {
        QStringList days;
        for (int d : byMonthDays) days << QString::number(d);
        bymonthday = days.join(u',').toStdString();
    }
    return Json{{"freq", type == RecurringDateType::weekly ? "weekly" : "monthly"},
                {"interval", interval},
                {"byday", byday},
                {"bymonthday", bymonthday},
                {"until", until ? Json(DateTimeUtils::formatServer(*until).toStdString()) : Json()},
                {"count", !until && count ? Json(*count) : Json()}};
}

RecurringDateDto RecurringDateDto::copyWith(std::optional<QList<ExcludedDateDto>> newExcludes,
                                            std::optional<QList<QDateTime>> newCancelled) const {
    RecurringDateDto r = *this;
    if (newExcludes) r.excludes = std::move(*newExcludes);
    if (newCancelled) r.cancelledStarts = std::move(*newCancelled);
    r.endCache_.reset();
    if (!r.isRepeating()) r.endCache_ = r.start;
    return r;
}

void RecurringDateDto::ensureValid() const {
    if (isRepeating() && interval < 1)
        throw InvalidRecurrence("A recurrence interval must be at least 1, got " +
                                std::to_string(interval));
}

bool RecurringDateDto::isOnceTime() const {
    if (!isRepeating()) return true;
    if (count && *count == 1) return true;
    if (isEndless()) return false;
    const auto last = end();
    return last && last->date() == start.date();
}

std::optional<QDateTime> RecurringDateDto::end() const {
    if (isEndless()) return std::nullopt;
    if (endCache_) return endCache_;
    if (!isRepeating()) return start;
    RecurrenceRule rule;
    rule.type = type;
    rule.interval = interval;
    for (DayOfWeek d : byWeekDays) rule.byWeekDays << int(enumId(d));
    rule.byMonthDays = byMonthDays;
    rule.until = until;
    if (!until) rule.count = count;
    rule.dtstart = start;
    std::optional<QDateTime> last;
    rule.forEach(std::nullopt, [&](const QDateTime& t) {
        last = t;
        return true;
    });
    // A rule that yields nothing ends on its first day.
    endCache_ = recurring_date_dto_detail::endOfDay((last ? *last : start).date());
    return endCache_;
}

std::optional<RecurrenceRule> RecurringDateDto::toRRule() const {
    if (!isRepeating()) return std::nullopt;
    ensureValid();
    RecurrenceRule rule;
    rule.type = type;
    rule.interval = interval;
    for (DayOfWeek d : byWeekDays) rule.byWeekDays << int(enumId(d));
    rule.byMonthDays = byMonthDays;
    if (type == RecurringDateType::monthly && rule.byMonthDays.isEmpty())
        rule.byMonthDays << start.date().day();
    rule.until = end();
    rule.dtstart = start;
    return rule;
}

bool RecurringDateDto::includes(const QDate& day) const {
    if (day < start.date()) return false;
    if (!isEndless()) {
        const auto last = end();
        if (last && day > last->date()) return false;
    }
    for (const auto& e : excludes)
        if (e.start.date() == day) return true;
    for (const auto& c : cancelledStarts)
        if (c.date() == day) return false;
    for (const auto& e : excludes)
        if (e.replacedStart.date() == day) return false;
    switch (type) {
        case RecurringDateType::monthly:
            return byMonthDays.contains(day.day());
        case RecurringDateType::weekly:
            for (DayOfWeek d : byWeekDays)
                if (enumId(d) == day.dayOfWeek()) return true;
            return false;
        case RecurringDateType::noRepeat:
            return false;
    }
    return false;
}
