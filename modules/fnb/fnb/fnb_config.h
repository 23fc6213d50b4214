#pragma once

#include <QString>

#include <optional>
#include <vector>

#include "common/menu/component_item.h"
#include "common/menu/deep_link.h"
#include "common/menu/navbar_catalog.h"
#include "fnb/composite_router.h"

class DeepLinkResolver;
class QObject;
class QUrl;
class QWidget;
struct FnbHomeStart;
namespace QCoro {
template <typename T>
class Task;
}

// What is particular to the food-and-beverage edition: the start-up hooks, the back-to-login
// action, the route lists. Hooks of subsystems that are not built yet (push messages, drafts,
// updates) join here as they land.
class FnbConfig {
public:
    virtual ~FnbConfig();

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

    // The home components shown while the user has chosen none (without tables for laundry).
    static std::vector<Component> defaultComponents(bool laundry);
    std::vector<Component> defaultComponents() const;
    // The navigation bar's tabs in the edition's order (laundry shops have fewer).
    static std::vector<NavbarEnum> navbarList(bool laundry);
    std::vector<NavbarItem> navbarItems() const;
    // The tile that leads back to the edition's home page.
    ComponentItem moreComponent() const;
    // Signs this computer in as one of the shop's devices (choosing when there are several).
    static void onSelectDevice(QWidget* context);
    // Runs once when a home page starts; see FnbHomeStart for what it starts.
    virtual QCoro::Task<void> onHomePageInit(QWidget* context) const;
    // Installs the handler of the customer display's calls.
    static void setSecondaryEventHandler();
    // The push handlers with this edition's queued actions, and the push channel.
    static void startPushHandling();
    // The ordering screens' live stock over the background stock service.
    static void installStockFeed();

    // After a device sign-in: the shop's devices and their options, in the sync dialog without
    // a close button; the dialog closes itself when both succeeded.
    static QCoro::Task<void> syncDataAfterLoginDevice(QObject* context);

    // The app links this edition follows: the modules' resolvers (each joins as its module lands),
    // then the edition's own.
    DeepLinkResolver routeSettingsExtractor() const;
    // The edition's targets: the counter, the table orders, the daily report, the utilities, the
    // product list and the customer list, each with its home component; none for the others.
    static std::optional<DeepLinkNavigation> resolveFnbDeepLink(DeepLink link, const QUrl& uri);
    // A link to a component that needs a signed-in device is not followed while none is signed
    // in; the device selection starts instead (the home machine's check).
    static bool shouldBlockDeepLinkNavigation(QWidget* context, const DeepLinkNavigation& navigation);

    // The configuration whose router is in use (buildRouter sets it); the edition's routes and
    // the home page read it. A plain FnbConfig before any router was built.
    static const FnbConfig& active();
};
