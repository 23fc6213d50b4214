#include "common/controls/navigation/app_link_navigation.h"

#include "common/services/log_utils.h"

#include <QCoro/QCoroTask>

AppLinkHelper::Handler AppLinkNavigation::handler(NavigatorKey navigatorKey, Resolve resolve,
                                                  ShouldBlock shouldBlock) {
    return [navigatorKey, resolve, shouldBlock](const QUrl& link) {
        try {
            const std::optional<RouteSettings> route = resolve ? resolve(link) : std::nullopt;
            if (!route) return;
            Navigator* nav = navigatorKey ? navigatorKey() : nullptr;
            if (!nav) return;
            if (shouldBlock && shouldBlock(nav, *route)) return;
            nav->openNamed(route->name, route->arguments);
        } catch (...) {
            LogUtils::error(std::current_exception());
        }
    };
}

QCoro::Task<void> AppLinkNavigation::initializeWithNavigator(AppLinkHelper& helper,
                                                             NavigatorKey navigatorKey,
                                                             Resolve resolve,
                                                             ShouldBlock shouldBlock) {
    co_await helper.initialize(
        handler(std::move(navigatorKey), std::move(resolve), std::move(shouldBlock)));
}
