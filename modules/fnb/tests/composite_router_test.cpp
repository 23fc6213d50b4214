#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>

#include "common/controls/buttons/c_button.h"
#include "common/controls/navigation/navigator.h"
#include "fnb/app_navigator_observer.h"
#include "fnb/composite_router.h"
#include "fnb/fnb_config.h"
#include "fnb/route_not_found_page.h"

namespace {

// A generator answering exactly `names` with a page labelled by the generator's name.
ModuleRouter fakeRouter(const QString& generator, QStringList names) {
    return {generator,
            [generator, names](const RouteSettings& s) -> std::optional<RouteSpec> {
                if (!names.contains(s.name)) return std::nullopt;
                return RouteSpec{
                    s, [generator](const RouteSettings&) { return new QLabel(generator); }, false};
            },
            names};
}

TEST(CompositeRouterTest, AppRoutesFirstThenModulesInOrderElseNotFound) {
    CompositeRouter router({fakeRouter("A", {"/a", "/shared"}), fakeRouter("B", {"/b", "/shared"})},
                           fakeRouter("App", {"/home_page"}));
    const struct {
        const char* name;
        const char* answeredBy;
    } cases[] = {
        {"/home_page", "App"}, {"/a", "A"},      {"/b", "B"},
        {"/shared", "A"},      {"/unknown", ""}, {"/A", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RouteSettings settings{c.name, QVariant(42)};
        const CompositeRouter::Resolution r = router.resolve(settings);
        EXPECT_EQ(r.answeredBy, c.answeredBy);
        // The settings reach the page's builder unchanged.
        EXPECT_EQ(r.desc.settings.name, settings.name);
        EXPECT_EQ(r.desc.settings.arguments, settings.arguments);
        EXPECT_FALSE(r.desc.fullscreenDialog);
        std::unique_ptr<QWidget> page(router(settings));
        if (QString(c.answeredBy).isEmpty()) {
            EXPECT_NE(qobject_cast<RouteNotFoundPage*>(page.get()), nullptr);
        } else {
            EXPECT_EQ(qobject_cast<QLabel*>(page.get())->text(), c.answeredBy);
        }
    }
}

TEST(CompositeRouterTest, FindsNamesAnsweredTwice) {
    CompositeRouter router({fakeRouter("A", {"/a", "/shared"}), fakeRouter("B", {"/b", "/shared"}),
                            fakeRouter("C", {"/home_page"})},
                           fakeRouter("App", {"/home_page"}));
    const std::vector<CompositeRouter::Duplicate> expected{{"/home_page", {"App", "C"}},
                                                           {"/shared", {"A", "B"}}};
    EXPECT_EQ(router.findDuplicates(), expected);
    EXPECT_FALSE(router.checkNoDuplicates());

    // The edition's own table answers each name once; "/" is the splash page.
    const CompositeRouter edition = FnbConfig().buildRouter();
    EXPECT_TRUE(edition.findDuplicates().empty());
    EXPECT_EQ(edition.resolve({"/", {}}).answeredBy, "SplashRoutes");
    EXPECT_EQ(edition.resolve({"/login", {}}).answeredBy, "LoginRoutes");
    EXPECT_EQ(edition.resolve({"/register", {}}).answeredBy, "RegisterRoutes");
    EXPECT_EQ(edition.resolve({"/fnb_home_config", {}}).answeredBy, "");
}

TEST(CompositeRouterTest, GoBackOnTheNotFoundPageReturnsToThePreviousPage) {
    Navigator navigator;
    navigator.resize(800, 600);
    CompositeRouter router({fakeRouter("A", {"/a"})}, fakeRouter("App", {}));
    navigator.setRouteFactory([&router](const RouteSettings& s) { return router(s); });
    navigator.openNamed("/a");
    navigator.openNamed("/missing");
    ASSERT_EQ(navigator.depth(), 2);
    auto* page = qobject_cast<RouteNotFoundPage*>(navigator.currentRoute()->content());
    ASSERT_NE(page, nullptr);
    page->goBackButton()->tap();
    EXPECT_EQ(navigator.depth(), 1);
    EXPECT_EQ(navigator.currentRoute()->settings().name, "/a");
}

// The start-up opens a route that is not built yet in place of every page: "Go Back" then leads
// to the start ("/") instead of leaving the window on a page with no way out.
TEST(CompositeRouterTest, GoBackOnTheOnlyPageOpensTheStart) {
    Navigator navigator;
    navigator.resize(800, 600);
    CompositeRouter router({fakeRouter("Splash", {"/"})}, fakeRouter("App", {}));
    navigator.setRouteFactory([&router](const RouteSettings& s) { return router(s); });
    navigator.openNamed("/login");
    ASSERT_EQ(navigator.depth(), 1);
    auto* page = qobject_cast<RouteNotFoundPage*>(navigator.currentRoute()->content());
    ASSERT_NE(page, nullptr);
    page->goBackButton()->tap();
    QCoreApplication::processEvents();
    ASSERT_EQ(navigator.depth(), 1);
    EXPECT_EQ(navigator.currentRoute()->settings().name, "/");
}

// The console hears of each move once, a replace as a replace of the old route by the new one.
TEST(AppNavigatorObserverTest, TellsEachMoveWithTheRoutesInvolved) {
    QStringList lines;
    AppNavigatorObserver::setSink([&lines](const QString& action, const QString& a,
                                           const QString& b) { lines << action + " " + a + " " + b; });
    Navigator navigator;
    navigator.resize(800, 600);
    AppNavigatorObserver observer;
    navigator.addObserver(&observer);
    navigator.setRouteFactory([](const RouteSettings& s) { return new QLabel(s.name); });
    Route* splash = navigator.openNamed("/");
    navigator.replaceNamed(splash, "/login");
    navigator.openNamed("/settings");
    navigator.pop();
    Route* login = navigator.currentRoute();
    navigator.openNamed("/home_page");
    navigator.removeRoute(login);
    QCoreApplication::processEvents();
    EXPECT_EQ(lines, (QStringList{"push null /", "replace / /login", "push /login /settings",
                                  "pop /login /settings", "push /login /home_page",
                                  "remove /home_page /login"}));
    EXPECT_EQ(navigator.depth(), 1);
    navigator.removeObserver(&observer);
    AppNavigatorObserver::setSink({});
}

}  // namespace
