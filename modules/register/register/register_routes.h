#pragma once

#include <optional>

#include "initializer/route_description.h"

// The registration module's route: "/register" gives RegisterPage (no arguments).
class RegisterRoutes {
public:
    static std::optional<RouteSpec> generate(const RouteSettings& settings);
    static constexpr const char* kRegister = "/register";
};
