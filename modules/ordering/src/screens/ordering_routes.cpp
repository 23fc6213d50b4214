#include "ordering/screens/ordering_routes.h"

#include "common/services/log_utils.h"
#include "ordering/screens/at_counter_page.h"
#include "ordering/screens/ordering_order_detail_page.h"
#include "ordering/screens/ordering_page_args.h"
#include "ordering/screens/ordering_page_tablet.h"
#include "ordering/screens/ordering_select_product_page.h"
#include "ordering/side_pages/odr_select_table_page.h"
#include "ordering/side_pages/print_checking_bill_page.h"
#include "ordering/side_pages/return_order_items_page.h"
#include "ordering/side_pages/scan_qr_table_page.h"
#include "ordering/side_pages/split_order_page.h"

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

// A side page opened with its own argument class; the page takes the arguments by value.
template <typename Args, typename Page>
std::optional<RouteSpec> orderingSidePageRoute(const RouteSettings& settings) {
    if (!orderingRouteArgsFit<Args>(settings)) return std::nullopt;
    return RouteSpec{settings,
                     [](const RouteSettings& route) -> QWidget* {
                         return new Page(route.arguments.value<Args>());
                     },
                     false};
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
    if (settings.name == QLatin1String(kSelectProduct)) {
        // The home menu opens the counter sale without arguments, the table map with the
        // tablet screen's; both mean the same opening here.
        const QMetaType given = settings.arguments.metaType();
        if (settings.arguments.isValid() &&
            given != QMetaType::fromType<OrderingPageTabletArgs>() &&
            !orderingRouteArgsFit<OrderingSelectProductArgs>(settings))
            return std::nullopt;
        return RouteSpec{settings,
                         [](const RouteSettings& route) -> QWidget* {
                             const QVariant& value = route.arguments;
                             OrderingSelectProductArgs args;
                             if (value.metaType() == QMetaType::fromType<OrderingSelectProductArgs>())
                                 args = value.value<OrderingSelectProductArgs>();
                             else if (value.metaType() == QMetaType::fromType<OrderingPageTabletArgs>())
                                 args = OrderingSelectProductArgs::fromTablet(
                                     value.value<OrderingPageTabletArgs>());
                             return new OrderingSelectProductPage(std::move(args));
                         },
                         false};
    }
    if (settings.name == QLatin1String(kSplitOrder))
        return orderingSidePageRoute<SplitOrderPageArgs, SplitOrderPage>(settings);
    if (settings.name == QLatin1String(kReturnOrderItems))
        return orderingSidePageRoute<ReturnOrderItemsPageArgs, ReturnOrderItemsPage>(settings);
    if (settings.name == QLatin1String(kSelectTable))
        return orderingSidePageRoute<OdrSelectTableArgs, OdrSelectTablePage>(settings);
    if (settings.name == QLatin1String(kPrintCheckingBill))
        return orderingSidePageRoute<PrintCheckingBillPageArgs, PrintCheckingBillPage>(settings);
    if (settings.name == QLatin1String(kScanQrTable)) {
        if (!orderingRouteArgsFit<ScanQrTableArgs>(settings)) return std::nullopt;
        // The page answers through its route with a ScanQrTableResult.
        return RouteSpec{settings,
                         [](const RouteSettings&) -> QWidget* { return new ScanQrTablePage(); },
                         false};
    }
    if (settings.name == QLatin1String(kAtCounter)) {
        return RouteSpec{settings,
                         [](const RouteSettings&) -> QWidget* { return new AtCounterPage(); },
                         false};
    }
    return std::nullopt;
}
