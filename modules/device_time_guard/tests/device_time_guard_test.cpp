#include <gtest/gtest.h>

#include <qcoro/qcorotask.h>
#include <QFile>
#include <QTemporaryDir>

#include "device_time_guard/device_time_guard.h"
#include "engine/engine.h"
#include "engine/messenger_pair.h"
#include "engine/method_codec.h"
#include "horlock_plugin.h"

namespace {

using engine::EncodableMap;
using engine::EncodableValue;
using Status = AutoTimeStatus;
using Platform = DeviceTimeGuardPlatform;

EncodableValue answerMap(std::initializer_list<std::pair<const char*, EncodableValue>> entries) {
    EncodableMap map;
    for (const auto& [key, value] : entries) map[EncodableValue(std::string(key))] = value;
    return EncodableValue(map);
}

TEST(DeviceTimeGuardResultTest, FromMapReadsExactNamesAndFallsBack) {
    struct Case {
        const char* name;
        EncodableValue answer;
        Platform fallback;
        DeviceTimeGuardResult expected;
    };
    const Case cases[] = {
        {"enabled on windows",
         answerMap(
             {{"autoTimeStatus", std::string("enabled")}, {"platform", std::string("windows")}}),
         Platform::windows,
         {Status::enabled, Platform::windows}},
        {"unsupported on ios",
         answerMap(
             {{"autoTimeStatus", std::string("unsupported")}, {"platform", std::string("ios")}}),
         Platform::windows,
         {Status::unsupported, Platform::ios}},
        {"case counts",
         answerMap({{"autoTimeStatus", std::string("Enabled")}}),
         Platform::windows,
         {Status::error, Platform::windows}},
        {"no platform takes the fallback",
         answerMap({{"autoTimeStatus", std::string("disabled")}}),
         Platform::other,
         {Status::disabled, Platform::other}},
        {"unknown platform",
         answerMap(
             {{"autoTimeStatus", std::string("enabled")}, {"platform", std::string("linux")}}),
         Platform::windows,
         {Status::enabled, Platform::windows}},
        {"values of the wrong kind",
         answerMap({{"autoTimeStatus", int32_t(0)}, {"platform", true}}),
         Platform::windows,
         {Status::error, Platform::windows}},
        {"empty map",
         EncodableValue(EncodableMap{}),
         Platform::windows,
         {Status::error, Platform::windows}},
        {"null answer", EncodableValue(), Platform::windows, {Status::error, Platform::windows}},
        {"a list instead of a map",
         EncodableValue(engine::EncodableList{std::string("enabled")}),
         Platform::android,
         {Status::error, Platform::android}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DeviceTimeGuardResult::fromMap(c.answer, c.fallback), c.expected);
    }
    EXPECT_EQ(toString(Status::unsupported), "AutoTimeStatus.unsupported");
    EXPECT_EQ(toString(Platform::windows), "DeviceTimeGuardPlatform.windows");
}

TEST(DeviceTimeGuardResultTest, BlocksOnlyWhenAutomaticTimeIsOffOrUnknownWhereItCanBeSwitched) {
    const Status statuses[] = {Status::enabled, Status::disabled, Status::unsupported,
                               Status::error};
    const Platform platforms[] = {Platform::android, Platform::ios, Platform::windows,
                                  Platform::other};
    for (Status s : statuses) {
        for (Platform p : platforms) {
            SCOPED_TRACE((toString(s) + " " + toString(p)).toStdString());
            const bool expected = (p == Platform::android || p == Platform::windows) &&
                                  (s == Status::disabled || s == Status::error);
            EXPECT_EQ(deviceTimeGuardBlocks(DeviceTimeGuardResult{s, p}), expected);
        }
    }
    EXPECT_FALSE(deviceTimeGuardBlocks(std::nullopt));
}

// A native side that answers every call of the channel the way a case says.
class DeviceTimeGuardChannelTest : public ::testing::Test {
protected:
    enum class Reply { success, error, notImplemented, garbage };
    engine::MessengerPair pair;
    DeviceTimeGuard guard{pair.app()};

    void answerWith(Reply kind, std::map<std::string, EncodableValue> values = {}) {
        pair.native()->setMessageHandler(
            DeviceTimeGuard::kChannelName,
            [kind, values](const QByteArray& message, engine::BinaryReply reply) {
                const auto& codec = engine::StandardMethodCodec::instance();
                const engine::MethodCall call = codec.decodeMethodCall(message);
                switch (kind) {
                    case Reply::success: {
                        const auto it = values.find(call.method);
                        reply(codec.encodeSuccessEnvelope(it == values.end() ? EncodableValue()
                                                                             : it->second));
                        break;
                    }
                    case Reply::error:
                        reply(codec.encodeErrorEnvelope("UNAVAILABLE", "no clock", {}));
                        break;
                    case Reply::notImplemented:
                        reply(QByteArray());
                        break;
                    case Reply::garbage:
                        reply(QByteArray("\x07\x01", 2));
                        break;
                }
            });
    }
};

TEST_F(DeviceTimeGuardChannelTest, SuccessAnswersAreReadAndTrimmed) {
    answerWith(Reply::success,
               {{"checkStatus", answerMap({{"autoTimeStatus", std::string("enabled")},
                                           {"platform", std::string("windows")}})},
                {"openDateTimeSettings", true},
                {"getDeviceTimezone", std::string("  +07:00\n")},
                {"getBootMarker", std::string("   ")},
                {"getMonotonicTimeMs", int64_t(5'000'000'000)}});
    EXPECT_EQ(QCoro::waitFor(guard.checkStatus()),
              (DeviceTimeGuardResult{Status::enabled, Platform::windows}));
    EXPECT_TRUE(QCoro::waitFor(guard.openDateTimeSettings()));
    EXPECT_EQ(QCoro::waitFor(guard.getDeviceTimezone()), QString("+07:00"));
    EXPECT_EQ(QCoro::waitFor(guard.getBootMarker()), std::nullopt);
    EXPECT_EQ(QCoro::waitFor(guard.getMonotonicTimeMs()), 5'000'000'000);
}

TEST_F(DeviceTimeGuardChannelTest, NullAndWrongKindsAreNeutral) {
    answerWith(Reply::success,
               {{"getDeviceTimezone", int32_t(7)}, {"getMonotonicTimeMs", std::string("12")}});
    EXPECT_EQ(QCoro::waitFor(guard.checkStatus()),
              (DeviceTimeGuardResult{Status::error, Platform::windows}));
    EXPECT_FALSE(QCoro::waitFor(guard.openDateTimeSettings()));  // null answer
    EXPECT_EQ(QCoro::waitFor(guard.getDeviceTimezone()), std::nullopt);
    EXPECT_EQ(QCoro::waitFor(guard.getMonotonicTimeMs()), std::nullopt);
}

TEST_F(DeviceTimeGuardChannelTest, PlatformFailuresBecomeNeutralAnswers) {
    struct Case {
        const char* name;
        Reply kind;
        bool installHandler;
    };
    const Case cases[] = {
        {"error answer", Reply::error, true},
        {"not implemented", Reply::notImplemented, true},
        {"undecodable reply", Reply::garbage, true},
        {"no plug-in on the channel", Reply::success, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.installHandler) {
            answerWith(c.kind);
        } else {
            pair.native()->setMessageHandler(DeviceTimeGuard::kChannelName, nullptr);
        }
        EXPECT_EQ(QCoro::waitFor(guard.checkStatus()),
                  (DeviceTimeGuardResult{Status::error, Platform::windows}));
        EXPECT_FALSE(QCoro::waitFor(guard.openDateTimeSettings()));
        EXPECT_EQ(QCoro::waitFor(guard.getDeviceTimezone()), std::nullopt);
        EXPECT_EQ(QCoro::waitFor(guard.getBootMarker()), std::nullopt);
        EXPECT_EQ(QCoro::waitFor(guard.getMonotonicTimeMs()), std::nullopt);
    }
}

TEST(DeviceTimeGuardInstanceTest, WithoutAMessengerEveryCallIsNeutral) {
    DeviceTimeGuard::installMessenger(nullptr);
    EXPECT_TRUE(QCoro::waitFor(DeviceTimeGuard::instance().checkStatus()).blocksStartup());
    EXPECT_FALSE(QCoro::waitFor(DeviceTimeGuard::instance().openDateTimeSettings()));
}

// The guard against the plug-in's own code, reading the clock setting from the registry file.
TEST(DeviceTimeGuardPluginTest, FollowsTheWindowsTimeSettingOfTheRegistry) {
    QTemporaryDir dir;
    const QString file = dir.filePath("registry.json");
    const QByteArray previous = qgetenv("ZENTIL_WIN32_REGISTRY");
    qputenv("ZENTIL_WIN32_REGISTRY", file.toLocal8Bit());
    engine::Engine eng{engine::EngineProject{}};
    device_time_guard::HorlockPlugin::RegisterWithRegistrar(eng.registrar("HorlockPlugin"));
    DeviceTimeGuard guard(eng.appMessenger());
    const struct {
        const char* type;
        DeviceTimeGuardResult expected;
    } cases[] = {{"NoSync", {Status::disabled, Platform::windows}},
                 {"NTP", {Status::enabled, Platform::windows}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray(R"({"HKEY_LOCAL_MACHINE": {"SYSTEM\\CurrentControlSet\\Services\\)"
                           R"(W32Time\\Parameters": {"Type": ")") +
                c.type + "\"}}}");
        f.close();
        const DeviceTimeGuardResult result = QCoro::waitFor(guard.checkStatus());
        EXPECT_EQ(result, c.expected);
        EXPECT_EQ(result.blocksStartup(), c.expected.autoTimeStatus == Status::disabled);
    }
    if (previous.isEmpty()) {
        qunsetenv("ZENTIL_WIN32_REGISTRY");
    } else {
        qputenv("ZENTIL_WIN32_REGISTRY", previous);
    }
}

}  // namespace
