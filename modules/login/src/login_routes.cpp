#include "login/login_routes.h"

#include "initializer/start_up_route_args.h"
#include "login/login_page.h"

std::optional<RouteSpec> LoginRoutes::generate(const RouteSettings& settings) {
    if (settings.name != QLatin1String(kLogin)) return std::nullopt;
    return RouteSpec{settings,
                     [](const RouteSettings& route) {
                         std::optional<LoginPageArgs> args;
                         if (route.arguments.canConvert<LoginPageArgs>())
                             args = route.arguments.value<LoginPageArgs>();
                         return new LoginPage(args);
                     },
                     false};
}
