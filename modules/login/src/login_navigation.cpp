#include "login/login_navigation.h"

#include "common/controls/navigation/navigator.h"

Route* LoginNavigation::openAboveRoot(Navigator* navigator, const QString& name,
                                      const QVariant& arguments) {
    if (!navigator) return nullptr;
    Route* opened = navigator->openNamed(name, arguments);
    if (!opened) return nullptr;
    const std::vector<Route*> routes(navigator->routes());
    for (Route* route : routes) {
        if (route != opened && route->settings().name != QLatin1String("/"))
            navigator->removeRoute(route);
    }
    return opened;
}
