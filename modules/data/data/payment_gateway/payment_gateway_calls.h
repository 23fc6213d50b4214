#pragma once

#include <QList>
#include <QString>

#include <memory>
#include <optional>

#include "data/payment_gateway/gateway_records.h"
#include "data/payment_gateway/payment_remote.h"

// The typed calls of the gateways this layer owns: each builds its request from the parameter
// object, sends it through the remote and reads the answer; none when the answer is no non-empty
// object. Nothing is retried here and nothing is caught: transport failures are the client's.
class PaymentGatewayCalls {
public:
    explicit PaymentGatewayCalls(std::shared_ptr<PaymentRemote> remote);

    QCoro::Task<std::optional<BidvResultDto>> createPaymentBidv(BidvParam param, std::optional<QString> pushId,
                                                                QString deviceId, std::optional<QString> deviceType);
    QCoro::Task<std::optional<BidvResultDto>> checkPaymentBidv(BidvParam param);

    QCoro::Task<std::optional<EximbankResultDto>> createPaymentEximbank(EximbankParam param);
    QCoro::Task<std::optional<EximbankResultDto>> checkPaymentEximbank(EximbankParam param);
    // The checkout link of a create answer, fetched by its own https address.
    QCoro::Task<std::optional<EximbankResultDto>> getQrEximbank(QString link);

    QCoro::Task<std::optional<UniResultDto>> quickPayUni(UniParam param);

    // Signed with `signingKey` (the environment's Payoo key, a deployment setting).
    QCoro::Task<std::optional<PayooResultDto>> createPaymentPayoo(PayooParam param, QString signingKey);
    QCoro::Task<std::optional<PayooResultDto>> checkPaymentPayoo(PayooParam param, QString signingKey);
    QCoro::Task<std::optional<PayooResultDto>> updatePaymentPayoo(PayooParam param, QString signingKey);

    QCoro::Task<std::optional<TingeeResultDto>> createPaymentTingee(TingeeParam param, Json headers);
    QCoro::Task<std::optional<TingeeResultDto>> checkPaymentTingee(TingeeParam param);
    QCoro::Task<std::optional<TingeeResultDto>> cancelPaymentTingee(TingeeParam param);

    QCoro::Task<TingeeAddDeviceResultDto> addTingeeDevice(Json map);
    QCoro::Task<TingeeDeviceActionResultDto> readTingeeDeviceSecurityCode(Json map);
    QCoro::Task<TingeeDeviceActionResultDto> removeTingeeDevice(Json map);
    QCoro::Task<TingeeDeviceActionResultDto> readTingeeDevice(Json map);
    QCoro::Task<TingeeSetDefaultDeviceResultDto> setTingeeDefaultDevice(Json map);
    QCoro::Task<QList<TingeeBankDto>> getTingeeBanks(Json query);

    // `headers` are the caller's signed "Date" and "Authorization".
    QCoro::Task<std::optional<NinePayResultDto>> createPaymentNinePay(NinePayParam param, Json headers);
    QCoro::Task<std::optional<NinePayResultDto>> checkPaymentNinePayById(QString invoiceNo, Json headers);
    QCoro::Task<std::optional<NinePayResultDto>> cancelPaymentNinePay(NinePayParam param, Json headers);
    QCoro::Task<std::optional<NinePayPosResultDto>> createPaymentNinePayPos(NinePayPosParam param, Json headers);
    QCoro::Task<std::optional<NinePayPosResultDto>> cancelPaymentNinePayPos(NinePayPosParam param, Json headers);

    QCoro::Task<std::optional<NinePaySoundBoxOtpDto>> getOtpNinePaySoundBox(Json map);
    QCoro::Task<std::optional<NinePaySoundBoxConnectDto>> connectNinePaySoundBox(Json map);
    QCoro::Task<std::optional<NinePaySoundBoxCancelDto>> cancelNinePaySoundBox(Json map);

    // The answer is not read.
    QCoro::Task<void> createTransactionPush(TransactionPushParam param, TransactionPushParam::Sender sender);

private:
    std::shared_ptr<PaymentRemote> remote_;
};
