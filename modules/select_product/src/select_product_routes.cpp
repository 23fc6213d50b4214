#include "select_product/select_product_routes.h"

#include "select_product/config_product_page.h"

std::optional<RouteSpec> SelectProductRoutes::generate(const RouteSettings& settings) {
    if (settings.name == QLatin1String(kConfig)) {
        return RouteSpec{settings,
                         [](const RouteSettings& route) -> QWidget* {
                             return new ConfigProductPage(
                                 route.arguments.value<ConfigProductPageArgs>());
                         },
                         false};
    }
    return std::nullopt;
}
