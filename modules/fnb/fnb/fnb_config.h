#pragma once

#include <QString>

#include <optional>
#include <vector>

#include "fnb/composite_router.h"

class QObject;
namespace QCoro {
template <typename T>
class Task;
}

// What is particular to the food-and-beverage edition: the start-up hooks, the back-to-login
// action, the route lists. Hooks of subsystems that are not built yet (push messages, drafts,
// updates) join here as they land.
class FnbConfig {
public:
    virtual ~FnbConfig() = default;

    // Before the module initialisation.
    virtual QCoro::Task<void> onPreInit();
    // After it and the telemetry start.
    virtual QCoro::Task<void> onPostInit();

    // Back to "/login" on the context's navigator, removing every route below: without a
    // signed-in device code as signed in without device, never with the introduction.
    static QCoro::Task<void> backToLogin(QObject* context);

    // The module generators in the edition's order: CommonRoutes, SplashRoutes, LoginDeviceRoutes,
    // LoginRoutes, RegisterRoutes, OrderingRoutes, … ScaleConnectorRoutes (sixty-six in all); a
    // module that lands appends its generator in its place.
    virtual std::vector<ModuleRouter> moduleRouters() const;
    // The edition's own routes ("/home_page", "/fnb_home_page", "/fnb-home-config"), asked first;
    // each joins as its page lands.
    virtual ModuleRouter appRoutes() const;
    static std::optional<RouteSpec> generateAppRoute(const RouteSettings& settings);

    CompositeRouter buildRouter() const;
};
