#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "common/models/wallet_infos.h"
#include "data/entities/order/order.h"
#include "payment_core/payment_param.h"
#include "payment_core/payment_results.h"
#include "payment_core/payment_view.h"

namespace QCoro {
template <typename T>
class Task;
}

// One electronic payment provider (QR transfer, e-wallet, bank QR service, card terminal,
// prepaid cards) as the payment screen and the recovery check use it. A provider is made per
// screen or per check and keeps nothing per call: its asynchronous operations may overlap, and a
// cancel may still run after the screen has gone. Failures are results with a message; a thrown
// error is still taken as a failure by the callers.
class PaymentProvider {
public:
    virtual ~PaymentProvider() = default;

    // The screen's title; "Payment" is shown when empty.
    virtual QString getName() const = 0;
    // True when the customer shows a code that the cashier scans; no QR of the screen's own.
    virtual bool quickPayMode() const { return false; }
    // Services to choose between before the transaction is made; empty for most providers.
    virtual QList<ServiceModel> getListServices() const { return {}; }
    // The request for paying `amount` of `order`; none when the fund is not set up.
    virtual std::optional<PaymentParam> getParam(const Order& order, double amount) const = 0;

    virtual QCoro::Task<PaymentResult> processPayment(PaymentParam param) = 0;
    virtual QCoro::Task<QuickPayResult> processQuickPay(PaymentParam param);
    virtual QCoro::Task<CheckPaymentResult> checkPaymentStatus(PaymentParam param) = 0;
    // Best effort; nobody waits for it.
    virtual QCoro::Task<void> cancelPayment(PaymentParam param);

    // The provider's view; the default is the QR view with a 300-second countdown.
    virtual std::optional<PaymentView> build(const QString& content, const QString& qrData,
                                             double amount) const {
        return PaymentView::qr(qrData, amount, content);
    }
};
