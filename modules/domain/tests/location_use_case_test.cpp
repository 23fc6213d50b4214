#include "domain/location_use_case.h"

#include "config_cloud_fixture.h"
#include "network/error_handler.h"
#include "sync_wait.h"

#include <gtest/gtest.h>

namespace {

// The use case over the real client and local_cloud, the demo shop current and "vi" the language.
class LocationUseCaseTest : public ConfigCloudFixture {
protected:
    void SetUp() override {
        ConfigCloudFixture::SetUp();
        useCase_ = std::make_unique<LocationUseCase>(clientSource());
    }

    std::unique_ptr<LocationUseCase> useCase_;
};

TEST_F(LocationUseCaseTest, EachLookupSendsItsMethodPathAndGeneralKeys) {
    struct Case {
        const char* name;
        std::function<void(LocationUseCase&)> call;
        const char* method;
        const char* path;
        // The query sent (GET) or the body (POST), as JSON text.
        std::string sent;
    };
    const std::string shop = std::to_string(shopId_);
    const std::vector<Case> cases = {
        {"Vietnamese wards: the code joins the embedded query",
         [](LocationUseCase& u) { syncWait(u.getWardsUnified(Json{{"shop_id", 7}}, 79, true)); },
         "GET", "/api/public/location/get-wards-by-province-code",
         "province_code=79&shop_id=7"},
        {"Vietnamese wards without a province ask for code 0",
         [](LocationUseCase& u) { syncWait(u.getWardsUnified(Json::object(), std::nullopt, true)); },
         "GET", "/api/public/location/get-wards-by-province-code",
         "province_code=0&shop_id=" + shop},
        {"Wards of a town",
         [](LocationUseCase& u) { syncWait(u.getWardsUnified(Json{{"town_id", 501}}, 3, false)); },
         "POST", "/api/getListWard", generalBody(R"(,"town_id":501)")},
        {"Time zones send nothing",
         [](LocationUseCase& u) { syncWait(u.getTimeZonesInWorld()); }, "GET",
         "/api/getTimeZonesInWorld", ""},
        {"Address suggestions",
         [](LocationUseCase& u) {
             syncWait(u.getAddressAutocomplete(Json{{"query", "Lê"}, {"limit", 5}}));
         },
         "POST", "/api/maps/address-autocomplete", generalBody(R"(,"query":"Lê","limit":5)")},
        {"A caller's shop replaces the current one",
         [](LocationUseCase& u) {
             syncWait(u.getProvincesUnified(Json{{"shop_id", 9}, {"country_code", "TH"}}, false));
         },
         "POST", "/api/getRegionTowns", R"({"shop_id":9,"locale":"vi","country_code":"TH"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.call(*useCase_);
        const local_cloud::CloudRequest& sent = lastRequest();
        EXPECT_EQ(sent.method, c.method);
        EXPECT_EQ(sent.path, c.path);
        if (sent.method == QLatin1String("GET")) {
            QUrlQuery sorted;
            QList<QPair<QString, QString>> items = sent.query.queryItems(QUrl::FullyDecoded);
            std::sort(items.begin(), items.end());
            sorted.setQueryItems(items);
            EXPECT_EQ(sorted.toString(QUrl::FullyDecoded).toStdString(), c.sent);
        } else {
            EXPECT_EQ(sent.json().dump(), c.sent);
        }
    }
}

TEST_F(LocationUseCaseTest, WardsAndSuggestionsAreReadInTheServersOrder) {
    const QList<UnifiedWardDto> vn = syncWait(useCase_->getWardsUnified(Json::object(), 79, true));
    ASSERT_EQ(vn.size(), 2);
    EXPECT_EQ(vn[0].id, 26734);
    EXPECT_EQ(vn[1].displayName(), QStringLiteral("Phường Tân Định"));

    const QList<UnifiedWardDto> town =
        syncWait(useCase_->getWardsUnified(Json{{"town_id", 501}}, std::nullopt, false));
    ASSERT_EQ(town.size(), 1);
    EXPECT_EQ(town[0].displayName(), QStringLiteral("Khwaeng Silom"));

    const QList<AddressAutocompleteDto> found =
        syncWait(useCase_->getAddressAutocomplete(Json{{"query", "Lê Lợi"}, {"limit", 5}}));
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0].formattedAddress, QStringLiteral("12 Lê Lợi, Bến Thành, Quận 1"));
    EXPECT_DOUBLE_EQ(found[0].latitude.value_or(0), 10.7729);
}

TEST_F(LocationUseCaseTest, TimeZonesKeepTheAnswersKeyOrderAndShowLabelsAsText) {
    cloud_.state("location")["timeZones"] =
        Json{{"Pacific/Auckland", "NZ"}, {"Asia/Bangkok", 7}, {"Africa/Cairo", nullptr},
             {"UTC", "null"}};
    const QList<SelectModel> zones = syncWait(useCase_->getTimeZonesInWorld());
    ASSERT_EQ(zones.size(), 4);
    const std::vector<std::pair<QString, QString>> expected = {
        {"Pacific/Auckland", "NZ"}, {"Asia/Bangkok", "7"}, {"Africa/Cairo", ""}, {"UTC", ""}};
    for (int i = 0; i < zones.size(); ++i) {
        EXPECT_EQ(zones[i].title, expected[i].first);
        EXPECT_EQ(zones[i].data.toString(), expected[i].second);
        EXPECT_FALSE(zones[i].isSelected);
        EXPECT_EQ(zones[i].id, QStringLiteral("-1"));
    }
}

TEST_F(LocationUseCaseTest, MalformedDataGivesEmptyListsAndFailuresReachTheCaller) {
    for (const Json& data : {Json::array({1, 2}), Json(), Json("not json")}) {
        SCOPED_TRACE(data.dump());
        failNext(QStringLiteral("/api/getTimeZonesInWorld"), data);
        EXPECT_TRUE(syncWait(useCase_->getTimeZonesInWorld()).isEmpty());
    }
    // A list given as JSON text is read; elements that are no object are skipped.
    failNext(QStringLiteral("/api/getListWard"),
             Json(R"([{"id": 4, "name": " A "}, 3, "{\"id\": 5}"])"));
    const QList<UnifiedWardDto> wards =
        syncWait(useCase_->getWardsUnified(Json::object(), std::nullopt, false));
    ASSERT_EQ(wards.size(), 2);
    EXPECT_EQ(wards[1].id, 5);

    local_cloud::CloudFault busy;
    busy.status = 429;
    busy.message = QStringLiteral("Too many requests");
    cloud_.failNext(QStringLiteral("/api/maps/address-autocomplete"), busy);
    try {
        syncWait(useCase_->getAddressAutocomplete(Json{{"query", "Lê"}, {"limit", 5}}));
        ADD_FAILURE() << "a refused lookup must fail";
    } catch (const ErrorHandler& error) {
        EXPECT_EQ(error.failure.errorCode, 429);
    }
}

}  // namespace
