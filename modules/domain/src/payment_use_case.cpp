#include "domain/payment_use_case.h"

#include <QCoro/QCoroTask>
#include <QUrl>

#include "common/utils/parse_utils.h"
#include "data/payment_gateway/payment_remote.h"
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

std::optional<Json> gatewayObject(const ApiResponse& answer) {
    return payment_gateway::answerObject(answer.data);
}

template <typename Dto>
std::optional<Dto> gatewayDto(const ApiResponse& answer) {
    return payment_gateway::readAnswer(answer, [](const Json& j) { return Dto::fromJson(j); });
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
    return PaymentRemoteImpl::formUrlEncoded(form);
}

namespace payment_use_case_detail {

// Every call goes through the payment remote: one absolute address and one set of headers per
// call, nothing left behind on a family.
QCoro::Task<ApiResponse> useCaseSend(std::function<RestApiClient&()> client, GatewayOperation operation,
                                     GatewayRequest request) {
    PaymentRemoteImpl remote(std::move(client));
    co_return co_await remote.send(operation, std::move(request));
}

GatewayRequest useCaseRequest(Json map, Json headers = Json::object()) {
    GatewayRequest request;
    request.map = std::move(map);
    request.headers = std::move(headers);
    return request;
}

template <typename Dto>
QCoro::Task<std::optional<Dto>> useCaseCall(std::function<RestApiClient&()> client, GatewayOperation operation,
                                            GatewayRequest request) {
    const ApiResponse answer = co_await useCaseSend(std::move(client), operation, std::move(request));
    co_return gatewayDto<Dto>(answer);
}

}  // namespace payment_use_case_detail

namespace pucd = payment_use_case_detail;

QCoro::Task<std::optional<MomoResultDto>> PaymentUseCase::createPaymentMomo(Json body) {
    co_return co_await pucd::useCaseCall<MomoResultDto>(client_, GatewayOperation::createPaymentMomo,
                                                        pucd::useCaseRequest(std::move(body)));
}

QCoro::Task<std::optional<MomoResultDto>> PaymentUseCase::checkPaymentMomo(Json body) {
    co_return co_await pucd::useCaseCall<MomoResultDto>(client_, GatewayOperation::checkPaymentMomo,
                                                        pucd::useCaseRequest(std::move(body)));
}

QCoro::Task<std::optional<MomoResultDto>> PaymentUseCase::quickPayMomo(Json body) {
    co_return co_await pucd::useCaseCall<MomoResultDto>(client_, GatewayOperation::quickPayMomo,
                                                        pucd::useCaseRequest(std::move(body)));
}

QCoro::Task<std::optional<ZaloResultDto>> PaymentUseCase::createPaymentZalo(Json form) {
    co_return co_await pucd::useCaseCall<ZaloResultDto>(client_, GatewayOperation::createPaymentZalo,
                                                        pucd::useCaseRequest(std::move(form)));
}

QCoro::Task<std::optional<ZaloResultDto>> PaymentUseCase::checkPaymentZalo(Json form) {
    co_return co_await pucd::useCaseCall<ZaloResultDto>(client_, GatewayOperation::checkPaymentZalo,
                                                        pucd::useCaseRequest(std::move(form)));
}

QCoro::Task<std::optional<ZaloResultDto>> PaymentUseCase::quickPayZalo(Json form) {
    co_return co_await pucd::useCaseCall<ZaloResultDto>(client_, GatewayOperation::quickPayZalo,
                                                        pucd::useCaseRequest(std::move(form)));
}

QCoro::Task<std::optional<VnpayResultDto>> PaymentUseCase::createPaymentVnpay(Json body) {
    co_return co_await pucd::useCaseCall<VnpayResultDto>(client_, GatewayOperation::createPaymentVnpay,
                                                         pucd::useCaseRequest(std::move(body)));
}

QCoro::Task<std::optional<VnpayResultDto>> PaymentUseCase::checkPaymentVnpay(Json body) {
    co_return co_await pucd::useCaseCall<VnpayResultDto>(client_, GatewayOperation::checkPaymentVnpay,
                                                         pucd::useCaseRequest(std::move(body)));
}

QCoro::Task<std::optional<VnpayPosResultDto>> PaymentUseCase::createPaymentVnpayPos(Json body) {
    co_return co_await pucd::useCaseCall<VnpayPosResultDto>(client_, GatewayOperation::createPaymentVnpayPos,
                                                            pucd::useCaseRequest(std::move(body)));
}

QCoro::Task<std::optional<VnpayPosResultDto>> PaymentUseCase::checkPaymentVnpayPos(Json query) {
    co_return co_await pucd::useCaseCall<VnpayPosResultDto>(client_, GatewayOperation::checkPaymentVnpayPos,
                                                            pucd::useCaseRequest(std::move(query)));
}

QCoro::Task<std::optional<VnpayPosResultDto>> PaymentUseCase::cancelPaymentVnpayPos(Json body) {
    co_return co_await pucd::useCaseCall<VnpayPosResultDto>(client_, GatewayOperation::cancelPaymentVnpayPos,
                                                            pucd::useCaseRequest(std::move(body)));
}

namespace payment_use_case_detail {

QCoro::Task<std::optional<MposPushPaymentResultDto>> useCaseMpos(std::function<RestApiClient&()> client,
                                                                 GatewayOperation operation, Json envelope,
                                                                 bool isQr) {
    GatewayRequest request = useCaseRequest(std::move(envelope));
    request.family = isQr ? ApiType::mposQR : ApiType::mpos;
    co_return co_await useCaseCall<MposPushPaymentResultDto>(std::move(client), operation, std::move(request));
}

}  // namespace payment_use_case_detail

QCoro::Task<std::optional<MposPushPaymentResultDto>> PaymentUseCase::createPaymentMposPush(Json envelope, bool isQr) {
    co_return co_await pucd::useCaseMpos(client_, GatewayOperation::createPaymentMposPush, std::move(envelope), isQr);
}

QCoro::Task<std::optional<MposPushPaymentResultDto>> PaymentUseCase::checkPaymentMposPush(Json envelope, bool isQr) {
    co_return co_await pucd::useCaseMpos(client_, GatewayOperation::checkPaymentMposPush, std::move(envelope), isQr);
}

QCoro::Task<std::optional<MposPushPaymentResultDto>> PaymentUseCase::cancelPaymentMposPush(Json envelope, bool isQr) {
    co_return co_await pucd::useCaseMpos(client_, GatewayOperation::cancelPaymentMposPush, std::move(envelope), isQr);
}

QCoro::Task<QString> PaymentUseCase::getTokenAcb(Json form) {
    const ApiResponse answer =
        co_await pucd::useCaseSend(client_, GatewayOperation::getTokenAcb, pucd::useCaseRequest(std::move(form)));
    const std::optional<Json> body = gatewayObject(answer);
    co_return body ? gatewayText(*body, "access_token") : QString();
}

QCoro::Task<std::optional<AcbResultDto>> PaymentUseCase::createPaymentAcb(Json body, Json headers) {
    co_return co_await pucd::useCaseCall<AcbResultDto>(client_, GatewayOperation::createPaymentAcb,
                                                       pucd::useCaseRequest(std::move(body), std::move(headers)));
}

QCoro::Task<std::optional<AcbResultDto>> PaymentUseCase::checkPaymentAcb(Json query, Json headers) {
    co_return co_await pucd::useCaseCall<AcbResultDto>(client_, GatewayOperation::checkPaymentAcb,
                                                       pucd::useCaseRequest(std::move(query), std::move(headers)));
}

QCoro::Task<std::optional<Json>> PaymentUseCase::getQrEximbank(QString address) {
    GatewayRequest request;
    // Checked before anything is sent: a link from an answer is fetched only over https.
    request.path = PaymentRemoteImpl::checkedLinkAddress(address);
    const ApiResponse answer = co_await pucd::useCaseSend(client_, GatewayOperation::getQrEximbank, std::move(request));
    co_return gatewayObject(answer);
}
