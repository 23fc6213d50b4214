#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

struct OrderItem;

// Per product, the stock quantity the open order takes: its lines, their options and combo parts,
// in base units. Each ordering screen keeps one, refilled by its order; listeners hear every
// change with the whole map.
class ProductCounter {
public:
    using Map = std::map<std::int64_t, double>;
    using Listener = std::function<void(const Map&)>;

    const Map& map() const { return map_; }

    void addOrderItem(const OrderItem& line);
    void deleteOrderItem(const OrderItem& line);
    // The old line out, the new one in, then one more notification.
    void updateOrderItem(const OrderItem& newLine, const OrderItem& oldLine);
    void clear();
    void setMap(const Map& map);

    // A listener stays until removed by its id; one removed while others are being told is not
    // called any more.
    int addListener(Listener listener);
    void removeListener(int id);

    // The stock a line takes, per product, times `factor` (1 or -1): its own product unless it
    // is a combo's parent line, its options and its combo parts, each times the line's quantity
    // and unit conversion. Empty when the line takes no stock.
    static Map countProductOfOrderItem(const OrderItem& line, double factor);
    // Each id's value becomes its own plus the other's (a missing value counts as 0); ids stay
    // at 0 or below.
    static void addValues(Map& into, const Map& other);

private:
    void notify();

    Map map_;
    std::vector<std::pair<int, Listener>> listeners_;
    int nextListenerId_ = 0;
};
