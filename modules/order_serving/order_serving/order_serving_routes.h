#pragma once

#include <optional>

#include "initializer/route_description.h"

// The serving board's own route; the table map's combined page embeds the same page.
class OrderServingRoutes {
public:
    static std::optional<RouteSpec> generate(const RouteSettings& settings);

    static constexpr const char* kOrderServing = "/sales/order_serving";
};
