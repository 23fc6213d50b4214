#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QLibrary>
#include <QThread>

#include "engine/binary_messenger.h"
#include "engine/engine.h"
#include "engine/method_codec.h"
#include "engine/plugin_registrar.h"
#include "horlock_test_support.h"
#include "win32/windows_api.h"

// These tests drive the built horlock_plugin library through its exported registration function
// and the engine's messenger, exactly as the program and the application do.

namespace {

using engine::EncodableMap;
using engine::EncodableValue;
using engine::MethodEnvelope;

constexpr const char* kChannel = "vn.norbix.zentil/device_time_guard";

using RegisterFunction = void (*)(ZentilPluginRegistrarRef);

RegisterFunction horlockRegisterFunction() {
    static QLibrary library(QStringLiteral(HORLOCK_PLUGIN_FILE));
    static const auto fn =
        reinterpret_cast<RegisterFunction>(library.resolve("HorlockPluginRegisterWithRegistrar"));
    return fn;
}

struct RawReply {
    int replies = 0;
    QByteArray bytes;
};

class HorlockChannelTest : public horlock_test::RegistrySandbox {
protected:
    engine::Engine engine{engine::EngineProject{}};

    void SetUp() override {
        RegistrySandbox::SetUp();
        const RegisterFunction registerPlugin = horlockRegisterFunction();
        ASSERT_NE(registerPlugin, nullptr) << "the library does not export its registration";
        registerPlugin(engine.registrar("HorlockPlugin")->handle());
    }

    // Sends one call from the application side and returns the raw reply once it arrived.
    RawReply rawCall(const std::string& method, const EncodableValue& arguments = {}) {
        auto reply = std::make_shared<RawReply>();
        engine.appMessenger()->send(
            kChannel, engine::StandardMethodCodec::instance().encodeMethodCall({method, arguments}),
            [reply](const QByteArray& bytes) {
                ++reply->replies;
                reply->bytes = bytes;
            });
        const QDeadlineTimer deadline(5000);
        while (reply->replies == 0 && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        QCoreApplication::processEvents();  // a second answer would show up here
        return *reply;
    }

    MethodEnvelope call(const std::string& method, const EncodableValue& arguments = {}) {
        const RawReply reply = rawCall(method, arguments);
        EXPECT_EQ(reply.replies, 1) << method;
        return engine::StandardMethodCodec::instance().decodeEnvelope(reply.bytes);
    }

    EncodableValue success(const std::string& method, const EncodableValue& arguments = {}) {
        const MethodEnvelope envelope = call(method, arguments);
        EXPECT_EQ(envelope.kind, MethodEnvelope::Kind::success) << method;
        return envelope.value;
    }
};

EncodableMap statusMap(const char* autoTimeStatus, const std::string& diagnostic) {
    return EncodableMap{{"autoTimeStatus", autoTimeStatus},
                        {"platform", "windows"},
                        {"diagnosticMessage", diagnostic}};
}

TEST_F(HorlockChannelTest, CheckStatusAnswersAMapOfThreeStrings) {
    struct Case {
        QByteArray type;  // JSON of the "Type" value; empty leaves it out
        const char* status;
        std::string diagnostic;
    };
    for (const Case& c : {
             Case{R"("NTP")", "enabled", "w32time.type:NTP"},
             Case{R"("NT5DS")", "enabled", "w32time.type:NT5DS"},
             Case{R"("AllSync")", "enabled", "w32time.type:AllSync"},
             Case{R"("ntp")", "disabled", "w32time.type:ntp"},
             Case{R"("NoSync")", "disabled", "w32time.type:NoSync"},
             Case{"", "error", "RegGetValueW failed:2"},
             Case{"\"" + QByteArray(64, 'x') + "\"", "error", "RegGetValueW failed:234"},
         }) {
        SCOPED_TRACE(c.type.toStdString());
        writeRegistry(c.type);
        EXPECT_EQ(success("checkStatus"), EncodableValue(statusMap(c.status, c.diagnostic)));
    }
}

TEST_F(HorlockChannelTest, DeviceTimezoneFollowsTheLocalZone) {
    struct Case {
        const char* tz;
        EncodableValue answer;
    };
    for (const Case& c : {
             Case{"Asia/Ho_Chi_Minh", "GMT+07:00"},
             Case{"Asia/Kathmandu", "GMT+05:45"},
             Case{"Pacific/Marquesas", "GMT-09:30"},
             Case{"UTC", "GMT+00:00"},
             // Daylight time in force the whole year: the daylight bias must be added.
             Case{"<-03>3<-02>,J1/0,J365/25", "GMT-02:00"},
             Case{"Not/AZone", EncodableValue()},
         }) {
        SCOPED_TRACE(c.tz);
        horlock_test::ScopedEnv tz("TZ", c.tz);
        EXPECT_EQ(success("getDeviceTimezone"), c.answer);
    }
}

TEST_F(HorlockChannelTest, MonotonicCounterNeverDecreases) {
    // The same clock as the Windows call: read between two readings of it, however long the
    // round trip through the channel took.
    const auto before = int64_t(GetTickCount64());
    int64_t previous = success("getMonotonicTimeMs").longValue();
    EXPECT_GE(previous, before);
    EXPECT_LE(previous, int64_t(GetTickCount64()));
    for (int i = 0; i < 50; ++i) {
        // A whole number of either width: one that fits in 32 bits travels narrow.
        const int64_t value = success("getMonotonicTimeMs").longValue();
        ASSERT_GE(value, previous);
        previous = value;
    }
}

TEST_F(HorlockChannelTest, BootMarkerIsTheSameForTheLifeOfTheProcess) {
    const EncodableValue first = success("getBootMarker");
    ASSERT_TRUE(std::holds_alternative<std::string>(first));
    const std::string& marker = std::get<std::string>(first);
    EXPECT_TRUE(marker.rfind("boot_count:", 0) == 0 || marker.rfind("boot_time:", 0) == 0)
        << marker;
    writeRegistry("", "123456");  // a different answer from Windows changes nothing now
    QThread::msleep(3);
    EXPECT_EQ(success("getBootMarker"), first);
}

TEST_F(HorlockChannelTest, OpenDateTimeSettingsReportsTheLaunch) {
    horlock_test::ScopedEnv desktop("XDG_CURRENT_DESKTOP", "GNOME");
    EXPECT_EQ(success("openDateTimeSettings"), EncodableValue(false));
    const QString launched = dir.filePath("launched");
    installProgram("gnome-control-center", "echo \"$*\" > '" + launched.toLocal8Bit() + "'");
    EXPECT_EQ(success("openDateTimeSettings"), EncodableValue(true));
    // The settings program really starts (and is done before the sandbox goes away).
    const QDeadlineTimer deadline(10000);
    while (!QFileInfo(launched).size() && !deadline.hasExpired()) QThread::msleep(5);
    EXPECT_TRUE(QFileInfo(launched).size() > 0);
}

TEST_F(HorlockChannelTest, OtherNamesAreNotImplemented) {
    for (const char* method : {"CheckStatus", "checkstatus", "getbootmarker", "GETMONOTONICTIMEMS",
                               "getDeviceTimeZone", "openDateTimeSettings ", "", "unknown"}) {
        const RawReply reply = rawCall(method);
        EXPECT_EQ(reply.replies, 1) << method;
        EXPECT_TRUE(reply.bytes.isEmpty()) << method;
    }
}

TEST_F(HorlockChannelTest, ArgumentsAreIgnored) {
    writeRegistry(R"("NTP")");
    horlock_test::ScopedEnv tz("TZ", "Asia/Kathmandu");
    const EncodableValue plainStatus = success("checkStatus");
    for (const EncodableValue& arguments :
         {EncodableValue(EncodableMap{{"autoTimeStatus", "disabled"}}),
          EncodableValue(engine::EncodableList{1, "two", 3.0}), EncodableValue("checkStatus"),
          EncodableValue(true)}) {
        EXPECT_EQ(success("checkStatus", arguments), plainStatus);
        EXPECT_EQ(success("getDeviceTimezone", arguments), EncodableValue("GMT+05:45"));
        EXPECT_TRUE(rawCall("nothing", arguments).bytes.isEmpty());
    }
}

}  // namespace
