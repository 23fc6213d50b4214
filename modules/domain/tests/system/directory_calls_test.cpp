#include "system_fixture.h"

#include "common/secret_store.h"
#include "data/app_preferences.h"
#include "data/data_paths.h"
#include "data/pref_keys.h"
#include "data/service_module.h"
#include "domain/system/directory_dto.h"
#include "domain/system/marketplace_link.h"
#include "network/error_handler.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Bank links, the bank directory, the marketplace link and the stock screens' small records.
class DirectoryCallsTest : public SystemFixture {};

TEST_F(DirectoryCallsTest, BankLinkCallsCarryTheShopUnderTheFormsKeysAndPassRefusalsThrough) {
    Json form{{"account_no", "0011001234567"}, {"account_name", "ZENTIL DEMO"},
              {"identity", "079090001234"}, {"mobile", "0901234567"}, {"agree2Terms", "1"},
              {"shop_id", 999}};
    const Json registered = run(useCase_->registerBidv(form));
    EXPECT_EQ(registered["data"]["errorCode"], "000");
    EXPECT_EQ(registered["merchant_id"], "BIDV-M-1");
    const std::vector<local_cloud::CloudRequest> sent = cloud_.requestsTo(QStringLiteral("/api/bidv/registerVA"));
    ASSERT_EQ(sent.size(), 1u);
    // The form's own keys win over the general ones.
    EXPECT_EQ(sent[0].json()["shop_id"], 999);
    EXPECT_EQ(sent[0].json()["agree2Terms"], "1");

    // The bank refuses inside a successful answer: no failure, the text comes back to the form.
    form["account_no"] = "";
    const Json refused = run(useCase_->registerBidv(form));
    EXPECT_EQ(refused["data"]["errorCode"], "101");

    const Json confirmed = run(useCase_->confirmOTPBIDV(
        Json{{"merchant_id", "BIDV-M-1"}, {"request_id", "BIDV-R-1"}, {"otp_number", "123456"}}));
    EXPECT_EQ(confirmed["errorCode"], "000");
    EXPECT_FALSE(confirmed.value("vietQR", std::string()).empty());
    EXPECT_EQ(run(useCase_->confirmOTPBIDV(Json{{"otp_number", "000000"}}))["errorCode"], "102");

    local_cloud::CloudFault fault;
    fault.status = 500;
    cloud_.failNext(QStringLiteral("/api/bidv/confirmVA"), fault);
    EXPECT_THROW(run(useCase_->confirmOTPBIDV(Json{{"otp_number", "123456"}})), ErrorHandler);
}

TEST_F(DirectoryCallsTest, TheBankDirectoryIsReadRelativeToItsAddressWithOrWithoutTheClosingSlash) {
    for (const QString& suffix : {QStringLiteral("/vietqr/v2"), QStringLiteral("/vietqr/v2/")}) {
        settings_.insert(QStringLiteral("vietqr_bank_directory_url"), cloud_.baseUrl() + suffix);
        const QList<BankDto> banks = run(useCase_->getListBank());
        ASSERT_EQ(banks.size(), 2) << suffix.toStdString();
        EXPECT_EQ(banks[0], (BankDto{QStringLiteral("Ngân hàng TMCP Ngoại Thương Việt Nam"),
                                     QStringLiteral("970436"), QStringLiteral("Vietcombank")}));
    }
    EXPECT_EQ(cloud_.requestsTo(QStringLiteral("/vietqr/v2/banks")).size(), 2u);
}

TEST_F(DirectoryCallsTest, TheMarketplaceAnswerMustBeAnObjectAndSendsOnlyTheGeneralKeys) {
    const MarketplaceDto link = run(useCase_->marketplaceConnect());
    EXPECT_TRUE(link.link.startsWith(QStringLiteral("https://market.zentil.invalid/connect")));
    EXPECT_EQ(link.expiresIn, 30);
    const Json body = cloud_.requestsTo(QStringLiteral("/api/marketplace/connect")).at(0).json();
    EXPECT_TRUE(body.contains("shop_id"));
    EXPECT_TRUE(body.contains("locale"));
    EXPECT_EQ(body.size(), 2u);

    local_cloud::CloudFault listed;
    listed.data = Json::array({Json{{"link", "https://x.invalid"}}});
    cloud_.failNext(QStringLiteral("/api/marketplace/connect"), listed);
    EXPECT_THROW(run(useCase_->marketplaceConnect()), std::runtime_error);
}

TEST(DirectoryRecords, FacilityAndPlaceholderReadTheirKeys) {
    struct Row {
        Json flag;
        bool websale;
    };
    for (const Row& row : {Row{1, true}, Row{"1", true}, Row{2, false}, Row{Json(), false}}) {
        Json json{{"id", 7}, {"facility_name", "Kho 1"}, {"shop_id", 3}};
        if (!row.flag.is_null()) json["default_websale_flg"] = row.flag;
        EXPECT_EQ(FacilityDto::fromResponse(json).isDefaultWebsale, row.websale) << row.flag.dump();
    }
    EXPECT_EQ(FacilityDto::fromResponse(Json::object()).id, 0);

    const FacilityDto fake = FacilityDto::fake(QDateTime(QDate(2026, 12, 1), QTime(9, 5, 3, 120)));
    EXPECT_EQ(fake.id, -1);
    EXPECT_EQ(fake.name, QStringLiteral("Kho mặc định"));
    EXPECT_EQ(fake.regdate, QStringLiteral("2026-12-01 09:05:03.120"));

}

class MarketplaceLinkTest : public SystemFixture {
protected:
    void SetUp() override {
        SystemFixture::SetUp();
        const DataPaths paths{prefsDir_.path() + "/Documents", prefsDir_.path() + "/support"};
        QDir().mkpath(paths.appSupportDir);
        preferences_ = std::make_shared<AppPreferences>(
            QCoro::waitFor(ServiceModule(paths).getPrefs()),
            std::make_shared<SecretStore>(paths.secretKeyFile()), [] { return false; });
    }
    QString open() {
        MarketplaceLink link(*preferences_, [this] { return useCase_->marketplaceConnect(); }, clock_);
        return run(link.resolve());
    }
    QTemporaryDir prefsDir_;
    std::shared_ptr<AppPreferences> preferences_;
};

TEST_F(MarketplaceLinkTest, AKeptLinkIsReusedOnlyWithinItsValidityAndIsKeptProtected) {
    cloud_.state("system")["marketplaceMinutes"] = 11;
    const QString first = open();
    clock_.advance(std::chrono::minutes(10));
    EXPECT_EQ(open(), first);  // 10 of 11 minutes: still valid
    EXPECT_EQ(cloud_.requestsTo(QStringLiteral("/api/marketplace/connect")).size(), 1u);

    cloud_.state("system")["marketplaceMinutes"] = 10;
    clock_.advance(std::chrono::minutes(1));
    const QString second = open();  // 11 minutes after the first
    EXPECT_NE(second, first);
    clock_.advance(std::chrono::minutes(10));
    EXPECT_NE(open(), second);  // exactly its 10 minutes: fetched again
    EXPECT_EQ(cloud_.requestsTo(QStringLiteral("/api/marketplace/connect")).size(), 3u);

    const std::optional<QString> raw =
        preferences_->store().getString(QString::fromLatin1(PrefKeys::kLinkBuyPaper));
    ASSERT_TRUE(raw);
    EXPECT_TRUE(SecretStore::isProtected(*raw));
}

TEST(MarketplaceLinkRule, UnreadableOrFutureTimesAndNoValidityNeverReuse) {
    const QDateTime now(QDate(2026, 3, 2), QTime(10, 0));
    EXPECT_TRUE(MarketplaceLink::isReusable("l", "2026-03-02 09:51:00", 10, now));
    EXPECT_FALSE(MarketplaceLink::isReusable("l", "2026-03-02 09:50:00", 10, now));
    EXPECT_FALSE(MarketplaceLink::isReusable("", "2026-03-02 09:59:00", 10, now));
    EXPECT_FALSE(MarketplaceLink::isReusable("l", "yesterday", 10, now));
    EXPECT_FALSE(MarketplaceLink::isReusable("l", "2026-03-02 10:30:00", 60, now));
    EXPECT_FALSE(MarketplaceLink::isReusable("l", "2026-03-02 09:59:00", 0, now));
}
