#include "ordering/pages/ordering_service_routes.h"

#include <QVariant>

#include "common/services/log_utils.h"
#include "ordering/pages/hourly_product_management_page.h"

std::optional<RouteSpec> OrderingServiceRoutes::generate(const RouteSettings& settings) {
    if (settings.name != QLatin1String(kHourlyProductManagement)) return std::nullopt;
    if (!settings.arguments.canConvert<HourlyProductManagementPageArgs>()) {
        LogUtils::error(QStringLiteral("%1 needs HourlyProductManagementPageArgs").arg(settings.name),
                        {}, LogOptions{.show = false});
        return std::nullopt;
    }
    return RouteSpec{settings,
                     [](const RouteSettings& s) -> QWidget* {
                         return new HourlyProductManagementPage(
                             s.arguments.value<HourlyProductManagementPageArgs>(),
                             HourlyPageEnvironment::standard());
                     },
                     false};
}
