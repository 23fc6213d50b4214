#pragma once

#include <optional>

#include "initializer/route_description.h"

// The preset pages. The list and the form need their arguments.
class ListDiscountSurchargeRoutes {
public:
    static std::optional<RouteSpec> generate(const RouteSettings& settings);

    static constexpr const char* kList = "/list_discount_surcharge_page";
    static constexpr const char* kAdd = "/add_discount_surcharge_page";
    static constexpr const char* kManage = "/manage_discount_surcharge_page";
};
