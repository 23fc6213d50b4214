#include "manage_order_status/manage_order_status_routes.h"

#include <QVariant>

#include "common/services/log_utils.h"
#include "manage_order_status/order_status_pages.h"

std::optional<RouteSpec> ManageOrderStatusRoutes::generate(const RouteSettings& settings) {
    if (settings.name == QLatin1String(kList)) {
        return RouteSpec{settings,
                         [](const RouteSettings&) -> QWidget* {
                             return new OrderStatusPage(OrderStatusEnvironment::standard(),
                                                        OrderStatusNavigation::standard());
                         },
                         false};
    }
    if (settings.name == QLatin1String(kAdd)) {
        if (!settings.arguments.canConvert<AddOrderStatusArgs>()) {
            LogUtils::error(QStringLiteral("%1 needs AddOrderStatusArgs").arg(settings.name), {},
                            LogOptions{.show = false});
            return std::nullopt;
        }
        return RouteSpec{settings,
                         [](const RouteSettings& s) -> QWidget* {
                             return new AddOrderStatusMobile(s.arguments.value<AddOrderStatusArgs>(),
                                                             OrderStatusEnvironment::standard(),
                                                             OrderStatusNavigation::standard());
                         },
                         false};
    }
    return std::nullopt;
}
