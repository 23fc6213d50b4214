#pragma once

#include <QString>

#include <optional>
#include <vector>

#include "data/entities/catalogue/unit.h"

struct OrderItem;
struct OrderSession;

// An item outside the catalogue, put on an order as it is: what the quick-add dialog and the
// assistant make. It becomes one order line of its own (category -68).
struct ExternalProduct {
    static constexpr std::int64_t kQuickAddCategoryId = -68;

    QString name;
    double quantity = 1;
    double price = 0;
    double taxPercent = 0;
    QString note;
    std::vector<int> printPlaces;  // 1 to 6
    QString categoryName;
    std::int64_t categoryId = kQuickAddCategoryId;
    std::optional<Unit> unit;
};

namespace OrderingUtils {
// A new line of the order `orderLocalId` holding `product`: a fresh local id, the session's shop
// (-1 without one) and time as its registration, from and to times; never saved (status -1),
// type 1, a plain product with one primary unit per unit.
OrderItem convertExternalProductToOrderItem(const ExternalProduct& product,
                                            const QString& orderLocalId,
                                            const OrderSession& session);
}  // namespace OrderingUtils
