#pragma once

#include <optional>

#include "initializer/route_description.h"

// The customer module's routes. Names are matched exactly; each route with an argument record
// requires it. Routes whose pages this build does not have yet answer none, like unknown names.
class ManageCustomerRoutes {
public:
    static std::optional<RouteSpec> generate(const RouteSettings& settings);

    static constexpr const char* kListCustomerGroup = "/list_customer_group_page";
    static constexpr const char* kAddCustomerGroupMobile = "/add_customer_group_page/mobile";
    static constexpr const char* kCustomerDetailMobile = "/customer_detail_page/mobile";
    static constexpr const char* kAddCustomer = "/add_customer_page";         // AddCustomerArgs
    static constexpr const char* kListCustomer = "/list_customer_page";
    static constexpr const char* kSelectCustomer = "/select_customer";        // SelectCustomerArgs
};
