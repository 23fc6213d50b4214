#include <gtest/gtest.h>

#include "ordering/utils/shared_bloc_listeners.h"

namespace {

OrderCustomer listenersCustomer(std::int64_t id, std::optional<std::int64_t> group) {
    OrderCustomer customer;
    customer.id = id;
    customer.groupId = group;
    return customer;
}

Promotion listenersPromotion(std::int64_t id, std::int64_t type, std::optional<std::int64_t> concurrent) {
    Promotion promotion;
    promotion.id = id;
    promotion.promotionType = type;
    promotion.allowApplyConcurrentFlg = concurrent;
    return promotion;
}

OrderingOrderState listenersStarted() {
    OrderingOrderState state = OrderingOrderState::initial();
    state.isInited = true;
    return state;
}

TEST(SharedBlocListenersTest, TheGridFollowsTheCustomersGroupOnlyWhenTheCustomerChanges) {
    struct Case {
        const char* name;
        std::optional<OrderCustomer> before;
        std::optional<OrderCustomer> after;
        std::optional<std::optional<std::int64_t>> sent;
    };
    const Case cases[] = {
        {"a customer chosen", std::nullopt, listenersCustomer(5, 3), std::optional<std::int64_t>(3)},
        {"the customer removed", listenersCustomer(5, 3), std::nullopt,
         std::optional<std::int64_t>()},
        {"another field of the same customer", listenersCustomer(5, 3), listenersCustomer(5, 4),
         std::nullopt},
        {"still no customer", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OrderingOrderState before = listenersStarted();
        before.customer = c.before;
        OrderingOrderState after = listenersStarted();
        after.customer = c.after;
        EXPECT_EQ(SharedBlocListeners::changeCustomer(before, after), c.sent);
    }
}

TEST(SharedBlocListenersTest, AnExclusivePromotionSwitchesTimeWindowPricesOff) {
    // Type 10 is a same-price (time-window) promotion; 1 an ordinary one.
    struct Case {
        const char* name;
        std::vector<Promotion> applied;
        std::optional<bool> disabled;
    };
    const Case cases[] = {
        {"an exclusive promotion", {listenersPromotion(1, 1, 0)}, true},
        {"an exclusive promotion without the flag", {listenersPromotion(1, 1, std::nullopt)}, true},
        {"a promotion that allows others", {listenersPromotion(1, 1, 1)}, false},
        {"a time-window promotion alone", {listenersPromotion(2, 10, 0)}, false},
        {"nothing applied any more", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OrderingOrderState before = listenersStarted();
        before.appliedPromotions = {listenersPromotion(99, 1, 0)};
        OrderingOrderState after = listenersStarted();
        after.appliedPromotions = c.applied;
        EXPECT_EQ(SharedBlocListeners::updateSpcbDisabled(before, after), c.disabled);
    }
    // Before start-up nothing is sent: the first states after it are compared instead.
    OrderingOrderState idle = OrderingOrderState::initial();
    OrderingOrderState early = idle;
    early.appliedPromotions = {listenersPromotion(1, 1, 0)};
    EXPECT_EQ(SharedBlocListeners::updateSpcbDisabled(idle, early), std::nullopt);
}

TEST(SharedBlocListenersTest, StockIsWatchedForShownProductsAndTheirOptionsOnce) {
    Product tea = Product::create();
    tea.productId = 1;
    ProductOptionItem milk;
    milk.productId = 2;
    ProductOptionItem again;
    again.productId = 1;
    ProductOptionGroup group;
    group.products.set({milk, again});
    tea.optionGroups.set({group});
    Product cake = Product::create();
    cake.productId = 3;

    OrderingProductState before;
    OrderingProductState after;
    after.items = ProductOrMenu::fromProducts({tea, cake});
    EXPECT_EQ(SharedBlocListeners::observeStock(before, after),
              (std::vector<std::int64_t>{1, 2, 3}));
    EXPECT_EQ(SharedBlocListeners::observeStock(after, after), std::nullopt);
}

TEST(SharedBlocListenersTest, EveryChangeOfTheOrderReachesTheCustomerDisplay) {
    const OrderingOrderState before = listenersStarted();
    OrderingOrderState noted = before;
    noted.orderState = before.orderState.update([](const std::shared_ptr<Order>& order) {
        auto next = std::make_shared<Order>(*order);
        next->note = QStringLiteral("ít đá");
        return next;
    });
    EXPECT_TRUE(SharedBlocListeners::orderChange(before, noted));
    EXPECT_FALSE(SharedBlocListeners::orderChange(noted, noted));
}

}  // namespace
