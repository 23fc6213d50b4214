#pragma once

#include "payment_core/payment_provider.h"

// The shop's prepaid cards on the payment screen. It makes no transaction: the screen looks the
// customer's cards up by a scanned code and the cashier picks the cards to apply, so every
// transaction call answers a failure and the view is the card list.
class PrepaidCardPayment : public PaymentProvider {
public:
    QString getName() const override;
    bool quickPayMode() const override { return true; }
    std::optional<PaymentParam> getParam(const Order&, double) const override { return std::nullopt; }
    QCoro::Task<PaymentResult> processPayment(PaymentParam param) override;
    QCoro::Task<QuickPayResult> processQuickPay(PaymentParam param) override;
    QCoro::Task<CheckPaymentResult> checkPaymentStatus(PaymentParam param) override;
    std::optional<PaymentView> build(const QString& content, const QString& qrData,
                                     double amount) const override;
};
