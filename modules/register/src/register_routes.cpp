#include "register/register_routes.h"

#include "register/register_page.h"

std::optional<RouteSpec> RegisterRoutes::generate(const RouteSettings& settings) {
    if (settings.name != QLatin1String(kRegister)) return std::nullopt;
    return RouteSpec{settings, [](const RouteSettings&) { return new RegisterPage(); }, false};
}
