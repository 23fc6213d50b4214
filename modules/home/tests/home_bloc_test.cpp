#include <gtest/gtest.h>

#include "home_test_support.h"
#include "home/banner_links.h"
#include "home/home_banner_carousel.h"

namespace {

using C = Component;

// The start of the home state: which components stay, where a tablet starts, whether orders are
// fetched.
TEST(HomeBlocInit, StartsAsTheUtilitiesRoleLayoutAndShopOptionSay) {
    struct Case {
        const char* name;
        QStringList utilities;
        std::optional<std::int64_t> role;
        bool tablet;
        bool device;
        std::int64_t salesScreen;
        std::vector<C> visible;
        std::vector<C> expectAll;
        std::vector<C> expectVisible;
        int expectPage;
        int expectFetches;
    };
    const std::vector<C> pool = {C::atTable,       C::atCounter, C::online,   C::prepaidCard,
                                 C::purchaseOrder, C::warehouse, C::taxDeclaration, C::report};
    const Case cases[] = {
        {"no utilities: their components go, tax goes for role 2", {}, 2, false, true, 0,
         {C::atCounter, C::online, C::taxDeclaration},
         {C::atTable, C::atCounter, C::report}, {C::atCounter}, 0, 1},
        {"warehouse on brings its dependents, role 1 keeps tax",
         {"warehouseManagement", "notAUtility"}, 1, false, true, 0, {C::warehouse, C::taxDeclaration},
         {C::atTable, C::atCounter, C::purchaseOrder, C::warehouse, C::taxDeclaration, C::report},
         {C::warehouse, C::taxDeclaration}, 0, 1},
        {"omni and prepaid on", {"omniChannelSales", "prepaidCard"}, std::nullopt, false, true, 0,
         {C::online}, {C::atTable, C::atCounter, C::online, C::prepaidCard, C::report},
         {C::online}, 0, 1},
        {"tablet without device starts at home", {},2, true, false, 0, {C::atTable},
         {C::atTable, C::atCounter, C::report}, {C::atTable}, -1, 0},
        {"tablet at tables starts at the first page and skips the fetch", {},2, true, true, 0,
         {C::atTable, C::atCounter}, {C::atTable, C::atCounter, C::report},
         {C::atTable, C::atCounter}, 0, 0},
        {"tablet at counter finds the counter", {},2, true, true, 1, {C::report, C::atCounter},
         {C::atTable, C::atCounter, C::report}, {C::report, C::atCounter}, 1, 1},
        {"tablet at counter without the counter starts at 0", {},2, true, true, 1, {C::report},
         {C::atTable, C::atCounter, C::report}, {C::report}, 0, 1},
        {"tablet at home", {},2, true, true, 2, {C::atTable},
         {C::atTable, C::atCounter, C::report}, {C::atTable}, -1, 0},
        {"phone starting at tables still fetches", {},2, false, true, 2, {C::atTable},
         {C::atTable, C::atCounter, C::report}, {C::atTable}, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HomeTestWorld world;
        world.utilities = c.utilities;
        world.role = c.role;
        world.tablet = c.tablet;
        world.hasDevice = c.device;
        world.displaySalesScreen = c.salesScreen;
        HomeBloc bloc(world.args(homeTestItems({pool.begin(), pool.end()}),
                                 homeTestItems({c.visible.begin(), c.visible.end()})),
                      world.environment());
        bloc.add(HomePageInit{});
        homeTestDrain();
        EXPECT_EQ(homeTestComponents(bloc.state().allComponents), c.expectAll);
        EXPECT_EQ(homeTestComponents(bloc.state().visibleComponents), c.expectVisible);
        EXPECT_EQ(bloc.state().currentPage, c.expectPage);
        EXPECT_EQ(world.fetches, c.expectFetches);
    }
}

TEST(HomeBloc, NeedLoginDeviceGatesOrderTakingComponentsOnly) {
    const QStringList gated = {"atTable", "atCounter", "online", "exchangeGift", "orderCycle",
                               "reservation", "quickPayment", "prepaidCard", "eInvoice",
                               "createTreatment"};
    for (bool hasDevice : {false, true}) {
        HomeTestWorld world;
        world.hasDevice = hasDevice;
        HomeBloc bloc(world.args({}, {}), world.environment());
        for (const QString& name : gated) {
            EXPECT_EQ(bloc.needLoginDevice(nullptr, name), !hasDevice) << name.toStdString();
        }
        EXPECT_FALSE(bloc.needLoginDevice(nullptr, QStringLiteral("report")));
        EXPECT_FALSE(bloc.needLoginDevice(nullptr, QStringLiteral("more")));
        EXPECT_EQ(world.deviceSelections, hasDevice ? 0 : int(gated.size()));
    }
}

TEST(HomeBloc, MenuChoiceNeedsADeviceBeforeItSwitchesPage) {
    HomeTestWorld world;
    world.hasDevice = false;
    HomeBloc bloc(world.args({}, homeTestItems({C::report, C::atTable})), world.environment());
    bloc.add(OnChangeComponentPage{nullptr, QStringLiteral("atTable")});
    homeTestDrain();
    EXPECT_EQ(bloc.state().currentPage, 0);
    EXPECT_EQ(world.deviceSelections, 1);
    EXPECT_TRUE(world.published.isEmpty());
    world.hasDevice = true;
    bloc.add(OnChangeComponentPage{nullptr, QStringLiteral("atTable")});
    bloc.add(OnChangeComponentPage{nullptr, QStringLiteral("more")});
    homeTestDrain();
    EXPECT_EQ(world.published, QStringList{QStringLiteral("atTable")});
    EXPECT_EQ(bloc.state().currentPage, -1);
}

TEST(HomeBloc, UtilitySwitchAddsToTheGridOnlyWhenChosenAndRemovesDependents) {
    HomeTestWorld world;
    world.savedNames = QStringList{QStringLiteral("reservation")};
    const auto source = homeTestItems(
        {C::report, C::reservation, C::purchaseOrder, C::warehouse, C::online});
    HomeBloc bloc(world.args(source, homeTestItems({C::report})), world.environment());
    bloc.add(OnChangeComponentFromUtility{C::reservation, false, {}});
    bloc.add(OnChangeComponentFromUtility{C::online, false, {}});
    bloc.add(OnChangeComponentFromUtility{C::reservation, true, {}});
    bloc.add(OnChangeComponentFromUtility{C::online, true, {}});
    bloc.add(OnChangeComponentFromUtility{C::report, true, {}});  // already there: no change
    homeTestDrain();
    EXPECT_EQ(homeTestComponents(bloc.state().allComponents),
              (std::vector<C>{C::report, C::purchaseOrder, C::warehouse, C::reservation, C::online}));
    EXPECT_EQ(homeTestComponents(bloc.state().visibleComponents),
              (std::vector<C>{C::report, C::reservation}));
    bloc.add(OnChangeComponentFromUtility{C::inventoryManagement, false,
                                          {C::purchaseOrder, C::warehouse}});
    bloc.add(OnChangeComponentFromUtility{C::reservation, false, {}});
    homeTestDrain();
    EXPECT_EQ(homeTestComponents(bloc.state().allComponents),
              (std::vector<C>{C::report, C::online}));
    EXPECT_EQ(homeTestComponents(bloc.state().visibleComponents), std::vector<C>{C::report});
}

BannerDto homeTestBanner(BannerType type, std::optional<QString> mobile, std::optional<QString> large,
                         std::optional<QString> content, QList<std::int64_t> places = {1}) {
    BannerDto b;
    b.type = type;
    b.visibility = BannerVisibility::visible;
    b.mobileImageUrl = std::move(mobile);
    b.largeImageUrl = std::move(large);
    b.description2 = std::move(content);
    b.displayLocation = std::move(places);
    return b;
}

TEST(HomeBloc, BannersNeedTheirPictureOrTextAndAFailureChangesNothing) {
    for (bool tablet : {false, true}) {
        HomeTestWorld world;
        world.tablet = tablet;
        world.banners = {homeTestBanner(BannerType::banner, "m.png", std::nullopt, {}),
                         homeTestBanner(BannerType::banner, std::nullopt, "l.png", {}),
                         homeTestBanner(BannerType::banner, "", "", {}),
                         homeTestBanner(BannerType::content, {}, {}, "<p>Hi</p>"),
                         homeTestBanner(BannerType::content, {}, {}, "")};
        HomeBloc bloc(world.args({}, {}), world.environment());
        bloc.add(OnGetBanners{});
        homeTestDrain();
        ASSERT_EQ(bloc.state().banners.size(), 2u) << tablet;
        EXPECT_EQ(bloc.state().banners[0], world.banners[tablet ? 1 : 0]);
        world.bannersFail = true;
        bloc.add(OnGetBanners{});
        homeTestDrain();
        EXPECT_EQ(bloc.state().banners.size(), 2u);
    }
}

TEST(HomeBanners, ClosingHidesThatPlaceAndTypeOnly) {
    HomeState state;
    state.banners = {homeTestBanner(BannerType::banner, "m", "l", {}, {1, 2}),
                     homeTestBanner(BannerType::content, {}, {}, "x", {1}),
                     homeTestBanner(BannerType::banner, "m", "l", {}, {2})};
    state.banners[2].visibility = BannerVisibility::hidden;
    EXPECT_EQ(HomeState::bannerDismissKey(BannerType::content, BannerPlacement::feature),
              QStringLiteral("2:2"));
    struct Case {
        BannerPlacement placement;
        BannerType type;
        std::size_t before;
        std::size_t afterClosingHomeBanners;
    };
    const Case cases[] = {{BannerPlacement::home, BannerType::banner, 1, 0},
                          {BannerPlacement::home, BannerType::content, 1, 1},
                          {BannerPlacement::feature, BannerType::banner, 1, 1}};
    HomeState closed = state;
    closed.dismissedBannerKeys.insert(
        HomeState::bannerDismissKey(BannerType::banner, BannerPlacement::home));
    for (const Case& c : cases) {
        EXPECT_EQ(HomeBannerCarousel::bannersFor(state, c.placement, c.type).size(), c.before);
        EXPECT_EQ(HomeBannerCarousel::bannersFor(closed, c.placement, c.type).size(),
                  c.afterClosingHomeBanners);
    }
    EXPECT_EQ(HomeBannerCarousel::effectiveType(BannerPlacement::home, std::nullopt),
              BannerType::content);
    EXPECT_EQ(HomeBannerCarousel::effectiveType(BannerPlacement::feature, std::nullopt),
              BannerType::banner);
}

// Server links leave the program only in their safe forms.
TEST(HomeBanners, ATapOpensOnlyCheckedLinks) {
    struct Case {
        const char* name;
        QString url;
        QString description;
        QString secondary;
        BannerViewMode mode;
        QString expect;  // "browser:<url>", "app:<url>", "detail" or ""
    };
    const Case cases[] = {
        {"https to the browser", "https://shop.example/x", "d", "", BannerViewMode::webview,
         "browser:https://shop.example/x"},
        {"http to the browser", "http://shop.example", "", "", BannerViewMode::webview,
         "browser:http://shop.example"},
        {"file never", "file:///etc/passwd", "", "", BannerViewMode::webview, ""},
        {"javascript never", "javascript:alert(1)", "", "", BannerViewMode::webview, ""},
        {"another program's scheme never", "ms-settings:x", "", "", BannerViewMode::webview, ""},
        {"secondary app link", "", "", "zentilfnb://report", BannerViewMode::webview,
         "app:zentilfnb://report"},
        {"secondary of another scheme", "", "", "https://evil.example", BannerViewMode::webview, ""},
        {"secondary not a link", "", "", "::::", BannerViewMode::detail, ""},
        {"secondary too long", "", "", "zentilfnb://report?" + QString(5000, 'a'),
         BannerViewMode::webview, ""},
        {"detail with HTML", "", "<p>Hi</p>", "", BannerViewMode::detail, "detail"},
        {"detail with plain text", "https://x.example", "plain", "", BannerViewMode::detail, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BannerDto banner;
        banner.url = c.url;
        banner.description = c.description;
        banner.secondaryUrl = c.secondary;
        banner.viewMode = c.mode;
        QString got;
        BannerLinks::onBannerSelected(
            banner, {[&](const QUrl& u) { got = "app:" + u.toString(); },
                     [&](const BannerDto&) { got = QStringLiteral("detail"); },
                     [&](const QUrl& u) { got = "browser:" + u.toString(); }});
        EXPECT_EQ(got, c.expect);
    }
}

// A second home page (after a sign-out and a new sign-in, or a second window) must be served by
// its own live machine, never the first page's.
TEST(HomeBlocRegistration, TheNewestOpenPageOwnsTheSharedMachine) {
    HomeTestWorld world;
    auto first = std::make_shared<HomeBloc>(world.args({}, {}), world.environment());
    auto second = std::make_shared<HomeBloc>(world.args({}, {}), world.environment());
    HomeBloc::registerCurrent(first);
    HomeBloc::registerCurrent(second);
    EXPECT_EQ(HomeBloc::current(), second);
    HomeBloc::unregisterIfCurrent(first.get());  // the first page closing late
    EXPECT_EQ(HomeBloc::current(), second);
    second->close();
    EXPECT_EQ(HomeBloc::current(), nullptr);  // a closed machine is never handed out
    HomeBloc::registerCurrent(first);
    HomeBloc::unregisterIfCurrent(first.get());
    EXPECT_EQ(HomeBloc::current(), nullptr);
}

}  // namespace
