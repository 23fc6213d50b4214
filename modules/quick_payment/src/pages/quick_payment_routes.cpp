#include "quick_payment/pages/quick_payment_routes.h"

#include "quick_payment/pages/quick_payment_page.h"

std::optional<RouteSpec> QuickPaymentRoutes::generate(const RouteSettings& settings) {
    if (settings.name != QLatin1String(kQuickPayment)) return std::nullopt;
    return RouteSpec{settings, [](const RouteSettings&) -> QWidget* { return new QuickPaymentPage(); },
                     false};
}
