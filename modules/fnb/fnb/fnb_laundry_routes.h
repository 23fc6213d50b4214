#pragma once

#include <optional>

#include "initializer/route_description.h"

struct LaundryPageActions;
class QWidget;

// The laundry board ("/order_list", no arguments). Built here because it opens pages of later
// modules: the checkout, the order record and the order screens.
class FnbLaundryRoutes {
public:
    static std::optional<RouteSpec> generate(const RouteSettings& settings);
    static LaundryPageActions standardActions();

    static constexpr const char* kOrderList = "/order_list";
};
