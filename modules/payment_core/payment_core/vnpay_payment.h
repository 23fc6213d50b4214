#pragma once

#include "data/entities/fund/asset.h"
#include "payment_core/payment_provider.h"

// A dynamic VNPay QR made at VNPay's QR API (MD5 checksum) and its outcome asked from VNPay's
// transaction API.
class VnPayPayment : public PaymentProvider {
public:
    static constexpr char kParamType[] = "VnpayParam";

    explicit VnPayPayment(Asset fund) : fund_(std::move(fund)) {}

    QString getName() const override;
    std::optional<PaymentParam> getParam(const Order& order, double amount) const override;
    QCoro::Task<PaymentResult> processPayment(PaymentParam param) override;
    QCoro::Task<QuickPayResult> processQuickPay(PaymentParam param) override;
    QCoro::Task<CheckPaymentResult> checkPaymentStatus(PaymentParam param) override;

    static QString createChecksumText(const PaymentParam& param);
    static QString queryChecksumText(const PaymentParam& param);
    static Json createBody(const PaymentParam& param);
    static Json queryBody(const PaymentParam& param);

private:
    Asset fund_;
};

// The state of one VNPay terminal transaction, by VNPay's exact (case-sensitive) status text.
enum class VnpayPosStatus { success, failure, processing, canceled };
namespace vnpay_pos_status {
// `failure` for a text VNPay may send that is not known here.
VnpayPosStatus fromName(const QString& text);
QString message(VnpayPosStatus status);
}  // namespace vnpay_pos_status

// An order pushed to the shop's VNPay terminal, shown as VNPay's QR (QR service) or taken on
// the terminal by card; checksums are Base64 HMAC-SHA256.
class VnPayPosPayment : public PaymentProvider {
public:
    static constexpr char kParamType[] = "VnpayPosParam";
    static constexpr char kQrServiceKey[] = "VNPAY_QRCODE";

    VnPayPosPayment(Asset fund, std::optional<ServiceModel> service);

    QString getName() const override;
    bool isQRMode() const { return service_.key == QLatin1String(kQrServiceKey); }
    QList<ServiceModel> getListServices() const override;
    std::optional<PaymentParam> getParam(const Order& order, double amount) const override;
    QCoro::Task<PaymentResult> processPayment(PaymentParam param) override;
    QCoro::Task<QuickPayResult> processQuickPay(PaymentParam param) override;
    QCoro::Task<CheckPaymentResult> checkPaymentStatus(PaymentParam param) override;
    QCoro::Task<void> cancelPayment(PaymentParam param) override;
    std::optional<PaymentView> build(const QString& content, const QString& qrData,
                                     double amount) const override;

    static QString createChecksumText(const PaymentParam& param, const QString& userId);
    // `key` is the query key for queries and the init key for cancellations.
    static QString orderChecksumText(const PaymentParam& param, const QString& key);
    static Json createBody(const PaymentParam& param, const QString& userId);

private:
    Asset fund_;
    ServiceModel service_;
};
