#include "order_serving/order_serving_routes.h"

#include "order_serving/order_serving_page.h"

std::optional<RouteSpec> OrderServingRoutes::generate(const RouteSettings& settings) {
    if (settings.name != QLatin1String(kOrderServing)) return std::nullopt;
    return RouteSpec{settings,
                     [](const RouteSettings&) -> QWidget* { return new OrderServingPage(); },
                     false};
}
