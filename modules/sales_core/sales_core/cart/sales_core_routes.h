#pragma once

#include <optional>

#include "initializer/route_description.h"

// The cart module's pages that other screens open by name. Each route needs its arguments
// object of the page's own type; without it the name is not answered.
class SalesCoreRoutes {
public:
    static std::optional<RouteSpec> generate(const RouteSettings& settings);

    static constexpr const char* kEditOrderDischarge = "/sales_core/edit_order_discharge";
    static constexpr const char* kSelectPromotion = "/sales/ordering/select_promotion";
    static constexpr const char* kSelectFreeGift = "/sales/ordering/select_free_gift";
    static constexpr const char* kPointVoucher = "/sales/point_voucher";
};
