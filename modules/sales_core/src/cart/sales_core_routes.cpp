#include "sales_core/cart/sales_core_routes.h"

#include "sales_core/cart/adjustment/edit_order_discharge_page.h"

std::optional<RouteSpec> SalesCoreRoutes::generate(const RouteSettings& settings) {
    if (settings.name == QLatin1String(kEditOrderDischarge)) {
        if (!settings.arguments.canConvert<EditOrderDischargeArgs>()) return std::nullopt;
        return RouteSpec{settings,
                         [](const RouteSettings& s) -> QWidget* {
                             return new EditOrderDischargePage(
                                 s.arguments.value<EditOrderDischargeArgs>());
                         },
                         false};
    }
    return std::nullopt;
}
