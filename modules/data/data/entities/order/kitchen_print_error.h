#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>

#include "data/store/condition.h"

namespace store {
template <class E>
struct EntityDef;
}

// The lines of one order that failed to print in the kitchen and have not printed since, in the
// order they first failed. Store entity 62, keyed by `orderId` (replace on conflict): storing a
// new record for an order replaces the order's stored one.
struct KitchenPrintError {
    std::int64_t id = 0;
    QString orderId;
    QStringList itemIds;

    bool operator==(const KitchenPrintError&) const = default;
    static const store::EntityDef<KitchenPrintError>& storeEntity();
};

// One failed kitchen print job, as the print-failures page lists it. Store entity 60, no key:
// two equal entries are two entries.
struct KitchenPrintErrorLog {
    std::int64_t id = 0;
    QString orderId;
    QString errorMessage;
    bool isRead = false;
    QDateTime createdAt;
    QString orderCode;
    QString staff;

    bool operator==(const KitchenPrintErrorLog&) const = default;
    static const store::EntityDef<KitchenPrintErrorLog>& storeEntity();
};

namespace KitchenPrintErrorQuery {
inline constexpr auto orderId = store::P<&KitchenPrintError::orderId>;
}  // namespace KitchenPrintErrorQuery

namespace KitchenPrintErrorLogQuery {
inline constexpr auto isRead = store::P<&KitchenPrintErrorLog::isRead>;
inline constexpr auto createdAt = store::P<&KitchenPrintErrorLog::createdAt>;
}  // namespace KitchenPrintErrorLogQuery
