#include <gtest/gtest.h>

#include <time.h>
#include <QDateTime>
#include <QFile>
#include <QString>
#include <array>

#include "win32/win32_testing.h"
#include "win32/windows_api.h"
#include "win32_test_support.h"

namespace {

uint64_t fileTimeNow() {
    FILETIME ft{};
    GetSystemTimeAsFileTime(&ft);
    return (uint64_t(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
}

TEST(ClockTest, TickCountIsTimeSinceBootAndNeverGoesBack) {
    timespec boot{};
    ASSERT_EQ(clock_gettime(CLOCK_BOOTTIME, &boot), 0);
    ULONGLONG previous = GetTickCount64();
    EXPECT_NEAR(double(previous), boot.tv_sec * 1000.0 + boot.tv_nsec / 1e6, 50.0);
    for (int i = 0; i < 100000; ++i) {
        const ULONGLONG now = GetTickCount64();
        ASSERT_GE(now, previous);
        previous = now;
    }
}

TEST(ClockTest, FileTimeCountsFrom1601) {
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    const uint64_t ft = fileTimeNow();
    const qint64 after = QDateTime::currentMSecsSinceEpoch();
    const auto ms = static_cast<qint64>(ft / 10000) - 11644473600000LL;
    EXPECT_GE(ms, before);
    EXPECT_LE(ms, after);
}

TEST(ClockTest, WallClockMinusTickCountIsTheBootMoment) {
    QFile stat(QStringLiteral("/proc/stat"));
    if (!stat.open(QIODevice::ReadOnly)) GTEST_SKIP() << "no /proc/stat";
    qint64 bootSeconds = -1;
    for (const QByteArray& line : stat.readAll().split('\n')) {
        if (line.startsWith("btime ")) bootSeconds = line.mid(6).trimmed().toLongLong();
    }
    if (bootSeconds <= 0) GTEST_SKIP() << "no boot time in /proc/stat";
    const auto bootMs = static_cast<qint64>(fileTimeNow() / 10000 - 11644473600000ULL) -
                        static_cast<qint64>(GetTickCount64());
    EXPECT_NEAR(double(bootMs), bootSeconds * 1000.0, 2000.0);
}

class TimeZoneTest : public ::testing::Test {
protected:
    void TearDown() override { win32::testing::clearTimeZone(); }
};

QDateTime utc(int y, int m, int d) {
    return QDateTime(QDate(y, m, d), QTime(12, 0), Qt::UTC);
}

TEST_F(TimeZoneTest, BiasesAndZoneStateAsWindowsReportsThem) {
    struct Case {
        const char* zone;
        QDateTime at;
        DWORD id;
        LONG bias;
        LONG daylightBias;
    };
    for (const Case& c : {
             Case{"America/New_York", utc(2024, 7, 1), TIME_ZONE_ID_DAYLIGHT, 300, -60},
             Case{"America/New_York", utc(2024, 1, 15), TIME_ZONE_ID_STANDARD, 300, -60},
             Case{"Australia/Sydney", utc(2024, 1, 15), TIME_ZONE_ID_DAYLIGHT, -600, -60},
             Case{"Australia/Sydney", utc(2024, 7, 1), TIME_ZONE_ID_STANDARD, -600, -60},
             Case{"Australia/Lord_Howe", utc(2024, 1, 15), TIME_ZONE_ID_DAYLIGHT, -630, -30},
             Case{"America/St_Johns", utc(2024, 7, 1), TIME_ZONE_ID_DAYLIGHT, 210, -60},
             Case{"Europe/Dublin", utc(2024, 7, 1), TIME_ZONE_ID_DAYLIGHT, 0, -60},
             Case{"Europe/Dublin", utc(2024, 1, 15), TIME_ZONE_ID_STANDARD, 0, -60},
             Case{"EST5EDT,M3.2.0,M11.1.0", utc(2024, 7, 1), TIME_ZONE_ID_DAYLIGHT, 300, -60},
             Case{"Asia/Ho_Chi_Minh", utc(2024, 7, 1), TIME_ZONE_ID_UNKNOWN, -420, 0},
             Case{"Asia/Kathmandu", utc(2024, 7, 1), TIME_ZONE_ID_UNKNOWN, -345, 0},
             Case{"Pacific/Marquesas", utc(2024, 7, 1), TIME_ZONE_ID_UNKNOWN, 570, 0},
             Case{"UTC", utc(2024, 7, 1), TIME_ZONE_ID_UNKNOWN, 0, 0},
         }) {
        SCOPED_TRACE(std::string(c.zone) + " " + c.at.toString(Qt::ISODate).toStdString());
        win32::testing::setTimeZone(c.zone, c.at);
        DYNAMIC_TIME_ZONE_INFORMATION info{};
        EXPECT_EQ(GetDynamicTimeZoneInformation(&info), c.id);
        EXPECT_EQ(info.Bias, c.bias);
        EXPECT_EQ(info.StandardBias, 0);
        EXPECT_EQ(info.DaylightBias, c.daylightBias);
    }
}

TEST_F(TimeZoneTest, TransitionDatesAndKeyName) {
    win32::testing::setTimeZone("America/New_York", utc(2024, 7, 1));
    DYNAMIC_TIME_ZONE_INFORMATION info{};
    ASSERT_EQ(GetDynamicTimeZoneInformation(&info), TIME_ZONE_ID_DAYLIGHT);
    EXPECT_EQ(std::u16string(info.TimeZoneKeyName), u"Eastern Standard Time");
    // 2024: daylight time from 10 March 02:00 to 3 November 02:00, local time before each change.
    const SYSTEMTIME& d = info.DaylightDate;
    EXPECT_EQ((std::array<WORD, 5>{d.wYear, d.wMonth, d.wDay, d.wDayOfWeek, d.wHour}),
              (std::array<WORD, 5>{2024, 3, 10, 0, 2}));
    const SYSTEMTIME& s = info.StandardDate;
    EXPECT_EQ((std::array<WORD, 5>{s.wYear, s.wMonth, s.wDay, s.wDayOfWeek, s.wHour}),
              (std::array<WORD, 5>{2024, 11, 3, 0, 2}));

    win32::testing::setTimeZone("Asia/Ho_Chi_Minh", utc(2024, 7, 1));
    ASSERT_EQ(GetDynamicTimeZoneInformation(&info), TIME_ZONE_ID_UNKNOWN);
    EXPECT_EQ(info.DaylightDate.wMonth, 0);
    EXPECT_EQ(info.StandardDate.wMonth, 0);
}

TEST_F(TimeZoneTest, UnknownZoneIsInvalid) {
    win32::testing::setTimeZone("Not/AZone");
    DYNAMIC_TIME_ZONE_INFORMATION info{};
    EXPECT_EQ(GetDynamicTimeZoneInformation(&info), TIME_ZONE_ID_INVALID);
    EXPECT_EQ(GetDynamicTimeZoneInformation(nullptr), TIME_ZONE_ID_INVALID);
}

TEST_F(TimeZoneTest, FollowsTheHostZone) {
    // Without the test zone, the process's own local zone (here set through TZ) is described.
    win32_test::ScopedEnv tz("TZ", "Asia/Kathmandu");
    DYNAMIC_TIME_ZONE_INFORMATION info{};
    EXPECT_EQ(GetDynamicTimeZoneInformation(&info), TIME_ZONE_ID_UNKNOWN);
    EXPECT_EQ(info.Bias, -345);
    win32_test::ScopedEnv tz2("TZ", "<-0930>9:30");
    EXPECT_EQ(GetDynamicTimeZoneInformation(&info), TIME_ZONE_ID_UNKNOWN);
    EXPECT_EQ(info.Bias, 570);
}

}  // namespace
