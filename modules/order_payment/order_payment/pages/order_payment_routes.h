#pragma once

#include <optional>

#include "initializer/route_description.h"

// The checkout module's route table.
class OrderPaymentRoutes {
public:
    // Arguments: OrderPaymentPageArgs ("order_payment/pages/order_payment_page_args.h").
    static constexpr const char* kOrderPayment = "/sales/order_payment";

    static std::optional<RouteSpec> generate(const RouteSettings& settings);
};
