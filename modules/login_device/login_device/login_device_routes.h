#pragma once

#include <optional>

#include "initializer/route_description.h"

// "/login_device" (with LoginDeviceArgs or none) and "/login_history".
class LoginDeviceRoutes {
public:
    static std::optional<RouteSpec> generate(const RouteSettings& settings);
    static constexpr const char* kLoginDevice = "/login_device";
    static constexpr const char* kLoginHistory = "/login_history";
};

// "/select_cashier" (with SelectCashierPageArgs or none). It lives beside the device sign-in
// until the sign-in module's own routes take it over.
class SelectCashierRoutes {
public:
    static std::optional<RouteSpec> generate(const RouteSettings& settings);
    static constexpr const char* kSelectCashier = "/select_cashier";
};
