#include "dual_display/dual_display_routes.h"

#include "dual_display/dual_display_page.h"
#include "dual_display/dual_display_setting_page.h"

std::optional<RouteSpec> DualDisplayRoutes::generate(const RouteSettings& settings) {
    if (settings.name == QLatin1String(kSettingPage)) {
        return RouteSpec{settings, [](const RouteSettings&) { return new DualDisplaySettingPage(); }, false};
    }
    if (settings.name == QLatin1String(kDisplayPage)) {
        return RouteSpec{settings, [](const RouteSettings&) { return new DualDisplayPage(); }, false};
    }
    return std::nullopt;
}
