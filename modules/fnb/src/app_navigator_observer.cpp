#include "fnb/app_navigator_observer.h"

#include "common/services/log_utils.h"

namespace {

AppNavigatorObserver::Sink& navigatorObserverSink() {
    static AppNavigatorObserver::Sink sink;
    return sink;
}

QString navigatorObserverRouteName(Route* route) {
    if (!route) return QStringLiteral("null");
    const QString name = route->settings().name;
    return name.isEmpty() ? QStringLiteral("(unnamed)") : name;
}

}  // namespace

void AppNavigatorObserver::setSink(Sink sink) {
    navigatorObserverSink() = std::move(sink);
}

void AppNavigatorObserver::tell(const char* action, Route* below, Route* concerned) {
    const QString belowName = navigatorObserverRouteName(below);
    const QString concernedName = navigatorObserverRouteName(concerned);
    try {
        if (navigatorObserverSink()) {
            navigatorObserverSink()(QString::fromLatin1(action), belowName, concernedName);
        } else {
            Log::d(
                QStringLiteral("%1 %2 -> %3").arg(QLatin1String(action), belowName, concernedName),
                QStringLiteral("navigation"));
        }
    } catch (...) {
        // The console's log never stops a navigation.
    }
}

void AppNavigatorObserver::didPush(Route* route, Route* previousRoute) {
    tell("push", previousRoute, route);
}

void AppNavigatorObserver::didPop(Route* route, Route* previousRoute) {
    tell("pop", previousRoute, route);
}

void AppNavigatorObserver::didRemove(Route* route, Route* previousRoute) {
    tell("remove", previousRoute, route);
}

void AppNavigatorObserver::didReplace(Route* newRoute, Route* oldRoute) {
    tell("replace", oldRoute, newRoute);
}
