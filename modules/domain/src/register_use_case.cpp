#include "domain/register_use_case.h"

#include <QCoro/QCoroTask>

#include "common/clock.h"
#include "common/crypto/crypto_utils.h"
#include "common/services/app_environment.h"
#include "network/api_response.h"
#include "network/network_settings.h"
#include "network/rest_api_client.h"

namespace {

InvokeArgs registerBody(Json body) {
    InvokeArgs args;
    args.requestBody = RequestBody(std::move(body));
    return args;
}

Json registerOptional(const std::optional<QString>& text) {
    return text ? Json(text->toStdString()) : Json();
}

Json registerOptional(const std::optional<std::int64_t>& number) {
    return number ? Json(*number) : Json();
}

}  // namespace

Json RegisterParam::toMap() const {
    Json map = Json::object();
    map["sample_flg"] = 1;
    map["main_type"] = registerOptional(mainType);
    map["username"] = username.toStdString();
    map["phone"] = phone.toStdString();
    map["password"] = password.toStdString();
    map["shop_name"] = shopName.toStdString();
    map["shop_type"] = 3;
    map["business_areas"] = registerOptional(businessAreas);
    map["invite_code"] = inviteCode.toStdString();
    map["create_demo_data"] = 0;
    map["register_channel"] = 3;
    map["country_id"] = registerOptional(countryId);
    map["country_name"] = registerOptional(countryName);
    map["region_id"] = registerOptional(regionId);
    map["region_name"] = registerOptional(regionName);
    map["town_id"] = registerOptional(townId);
    map["town_name"] = registerOptional(townName);
    map["otp_code"] = otpCode.toStdString();
    if (!email.isEmpty()) map["email"] = email.toStdString();
    map["business_entity"] = registerOptional(businessEntity);
    map["from_source"] = 1;
    return map;
}

RegisterUseCase::RegisterUseCase(Hooks hooks) : hooks_(std::move(hooks)) {}

RestApiClient& RegisterUseCase::client() const {
    return hooks_.client ? hooks_.client() : RestApiClient::instance();
}

QString RegisterUseCase::signatureText(const QString& phoneNumber, std::int64_t nowSeconds) {
    Json text = Json::object();
    text["phone"] = phoneNumber.toStdString();
    text["time"] = std::to_string(nowSeconds);
    return QString::fromStdString(text.dump());
}

QCoro::Task<void> RegisterUseCase::checkInfoRegister(QString phoneNumber) {
    // Built before the co_await: g++ 12 cannot lower a braced JSON literal inside one.
    Json body = Json::object();
    body["phone"] = phoneNumber.toStdString();
    body["username"] = "";
    body["email"] = "";
    co_await client().invoke(QStringLiteral("/api/system/checkInfoRegister"), RequestType::post,
                             registerBody(std::move(body)));
}

QCoro::Task<void> RegisterUseCase::verifyPhoneNumber(QString phoneNumber) {
    const std::int64_t now =
        hooks_.nowSeconds ? hooks_.nowSeconds() : Clock::instance().now().toSecsSinceEpoch();
    const QString text = signatureText(phoneNumber, now);
    const QString signature =
        hooks_.sign ? hooks_.sign(text) : CryptoUtils::encryptSigVerifyPhoneNumber(text);
    Json body = Json::object();
    body["phone"] = phoneNumber.toStdString();
    body["signature"] = signature.toStdString();
    co_await client().invoke(QStringLiteral("/api/system/verify-phone-number"), RequestType::post,
                             registerBody(std::move(body)));
}

QCoro::Task<void> RegisterUseCase::verifyOtp(QString phoneNumber, QString otpCode) {
    Json body = Json::object();
    body["phone"] = phoneNumber.toStdString();
    body["otp_code"] = otpCode.toStdString();
    co_await client().invoke(QStringLiteral("/api/system/verify-otp"), RequestType::post,
                             registerBody(std::move(body)));
}

QCoro::Task<void> RegisterUseCase::registerAccount(RegisterParam param) {
    Json body = param.toMap();
    co_await client().invoke(QStringLiteral("/api/system/register"), RequestType::post,
                             registerBody(std::move(body)));
}

QCoro::Task<QList<BusinessTypeDto>> RegisterUseCase::getBusinessType() {
    RestApiClient& api = client();
    const bool production = CommonValue::currentEnvironment() == AppEnvironment::production;
    QString host =
        api.settings().text(production ? QStringLiteral("api_host_business_type_production")
                                       : QStringLiteral("api_host_business_type_test"));
    if (host.isEmpty()) host = api.baseUrl();
    api.setBaseUrl(ApiType::custom, host);
    InvokeArgs args;
    args.apiType = ApiType::custom;
    Json query = Json::object();
    query["parent_type"] = nullptr;
    query["type"] = nullptr;
    args.queryParameters = std::move(query);
    const ApiResponse answer = co_await api.invoke(QStringLiteral("/get-business-type"),
                                                   RequestType::get, std::move(args));
    QList<BusinessTypeDto> types;
    if (answer.data.is_array()) {
        for (const Json& entry : answer.data) {
            if (entry.is_object()) types.append(BusinessTypeDto::fromJson(entry));
        }
    }
    co_return types;
}
