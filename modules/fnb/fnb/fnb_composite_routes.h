#pragma once

#include <optional>

#include "initializer/route_description.h"

// The shared composite pages that are opened by name: the date filter ("/date_filter", with
// DateFilterPageArgs). Built here because the route types come after the composite module.
class FnbCompositeRoutes {
public:
    static std::optional<RouteSpec> generate(const RouteSettings& settings);
};
