#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace store {
template <class E>
struct EntityDef;
}

// One queued job of the order-processing queue (store entity 50), kept so that a job cut off by
// a quit or a crash runs after the next start. Keyed by `processingId` (a put with a stored key
// replaces that record).
struct OrderProcessing {
    std::optional<std::int64_t> id;
    QString processingId;
    QString orderJson;
    std::int64_t orderSource = 0;
    std::int64_t priority = 0;

    friend bool operator==(const OrderProcessing&, const OrderProcessing&) = default;
    static const store::EntityDef<OrderProcessing>& storeEntity();
};
