#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QLabel>
#include <QPushButton>

#include "common/composite/wavy_column_layout.h"
#include "common/controls/theme/app_dimen.h"
#include "order_serving/order_serving_page.h"
#include "order_serving/order_serving_routes.h"
#include "order_serving/order_serving_texts.h"
#include "order_serving/order_serving_views.h"
#include "order_serving_fakes.h"
#include "sales_core/cart/controls/kitchen_table_navigation.h"
#include "widget_test_support.h"

using namespace serving_fakes;

namespace {

class OrderServingPageTest : public ::testing::Test {
protected:
    void SetUp() override { loadTexts(); }
    void TearDown() override {
        page.reset();
        AppDimen::setCurrent(previous);
        widget_test::spin();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    OrderServingPage& open(bool tablet, std::function<void()> onOpenTableMap = {}) {
        AppDimen::setCurrent(AppDimen::fromSize(tablet ? 1024 : 400, 800));
        page = std::make_unique<OrderServingPage>(OrderServingPageArgs{}, std::move(onOpenTableMap),
                                                  world.environment());
        page->resize(tablet ? 1024 : 400, 800);
        EXPECT_TRUE(widget_test::spinUntil([&] { return page->bloc()->state().servedStatus.has_value(); }));
        return *page;
    }

    AppDimen previous = AppDimen::current();
    FakeServingWorld world;
    std::unique_ptr<OrderServingPage> page;
};

TEST_F(OrderServingPageTest, TheRouteOpensTheBoardAndLeavesOtherNamesToOthers) {
    EXPECT_TRUE(OrderServingRoutes::generate({QStringLiteral("/sales/order_serving"), {}}).has_value());
    EXPECT_FALSE(OrderServingRoutes::generate({QStringLiteral("/sales/table_orders"), {}}).has_value());
}

TEST_F(OrderServingPageTest, OnATabletTheTableSwitchShowsOnlyWhenEmbedded) {
    EXPECT_EQ(open(true).kitchenTableSwitch(), nullptr);
    int opened = 0;
    open(true, [&opened] { ++opened; });
    ASSERT_NE(page->kitchenTableSwitch(), nullptr);
    page->kitchenTableSwitch()->tableButton()->settings().onTap();
    EXPECT_EQ(opened, 1);
}

TEST_F(OrderServingPageTest, TapsServeWaitingLinesAskAboutServedOnesAndIgnoreTheRest) {
    world.put(order("o", kNew,
                    {line("o", "waiting", 1, kNew), line("o", "served", 2, 15),
                     line("o", "cancelled", 3, 5)}));
    for (bool withNewStatus : {true, false}) {
        SCOPED_TRACE(withNewStatus);
        world.statuses = shopStatuses(withNewStatus);
        open(false);
        std::vector<std::vector<std::int64_t>> offered;
        page->setUndoChooser([&offered](OrderServingPage*, Order, OrderItem,
                                        std::vector<UnifiedOrderStatus> choices)
                                 -> QCoro::Task<std::optional<UnifiedOrderStatus>> {
            std::vector<std::int64_t> ids;
            for (const auto& c : choices) ids.push_back(c.id);
            offered.push_back(ids);
            co_return choices.back();  // processed
        });
        const Order o = world.stored.at("o").clone();
        const std::size_t before = world.saved.size();
        page->onServeItem(page.get(), o, *findLine(o, "cancelled"));
        page->onServeItem(page.get(), o, *findLine(o, "served"));
        widget_test::spin();
        ASSERT_EQ(offered.size(), 1u);
        EXPECT_EQ(offered[0], withNewStatus ? (std::vector<std::int64_t>{kNew, 4})
                                            : (std::vector<std::int64_t>{4}));
        ASSERT_EQ(world.saved.size(), before + 1);
        EXPECT_EQ(findLine(world.saved.back(), "served")->status, 4);
        EXPECT_EQ(findLine(world.saved.back(), "cancelled")->status, 5);
        page.reset();
        world.put(order("o", kNew,
                        {line("o", "waiting", 1, kNew), line("o", "served", 2, 15),
                         line("o", "cancelled", 3, 5)}));
    }
}

TEST_F(OrderServingPageTest, ThePhoneFilterShowsItsDotUnlessAllIsChosen) {
    struct Case {
        int filter;
        bool dot;
    } cases[] = {{1, true}, {2, true}, {0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        EXPECT_EQ(OrderServingFilterChoices::redDot(c.filter), c.dot);
        const auto options = OrderServingFilterChoices::options(c.filter);
        ASSERT_EQ(options.size(), 3);
        EXPECT_EQ(options[0].title, QStringLiteral("Chờ phục vụ"));
        EXPECT_EQ(options[2].title, QStringLiteral("Tất cả"));
        EXPECT_EQ(OrderServingFilterChoices::chosen(options), c.filter);
    }
    QList<SelectModel> unreadable{{QStringLiteral("x"), QStringLiteral("?"), true}};
    EXPECT_FALSE(OrderServingFilterChoices::chosen(unreadable).has_value());
}

TEST_F(OrderServingPageTest, OrderCardsOfferServingOnlyForOrdersNotServed) {
    world.put(order("a", 15, {line("a", "x", 1, 15)}));
    world.put(order("b", kNew, {line("b", "y", 2, kNew), line("b", "z", 3, 5)}));
    open(false);
    page->bloc()->add(order_serving::OnChangeStatusFilter{serving_filter::kAll});
    // A phone builds its filter into the app bar, so the page is laid out again.
    ASSERT_TRUE(widget_test::spinUntil([&] { return page->bloc()->state().filterStatus == serving_filter::kAll; }));
    auto* view = qobject_cast<OrderServingOrderStatusMobile*>(page->tabView());
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(widget_test::spinUntil([&] { return view->cardCount() == 2; }));
    EXPECT_EQ(view->findChildren<QPushButton*>(QStringLiteral("serveButton")).size(), 1);
    EXPECT_EQ(view->findChildren<QLabel*>(QStringLiteral("servedMark")).size(), 1);
    // A phone lists every line, the cancelled one included.
    EXPECT_EQ(view->findChildren<QWidget*>(QStringLiteral("orderLine")).size(), 3);

    view->findChildren<QPushButton*>(QStringLiteral("serveButton")).front()->click();
    widget_test::spin();
    ASSERT_EQ(world.saved.size(), 1u);
    EXPECT_EQ(world.saved.back().localId, "b");
    EXPECT_EQ(world.saved.back().status, 15);
}

TEST_F(OrderServingPageTest, TabletOrderCardsHoldOnlyValidLinesAtTheirHeights) {
    OrderItem withToppings = line("o", "t", 1, kNew);
    ProductOptionItem a(QStringLiteral("Trân châu"), 5000), b(QStringLiteral("Thạch"), 5000);
    withToppings.options.set({a, b});
    OrderItem noted = withToppings.clone(std::nullopt, QStringLiteral("n"));
    noted.noteProduct = QStringLiteral("ít đá");
    auto o = std::make_shared<const Order>(
        order("o", kNew, {withToppings, noted, line("o", "c", 2, 5)}));
    const WavyGridItem card = OrderServingPieces::orderCard(OrderServingState{}, o, {}, {});
    ASSERT_EQ(card.segments.size(), 3u);  // information, then the two valid lines
    EXPECT_EQ(card.segments[0].height, 70);
    EXPECT_EQ(card.segments[1].height, 105);
    EXPECT_EQ(card.segments[2].height, 125);
}

TEST(OrderServingTextsTest, OriginsAndDurationsReadAsOnTheCards) {
    loadTexts();
    auto make = [](std::int64_t type, std::optional<QString> area, std::optional<QString> table) {
        Order o(QStringLiteral("o"), 1);
        o.type = type;
        o.areaName = area;
        o.tableName = table;
        return o;
    };
    Order reserved = make(2, QStringLiteral("Tầng 1"), QStringLiteral("B1"));
    reserved.sourceType = 8;
    reserved.billInfo = QStringLiteral(
        R"({"table_selected":[{"table_id":1,"name":"1","area_id":1,"area_name":"A"},)"
        R"({"table_id":5,"name":"5","area_id":2,"area_name":"B"},)"
        R"({"table_id":2,"name":"2","area_id":1,"area_name":"A"}]})");
    Order reservedWithout = make(2, std::nullopt, std::nullopt);
    reservedWithout.sourceType = 10;
    struct Case {
        const char* name;
        Order order;
        QString text;
    } cases[] = {
        {"reservation tables by area", reserved, QStringLiteral("Đặt lịch - A - 1, 2, B - 5")},
        {"reservation without tables", reservedWithout, QStringLiteral("Đặt lịch")},
        {"counter without table", make(1, std::nullopt, std::nullopt), QStringLiteral("Tại quầy")},
        {"table without area name", make(3, QString(), QStringLiteral("B2")), QStringLiteral("B2")},
        {"partner delivery", make(5, std::nullopt, std::nullopt), QStringLiteral("Mang đi")},
        {"no origin", make(42, std::nullopt, std::nullopt), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(OrderServingTexts::origin(c.order), c.text);
    }

    const QDateTime now(QDate(2024, 1, 3), QTime(12, 0));
    struct Since {
        QString date;
        QString text;
    } since[] = {
        {QStringLiteral("2024-01-03 11:59:01"), QStringLiteral("Bây giờ")},
        {QStringLiteral("2024-01-03 09:00:00"), QStringLiteral("3h")},
        {QStringLiteral("2024-01-03 10:55:00"), QStringLiteral("1h 5m")},
        {QStringLiteral("2024-01-02 09:50:00"), QStringLiteral("1d 2h")},
        {QStringLiteral("later"), QString()},
    };
    for (const Since& s : since) {
        SCOPED_TRACE(s.date.toStdString());
        EXPECT_EQ(OrderServingTexts::timeSince(s.date, now), s.text);
    }
    EXPECT_EQ(OrderServingTexts::orderTime(QStringLiteral("2024-01-03 07:05:00")), "07:05");
    EXPECT_EQ(OrderServingTexts::orderTime(QStringLiteral("??")), "");
}

}  // namespace
