#include "ordering/screens/ordering_routes.h"

#include "common/services/log_utils.h"
#include "ordering/screens/at_counter_page.h"
#include "ordering/screens/ordering_order_detail_page.h"
#include "ordering/screens/ordering_page_args.h"
#include "ordering/screens/ordering_page_tablet.h"

namespace {
// A route opened with another argument class is a caller's mistake: it is logged and opens
// nothing, instead of throwing through the navigator into the event loop.
template <typename Args>
bool orderingRouteArgsFit(const RouteSettings& settings) {
    if (settings.arguments.metaType() == QMetaType::fromType<Args>()) return true;
    LogOptions options;
    options.show = false;
    LogUtils::error(QStringLiteral("OrderingRoutes: %1 needs %2, was given %3")
                        .arg(settings.name, QString::fromLatin1(QMetaType::fromType<Args>().name()),
                             QString::fromLatin1(settings.arguments.typeName()
                                                     ? settings.arguments.typeName()
                                                     : "nothing")),
                    {}, options);
    return false;
}
}  // namespace

std::optional<RouteSpec> OrderingRoutes::generate(const RouteSettings& settings) {
    if (settings.name == QLatin1String(kTablet)) {
        if (!orderingRouteArgsFit<OrderingPageTabletArgs>(settings)) return std::nullopt;
        return RouteSpec{settings,
                         [](const RouteSettings& route) -> QWidget* {
                             return new OrderingPageTablet(
                                 route.arguments.value<OrderingPageTabletArgs>());
                         },
                         false};
    }
    if (settings.name == QLatin1String(kOrderDetail)) {
        if (!orderingRouteArgsFit<OrderingOrderDetailArgs>(settings)) return std::nullopt;
        return RouteSpec{settings,
                         [](const RouteSettings& route) -> QWidget* {
                             return new OrderingOrderDetailPage(
                                 route.arguments.value<OrderingOrderDetailArgs>());
                         },
                         false};
    }
    if (settings.name == QLatin1String(kAtCounter)) {
        return RouteSpec{settings,
                         [](const RouteSettings&) -> QWidget* { return new AtCounterPage(); },
                         false};
    }
    return std::nullopt;
}
