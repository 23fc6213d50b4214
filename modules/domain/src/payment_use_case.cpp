#include "domain/payment_use_case.h"

#include <QCoro/QCoroTask>
#include <QUrl>

#include "common/utils/parse_utils.h"
#include "network/rest_api_client.h"

namespace {

const Json& gatewayMember(const Json& json, const char* key) {
    static const Json none;
    if (!json.is_object()) return none;
    const auto it = json.find(key);
    return it == json.end() ? none : *it;
}

QString gatewayText(const Json& json, const char* key) {
    return ParseUtils::getString(gatewayMember(json, key)).value_or(QString());
}

std::optional<std::int64_t> gatewayInt(const Json& json, const char* key) {
    return ParseUtils::getInt(gatewayMember(json, key));
}

// The answer's object: gateways answer bare objects (no envelope of ours), and some of them hold
// a "data" member of their own, so the body is read as text and decoded here.
std::optional<Json> gatewayObject(const ApiResponse& answer) {
    Json body = answer.data;
    if (body.is_string()) body = Json::parse(body.get<std::string>(), nullptr, false);
    if (!body.is_object()) return std::nullopt;
    return body;
}

InvokeArgs gatewayArgs(ApiType family, RequestBody body, QString contentType) {
    InvokeArgs args;
    args.apiType = family;
    args.requestBody = std::move(body);
    if (!contentType.isEmpty()) args.headers.set(QStringLiteral("Content-Type"), contentType.toStdString());
    RequestOptions options;
    options.responseType = ResponseType::plain;
    options.headers = args.headers;
    args.options = std::move(options);
    return args;
}

template <typename Dto>
std::optional<Dto> gatewayDto(const ApiResponse& answer) {
    const std::optional<Json> body = gatewayObject(answer);
    if (!body) return std::nullopt;
    return Dto::fromJson(*body);
}

}  // namespace

MomoResultDto MomoResultDto::fromJson(const Json& json) {
    return {gatewayText(json, "orderId"), gatewayText(json, "message"), gatewayInt(json, "resultCode"),
            gatewayText(json, "qrCodeUrl"), gatewayInt(json, "transId")};
}

ZaloResultDto ZaloResultDto::fromJson(const Json& json) {
    ZaloResultDto dto;
    dto.returnCode = gatewayInt(json, "return_code");
    dto.returnMessage = gatewayText(json, "return_message");
    dto.qrCode = gatewayText(json, "qr_code");
    dto.zpTransId = json.contains("zp_trans_id") ? gatewayText(json, "zp_trans_id") : gatewayText(json, "zptransid");
    dto.appTransId =
        json.contains("app_trans_id") ? gatewayText(json, "app_trans_id") : gatewayText(json, "apptransid");
    return dto;
}

VnpayResultDto VnpayResultDto::fromJson(const Json& json) {
    return {gatewayText(json, "code"), gatewayText(json, "message"), gatewayText(json, "txnId"),
            gatewayText(json, "data")};
}

VnpayPosTransaction VnpayPosTransaction::fromJson(const Json& json) {
    return {gatewayText(json, "transactionCode"), gatewayText(json, "clientTransactionCode"),
            ParseUtils::getString(gatewayMember(json, "status")), gatewayText(json, "paymentRequestId"),
            gatewayInt(json, "responseCode")};
}

VnpayPosResultDto VnpayPosResultDto::fromJson(const Json& json) {
    VnpayPosResultDto dto;
    dto.code = gatewayInt(json, "code");
    dto.message = gatewayText(json, "message");
    dto.paymentRequestId = gatewayText(json, "paymentRequestId");
    dto.qrContent = gatewayText(gatewayMember(gatewayMember(json, "payments"), "qr"), "qrContent");
    const Json& list = gatewayMember(json, "transactions");
    if (list.is_array()) {
        for (const Json& entry : list) {
            if (entry.is_object()) dto.transactions.append(VnpayPosTransaction::fromJson(entry));
        }
    }
    return dto;
}

MposPushPaymentResultDto MposPushPaymentResultDto::fromJson(const Json& json) {
    return {gatewayInt(json, "resCode"), gatewayText(json, "resData"),
            ParseUtils::getString(gatewayMember(json, "msg"))};
}

AcbResultDto AcbResultDto::fromJson(const Json& json) {
    AcbResultDto dto;
    const Json& status = gatewayMember(json, "responseStatus");
    const Json& body = gatewayMember(json, "responseBody");
    dto.responseCode = gatewayText(status, "responseCode");
    dto.responseMessage = gatewayText(status, "responseMessage");
    dto.qrDataUrl = gatewayText(body, "qrDataUrl");
    const Json& orders = gatewayMember(body, "orders");
    if (orders.is_array()) {
        for (const Json& o : orders) dto.orders.append({gatewayText(o, "status"), gatewayText(o, "orderId")});
    }
    return dto;
}

PaymentUseCase::PaymentUseCase(std::function<RestApiClient&()> client) : client_(std::move(client)) {}

RestApiClient& PaymentUseCase::client() const {
    return client_ ? client_() : RestApiClient::instance();
}

QByteArray PaymentUseCase::formUrlEncoded(const Json& form) {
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

namespace {

QCoro::Task<std::optional<MomoResultDto>> momoPost(RestApiClient& api, QString path, Json body) {
    InvokeArgs args = gatewayArgs(ApiType::momo, RequestBody(std::move(body)), QStringLiteral("application/json"));
    const ApiResponse answer = co_await api.invoke(std::move(path), RequestType::post, std::move(args));
    co_return gatewayDto<MomoResultDto>(answer);
}

QCoro::Task<std::optional<ZaloResultDto>> zaloPost(RestApiClient& api, QString path, Json form) {
    InvokeArgs args = gatewayArgs(ApiType::zalo, RequestBody(PaymentUseCase::formUrlEncoded(form)),
                                  QStringLiteral("application/x-www-form-urlencoded"));
    const ApiResponse answer = co_await api.invoke(std::move(path), RequestType::post, std::move(args));
    co_return gatewayDto<ZaloResultDto>(answer);
}

template <typename Dto>
QCoro::Task<std::optional<Dto>> jsonPost(RestApiClient& api, ApiType family, QString path, Json body) {
    InvokeArgs args = gatewayArgs(family, RequestBody(std::move(body)), QStringLiteral("application/json"));
    const ApiResponse answer = co_await api.invoke(std::move(path), RequestType::post, std::move(args));
    co_return gatewayDto<Dto>(answer);
}

}  // namespace

QCoro::Task<std::optional<MomoResultDto>> PaymentUseCase::createPaymentMomo(Json body) {
    co_return co_await momoPost(client(), QStringLiteral("/v2/gateway/api/create"), std::move(body));
}

QCoro::Task<std::optional<MomoResultDto>> PaymentUseCase::checkPaymentMomo(Json body) {
    co_return co_await momoPost(client(), QStringLiteral("/v2/gateway/api/query"), std::move(body));
}

QCoro::Task<std::optional<MomoResultDto>> PaymentUseCase::quickPayMomo(Json body) {
    co_return co_await momoPost(client(), QStringLiteral("/v2/gateway/api/pos"), std::move(body));
}

QCoro::Task<std::optional<ZaloResultDto>> PaymentUseCase::createPaymentZalo(Json form) {
    co_return co_await zaloPost(client(), QStringLiteral("/create"), std::move(form));
}

QCoro::Task<std::optional<ZaloResultDto>> PaymentUseCase::checkPaymentZalo(Json form) {
    co_return co_await zaloPost(client(), QStringLiteral("/query"), std::move(form));
}

QCoro::Task<std::optional<ZaloResultDto>> PaymentUseCase::quickPayZalo(Json form) {
    co_return co_await zaloPost(client(), QStringLiteral("/quick_pay"), std::move(form));
}

QCoro::Task<std::optional<VnpayResultDto>> PaymentUseCase::createPaymentVnpay(Json body) {
    co_return co_await jsonPost<VnpayResultDto>(client(), ApiType::vnpay, QString(), std::move(body));
}

QCoro::Task<std::optional<VnpayResultDto>> PaymentUseCase::checkPaymentVnpay(Json body) {
    co_return co_await jsonPost<VnpayResultDto>(client(), ApiType::vnpayTransaction, QString(), std::move(body));
}

QCoro::Task<std::optional<VnpayPosResultDto>> PaymentUseCase::createPaymentVnpayPos(Json body) {
    co_return co_await jsonPost<VnpayPosResultDto>(client(), ApiType::vnPayPos,
                                                   QStringLiteral("/external/merchantorder"), std::move(body));
}

QCoro::Task<std::optional<VnpayPosResultDto>> PaymentUseCase::checkPaymentVnpayPos(Json query) {
    InvokeArgs args = gatewayArgs(ApiType::vnPayPos, RequestBody(), QString());
    args.queryParameters = std::move(query);
    const ApiResponse answer =
        co_await client().invoke(QStringLiteral("/external/getorderdetail"), RequestType::get, std::move(args));
    co_return gatewayDto<VnpayPosResultDto>(answer);
}

QCoro::Task<std::optional<VnpayPosResultDto>> PaymentUseCase::cancelPaymentVnpayPos(Json body) {
    co_return co_await jsonPost<VnpayPosResultDto>(client(), ApiType::vnPayPos,
                                                   QStringLiteral("/external/merchantcancelorder"), std::move(body));
}

QCoro::Task<std::optional<MposPushPaymentResultDto>> PaymentUseCase::createPaymentMposPush(Json envelope, bool isQr) {
    co_return co_await jsonPost<MposPushPaymentResultDto>(client(), isQr ? ApiType::mposQR : ApiType::mpos,
                                                          QString(), std::move(envelope));
}

QCoro::Task<std::optional<MposPushPaymentResultDto>> PaymentUseCase::checkPaymentMposPush(Json envelope, bool isQr) {
    co_return co_await createPaymentMposPush(std::move(envelope), isQr);
}

QCoro::Task<std::optional<MposPushPaymentResultDto>> PaymentUseCase::cancelPaymentMposPush(Json envelope, bool isQr) {
    co_return co_await createPaymentMposPush(std::move(envelope), isQr);
}

QCoro::Task<QString> PaymentUseCase::getTokenAcb(Json form) {
    InvokeArgs args = gatewayArgs(ApiType::acbToken, RequestBody(formUrlEncoded(form)),
                                  QStringLiteral("application/x-www-form-urlencoded"));
    const ApiResponse answer = co_await client().invoke(QStringLiteral("auth/realms/soba/protocol/openid-connect/token"),
                                                        RequestType::post, std::move(args));
    const std::optional<Json> body = gatewayObject(answer);
    co_return body ? gatewayText(*body, "access_token") : QString();
}

namespace {

InvokeArgs acbArgs(RequestBody body, const Json& headers) {
    InvokeArgs args = gatewayArgs(ApiType::acb, std::move(body), QStringLiteral("application/json"));
    for (auto it = headers.begin(); it != headers.end(); ++it) args.headers.set(QString::fromStdString(it.key()), it.value());
    args.options->headers = args.headers;
    return args;
}

}  // namespace

QCoro::Task<std::optional<AcbResultDto>> PaymentUseCase::createPaymentAcb(Json body, Json headers) {
    InvokeArgs args = acbArgs(RequestBody(std::move(body)), headers);
    const ApiResponse answer =
        co_await client().invoke(QStringLiteral("payments/qr-payment/v1/initiate"), RequestType::post, std::move(args));
    co_return gatewayDto<AcbResultDto>(answer);
}

QCoro::Task<std::optional<AcbResultDto>> PaymentUseCase::checkPaymentAcb(Json query, Json headers) {
    InvokeArgs args = acbArgs(RequestBody(), headers);
    args.queryParameters = std::move(query);
    const ApiResponse answer =
        co_await client().invoke(QStringLiteral("payments/qr-payment/v1/retrieve"), RequestType::get, std::move(args));
    co_return gatewayDto<AcbResultDto>(answer);
}

QCoro::Task<std::optional<Json>> PaymentUseCase::getQrEximbank(QString address) {
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty() || !url.userInfo().isEmpty()) {
        throw std::invalid_argument("The checkout address is not an https address");
    }
    InvokeArgs args = gatewayArgs(ApiType::custom, RequestBody(), QString());
    const ApiResponse answer = co_await client().invoke(url.toString(QUrl::FullyEncoded), RequestType::get, std::move(args));
    co_return gatewayObject(answer);
}
