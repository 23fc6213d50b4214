#include <QApplication>

#include <gtest/gtest.h>

#include "ordering/screens/ordering_page_args.h"
#include "ordering/screens/ordering_routes.h"
#include "ordering/utils/route_push_guard.h"
#include "widget_test_support.h"

namespace {

TEST(OrderingRoutesTest, EachRouteTakesOnlyItsArgumentClass) {
    struct Case {
        const char* name;
        QString route;
        QVariant arguments;
        bool served;
    };
    const Case cases[] = {
        {"the tablet screen with its arguments", QString::fromLatin1(OrderingRoutes::kTablet),
         QVariant::fromValue(OrderingPageTabletArgs::counter()), true},
        {"the tablet screen without arguments", QString::fromLatin1(OrderingRoutes::kTablet),
         QVariant(), false},
        {"the tablet screen with the detail page's arguments",
         QString::fromLatin1(OrderingRoutes::kTablet),
         QVariant::fromValue(OrderingOrderDetailArgs{}), false},
        {"the tablet screen with a number", QString::fromLatin1(OrderingRoutes::kTablet),
         QVariant(42), false},
        {"the order page with its arguments", QString::fromLatin1(OrderingRoutes::kOrderDetail),
         QVariant::fromValue(OrderingOrderDetailArgs{}), true},
        {"the order page with the tablet's arguments",
         QString::fromLatin1(OrderingRoutes::kOrderDetail),
         QVariant::fromValue(OrderingPageTabletArgs::counter()), false},
        {"the counter sale takes none", QString::fromLatin1(OrderingRoutes::kAtCounter), QVariant(),
         true},
        {"the split page with its arguments", QString::fromLatin1(OrderingRoutes::kSplitOrder),
         QVariant::fromValue(SplitOrderPageArgs{}), true},
        {"the split page without arguments", QString::fromLatin1(OrderingRoutes::kSplitOrder),
         QVariant(), false},
        {"the return page with its arguments", QString::fromLatin1(OrderingRoutes::kReturnOrderItems),
         QVariant::fromValue(ReturnOrderItemsPageArgs{}), true},
        {"the return page with the checking bill's arguments",
         QString::fromLatin1(OrderingRoutes::kReturnOrderItems),
         QVariant::fromValue(PrintCheckingBillPageArgs{}), false},
        {"the table picker with its arguments", QString::fromLatin1(OrderingRoutes::kSelectTable),
         QVariant::fromValue(OdrSelectTableArgs{}), true},
        {"the checking bill with its arguments", QString::fromLatin1(OrderingRoutes::kPrintCheckingBill),
         QVariant::fromValue(PrintCheckingBillPageArgs{}), true},
        {"the table search with its arguments", QString::fromLatin1(OrderingRoutes::kScanQrTable),
         QVariant::fromValue(ScanQrTableArgs{}), true},
        {"the ordering page with its arguments", QString::fromLatin1(OrderingRoutes::kSelectProduct),
         QVariant::fromValue(OrderingSelectProductArgs{}), true},
        {"the ordering page from the home menu, without arguments",
         QString::fromLatin1(OrderingRoutes::kSelectProduct), QVariant(), true},
        {"the ordering page from the table map, with the tablet's arguments",
         QString::fromLatin1(OrderingRoutes::kSelectProduct),
         QVariant::fromValue(OrderingPageTabletArgs::counter()), true},
        {"the ordering page with the order page's arguments",
         QString::fromLatin1(OrderingRoutes::kSelectProduct),
         QVariant::fromValue(OrderingOrderDetailArgs{}), false},
        {"a name of another module", QStringLiteral("/sales/order_payment"), QVariant(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<RouteSpec> served;
        EXPECT_NO_THROW(served = OrderingRoutes::generate({c.route, c.arguments}));
        EXPECT_EQ(served.has_value(), c.served);
        if (served) EXPECT_EQ(served->settings.name, c.route);
    }
}

class RoutePushGuardTest : public ::testing::Test {
protected:
    void SetUp() override {
        navigator.resize(400, 300);
        navigator.setRouteFactory([this](const RouteSettings& settings) -> QWidget* {
            ++made;
            if (settings.name == QLatin1String("/missing")) return nullptr;
            return new QWidget;
        });
        navigator.openPage(new QWidget);
    }

    Navigator navigator;
    int made = 0;
};

TEST_F(RoutePushGuardTest, ASecondTapWhileThePageIsOpenOpensNothing) {
    RoutePushGuard guard;
    int results = 0;
    EXPECT_TRUE(guard.push(&navigator, QStringLiteral("/pay"), {},
                           [&](const QVariant&) { ++results; }));
    EXPECT_FALSE(guard.push(&navigator, QStringLiteral("/pay"), {}));
    EXPECT_EQ(navigator.depth(), 2);
    EXPECT_EQ(made, 1);

    // Once the page closes, however it closes, the next tap opens it again.
    navigator.pop();
    ASSERT_TRUE(widget_test::spinUntil([&] { return !guard.busy(); }));
    EXPECT_EQ(results, 1);
    EXPECT_TRUE(guard.push(&navigator, QStringLiteral("/pay"), {}));
    EXPECT_EQ(navigator.depth(), 2);
}

TEST_F(RoutePushGuardTest, APushThatMadeNoPageLeavesTheGuardOpen) {
    RoutePushGuard guard;
    EXPECT_FALSE(guard.push(&navigator, QStringLiteral("/missing"), {}));
    EXPECT_FALSE(guard.busy());
    EXPECT_TRUE(guard.push(&navigator, QStringLiteral("/pay"), {}));
}

}  // namespace
