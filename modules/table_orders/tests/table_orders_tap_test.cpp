#include <gtest/gtest.h>

#include <QCoro/QCoroTask>

#include "data/entities/shop/shop_options.h"
#include "order_payment/pages/order_payment_page_args.h"
#include "ordering/screens/ordering_page_args.h"
#include "sync_wait.h"
#include "table_orders/table_orders_more_button.h"
#include "table_orders/table_orders_utils.h"
#include "table_orders_fakes.h"

using namespace table_orders_test;

namespace {

// Records what the tap flow opens instead of opening it.
struct FakeNavigator {
    bool tablet = true;
    bool canOrder = true;
    std::set<Permission> granted{Permission::viewOrders, Permission::payInvoice,
                                 Permission::printTemporaryBill};
    ShopOptions options;
    int guests = 3;
    std::optional<Order> chosen;
    std::map<QString, Order> store;
    QStringList log;  // "open <route>", "pop", "choose", "guests", "refused <permission>"
    std::vector<QVariant> arguments;
    std::vector<Order> provisional;

    TableOrdersTapEnvironment environment() {
        TableOrdersTapEnvironment env;
        env.canOrder = [this] { return canOrder; };
        env.checkPermission = [this](Permission p) {
            if (granted.count(p)) return true;
            log << QStringLiteral("refused");
            return false;
        };
        env.isTablet = [this] { return tablet; };
        env.shopOptions = [this] { return options; };
        env.loadOrder = [this](const QString& id) -> std::optional<Order> {
            const auto found = store.find(id);
            if (found == store.end()) return std::nullopt;
            return found->second;
        };
        env.selectNumOfCustomer = [this]() -> QCoro::Task<int> {
            log << QStringLiteral("guests");
            co_return guests;
        };
        env.chooseOrder = [this](const TableOrdersTap&) -> QCoro::Task<std::optional<Order>> {
            log << QStringLiteral("choose");
            co_return chosen;
        };
        env.chooseMenuOrder = [this](const std::vector<Order>&) -> QCoro::Task<std::optional<Order>> {
            log << QStringLiteral("choose");
            co_return chosen;
        };
        env.printProvisional = [this](const Order& order) { provisional.push_back(order); };
        env.pop = [this] { log << QStringLiteral("pop"); };
        env.open = [this](const QString& route, const QVariant& args) {
            log << QStringLiteral("open ") + route;
            arguments.push_back(args);
        };
        return env;
    }

    void tap(TableOrdersTap request) {
        syncWait(TableOrdersUtils::onTapTableItem(environment(), std::move(request)));
    }
    OrderingPageTabletArgs tabletArgs() const {
        return arguments.back().value<OrderingPageTabletArgs>();
    }
};

Order paid(const QString& id) {
    Order o = order(id, 11, QStringLiteral("B11"));
    o.paymentStatus = 2;
    return o;
}

class TableOrdersTapTest : public ::testing::Test {
protected:
    void SetUp() override { loadTexts(); }
    FakeNavigator nav;
};

TEST_F(TableOrdersTapTest, WhatATapOpens) {
    const Order open = order(QStringLiteral("o1"), 11, QStringLiteral("B11"));
    Order unnamed = order(QStringLiteral("o2"), std::nullopt);
    struct Case {
        const char* name;
        bool tablet;
        TableOrdersActionType type;
        std::vector<Order> orders;
        bool popOnTap;
        QStringList expected;
    };
    using T = TableOrdersActionType;
    const Case cases[] = {
        {"tablet, empty table", true, T::normal, {}, false, {"open /sales/ordering/tablet"}},
        {"tablet, one order", true, T::normal, {open}, false, {"open /sales/ordering/tablet"}},
        {"tablet, empty delivery group", true, T::delivery, {}, false,
         {"open /sales/ordering/delivery"}},
        {"tablet, delivery order", true, T::delivery, {open}, false,
         {"open /sales/ordering/delivery/detail_order_delivery_page"}},
        {"phone, empty table", false, T::normal, {}, false, {"open /sales/ordering/select_product"}},
        {"phone, one order", false, T::normal, {open}, false,
         {"open /sales/ordering/order_detail"}},
        {"phone, paid take-away", false, T::takeAway, {paid("p")}, false, {"open /detail-order"}},
        {"tablet, paid take-away", true, T::takeAway, {paid("p")}, false, {"open /detail-order"}},
        {"in the dialog: it closes first", true, T::normal, {open}, true,
         {"pop", "open /sales/ordering/tablet"}},
        {"two orders: the choice comes first and nothing closes", true, T::normal,
         {open, unnamed}, true, {"choose", "open /sales/ordering/tablet"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nav = FakeNavigator{};
        nav.tablet = c.tablet;
        nav.chosen = unnamed;
        TableOrdersTap tap;
        tap.table = table(11, 1);
        tap.name = QStringLiteral("B11");
        tap.orders = c.orders;
        tap.actionType = c.type;
        tap.popOnTap = c.popOnTap;
        nav.tap(tap);
        EXPECT_EQ(nav.log, c.expected);
    }
}

TEST_F(TableOrdersTapTest, TheOrderScreensGetTheTableAndTheStoredOrder) {
    Order inHand = order(QStringLiteral("o1"), 11, QStringLiteral("B11"));
    Order stored = inHand;
    stored.grandTotal = 90000;
    nav.store[QStringLiteral("o1")] = stored;
    TableOrdersTap tap;
    tap.table = table(11, 1);
    tap.name = QStringLiteral("B11");
    tap.orders = {inHand};
    tap.productsText = QStringLiteral("[1]");
    nav.tap(tap);
    OrderingPageTabletArgs args = nav.tabletArgs();
    ASSERT_TRUE(args.order);
    EXPECT_EQ(args.order->grandTotal, 90000);
    EXPECT_EQ(args.tableId, 11);
    EXPECT_EQ(args.isTakeAway, false);
    EXPECT_FALSE(args.productsText);  // default products only for a new order

    // A phone's order without a table name opens as take-away.
    nav = FakeNavigator{};
    nav.tablet = false;
    tap.orders = {order(QStringLiteral("t"), std::nullopt)};
    nav.tap(tap);
    EXPECT_TRUE(nav.arguments.back().value<OrderingOrderDetailArgs>().isTakeAway);
}

TEST_F(TableOrdersTapTest, TheGuestCountIsAskedOnlyForANewTableOrder) {
    struct Case {
        const char* name;
        TableOrdersActionType type;
        std::vector<Order> orders;
        int answer;
        QStringList expected;
        std::optional<std::int64_t> guests;
    };
    using T = TableOrdersActionType;
    const Case cases[] = {
        {"empty table", T::normal, {}, 4, {"guests", "open /sales/ordering/tablet"}, 4},
        {"cancelled", T::normal, {}, 0, {"guests"}, std::nullopt},
        {"a table with an order", T::normal, {order("o", 11, "B11")}, 4,
         {"open /sales/ordering/tablet"}, std::nullopt},
        {"the take-away group: one guest", T::takeAway, {}, 4, {"open /sales/ordering/tablet"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nav = FakeNavigator{};
        nav.options.requireSelectNumCustomerFirst = true;
        nav.guests = c.answer;
        TableOrdersTap tap;
        tap.table = table(11, 1);
        tap.orders = c.orders;
        tap.actionType = c.type;
        nav.tap(tap);
        EXPECT_EQ(nav.log, c.expected);
        if (!nav.arguments.empty()) {
            EXPECT_EQ(nav.tabletArgs().personNum, c.guests);
        }
    }
}

TEST_F(TableOrdersTapTest, NoShiftOrNoRightOpensNothing) {
    nav.canOrder = false;
    nav.tap({.orders = {paid("p")}});
    EXPECT_TRUE(nav.log.isEmpty());

    nav = FakeNavigator{};
    nav.granted.erase(Permission::viewOrders);
    nav.tap({.orders = {order("o", 11, "B11")}});
    EXPECT_EQ(nav.log, QStringList{"refused"});
}

TEST_F(TableOrdersTapTest, TheMoreMenuOffersWhatTheCardAllows) {
    TableOrdersState state;
    state.showUnlockOrder = true;
    const qint64 now = QDateTime(QDate(2026, 1, 1), QTime(8, 0)).toMSecsSinceEpoch();
    state.tableLockStates[12] = TableLockState{12, false, now - 1000};  // expired, not yet swept
    state.tableLockStates[13] = TableLockState{13, true, std::nullopt};
    using F = TableOrdersMoreButton::Fields;
    struct Case {
        const char* name;
        F fields;
        bool showUnlock;
        QStringList expected;
    };
    const Case cases[] = {
        {"orders", F{11, {order("o", 11)}, TableOrdersActionType::normal, true, {}}, true,
         {"addNewOrder", "printProvisional", "pay"}},
        {"orders in the choice dialog", F{11, {order("o", 11)}, TableOrdersActionType::takeAway, false, {}},
         true, {"printProvisional", "pay"}},
        {"no record", F{11, {}, TableOrdersActionType::normal, true, {}}, true, {"unlockTable"}},
        {"a window, even expired", F{12, {}, TableOrdersActionType::normal, true, {}}, true, {"lockTable"}},
        {"a locked record", F{13, {}, TableOrdersActionType::normal, true, {}}, true, {"unlockTable"}},
        {"the shop needs no unlocking", F{11, {}, TableOrdersActionType::normal, true, {}}, false, {}},
        {"an empty group", F{std::nullopt, {}, TableOrdersActionType::takeAway, true, {}}, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        state.showUnlockOrder = c.showUnlock;
        EXPECT_EQ(TableOrdersMoreButton::entries(state, c.fields), c.expected);
    }
}

TEST_F(TableOrdersTapTest, TheMenuActionsCheckShiftAndRights) {
    const Order o = order(QStringLiteral("o"), 11, QStringLiteral("B11"));
    TableOrdersUtils::payOrder(nav.environment(), o);
    EXPECT_EQ(nav.log, QStringList{"open /sales/order_payment"});
    EXPECT_EQ(nav.arguments.back().value<OrderPaymentPageArgs>().order->localId, o.localId);

    nav = FakeNavigator{};
    nav.granted.erase(Permission::printTemporaryBill);
    TableOrdersUtils::printProvisionalOf(nav.environment(), o);
    EXPECT_EQ(nav.log, QStringList{"refused"});
    EXPECT_TRUE(nav.provisional.empty());

    nav = FakeNavigator{};
    TableOrdersUtils::addNewOrder(nav.environment(), {}, TableOrdersActionType::normal, {});
    EXPECT_TRUE(nav.log.isEmpty());  // no table to add to
    TableOrdersUtils::addNewOrder(nav.environment(), {}, TableOrdersActionType::delivery, {});
    EXPECT_EQ(nav.log, QStringList{"open /sales/ordering/delivery"});

    // Several orders: the menu asks which one; closing the dialog ends the action.
    nav = FakeNavigator{};
    EXPECT_FALSE(syncWait(TableOrdersUtils::menuOrder(nav.environment(), {o, o})));
    EXPECT_EQ(nav.log, QStringList{"choose"});
}

TEST_F(TableOrdersTapTest, CardTextsFollowTheShopOptions) {
    Order qr = order(QStringLiteral("q"), 11);
    qr.externalAppIdentifyId = 2;
    qr.type = 3;
    qr.channelName = QStringLiteral("Grab");
    EXPECT_EQ(TableOrdersUtils::getOrderAccountName(qr), QStringLiteral("QR bàn"));
    qr.type = 1;
    EXPECT_EQ(TableOrdersUtils::getOrderAccountName(qr), QStringLiteral("Grab"));

    Order own = order(QStringLiteral("o"), 11);
    own.orderAccountName = QStringLiteral("Khách lẻ");
    own.customerName = QStringLiteral("An");
    own.billInfo = QStringLiteral(R"({"customerCode":"KH01"})");
    const std::int64_t saved = TableOrdersUtils::tableNameDisplayBy;
    TableOrdersUtils::tableNameDisplayBy = 1;
    EXPECT_EQ(TableOrdersUtils::getOrderAccountName(own), QStringLiteral("An - KH01"));
    TableOrdersUtils::tableNameDisplayBy = 0;
    EXPECT_EQ(TableOrdersUtils::getOrderAccountName(own), QStringLiteral("Khách lẻ"));
    TableOrdersUtils::tableNameDisplayBy = saved;

    Table t = table(1, 1);
    EXPECT_EQ(TableOrdersUtils::productsTextOf(t), QStringLiteral("null"));
    t.productDefault = QStringLiteral(R"({"products":[{"id":5}]})");
    EXPECT_EQ(TableOrdersUtils::productsTextOf(t), QStringLiteral(R"([{"id":5}])"));
    t.productDefault = QStringLiteral("not json");
    EXPECT_EQ(TableOrdersUtils::productsTextOf(t), QStringLiteral("null"));
}

TEST_F(TableOrdersTapTest, OrdersSortNewestFirstWithUnreadableDatesLastInArrivalOrder) {
    const std::int64_t saved = TableOrdersUtils::showOrderDate;
    TableOrdersUtils::showOrderDate = 0;
    auto dated = [](const char* id, const char* date) {
        Order o = order(QString::fromLatin1(id), 1);
        o.lastUpdateLocal = QString::fromLatin1(date);
        return o;
    };
    std::vector<Order> orders = {dated("x1", "garbage"), dated("old", "2026-12-17 08:00:00"),
                                 dated("x2", ""), dated("new", "2026-12-17 09:30:00"),
                                 dated("x3", "2026-13-45 99:00:00")};
    TableOrdersUtils::sortByDisplayDate(orders);
    QStringList ids;
    for (const Order& o : orders) ids << o.localId;
    EXPECT_EQ(ids, (QStringList{"new", "old", "x1", "x2", "x3"}));
    EXPECT_EQ(TableOrdersUtils::compareOrdersByDate(orders[2], orders[3]), 0);
    EXPECT_LT(TableOrdersUtils::compareOrdersByDate(orders[0], orders[2]), 0);
    EXPECT_GT(TableOrdersUtils::compareOrdersByDate(orders[2], orders[0]), 0);

    TableOrdersUtils::showOrderDate = 2;  // no date shown: every pair ties
    EXPECT_EQ(TableOrdersUtils::compareOrdersByDate(orders[0], orders[1]), 0);
    TableOrdersUtils::showOrderDate = saved;
}

}  // namespace
