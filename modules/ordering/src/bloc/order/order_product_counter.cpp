#include "ordering/order/order_product_counter.h"

#include "data/entities/order/order_item.h"

void OrderProductCounter::countOrderItem(const OrderItem& line, double factor) {
    const double units = line.number * line.primaryUnitConvert.value_or(1) * factor;
    if (line.productId != 0) quantities_[line.productId] += units;
    for (const ProductOptionItem& option : line.options) {
        if (option.productId != 0)
            quantities_[option.productId] += option.quantity * line.number * factor;
    }
    for (const OrderItem& child : line.comboChild) countOrderItem(child, factor);
    // A product back at its saved quantity has no difference left to show.
    for (auto it = quantities_.begin(); it != quantities_.end();) {
        it = qFuzzyIsNull(it->second) ? quantities_.erase(it) : std::next(it);
    }
}
