#include "shifts/shifts_routes.h"

#include "shifts/close_shift_page.h"
#include "shifts/open_shift_page.h"
#include "shifts/reason_setting_page.h"
#include "shifts/shift_page_args.h"

std::optional<RouteSpec> ShiftsRoutes::generate(const RouteSettings& settings) {
    const QVariant& arguments = settings.arguments;
    if (settings.name == QLatin1String(kOpenShift)) {
        // No argument is allowed (no callback); one of another type is a caller's mistake.
        if (arguments.isValid() && !arguments.canConvert<OpenShiftPageArgs>()) return std::nullopt;
        return RouteSpec{settings,
                         [](const RouteSettings& route) -> QWidget* {
                             return new OpenShiftPage(route.arguments.value<OpenShiftPageArgs>());
                         },
                         false};
    }
    if (settings.name == QLatin1String(kCloseShift)) {
        if (arguments.isValid() && !arguments.canConvert<CloseShiftPageArgs>()) return std::nullopt;
        return RouteSpec{settings,
                         [](const RouteSettings& route) -> QWidget* {
                             return new CloseShiftPage(route.arguments.value<CloseShiftPageArgs>());
                         },
                         false};
    }
    return std::nullopt;
}

std::optional<RouteSpec> ShiftSettingRoutes::generate(const RouteSettings& settings) {
    if (settings.name != QLatin1String(kReasonSetting)) return std::nullopt;
    if (!settings.arguments.canConvert<ReasonSettingArgs>()) return std::nullopt;
    return RouteSpec{settings,
                     [](const RouteSettings& route) -> QWidget* {
                         return new ReasonSettingPage(route.arguments.value<ReasonSettingArgs>());
                     },
                     false};
}
