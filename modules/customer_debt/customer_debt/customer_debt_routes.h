#pragma once

#include <optional>

#include "initializer/route_description.h"

// The debt module's routes. The debt list and detail pages are not in this build: their names
// answer none, like unknown names.
class CustomerDebtRoutes {
public:
    static std::optional<RouteSpec> generate(const RouteSettings& settings);

    static constexpr const char* kCustomerDebt = "/customer_debt";
    static constexpr const char* kCustomerDebtDetail = "/customer_debt_detail";
    static constexpr const char* kPayDebt = "/pay_debt_page";  // PayDebtArgs
};
