#include <gtest/gtest.h>

#include "data/entities/order/order.h"
#include "domain/order_engine/order_date_report.h"

namespace {

TEST(OrderDateReportTest, ReportsNameTheOrderByIdsOnlyAndAtMostOncePerInterval) {
    Order order(QStringLiteral("LOCAL-7"), 77);
    order.customerName = QStringLiteral("Chị Hoa");
    order.customerPhoneNumber = QStringLiteral("0901234567");
    order.versionCode = 3;

    OrderDateReportLimiter limiter(60'000);
    order.orderDate = QStringLiteral("2026-12-17 09:00:00");
    EXPECT_FALSE(limiter.reportFor(order, 0).has_value());

    order.orderDate = QStringLiteral("0000-00-00 00:00:00");
    const auto first = limiter.reportFor(order, 1'000);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->title, QStringLiteral("Order date is null or empty"));
    EXPECT_EQ(first->details, (Json{{"local_id", "LOCAL-7"}, {"order_id", nullptr}, {"shop_id", 77},
                                    {"version_code", 3}, {"suppressed_since_last_report", 0}}));
    const std::string dumped = first->details.dump();
    EXPECT_EQ(dumped.find("0901234567"), std::string::npos);

    order.orderDate.reset();
    EXPECT_FALSE(limiter.reportFor(order, 30'000).has_value());
    order.orderDate = QString();
    EXPECT_FALSE(limiter.reportFor(order, 60'999).has_value());
    const auto next = limiter.reportFor(order, 61'000);
    ASSERT_TRUE(next.has_value());
    EXPECT_EQ(next->details["suppressed_since_last_report"], 2);
}

}  // namespace
