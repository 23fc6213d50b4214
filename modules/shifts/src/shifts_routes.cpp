#include "shifts/shifts_routes.h"

#include "shifts/close_shift_page.h"
#include "shifts/history_shift_page.h"
#include "shifts/open_shift_page.h"
#include "shifts/reason_setting_page.h"
#include "shifts/select_shift_inventory_page.h"
#include "shifts/shift_detail_page.h"
#include "shifts/shift_orders_page.h"
#include "shifts/shift_page_args.h"
#include "shifts/shift_setting_page.h"

namespace {

// A page whose argument of type A is required.
template <class A, class Page>
std::optional<RouteSpec> shiftRouteWith(const RouteSettings& settings) {
    if (!settings.arguments.canConvert<A>()) return std::nullopt;
    return RouteSpec{settings,
                     [](const RouteSettings& route) -> QWidget* {
                         return new Page(route.arguments.value<A>());
                     },
                     false};
}

// A page whose argument of type A may be left out (but not replaced by another type).
template <class A, class Page>
std::optional<RouteSpec> shiftRouteOptional(const RouteSettings& settings) {
    if (settings.arguments.isValid() && !settings.arguments.canConvert<A>()) return std::nullopt;
    return RouteSpec{settings,
                     [](const RouteSettings& route) -> QWidget* {
                         return new Page(route.arguments.value<A>());
                     },
                     false};
}

// A page that takes no argument.
template <class Page>
std::optional<RouteSpec> shiftRouteBare(const RouteSettings& settings) {
    return RouteSpec{settings, [](const RouteSettings&) -> QWidget* { return new Page(); }, false};
}

}  // namespace

std::optional<RouteSpec> ShiftsRoutes::generate(const RouteSettings& settings) {
    if (settings.name == QLatin1String(kOpenShift)) {
        return shiftRouteOptional<OpenShiftPageArgs, OpenShiftPage>(settings);
    }
    if (settings.name == QLatin1String(kCloseShift)) {
        return shiftRouteOptional<CloseShiftPageArgs, CloseShiftPage>(settings);
    }
    if (settings.name == QLatin1String(kShiftOrders)) {
        return shiftRouteWith<ShiftOrdersPageArgs, ShiftOrdersPage>(settings);
    }
    if (settings.name == QLatin1String(kHistoryShifts)) return shiftRouteBare<HistoryShiftPage>(settings);
    if (settings.name == QLatin1String(kShiftDetail)) {
        return shiftRouteWith<ShiftDetailPageArgs, ShiftDetailPage>(settings);
    }
    return std::nullopt;
}

std::optional<RouteSpec> ShiftSettingRoutes::generate(const RouteSettings& settings) {
    if (settings.name == QLatin1String(kReasonSetting)) {
        return shiftRouteWith<ReasonSettingArgs, ReasonSettingPage>(settings);
    }
    if (settings.name == QLatin1String(kShiftSetting)) return shiftRouteBare<ShiftSettingPage>(settings);
    if (settings.name == QLatin1String(kSelectShiftInventory)) {
        return shiftRouteWith<SelectShiftInventoryArgs, SelectShiftInventoryPage>(settings);
    }
    return std::nullopt;
}
