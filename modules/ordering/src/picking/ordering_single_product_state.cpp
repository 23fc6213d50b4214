#include "ordering/picking/ordering_single_product_state.h"

#include "data/entities/order/order_item.h"
#include "ordering/order/ordering_order_state.h"

const std::vector<double>& OrderingSingleProductState::quantitySteps() {
    static const std::vector<double> steps{3, 5, 7, 9, 15, 20, 30, 50};
    return steps;
}

const std::vector<double>& OrderingSingleProductState::defaultAmounts() {
    static const std::vector<double> amounts{500000, 200000, 100000, 50000, 20000,
                                             10000,  5000,   2000,   1000};
    return amounts;
}

OrderingSingleProductState OrderingSingleProductState::copyWith(Changes c) const {
    OrderingSingleProductState out = *this;
    if (c.isInit) out.isInit = *c.isInit;
    if (c.customer) out.customer = *c.customer;
    if (c.table) out.table = *c.table;
    if (c.products) out.products = std::move(*c.products);
    if (c.byUnit) out.byUnit = *c.byUnit;
    if (c.orderState) out.orderState = std::move(*c.orderState);
    if (c.currentUnit) out.currentUnit = *c.currentUnit;
    if (c.amount) out.amount = std::move(*c.amount);
    out.rebuildProducts = c.rebuildProducts;
    out.rebuildBody = c.rebuildBody;
    out.rebuildActionBar = c.rebuildActionBar;
    return out;
}

double OrderingSingleProductState::getTotalQuantity() const {
    if (!orderState.data) return 0;
    double total = 0;
    for (const OrderItem& line : order().orderItems) {
        if (OrderingLines::isChild(line) || OrderingLines::isRemoved(line)) continue;
        total += line.number;
    }
    return total;
}

double OrderingSingleProductState::getTotalAmount() const {
    if (!orderState.data) return 0;
    const Order& o = order();
    return o.partnerDiscountCreateDebtFlg.value_or(0) == 0 ? o.grandTotal - o.partnerDiscount
                                                           : o.grandTotal;
}

bool operator==(const OrderingSingleProductState& a, const OrderingSingleProductState& b) {
    const auto unitKey = [](const std::optional<UnitProduct>& u) {
        return u ? std::optional(std::pair(u->unitId, u->productId)) : std::nullopt;
    };
    const auto tableKey = [](const std::optional<Table>& t) {
        return t ? std::optional(t->tableId) : std::nullopt;
    };
    const auto productIds = [](const std::vector<Product>& list) {
        std::vector<std::optional<std::int64_t>> ids;
        for (const Product& p : list) ids.push_back(p.productId);
        return ids;
    };
    return a.isInit == b.isInit && a.customer == b.customer &&
           tableKey(a.table) == tableKey(b.table) && productIds(a.products) == productIds(b.products) &&
           a.rebuildProducts == b.rebuildProducts && a.byUnit == b.byUnit &&
           a.orderState == b.orderState && unitKey(a.currentUnit) == unitKey(b.currentUnit) &&
           a.rebuildBody == b.rebuildBody;
}
