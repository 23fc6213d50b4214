#pragma once

#include <QCoro/QCoroTask>
#include <QTemporaryDir>

#include <functional>
#include <memory>

#include "common/clock.h"
#include "common/secret_store.h"
#include "draftor/draft_box.h"
#include "payment_core/payment_provider.h"

// A provider whose answers the test scripts; it counts the calls it got.
class ScriptedPaymentProvider : public PaymentProvider {
public:
    QString name = QStringLiteral("Scripted");
    bool quick = false;
    std::optional<PaymentParam> param = PaymentParam{QStringLiteral("MomoParam"),
                                                     Json{{"orderId", "M1"}, {"requestId", "M1"},
                                                          {"secretKey", "SECRET-DO-NOT-STORE"}}};
    PaymentResult created = PaymentResult::success({.qrData = QStringLiteral("QR-M1"),
                                                    .appTransId = QStringLiteral("M1"),
                                                    .eWalletType = 1});
    CheckPaymentResult status = CheckPaymentResult::failure();
    // Set to make processPayment or the status check come from the outside (an HTTP peer).
    std::function<QCoro::Task<PaymentResult>(PaymentParam)> create;
    std::function<QCoro::Task<CheckPaymentResult>(PaymentParam)> check;
    int statusChecks = 0;

    QString getName() const override { return name; }
    bool quickPayMode() const override { return quick; }
    std::optional<PaymentParam> getParam(const Order&, double) const override { return param; }
    QCoro::Task<PaymentResult> processPayment(PaymentParam p) override {
        if (create) co_return co_await create(p);
        // A copy: QCoro moves whatever co_return names, and the script must stay for the next call.
        co_return PaymentResult(created);
    }
    QCoro::Task<CheckPaymentResult> checkPaymentStatus(PaymentParam p) override {
        ++statusChecks;
        if (check) co_return co_await check(p);
        co_return CheckPaymentResult(status);
    }
};

// A drafts box and a secret key in a folder of their own, and a virtual clock.
struct PaymentDraftFixture {
    QTemporaryDir dir;
    DraftBox box;
    SecretStore secrets{dir.filePath(QStringLiteral("secret.key"))};
    ManualClock clock{QDateTime(QDate(2026, 3, 1), QTime(10, 0))};
    ScopedClockOverride clockOverride{clock};

    PaymentDraftFixture() { box.open(dir.path()); }
};
