#pragma once

#include "data/entities/fund/asset.h"
#include "payment_core/payment_provider.h"

// A bank transfer shown as a VietQR code for the shop's own account. The payload is made on the
// device; nothing tells the device that the money arrived, so the status check always answers
// "not paid" and the cashier confirms on the screen.
class VietqrPayment : public PaymentProvider {
public:
    explicit VietqrPayment(Asset fund) : fund_(std::move(fund)) {}

    QString getName() const override;
    std::optional<PaymentParam> getParam(const Order& order, double amount) const override;
    QCoro::Task<PaymentResult> processPayment(PaymentParam param) override;
    QCoro::Task<CheckPaymentResult> checkPaymentStatus(PaymentParam param) override;
    std::optional<PaymentView> build(const QString& content, const QString& qrData,
                                     double amount) const override;

    const Asset& fund() const { return fund_; }

private:
    Asset fund_;
};
