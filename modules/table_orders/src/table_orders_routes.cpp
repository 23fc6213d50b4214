#include "table_orders/table_orders_routes.h"

#include "table_orders/order_serving_table_orders_page.h"
#include "table_orders/table_orders_page.h"

std::optional<RouteSpec> TableOrdersRoutes::generate(const RouteSettings& settings) {
    if (settings.name == QLatin1String(kTableOrders)) {
        return RouteSpec{settings, [](const RouteSettings&) -> QWidget* {
                             return new TableOrdersPage(TableOrdersPage::Fields{});
                         }};
    }
    if (settings.name == QLatin1String(kOrderServingTableOrders)) {
        return RouteSpec{settings, [](const RouteSettings&) -> QWidget* {
                             return new OrderServingTableOrdersPage(OrderServingTableOrdersPage::Fields{});
                         }};
    }
    return std::nullopt;
}
