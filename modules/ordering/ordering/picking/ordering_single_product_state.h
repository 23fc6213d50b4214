#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "common/models/object_state.h"
#include "data/entities/catalogue/product.h"
#include "data/entities/order/order.h"
#include "data/entities/order/order_customer.h"
#include "data/entities/table/table.h"

// The single-product sale's state: one order of one product, sold by quantity or by an amount
// of money. The rebuild flags are true only in the copy that asks for the redraw.
struct OrderingSingleProductState {
    bool isInit = true;
    std::optional<OrderCustomer> customer;
    std::optional<Table> table;
    std::vector<Product> products;
    bool rebuildProducts = false;
    bool byUnit = false;
    ObjectState<Order> orderState;
    std::optional<UnitProduct> currentUnit;
    bool rebuildBody = false;
    std::vector<double> amount = defaultAmounts();
    bool rebuildActionBar = false;

    static const std::vector<double>& quantitySteps();
    static const std::vector<double>& defaultAmounts();

    const Order& order() const { return *orderState.data; }

    // What a copy changes; the wrapped ones can be set to none. Rebuild flags are false unless
    // given.
    struct Changes {
        std::optional<bool> isInit;
        std::optional<std::optional<OrderCustomer>> customer;
        std::optional<std::optional<Table>> table;
        std::optional<std::vector<Product>> products;
        std::optional<bool> byUnit;
        std::optional<ObjectState<Order>> orderState;
        std::optional<std::optional<UnitProduct>> currentUnit;
        std::optional<std::vector<double>> amount;
        bool rebuildProducts = false;
        bool rebuildBody = false;
        bool rebuildActionBar = false;
    };
    OrderingSingleProductState copyWith(Changes changes) const;

    // The main lines' quantities (no child line, nothing cancelled or moved away).
    double getTotalQuantity() const;
    // The grand total, less a partner discount that creates no debt.
    double getTotalAmount() const;

    friend bool operator==(const OrderingSingleProductState& a,
                           const OrderingSingleProductState& b);
};
