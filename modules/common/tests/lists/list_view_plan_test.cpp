#include "common/lists/list_view_plan.h"

#include <gtest/gtest.h>

using Plan = ListViewPlan;

TEST(ListViewPlanTest, BodyTable) {
    struct Case {
        const char* name;
        Plan::Flags flags;
        Plan::Body body;
    };
    const std::vector<Case> cases = {
        {"first page loading", {.itemCount = 0, .isLoading = true}, Plan::Body::skeleton},
        {"nothing loaded", {.itemCount = 0}, Plan::Body::empty},
        {"empty view switched off", {.itemCount = 0, .showEmpty = false}, Plan::Body::list},
        {"error wins over loading",
         {.itemCount = 3, .isLoading = true, .hasError = true},
         Plan::Body::error},
        {"rows", {.itemCount = 3}, Plan::Body::list},
        {"reload without refresh", {.itemCount = 3, .isLoading = true}, Plan::Body::skeleton},
        {"pull-to-refresh keeps the rows",
         {.itemCount = 3, .isLoading = true, .refreshing = true},
         Plan::Body::list},
        {"refresh of an empty list",
         {.itemCount = 0, .isLoading = true, .refreshing = true},
         Plan::Body::skeleton},
    };
    for (const auto& c : cases) EXPECT_EQ(Plan::body(c.flags), c.body) << c.name;

    EXPECT_EQ(Plan::footer({.isLast = true, .loadMoreFailed = true}), Plan::Footer::none);
    EXPECT_EQ(Plan::footer({}), Plan::Footer::loading);
    EXPECT_EQ(Plan::footer({.loadMoreFailed = true}), Plan::Footer::loadMoreError);
}

TEST(ListViewPlanTest, LoadMoreOnlyNearTheEndAndNeverWhileBlocked) {
    const Plan::Flags open{.itemCount = 5};
    EXPECT_TRUE(Plan::shouldLoadMore(open, true, true, 49));
    EXPECT_FALSE(Plan::shouldLoadMore(open, true, true, 50));
    EXPECT_TRUE(Plan::shouldLoadMore(open, true, true, 0));  // a first page shorter than the view
    EXPECT_FALSE(Plan::shouldLoadMore({.itemCount = 5, .isLast = true}, true, true, 0));
    EXPECT_FALSE(Plan::shouldLoadMore({.itemCount = 5, .isLoading = true}, true, true, 0));
    EXPECT_FALSE(Plan::shouldLoadMore({.itemCount = 5, .loadMoreFailed = true}, true, true, 0));
    EXPECT_FALSE(Plan::shouldLoadMore(open, false, true, 0));
    EXPECT_FALSE(Plan::shouldLoadMore(open, true, false, 0));
}

namespace {
// "h:key" for a header, "i<index>" for an item, "-" after a row with a separator, "F" footer.
QString listPlanShape(const std::vector<Plan::Row>& rows) {
    QStringList out;
    for (const auto& r : rows) {
        QString s;
        if (r.kind == Plan::Row::Kind::header) s = QStringLiteral("h:") + r.groupKey;
        if (r.kind == Plan::Row::Kind::item) {
            s = (r.headerAbove ? QStringLiteral("h:") + r.groupKey + QLatin1Char(' ') : QString()) +
                QStringLiteral("i%1").arg(r.itemIndex);
        }
        if (r.kind == Plan::Row::Kind::footer) s = QStringLiteral("F");
        if (r.separatorAfter) s += QStringLiteral(" -");
        out << s;
    }
    return out.join(QStringLiteral(" | "));
}
}  // namespace

TEST(ListViewPlanTest, RowsWithAndWithoutGroups) {
    const QStringList keys = {"A", "B", "A", "B"};
    const auto groupBy = [&](int i) { return keys[i]; };
    EXPECT_EQ(listPlanShape(Plan::rows(3, nullptr, false)), "i0 - | i1 - | i2 | F");
    EXPECT_EQ(listPlanShape(Plan::rows(0, nullptr, false)), "F");
    // First appearance: one header per key, separators inside a group and after the last group.
    EXPECT_EQ(listPlanShape(Plan::rows(4, groupBy, false)),
              "h:A | i0 - | i2 | h:B | i1 - | i3 - | F");
    // Unsorted data passed as sorted repeats its headers.
    EXPECT_EQ(listPlanShape(Plan::rows(4, groupBy, true)), "h:A i0 | h:B i1 | h:A i2 | h:B i3 | F");
    const QStringList sorted = {"A", "A", "B"};
    EXPECT_EQ(listPlanShape(Plan::rows(
                  3, [&](int i) { return sorted[i]; }, true)),
              "h:A i0 - | i1 | h:B i2 | F");
}
