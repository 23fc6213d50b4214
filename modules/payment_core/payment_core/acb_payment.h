#pragma once

#include <QByteArray>

#include "data/entities/fund/asset.h"
#include "payment_core/payment_provider.h"

// ACB's QR payments, straight to ACB's open-banking API: a token per call, a QR that ACB sends
// as a PNG image (read back into the QR's text here) and the day's order list for the status.
class AcbPayment : public PaymentProvider {
public:
    static constexpr char kParamType[] = "AcbParam";

    explicit AcbPayment(Asset fund) : fund_(std::move(fund)) {}

    QString getName() const override;
    std::optional<PaymentParam> getParam(const Order& order, double amount) const override;
    QCoro::Task<PaymentResult> processPayment(PaymentParam param) override;
    QCoro::Task<CheckPaymentResult> checkPaymentStatus(PaymentParam param) override;

    // The text of the first QR code in a PNG given as Base64 or as a data URL; empty when the
    // bytes are no PNG or hold no readable QR code.
    static QString readQrPng(const QString& qrDataUrl);

private:
    Asset fund_;
};
