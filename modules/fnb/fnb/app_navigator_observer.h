#pragma once

#include <QString>

#include <functional>

#include "common/controls/navigation/navigator.h"

// Tells the developer console of every navigation: the action ("push", "pop", "remove",
// "replace") and the two routes involved (the route below and the route concerned; for a replace
// the old and the new route). The console installs its
// sink when it lands; until then the lines go to the debug log.
class AppNavigatorObserver : public NavigatorObserver {
public:
    using Sink =
        std::function<void(const QString& action, const QString& below, const QString& concerned)>;
    static void setSink(Sink sink);

    void didPush(Route* route, Route* previousRoute) override;
    void didPop(Route* route, Route* previousRoute) override;
    void didRemove(Route* route, Route* previousRoute) override;
    void didReplace(Route* newRoute, Route* oldRoute) override;

private:
    static void tell(const char* action, Route* below, Route* concerned);
};
