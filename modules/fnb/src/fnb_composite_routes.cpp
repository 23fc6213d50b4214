#include "fnb/fnb_composite_routes.h"

#include <stdexcept>

#include "composite/date_filter/date_filter_page.h"

std::optional<RouteSpec> FnbCompositeRoutes::generate(const RouteSettings& settings) {
    if (settings.name == QLatin1String(DateFilterPage::kRouteName)) {
        return RouteSpec{settings,
                         [](const RouteSettings& route) -> QWidget* {
                             if (!route.arguments.canConvert<DateFilterPageArgs>()) {
                                 throw std::invalid_argument("Route /date_filter needs DateFilterPageArgs");
                             }
                             return new DateFilterPage(route.arguments.value<DateFilterPageArgs>());
                         },
                         false};
    }
    return std::nullopt;
}
