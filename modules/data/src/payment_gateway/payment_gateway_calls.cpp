#include "data/payment_gateway/payment_gateway_calls.h"

#include <QCoro/QCoroTask>

#include <QUrl>

#include "common/utils/parse_utils.h"

namespace payment_gateway_calls_detail {

GatewayRequest mapRequest(Json map, Json headers = Json::object()) {
    GatewayRequest request;
    request.map = std::move(map);
    request.headers = std::move(headers);
    return request;
}

template <typename Dto>
QCoro::Task<std::optional<Dto>> readCall(PaymentRemote& remote, GatewayOperation operation, GatewayRequest request) {
    const ApiResponse answer = co_await remote.send(operation, std::move(request));
    co_return payment_gateway::readAnswer(answer, [](const Json& j) { return Dto::fromJson(j); });
}

QCoro::Task<std::optional<PayooResultDto>> payooCall(PaymentRemote& remote, GatewayOperation operation, Json map,
                                                     PayooParam param, QString signingKey, bool asText) {
    // The signature covers the exact text Payoo receives: the map's own order, compact.
    const std::string text = map.dump();
    const QString signature = PayooParam::sign(QString::fromStdString(text), signingKey);
    GatewayRequest request = mapRequest(std::move(map), param.toMapHeader(signature, asText));
    if (asText) request.text = QByteArray::fromStdString(text);
    co_return co_await readCall<PayooResultDto>(remote, operation, std::move(request));
}

}  // namespace payment_gateway_calls_detail

namespace pgc = payment_gateway_calls_detail;

PaymentGatewayCalls::PaymentGatewayCalls(std::shared_ptr<PaymentRemote> remote) : remote_(std::move(remote)) {}

QCoro::Task<std::optional<BidvResultDto>> PaymentGatewayCalls::createPaymentBidv(BidvParam param,
                                                                                 std::optional<QString> pushId,
                                                                                 QString deviceId,
                                                                                 std::optional<QString> deviceType) {
    GatewayRequest request = pgc::mapRequest(param.toMap(pushId, deviceId, deviceType));
    co_return co_await pgc::readCall<BidvResultDto>(*remote_, GatewayOperation::createPaymentBidv, std::move(request));
}

QCoro::Task<std::optional<BidvResultDto>> PaymentGatewayCalls::checkPaymentBidv(BidvParam param) {
    GatewayRequest request = pgc::mapRequest(param.toMapCheckPayment());
    co_return co_await pgc::readCall<BidvResultDto>(*remote_, GatewayOperation::checkPaymentBidv, std::move(request));
}

QCoro::Task<std::optional<EximbankResultDto>> PaymentGatewayCalls::createPaymentEximbank(EximbankParam param) {
    GatewayRequest request = pgc::mapRequest(param.toMap());
    co_return co_await pgc::readCall<EximbankResultDto>(*remote_, GatewayOperation::createPaymentEximbank,
                                                        std::move(request));
}

QCoro::Task<std::optional<EximbankResultDto>> PaymentGatewayCalls::checkPaymentEximbank(EximbankParam param) {
    GatewayRequest request = pgc::mapRequest(param.toMapCheckPayment());
    co_return co_await pgc::readCall<EximbankResultDto>(*remote_, GatewayOperation::checkPaymentEximbank,
                                                        std::move(request));
}

QCoro::Task<std::optional<EximbankResultDto>> PaymentGatewayCalls::getQrEximbank(QString link) {
    GatewayRequest request;
    request.path = PaymentRemoteImpl::checkedLinkAddress(link);
    co_return co_await pgc::readCall<EximbankResultDto>(*remote_, GatewayOperation::getQrEximbank, std::move(request));
}

QCoro::Task<std::optional<UniResultDto>> PaymentGatewayCalls::quickPayUni(UniParam param) {
    GatewayRequest request = pgc::mapRequest(param.toMap());
    co_return co_await pgc::readCall<UniResultDto>(*remote_, GatewayOperation::quickPayUni, std::move(request));
}

QCoro::Task<std::optional<PayooResultDto>> PaymentGatewayCalls::createPaymentPayoo(PayooParam param,
                                                                                   QString signingKey) {
    Json map = param.toMap();
    co_return co_await pgc::payooCall(*remote_, GatewayOperation::createPaymentPayoo, std::move(map),
                                      std::move(param), std::move(signingKey), true);
}

QCoro::Task<std::optional<PayooResultDto>> PaymentGatewayCalls::checkPaymentPayoo(PayooParam param,
                                                                                  QString signingKey) {
    Json map = param.toMapCheckPayment();
    co_return co_await pgc::payooCall(*remote_, GatewayOperation::checkPaymentPayoo, std::move(map),
                                      std::move(param), std::move(signingKey), false);
}

QCoro::Task<std::optional<PayooResultDto>> PaymentGatewayCalls::updatePaymentPayoo(PayooParam param,
                                                                                   QString signingKey) {
    Json map = param.toMapUpdatePayment();
    co_return co_await pgc::payooCall(*remote_, GatewayOperation::updatePaymentPayoo, std::move(map),
                                      std::move(param), std::move(signingKey), false);
}

QCoro::Task<std::optional<TingeeResultDto>> PaymentGatewayCalls::createPaymentTingee(TingeeParam param, Json headers) {
    GatewayRequest request = pgc::mapRequest(param.toMap(), std::move(headers));
    co_return co_await pgc::readCall<TingeeResultDto>(*remote_, GatewayOperation::createPaymentTingee,
                                                      std::move(request));
}

QCoro::Task<std::optional<TingeeResultDto>> PaymentGatewayCalls::checkPaymentTingee(TingeeParam param) {
    GatewayRequest request = pgc::mapRequest(param.toMapCheckPayment());
    co_return co_await pgc::readCall<TingeeResultDto>(*remote_, GatewayOperation::checkPaymentTingee,
                                                      std::move(request));
}

QCoro::Task<std::optional<TingeeResultDto>> PaymentGatewayCalls::cancelPaymentTingee(TingeeParam param) {
    GatewayRequest request = pgc::mapRequest(param.toMapCancelPayment());
    co_return co_await pgc::readCall<TingeeResultDto>(*remote_, GatewayOperation::cancelPaymentTingee,
                                                      std::move(request));
}

QCoro::Task<TingeeAddDeviceResultDto> PaymentGatewayCalls::addTingeeDevice(Json map) {
    const ApiResponse answer = co_await remote_->send(GatewayOperation::addTingeeDevice, pgc::mapRequest(std::move(map)));
    co_return TingeeAddDeviceResultDto::fromApiResponse(answer);
}

QCoro::Task<TingeeDeviceActionResultDto> PaymentGatewayCalls::readTingeeDeviceSecurityCode(Json map) {
    const ApiResponse answer =
        co_await remote_->send(GatewayOperation::readTingeeDeviceSecurityCode, pgc::mapRequest(std::move(map)));
    co_return TingeeDeviceActionResultDto::fromApiResponse(answer);
}

QCoro::Task<TingeeDeviceActionResultDto> PaymentGatewayCalls::removeTingeeDevice(Json map) {
    const ApiResponse answer =
        co_await remote_->send(GatewayOperation::removeTingeeDevice, pgc::mapRequest(std::move(map)));
    co_return TingeeDeviceActionResultDto::fromApiResponse(answer);
}

QCoro::Task<TingeeDeviceActionResultDto> PaymentGatewayCalls::readTingeeDevice(Json map) {
    const ApiResponse answer = co_await remote_->send(GatewayOperation::readTingeeDevice, pgc::mapRequest(std::move(map)));
    co_return TingeeDeviceActionResultDto::fromApiResponse(answer);
}

QCoro::Task<TingeeSetDefaultDeviceResultDto> PaymentGatewayCalls::setTingeeDefaultDevice(Json map) {
    const ApiResponse answer =
        co_await remote_->send(GatewayOperation::setTingeeDefaultDevice, pgc::mapRequest(std::move(map)));
    co_return TingeeSetDefaultDeviceResultDto::fromApiResponse(answer);
}

QCoro::Task<QList<TingeeBankDto>> PaymentGatewayCalls::getTingeeBanks(Json query) {
    const ApiResponse answer = co_await remote_->send(GatewayOperation::getTingeeBanks, pgc::mapRequest(std::move(query)));
    QList<TingeeBankDto> banks;
    if (answer.data.is_array()) {
        for (const Json& entry : answer.data) {
            if (entry.is_object()) banks.append(TingeeBankDto::fromJson(entry));
        }
    }
    co_return banks;
}

QCoro::Task<std::optional<NinePayResultDto>> PaymentGatewayCalls::createPaymentNinePay(NinePayParam param,
                                                                                       Json headers) {
    GatewayRequest request = pgc::mapRequest(param.toMap(), std::move(headers));
    co_return co_await pgc::readCall<NinePayResultDto>(*remote_, GatewayOperation::createPaymentNinePay,
                                                       std::move(request));
}

QCoro::Task<std::optional<NinePayResultDto>> PaymentGatewayCalls::checkPaymentNinePayById(QString invoiceNo,
                                                                                          Json headers) {
    GatewayRequest request = pgc::mapRequest(Json::object(), std::move(headers));
    // The invoice number is a path segment: it is encoded, so it can never add one.
    request.path = QStringLiteral("/v2/payments/") + QString::fromLatin1(QUrl::toPercentEncoding(invoiceNo)) +
                   QStringLiteral("/inquire");
    co_return co_await pgc::readCall<NinePayResultDto>(*remote_, GatewayOperation::checkPaymentNinePayById,
                                                       std::move(request));
}

QCoro::Task<std::optional<NinePayResultDto>> PaymentGatewayCalls::cancelPaymentNinePay(NinePayParam param,
                                                                                       Json headers) {
    GatewayRequest request = pgc::mapRequest(param.toCancelMap(), std::move(headers));
    co_return co_await pgc::readCall<NinePayResultDto>(*remote_, GatewayOperation::cancelPaymentNinePay,
                                                       std::move(request));
}

QCoro::Task<std::optional<NinePayPosResultDto>> PaymentGatewayCalls::createPaymentNinePayPos(NinePayPosParam param,
                                                                                             Json headers) {
    GatewayRequest request = pgc::mapRequest(param.toMapCreate(), std::move(headers));
    co_return co_await pgc::readCall<NinePayPosResultDto>(*remote_, GatewayOperation::createPaymentNinePayPos,
                                                          std::move(request));
}

QCoro::Task<std::optional<NinePayPosResultDto>> PaymentGatewayCalls::cancelPaymentNinePayPos(NinePayPosParam param,
                                                                                             Json headers) {
    GatewayRequest request = pgc::mapRequest(param.toMapCancel(), std::move(headers));
    co_return co_await pgc::readCall<NinePayPosResultDto>(*remote_, GatewayOperation::cancelPaymentNinePayPos,
                                                          std::move(request));
}

QCoro::Task<std::optional<NinePaySoundBoxOtpDto>> PaymentGatewayCalls::getOtpNinePaySoundBox(Json map) {
    co_return co_await pgc::readCall<NinePaySoundBoxDto>(*remote_, GatewayOperation::getOtpNinePaySoundBox,
                                                         pgc::mapRequest(std::move(map)));
}

QCoro::Task<std::optional<NinePaySoundBoxConnectDto>> PaymentGatewayCalls::connectNinePaySoundBox(Json map) {
    co_return co_await pgc::readCall<NinePaySoundBoxDto>(*remote_, GatewayOperation::connectNinePaySoundBox,
                                                         pgc::mapRequest(std::move(map)));
}

QCoro::Task<std::optional<NinePaySoundBoxCancelDto>> PaymentGatewayCalls::cancelNinePaySoundBox(Json map) {
    co_return co_await pgc::readCall<NinePaySoundBoxDto>(*remote_, GatewayOperation::cancelNinePaySoundBox,
                                                         pgc::mapRequest(std::move(map)));
}

QCoro::Task<void> PaymentGatewayCalls::createTransactionPush(TransactionPushParam param,
                                                             TransactionPushParam::Sender sender) {
    co_await remote_->send(GatewayOperation::createTransactionPush, pgc::mapRequest(param.toMap(sender)));
}
