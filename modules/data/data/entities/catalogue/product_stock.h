#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace store {
template <class E>
struct EntityDef;
}

// The stock of one product in one partner warehouse. Store entity 56, keyed by `compositeId`
// (warehouse code "-" product id, null for a missing part; replace on conflict), so a product
// has at most one row per warehouse. The key is computed on construction and again whenever the
// row is written.
struct ProductStock {
    std::optional<std::int64_t> id;
    std::optional<QString> partnerWarehouseCode;
    std::optional<std::int64_t> productId;
    mutable std::optional<QString> compositeId;
    double quantity = 0;
    double reservedCount = 0;
    bool allowOverselling = false;

    ProductStock() = default;
    ProductStock(std::optional<QString> partnerWarehouseCode, std::optional<std::int64_t> productId,
                 double quantity, double reservedCount, bool allowOverselling);

    static QString makeCompositeId(const ProductStock& stock);
    // Quantity minus reserved count; may be negative.
    double availableQuantity() const { return quantity - reservedCount; }

    friend bool operator==(const ProductStock& a, const ProductStock& b);
    static const store::EntityDef<ProductStock>& storeEntity();
};
