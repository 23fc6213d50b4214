#include "login_device/login_device_routes.h"

#include "login_device/login_device_args.h"
#include "login_device/login_device_page.h"
#include "login_device/login_history_page.h"
#include "login_device/select_cashier_page.h"

std::optional<RouteSpec> LoginDeviceRoutes::generate(const RouteSettings& settings) {
    if (settings.name == QLatin1String(kLoginDevice)) {
        return RouteSpec{settings,
                         [](const RouteSettings& s) {
                             const auto args = s.arguments.value<LoginDeviceArgs>();
                             return new LoginDevicePage(args.deviceCode);
                         },
                         false};
    }
    if (settings.name == QLatin1String(kLoginHistory)) {
        return RouteSpec{settings, [](const RouteSettings&) { return new LoginHistoryPage(); }, false};
    }
    return std::nullopt;
}

std::optional<RouteSpec> SelectCashierRoutes::generate(const RouteSettings& settings) {
    if (settings.name != QLatin1String(kSelectCashier)) return std::nullopt;
    return RouteSpec{settings,
                     [](const RouteSettings& s) {
                         const SelectCashierPageArgs args =
                             s.arguments.canConvert<SelectCashierPageArgs>()
                                 ? s.arguments.value<SelectCashierPageArgs>()
                                 : SelectCashierPageArgs{};
                         return new SelectCashierPage(args);
                     },
                     false};
}
