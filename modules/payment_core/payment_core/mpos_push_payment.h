#pragma once

#include "data/entities/fund/asset.h"
#include "payment_core/payment_provider.h"

// The mPOS transaction states, by "transStatus".
enum class MPosStatus { pending, rejected, fail, refund, approved, reversed, voided, pendingSignature, settled, notExisted };
namespace mpos_status {
MPosStatus fromCode(std::int64_t code);
int code(MPosStatus status);
bool isPaid(MPosStatus status);
// The text shown for the status, none for most.
std::optional<QString> message(MPosStatus status);
}  // namespace mpos_status

// A card payment pushed to the shop's terminal through the mPOS server, or an mPOS QR (service
// name "CREATE_QR"). Requests and answers travel AES-enciphered under the fund's key.
class MposPushPayment : public PaymentProvider {
public:
    static constexpr char kParamType[] = "MposPushPaymentParam";

    MposPushPayment(Asset fund, std::optional<ServiceModel> service);

    QString getName() const override;
    bool isQRMode() const { return service_.serviceName == QLatin1String("CREATE_QR"); }
    double exchangeRate() const;
    QList<ServiceModel> getListServices() const override;
    std::optional<PaymentParam> getParam(const Order& order, double amount) const override;
    QCoro::Task<PaymentResult> processPayment(PaymentParam param) override;
    QCoro::Task<QuickPayResult> processQuickPay(PaymentParam param) override;
    QCoro::Task<CheckPaymentResult> checkPaymentStatus(PaymentParam param) override;
    QCoro::Task<void> cancelPayment(PaymentParam param) override;
    std::optional<PaymentView> build(const QString& content, const QString& qrData,
                                     double amount) const override;

    // The inner requests, in the server's key order.
    static Json createRequest(const PaymentParam& param, bool qrMode);
    static Json statusRequest(const PaymentParam& param, bool qrMode, bool isCancel);
    // The deciphered answer object; none when it yields no object.
    static std::optional<Json> decryptAnswer(const QString& key, const QString& resData);

private:
    Asset fund_;
    ServiceModel service_;
};
