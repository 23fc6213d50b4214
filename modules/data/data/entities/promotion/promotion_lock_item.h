#pragma once

#include <QString>
#include <cstdint>

#include "common/json.h"

// One promotion code an order holds locked on the server. Items are compared, collected and
// remembered by `key` ("<promotionId>-<code>"); the same code of another order is told apart by
// the scoped key ("<order localId>:<key>").
struct PromotionLockItem {
    std::int64_t promotionId = 0;
    QString promotionCode;

    QString key() const { return QString::number(promotionId) + QLatin1Char('-') + promotionCode; }
    QString scopedKey(const QString& scope) const { return scope + QLatin1Char(':') + key(); }
    Json toMap() const;

    friend bool operator==(const PromotionLockItem&, const PromotionLockItem&) = default;
};
