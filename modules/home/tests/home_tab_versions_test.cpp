#include <gtest/gtest.h>

#include "home/home_tab_versions.h"

namespace {

// Tabs: 0 dashboard (24), 1 a branch-dependent report (11), 2 settings (42).
TEST(HomeTabVersions, ABranchChangeRestartsOnlyTheOtherTabsWhenTheyAreShownAgain) {
    const std::vector<int> ids = {24, 11, 42};
    HomeTabVersions v;
    v.onIndexChanged(2);
    v.onBranchChanged(ids, 2);
    EXPECT_EQ(v.key(2), QStringLiteral("home-page-2-0"));  // the tab on screen stays
    EXPECT_EQ(v.key(0), QStringLiteral("home-page-0-0"));  // not until it is shown
    v.onIndexChanged(0);
    EXPECT_EQ(v.key(0), QStringLiteral("home-page-0-1"));
    v.onIndexChanged(1);
    EXPECT_EQ(v.key(1), QStringLiteral("home-page-1-0"));  // follows the reporting branches only
    v.onManyBranchesChanged(ids, 0);
    v.onIndexChanged(1);
    EXPECT_EQ(v.key(1), QStringLiteral("home-page-1-1"));
    v.onIndexChanged(2);
    EXPECT_EQ(v.key(2), QStringLiteral("home-page-2-0"));  // it was on screen at the change
}

}  // namespace
