#pragma once

#include <QString>

#include <map>
#include <optional>
#include <tuple>

#include "common/json.h"
#include "data/entities/order/order.h"

// The signed request that charges a customer's prepaid card for an order
// ("/api/v2/prepaid-cards/payment/create"). The server recognises a repeated request by its
// "request_id", so an attempt that got no answer is sent again with the same id; the id belongs
// to one (order, card, amount) and is never reused for another payment.
class PrepaidCardRequest {
public:
    struct Input {
        const Order* order = nullptr;
        QString scanCardId;
        double amount = 0;
        QString requestId;
        std::int64_t shopId = 0;
        std::optional<std::int64_t> departmentId;
    };

    // The body, keys in the server's order.
    static Json body(const Input& input);
    // Lower-case hex HMAC-SHA256 of the body's sorted query text under the installation's key.
    static QString signature(const Json& body, const QString& signingKey);
    // The query text that is signed: top-level keys sorted by code unit.
    static QString signedText(const Json& body);
    // Whole numbers as integers ("150000"), others with their fraction ("37500.5").
    static QString amountText(double value);
};

// The request ids of direct card payments that have not been answered yet.
class PrepaidCardRequestIds {
public:
    // The id kept for this payment, or a new one.
    QString idFor(const QString& orderLocalId, const QString& scanCardId, double amount);
    // The server answered: the next attempt of this payment is a new request.
    void answered(const QString& orderLocalId, const QString& scanCardId, double amount);

    static PrepaidCardRequestIds& instance();

private:
    using Key = std::tuple<QString, QString, QString>;
    std::map<Key, QString> ids_;
};
