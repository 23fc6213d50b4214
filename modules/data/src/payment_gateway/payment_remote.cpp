#include "data/payment_gateway/payment_remote.h"

#include <QCoro/QCoroTask>
#include <QUrl>

#include <stdexcept>

#include "common/utils/parse_utils.h"
#include "data/request_payload_extensions.h"
#include "network/rest_api_client.h"

namespace {

constexpr const char* kRemoteForm = "application/x-www-form-urlencoded";
constexpr const char* kRemoteJson = "application/json";

using GB = GatewayBody;
using GO = GatewayOperation;
using RT = RequestType;
using AT = ApiType;

const std::array<GatewayCall, kGatewayCallCount> kRemoteCalls{{
    {GO::getTokenAcb, "getTokenAcb", RT::post, AT::acbToken, "auth/realms/soba/protocol/openid-connect/token", kRemoteForm, GB::form},
    {GO::createPaymentAcb, "createPaymentAcb", RT::post, AT::acb, "payments/qr-payment/v1/initiate", kRemoteJson, GB::json},
    {GO::checkPaymentAcb, "checkPaymentAcb", RT::get, AT::acb, "payments/qr-payment/v1/retrieve", nullptr, GB::query},
    {GO::createPaymentBidv, "createPaymentBidv", RT::post, AT::system, "/api/bidv/genVietQR", nullptr, GB::generalBody},
    {GO::checkPaymentBidv, "checkPaymentBidv", RT::post, AT::system, "/api/checkTransactionStatus", nullptr, GB::generalBody},
    {GO::createPaymentEximbank, "createPaymentEximbank", RT::post, AT::eximbank, "", nullptr, GB::json},
    {GO::getQrEximbank, "getQrEximbank", RT::get, AT::custom, "", nullptr, GB::none},
    {GO::checkPaymentEximbank, "checkPaymentEximbank", RT::post, AT::eximbank, "", nullptr, GB::json},
    {GO::createPaymentMomo, "createPaymentMomo", RT::post, AT::momo, "/v2/gateway/api/create", kRemoteJson, GB::json},
    {GO::quickPayMomo, "quickPayMomo", RT::post, AT::momo, "/v2/gateway/api/pos", kRemoteJson, GB::json},
    {GO::checkPaymentMomo, "checkPaymentMomo", RT::post, AT::momo, "/v2/gateway/api/query", kRemoteJson, GB::json},
    {GO::createPaymentZalo, "createPaymentZalo", RT::post, AT::zalo, "/create", kRemoteForm, GB::form},
    {GO::quickPayZalo, "quickPayZalo", RT::post, AT::zalo, "/quick_pay", kRemoteForm, GB::form},
    {GO::checkPaymentZalo, "checkPaymentZalo", RT::post, AT::zalo, "/query", kRemoteForm, GB::form},
    {GO::createPaymentVnpay, "createPaymentVnpay", RT::post, AT::vnpay, "", nullptr, GB::json},
    {GO::checkPaymentVnpay, "checkPaymentVnpay", RT::post, AT::vnpayTransaction, "", nullptr, GB::json},
    {GO::createPaymentVnpayPos, "createPaymentVnpayPos", RT::post, AT::vnPayPos, "/external/merchantorder", nullptr, GB::json},
    {GO::checkPaymentVnpayPos, "checkPaymentVnpayPos", RT::get, AT::vnPayPos, "/external/getorderdetail", nullptr, GB::query},
    {GO::cancelPaymentVnpayPos, "cancelPaymentVnpayPos", RT::post, AT::vnPayPos, "/external/merchantcancelorder", nullptr, GB::json},
    {GO::quickPayUni, "quickPayUni", RT::post, AT::uni, "v1/zentil/payment/create", nullptr, GB::json},
    {GO::createPaymentMposPush, "createPaymentMposPush", RT::post, AT::mpos, "", nullptr, GB::json},
    {GO::checkPaymentMposPush, "checkPaymentMposPush", RT::post, AT::mpos, "", nullptr, GB::json},
    {GO::cancelPaymentMposPush, "cancelPaymentMposPush", RT::post, AT::mpos, "", nullptr, GB::json},
    {GO::createPaymentPayoo, "createPaymentPayoo", RT::post, AT::payoo, "CreateOrder", "text/plain", GB::text},
    {GO::checkPaymentPayoo, "checkPaymentPayoo", RT::post, AT::payoo, "GetOrder", nullptr, GB::json},
    {GO::updatePaymentPayoo, "updatePaymentPayoo", RT::post, AT::payoo, "UpdateOrder", nullptr, GB::json},
    {GO::createPaymentTingee, "createPaymentTingee", RT::post, AT::system, "/api/createPaymentOnline", nullptr, GB::generalBody},
    {GO::checkPaymentTingee, "checkPaymentTingee", RT::post, AT::system, "/api/checkTransactionStatus", nullptr, GB::generalBody},
    {GO::cancelPaymentTingee, "cancelPaymentTingee", RT::post, AT::system, "/api/deleteQrPayment", nullptr, GB::generalBody},
    {GO::addTingeeDevice, "addTingeeDevice", RT::post, AT::system, "/api/tingee/device/add-device-to-shop", nullptr, GB::generalBody},
    {GO::readTingeeDeviceSecurityCode, "readTingeeDeviceSecurityCode", RT::post, AT::system, "/api/tingee/device/read-security-code", nullptr, GB::generalBody},
    {GO::removeTingeeDevice, "removeTingeeDevice", RT::post, AT::system, "/api/tingee/device/remove-device-from-shop", nullptr, GB::generalBody},
    {GO::readTingeeDevice, "readTingeeDevice", RT::post, AT::system, "/api/tingee/device/read-amount-link-to-merchant", nullptr, GB::generalBody},
    {GO::setTingeeDefaultDevice, "setTingeeDefaultDevice", RT::post, AT::system, "/api/tingee/device/set-default-device", nullptr, GB::generalBody},
    {GO::getTingeeBanks, "getTingeeBanks", RT::get, AT::system, "/api/tingee/get-banks", nullptr, GB::query},
    {GO::createPaymentNinePay, "createPaymentNinePay", RT::post, AT::ninePay, "/api/payments/create-bank-transfer", kRemoteForm, GB::form},
    {GO::checkPaymentNinePayById, "checkPaymentNinePayById", RT::get, AT::ninePay, "/v2/payments/", nullptr, GB::none},
    {GO::cancelPaymentNinePay, "cancelPaymentNinePay", RT::post, AT::ninePay, "/api/payments/cancel-bank-transfer", kRemoteForm, GB::form},
    {GO::createPaymentNinePayPos, "createPaymentNinePayPos", RT::post, AT::ninePay, "/pos/merchant/create-transaction", kRemoteJson, GB::json},
    {GO::cancelPaymentNinePayPos, "cancelPaymentNinePayPos", RT::post, AT::ninePay, "/pos/merchant/cancel-transaction", kRemoteJson, GB::json},
    {GO::getOtpNinePaySoundBox, "getOtpNinePaySoundBox", RT::post, AT::system, "/api/nine-pay/soundbox/get-otp", nullptr, GB::generalBody},
    {GO::connectNinePaySoundBox, "connectNinePaySoundBox", RT::post, AT::system, "/api/nine-pay/soundbox/connect", nullptr, GB::generalBody},
    {GO::cancelNinePaySoundBox, "cancelNinePaySoundBox", RT::post, AT::system, "/api/nine-pay/soundbox/cancel", nullptr, GB::generalBody},
    {GO::createTransactionPush, "createTransactionPush", RT::post, AT::system, "/api/transactionPushes", nullptr, GB::generalBody},
}};

bool remoteIsShopServer(ApiType family) {
    return family == ApiType::system || family == ApiType::systemV2;
}

}  // namespace

const std::array<GatewayCall, kGatewayCallCount>& gatewayCalls() {
    return kRemoteCalls;
}

const GatewayCall& gatewayCall(GatewayOperation operation) {
    for (const GatewayCall& call : kRemoteCalls) {
        if (call.operation == operation) return call;
    }
    throw std::out_of_range("unknown gateway operation");
}

PaymentRemoteImpl::PaymentRemoteImpl(std::function<RestApiClient&()> client) : client_(std::move(client)) {}

QString PaymentRemoteImpl::checkedLinkAddress(const QString& link) {
    const QUrl url(link.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty() ||
        !url.userInfo().isEmpty()) {
        throw std::invalid_argument("The gateway's link is not an https address");
    }
    return url.toString(QUrl::FullyEncoded);
}

QByteArray PaymentRemoteImpl::formUrlEncoded(const Json& form) {
    QByteArray out;
    if (!form.is_object()) return out;
    for (auto it = form.begin(); it != form.end(); ++it) {
        if (!out.isEmpty()) out += '&';
        out += QUrl::toPercentEncoding(QString::fromStdString(it.key()));
        out += '=';
        out += QUrl::toPercentEncoding(ParseUtils::textForm(it.value()));
    }
    return out;
}

QCoro::Task<ApiResponse> PaymentRemoteImpl::send(GatewayOperation operation, GatewayRequest request) {
    const GatewayCall& call = gatewayCall(operation);
    const ApiType family = request.family.value_or(call.family);
    QString path = request.path.value_or(QString::fromLatin1(call.path));
    // A link from an answer travels alone, by its own address: the family keeps no address that
    // a later call could follow.
    if (family == ApiType::custom) path = checkedLinkAddress(path);

    InvokeArgs args;
    args.apiType = family;
    if (call.contentType) args.headers.set(QStringLiteral("Content-Type"), call.contentType);
    if (request.headers.is_object()) {
        for (auto it = request.headers.begin(); it != request.headers.end(); ++it) {
            args.headers.set(QString::fromStdString(it.key()), it.value());
        }
    }
    switch (call.body) {
        case GatewayBody::none:
            break;
        case GatewayBody::json:
            args.requestBody = RequestBody(std::move(request.map));
            break;
        case GatewayBody::form:
            args.requestBody = RequestBody(formUrlEncoded(request.map));
            break;
        case GatewayBody::text:
            args.requestBody = RequestBody(std::move(request.text));
            break;
        case GatewayBody::query:
            args.queryParameters = std::move(request.map);
            break;
        case GatewayBody::generalBody:
            args.requestBody = RequestBody(RequestPayloadExtensions::withGeneralBody(request.map));
            break;
        case GatewayBody::generalQuery:
            args.queryParameters = RequestPayloadExtensions::withGeneralParams(request.map);
            break;
    }
    RequestOptions options;
    options.headers = args.headers;
    // The outside gateways answer bare objects of their own; the shop server answers its envelope.
    if (!remoteIsShopServer(family)) options.responseType = ResponseType::plain;
    args.options = std::move(options);
    RestApiClient& api = client_ ? client_() : RestApiClient::instance();
    ApiResponse answer = co_await api.invoke(std::move(path), call.method, std::move(args));
    co_return answer;
}

namespace payment_gateway {

std::optional<Json> answerObject(const Json& data) {
    Json body = data;
    if (body.is_string()) body = Json::parse(body.get<std::string>(), nullptr, false);
    if (body.is_discarded() || !body.is_object() || body.empty()) return std::nullopt;
    return body;
}

}  // namespace payment_gateway
