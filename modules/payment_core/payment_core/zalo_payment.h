#pragma once

#include "data/entities/fund/asset.h"
#include "payment_core/payment_provider.h"

// ZaloPay payments, straight to ZaloPay's order API: a QR (fund flag 0) or a charge of the code
// the customer shows. Requests carry a MAC (HMAC-SHA256 under the fund's MAC key).
class ZaloPayment : public PaymentProvider {
public:
    static constexpr char kParamType[] = "ZaloParam";

    explicit ZaloPayment(Asset fund) : fund_(std::move(fund)) {}

    QString getName() const override;
    bool quickPayMode() const override { return fund_.flagQuickPay != 0; }
    std::optional<PaymentParam> getParam(const Order& order, double amount) const override;
    QCoro::Task<PaymentResult> processPayment(PaymentParam param) override;
    QCoro::Task<QuickPayResult> processQuickPay(PaymentParam param) override;
    QCoro::Task<CheckPaymentResult> checkPaymentStatus(PaymentParam param) override;
    std::optional<PaymentView> build(const QString& content, const QString& qrData,
                                     double amount) const override;

    // The MAC inputs ("|"-joined) and the forms, in ZaloPay's order.
    static QString createMacText(const PaymentParam& param);
    static QString queryMacText(const PaymentParam& param);
    static QString quickPayMacText(const PaymentParam& param);
    static Json createForm(const PaymentParam& param);
    static Json queryForm(const PaymentParam& param);
    static Json quickPayForm(const PaymentParam& param);

private:
    Asset fund_;
};
