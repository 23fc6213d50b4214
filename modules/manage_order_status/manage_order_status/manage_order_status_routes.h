#pragma once

#include <optional>

#include "initializer/route_description.h"

// The order status settings: the list (no arguments) and the full-screen editor, which needs its
// AddOrderStatusArgs. Any other name yields none, so the router asks the next module.
class ManageOrderStatusRoutes {
public:
    static std::optional<RouteSpec> generate(const RouteSettings& settings);

    static constexpr const char* kList = "/list_order_status";
    static constexpr const char* kAdd = "/add_order_status_page";
};
