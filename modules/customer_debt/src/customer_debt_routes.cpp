#include "customer_debt/customer_debt_routes.h"

#include <stdexcept>

#include "customer_debt/pay_debt_page.h"

std::optional<RouteSpec> CustomerDebtRoutes::generate(const RouteSettings& settings) {
    if (settings.name == QLatin1String(kPayDebt)) {
        return RouteSpec{settings,
                         [](const RouteSettings& route) -> QWidget* {
                             // Paying without knowing who pays and how much is a caller's mistake.
                             if (!route.arguments.canConvert<PayDebtArgs>()) {
                                 throw std::invalid_argument("Route /pay_debt_page needs PayDebtArgs");
                             }
                             return new PayDebtPage(route.arguments.value<PayDebtArgs>());
                         },
                         false};
    }
    return std::nullopt;
}
