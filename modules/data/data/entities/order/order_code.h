#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace store {
template <class E>
struct EntityDef;
}

// The device's one order-code counter (store entity 49, always row 1): the last running number
// handed out since the last reset, the codes given back to be handed out again (oldest first)
// and the moment of the last reset. Only the order-code pool reads and writes it.
struct OrderCode {
    static constexpr std::int64_t kRecordId = 1;

    std::int64_t id = kRecordId;
    std::int64_t lastCode = 0;
    QStringList returnedCodes;
    std::optional<QString> lastResetDate;

    friend bool operator==(const OrderCode&, const OrderCode&) = default;
    static const store::EntityDef<OrderCode>& storeEntity();
};
