#include "order_payment/pages/order_payment_routes.h"

#include "order_payment/pages/order_payment_page.h"

std::optional<RouteSpec> OrderPaymentRoutes::generate(const RouteSettings& settings) {
    if (settings.name != QLatin1String(kOrderPayment)) return std::nullopt;
    // Any other argument type is a caller's mistake: the route is not built.
    if (!settings.arguments.canConvert<OrderPaymentPageArgs>()) return std::nullopt;
    return RouteSpec{settings,
                     [](const RouteSettings& route) -> QWidget* {
                         return new OrderPaymentPage(route.arguments.value<OrderPaymentPageArgs>());
                     },
                     false};
}
