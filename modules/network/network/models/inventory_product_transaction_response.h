#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"

// One stock movement of a product.
struct InventoryProductTransactionResponse {
    std::optional<QString> dateCreated;
    std::optional<QString> code;
    std::optional<std::int64_t> type;
    std::optional<std::int64_t> subType;
    std::optional<QString> transactionWithName;
    std::optional<QString> accountName;
    std::optional<QString> facilityName;
    std::optional<double> quantity;
    std::optional<double> total;
    std::optional<double> costPriceAfterImport;
    std::optional<std::int64_t> isShopReceive;

    static InventoryProductTransactionResponse fromJson(const Json& json);

    bool operator==(const InventoryProductTransactionResponse&) const = default;
};
