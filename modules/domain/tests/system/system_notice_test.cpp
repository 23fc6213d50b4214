#include "system_fixture.h"

#include "domain/system/system_info_dto.h"
#include "network/error_handler.h"
#include "network/models/model_parse_error.h"
#include "network/models/system_info_response.h"

namespace {

EmergencyDto noticeFrom(const Json& emergency, std::optional<std::int64_t> shopId = 1) {
    return EmergencyDto::fromResponse(
        SystemInfoResponse::fromJson(Json{{"emergency", emergency}}).emergency, shopId);
}

TEST(EmergencyNotice, AppliesOnlyWhereThePlatformTheShopAndTheApplicationAllMatch) {
    struct Case {
        const char* name;
        Json emergency;
        std::int64_t shopId;
        bool applies;
    };
    const Json everyShop = Json{{"type_shop", -1}, {"noti_app", "2"}};
    auto with = [&everyShop](Json changes) {
        Json e = everyShop;
        e.update(changes);
        return e;
    };
    const Case cases[] = {
        {"every shop, this application", everyShop, 9, true},
        {"no shop filter given", Json{{"noti_app", "2"}}, 9, false},
        {"another platform", with({{"operating_system", 1}}), 9, false},
        {"no application list", with({{"noti_app", Json::array()}}), 9, false},
        {"other applications only", with({{"noti_app", Json::array({1, 3})}}), 9, false},
        {"this application among others", with({{"noti_app", Json::array({1, 2})}}), 9, true},
        {"a listed shop", with({{"type_shop", 2}, {"syncAction", {{"shopId", "5,123"}}}}), 123, true},
        {"the first listed shop", with({{"type_shop", 2}, {"syncAction", {{"shopId", "5,123"}}}}), 5, true},
        // Shop 12 is not shop 123: the list is read as a list, not searched as a text.
        {"a shop whose id is inside another's", with({{"type_shop", 2}, {"syncAction", {{"shopId", "5,123"}}}}), 12, false},
        {"listed shops in brackets", with({{"type_shop", 2}, {"syncAction", {{"shopId", "[7, 8]"}}}}), 8, true},
        {"a filter value of no meaning", with({{"type_shop", 3}}), 9, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(noticeFrom(c.emergency).isApplyToCurrentContext(c.shopId), c.applies);
    }
}

TEST(EmergencyNotice, TheShopsBatchSpreadsTheUploadCheckByWholeMinutes) {
    const EmergencyDto spread = noticeFrom(Json{{"number_shop", 10}, {"validsyn_check", 60}}, 1234);
    EXPECT_EQ(spread.numberBatch, 4);
    EXPECT_EQ(spread.validSynCheck, 60 + 240);
    const EmergencyDto single = noticeFrom(Json{{"number_shop", 0}, {"validsyn_check", 90}}, 1234);
    EXPECT_EQ(single.numberBatch, 0);
    EXPECT_EQ(single.validSynCheck, 90);
    EXPECT_EQ(EmergencyDto::calculateNumberBatch(10, std::nullopt), 0);

    const EmergencyDto standard = EmergencyDto::defaultValue();
    EXPECT_EQ(standard.typeShop, -1);
    EXPECT_EQ(standard.maxErrCnt, 5);
    EXPECT_EQ(standard.updatedJson, 300);
    EXPECT_FALSE(standard.hasMessage());
}

TEST(EmergencyNotice, ANewNoticeRestartsTheLoopsWhosePeriodsOrSwitchesChanged) {
    struct Case {
        const char* name;
        Json previous;
        Json next;
        std::int64_t errors;
        EmergencyRestartInfo expected;
    };
    const Json base = Json{{"validsyn_check", 60}, {"number_shop", 10}, {"updated_json", 300},
                           {"maxerr_cnt", 5}, {"syncAction", {{"syncFlg", 1}}}};
    auto with = [&base](Json changes) {
        Json e = base;
        e.update(changes);
        return e;
    };
    const Case cases[] = {
        {"nothing changed", base, base, 0, {false, false, false}},
        // A new check period alone must restart the check, or the old period stays in force.
        {"check period only", base, with({{"validsyn_check", 120}}), 0, {true, false, false}},
        {"feed period", base, with({{"updated_json", 600}}), 0, {false, true, false}},
        {"errors reach the limit", base, base, 5, {false, false, true}},
        {"errors below the limit", base, base, 4, {false, false, false}},
        {"limit reached but uploads switched off", base, with({{"syncAction", {{"syncFlg", 0}}}}), 9, {false, false, false}},
        {"uploads switched back on", with({{"syncAction", {{"syncFlg", 0}}}}), base, 0, {false, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const EmergencyDto next = noticeFrom(c.next);
        const EmergencyRestartInfo info = next.getRestartInfo(noticeFrom(c.previous), c.errors);
        EXPECT_EQ(info, c.expected);
        const EmergencyDto flagged = next.copyWithRestartInfo(info);
        EXPECT_EQ(flagged.startScriptMaxCnt, c.expected.startScriptMaxCnt);
        EXPECT_EQ(flagged.copyWithRestartInfo({}), next);
    }
}

TEST(EmergencyNotice, TheEInvoiceNoticeNeedsTheShopsDefaultPartnerAmongItsPartners) {
    const EmergencyDto notice = noticeFrom(Json{{"partner_e_invoice_ids", "3,7"}});
    EXPECT_TRUE(notice.containsEInvoiceExternalAppIdentifyId(7));
    EXPECT_FALSE(notice.containsEInvoiceExternalAppIdentifyId(4));
    EXPECT_FALSE(notice.containsEInvoiceExternalAppIdentifyId(0));
    EXPECT_FALSE(noticeFrom(Json{{"push_type", 5}}).containsEInvoiceExternalAppIdentifyId(7));
}

TEST(ServerClock, TheServerTimeKeepsItsMicrosecondsAndRoundsTowardsThePast) {
    struct Case {
        const char* text;
        std::optional<std::int64_t> epochMs;
        std::optional<QString> utc;
    };
    const Case cases[] = {
        {"1970-01-01T07:00:00.0015+07:00", 1, QStringLiteral("1970-01-01T00:00:00.001500Z")},
        {"1969-12-31T23:59:59.9995Z", -1, QStringLiteral("1969-12-31T23:59:59.999500Z")},
        {"2026-03-02T10:00:00.250-03:00", 1772456400250, QStringLiteral("2026-03-02T13:00:00.250Z")},
        {"not a date", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto info = CurrentTimezoneInfoDto::fromJson(Json{{"dateTime", c.text}});
        EXPECT_EQ(info.serverEpochMs(), c.epochMs);
        EXPECT_EQ(info.serverUtcIso8601(), c.utc);
        EXPECT_EQ(info.dateTime().has_value(), c.epochMs.has_value());
    }
}

class SystemNoticeTest : public SystemFixture {};

TEST_F(SystemNoticeTest, TheFeedAndTheServerClockAreReadFromTheServer) {
    EXPECT_FALSE(run(useCase_->getSystemInfo()).emergency.hasMessage());
    Json& feed = cloud_.state("system")["feed"];
    feed["emergency"]["msg"] = "Bảo trì";
    const SystemInfoDto info = run(useCase_->getSystemInfo());
    ASSERT_EQ(info.apps.size(), 1);
    EXPECT_EQ(info.apps[0].appId, QStringLiteral("zentil.fnb"));
    EXPECT_EQ(info.emergency.message, QStringLiteral("Bảo trì"));
    EXPECT_TRUE(info.emergency.isApplyToCurrentContext(shopId_));

    feed.erase("emergency");
    EXPECT_THROW(run(useCase_->getSystemInfo()), ModelParseError);

    const CurrentTimezoneInfoResponseDto clock =
        run(useCase_->getCurrentTimezoneInfo(QStringLiteral("GMT+07:00")));
    ASSERT_TRUE(clock.data);
    EXPECT_EQ(clock.data->timeZone, QStringLiteral("GMT+07:00"));
    // The server's clock is the machine's; a day's margin keeps a loaded machine green.
    const std::int64_t machineMs = QDateTime::currentMSecsSinceEpoch();
    ASSERT_TRUE(clock.data->serverEpochMs());
    EXPECT_LT(std::llabs(*clock.data->serverEpochMs() - machineMs), 86'400'000LL);
    EXPECT_EQ(clock.toJson()["data"]["timeZone"], "GMT+07:00");

    failNext(QStringLiteral("/get-timezone"), Json());
    EXPECT_FALSE(run(useCase_->getCurrentTimezoneInfo(QStringLiteral("GMT+07:00"))).data);
}

}  // namespace
