#include <gtest/gtest.h>

#include <QLabel>
#include <QMouseEvent>

#include "common/bloc/stream_utils.h"
#include "common/controls/navigation/navigator.h"
#include "common/controls/theme/app_dimen.h"
#include "sales_core/cart/controls/kitchen_table_navigation.h"
#include "sales_core/cart/controls/sc_button.h"
#include "table_orders/order_serving_table_orders_page.h"
#include "table_orders/table_group_items.h"
#include "table_orders/table_item.h"
#include "table_orders/table_orders_categories.h"
#include "table_orders/table_orders_item.h"
#include "table_orders/table_orders_page.h"
#include "table_orders/table_orders_routes.h"
#include "table_orders_fakes.h"

using namespace table_orders_test;

namespace {

class TableOrdersPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        loadTexts();
        AppDimen::setCurrent(AppDimen::fromSize(1024, 768));
        map.areas = {area(1, QStringLiteral("Sân"))};
        map.tables = {table(11, 1), table(12, 1)};
        map.stored = {order(QStringLiteral("a"), 11)};
    }
    void TearDown() override {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        settle();
    }

    TableOrdersPage::Environment pageEnvironment() {
        TableOrdersPage::Environment env;
        env.bloc = map.environment();
        env.tap = [this](QWidget*) {
            TableOrdersTapEnvironment tap;
            tap.canOrder = [] { return true; };
            tap.checkPermission = [](Permission) { return true; };
            tap.isTablet = [] { return true; };
            tap.shopOptions = [] { return ShopOptions{}; };
            tap.open = [this](const QString& route, const QVariant&) { opened << route; };
            return tap;
        };
        return env;
    }

    ManualClock clock{QDateTime(QDate(2026, 12, 17), QTime(20, 0))};
    ScopedClockOverride useClock{clock};
    FakeTableMap map;
    QStringList opened;
};

TEST_F(TableOrdersPageTest, TheRoutesOpenTheirTwoPagesAndNothingElse) {
    for (const char* name : {TableOrdersRoutes::kTableOrders, TableOrdersRoutes::kOrderServingTableOrders}) {
        SCOPED_TRACE(name);
        const std::optional<RouteSpec> route = TableOrdersRoutes::generate({QString::fromLatin1(name), {}});
        ASSERT_TRUE(route);
        EXPECT_FALSE(route->fullscreenDialog);
    }
    EXPECT_FALSE(TableOrdersRoutes::generate({QStringLiteral("/sales/order_serving"), {}}));
}

TEST_F(TableOrdersPageTest, TheMapShowsItsCardsAndATapOpensTheTable) {
    TableOrdersPage page({}, pageEnvironment());
    page.resize(1024, 768);
    page.show();
    ASSERT_TRUE(widget_test::spinUntil([&] { return page.bloc()->state().orders.size() == 1; }));
    settle();
    // Tab 0: the fixed cards, then the area with its one taken table.
    const std::vector<TableGroupItems*> groups = page.body()->groups();
    ASSERT_EQ(groups.size(), 2u);
    const auto cards = groups[1]->findChildren<TableItem*>();
    ASSERT_EQ(cards.size(), 1);
    EXPECT_EQ(cards[0]->card().name, QStringLiteral("B11"));
    EXPECT_EQ(page.categories()->tabs().tabs.size(), 3u);
    EXPECT_EQ(page.switcher(), nullptr);  // the map alone offers no serving board

    QMouseEvent press(QEvent::MouseButtonRelease, QPointF(20, 60), QPointF(20, 60), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(cards[0], &press);
    ASSERT_TRUE(widget_test::spinUntil([&] { return !opened.isEmpty(); }));
    EXPECT_EQ(opened, QStringList{"/sales/ordering/tablet"});

    page.categories()->choose(1);  // "Đang trống"
    ASSERT_TRUE(widget_test::spinUntil([&] { return page.bloc()->state().tabIndex == 1; }));
}

TEST_F(TableOrdersPageTest, OrderListsWaitWhileAnotherPageCoversTheMap) {
    Navigator navigator;
    navigator.resize(1024, 768);
    navigator.show();
    auto* page = new TableOrdersPage({}, pageEnvironment());
    navigator.openPage(page);
    ASSERT_TRUE(widget_test::spinUntil([&] { return map.watcher != nullptr; }));
    settle();

    navigator.openPage(new QLabel(QStringLiteral("order screen")));
    settle();
    map.watcher({order(QStringLiteral("saved"), 12)});
    settle();
    EXPECT_EQ(page->bloc()->state().orders.front().localId, QStringLiteral("a"));

    navigator.pop();
    ASSERT_TRUE(widget_test::spinUntil([&] {
        return page->bloc()->state().orders.front().localId == QStringLiteral("saved");
    }));
}

TEST_F(TableOrdersPageTest, TheCombinedPageSwitchesToTheBoardAndBack) {
    int boards = 0;
    OrderServingTableOrdersPage::Environment env;
    env.tableOrders = [this] { return pageEnvironment(); };
    env.servingBoard = [&boards](AppBarNavMode, std::function<void()>) -> QWidget* {
        ++boards;
        return new QLabel(QStringLiteral("board"));
    };
    OrderServingTableOrdersPage page({}, env);
    auto* map = qobject_cast<TableOrdersPage*>(page.current());
    ASSERT_NE(map, nullptr);
    ASSERT_NE(map->switcher(), nullptr);

    map->switcher()->tableButton()->settings().onTap();  // "Phòng bàn": already there
    settle();
    EXPECT_TRUE(page.showsTables());
    map->switcher()->kitchenButton()->settings().onTap();  // "Thông báo bếp"
    ASSERT_TRUE(widget_test::spinUntil([&] { return !page.showsTables(); }));
    EXPECT_EQ(boards, 1);

    StreamUtils::addData<QString>(StreamType::menuComponentChanged, QStringLiteral("atTable"));
    EXPECT_TRUE(page.showsTables());
    EXPECT_NE(qobject_cast<TableOrdersPage*>(page.current()), nullptr);

    // Without a board the combined page is the map alone.
    OrderServingTableOrdersPage::Environment bare;
    bare.tableOrders = [this] { return pageEnvironment(); };
    OrderServingTableOrdersPage alone({}, bare);
    EXPECT_EQ(qobject_cast<TableOrdersPage*>(alone.current())->switcher(), nullptr);
}

}  // namespace
