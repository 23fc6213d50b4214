#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"

// One product's stock line of the shift stock check, in the form the shop options keep it
// (the `inventorySetup` JSON text).
struct ShiftInventoryDto {
    std::optional<std::int64_t> id;
    std::optional<double> prestock;
    std::optional<double> endstock;
    std::optional<QString> name;
    std::optional<double> actualStock;
    std::optional<QString> unitName;
    std::optional<std::int64_t> inventoryUnitId;
    std::optional<double> sales;

    // Each value read tolerantly; null when absent or unreadable.
    static ShiftInventoryDto fromShopOption(const Json& map);
    Json toShopOption() const;
    // The JSON text of the list in shop-option form. Never fails.
    static QString encode(const QList<ShiftInventoryDto>& list);

    bool operator==(const ShiftInventoryDto&) const = default;
};
