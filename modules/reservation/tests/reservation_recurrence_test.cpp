#include <gtest/gtest.h>

#include <libical/ical.h>

#include <QSet>

#include "data/reservation/recurring_date_dto.h"
#include "data/reservation/reservation_dtos.h"
#include "network/models/rule_event_response.h"
#include "reservation/reservation_conflict_utils.h"
#include "reservation/reservation_date_utils.h"

namespace {

QDateTime at(int y, int m, int d, int h = 0, int min = 0) {
    return QDateTime(QDate(y, m, d), QTime(h, min));
}

RecurringDateDto weekly(QDateTime start, QList<DayOfWeek> days, int interval = 1,
                        std::optional<QDateTime> until = std::nullopt) {
    RecurringDateDto r;
    r.type = RecurringDateType::weekly;
    r.start = start;
    r.byWeekDays = days;
    r.interval = interval;
    r.until = until;
    return r;
}

RecurringDateDto monthly(QDateTime start, QList<int> days, int interval = 1) {
    RecurringDateDto r;
    r.type = RecurringDateType::monthly;
    r.start = start;
    r.byMonthDays = days;
    r.interval = interval;
    return r;
}

// Every instance date of the rule in [from, to), walked by libical from the series start.
QList<QDate> libicalDates(const QString& rule, const QDateTime& start, const QDate& from,
                          const QDate& to) {
    icalrecurrencetype recur = icalrecurrencetype_from_string(rule.toLatin1().constData());
    icaltimetype s = icaltime_null_time();
    s.year = start.date().year();
    s.month = start.date().month();
    s.day = start.date().day();
    s.hour = start.time().hour();
    icalrecur_iterator* it = icalrecur_iterator_new(recur, s);
    QList<QDate> out;
    for (int guard = 0; guard < 5000; ++guard) {
        const icaltimetype t = icalrecur_iterator_next(it);
        if (icaltime_is_null_time(t)) break;
        const QDate d(t.year, t.month, t.day);
        if (d >= to) break;
        if (d >= from) out << d;
    }
    icalrecur_iterator_free(it);
    return out;
}

const TimeRange kFrame({10, 0}, {11, 0});

}  // namespace

// The seek walk must land on exactly the occurrences a full walk from the series' start gives,
// whatever the interval's phase and however long ago the series began.
TEST(ReservationRecurrence, ExpansionMatchesAFullLibicalWalk) {
    struct Case {
        const char* name;
        RecurringDateDto series;
        QString rule;
        QDate from;
        QDate to;
    };
    const QList<Case> cases = {
        {"weekly Mon+Thu", weekly(at(2023, 9, 4, 10), {DayOfWeek::monday, DayOfWeek::thursday}),
         "FREQ=WEEKLY;BYDAY=MO,TH;WKST=MO", QDate(2024, 3, 4), QDate(2024, 4, 29)},
        {"every other week, window on an off week first",
         weekly(at(2023, 9, 4, 10), {DayOfWeek::monday, DayOfWeek::friday}, 2),
         "FREQ=WEEKLY;INTERVAL=2;BYDAY=MO,FR;WKST=MO", QDate(2024, 3, 11), QDate(2024, 5, 6)},
        {"every third week", weekly(at(2024, 1, 3, 10), {DayOfWeek::wednesday}, 3),
         "FREQ=WEEKLY;INTERVAL=3;BYDAY=WE;WKST=MO", QDate(2024, 6, 3), QDate(2024, 9, 2)},
        {"monthly 15th", monthly(at(2024, 1, 15, 10), {15}), "FREQ=MONTHLY;BYMONTHDAY=15",
         QDate(2024, 3, 1), QDate(2024, 8, 1)},
        {"every other month on the 31st", monthly(at(2024, 1, 31, 10), {31}, 2),
         "FREQ=MONTHLY;INTERVAL=2;BYMONTHDAY=31", QDate(2024, 2, 1), QDate(2025, 2, 1)},
    };
    for (const auto& c : cases) {
        // Whole weeks or months, so the walk's early start adds nothing before `from`.
        const auto occurrences = ReservationDateUtils::getListDateFromRecurringDate(
            QDateTime(c.from, QTime(0, 0)), c.series, kFrame, QDateTime(c.to, QTime(0, 0)));
        QList<QDate> got;
        for (const auto& o : occurrences) {
            got << o.first.date();
            EXPECT_EQ(o.first.time(), QTime(10, 0)) << c.name;
            EXPECT_EQ(o.second.time(), QTime(11, 0)) << c.name;
        }
        EXPECT_EQ(got, libicalDates(c.rule, c.series.start, c.from, c.to)) << c.name;
        EXPECT_FALSE(got.isEmpty()) << c.name;
    }
}

TEST(ReservationRecurrence, WindowEdgesExceptionsAndCancellations) {
    auto series = weekly(at(2024, 1, 1, 10), {DayOfWeek::monday, DayOfWeek::thursday});
    // From a Wednesday: that week's Monday (before from) stays, as the walk started there.
    auto list = ReservationDateUtils::getListDateFromRecurringDate(at(2024, 3, 6), series, kFrame,
                                                                   at(2024, 3, 15, 23, 59));
    QList<QDate> days;
    for (const auto& o : list) days << o.first.date();
    EXPECT_EQ(days, (QList<QDate>{QDate(2024, 3, 4), QDate(2024, 3, 7), QDate(2024, 3, 11),
                                  QDate(2024, 3, 14)}));

    // Moved out of the window, moved into it, and a cancellation to the exact start.
    series.excludes << ExcludedDateDto{
        1, at(2024, 4, 20, 10), at(2024, 4, 20, 11), at(2024, 3, 11, 10), {}};
    series.excludes << ExcludedDateDto{
        2, at(2024, 3, 9, 15), at(2024, 3, 9, 16), at(2024, 2, 1, 10), {}};
    series.cancelledStarts << at(2024, 3, 14, 10) << at(2024, 3, 7, 12);
    list = ReservationDateUtils::getListDateFromRecurringDate(at(2024, 3, 6), series, kFrame,
                                                              at(2024, 3, 15, 23, 59));
    QList<QDateTime> starts;
    for (const auto& o : list) starts << o.first;
    EXPECT_EQ(starts,
              (QList<QDateTime>{at(2024, 3, 4, 10), at(2024, 3, 7, 10), at(2024, 3, 9, 15)}));

    // A frame ending at 24:00 ends at the next midnight, and `to` before it leaves it out.
    const auto late = ReservationDateUtils::getListDateFromRecurringDate(
        at(2024, 3, 4), weekly(at(2024, 1, 1, 22), {DayOfWeek::monday}),
        TimeRange({22, 0}, {24, 0}), QDateTime(QDate(2024, 3, 11), QTime(23, 59, 59)));
    ASSERT_EQ(late.size(), 1);
    EXPECT_EQ(late[0].second, at(2024, 3, 5, 0));
}

TEST(ReservationRecurrence, MembershipKeepsTheEveryOtherWeekPhase) {
    // Mondays every other week from 1 January 2024: the 8th and the 22nd are off weeks.
    const auto series = weekly(at(2024, 1, 1, 10), {DayOfWeek::monday}, 2);
    const auto endless = *series.toRRule();
    const auto bounded =
        *weekly(at(2024, 1, 1, 10), {DayOfWeek::monday}, 2, at(2024, 12, 31, 23, 59)).toRRule();
    for (bool weekdayOnly : {true, false}) {
        const auto& rule = weekdayOnly ? endless : bounded;
        EXPECT_TRUE(ReservationDateUtils::checkDateInRRule(QDate(2024, 1, 15), weekdayOnly, rule));
        EXPECT_FALSE(ReservationDateUtils::checkDateInRRule(QDate(2024, 1, 22), weekdayOnly, rule));
        EXPECT_FALSE(ReservationDateUtils::checkDateInRRule(QDate(2024, 1, 16), weekdayOnly, rule));
    }
    // Moving the occurrence of the 15th to the off-week Monday the 22nd, at the series' own
    // time, must record the move instead of treating the 22nd as a regular date.
    const auto moved = ReservationDateUtils::changeADateInRecurring(kFrame, at(2024, 1, 22), kFrame,
                                                                    at(2024, 1, 15, 10), series);
    ASSERT_EQ(moved.excludes.size(), 1);
    EXPECT_EQ(moved.excludes[0].start, at(2024, 1, 22, 10));
    EXPECT_EQ(moved.excludes[0].replacedStart, at(2024, 1, 15, 10));
    // To an on-week Monday with the series' time, nothing changes.
    EXPECT_EQ(ReservationDateUtils::changeADateInRecurring(kFrame, at(2024, 1, 29), kFrame,
                                                           at(2024, 1, 15, 10), series),
              series);
    // Another time on the same day adds one exception.
    EXPECT_EQ(ReservationDateUtils::changeADateInRecurring(
                  kFrame, at(2024, 1, 15), TimeRange({14, 0}, {15, 0}), at(2024, 1, 15, 10), series)
                  .excludes.size(),
              1);
}

TEST(ReservationRecurrence, ZeroIntervalFromTheServerIsRefused) {
    RuleEventResponse record;
    record.dtstart = QStringLiteral("2024-01-01 10:00:00");
    record.rruleFreq = QStringLiteral("WEEKLY");
    record.rruleByday = QStringLiteral("MO");
    record.rruleInterval = 0;
    const auto series = RecurringDateDto::fromModel(record);
    EXPECT_EQ(series.interval, 0);
    EXPECT_THROW(ReservationDateUtils::getListDateFromRecurringDate(at(2024, 3, 1), series, kFrame,
                                                                    at(2024, 3, 31)),
                 InvalidRecurrence);
    auto rule = *weekly(at(2024, 1, 1), {DayOfWeek::monday}).toRRule();
    rule.interval = 0;
    EXPECT_THROW(ReservationDateUtils::checkDateInRRule(QDate(2024, 3, 4), true, rule),
                 InvalidRecurrence);

    ReservationMasterDto a;
    a.recurringDate = series;
    a.timeFrame = kFrame;
    ReservationMasterDto b = a;
    EXPECT_THROW(ReservationConflictUtils::checkConflictTwoReservations(a, b, true, {}),
                 InvalidRecurrence);
}

TEST(ReservationRecurrence, RuleRecordsAndEnds) {
    RuleEventResponse record;
    record.dtstart = QStringLiteral("2024-01-01 10:00:00");
    record.rruleFreq = QStringLiteral("WEEKLY");
    record.rruleByday = QStringLiteral("MO,XX,TH");
    record.rruleCount = 3;
    const auto series = RecurringDateDto::fromModel(record);
    EXPECT_EQ(series.byWeekDays, (QList<DayOfWeek>{DayOfWeek::monday, DayOfWeek::thursday}));
    EXPECT_EQ(series.end(), QDateTime(QDate(2024, 1, 8), QTime(23, 59, 59, 999)));
    EXPECT_FALSE(series.isOnceTime());

    auto untilWed = weekly(at(2024, 1, 1), {DayOfWeek::monday}, 1, at(2024, 1, 3, 23, 59));
    EXPECT_EQ(untilWed.end()->date(), QDate(2024, 1, 1));
    EXPECT_TRUE(untilWed.isOnceTime());

    RuleEventResponse once;
    once.dtstart = QStringLiteral("2024-02-02 09:00:00");
    once.exceptions = QList<RuleEventExceptionResponse>{RuleEventExceptionResponse{}};
    const auto single = RecurringDateDto::fromModel(once);
    EXPECT_EQ(single.type, RecurringDateType::noRepeat);
    EXPECT_TRUE(single.excludes.isEmpty());
    EXPECT_EQ(single.end(), at(2024, 2, 2, 9));
    EXPECT_TRUE(single.toJson().is_null());

    auto m = monthly(at(2024, 1, 1), {1, 15});
    m.count = 5;
    EXPECT_EQ(
        m.toJson().dump(),
        R"({"freq":"monthly","interval":1,"byday":null,"bymonthday":"1,15","until":null,"count":5})");
}

namespace {

ReservationMasterDto single(QDateTime s, QDateTime e, std::int64_t table) {
    ReservationMasterDto m;
    m.id = table * 100 + s.time().hour();
    m.recurringFlg = false;
    m.recurringDate.reset();
    m.checkInDateTime = s;
    m.checkOutDateTime = e;
    Table t;
    t.tableId = table;
    m.tables << t;
    return m;
}

ReservationMasterDto series(RecurringDateDto rule, TimeRange frame, std::int64_t table) {
    ReservationMasterDto m;
    m.id = 900 + table;
    m.recurringDate = rule;
    m.timeFrame = frame;
    Table t;
    t.tableId = table;
    m.tables << t;
    return m;
}

}  // namespace

TEST(ReservationClashes, PairingsOfSinglesAndSeries) {
    const auto mondays = weekly(at(2024, 1, 1), {DayOfWeek::monday});
    const auto tuesdays = weekly(at(2024, 1, 2), {DayOfWeek::tuesday});
    auto boundedMondays = weekly(at(2024, 1, 1), {DayOfWeek::monday}, 1, at(2024, 1, 31, 23, 59));
    auto laterMondays = weekly(at(2024, 3, 4), {DayOfWeek::monday});
    auto movedToTuesday = mondays;
    movedToTuesday.excludes << ExcludedDateDto{
        1, at(2024, 2, 6, 10), at(2024, 2, 6, 11), at(2024, 2, 5, 10), {}};
    struct Case {
        const char* name;
        ReservationMasterDto a;
        ReservationMasterDto b;
        bool clash;
    };
    const QList<Case> cases = {
        {"touching singles", single(at(2024, 3, 1, 10), at(2024, 3, 1, 11), 1),
         single(at(2024, 3, 1, 11), at(2024, 3, 1, 12), 1), false},
        {"overlapping singles", single(at(2024, 3, 1, 10), at(2024, 3, 1, 11), 1),
         single(at(2024, 3, 1, 10, 30), at(2024, 3, 1, 11, 30), 1), true},
        {"endless series touching daily", series(mondays, kFrame, 1),
         series(mondays, TimeRange({11, 0}, {12, 0}), 1), true},
        {"endless series on other weekdays", series(mondays, kFrame, 1),
         series(tuesdays, kFrame, 1), false},
        {"endless series, one moved onto the other's weekday", series(movedToTuesday, kFrame, 1),
         series(tuesdays, kFrame, 1), true},
        {"weekly against monthly", series(mondays, kFrame, 1),
         series(monthly(at(2024, 1, 15), {15}), TimeRange({20, 0}, {21, 0}), 1), true},
        {"bounded series ending before the other begins", series(boundedMondays, kFrame, 1),
         series(laterMondays, kFrame, 1), false},
        {"single against a monthly series", single(at(2024, 3, 15, 9), at(2024, 3, 15, 10), 1),
         series(monthly(at(2024, 1, 15), {15}), TimeRange({9, 30}, {10, 30}), 1), true},
        {"single against a one-off series", single(at(2024, 3, 15, 9), at(2024, 3, 15, 10), 1),
         series(RecurringDateDto::once(at(2024, 3, 15)), TimeRange({9, 30}, {10, 30}), 1), true},
        {"one-off series against a single",
         series(RecurringDateDto::once(at(2024, 3, 15)), TimeRange({9, 30}, {10, 30}), 1),
         single(at(2024, 3, 15, 9), at(2024, 3, 15, 10), 1), true},
        {"single beside a one-off series", single(at(2024, 3, 15, 8), at(2024, 3, 15, 9, 30), 1),
         series(RecurringDateDto::once(at(2024, 3, 15)), TimeRange({9, 30}, {10, 30}), 1), false},
        {"one-off series on another day", single(at(2024, 3, 16, 9), at(2024, 3, 16, 10), 1),
         series(RecurringDateDto::once(at(2024, 3, 15)), TimeRange({9, 30}, {10, 30}), 1), false},
    };
    for (const auto& c : cases) {
        int calls = 0;
        QSet<std::int64_t> reported;
        const bool clash = ReservationConflictUtils::checkConflictTwoReservations(
            c.a, c.b, true, [&](const QSet<std::int64_t>& ids) {
                ++calls;
                reported = ids;
            });
        EXPECT_EQ(clash, c.clash) << c.name;
        EXPECT_EQ(calls, c.clash ? 1 : 0) << c.name;
        if (c.clash) EXPECT_EQ(reported, c.b.tableIdSet()) << c.name;
    }
}

TEST(ReservationClashes, ExceptionTablesAndTakenRanges) {
    auto rule = monthly(at(2024, 1, 15), {15});
    rule.excludes << ExcludedDateDto{1, at(2024, 3, 15, 9, 30), at(2024, 3, 15, 10, 30),
                                     at(2024, 3, 15, 9, 30),
                                     QList<ExcludeTableDto>{{7, 0, {}, {}}}};
    const auto other = series(rule, TimeRange({9, 30}, {10, 30}), 1);
    QSet<std::int64_t> reported;
    EXPECT_TRUE(ReservationConflictUtils::checkConflictTwoReservations(
        single(at(2024, 3, 15, 9), at(2024, 3, 15, 10), 1), other, true,
        [&](const QSet<std::int64_t>& ids) { reported = ids; }));
    EXPECT_EQ(reported, (QSet<std::int64_t>{7}));

    // Candidates on a day of `other`: only those that overlap and share a chosen table count.
    const auto day = RecurringDateDto::once(at(2024, 4, 15));
    const QList<TimeRange> candidates = {TimeRange({8, 0}, {9, 0}), TimeRange({9, 0}, {10, 0}),
                                         TimeRange({10, 0}, {11, 0})};
    EXPECT_EQ(ReservationConflictUtils::findOccupiedTimeRangesFromReservation({1}, day, other,
                                                                              candidates),
              (QList<TimeRange>{TimeRange({9, 0}, {10, 0}), TimeRange({10, 0}, {11, 0})}));
    EXPECT_TRUE(
        ReservationConflictUtils::findOccupiedTimeRangesFromReservation({2}, day, other, candidates)
            .isEmpty());
}
