#include <gtest/gtest.h>

#include "values_test_print.h"

#include <QTimeZone>
#include <cstdlib>
#include <ctime>

#include "common/models/date_time_range.h"
#include "common/models/time_range.h"
#include "common/utils/date_time_utils.h"
#include "common/utils/text_ref.h"

namespace {

// Runs a test in a fixed time zone (and language) and restores the process's own afterwards.
class ZoneScope {
public:
    explicit ZoneScope(const char* zone) {
        const char* old = std::getenv("TZ");
        hadOld_ = old != nullptr;
        if (hadOld_) old_ = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ZoneScope() {
        if (hadOld_)
            setenv("TZ", old_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
        Texts::setLanguage(QStringLiteral("vi"));
    }

private:
    bool hadOld_ = false;
    std::string old_;
};

QDateTime dateTimeAt(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), Qt::LocalTime);
}

}  // namespace

TEST(DateTimeUtils, ServerFormatAndRequestDates) {
    ZoneScope zone("Asia/Ho_Chi_Minh");
    EXPECT_EQ(DateTimeUtils::formatServer(std::nullopt), "");
    EXPECT_EQ(DateTimeUtils::formatServer(dateTimeAt(2024, 3, 5, 14, 7, 9)), "2024-03-05 14:07:09");
    EXPECT_EQ(UseCaseParamMixin::formatDateTimeServer(dateTimeAt(2024, 3, 5, 9, 7, 3)),
              "2024-03-05 09:07:03");
    EXPECT_EQ(UseCaseParamMixin::formatDateTimeServer(dateTimeAt(2024, 3, 5, 9, 7, 3), false),
              "2024-03-05");
    EXPECT_EQ(UseCaseParamMixin::formatDateTimeServer(std::nullopt), "");
}

TEST(DateTimeUtils, IsoFormsWithZoneOffsetAndBasic) {
    ZoneScope zone("Asia/Ho_Chi_Minh");
    const QDateTime utc(QDate(2024, 3, 5), QTime(7, 0), Qt::UTC);
    const std::pair<const char*, QDateTime> cases[] = {
        {"2024-03-05T07:00:00Z", utc},          {"2024-03-05T14:00:00+07:00", utc},
        {"2024-03-05 14:00+0700", utc},         {"20240305T070000Z", utc},
        {"2024-03-05T02:00:00-05", utc},        {"2024-03-05T07:00:00.123456Z", utc.addMSecs(123)},
        {"2024-03-05", dateTimeAt(2024, 3, 5)}, {"20240305T1407", dateTimeAt(2024, 3, 5, 14, 7)},
    };
    for (const auto& [text, expected] : cases) {
        const auto parsed = DateTimeUtils::toDateTime(QString::fromLatin1(text));
        ASSERT_TRUE(parsed) << text;
        EXPECT_EQ(*parsed, expected) << text;
    }
    EXPECT_EQ(DateTimeUtils::toDateTime("2024-03-05T07:00:00Z")->timeSpec(), Qt::UTC);
    EXPECT_EQ(DateTimeUtils::toDateTime("2024-03-05")->timeSpec(), Qt::LocalTime);
    for (const char* bad :
         {"abc", "2024-02-30", "2024-13-01", "2024-03-05T25:00", "24-03-05", ""}) {
        EXPECT_FALSE(DateTimeUtils::toDateTime(QString::fromLatin1(bad))) << bad;
    }
    EXPECT_EQ(DateTimeUtils::reformatDateTimeString(QStringLiteral("  "), "dd/MM"), "");
    EXPECT_EQ(DateTimeUtils::reformatDateTimeString(QStringLiteral("2024-03-05"), "dd/MM"),
              "05/03");
}

TEST(DateTimeUtils, ReadsTextsWithAPattern) {
    ZoneScope zone("Asia/Ho_Chi_Minh");
    EXPECT_EQ(DateTimeUtils::tryParse(QStringLiteral("05/03/2024"), QStringLiteral("dd/MM/yyyy")),
              dateTimeAt(2024, 3, 5));
    EXPECT_EQ(
        DateTimeUtils::tryParse(QStringLiteral("05/03/2024 extra"), QStringLiteral("dd/MM/yyyy")),
        dateTimeAt(2024, 3, 5));
    EXPECT_EQ(DateTimeUtils::tryParse(QStringLiteral("5 Mar 2024 14:07"),
                                      QStringLiteral("d MMM yyyy HH:mm")),
              dateTimeAt(2024, 3, 5, 14, 7));
    EXPECT_FALSE(DateTimeUtils::tryParse(QStringLiteral("abc"), QStringLiteral("dd/MM/yyyy")));
    EXPECT_FALSE(DateTimeUtils::tryParse(std::nullopt, QStringLiteral("dd/MM/yyyy")));
}

TEST(DateTimeUtils, FormatsOneInstantInTheFiveLanguagesWithAsciiDigits) {
    ZoneScope zone("Asia/Ho_Chi_Minh");
    const QDateTime instant = dateTimeAt(2024, 3, 5, 14, 7, 9);
    const QString pattern = QStringLiteral("EEEE d MMMM yyyy HH:mm:ss");
    const std::pair<const char*, const char*> cases[] = {
        {"vi", "Thứ Ba 5 tháng 3 2024 14:07:09"}, {"en", "Tuesday 5 March 2024 14:07:09"},
        {"ja", "火曜日 5 3月 2024 14:07:09"},     {"ko", "화요일 5 3월 2024 14:07:09"},
        {"zh", "星期二 5 三月 2024 14:07:09"},
    };
    for (const auto& [lang, expected] : cases) {
        Texts::setLanguage(QString::fromLatin1(lang));
        EXPECT_EQ(DateTimeUtils::toStringWithFormat(instant, pattern), QString::fromUtf8(expected))
            << lang;
    }
    // Letters that are no pattern field stay literal, as in the compact ISO body.
    Texts::setLanguage(QStringLiteral("en"));
    EXPECT_EQ(DateTimeUtils::toStringWithFormat(instant, QStringLiteral("yyyy-MM-ddTHH:mm")),
              "2024-03-05T14:07");
    EXPECT_EQ(DateTimeUtils::toStringWithFormat(instant.toUTC(), QStringLiteral("HH:mm")), "07:07");
}

TEST(DateTimeUtils, ZoneOffsetsAndCompactIso) {
    ZoneScope zone("Asia/Ho_Chi_Minh");
    const QDateTime local = dateTimeAt(2024, 3, 5, 14, 7, 9, 123);
    EXPECT_EQ(DateTimeUtils::toCompactIso8601String(local), "2024-03-05T14:07:09.123+0700");
    EXPECT_EQ(DateTimeUtils::toCompactIso8601String(local.toUTC()), "2024-03-05T07:07:09.123Z");
    EXPECT_EQ(DateTimeUtils::getStandardTimeZoneOffset(local), "+07:00");
    EXPECT_EQ(DateTimeUtils::getStandardTimeZoneOffset(local.toUTC()), "Z");
    {
        ZoneScope newfoundland("America/St_Johns");
        EXPECT_EQ(DateTimeUtils::getStandardTimeZoneOffset(dateTimeAt(2024, 1, 5)), "-03:30");
    }
    const QDateTime kept = DateTimeUtils::toUtcKeepTime(local);
    EXPECT_EQ(kept.timeSpec(), Qt::UTC);
    EXPECT_EQ(kept.time(), local.time());
    EXPECT_EQ(DateTimeUtils::toLocalKeepTime(kept), local);
}

TEST(DateTimeUtils, CalendarArithmetic) {
    ZoneScope zone("Asia/Ho_Chi_Minh");
    EXPECT_EQ(
        DateTimeUtils::daysBetween(dateTimeAt(2024, 3, 10, 23, 59), dateTimeAt(2024, 3, 11, 0, 1)),
        1);
    EXPECT_EQ(DateTimeUtils::daysBetween(dateTimeAt(2024, 3, 11), dateTimeAt(2024, 3, 1)), -10);
    EXPECT_EQ(DateTimeUtils::toBeginningOfWeek(dateTimeAt(2024, 3, 10, 15)),
              dateTimeAt(2024, 3, 4));
    EXPECT_EQ(DateTimeUtils::toBeginningOfWeek(dateTimeAt(2024, 1, 1, 8)), dateTimeAt(2024, 1, 1));
    EXPECT_EQ(DateTimeUtils::toBeginningOfWeek(dateTimeAt(2024, 5, 1)), dateTimeAt(2024, 4, 29));
    EXPECT_EQ(DateTimeUtils::toEndOfMonth(dateTimeAt(2024, 2, 15, 9)), dateTimeAt(2024, 2, 29));
    EXPECT_EQ(DateTimeUtils::toBeginningOfMonth(dateTimeAt(2024, 2, 15, 9)),
              dateTimeAt(2024, 2, 1));
    EXPECT_EQ(DateTimeUtils::toEndOfDay(dateTimeAt(2024, 2, 15, 9)),
              dateTimeAt(2024, 2, 15, 23, 59, 59, 999));
    EXPECT_EQ(DateTimeUtils::ceilToHour(dateTimeAt(2024, 3, 5, 10)), dateTimeAt(2024, 3, 5, 10));
    EXPECT_EQ(DateTimeUtils::ceilToHour(dateTimeAt(2024, 3, 5, 10, 0, 0, 1)),
              dateTimeAt(2024, 3, 5, 11));
    EXPECT_EQ(DateTimeUtils::ceilToHour(dateTimeAt(2024, 3, 5, 23, 10)), dateTimeAt(2024, 3, 6));
    const auto half = std::chrono::minutes(30);
    EXPECT_EQ(DateTimeUtils::roundToNextInterval(dateTimeAt(2024, 3, 5, 10), half),
              dateTimeAt(2024, 3, 5, 10));
    EXPECT_EQ(DateTimeUtils::roundToNextInterval(dateTimeAt(2024, 3, 5, 10, 1), half),
              dateTimeAt(2024, 3, 5, 10, 30));
    EXPECT_EQ(DateTimeUtils::roundToNextInterval(dateTimeAt(2024, 3, 5, 10, 30, 15), half),
              dateTimeAt(2024, 3, 5, 10, 30));
    EXPECT_EQ(DateTimeUtils::roundToNextInterval(dateTimeAt(2024, 3, 5, 23, 45), half),
              dateTimeAt(2024, 3, 6));
    EXPECT_EQ(DateTimeUtils::withTime(dateTimeAt(2024, 3, 5, 9, 15, 30), TimeOfDay{24, 5}),
              dateTimeAt(2024, 3, 6, 0, 5));
    EXPECT_EQ(DateTimeUtils::withTime(dateTimeAt(2024, 3, 5, 9, 15, 30), std::nullopt),
              dateTimeAt(2024, 3, 5, 9, 15));
    EXPECT_EQ(DateTimeUtils::differenceInMonths(dateTimeAt(2024, 1, 31), dateTimeAt(2023, 12, 1)),
              1);
    EXPECT_EQ(DateTimeUtils::differenceSafe(dateTimeAt(2024, 1, 1, 0, 1), std::nullopt),
              std::nullopt);
    EXPECT_EQ(DateTimeUtils::differenceSafe(dateTimeAt(2024, 1, 1, 0, 1), dateTimeAt(2024, 1, 1)),
              std::chrono::minutes(1));
}

TEST(DateTimeUtils, TwentyThreeHourDayStillCountsAsOneDay) {
    ZoneScope zone("Europe/Berlin");  // 31 March 2024 has 23 hours there
    ASSERT_EQ(dateTimeAt(2024, 3, 31).secsTo(dateTimeAt(2024, 4, 1)), 23 * 3600);
    EXPECT_EQ(DateTimeUtils::daysBetween(dateTimeAt(2024, 3, 31, 12), dateTimeAt(2024, 4, 1, 12)),
              1);
    EXPECT_EQ(DateTimeUtils::daysBetween(dateTimeAt(2024, 10, 27), dateTimeAt(2024, 10, 28)), 1);
    // A day filter on the short day moves to the next whole day, not to 01:00.
    const DateTimeRange day{dateTimeAt(2024, 3, 31),
                            DateTimeUtils::toEndOfDay(dateTimeAt(2024, 3, 31))};
    EXPECT_EQ(day.toNext(),
              (DateTimeRange{dateTimeAt(2024, 4, 1), dateTimeAt(2024, 4, 1, 23, 59, 59, 999)}));
    EXPECT_EQ(day.toPrevious(),
              (DateTimeRange{dateTimeAt(2024, 3, 30), dateTimeAt(2024, 3, 30, 23, 59, 59, 999)}));
    const DateTimeRange span{dateTimeAt(2024, 3, 30), dateTimeAt(2024, 4, 1)};
    EXPECT_EQ(span.toDates(), (QList<QDateTime>{dateTimeAt(2024, 3, 30), dateTimeAt(2024, 3, 31),
                                                dateTimeAt(2024, 4, 1)}));
}

TEST(DateTimeRange, MonthAndWeekFiltersMoveByWholePeriods) {
    ZoneScope zone("Asia/Ho_Chi_Minh");
    const auto endOf = [](int y, int m, int d) { return dateTimeAt(y, m, d, 23, 59, 59, 999); };
    const DateTimeRange march{dateTimeAt(2024, 3, 1), endOf(2024, 3, 31)};
    EXPECT_EQ(march.toNext(), (DateTimeRange{dateTimeAt(2024, 4, 1), endOf(2024, 4, 30)}));
    EXPECT_EQ(march.toPrevious(), (DateTimeRange{dateTimeAt(2024, 2, 1), endOf(2024, 2, 29)}));
    EXPECT_EQ(march.toNext().toPrevious(), march);
    const DateTimeRange quarter{dateTimeAt(2024, 1, 1), endOf(2024, 3, 31)};
    EXPECT_EQ(quarter.toNext(), (DateTimeRange{dateTimeAt(2024, 4, 1), endOf(2024, 6, 30)}));
    const DateTimeRange week{dateTimeAt(2024, 3, 4), endOf(2024, 3, 10)};
    EXPECT_EQ(week.toNext(), (DateTimeRange{dateTimeAt(2024, 3, 11), endOf(2024, 3, 17)}));
    // Any other period moves by its length rounded up to full hours.
    const DateTimeRange shift{dateTimeAt(2024, 3, 5, 8, 30), dateTimeAt(2024, 3, 5, 10, 15)};
    EXPECT_EQ(shift.toNext(),
              (DateTimeRange{dateTimeAt(2024, 3, 5, 10, 30), dateTimeAt(2024, 3, 5, 12, 15)}));

    const DateTimeRange a{dateTimeAt(2024, 3, 5, 10), dateTimeAt(2024, 3, 5, 11)};
    EXPECT_FALSE(a.conflictWith({dateTimeAt(2024, 3, 5, 11), dateTimeAt(2024, 3, 5, 12)}));
    EXPECT_TRUE(DateTimeRange({dateTimeAt(2024, 3, 5, 10), dateTimeAt(2024, 3, 5, 11, 1)})
                    .conflictWith({dateTimeAt(2024, 3, 5, 11), dateTimeAt(2024, 3, 5, 12)}));
    EXPECT_TRUE(a.enclose(a.start) && a.enclose(a.end));
    EXPECT_EQ(march.formatDate(), "01/03/2024 ~ 31/03/2024");
    EXPECT_TRUE(DateTimeRange({a.end, a.start}).toDates().isEmpty());
}

TEST(DateTimeUtils, DescribesDurationsFromNow) {
    ZoneScope zone("Asia/Ho_Chi_Minh");
    const QDateTime now = dateTimeAt(2024, 3, 5, 12);
    const auto describe = [&](const QDateTime& d, bool shortForm = false, bool adverb = true) {
        return DateTimeUtils::describeDurationFromNow(d, shortForm, adverb, now);
    };
    EXPECT_EQ(describe(now.addSecs(-(2 * 3600 + 30 * 60))), "2 giờ 30 phút trước");
    EXPECT_EQ(describe(now.addSecs(-(2 * 3600 + 30 * 60)), true), "2h 30m trước");
    EXPECT_EQ(describe(now.addSecs(3 * 86400 + 5 * 3600 + 20 * 60)), "Còn 3 ngày 5 giờ");
    EXPECT_EQ(describe(now.addSecs(40)), "Bây giờ");
    EXPECT_EQ(describe(now.addSecs(-40)), "Bây giờ");
    EXPECT_EQ(describe(now.addSecs(-3600), false, false), "1 giờ");
}

TEST(TimeOfDay, ParsesAddsAndWrites) {
    EXPECT_EQ(TimeOfDayUtils::tryParse(QStringLiteral("7:5")), (TimeOfDay{7, 5}));
    EXPECT_EQ(TimeOfDayUtils::tryParse(QStringLiteral("7:5"))->formattedString(), "07:05");
    EXPECT_EQ(TimeOfDayUtils::tryParse(QStringLiteral("10:30:45")), (TimeOfDay{10, 30}));
    EXPECT_EQ(TimeOfDayUtils::tryParse(QStringLiteral(" 8 : 9 ")), (TimeOfDay{8, 9}));
    EXPECT_FALSE(TimeOfDayUtils::tryParse(QStringLiteral("7")));
    EXPECT_FALSE(TimeOfDayUtils::tryParse(QStringLiteral("a:b")));
    EXPECT_EQ((TimeOfDay{23, 50} + std::chrono::minutes(15)), (TimeOfDay{24, 5}));
    EXPECT_EQ((TimeOfDay{23, 30} + std::chrono::hours(1)), (TimeOfDay{24, 30}));
    EXPECT_EQ((TimeOfDay{10, 0}).difference(TimeOfDay{8, 45}), std::chrono::minutes(75));
}

TEST(TimeRange, ParsingOrderConflictsAndSteps) {
    const TimeRange late(TimeOfDay{22, 0}, TimeOfDay{0, 0});
    EXPECT_EQ(late.end, (TimeOfDay{24, 0}));
    EXPECT_EQ(late.duration(), std::chrono::hours(2));
    const TimeRange zero(TimeOfDay{0, 0}, TimeOfDay{0, 0});
    EXPECT_EQ(zero.end, (TimeOfDay{0, 0}));
    EXPECT_TRUE(zero.isMoment());

    EXPECT_EQ(TimeRange::tryParse(QStringLiteral("08:00-17:30")),
              TimeRange(TimeOfDay{8, 0}, TimeOfDay{17, 30}));
    EXPECT_EQ(TimeRange::tryParse(QStringLiteral("08:00")),
              TimeRange(TimeOfDay{8, 0}, TimeOfDay{8, 0}));
    EXPECT_FALSE(TimeRange::tryParse(QStringLiteral("08:00-")));
    EXPECT_FALSE(TimeRange::tryParse(QStringLiteral("8h-9h")));
    EXPECT_FALSE(TimeRange::tryParse(std::nullopt));
    EXPECT_EQ(TimeRange(TimeOfDay{8, 0}, TimeOfDay{17, 30}).encodedString(), "08:00-17:30");
    EXPECT_EQ(TimeRange(TimeOfDay{8, 0}, TimeOfDay{17, 30}).formattedString(), "08:00 - 17:30");

    const TimeRange eight(TimeOfDay{8, 0}, TimeOfDay{9, 0});
    const TimeRange nine(TimeOfDay{9, 0}, TimeOfDay{10, 0});
    EXPECT_TRUE(eight.conflictWith(nine));
    EXPECT_FALSE(eight.conflictWith(nine, false));
    EXPECT_FALSE(nine.conflictWith(eight, false));
    const TimeRange wide(TimeOfDay{8, 0}, TimeOfDay{12, 0});
    EXPECT_TRUE(wide.conflictWith(nine, false));
    EXPECT_TRUE(nine.conflictWith(wide, false));

    const TimeRange morning(TimeOfDay{8, 0}, TimeOfDay{10, 0});
    EXPECT_FALSE(morning.enclose(TimeOfDay{8, 0}));
    EXPECT_TRUE(morning.enclose(TimeOfDay{10, 0}));
    EXPECT_TRUE(morning.enclose(TimeOfDay{8, 0}, false));
    EXPECT_FALSE(morning.enclose(TimeOfDay{10, 0}, true, false));
    EXPECT_EQ(morning.toTimes(), (QList<TimeOfDay>{{8, 0}, {9, 0}, {10, 0}}));
    EXPECT_EQ(morning.toTimes(std::chrono::minutes(45)),
              (QList<TimeOfDay>{{8, 0}, {8, 45}, {9, 30}}));
    EXPECT_TRUE(morning.toTimes(std::chrono::minutes(0)).isEmpty());
    EXPECT_TRUE(TimeRange(TimeOfDay{0, 0}, TimeOfDay{23, 59}).isAllDay());
    EXPECT_FALSE(TimeRange(TimeOfDay{0, 0}, TimeOfDay{24, 0}).isAllDay());
}

// A wall-clock time that the clock skips when daylight-saving time starts exists on no clock: the
// helpers move it past the jump instead of answering an invalid date-time.
TEST(DateTimeUtils, TimesTheClockSkipsAreMovedPastTheJump) {
    {
        ZoneScope zone("Europe/Berlin");  // 31 March 2024 jumps from 02:00 to 03:00
        const QDateTime morning = dateTimeAt(2024, 3, 31, 1, 15);
        ASSERT_TRUE(morning.isValid());
        const struct {
            const char* name;
            QDateTime got;
            QTime expected;
        } cases[] = {
            {"withTime", DateTimeUtils::withTime(morning, TimeOfDay{2, 30}), QTime(3, 30)},
            {"ceilToHour", DateTimeUtils::ceilToHour(morning), QTime(3, 0)},
            {"roundToNextInterval",
             DateTimeUtils::roundToNextInterval(dateTimeAt(2024, 3, 31, 1, 50),
                                                std::chrono::minutes(15)),
             QTime(3, 0)},
            {"tryParse", DateTimeUtils::tryParse(QStringLiteral("2024-03-31 02:30:00"))
                             .value_or(QDateTime()),
             QTime(3, 30)},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            EXPECT_TRUE(c.got.isValid());
            EXPECT_EQ(c.got.date(), QDate(2024, 3, 31));
            EXPECT_EQ(c.got.time(), c.expected);
        }
    }
    {
        ZoneScope zone("America/Sao_Paulo");  // 4 November 2018 began at 01:00
        const QDateTime start = DateTimeUtils::toBeginningOfDay(dateTimeAt(2018, 11, 4, 12));
        EXPECT_TRUE(start.isValid());
        EXPECT_EQ(start.date(), QDate(2018, 11, 4));
        EXPECT_EQ(start.time(), QTime(1, 0));
    }
}
