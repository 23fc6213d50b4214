#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"

// One entry of the history of a customer's point card.
struct CustomerPointCardResponse {
    std::optional<std::int64_t> id;
    std::optional<std::int64_t> shopId;
    std::optional<std::int64_t> customerId;
    std::optional<double> customerPoint;
    std::optional<std::int64_t> rankCardId;
    std::optional<double> rankBuyAmount;
    std::optional<QString> cardStartDate;
    std::optional<QString> cardExpireDate;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<QString> deletedAt;
    std::optional<QString> cardName;

    static CustomerPointCardResponse fromJson(const Json& json);

    bool operator==(const CustomerPointCardResponse&) const = default;
};
