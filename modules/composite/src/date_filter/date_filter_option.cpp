#include "composite/date_filter/date_filter_option.h"

#include "common/clock.h"
#include "common/session/permission_ext.h"
#include "common/utils/date_time_utils.h"
#include "common/utils/text_ref.h"

struct DateFilterOption::Impl {
    DateFilterOptionType type;
    QString label;
    InstantFn from;
    InstantFn to;
    InstantFn fromCompare;
    InstantFn toCompare;
    bool isCustomSingle = false;
    bool isCustomRange = false;
    bool isUnset = false;
};

namespace {

QDateTime dateFilterNow() {
    return Clock::instance().now();
}
// T moved by n calendar days. A day is not always 24 hours where clocks change, and a period
// must still start at midnight there.
QDateTime dateFilterDay(int n) {
    return DateTimeUtils::toBeginningOfDay(dateFilterNow()).addDays(n);
}
QDateTime dateFilterEnd(const QDateTime& day) {
    return DateTimeUtils::toEndOfDay(day);
}
QDateTime dateFilterWeek(int days) {
    return DateTimeUtils::toBeginningOfWeek(dateFilterNow()).addDays(days);
}
// The first of the month k months back, at midnight.
QDateTime dateFilterMonth(int k) {
    const QDate today = dateFilterNow().date();
    return DateTimeUtils::toBeginningOfDay(QDateTime(QDate(today.year(), today.month(), 1).addMonths(-k), QTime(0, 0)));
}
QDateTime dateFilterYearStart(int k) {
    return DateTimeUtils::toBeginningOfDay(QDateTime(QDate(dateFilterNow().date().year() - k, 1, 1), QTime(0, 0)));
}
QDateTime dateFilterYearEnd(int k) {
    return dateFilterEnd(QDateTime(QDate(dateFilterNow().date().year() - k, 12, 31), QTime(0, 0)));
}

QString dateFilterLabel(const char* key, const char* vi) {
    return Texts::text(TextRef{key, vi});
}

const char* const kDateFilterTypeNames[] = {
    "today",     "yesterday", "tomorrow",  "thisWeek",   "lastWeek",   "thisMonth",
    "lastMonth", "thisYear",  "lastYear",  "prev7Days",  "prev14Days", "prev30Days",
    "next3Days", "next7Days", "customSingle", "customRange",
};

// How far a period moves to its neighbour: its length, with both ends rounded up to the hour.
// When both rounded ends are midnights the length is a whole number of calendar days and the
// move is made in days, so a period of days stays one across a change of the clocks.
DateTimeRange dateFilterShift(const DateTimeRange& range, bool forward) {
    const QDateTime start = DateTimeUtils::ceilToHour(range.start);
    const QDateTime end = DateTimeUtils::ceilToHour(range.end);
    const int sign = forward ? 1 : -1;
    if (start.time() == QTime(0, 0) && end.time() == QTime(0, 0)) {
        const qint64 days = start.date().daysTo(end.date()) * sign;
        return {range.start.addDays(days), range.end.addDays(days)};
    }
    const qint64 ms = start.msecsTo(end) * sign;
    return {range.start.addMSecs(ms), range.end.addMSecs(ms)};
}

}  // namespace

QString toString(DateFilterOptionType type) {
    return QStringLiteral("DateFilterOptionType.") + QLatin1String(kDateFilterTypeNames[static_cast<int>(type)]);
}

std::optional<DateFilterOptionType> nextRange(DateFilterOptionType type) {
    using T = DateFilterOptionType;
    switch (type) {
    case T::today: return T::tomorrow;
    case T::yesterday: return T::today;
    case T::lastWeek: return T::thisWeek;
    case T::lastMonth: return T::thisMonth;
    case T::lastYear: return T::thisYear;
    default: return std::nullopt;
    }
}

std::optional<DateFilterOptionType> previousRange(DateFilterOptionType type) {
    using T = DateFilterOptionType;
    switch (type) {
    case T::today: return T::yesterday;
    case T::tomorrow: return T::today;
    case T::thisWeek: return T::lastWeek;
    case T::thisMonth: return T::lastMonth;
    case T::thisYear: return T::lastYear;
    default: return std::nullopt;
    }
}

#define ZENTIL_DATE_FILTER(name, typeValue, key, vi, fromExpr, toExpr, fromCmpExpr, toCmpExpr) \
    DateFilterOption DateFilterOption::name() {                                                  \
        return DateFilterOption(std::make_shared<const Impl>(Impl{                               \
            DateFilterOptionType::typeValue, dateFilterLabel(key, vi), [] { return fromExpr; },   \
            [] { return toExpr; }, [] { return fromCmpExpr; }, [] { return toCmpExpr; }}));       \
    }

ZENTIL_DATE_FILTER(today, today, "today", "Hôm nay", dateFilterDay(0), dateFilterEnd(dateFilterDay(0)),
                   dateFilterDay(-1), dateFilterEnd(dateFilterDay(-1)))
ZENTIL_DATE_FILTER(yesterday, yesterday, "yesterday", "Hôm qua", dateFilterDay(-1),
                   dateFilterEnd(dateFilterDay(-1)), dateFilterDay(-2), dateFilterEnd(dateFilterDay(-2)))
ZENTIL_DATE_FILTER(tomorrow, tomorrow, "tomorrow", "Ngày mai", dateFilterDay(1), dateFilterEnd(dateFilterDay(1)),
                   dateFilterDay(0), dateFilterEnd(dateFilterDay(0)))
ZENTIL_DATE_FILTER(thisWeek, thisWeek, "thisWeek", "Tuần này", dateFilterWeek(0), dateFilterEnd(dateFilterWeek(6)),
                   dateFilterWeek(-7), dateFilterEnd(dateFilterWeek(-1)))
ZENTIL_DATE_FILTER(lastWeek, lastWeek, "lastWeek", "Tuần trước", dateFilterWeek(-7),
                   dateFilterEnd(dateFilterWeek(-1)), dateFilterWeek(-14), dateFilterEnd(dateFilterWeek(-8)))
ZENTIL_DATE_FILTER(thisMonth, thisMonth, "thisMonth", "Tháng này", dateFilterMonth(0),
                   dateFilterEnd(dateFilterMonth(-1).addDays(-1)), dateFilterMonth(1),
                   dateFilterEnd(dateFilterMonth(0).addDays(-1)))
ZENTIL_DATE_FILTER(lastMonth, lastMonth, "lastMonth", "Tháng trước", dateFilterMonth(1),
                   dateFilterEnd(dateFilterMonth(0).addDays(-1)), dateFilterMonth(2),
                   dateFilterEnd(dateFilterMonth(1).addDays(-1)))
ZENTIL_DATE_FILTER(thisYear, thisYear, "thisYear", "Năm này", dateFilterYearStart(0), dateFilterYearEnd(0),
                   dateFilterYearStart(1), dateFilterYearEnd(1))
ZENTIL_DATE_FILTER(lastYear, lastYear, "lastYear", "Năm trước", dateFilterYearStart(1), dateFilterYearEnd(1),
                   dateFilterYearStart(2), dateFilterYearEnd(2))
ZENTIL_DATE_FILTER(previous7Days, prev7Days, "prev7Days", "7 ngày qua", dateFilterDay(-6),
                   dateFilterEnd(dateFilterDay(0)), dateFilterDay(-13), dateFilterEnd(dateFilterDay(-7)))
ZENTIL_DATE_FILTER(previous14Days, prev14Days, "prev14Days", "14 ngày qua", dateFilterDay(-13),
                   dateFilterEnd(dateFilterDay(0)), dateFilterDay(-27), dateFilterEnd(dateFilterDay(-14)))
ZENTIL_DATE_FILTER(previous30Days, prev30Days, "prev30Days", "30 ngày qua", dateFilterDay(-29),
                   dateFilterEnd(dateFilterDay(0)), dateFilterDay(-59), dateFilterEnd(dateFilterDay(-30)))
ZENTIL_DATE_FILTER(next3Days, next3Days, "next3Days", "3 ngày tới", dateFilterDay(0),
                   dateFilterEnd(dateFilterDay(2)), dateFilterDay(-3), dateFilterEnd(dateFilterDay(-1)))
ZENTIL_DATE_FILTER(next7Days, next7Days, "next7Days", "7 ngày tới", dateFilterDay(0),
                   dateFilterEnd(dateFilterDay(6)), dateFilterDay(-7), dateFilterEnd(dateFilterDay(-1)))

#undef ZENTIL_DATE_FILTER

DateFilterOption DateFilterOption::customSingle(std::optional<QDateTime> date) {
    Impl impl{DateFilterOptionType::customSingle, dateFilterLabel("custom", "Tùy chỉnh"), {}, {}, {}, {}};
    impl.isCustomSingle = true;
    impl.isUnset = !date;
    impl.from = [date] { return date ? *date : dateFilterNow(); };
    impl.to = impl.from;
    impl.fromCompare = [from = impl.from] { return from().addDays(-1); };
    impl.toCompare = impl.fromCompare;
    return DateFilterOption(std::make_shared<const Impl>(std::move(impl)));
}

DateFilterOption DateFilterOption::customRange(std::optional<QDateTime> start, std::optional<QDateTime> end) {
    Impl impl{DateFilterOptionType::customRange, dateFilterLabel("custom", "Tùy chỉnh"), {}, {}, {}, {}};
    impl.isCustomRange = true;
    impl.isUnset = !start || !end;
    impl.from = [start] { return start ? *start : dateFilterNow(); };
    impl.to = [end] { return end ? *end : dateFilterNow(); };
    // The comparison is as many whole days before the start as the range spans, keeping the
    // start's time of day.
    impl.fromCompare = [from = impl.from, to = impl.to] {
        const QDateTime s = from();
        const qint64 days = s.msecsTo(to()) / (24 * 3600 * 1000LL);
        return s.addDays(-1 - days);
    };
    impl.toCompare = [from = impl.from] { return from().addDays(-1); };
    return DateFilterOption(std::make_shared<const Impl>(std::move(impl)));
}

DateFilterOption::DateFilterOption() : DateFilterOption(today()) {}

DateFilterOptionType DateFilterOption::type() const { return impl_->type; }
QString DateFilterOption::label() const { return impl_->label; }
QDateTime DateFilterOption::from() const { return impl_->from(); }
QDateTime DateFilterOption::to() const { return impl_->to(); }
QDateTime DateFilterOption::fromCompare() const { return impl_->fromCompare(); }
QDateTime DateFilterOption::toCompare() const { return impl_->toCompare(); }
bool DateFilterOption::isCustomSingle() const { return impl_->isCustomSingle; }
bool DateFilterOption::isCustomRange() const { return impl_->isCustomRange; }
bool DateFilterOption::isUnset() const { return impl_->isUnset; }

DateFilterOption DateFilterOption::clone() const {
    return DateFilterOption(std::make_shared<const Impl>(*impl_));
}

QList<DateFilterOption> DateFilterOption::listA() {
    return PermissionExt::isGranted(Permission::reportTimeAnyTime) ? listB() : listLimit();
}
QList<DateFilterOption> DateFilterOption::listB() {
    return {customRange(std::nullopt, std::nullopt), today(), yesterday(), previous7Days(), previous14Days(),
            previous30Days(), thisWeek(), thisMonth(), lastWeek(), lastMonth()};
}
QList<DateFilterOption> DateFilterOption::listC() {
    return listB() << thisYear() << lastYear();
}
QList<DateFilterOption> DateFilterOption::listD() {
    return {customRange(std::nullopt, std::nullopt), today(), tomorrow(), thisWeek(), next3Days(), next7Days()};
}
QList<DateFilterOption> DateFilterOption::listE() {
    return {customSingle(std::nullopt), today()};
}
QList<DateFilterOption> DateFilterOption::listF() {
    return listD() << thisMonth();
}
QList<DateFilterOption> DateFilterOption::listLimit() {
    return {today(), yesterday()};
}

std::optional<DateFilterOption> DateFilterOption::toNext(const QList<DateFilterOption>& allowed) const {
    return step(allowed, true);
}
std::optional<DateFilterOption> DateFilterOption::toPrev(const QList<DateFilterOption>& allowed) const {
    return step(allowed, false);
}

std::optional<DateFilterOption> DateFilterOption::step(const QList<DateFilterOption>& allowed, bool forward) const {
    if (const auto neighbour = forward ? nextRange(type()) : previousRange(type())) {
        for (const DateFilterOption& option : allowed)
            if (option.type() == *neighbour) return option;
    }
    const auto offers = [&](DateFilterOptionType kind) {
        return std::any_of(allowed.begin(), allowed.end(),
                           [kind](const DateFilterOption& option) { return option.type() == kind; });
    };
    if (offers(DateFilterOptionType::customRange)) {
        const DateTimeRange moved = dateFilterShift(range(), forward);
        return customRange(moved.start, moved.end);
    }
    // A single day moves by one day: its own length is nil, and an arrow that stays on the
    // same day would look enabled and do nothing.
    if (offers(DateFilterOptionType::customSingle)) return customSingle(from().addDays(forward ? 1 : -1));
    return std::nullopt;
}
