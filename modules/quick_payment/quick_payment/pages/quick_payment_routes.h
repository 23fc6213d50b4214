#pragma once

#include <optional>

#include "initializer/route_description.h"

// The quick-payment screen's route (no arguments).
class QuickPaymentRoutes {
public:
    static constexpr const char* kQuickPayment = "/quick_payment";

    static std::optional<RouteSpec> generate(const RouteSettings& settings);
};
