#pragma once

#include <optional>

#include "initializer/route_description.h"

// The sign-in module's route: "/login" gives the sign-in page with its LoginPageArgs (none
// counts as all defaults). The cashier selection joins when its page lands.
class LoginRoutes {
public:
    static std::optional<RouteSpec> generate(const RouteSettings& settings);
    static constexpr const char* kLogin = "/login";
};
