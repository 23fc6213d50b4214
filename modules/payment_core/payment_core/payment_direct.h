#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

#include "common/json.h"
#include "data/entities/order/order.h"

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
};
