#include "select_product/select_product_routes.h"

#include "select_product/config_product_page.h"
#include "select_product/hourly/hourly_product_preview_page.h"
#include "select_product/multi/select_product_page.h"
#include "select_product/scan/scan_product_page.h"

std::optional<RouteSpec> SelectProductRoutes::generate(const RouteSettings& settings) {
    if (settings.name == QLatin1String(kConfig)) {
        return RouteSpec{settings,
                         [](const RouteSettings& route) -> QWidget* {
                             return new ConfigProductPage(
                                 route.arguments.value<ConfigProductPageArgs>());
                         },
                         false};
    }
    if (settings.name == QLatin1String(kSelectProduct)) {
        return RouteSpec{settings,
                         [](const RouteSettings& route) -> QWidget* {
                             return new SelectProductPage(
                                 route.arguments.value<SelectProductPageArgs>());
                         },
                         false};
    }
    if (settings.name == QLatin1String(kHourlyPreview)) {
        return RouteSpec{settings,
                         [](const RouteSettings& route) -> QWidget* {
                             return new HourlyProductPreviewPage(
                                 route.arguments.value<HourlyProductPreviewPageArgs>());
                         },
                         false};
    }
    if (settings.name == QLatin1String(kScan)) {
        return RouteSpec{settings,
                         [](const RouteSettings& route) -> QWidget* {
                             return new ScanProductPage(
                                 route.arguments.value<ScanProductPageArgs>());
                         },
                         false};
    }
    return std::nullopt;
}
