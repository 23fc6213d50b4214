#pragma once

#include <QObject>

#include <functional>
#include <optional>
#include <vector>

#include "ordering/order/ordering_order_state.h"
#include "ordering/product/ordering_product_state.h"

class OrderingOrderBloc;
class OrderingProductBloc;
class OrderingStockCubit;

// Keeps an order screen's machines in step without their calling each other. Each listener
// compares the watched machine's previous and new state and, when its condition holds, adds
// events to another machine. They are pure decisions over two states (so a table of cases can
// check them) plus one `install` that runs them on the machines' state changes.
namespace SharedBlocListeners {

// The product machine asks for its tab's products again.
bool reloadProducts(const OrderingProductState& next);
// The customer changed (two missing customers are equal): the grid's price list for the new
// customer's group.
std::optional<std::optional<std::int64_t>> changeCustomer(const OrderingOrderState& previous,
                                                          const OrderingOrderState& next);
// The order's time-window promotions changed after start-up: the grid re-arms their timers.
std::optional<std::vector<Promotion>> scheduleSpcbPromotions(const OrderingOrderState& previous,
                                                             const OrderingOrderState& next);
// The applied promotions changed after start-up: whether an exclusive promotion (not a
// time-window one, concurrent use not allowed) now turns the grid's time-window prices off.
std::optional<bool> updateSpcbDisabled(const OrderingOrderState& previous,
                                       const OrderingOrderState& next);
// The shown products changed: the products (and their option and combo items) to watch.
std::optional<std::vector<std::int64_t>> observeStock(const OrderingProductState& previous,
                                                      const OrderingProductState& next);
// The order changed (any change, a note included).
bool orderChange(const OrderingOrderState& previous, const OrderingOrderState& next);

struct Options {
    bool reloadProducts = true;
    // Told every changed order (the customer display).
    std::function<void(const Order&)> onOrderChange;
};

// Runs the listeners, in their fixed order, for as long as `owner` lives.
void install(QObject* owner, OrderingOrderBloc* order, OrderingProductBloc* products,
             OrderingStockCubit* stock, Options options = {});

}  // namespace SharedBlocListeners
