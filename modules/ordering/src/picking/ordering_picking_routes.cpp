#include "ordering/picking/ordering_picking_routes.h"

#include "ordering/picking/ordering_single_product_page.h"
#include "ordering/picking/product_picker_page.h"

std::optional<RouteSpec> OrderingPickingRoutes::generate(const RouteSettings& settings) {
    if (settings.name == QLatin1String(kSingleProduct)) {
        return RouteSpec{settings,
                         [](const RouteSettings&) -> QWidget* {
                             return new OrderingSingleProductPage();
                         },
                         false};
    }
    if (settings.name == QLatin1String(kProductPicker)) {
        return RouteSpec{settings,
                         [](const RouteSettings& route) -> QWidget* {
                             return new ProductPickerPage(
                                 route.arguments.value<ProductPickerPageArgs>());
                         },
                         false};
    }
    return std::nullopt;
}
