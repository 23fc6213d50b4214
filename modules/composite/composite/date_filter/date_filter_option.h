#pragma once

#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include "common/models/date_time_range.h"

// The kinds of period a date filter offers.
enum class DateFilterOptionType {
    today,
    yesterday,
    tomorrow,
    thisWeek,
    lastWeek,
    thisMonth,
    lastMonth,
    thisYear,
    lastYear,
    prev7Days,
    prev14Days,
    prev30Days,
    next3Days,
    next7Days,
    customSingle,
    customRange,
};

// "DateFilterOptionType.today" and so on.
QString toString(DateFilterOptionType type);
// The kind whose period follows (nextRange) or precedes (previousRange) this one, where the
// pairs today/tomorrow, yesterday/today and last/this week, month and year exist.
std::optional<DateFilterOptionType> nextRange(DateFilterOptionType type);
std::optional<DateFilterOptionType> previousRange(DateFilterOptionType type);

// The period a report or list filters by. Its instants are local and computed from the Clock at
// each call, so an option kept over midnight follows the new day. Copies share one period;
// `sameAs` tells whether two values are the same option (the step arrows hand back the very
// entry of the screen's list), `clone` makes a distinct one that follows the same period.
class DateFilterOption {
public:
    using InstantFn = std::function<QDateTime()>;

    static DateFilterOption today();
    static DateFilterOption yesterday();
    static DateFilterOption tomorrow();
    static DateFilterOption thisWeek();
    static DateFilterOption lastWeek();
    static DateFilterOption thisMonth();
    static DateFilterOption lastMonth();
    static DateFilterOption thisYear();
    static DateFilterOption lastYear();
    static DateFilterOption previous7Days();
    static DateFilterOption previous14Days();
    static DateFilterOption previous30Days();
    static DateFilterOption next3Days();
    static DateFilterOption next7Days();
    // The dates are used as given (the filter page moves them to whole days first). A missing
    // date reads as the current instant and marks the option unset.
    static DateFilterOption customSingle(std::optional<QDateTime> date);
    static DateFilterOption customRange(std::optional<QDateTime> start, std::optional<QDateTime> end);

    // The lists the screens offer; every call makes new options.
    static QList<DateFilterOption> listA();  // listB with the any-time report right, else listLimit
    static QList<DateFilterOption> listB();
    static QList<DateFilterOption> listC();
    static QList<DateFilterOption> listD();
    static QList<DateFilterOption> listE();
    static QList<DateFilterOption> listF();
    static QList<DateFilterOption> listLimit();

    DateFilterOption();  // today

    DateFilterOptionType type() const;
    QString label() const;
    QDateTime from() const;
    QDateTime to() const;
    QDateTime fromCompare() const;
    QDateTime toCompare() const;
    DateTimeRange range() const { return {from(), to()}; }
    bool isCustomSingle() const;
    bool isCustomRange() const;
    bool isUnset() const;

    DateFilterOption clone() const;
    bool sameAs(const DateFilterOption& other) const { return impl_ == other.impl_; }

    // The following (preceding) period within the screen's allowed list: the list's own entry
    // of the neighbouring kind, else a custom range or single day of the same length next to
    // this one when the list offers custom entries, else nothing.
    std::optional<DateFilterOption> toNext(const QList<DateFilterOption>& allowed) const;
    std::optional<DateFilterOption> toPrev(const QList<DateFilterOption>& allowed) const;

    struct Impl;

private:
    explicit DateFilterOption(std::shared_ptr<const Impl> impl) : impl_(std::move(impl)) {}
    std::optional<DateFilterOption> step(const QList<DateFilterOption>& allowed, bool forward) const;

    std::shared_ptr<const Impl> impl_;
};

Q_DECLARE_METATYPE(DateFilterOption)
