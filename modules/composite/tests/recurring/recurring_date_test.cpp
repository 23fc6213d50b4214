#include <gtest/gtest.h>

#include "common/clock.h"
#include "composite/recurring/recurring_date_dto.h"
#include "composite/recurring/recurring_date_editor.h"
#include "composite/recurring/recurring_date_picker.h"

namespace {

using D = DayOfWeek;

RecurringDateChoice recurringSchedule(RecurringDateType type, QDateTime start, int interval, QList<D> weekdays,
                                   QList<int> monthDays = {}) {
    RecurringDateChoice dto;
    dto.type = type;
    dto.start = start;
    dto.interval = interval;
    dto.weekdays = weekdays;
    dto.monthDays = monthDays;
    return dto;
}

}  // namespace

// The end-date picker's test of a day must agree with what the calendar library expands from
// the same rule, day by day over two years.
TEST(RecurringDate, EndDayTestAgreesWithTheCalendarLibrary) {
    using R = RecurringDateType;
    struct Case {
        const char* name;
        RecurringDateChoice schedule;
    };
    const Case cases[] = {
        {"weekly every 2 from a Wednesday afternoon",
         recurringSchedule(R::weekly, QDateTime(QDate(2024, 5, 15), QTime(15, 0)), 2, {D::wednesday})},
        {"weekly every 3 on three days from a Sunday evening",
         recurringSchedule(R::weekly, QDateTime(QDate(2024, 5, 19), QTime(21, 30)), 3,
                           {D::monday, D::thursday, D::sunday})},
        {"weekly every week from a Saturday", recurringSchedule(R::weekly, QDateTime(QDate(2024, 12, 28), QTime(9, 0)),
                                                                1, {D::tuesday, D::saturday})},
        {"weekly every 6 across a leap day", recurringSchedule(R::weekly, QDateTime(QDate(2024, 2, 26), QTime(23, 59)),
                                                               6, {D::monday, D::friday})},
        {"monthly on the 31st every month (short months skipped)",
         recurringSchedule(R::monthly, QDateTime(QDate(2024, 1, 31), QTime(18, 0)), 1, {}, {31})},
        {"monthly every 2 on 15 and 30 from mid-month",
         recurringSchedule(R::monthly, QDateTime(QDate(2024, 11, 15), QTime(14, 0)), 2, {}, {15, 30})},
        {"monthly every 5 on 29 from February",
         recurringSchedule(R::monthly, QDateTime(QDate(2024, 2, 29), QTime(10, 0)), 5, {}, {1, 29})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QDate first = c.schedule.start.date();
        const QDate last = first.addYears(2);
        const QList<QDate> expanded = recurrenceDays(c.schedule, last, 5000);
        ASSERT_FALSE(expanded.isEmpty());
        EXPECT_EQ(expanded.front(), first);
        for (QDate day = first; day <= last; day = day.addDays(1))
            ASSERT_EQ(recurrenceReachesDay(c.schedule, day), expanded.contains(day)) << day.toString(Qt::ISODate).toStdString();
    }
}

// A start in the afternoon must not move the weeks: the same weekday a week later is in the
// off week of a fortnightly schedule, two weeks later is the next occurrence.
TEST(RecurringDate, FortnightlyEndDaysCountCalendarWeeksFromAnAfternoonStart) {
    ManualClock clock(QDateTime(QDate(2024, 5, 15), QTime(15, 0)));
    ScopedClockOverride override(clock);
    RecurringDateEditor editor({});
    editor.changeType(RecurringDateType::weekly);
    editor.changeInterval(2);
    editor.changeEndType(RecurringDateEditor::onDate);
    EXPECT_FALSE(editor.selectableEndDay(QDate(2024, 5, 22)));
    EXPECT_TRUE(editor.selectableEndDay(QDate(2024, 5, 29)));
    EXPECT_FALSE(editor.selectableEndDay(QDate(2024, 6, 5)));
    EXPECT_TRUE(editor.selectableEndDay(QDate(2024, 6, 12)));
    EXPECT_FALSE(editor.selectableEndDay(QDate(2024, 5, 15)));  // not the start day itself
    EXPECT_FALSE(editor.selectableEndDay(QDate(2024, 5, 30)));  // not a chosen weekday

    editor.pickEndDate(QDate(2024, 5, 22));  // refused
    EXPECT_FALSE(editor.endDate());
    editor.pickEndDate(QDate(2024, 6, 12));
    const auto applied = editor.apply();
    ASSERT_TRUE(std::holds_alternative<RecurringDateChoice>(applied));
    const auto& dto = std::get<RecurringDateChoice>(applied);
    EXPECT_EQ(dto.start, QDateTime(QDate(2024, 5, 15), QTime(0, 0)));
    EXPECT_EQ(dto.until, QDateTime(QDate(2024, 6, 12), QTime(23, 59, 59, 999)));
    EXPECT_EQ(dto.toRRule(), QStringLiteral("FREQ=WEEKLY;INTERVAL=2;WKST=MO;BYDAY=WE"));
    EXPECT_EQ(recurrenceDays(dto, QDate(2024, 12, 31)),
              (QList<QDate>{QDate(2024, 5, 15), QDate(2024, 5, 29), QDate(2024, 6, 12)}));
}

TEST(RecurringDate, EditorDefaultsAndHandlers) {
    ManualClock clock(QDateTime(QDate(2024, 5, 15), QTime(15, 20)));  // a Wednesday, the 15th
    ScopedClockOverride override(clock);

    // A new schedule applied as it is: one occurrence at the current instant.
    const auto plain = std::get<RecurringDateChoice>(RecurringDateEditor({}).apply());
    EXPECT_EQ(plain.type, RecurringDateType::noRepeat);
    EXPECT_EQ(plain.start, clock.now());
    EXPECT_EQ(plain.singleDate, clock.now());

    RecurringDateEditor editor({});
    editor.changeType(RecurringDateType::weekly);
    EXPECT_EQ(editor.weekdays(), QSet<D>{D::wednesday});
    editor.selectWeekday(D::wednesday, false);  // the start's day stays
    editor.selectWeekday(D::monday, true);
    EXPECT_EQ(editor.weekdays(), (QSet<D>{D::monday, D::wednesday}));

    editor.changeType(RecurringDateType::monthly);
    EXPECT_EQ(editor.monthDays(), QSet<int>{15});
    editor.selectMonthDay(15);
    editor.selectMonthDay(3);
    EXPECT_EQ(editor.monthDays(), (QSet<int>{3, 15}));

    // Ending on a date needs one; a changed interval asks for it again.
    editor.changeEndType(RecurringDateEditor::onDate);
    EXPECT_TRUE(std::holds_alternative<QString>(editor.apply()));
    editor.pickEndDate(QDate(2024, 6, 3));
    ASSERT_TRUE(editor.endDate());
    editor.changeInterval(2);
    EXPECT_FALSE(editor.endDate());

    // Zero occurrences is a valid count.
    editor.changeEndType(RecurringDateEditor::afterCount);
    editor.setCount(0);
    const auto counted = std::get<RecurringDateChoice>(editor.apply());
    EXPECT_EQ(counted.count, 0);
    EXPECT_EQ(counted.monthDays, (QList<int>{3, 15}));
    EXPECT_TRUE(counted.weekdays.isEmpty());
    EXPECT_FALSE(counted.until);

    // No day chosen at all: the end picker does not open and says why.
    RecurringDateEditor empty({});
    empty.changeType(RecurringDateType::weekly);
    empty.changeEndType(RecurringDateEditor::onDate);
    EXPECT_TRUE(empty.canSelectEndDate());
    RecurringDateChoice noDays = recurringSchedule(RecurringDateType::weekly, clock.now(), 1, {});
    RecurringDateEditor editing({noDays});
    editing.changeEndType(RecurringDateEditor::onDate);
    QString error;
    EXPECT_FALSE(editing.canSelectEndDate(&error));
    EXPECT_EQ(error, QString::fromUtf8("Vui lòng chọn ít nhất một ngày ở trên"));
}

TEST(RecurringDate, EditingARecord) {
    ManualClock clock(QDateTime(QDate(2024, 5, 15), QTime(9, 0)));
    ScopedClockOverride override(clock);
    RecurringDateChoice saved = recurringSchedule(RecurringDateType::weekly, QDateTime(QDate(2024, 5, 1), QTime(0, 0)), 2,
                                               {D::wednesday, D::friday});
    saved.count = 4;
    saved.excludes = {QDateTime(QDate(2024, 5, 15), QTime(0, 0))};

    RecurringDateEditor editor({saved, std::nullopt, true, std::nullopt});
    EXPECT_EQ(editor.endType(), RecurringDateEditor::afterCount);
    EXPECT_EQ(editor.count(), 4);
    EXPECT_EQ(editor.interval(), 2);
    // Its own past start and today on.
    EXPECT_TRUE(editor.startDaySelectable(QDate(2024, 5, 1), clock.now().date()));
    EXPECT_FALSE(editor.startDaySelectable(QDate(2024, 5, 2), clock.now().date()));
    EXPECT_TRUE(editor.startDaySelectable(QDate(2024, 5, 20), clock.now().date()));

    const auto reapplied = std::get<RecurringDateChoice>(editor.apply());
    EXPECT_TRUE(reapplied.excludes.isEmpty());
    EXPECT_EQ(reapplied.weekdays, (QList<D>{D::wednesday, D::friday}));

    // A new start day of a saved repeating schedule turns the repeat off.
    editor.pickStartDate(QDate(2024, 5, 20));
    EXPECT_EQ(editor.type(), RecurringDateType::noRepeat);
    EXPECT_EQ(editor.start(), QDateTime(QDate(2024, 5, 20), QTime(0, 0)));
    EXPECT_EQ(editor.count(), 1);

    // A new schedule with an earliest start offers today on only.
    RecurringDateEditor fresh({std::nullopt, std::nullopt, false, clock.now()});
    EXPECT_FALSE(fresh.startDaySelectable(QDate(2024, 5, 14), clock.now().date()));
    EXPECT_TRUE(RecurringDateEditor({}).startDaySelectable(QDate(2020, 1, 1), clock.now().date()));
}

TEST(RecurringDate, DisplayTexts) {
    RecurringDateChoice weekly = recurringSchedule(RecurringDateType::weekly, QDateTime(QDate(2024, 5, 15), QTime(0, 0)), 2,
                                                {D::monday, D::wednesday});
    weekly.count = 3;
    EXPECT_EQ(weekly.displaySubtitle(), QString::fromUtf8("Lặp lại 3 lần vào Thứ 2, Thứ 4 mỗi 2 tuần"));
    EXPECT_EQ(weekly.displayTitle(), QString::fromUtf8("Thứ tư, 15-05-2024"));
    RecurringDateChoice monthly = recurringSchedule(RecurringDateType::monthly, weekly.start, 1, {}, {1, 15});
    monthly.until = QDateTime(QDate(2024, 8, 1), QTime(23, 59));
    EXPECT_EQ(monthly.displaySubtitle(), QString::fromUtf8("Lặp lại vào ngày 1, 15 hàng tháng"));
    EXPECT_EQ(monthly.displayTitle(), QStringLiteral("15-05-2024 ~ 01-08-2024"));
    EXPECT_EQ(RecurringDateChoice{}.displaySubtitle(), QString::fromUtf8("Không lặp lại"));
}

TEST(RecurringDateBar, TitleFromTheDayTheScheduleOrThePlaceholder) {
    RecurringDateBar::Config single;
    single.singleDate = QDateTime(QDate(2024, 5, 15), QTime(9, 0));
    EXPECT_EQ(RecurringDateBar(single).titleText(), QString::fromUtf8("Thứ Tư, 15-05-2024"));

    RecurringDateBar::Config schedule;
    schedule.recurrence = recurringSchedule(RecurringDateType::weekly, QDateTime(QDate(2024, 5, 15), QTime(0, 0)), 1,
                                            {D::wednesday});
    RecurringDateBar bar(schedule);
    EXPECT_EQ(bar.titleText(), QString::fromUtf8("Thứ tư, 15-05-2024"));
    EXPECT_EQ(bar.subtitleText(), QString::fromUtf8("Lặp lại vào Thứ 4 hàng tuần"));

    RecurringDateBar::Config empty;
    EXPECT_EQ(RecurringDateBar(empty).titleText(), QString::fromUtf8("Chọn ngày đặt lịch"));
    empty.placeholder = QStringLiteral("Ngày giao");
    EXPECT_EQ(RecurringDateBar(empty).titleText(), QStringLiteral("Ngày giao"));
}
