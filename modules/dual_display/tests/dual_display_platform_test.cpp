#include <gtest/gtest.h>

#include <QCoro/QCoroTask>

#include "data/entities/display/dual_display_setting_dto.h"
#include "dual_display/dual_display_platform.h"
#include "dual_display/encodable_json.h"
#include "engine/messenger_pair.h"
#include "engine/method_channel.h"
#include "sync_wait.h"
#include "widget_test_support.h"

namespace {

using engine::MethodEnvelope;

// The plug-in's side of "dual_display", answering as told per method.
class PlatformContractTest : public ::testing::Test {
protected:
    engine::MessengerPair pair;
    MethodChannelDualDisplay platform{pair.app()};
    std::vector<engine::MethodCall> calls;
    Json displaysReply = Json::array({{{"displayId", 0}, {"name", "A"}}, {{"displayId", 1}, {"name", "B"}}});

    void SetUp() override {
        engine::MethodChannel(pair.native(), "dual_display")
            .setMethodCallHandler([this](const engine::MethodCall& call, std::unique_ptr<engine::MethodResult> r) {
                calls.push_back(call);
                if (call.method == "getDisplays") {
                    r->success(EncodableJson::toEncodable(displaysReply));
                } else if (call.method == "showSecondaryDisplay") {
                    r->error("SHOW_SECONDARY_FAILED", "Can't find display with displayId is 7");
                } else {
                    r->success(engine::EncodableValue(true));
                }
            });
    }

    MethodEnvelope callFromNative(const char* channel, const char* method, const Json& args) {
        std::optional<MethodEnvelope> reply;
        engine::MethodChannel(pair.native(), channel)
            .invokeMethod(method, EncodableJson::toEncodable(args), [&](const MethodEnvelope& e) { reply = e; });
        EXPECT_TRUE(widget_test::spinUntil([&] { return reply.has_value(); }));
        return reply.value_or(MethodEnvelope{});
    }
};

TEST_F(PlatformContractTest, ControlCallsCarryTheirArgumentsAndErrorsKeepTheirCode) {
    const std::vector<DisplayDto> displays = syncWait(platform.getDisplays());
    ASSERT_EQ(displays.size(), 2u);
    EXPECT_EQ(displays[1].displayId, 1);
    displaysReply = Json("not a list");
    EXPECT_TRUE(syncWait(platform.getDisplays()).empty());

    try {
        syncWait(platform.showSecondaryDisplay(Json{{"greeting", "Xin chào"}}, 7, QStringLiteral("/dual_display_page")));
        FAIL() << "an error answer must fail the open";
    } catch (const DualDisplayPlatformError& e) {
        EXPECT_EQ(e.code(), "SHOW_SECONDARY_FAILED");
        EXPECT_STREQ(e.what(), "Can't find display with displayId is 7");
    }
    const Json shown = EncodableJson::toJson(calls.back().arguments);
    EXPECT_EQ(shown["displayId"], 7);
    EXPECT_EQ(shown["config"]["greeting"], "Xin chào");
    EXPECT_EQ(shown["routeName"], "/dual_display_page");

    const Json update = {{"DATA", {{"mode", "screenSaver"}, {"order", nullptr}}}};
    syncWait(platform.sendUpdate(QStringLiteral("onChangeDualMode"), update));
    EXPECT_EQ(calls.back().method, "onChangeDualMode");
    EXPECT_EQ(EncodableJson::toJson(calls.back().arguments), update);
}

TEST_F(PlatformContractTest, TheMainEngineHearsOnlyTheDisplaysTwoEventsWholeAndRefusesNonMaps) {
    std::vector<std::pair<QString, Json>> heard;
    platform.setSecondaryEventHandler([&](const QString& m, const Json& a) { heard.emplace_back(m, a); });
    const Json pick = {{"DATA", "[\"{}\"]"}};
    EXPECT_EQ(callFromNative("dual_display", "onAddProduct", pick).value, engine::EncodableValue(true));
    EXPECT_TRUE(callFromNative("dual_display", "onChangeDualMode", pick).value.isNull());
    const MethodEnvelope refused = callFromNative("dual_display", "onAddProduct", Json("text"));
    EXPECT_EQ(refused.kind, MethodEnvelope::Kind::error);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].first, "onAddProduct");
    EXPECT_EQ(heard[0].second, pick);
}

TEST_F(PlatformContractTest, TheDisplayGetsPayloadsUnwrappedAndABadNameFailsOnlyThatCall) {
    std::vector<std::pair<QString, Json>> heard;
    platform.setPrimaryActionHandler([&](const QString& m, const Json& payload) {
        if (payload.contains("mode") && payload["mode"] == "nowhere") throw std::invalid_argument("no mode");
        heard.emplace_back(m, payload);
    });
    struct Case {
        const char* method;
        Json arguments;
        MethodEnvelope::Kind kind;
        Json payload;  // what the handler got; null: not called
    };
    const Case cases[] = {
        {"onChangeQrData", {{"DATA", R"({"qrData":{"qrData":"x"}})"}}, MethodEnvelope::Kind::success,
         {{"qrData", {{"qrData", "x"}}}}},
        {"onUpdateOrder", {{"DATA", {{"order", nullptr}}}}, MethodEnvelope::Kind::success, {{"order", nullptr}}},
        {"onInitDualDisplayPage", {{"DATA", 5}}, MethodEnvelope::Kind::success, Json::object()},
        {"onChangeDualMode", {{"DATA", {{"mode", "nowhere"}}}}, MethodEnvelope::Kind::error, nullptr},
        {"onSomethingElse", {{"DATA", {}}}, MethodEnvelope::Kind::success, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        heard.clear();
        EXPECT_EQ(callFromNative("primary_channel", c.method, c.arguments).kind, c.kind);
        if (c.payload.is_null()) {
            EXPECT_TRUE(heard.empty());
        } else {
            ASSERT_EQ(heard.size(), 1u);
            EXPECT_EQ(heard[0].second, c.payload);
        }
    }
}

TEST(EncodableJsonTest, ConversionsKeepTypesAndRefuseHostileDepth) {
    // Maps come back with their keys in the codec's order.
    const Json value = {{"b", true}, {"big", 5000000000LL}, {"d", 1.5}, {"i", 7}, {"l", {1, "a", nullptr}}, {"s", "ờ"}};
    EXPECT_EQ(EncodableJson::toJson(EncodableJson::toEncodable(value)), value);
    Json deep = Json::array();
    for (int i = 0; i < 100; ++i) deep = Json::array({deep});
    EXPECT_THROW(EncodableJson::toEncodable(deep), EncodableJson::DepthError);
}

}  // namespace
