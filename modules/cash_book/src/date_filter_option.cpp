#include "cash_book/date_filter_option.h"

#include "common/clock.h"
#include "common/utils/date_time_utils.h"

namespace cash_book {

DateFilterOption DateFilterOption::customRange(QDateTime start, QDateTime end) {
    DateFilterOption option(Type::customRange);
    option.customStart_ = DateTimeUtils::toBeginningOfDay(start);
    option.customEnd_ = DateTimeUtils::toEndOfDay(end);
    return option;
}

QList<DateFilterOption> DateFilterOption::listB() {
    return {DateFilterOption(Type::today),    DateFilterOption(Type::yesterday), DateFilterOption(Type::thisWeek),
            DateFilterOption(Type::lastWeek), DateFilterOption(Type::thisMonth), DateFilterOption(Type::lastMonth)};
}

QList<DateFilterOption> DateFilterOption::listLimit() {
    return {DateFilterOption(Type::today), DateFilterOption(Type::yesterday)};
}

std::optional<DateFilterOption> DateFilterOption::toPrev(const DateFilterOption& option,
                                                         const QList<DateFilterOption>& allowed) {
    const qsizetype at = allowed.indexOf(option);
    if (at < 0 || at + 1 >= allowed.size()) return std::nullopt;
    return allowed[at + 1];
}

std::optional<DateFilterOption> DateFilterOption::toNext(const DateFilterOption& option,
                                                         const QList<DateFilterOption>& allowed) {
    const qsizetype at = allowed.indexOf(option);
    if (at <= 0) return std::nullopt;
    return allowed[at - 1];
}

QDateTime DateFilterOption::start() const {
    const QDateTime now = Clock::instance().now();
    switch (type_) {
    case Type::today: return DateTimeUtils::toBeginningOfDay(now);
    case Type::yesterday: return DateTimeUtils::toBeginningOfDay(now.addDays(-1));
    case Type::thisWeek: return DateTimeUtils::toBeginningOfWeek(now);
    case Type::lastWeek: return DateTimeUtils::toBeginningOfWeek(now).addDays(-7);
    case Type::thisMonth: return DateTimeUtils::toBeginningOfMonth(now);
    case Type::lastMonth: return DateTimeUtils::toBeginningOfMonth(DateTimeUtils::toBeginningOfMonth(now).addDays(-1));
    case Type::customRange: return customStart_;
    }
    return now;
}

QDateTime DateFilterOption::end() const {
    const QDateTime now = Clock::instance().now();
    switch (type_) {
    case Type::today: return DateTimeUtils::toEndOfDay(now);
    case Type::yesterday: return DateTimeUtils::toEndOfDay(now.addDays(-1));
    case Type::thisWeek: return DateTimeUtils::toEndOfDay(DateTimeUtils::toBeginningOfWeek(now).addDays(6));
    case Type::lastWeek: return DateTimeUtils::toEndOfDay(DateTimeUtils::toBeginningOfWeek(now).addDays(-1));
    case Type::thisMonth: return DateTimeUtils::toEndOfDay(DateTimeUtils::toEndOfMonth(now));
    case Type::lastMonth: return DateTimeUtils::toEndOfDay(DateTimeUtils::toBeginningOfMonth(now).addDays(-1));
    case Type::customRange: return customEnd_;
    }
    return now;
}

}  // namespace cash_book
