#include "ordering/product/product_counter.h"

#include <algorithm>

#include "data/entities/catalogue/product_option_item.h"
#include "data/entities/order/order_item.h"

void ProductCounter::addOrderItem(const OrderItem& line) {
    addValues(map_, countProductOfOrderItem(line, 1));
    notify();
}

void ProductCounter::deleteOrderItem(const OrderItem& line) {
    addValues(map_, countProductOfOrderItem(line, -1));
    notify();
}

void ProductCounter::updateOrderItem(const OrderItem& newLine, const OrderItem& oldLine) {
    deleteOrderItem(oldLine);
    addOrderItem(newLine);
    notify();
}

void ProductCounter::clear() {
    map_.clear();
    notify();
}

void ProductCounter::setMap(const Map& map) {
    map_ = map;
    notify();
}

int ProductCounter::addListener(Listener listener) {
    listeners_.emplace_back(++nextListenerId_, std::move(listener));
    return nextListenerId_;
}

void ProductCounter::removeListener(int id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

void ProductCounter::notify() {
    // A listener may remove itself or others (a page closing on a change): go by ids over a
    // snapshot and skip the ones gone meanwhile.
    std::vector<int> ids;
    ids.reserve(listeners_.size());
    for (const auto& entry : listeners_) ids.push_back(entry.first);
    for (int id : ids) {
        auto it = std::find_if(listeners_.begin(), listeners_.end(),
                               [id](const auto& entry) { return entry.first == id; });
        if (it == listeners_.end()) continue;
        Listener listener = it->second;
        listener(map_);
    }
}

ProductCounter::Map ProductCounter::countProductOfOrderItem(const OrderItem& line, double factor) {
    Map out;
    const double quantity = line.number * factor;
    const double exchange = line.primaryUnitConvert.value_or(1);
    const bool parentLine = line.productType == 5 || !line.comboChild.empty();
    if (!parentLine && line.productId != 0) out[line.productId] += quantity * exchange;
    for (const ProductOptionItem& option : line.options.items()) {
        if (option.productId == 0) continue;
        out[option.productId] += quantity * option.quantity * option.unitExchange.value_or(1);
    }
    for (const OrderItem& child : line.comboChild) addValues(out, countProductOfOrderItem(child, factor));
    return out;
}

void ProductCounter::addValues(Map& into, const Map& other) {
    for (const auto& [id, value] : other) into[id] += value;
}
