#include <gtest/gtest.h>

#include <QDir>

#include <memory>
#include <optional>
#include <vector>

#include "engine/messenger_pair.h"
#include "engine/method_channel.h"
#include "secondary_display_window.h"
#include "vespane_plugin.h"
#include "widget_test_support.h"

namespace {

using engine::EncodableMap;
using engine::EncodableValue;
using engine::MethodEnvelope;
using vespane::MonitorEntry;

MonitorEntry vespaneMonitor(int id, const char* name, QRect bounds, bool primary) {
    return MonitorEntry{id, name, bounds, primary};
}

EncodableValue vespaneMap(std::initializer_list<std::pair<const char*, EncodableValue>> entries) {
    EncodableMap map;
    for (const auto& [k, v] : entries) map.emplace(EncodableValue(k), v);
    return EncodableValue(std::move(map));
}

// The display's engine stood in by a messenger pair: the plug-in sees its native side, the test
// plays the display on the application side.
struct FakeHosts {
    struct Host : vespane::SecondaryEngineHost {
        FakeHosts* owner;
        engine::MessengerPair pair;
        std::function<void()> closed;
        explicit Host(FakeHosts* o) : owner(o) { owner->live++; }
        ~Host() override { owner->live--; }
        engine::BinaryMessenger* messenger() override { return pair.native(); }
        void setClosedFromOutside(std::function<void()> cb) override { closed = std::move(cb); }
    };
    int live = 0;
    int made = 0;
    Host* last = nullptr;
    std::vector<MonitorEntry> monitors;
    // What the display received on "primary_channel" of the last host.
    std::vector<engine::MethodCall> received;

    vespane::SecondaryEngineFactory factory() {
        return [this](const MonitorEntry&, QString*) -> std::unique_ptr<vespane::SecondaryEngineHost> {
            auto host = std::make_unique<Host>(this);
            ++made;
            last = host.get();
            received.clear();
            engine::MethodChannel(host->pair.app(), "primary_channel")
                .setMethodCallHandler([this](const engine::MethodCall& call, std::unique_ptr<engine::MethodResult> r) {
                    received.push_back(call);
                    r->success();
                });
            return host;
        };
    }
};

class VespanePluginTest : public ::testing::Test {
protected:
    FakeHosts hosts;
    engine::MessengerPair main;
    std::vector<engine::MethodCall> mainReceived;
    std::unique_ptr<vespane::VespanePlugin> plugin;

    void SetUp() override {
        hosts.monitors = {vespaneMonitor(0, "\\\\.\\DISPLAY2", QRect(1920, 0, 1024, 768), false),
                          vespaneMonitor(1, "\\\\.\\DISPLAY1", QRect(0, 0, 1920, 1080), true),
                          vespaneMonitor(2, "", QRect(-800, 0, 800, 600), false)};
        plugin = std::make_unique<vespane::VespanePlugin>(
            main.native(), [this] { return hosts.monitors; }, hosts.factory());
        engine::MethodChannel(main.app(), "dual_display")
            .setMethodCallHandler([this](const engine::MethodCall& call, std::unique_ptr<engine::MethodResult> r) {
                mainReceived.push_back(call);
                r->success();
            });
    }

    MethodEnvelope call(const std::string& method, const EncodableValue& args = {}) {
        std::optional<MethodEnvelope> reply;
        engine::MethodChannel(main.app(), "dual_display")
            .invokeMethod(method, args, [&](const MethodEnvelope& e) { reply = e; });
        EXPECT_TRUE(widget_test::spinUntil([&] { return reply.has_value(); }));
        return reply.value_or(MethodEnvelope{});
    }
    MethodEnvelope show(int32_t id, EncodableValue config = vespaneMap({{"greeting", "Xin chào"}})) {
        return call("showSecondaryDisplay",
                    vespaneMap({{"displayId", id}, {"config", config}, {"routeName", "/elsewhere"}}));
    }
};

TEST_F(VespanePluginTest, MonitorsAreListedPrimaryFirstThenInSystemOrder) {
    const MethodEnvelope reply = call("getDisplays");
    ASSERT_EQ(reply.kind, MethodEnvelope::Kind::success);
    const auto& list = std::get<engine::EncodableList>(reply.value);
    ASSERT_EQ(list.size(), 3u);
    const char* names[] = {"\\\\.\\DISPLAY1", "\\\\.\\DISPLAY2", ""};
    const int widths[] = {1920, 1024, 800};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const auto& m = std::get<EncodableMap>(list[i]);
        EXPECT_EQ(m.at(EncodableValue("displayId")), EncodableValue(int32_t(i)));
        EXPECT_EQ(m.at(EncodableValue("name")), EncodableValue(names[i]));
        EXPECT_EQ(m.at(EncodableValue("width")), EncodableValue(int32_t(widths[i])));
    }
}

TEST_F(VespanePluginTest, BadOpenRequestsAreRefusedAndOpenNothing) {
    struct Case {
        const char* name;
        EncodableValue args;
        const char* code;
        const char* message;
    };
    const Case cases[] = {
        {"no map", EncodableValue("1"), "INVALID_ARGUMENTS", "Arguments must be a map"},
        {"no id", vespaneMap({{"config", EncodableMap{}}}), "INVALID_ARGUMENTS", "Display ID is null"},
        {"negative id", vespaneMap({{"displayId", int32_t(-1)}}), "INVALID_ARGUMENTS", "Display ID is null"},
        // The codec sends a 64-bit value that fits in 32 bits as a 32-bit one: only a wider one stays 64-bit.
        {"64-bit id", vespaneMap({{"displayId", int64_t(5000000000)}}), "INVALID_ARGUMENTS", "Display ID is null"},
        {"unknown monitor", vespaneMap({{"displayId", int32_t(7)}}), "SHOW_SECONDARY_FAILED",
         "Can't find display with displayId is 7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MethodEnvelope reply = call("showSecondaryDisplay", c.args);
        EXPECT_EQ(reply.kind, MethodEnvelope::Kind::error);
        EXPECT_EQ(reply.errorCode, c.code);
        EXPECT_EQ(reply.errorMessage.value_or(""), c.message);
    }
    EXPECT_EQ(hosts.made, 0);
    EXPECT_EQ(call("nothingLikeThis").kind, MethodEnvelope::Kind::notImplemented);
}

TEST_F(VespanePluginTest, UpdatesReachTheDisplayOnlyWhileAWindowObjectExists) {
    const EncodableValue update = vespaneMap({{"DATA", vespaneMap({{"mode", "ordering"}})}});
    EXPECT_EQ(call("onChangeDualMode", update).value, EncodableValue(false));
    EXPECT_EQ(call("stopSecondaryDisplay").value, EncodableValue(true));  // nothing to stop

    ASSERT_EQ(show(1).value, EncodableValue(true));
    EXPECT_EQ(call("onChangeDualMode", update).value, EncodableValue(true));
    ASSERT_TRUE(widget_test::spinUntil([&] { return hosts.received.size() == 2; }));
    EXPECT_EQ(hosts.received[0].method, "onInitDualDisplayPage");
    EXPECT_EQ(hosts.received[0].arguments, vespaneMap({{"DATA", vespaneMap({{"greeting", "Xin chào"}})}}));
    EXPECT_EQ(hosts.received[1].method, "onChangeDualMode");
    EXPECT_EQ(hosts.received[1].arguments, update);

    EXPECT_EQ(call("stopSecondaryDisplay").value, EncodableValue(true));
    EXPECT_EQ(hosts.live, 0);
    EXPECT_EQ(call("onUpdateOrder", update).value, EncodableValue(false));
}

TEST_F(VespanePluginTest, TheDisplaysTwoEventsReachTheMainEngineUnchanged) {
    ASSERT_EQ(show(2).value, EncodableValue(true));
    const EncodableValue picked = vespaneMap({{"DATA", "[\"{}\"]"}});
    std::vector<MethodEnvelope> replies;
    const engine::MethodChannel display(hosts.last->pair.app(), "primary_channel");
    for (const char* method : {"onSecondaryDisplayReady", "onAddProduct", "onSomethingElse"}) {
        display.invokeMethod(method, picked, [&](const MethodEnvelope& e) { replies.push_back(e); });
    }
    ASSERT_TRUE(widget_test::spinUntil([&] { return replies.size() == 3 && mainReceived.size() == 2; }));
    EXPECT_EQ(replies[0].value, EncodableValue(true));
    EXPECT_EQ(replies[2].kind, MethodEnvelope::Kind::notImplemented);
    EXPECT_EQ(mainReceived[0].method, "onSecondaryDisplayReady");
    EXPECT_EQ(mainReceived[1].method, "onAddProduct");
    EXPECT_EQ(mainReceived[1].arguments, picked);
}

TEST_F(VespanePluginTest, ReopeningOrAnOutsideCloseLeavesOneEngineAtMost) {
    ASSERT_EQ(show(1).value, EncodableValue(true));
    ASSERT_EQ(show(1).value, EncodableValue(true));
    EXPECT_EQ(hosts.made, 2);
    EXPECT_EQ(hosts.live, 1);

    // The customer closes the window: the engine goes, updates still answer true and go nowhere.
    hosts.last->closed();
    ASSERT_TRUE(widget_test::spinUntil([&] { return hosts.live == 0; }));
    EXPECT_EQ(call("onUpdateOrder", vespaneMap({{"DATA", EncodableMap{}}})).value, EncodableValue(true));

    call("stopSecondaryDisplay");
    ASSERT_EQ(show(1).value, EncodableValue(true));
    EXPECT_EQ(hosts.live, 1);
}

TEST(SecondaryEngineProjectTest, CodeLoadsOnlyFromTheProgramsOwnAbsoluteFolder) {
    QString error;
    for (const QString& folder : {QString(), QStringLiteral("."), QStringLiteral("bin")}) {
        SCOPED_TRACE(folder.toStdString());
        EXPECT_FALSE(vespane::secondaryEngineProject(folder, 1.0, &error));
        EXPECT_FALSE(error.isEmpty());
    }
    const QString root = QDir::rootPath() + QStringLiteral("opt/zentil");
    const auto project = vespane::secondaryEngineProject(root, 1.5, &error);
    ASSERT_TRUE(project);
    EXPECT_EQ(project->entryPoint, "secondaryDisplayMain");
    EXPECT_EQ(project->resolve(project->appModulePath), root + QStringLiteral("/data/app.so"));
    EXPECT_EQ(project->initialRoute, "/dual_display_page?mainDisplayDensity=1.5");
}

}  // namespace
