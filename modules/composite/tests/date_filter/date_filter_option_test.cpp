#include "composite/date_filter/date_filter_option.h"

#include <gtest/gtest.h>

#include <time.h>

#include "common/clock.h"

namespace {

QDateTime at(int y, int m, int d, int h = 0, int min = 0, int s = 0, int ms = 0) {
    return QDateTime(QDate(y, m, d), QTime(h, min, s, ms));
}
QDateTime endOf(int y, int m, int d) {
    return at(y, m, d, 23, 59, 59, 999);
}

struct PeriodCase {
    const char* name;
    QDateTime now;
    DateFilterOption (*make)();
    QDateTime from, to, fromCompare, toCompare;
};

void expectPeriod(const PeriodCase& c) {
    SCOPED_TRACE(c.name);
    ManualClock clock(c.now);
    ScopedClockOverride override(clock);
    const DateFilterOption option = c.make();
    EXPECT_EQ(option.from(), c.from);
    EXPECT_EQ(option.to(), c.to);
    EXPECT_EQ(option.fromCompare(), c.fromCompare);
    EXPECT_EQ(option.toCompare(), c.toCompare);
}

// Runs the body with the process's local zone set to `zone`, restoring it afterwards.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) : previous_(qgetenv("TZ")), had_(qEnvironmentVariableIsSet("TZ")) {
        qputenv("TZ", zone);
        tzset();
    }
    ~ScopedTimeZone() {
        if (had_) qputenv("TZ", previous_); else qunsetenv("TZ");
        tzset();
    }

private:
    QByteArray previous_;
    bool had_;
};

}  // namespace

TEST(DateFilterOption, EveryPredefinedPeriodAndItsComparison) {
    // Wednesday 15 May 2024, mid-afternoon.
    const QDateTime wed = at(2024, 5, 15, 15, 30);
    const PeriodCase cases[] = {
        {"today", wed, &DateFilterOption::today, at(2024, 5, 15), endOf(2024, 5, 15), at(2024, 5, 14), endOf(2024, 5, 14)},
        {"yesterday", wed, &DateFilterOption::yesterday, at(2024, 5, 14), endOf(2024, 5, 14), at(2024, 5, 13),
         endOf(2024, 5, 13)},
        {"tomorrow", wed, &DateFilterOption::tomorrow, at(2024, 5, 16), endOf(2024, 5, 16), at(2024, 5, 15),
         endOf(2024, 5, 15)},
        {"this week", wed, &DateFilterOption::thisWeek, at(2024, 5, 13), endOf(2024, 5, 19), at(2024, 5, 6),
         endOf(2024, 5, 12)},
        {"last week", wed, &DateFilterOption::lastWeek, at(2024, 5, 6), endOf(2024, 5, 12), at(2024, 4, 29),
         endOf(2024, 5, 5)},
        {"this month", wed, &DateFilterOption::thisMonth, at(2024, 5, 1), endOf(2024, 5, 31), at(2024, 4, 1),
         endOf(2024, 4, 30)},
        {"last month", wed, &DateFilterOption::lastMonth, at(2024, 4, 1), endOf(2024, 4, 30), at(2024, 3, 1),
         endOf(2024, 3, 31)},
        {"this year", wed, &DateFilterOption::thisYear, at(2024, 1, 1), endOf(2024, 12, 31), at(2023, 1, 1),
         endOf(2023, 12, 31)},
        {"last year", wed, &DateFilterOption::lastYear, at(2023, 1, 1), endOf(2023, 12, 31), at(2022, 1, 1),
         endOf(2022, 12, 31)},
        {"previous 7 days", wed, &DateFilterOption::previous7Days, at(2024, 5, 9), endOf(2024, 5, 15), at(2024, 5, 2),
         endOf(2024, 5, 8)},
        {"previous 14 days", wed, &DateFilterOption::previous14Days, at(2024, 5, 2), endOf(2024, 5, 15),
         at(2024, 4, 18), endOf(2024, 5, 1)},
        {"previous 30 days", wed, &DateFilterOption::previous30Days, at(2024, 4, 16), endOf(2024, 5, 15),
         at(2024, 3, 17), endOf(2024, 4, 15)},
        {"next 3 days", wed, &DateFilterOption::next3Days, at(2024, 5, 15), endOf(2024, 5, 17), at(2024, 5, 12),
         endOf(2024, 5, 14)},
        {"next 7 days", wed, &DateFilterOption::next7Days, at(2024, 5, 15), endOf(2024, 5, 21), at(2024, 5, 8),
         endOf(2024, 5, 14)},
        // Boundaries: week ends on Sunday, Monday starts one, January reaches back a year, a
        // leap February, the last instant of a year.
        {"this week on a Sunday", at(2024, 5, 19, 23, 59), &DateFilterOption::thisWeek, at(2024, 5, 13),
         endOf(2024, 5, 19), at(2024, 5, 6), endOf(2024, 5, 12)},
        {"this week on a Monday", at(2024, 5, 20, 0, 0), &DateFilterOption::thisWeek, at(2024, 5, 20),
         endOf(2024, 5, 26), at(2024, 5, 13), endOf(2024, 5, 19)},
        {"last month in January", at(2025, 1, 10), &DateFilterOption::lastMonth, at(2024, 12, 1), endOf(2024, 12, 31),
         at(2024, 11, 1), endOf(2024, 11, 30)},
        {"this month in a leap February", at(2024, 2, 29, 12), &DateFilterOption::thisMonth, at(2024, 2, 1),
         endOf(2024, 2, 29), at(2024, 1, 1), endOf(2024, 1, 31)},
        {"this week across new year", at(2024, 12, 31, 23, 59, 59, 999), &DateFilterOption::thisWeek,
         at(2024, 12, 30), endOf(2025, 1, 5), at(2024, 12, 23), endOf(2024, 12, 29)},
    };
    for (const PeriodCase& c : cases) expectPeriod(c);
}

TEST(DateFilterOption, PeriodsStayOnMidnightsWhereClocksChange) {
    // Europe/Berlin moves to summer time on 31 March 2024: that day has 23 hours, so a move by
    // 24-hour days would start the earlier periods at 23:00.
    const ScopedTimeZone berlin("Europe/Berlin");
    const QDateTime afterChange = at(2024, 4, 2, 10);
    const PeriodCase cases[] = {
        {"previous 7 days over the change", afterChange, &DateFilterOption::previous7Days, at(2024, 3, 27),
         endOf(2024, 4, 2), at(2024, 3, 20), endOf(2024, 3, 26)},
        {"yesterday is the short day", at(2024, 4, 1, 8), &DateFilterOption::yesterday, at(2024, 3, 31),
         endOf(2024, 3, 31), at(2024, 3, 30), endOf(2024, 3, 30)},
        {"this week holding the change", at(2024, 3, 31, 12), &DateFilterOption::thisWeek, at(2024, 3, 25),
         endOf(2024, 3, 31), at(2024, 3, 18), endOf(2024, 3, 24)},
    };
    for (const PeriodCase& c : cases) expectPeriod(c);

    // Stepping a whole-day range across the change keeps whole days.
    ManualClock clock(afterChange);
    ScopedClockOverride override(clock);
    const auto custom = DateFilterOption::customRange(at(2024, 3, 30), endOf(2024, 3, 31));
    const auto next = custom.toNext({DateFilterOption::customRange(std::nullopt, std::nullopt)});
    ASSERT_TRUE(next);
    EXPECT_EQ(next->from(), at(2024, 4, 1));
    EXPECT_EQ(next->to(), endOf(2024, 4, 2));

    // The same periods in a zone without changes (Vietnam) are plain.
    const ScopedTimeZone hcm("Asia/Ho_Chi_Minh");
    expectPeriod({"previous 7 days in Vietnam", afterChange, &DateFilterOption::previous7Days, at(2024, 3, 27),
                  endOf(2024, 4, 2), at(2024, 3, 20), endOf(2024, 3, 26)});
}

TEST(DateFilterOption, PeriodsFollowTheClockAndClonesToo) {
    ManualClock clock(at(2024, 5, 15, 23, 59));
    ScopedClockOverride override(clock);
    const DateFilterOption today = DateFilterOption::today();
    const DateFilterOption copy = today.clone();
    EXPECT_FALSE(copy.sameAs(today));
    EXPECT_EQ(copy.type(), DateFilterOptionType::today);
    clock.setNow(at(2024, 5, 16, 0, 1));
    EXPECT_EQ(today.from(), at(2024, 5, 16));
    EXPECT_EQ(copy.to(), endOf(2024, 5, 16));
}

TEST(DateFilterOption, CustomOptionsKeepTheirDatesAndCompareWithTheDaysBefore) {
    ManualClock clock(at(2024, 5, 15, 9, 30));
    ScopedClockOverride override(clock);

    const auto range = DateFilterOption::customRange(at(2024, 5, 10), endOf(2024, 5, 12));
    EXPECT_EQ(range.label(), QString::fromUtf8("Tùy chỉnh"));
    EXPECT_TRUE(range.isCustomRange());
    EXPECT_FALSE(range.isUnset());
    EXPECT_EQ(range.from(), at(2024, 5, 10));
    EXPECT_EQ(range.to(), endOf(2024, 5, 12));
    // Spans 2 whole days and some: D1 − 1 − 2, and the day before D1 at the start's time.
    EXPECT_EQ(range.fromCompare(), at(2024, 5, 7));
    EXPECT_EQ(range.toCompare(), at(2024, 5, 9));

    const auto single = DateFilterOption::customSingle(std::nullopt);
    EXPECT_TRUE(single.isUnset());
    EXPECT_TRUE(single.isCustomSingle());
    EXPECT_EQ(single.from(), clock.now());
    EXPECT_EQ(single.to(), clock.now());
    EXPECT_EQ(single.fromCompare(), clock.now().addDays(-1));

    EXPECT_TRUE(DateFilterOption::customRange(at(2024, 5, 10), std::nullopt).isUnset());
    EXPECT_FALSE(DateFilterOption::customSingle(at(2024, 5, 1)).isUnset());
    EXPECT_FALSE(DateFilterOption::today().isUnset());
    EXPECT_EQ(toString(DateFilterOptionType::prev7Days), QStringLiteral("DateFilterOptionType.prev7Days"));
}

TEST(DateFilterOption, ListsInOrderAndTheLimitedListWithoutTheRight) {
    using T = DateFilterOptionType;
    const auto types = [](const QList<DateFilterOption>& list) {
        QList<T> out;
        for (const auto& o : list) out << o.type();
        return out;
    };
    const QList<T> b = {T::customRange, T::today,      T::yesterday, T::prev7Days, T::prev14Days,
                        T::prev30Days,  T::thisWeek,   T::thisMonth, T::lastWeek,  T::lastMonth};
    EXPECT_EQ(types(DateFilterOption::listB()), b);
    EXPECT_EQ(types(DateFilterOption::listC()), (b + QList<T>{T::thisYear, T::lastYear}));
    const QList<T> d = {T::customRange, T::today, T::tomorrow, T::thisWeek, T::next3Days, T::next7Days};
    EXPECT_EQ(types(DateFilterOption::listD()), d);
    EXPECT_EQ(types(DateFilterOption::listF()), (d + QList<T>{T::thisMonth}));
    EXPECT_EQ(types(DateFilterOption::listE()), (QList<T>{T::customSingle, T::today}));
    // Nobody is signed in here, so nobody holds the any-time report right.
    EXPECT_EQ(types(DateFilterOption::listA()), (QList<T>{T::today, T::yesterday}));
    EXPECT_TRUE(DateFilterOption::listB()[0].isUnset());
}

TEST(DateFilterOption, SteppingWithinTheAllowedList) {
    ManualClock clock(at(2024, 9, 11, 14));  // a Wednesday in a 30-day month
    ScopedClockOverride override(clock);

    const auto limit = DateFilterOption::listLimit();
    EXPECT_FALSE(limit[1].toPrev(limit));  // yesterday: the left arrow ends there
    EXPECT_FALSE(limit[0].toNext(limit));  // today: the right arrow ends there
    const auto up = limit[1].toNext(limit);
    ASSERT_TRUE(up);
    EXPECT_TRUE(up->sameAs(limit[0]));

    const auto b = DateFilterOption::listB();
    struct StepCase {
        const char* name;
        DateFilterOption option;
        bool forward;
        QDateTime from, to;
    };
    const StepCase steps[] = {
        {"after today", b[1], true, at(2024, 9, 12), endOf(2024, 9, 12)},
        {"after this week", b[6], true, at(2024, 9, 16), endOf(2024, 9, 22)},
        {"before previous 7 days", b[3], false, at(2024, 8, 29), endOf(2024, 9, 4)},
        {"after this month", b[7], true, at(2024, 10, 1), endOf(2024, 10, 30)},
        {"before last month", b[9], false, at(2024, 7, 1), endOf(2024, 7, 31)},
        {"after a custom range", DateFilterOption::customRange(at(2024, 9, 1), endOf(2024, 9, 3)), true,
         at(2024, 9, 4), endOf(2024, 9, 6)},
    };
    for (const StepCase& s : steps) {
        SCOPED_TRACE(s.name);
        const auto moved = s.forward ? s.option.toNext(b) : s.option.toPrev(b);
        ASSERT_TRUE(moved);
        EXPECT_EQ(moved->type(), DateFilterOptionType::customRange);
        EXPECT_EQ(moved->from(), s.from);
        EXPECT_EQ(moved->to(), s.to);
    }
    const auto back = b[6].toPrev(b);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->sameAs(b[8]));  // the list's own last-week entry

    // Single-day lists step by a day either way; lists without custom entries stop.
    const auto e = DateFilterOption::listE();
    const auto prev = DateFilterOption::customSingle(at(2024, 9, 11)).toPrev(e);
    ASSERT_TRUE(prev);
    EXPECT_EQ(prev->from(), at(2024, 9, 10));
    const auto next = DateFilterOption::customSingle(at(2024, 9, 11)).toNext(e);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->from(), at(2024, 9, 12));
    EXPECT_EQ(next->to(), at(2024, 9, 12));
    EXPECT_FALSE(DateFilterOption::previous7Days().toNext(limit));
}
