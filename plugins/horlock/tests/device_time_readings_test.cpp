#include <gtest/gtest.h>

#include <QDateTime>
#include <QThread>
#include <atomic>
#include <thread>

#include "boot_marker_cache.h"
#include "device_time_readings.h"
#include "horlock_test_support.h"
#include "win32/win32_testing.h"

namespace {

using device_time_guard::AutoTimeStatus;

class DeviceTimeReadingsTest : public horlock_test::RegistrySandbox {
protected:
    void TearDown() override { win32::testing::clearTimeZone(); }
};

TEST_F(DeviceTimeReadingsTest, AutoTimeStatusFromTheTimeServiceType) {
    struct Case {
        QByteArray type;  // JSON; empty: the file says nothing and the host cannot tell
        const char* status;
        std::string diagnostic;
    };
    const std::string longest(63, 'N');
    for (const Case& c : {
             Case{R"("NTP")", "enabled", "w32time.type:NTP"},
             Case{R"("NT5DS")", "enabled", "w32time.type:NT5DS"},
             Case{R"("AllSync")", "enabled", "w32time.type:AllSync"},
             Case{R"("ntp")", "disabled", "w32time.type:ntp"},
             Case{R"("NTP ")", "disabled", "w32time.type:NTP "},
             Case{R"("NoSync")", "disabled", "w32time.type:NoSync"},
             Case{R"("")", "disabled", "w32time.type:"},
             Case{R"("Đồng bộ")", "disabled", "w32time.type:Đồng bộ"},
             Case{"\"" + QByteArray::fromStdString(longest) + "\"", "disabled",
                  "w32time.type:" + longest},
             Case{"\"" + QByteArray(64, 'N') + "\"", "error", "RegGetValueW failed:234"},
             Case{"null", "error", "RegGetValueW failed:2"},
             Case{"", "error", "RegGetValueW failed:2"},
             Case{"3", "error", "RegGetValueW failed:1630"},
         }) {
        SCOPED_TRACE(c.type.toStdString());
        writeRegistry(c.type);
        const AutoTimeStatus status = device_time_guard::readAutoTimeStatus();
        EXPECT_EQ(status.autoTimeStatus, c.status);
        EXPECT_EQ(status.diagnosticMessage, c.diagnostic);
    }
}

TEST_F(DeviceTimeReadingsTest, HostSynchronisationFillsASilentFile) {
    writeRegistry("");
    installProgram("timedatectl", "echo yes");
    EXPECT_EQ(device_time_guard::readAutoTimeStatus().autoTimeStatus, "enabled");
    installProgram("timedatectl", "echo no");
    EXPECT_EQ(device_time_guard::readAutoTimeStatus().diagnosticMessage, "w32time.type:NoSync");
}

TEST_F(DeviceTimeReadingsTest, TimezoneIncludesTheBiasInForce) {
    const auto utc = [](int y, int m, int d) {
        return QDateTime(QDate(y, m, d), QTime(12, 0), Qt::UTC);
    };
    struct Case {
        const char* zone;
        QDateTime at;
        std::optional<std::string> text;
    };
    for (const Case& c : {
             Case{"America/New_York", utc(2024, 7, 1), "GMT-04:00"},
             Case{"America/New_York", utc(2024, 1, 15), "GMT-05:00"},
             Case{"Australia/Sydney", utc(2024, 1, 15), "GMT+11:00"},
             Case{"Australia/Sydney", utc(2024, 7, 1), "GMT+10:00"},
             Case{"America/St_Johns", utc(2024, 7, 1), "GMT-02:30"},
             Case{"Europe/Dublin", utc(2024, 7, 1), "GMT+01:00"},
             Case{"Asia/Ho_Chi_Minh", utc(2024, 7, 1), "GMT+07:00"},
             Case{"Asia/Kathmandu", utc(2024, 1, 15), "GMT+05:45"},
             Case{"Pacific/Marquesas", utc(2024, 7, 1), "GMT-09:30"},
             Case{"UTC", utc(2024, 7, 1), "GMT+00:00"},
             Case{"Not/AZone", utc(2024, 7, 1), std::nullopt},
         }) {
        SCOPED_TRACE(std::string(c.zone) + " " + c.at.toString(Qt::ISODate).toStdString());
        win32::testing::setTimeZone(c.zone, c.at);
        EXPECT_EQ(device_time_guard::readDeviceTimezone(), c.text);
    }
}

TEST(DeviceTimeFormatTest, OffsetText) {
    for (const auto& [minutes, text] :
         std::initializer_list<std::pair<int, const char*>>{{420, "GMT+07:00"},
                                                            {-210, "GMT-03:30"},
                                                            {345, "GMT+05:45"},
                                                            {0, "GMT+00:00"},
                                                            {-5, "GMT-00:05"},
                                                            {840, "GMT+14:00"},
                                                            {-720, "GMT-12:00"}}) {
        EXPECT_EQ(device_time_guard::formatGmtOffset(minutes), text) << minutes;
    }
}

TEST(DeviceTimeTextTest, Utf16ToUtf8) {
    EXPECT_EQ(device_time_guard::utf8FromUtf16(nullptr), "");
    EXPECT_EQ(device_time_guard::utf8FromUtf16(u""), "");
    EXPECT_EQ(device_time_guard::utf8FromUtf16(u"Giờ\0ignored"), "Giờ");
    EXPECT_EQ(device_time_guard::utf8FromUtf16(u"NTP", 2), "NT");  // never reads past the buffer
    const char16_t unpaired[] = {u'a', char16_t(0xD800), 0};
    EXPECT_EQ(device_time_guard::utf8FromUtf16(unpaired), "a\xEF\xBF\xBD");
}

TEST_F(DeviceTimeReadingsTest, BootMarkerFromTheBootCounter) {
    writeRegistry("", "4294967295");
    EXPECT_EQ(device_time_guard::computeBootMarker(), "boot_count:4294967295");
    writeRegistry("", "17");
    EXPECT_EQ(device_time_guard::computeBootMarker(), "boot_count:17");
}

TEST_F(DeviceTimeReadingsTest, BootMarkerFallsBackToTheBootMoment) {
    for (const QByteArray& bootId : {QByteArray(), QByteArray("null"), QByteArray(R"("17")")}) {
        writeRegistry("", bootId);
        const std::string marker = device_time_guard::computeBootMarker();
        ASSERT_EQ(marker.rfind("boot_time:", 0), 0u) << marker;
        const qint64 boot = std::stoll(marker.substr(10));
        const qint64 expected =
            QDateTime::currentMSecsSinceEpoch() - static_cast<qint64>(GetTickCount64());
        EXPECT_NEAR(double(boot), double(expected), 50.0);
    }
}

TEST_F(DeviceTimeReadingsTest, BootMarkerIsFixedAtTheFirstRequestInBothForms) {
    writeRegistry("", "42");
    device_time_guard::BootMarkerCache counted(device_time_guard::computeBootMarker);
    EXPECT_EQ(counted.get(), "boot_count:42");
    writeRegistry("", "43");
    EXPECT_EQ(counted.get(), "boot_count:42");

    writeRegistry("");
    device_time_guard::BootMarkerCache timed(device_time_guard::computeBootMarker);
    const std::string first = timed.get();
    EXPECT_EQ(first.rfind("boot_time:", 0), 0u);
    QThread::msleep(3);  // the clocks move on; the marker must not
    writeRegistry("", "44");
    EXPECT_EQ(timed.get(), first);
}

TEST(BootMarkerCacheTest, ComputesOnceWhenThreadsArriveTogether) {
    std::atomic<int> computed{0};
    device_time_guard::BootMarkerCache cache([&] {
        ++computed;
        QThread::msleep(20);
        return std::string("boot_time:") + std::to_string(computed.load());
    });
    std::string a;
    std::string b;
    std::thread first([&] { a = cache.get(); });
    std::thread second([&] { b = cache.get(); });
    first.join();
    second.join();
    EXPECT_EQ(computed.load(), 1);
    EXPECT_EQ(a, "boot_time:1");
    EXPECT_EQ(b, a);
}

}  // namespace
