// Families, environments, settings and path builders.
#include <gtest/gtest.h>

#include "fake_network_environment.h"
#include "network/endpoints_constants.h"
#include "network/http_client.h"
#include "network/http_client_builder.h"
#include "network/rest_api_client.h"

namespace {

class EnvironmentTest : public ::testing::Test {
protected:
    EnvironmentTest()
        : env(std::make_shared<FakeNetworkEnvironment>()),
          settings(NetworkSettings::defaults().with({{"zentil_key_production", "PRODKEY0123456789"},
                                                     {"zentil_key_development", "DEVKEY0123456789"},
                                                     {"uni_key_production", "UNI-PROD"},
                                                     {"uni_key_development", "UNI-DEV"}})),
          client(env, settings) {}

    QString address(ApiType type, int environment) {
        return HttpClientBuilder::addressFor(type, environment, settings);
    }
    QString host(const char* key) { return settings.text(QString::fromLatin1(key)); }
    QString current(ApiType type) { return client.client(type).baseUrl(); }

    std::shared_ptr<FakeNetworkEnvironment> env;
    NetworkSettings settings;
    RestApiClient client;
};

TEST_F(EnvironmentTest, NothingStoredMeansProductionEverywhere) {
    client.updateAllBaseUrlByConfig();
    for (const ApiType type : api_type::values()) {
        SCOPED_TRACE(api_type::toString(type).toStdString());
        if (type == ApiType::systemV2) {
            EXPECT_FALSE(client.hasClient(type)) << "no apiDomainV2: left alone";
        } else if (type == ApiType::custom) {
            EXPECT_EQ(current(type), QString());
        } else {
            EXPECT_EQ(current(type), address(type, 0));
            EXPECT_FALSE(current(type).isEmpty());
        }
    }
    EXPECT_EQ(current(ApiType::system), host("api_host_system_production"));
    EXPECT_EQ(current(ApiType::operation), host("api_host_operation_production") + "/noti.json");
    EXPECT_EQ(current(ApiType::payoo),
              host("api_host_payoo_gateway") + "//mPOS_PartnerGatewayWCFService/REST/");
    EXPECT_EQ(env->currentEnvironment(), AppEnvironment::production);
    EXPECT_EQ(client.configDomain(), api_type::defaultConfig());
}

TEST_F(EnvironmentTest, StoredChoiceMovesFamiliesTogether) {
    env->configDomain = {{"system", "2"}, {"vnpay", 2}, {"acb", 2}, {"momo", 1}, {"zalo", 7}};
    env->preferences[QStringLiteral("apiDomainV2")] = QStringLiteral("v2.shop.example");
    client.updateAllBaseUrlByConfig();
    EXPECT_EQ(current(ApiType::system), host("api_host_system_development"));
    EXPECT_EQ(current(ApiType::systemV2), QStringLiteral("https://v2.shop.example"));
    EXPECT_EQ(current(ApiType::vnpay), host("api_host_vnpay_partner_test") +
                                           "/QRCreateAPIRestV2/rest/CreateQrcodeApi/createQrcode");
    EXPECT_EQ(current(ApiType::vnpayTransaction),
              host("api_host_vnpay_partner_test") + "/CheckTransaction/rest/api/CheckTrans");
    EXPECT_EQ(current(ApiType::vnPayPos), host("api_host_vnpay_smart_pos_test") + "/");
    EXPECT_EQ(current(ApiType::acb), host("api_host_acb_sandbox") + "/acb/open/");
    EXPECT_EQ(current(ApiType::acbToken), current(ApiType::acb));
    EXPECT_EQ(current(ApiType::momo), address(ApiType::momo, 0)) << "no pre-release: production";
    EXPECT_EQ(current(ApiType::zalo), address(ApiType::zalo, 0)) << "unknown value: production";
    EXPECT_EQ(current(ApiType::mpos), host("api_host_nextpay_push") + "/order");
    EXPECT_EQ(env->environmentsSet,
              (std::vector<AppEnvironment>{AppEnvironment::production, AppEnvironment::dev}));

    // One unreadable value voids the whole choice.
    env->configDomain = {{"system", 2}, {"momo", Json::object()}};
    EXPECT_EQ(client.configDomain(), api_type::defaultConfig());
    client.updateAllBaseUrlByConfig();
    EXPECT_EQ(current(ApiType::system), host("api_host_system_production"));
}

TEST_F(EnvironmentTest, IgnoreSystemKeepsTheShopAddressesButSetsTheEnvironment) {
    client.setBaseUrl(ApiType::system, QStringLiteral("https://shop.example"));
    client.setBaseUrl(ApiType::systemV2, QStringLiteral("https://v2.shop.example"));
    client.setBaseUrl(ApiType::custom, QStringLiteral("https://hook.example"));
    env->configDomain = {{"system", 1}};
    env->preferences[QStringLiteral("apiDomainV2")] = QStringLiteral("other.example");
    client.updateAllBaseUrlByConfig(/*ignoreSystem=*/true);
    EXPECT_EQ(current(ApiType::system), QStringLiteral("https://shop.example"));
    EXPECT_EQ(current(ApiType::systemV2), QStringLiteral("https://v2.shop.example"));
    EXPECT_EQ(current(ApiType::custom), QString());
    EXPECT_EQ(env->currentEnvironment(), AppEnvironment::preRelease);

    client.restoreBaseUrlSystem();
    EXPECT_EQ(current(ApiType::system), host("api_host_system_pre_release"));
    EXPECT_EQ(client.baseUrl(), host("api_host_system_pre_release"));
    EXPECT_EQ(client.systemDomain(), host("api_host_system_pre_release"));
}

TEST_F(EnvironmentTest, KeysAndPagesFollowTheirFamilysEnvironment) {
    struct Case {
        Json config;
        const char* zentilKey;
        const char* uniKey;
        const char* web;
        const char* marketing;
    };
    const std::vector<Case> cases = {
        {Json(), "PRODKEY0123456789", "UNI-PROD", "web_admin_production",
         "utilities_pages_production"},
        {{{"system", 1}, {"uni", 1}},
         "PRODKEY0123456789",
         "UNI-PROD",
         "web_admin_production",
         "utilities_pages_staging"},
        {{{"system", 2}, {"uni", 2}},
         "DEVKEY0123456789",
         "UNI-DEV",
         "web_admin_development",
         "utilities_pages_development"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.config.dump());
        env->configDomain = c.config;
        EXPECT_EQ(client.zentilKey(), QString::fromLatin1(c.zentilKey));
        EXPECT_EQ(client.uniKey(), QString::fromLatin1(c.uniKey));
        EXPECT_EQ(client.getWebBaseUrl(), host(c.web));
        EXPECT_TRUE(client.getWebBaseUrl().endsWith(QLatin1Char('/')));
        EXPECT_EQ(client.getPromotionBaseUrl(), host(c.marketing) + "/marketing");
    }
    // Signing keys are secrets: the embedded defaults hold none.
    EXPECT_TRUE(
        NetworkSettings::defaults().text(QStringLiteral("zentil_key_production")).isEmpty());
    EXPECT_TRUE(NetworkSettings::defaults().text(QStringLiteral("uni_key_production")).isEmpty());
}

TEST(NetworkSettingsTest, DeploymentValuesAndEnvironmentVariablesOverrideDefaults) {
    qputenv("ZENTIL_API_HOST_MOMO", "https://momo.test");
    qputenv("ZENTIL_HTTP_RECEIVE_TIMEOUT_MS", "1234");
    const NetworkSettings settings =
        NetworkSettings::load([](const QString& key) -> std::optional<QString> {
            if (key == QLatin1String("api_host_momo")) return QStringLiteral("https://from-file");
            if (key == QLatin1String("api_host_zalopay"))
                return QStringLiteral("https://zalo.test");
            return std::nullopt;
        });
    qunsetenv("ZENTIL_API_HOST_MOMO");
    qunsetenv("ZENTIL_HTTP_RECEIVE_TIMEOUT_MS");
    EXPECT_EQ(settings.text(QStringLiteral("api_host_momo")), QStringLiteral("https://momo.test"));
    EXPECT_EQ(settings.text(QStringLiteral("api_host_zalopay")),
              QStringLiteral("https://zalo.test"));
    EXPECT_EQ(settings.receiveTimeout(), std::chrono::milliseconds(1234));
    EXPECT_EQ(settings.connectTimeout(), std::chrono::milliseconds(30000));
}

TEST(ApiTypeTest, NamesAndConsoleOrder) {
    EXPECT_EQ(api_type::toString(ApiType::system), QStringLiteral("ApiType.system"));
    EXPECT_EQ(api_type::name(ApiType::vnPayPos), QStringLiteral("vnPayPos"));
    EXPECT_EQ(request_type::toString(RequestType::delete_), QStringLiteral("RequestType.delete"));
    std::vector<QString> names;
    for (const ApiType type : api_type::valuesConfigDomain()) names.push_back(api_type::name(type));
    EXPECT_EQ(names, (std::vector<QString>{"system", "systemV2", "operation", "zalo", "momo",
                                           "vnpay", "eximbank", "uni", "acb", "payoo", "ninePay"}));
    EXPECT_EQ(api_type::defaultConfig().size(), 17u);
    EXPECT_EQ(api_type::defaultConfig().begin().key(), "system");
}

TEST(EndpointsConstantsTest, BuildPathsWithIds) {
    using namespace EndpointsConstants;
    const std::vector<std::pair<QString, const char*>> cases = {
        {shopDevices(QStringLiteral("12")), "/api/shop-devices/12"},
        {checkPaymentNinePay(QStringLiteral("ab")), "/v2/payments/ab/inquire"},
        {cancelOrder(QStringLiteral("o1")), "/api/orders/o1/cancel"},
        {getListWardVN(1), "/api/public/location/get-wards-by-province-code?province_code=1"},
        {integration(), "/api/integrations"},
        {integration(15), "/api/integrations/15"},
        {getCustomerPoint(7), "/api/customers/7/point"},
        {cancelDelivery(QStringLiteral("o2")), "/api/orders/o2/delivery/cancel"},
        {exchangeGifts(), "/api/exchange-gifts"},
        {exchangeGifts(4), "/api/exchange-gifts/4"},
        {updateProductMasterBranch(3), "/api/v2/product-masters/3/branch"},
        {productMasterAvailable(3), "/api/v2/product-masters/3/available"},
        {productMasterImagesV2(3), "/api/v2/product-masters/3/products/images"},
        {updateProductLastInputPrice(5), "/api/products/lastinputprice/5"},
        {updateProductCostPrice(5), "/api/products/costprice/5"},
        {updateSaleChannel(6), "/api/sale-channels/6"},
        {hideSaleChannel(6), "/api/sale-channels/6/hide"},
        {getFileReport(8), "/api/report/files/8"},
    };
    for (const auto& [path, expected] : cases) EXPECT_EQ(path, QString::fromLatin1(expected));
}

}  // namespace
