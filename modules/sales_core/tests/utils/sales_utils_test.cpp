#include "sales_core/utils/sales_utils.h"

#include <gtest/gtest.h>

#include "data/entities/order/order.h"

namespace {

TEST(SalesUtilsTest, PointsThatMayBeSpentOnAnAmount) {
    const Json shop = Json::parse(R"({"allow_conversion_point_flg": 1, "conversion_point_value": 1,
        "conversion_point_cash": 10000, "total_point": 25, "prepaid_balance": 50000})");
    const auto with = [&](Json changes) {
        Json points = shop;
        points.update(changes);
        return points;
    };
    struct Case {
        const char* name;
        Json points;
        double amount;
        std::optional<double> wantPoint;
        std::optional<double> wantPrice;
    } cases[] = {
        {"part of the balance", shop, 123000, 12, 120000},
        {"the whole balance", shop, 1000000, 25, 250000},
        {"conversion switched off", with({{"allow_conversion_point_flg", 0}}), 123000, {}, {}},
        {"too few orders yet",
         with({{"allow_pay_after_order_num_flg", 1}, {"pay_after_order_num", 3}, {"order_count", 2}}),
         123000, {}, {}},
        {"enough orders", with({{"allow_pay_after_order_num_flg", 1}, {"pay_after_order_num", 3},
                                {"order_count", 3}}),
         123000, 12, 120000},
        {"no cash per step", with({{"conversion_point_cash", 0}}), 123000, {}, {}},
        {"no points per step", with({{"conversion_point_value", 0}}), 123000, {}, {}},
        {"unreadable conversion", with({{"conversion_point_cash", "abc"}}), 123000, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CustomerLoyalty loyalty = SalesUtils::calculateAvailablePoints(c.points, c.amount);
        EXPECT_EQ(loyalty.totalPoint, 25);
        EXPECT_EQ(loyalty.prepaidBalance, 50000);
        EXPECT_EQ(loyalty.availablePoint, c.wantPoint);
        EXPECT_EQ(loyalty.availablePrice, c.wantPrice);
        EXPECT_FALSE(loyalty.applicablePoint.has_value());
    }
}

TEST(SalesUtilsTest, TheOrderScreenTitleLeavesOutWhatIsEmpty) {
    struct Case {
        const char* name;
        std::optional<QString> code, area, table;
        QString want;
    } cases[] = {
        {"all", QStringLiteral("HD01"), QStringLiteral("Tầng 1"), QStringLiteral("Bàn 3"),
         QStringLiteral("HD01    Tầng 1 - Bàn 3")},
        {"table only", {}, {}, QStringLiteral("Bàn 3"), QStringLiteral("Bàn 3")},
        {"code only", QStringLiteral("HD01"), QString(), {}, QStringLiteral("HD01")},
        {"nothing", {}, {}, {}, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Order order;
        order.code = c.code;
        order.areaName = c.area;
        order.tableName = c.table;
        EXPECT_EQ(SalesUtils::getAppBarTitleFromOrder(order), c.want);
    }
}

}  // namespace
