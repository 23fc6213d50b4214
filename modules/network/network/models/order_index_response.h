#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"

// One entry of the answer to a new sort order of categories or products: an item id and its
// position, under keys built from the kind of item ("category": "category_id" and
// "order_index_category").
struct OrderIndexResponse {
    std::optional<std::int64_t> id;
    std::optional<std::int64_t> orderIndex;

    static OrderIndexResponse fromJson(const Json& json, const QString& name);

    // Item id to position; entries without either are skipped, a later entry for the same id
    // wins.
    static QHash<std::int64_t, std::int64_t> convertToMapIndex(
        const QList<OrderIndexResponse>& list);

    bool operator==(const OrderIndexResponse&) const = default;
};
