#include "network/http_client_builder.h"

#include "network/http_client.h"
#include "network/interceptors/auth_interceptor.h"
#include "network/interceptors/connectivity_interceptor.h"
#include "network/interceptors/custom_log_interceptor.h"
#include "network/interceptors/header_interceptor.h"
#include "network/interceptors/paging_overload_interceptor.h"
#include "network/interceptors/retry_on_error_interceptor.h"
#include "network/network_settings.h"
#include "network/rest_api_client.h"

namespace {

// Where a family lives: the settings keys of its hosts per environment (none: production's) and
// the fixed paths on them.
struct BuilderAddress {
    ApiType type;
    const char* production;
    const char* preRelease;
    const char* development;
    const char* path;
    const char* developmentPath;  // none: `path`
};

constexpr BuilderAddress kBuilderAddresses[] = {
    {ApiType::system, "api_host_system_production", "api_host_system_pre_release",
     "api_host_system_development", "", nullptr},
    {ApiType::operation, "api_host_operation_production", "api_host_operation_pre_release",
     "api_host_operation_development", "/noti.json", nullptr},
    {ApiType::zalo, "api_host_zalopay", nullptr, "api_host_zalopay_sandbox", "/v2", nullptr},
    {ApiType::momo, "api_host_momo", nullptr, "api_host_momo_test", "", nullptr},
    {ApiType::vnpay, "api_host_vnpay_qr", nullptr, "api_host_vnpay_partner_test", "/",
     "/QRCreateAPIRestV2/rest/CreateQrcodeApi/createQrcode"},
    {ApiType::vnpayTransaction, "api_host_vnpay_merchant_qr", nullptr,
     "api_host_vnpay_partner_test", "/CheckTransaction/rest/api/CheckTrans", nullptr},
    {ApiType::vnPayPos, "api_host_vnpay_smart_pos", nullptr, "api_host_vnpay_smart_pos_test", "/",
     nullptr},
    {ApiType::mpos, "api_host_nextpay_push", nullptr, nullptr, "/order", nullptr},
    {ApiType::mposQR, "api_host_nextpay_push", nullptr, nullptr, "/orderQR/", nullptr},
    {ApiType::eximbank, "api_host_eximbank_checkout", nullptr, "api_host_eximbank_checkout_sandbox",
     "/checkout/version_1_0/", "/api/web/checkout/version_1_0"},
    {ApiType::uni, "api_host_uniservice", nullptr, "api_host_uniservice_development", "/api/",
     nullptr},
    {ApiType::acb, "api_host_acb_open_banking", nullptr, "api_host_acb_sandbox", "/acb/open/",
     nullptr},
    {ApiType::acbToken, "api_host_acb_identity", nullptr, "api_host_acb_sandbox", "/",
     "/acb/open/"},
    {ApiType::payoo, "api_host_payoo_gateway", nullptr, "api_host_payoo_gateway_sandbox",
     "//mPOS_PartnerGatewayWCFService/REST/", "/mPOS_PartnerGatewayWCFService/REST/"},
    {ApiType::ninePay, "api_host_ninepay", nullptr, "api_host_ninepay_sandbox", "", nullptr},
};

QString builderHost(const NetworkSettings& settings, const char* key) {
    QString host = settings.text(QString::fromLatin1(key));
    if (host.endsWith(QLatin1Char('/'))) host.chop(1);
    return host;
}

}  // namespace

QString HttpClientBuilder::addressFor(ApiType apiType, int environment,
                                      const NetworkSettings& settings) {
    for (const BuilderAddress& entry : kBuilderAddresses) {
        if (entry.type != apiType) continue;
        if (environment == 2 && entry.development) {
            return builderHost(settings, entry.development) +
                   QString::fromLatin1(entry.developmentPath ? entry.developmentPath : entry.path);
        }
        if (environment == 1 && entry.preRelease) {
            return builderHost(settings, entry.preRelease) + QString::fromLatin1(entry.path);
        }
        return builderHost(settings, entry.production) + QString::fromLatin1(entry.path);
    }
    return {};  // systemV2, custom
}

QString HttpClientBuilder::initialBaseUrl(ApiType apiType, const NetworkSettings& settings) {
    return addressFor(apiType, 0, settings);
}

std::unique_ptr<HttpClient> HttpClientBuilder::createClient(ApiType apiType, RestApiClient& owner) {
    const NetworkSettings& settings = owner.settings();
    NetworkEnvironment& env = owner.environment();
    auto client = std::make_unique<HttpClient>(apiType);
    client->setBaseUrl(initialBaseUrl(apiType, settings));
    client->connectTimeout = settings.connectTimeout();
    client->sendTimeout = settings.sendTimeout();
    client->receiveTimeout = settings.receiveTimeout();
    client->maxAnswerBytes = settings.maxAnswerBytes();
    client->setExtraCaCertificates(settings.extraCaCertificates);

    if (apiType == ApiType::system || apiType == ApiType::systemV2) {
        client->addInterceptor(std::make_unique<HeaderInterceptor>(env));
    }
    if (apiType == ApiType::system) {
        client->addInterceptor(std::make_unique<AuthInterceptor>(owner, env));
    }
    if (apiType != ApiType::operation) {
        client->addInterceptor(std::make_unique<ConnectivityInterceptor>(env));
        client->addInterceptor(std::make_unique<PagingOverloadInterceptor>(env));
        client->addInterceptor(std::make_unique<RetryOnErrorInterceptor>(*client, env, settings));
        client->addInterceptor(std::make_unique<CustomLogInterceptor>(env));
    }
    return client;
}
