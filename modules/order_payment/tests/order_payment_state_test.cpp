#include <gtest/gtest.h>

#include "order_payment/bloc/order_payment_state.h"

namespace {

OrderItem orderPaymentStateLine(std::int64_t status) {
    OrderItem item(QStringLiteral("L1"), QStringLiteral("S1"), 77, 1, 1, QStringLiteral("Trà"));
    item.number = 1;
    item.price = 100;
    item.status = status;
    return item;
}

PaymentMethodDto orderPaymentStatePaid(std::int64_t assetId, double pay) {
    PaymentMethodDto line;
    line.assetId = assetId;
    line.pay = pay;
    return line;
}

TEST(OrderPaymentStateTest, TotalAndPayabilityFollowTheOrderAndItsPayments) {
    struct Case {
        const char* name;
        std::optional<std::int64_t> debtFlag;  // "partner_discount_create_debt_flg"
        std::int64_t lineStatus;
        double stored;  // an earlier payment line
        bool current;   // a method is chosen
        double total;
        bool canPay;
    };
    const Case cases[] = {
        {"partner discount taken off", 0, 1, 0, true, 90, true},
        {"partner discount on debt stays", 1, 1, 0, true, 100, true},
        {"nothing chosen and nothing paid", 1, 1, 0, false, 100, false},
        {"covered by stored payments", 1, 1, 100, false, 100, true},
        {"only cancelled lines", 1, 5, 0, true, 100, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Order order(QStringLiteral("S1"), 77);
        order.grandTotal = 100;
        order.partnerDiscount = 10;
        order.partnerDiscountCreateDebtFlg = c.debtFlag;
        order.orderItems.set({orderPaymentStateLine(c.lineStatus)});
        OrderPaymentState s = OrderPaymentState::initial(order);
        s.isInited = true;
        if (c.stored > 0) s.oldMethods = {orderPaymentStatePaid(1, c.stored)};
        if (c.current) s.currentAsset = Asset{};
        EXPECT_EQ(s.getTotalAmount(), c.total);
        EXPECT_EQ(s.canPay(), c.canPay);
    }
}

TEST(OrderPaymentStateTest, EveryCopyIsANewStateWhoseRedrawFlagsFallBack) {
    OrderPaymentState s = OrderPaymentState::initial(std::nullopt);
    s.oldMethods = {orderPaymentStatePaid(1, 30)};
    s.addedMethods = {orderPaymentStatePaid(2, 50), orderPaymentStatePaid(1, 20)};
    Asset current;
    current.assetId = 2;
    s.currentAsset = current;
    const OrderPaymentState a = s.copyWith({.rebuildMethods = true});
    const OrderPaymentState b = a.copyWith({});
    EXPECT_TRUE(a.rebuildMethods);
    EXPECT_FALSE(b.rebuildMethods);
    EXPECT_NE(a, b);
    EXPECT_EQ(b.stateVersion, s.stateVersion + 2);
    EXPECT_EQ(b.assetIds(), (std::vector<std::int64_t>{1, 2}));
    EXPECT_EQ(b.legitAmount(), 100);
    EXPECT_FALSE(b.copyWith({.currentAsset = Wrapped<Asset>::null()}).currentAsset);
}

}  // namespace
