#include <gtest/gtest.h>

#include <QLabel>

#include "common/controls/layout/lazy_indexed_stack.h"
#include "home/home_page.h"
#include "home_test_support.h"

namespace {

NavbarItem homePageTestTab(int id, int* builds) {
    return {QString(), QString(), id, [builds] {
                ++*builds;
                return new QLabel(QStringLiteral("tab"));
            },
            [] { return QStringLiteral("tab"); }};
}

TEST(HomePage, APhoneShowsTheBarAndBuildsATabOnlyWhenItIsChosen) {
    HomeTestWorld world;
    int first = 0;
    int second = 0;
    HomePageAgrs args = world.args({}, homeTestItems({Component::report}));
    args.selectedNavbarItems = {homePageTestTab(24, &first), homePageTestTab(42, &second)};
    HomePage page(args, world.environment());
    homeTestDrain();
    EXPECT_FALSE(page.isTabletLayout());
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    page.bloc()->add(HomePageChanged{1});
    homeTestDrain();
    EXPECT_EQ(second, 1);
    EXPECT_EQ(page.findChild<LazyIndexedStack*>()->index(), 1);
}

TEST(HomePage, ATabletShowsOneComponentAtATimeStartingWhereTheShopSays) {
    HomeTestWorld world;
    world.tablet = true;
    world.displaySalesScreen = 2;  // home
    HomePageAgrs args = world.args({}, homeTestItems({Component::report, Component::setting}));
    args.moreComponent.page = [] {
        auto* home = new QLabel(QStringLiteral("edition home"));
        home->setObjectName(QStringLiteral("editionHome"));
        return home;
    };
    HomePage page(args, world.environment());
    homeTestDrain();
    ASSERT_TRUE(page.isTabletLayout());
    EXPECT_EQ(page.shownPage()->objectName(), QStringLiteral("editionHome"));
    page.bloc()->add(OnChangeComponentPage{&page, QStringLiteral("setting")});
    homeTestDrain();
    EXPECT_EQ(page.bloc()->state().currentPage, 1);
    EXPECT_NE(page.shownPage()->objectName(), QStringLiteral("editionHome"));
    // While it is open, this page's machine is the shared one.
    EXPECT_EQ(HomeBloc::current().get(), page.bloc());
}

}  // namespace
