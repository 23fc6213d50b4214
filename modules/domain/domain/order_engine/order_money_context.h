#pragma once

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "common/models/num_config.h"
#include "data/entities/catalogue/unit.h"
#include "data/entities/shop/shop_options.h"

// One tier of a staff commission rule: from `productAmount` units of a line on (none counts as
// 0), `commissionPrice` per unit.
struct CommissionRuleTier {
    std::optional<std::int64_t> productId;
    std::optional<double> productAmount;
    std::optional<double> commissionPrice;
};

// The part of a stored commission rule that the allocation reads.
struct CommissionRule {
    std::int64_t applyToAllProductsFlg = 0;
    std::vector<CommissionRuleTier> listProduct;
};

// Everything the money functions read besides the order: a snapshot of the shop's settings and
// money format, look-ups of units and commission rules, the current time, and what the signed-in
// user and this device may do. The functions never reach the store, the clock or the session
// themselves, so the same order and context always give the same result; the caller fills the
// context once per screen or per change (look-ups may read the store, synchronously).
struct OrderMoneyContext {
    ShopOptions shopOptions;
    NumConfig numConfig;
    QDateTime now;
    std::function<std::optional<Unit>(std::int64_t unitId)> unitById;
    std::function<std::optional<CommissionRule>(std::int64_t masterId)> commissionRuleById;
    // The user holds the permission to publish e-invoices and this device is the cashier.
    bool canExportEInvoice = false;
    // Band names of hourly lines, in the current language.
    QString firstMinutesText = QStringLiteral("phút đầu tiên");
    QString basicPriceText = QStringLiteral("Giá cơ bản");
};
