#include "order_payment_fixture.h"

namespace {

class OrderPaymentHandOverTest : public OrderPaymentTest {
public:
    void SetUp() override {
        OrderPaymentTest::SetUp();
        cashier_ = false;  // a handheld
    }
    static CashierReply timeout() { return {CashierReply::Status::timeout, {}, {}}; }
};

TEST_F(OrderPaymentHandOverTest, RepliesThatTimeOutOfferRetryAndEachKindPrintsOnce) {
    // Online mode: the handheld saves and prints the bill itself; the counter computer is asked
    // for the kitchen tickets, and its replies are lost twice.
    device_ = {{"print_bill_payment", 1}};
    PrintOptionDto print = PrintOptionDto::defaults().copyWith([](PrintOptionDto& p) {
        p.isPrintBillWhenPayment = 1;
        p.isPrintKitchenWhenPayment = true;
    });
    shop_.printOption = print.parseToStringJson();
    cashierLink_.replies = {timeout(), timeout()};
    const Order order = tableOrder(432000);
    start(order, true);
    type(432000);
    bloc_->add(OnPayOrder{});
    ASSERT_TRUE(driveClock([this] { return saved_ == 1; }));

    EXPECT_EQ(retryAsked_, 2);
    ASSERT_EQ(cashierLink_.sent.size(), 3u);
    for (const Json& message : cashierLink_.sent) {
        EXPECT_EQ(message["action"], "rePrint");
        EXPECT_EQ(message["typePrints"], Json::array({enumId(TypePrint::kitchen)}));
        // Every repeat is the same request, so the counter computer prints the tickets once.
        EXPECT_EQ(message["requestId"], cashierLink_.sent.front()["requestId"]);
        EXPECT_EQ(message["order"]["number_of_bills_printed"], 1);
    }
    EXPECT_EQ(countPrints(TypePrint::payment), 1);
    EXPECT_EQ(countPrints(TypePrint::kitchen), 0);
    EXPECT_EQ(orders_->loadOrder(order.localId)->paymentStatus, 3);
}

TEST_F(OrderPaymentHandOverTest, AHandOverIsStoredOnlyAsTheCounterComputerConfirmsIt) {
    device_ = {{"print_bill_payment", 1}};
    const Order order = tableOrder(432000);
    start(order);
    type(432000);
    cashierLink_.replies = {timeout()};
    bloc_->add(OnPayOrder{});
    ASSERT_TRUE(idle());
    EXPECT_EQ(toasts_, QStringList{QStringLiteral("Không nhận được phản hồi từ máy thu ngân")});
    EXPECT_EQ(orders_->loadOrder(order.localId)->paymentStatus, 0);
    EXPECT_TRUE(prints_.empty());

    Order confirmed = order.clone();
    confirmed.paymentStatus = 3;
    confirmed.versionCode = order.versionCode + 1;
    cashierLink_.replies = {{CashierReply::Status::success, confirmed, {}}, timeout(),
                            {CashierReply::Status::success, {}, {}}};
    bloc_->add(OnPayOrder{});
    ASSERT_TRUE(driveClock([this] { return saved_ == 1; }));
    const Order stored = *orders_->loadOrder(order.localId);
    EXPECT_EQ(stored.paymentStatus, 3);
    EXPECT_EQ(stored.synFlag, 2);  // the counter computer uploads it
    EXPECT_EQ(countPrints(TypePrint::payment), 1);
    ASSERT_EQ(cashierLink_.sent.size(), 4u);
    EXPECT_EQ(cashierLink_.sent[1]["action"], "updateOrder");
    EXPECT_EQ(cashierLink_.sent[0]["requestId"], cashierLink_.sent[1]["requestId"]);
    EXPECT_EQ(cashierLink_.sent[3]["action"], "updateTimesPrint");
    EXPECT_EQ(cashierLink_.sent[3]["shouldUpdatePrintBill"], true);
    EXPECT_EQ(retryAsked_, 1);
}

}  // namespace
