#pragma once

#include <optional>

#include "initializer/route_description.h"

// The splash module's one route: "/" gives the splash page.
class SplashRoutes {
public:
    static std::optional<RouteSpec> generate(const RouteSettings& settings);
    static constexpr const char* kSplash = "/";
};
