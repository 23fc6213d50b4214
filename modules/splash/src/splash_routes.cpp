#include "splash/splash_routes.h"

#include "splash/splash_page.h"

std::optional<RouteSpec> SplashRoutes::generate(const RouteSettings& settings) {
    if (settings.name != QLatin1String(kSplash)) return std::nullopt;
    return RouteSpec{settings, [](const RouteSettings&) { return new SplashPage(); }, false};
}
