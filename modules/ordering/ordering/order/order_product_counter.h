#pragma once

#include <cstdint>
#include <functional>
#include <map>

struct OrderItem;

// The product grid's per-product quantity differences: what the lines added on the order screen
// take from each product, for the grid's badges and stock checks. The order machine keeps it in
// step with every line it adds, changes or removes.
class OrderProductCounter {
public:
    using Quantities = std::map<std::int64_t, double>;

    virtual ~OrderProductCounter() = default;

    // A line's stock quantities (its product, its options and its child lines) times `factor`.
    virtual void countOrderItem(const OrderItem& line, double factor);
    void addOrderItem(const OrderItem& line) { countOrderItem(line, 1); }
    void deleteOrderItem(const OrderItem& line) { countOrderItem(line, -1); }
    void updateOrderItem(const OrderItem& before, const OrderItem& after) {
        countOrderItem(before, -1);
        countOrderItem(after, 1);
    }
    void clear() { quantities_.clear(); }
    void notifyListeners() {
        if (onChanged) onChanged(quantities_);
    }

    const Quantities& values() const { return quantities_; }
    void setValues(Quantities values) { quantities_ = std::move(values); }

    std::function<void(const Quantities&)> onChanged;

private:
    Quantities quantities_;
};
