#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

#include <cstdint>
#include <functional>
#include <optional>

#include "common/json.h"
#include "data/entities/fund/asset.h"
#include "data/entities/order/order.h"
#include "payment_core/payment_results.h"

namespace QCoro {
template <typename T>
class Task;
}

class PrepaidCardRequestIds;

// The outcome of charging a scanned prepaid card: the server's answer when it was paid, and
// whether the caller announces the outcome (not when the user backed out of the card choice).
struct CardPaymentResult {
    std::optional<Json> data;
    bool shouldNotify = true;
};

// What a direct card payment reaches outside itself; tests fill it by hand.
struct PaymentDirectEnvironment {
    std::function<bool()> hasPrepaidFund;
    // The customer's cards ({"prepaid_cards", "department_id"}) by a card code; none when unknown.
    std::function<QCoro::Task<std::optional<Json>>(QString code)> loadCustomerCards;
    // The card picker: the chosen card, none when the user chose none.
    std::function<QCoro::Task<std::optional<Json>>(QList<Json> cards)> pickCard;
    // Sends the signed charge; the answer is the envelope's data ({"code", "message", …}).
    // Throws when no answer came (transport error, time-out).
    std::function<QCoro::Task<Json>(Json body, QString signature)> send;
    // The installation's signing key (a deployment setting, equal to the server's).
    std::function<QString()> signingKey;
    std::function<std::int64_t()> shopId;
    std::function<void(const QString&)> showToastError;
    std::function<void()> showLoading;
    std::function<void()> closeLoading;
    std::function<void(const QString&)> log;
    // Defaults to the process's ids.
    PrepaidCardRequestIds* ids = nullptr;
};

// Pays an amount of an order from a scanned prepaid card at once, without the payment screen.
class PaymentDirect {
public:
    static QCoro::Task<CardPaymentResult> handleCardPayment(PaymentDirectEnvironment env, Order order,
                                                            QString code, double amount);

    // A card payment on the terminal driven by this machine (funds of kind mpos). `onSaveDraft`
    // gets the terminal's payment identifier and the amount before the payment starts, so that
    // the caller can check it again after a restart.
    static QCoro::Task<PaymentResult> createPaymentMpos(
        Asset fund, Order order, double amount,
        std::function<void(const QString& paymentIdentifier, double amount)> onSaveDraft = {});
    // The state of such a payment by its saved identifier; an unsigned one is completed first.
    static QCoro::Task<CheckPaymentResult> checkPaymentMpos(Asset fund, Order order, QString paymentIdentifier,
                                                           double amount);

    // The terminal's payload {"DATA": JSON text of the payment fields}; none without settings.
    static std::optional<QVariantMap> mposParam(const Asset& fund, const Order& order, double amount,
                                                const QString& paymentIdentifier);

private:
    static QCoro::Task<CheckPaymentResult> processUnsignedTransaction(QVariantMap param);
};
