#pragma once

// A context that counts its look-ups and an order builder for the money tests. Nothing here opens
// a store: a function under test that reached for one would fail.

#include <QString>
#include <map>

#include "data/entities/order/commission_item.h"
#include "data/entities/order/discharge_dto.h"
#include "data/entities/order/order.h"
#include "domain/order_engine/order_money_context.h"

struct EngineFakeLookups {
    std::map<std::int64_t, Unit> units;
    std::map<std::int64_t, CommissionRule> rules;
    int unitCalls = 0;
    int ruleCalls = 0;
};

// Tax by order with no tax, money with two decimals, the dong, 2024-05-01 (a Wednesday) 13:00.
inline OrderMoneyContext engineContext(EngineFakeLookups& lookups) {
    OrderMoneyContext context;
    context.numConfig.currencyDecimal = QStringLiteral("not-zero");
    context.numConfig.currencyNumberOfDecimalPlaces = 2;
    context.now = QDateTime(QDate(2024, 5, 1), QTime(13, 0));
    context.unitById = [&lookups](std::int64_t id) -> std::optional<Unit> {
        ++lookups.unitCalls;
        const auto it = lookups.units.find(id);
        return it == lookups.units.end() ? std::nullopt : std::optional<Unit>(it->second);
    };
    context.commissionRuleById = [&lookups](std::int64_t id) -> std::optional<CommissionRule> {
        ++lookups.ruleCalls;
        const auto it = lookups.rules.find(id);
        return it == lookups.rules.end() ? std::nullopt
                                         : std::optional<CommissionRule>(it->second);
    };
    return context;
}

inline void engineTaxByProduct(OrderMoneyContext& context, bool included) {
    context.shopOptions.typeTaxCalculation = 2;
    context.shopOptions.sellingPriceIncludedTax = included;
}

inline Unit engineHourUnit(std::int64_t unitId) {
    Unit unit;
    unit.unitId = unitId;
    unit.unitTime = 1;
    unit.unitValue = 1;
    unit.unitType = 3;
    return unit;
}

// A line of order "O1"; quantity 1, status 1 (ordered).
inline OrderItem engineLine(const QString& id, double price, double number = 1, double rate = 0) {
    OrderItem line(id, QStringLiteral("O1"), 77, 1, 1, QStringLiteral("Món ") + id);
    line.price = price;
    line.productPrice = price;
    line.number = number;
    line.productTaxPercent = rate;
    line.status = 1;
    return line;
}

inline void engineAddOption(OrderItem& line, double quantity, double price) {
    ProductOptionItem option(QStringLiteral("Topping"), price);
    option.quantity = quantity;
    std::vector<ProductOptionItem> options = line.options.items();
    options.push_back(option);
    line.options.set(std::move(options));
}

inline Order engineOrder(std::vector<OrderItem> lines) {
    Order order(QStringLiteral("O1"), 77);
    order.status = 1;
    order.orderItems.set(std::move(lines));
    return order;
}

inline DischargeDto engineEntry(bool isPercent, double value, std::int64_t type = 101,
                                std::int64_t onOriginal = 1, const QString& reason = {}) {
    DischargeDto entry;
    entry.type = type;
    entry.isPercent = isPercent;
    entry.percent = isPercent ? value : 0;
    entry.price = isPercent ? 0 : value;
    entry.priceBeforeTax = isPercent ? 0 : value;
    entry.applyOnOriginalPriceFlg = onOriginal;
    if (!reason.isEmpty()) entry.reason = reason;
    return entry;
}

inline const OrderItem& engineItem(const Order& order, const QString& id) {
    for (const OrderItem& line : order.orderItems) {
        if (line.orderProductLocalId == id) return line;
    }
    static const OrderItem kNone;
    return kNone;
}
