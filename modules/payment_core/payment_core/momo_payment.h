#pragma once

#include "data/entities/fund/asset.h"
#include "payment_core/payment_provider.h"

// The shop-wide MoMo credentials, deciphered from the stored shared-key record.
struct MomoSharedKey {
    QString quickpayQr4PartnerCode, quickpayQr4AccessKey, quickpayQr4SecretKey, quickpayQr4PublicKey;
    QString aioQrPartnerCode, aioQrAccessKey, aioQrSecretKey;
    static MomoSharedKey fromJson(const Json& json);
};

// MoMo e-wallet payments, straight to MoMo's gateway: a QR to scan, or (quick-pay funds) a
// charge of the code the customer shows. Requests are signed with HMAC-SHA256 under the shared
// key's secret; the secret and the access key never leave the till.
class MomoPayment : public PaymentProvider {
public:
    static constexpr char kParamType[] = "MomoParam";

    explicit MomoPayment(Asset fund) : fund_(std::move(fund)) {}

    QString getName() const override;
    bool quickPayMode() const override { return isQuickPay(); }
    bool isQuickPay() const;
    std::optional<PaymentParam> getParam(const Order& order, double amount) const override;
    QCoro::Task<PaymentResult> processPayment(PaymentParam param) override;
    QCoro::Task<QuickPayResult> processQuickPay(PaymentParam param) override;
    QCoro::Task<CheckPaymentResult> checkPaymentStatus(PaymentParam param) override;
    std::optional<PaymentView> build(const QString& content, const QString& qrData,
                                     double amount) const override;

    // The deciphered shared key; none on any failure (nothing is reported).
    static std::optional<MomoSharedKey> sharedKey();
    // The texts that MoMo signs, in its key order.
    static QString createSignatureText(const PaymentParam& param);
    static QString querySignatureText(const PaymentParam& param);
    static QString quickPaySignatureText(const PaymentParam& param);
    // The bodies, in MoMo's key order.
    static Json createBody(const PaymentParam& param);
    static Json queryBody(const PaymentParam& param);
    static Json quickPayBody(const PaymentParam& param);

private:
    Asset fund_;
};
