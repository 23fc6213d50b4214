#pragma once

#include <optional>

#include "initializer/route_description.h"

// The table map's routes: the map alone and the map hosted beside the serving board.
class TableOrdersRoutes {
public:
    static std::optional<RouteSpec> generate(const RouteSettings& settings);

    static constexpr const char* kTableOrders = "/sales/table_orders";
    static constexpr const char* kOrderServingTableOrders = "/sales/order_serving_table_orders";
};
