#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"

struct ShiftInventoryResponse;

// One product's stock line of a shift: opening, expected and counted stock and the quantity
// sold. Two JSON forms: the record form of a past shift ("product_id", "product_name",
// "unit_id") and the shop options' stock-check setup ("id", "name", "inventoryUnitId").
struct ShiftInventoryDto {
    std::optional<std::int64_t> productId;
    std::optional<double> prestock;
    std::optional<double> endstock;
    std::optional<QString> productName;
    std::optional<double> actualStock;
    std::optional<QString> unitName;
    std::optional<std::int64_t> inventoryUnitId;
    std::optional<double> sales;

    // Each value read tolerantly; absent when missing or unreadable.
    static ShiftInventoryDto fromJson(const Json& map);
    // A stock movement of the shift: its "quantity" is the quantity sold.
    static ShiftInventoryDto fromResponse(const ShiftInventoryResponse& response);
    static ShiftInventoryDto fromShopOption(const Json& map);
    // One product's current stock: "product_id", "total_balance" as the opening stock,
    // "product_name"; nothing else.
    static ShiftInventoryDto fromInventoryByProducts(const Json& map);
    static ShiftInventoryDto fake();

    // The record form, absent values as null (what a stored shift's text holds).
    Json toJson() const;
    Json toShopOptionJson() const;
    // The JSON text of the list in shop-option form ("[]" for none). Never fails.
    static QString encode(const QList<ShiftInventoryDto>& list);
    // The JSON text of the list in record form ("[]" for none).
    static QString encodeRecords(const QList<ShiftInventoryDto>& list);

    bool operator==(const ShiftInventoryDto&) const = default;
};
