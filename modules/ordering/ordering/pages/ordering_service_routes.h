#pragma once

#include <optional>

#include "initializer/route_description.h"

// The pages for lines billed by the hour. A route opened without its argument class is refused
// with a log line; other names yield none so the router asks the next module.
class OrderingServiceRoutes {
public:
    static std::optional<RouteSpec> generate(const RouteSettings& settings);

    static constexpr const char* kHourlyProductManagement =
        "/ordering/hourly_product_management";  // HourlyProductManagementPageArgs
};
