#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"
#include "data/entities/order/order.h"

// The payment-method change of a paid order ("/api/order/multipay_methods").
struct UpdateMultiPayMethodParam {
    QString orderId;
    QString multipayMethod;  // the order's payment list as JSON text
    QString note;            // sent only when not empty
    std::int64_t shopId = 0;

    Json toMap() const;
};

// A prepaid-card top-up ("/api/topup"). The top-up line travels encrypted with the deployment's
// top-up public key; neither the key nor the clear line is ever logged.
struct TopUpParams {
    // Who and where: filled by the use case from the session unless a test sets them.
    struct Session {
        std::optional<std::int64_t> shopId;
        QString deviceId;  // "" when unknown
        QDateTime createdAt;
        QString cashierId;
        QString cashierName;
        bool shiftOpen = false;
        std::optional<std::int64_t> shiftLocalId;
        std::optional<std::int64_t> shiftId;
    };

    std::int64_t customerId = 0;
    std::int64_t customerTreatmentCardId = 0;
    std::int64_t assetId = 0;
    // "product_id", "local_id", "external_transaction_local_id", "card_amount", "price",
    // "product_price".
    Json topup = Json::object();
    Json taxSetting = Json::object();
    double taxPercent = 0;
    double taxPrice = 0;
    // Revenue counts when the card is used, not when it is topped up: no "tax" then.
    bool revenueCalculateWhenUseCard = false;
    std::optional<std::int64_t> departmentId;
    // The top-up line's local id, sent in the clear as "request_id" so that the server can tell a
    // retry of a top-up from a new one without deciphering anything first.
    std::optional<QString> requestId;

    // Throws CryptoException when the deployment has no top-up key.
    Json toMap(const Session& session) const;
    // "2024-05-20T08:00:00.123" or with microseconds when they are not 0: ISO 8601 without zone.
    static QString createdAtText(const QDateTime& time, int microseconds = 0);
};

// One page of server orders mapped to orders.
struct OrdersDto {
    QList<Order> orders;
    std::int64_t currentPage = 0;
    std::int64_t total = 0;
    std::int64_t lastPage = 0;
};
