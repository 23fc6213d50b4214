#include <QEventLoop>
#include <QTimer>

#include "order_payment_fixture.h"

namespace {

class OrderPaymentCommitTest : public OrderPaymentTest {};

TEST_F(OrderPaymentCommitTest, CashOverTheTotalIsStoredPaidWithItsChangeAndPrintedOnce) {
    const Order order = tableOrder(432000);
    start(order);
    ASSERT_TRUE(bloc_->state().currentAsset);  // the shop's default fund, cash
    type(500000);
    EXPECT_EQ(bloc_->changeAmount(), 68000);
    bloc_->add(OnPayOrder{});
    ASSERT_TRUE(driveClock([this] { return saved_ == 1 && prints_.size() >= 2; }));
    ASSERT_TRUE(idle());

    const Order stored = *orders_->loadOrder(order.localId);
    EXPECT_EQ(stored.paymentStatus, 3);
    EXPECT_EQ(stored.status, 14);  // the shop's completed status
    EXPECT_TRUE(stored.paidDate);
    const QList<PaymentMethodDto> lines = OrderPaymentMethodExt::getPaymentMethods(stored);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].pay, 432000);  // the change is not payment
    const Json bill = OrderBillInfoExt::mapBillInfo(stored);
    EXPECT_EQ(bill.value("refund_money", 0.0), 68000);
    EXPECT_EQ(bill.value("total_paid", 0.0), 568000);

    EXPECT_EQ(countPrints(TypePrint::payment), 1);
    EXPECT_EQ(countPrints(TypePrint::kitchen), 1);
    EXPECT_EQ(OrderBillInfoExt::mapBillInfo(prints_[0].order).value("refund_money", 0.0), 68000);
    // The save held the upload 15 s for the print record; the record's save then uploads.
    ASSERT_FALSE(scheduled_.empty());
    EXPECT_EQ(scheduled_.front(), std::make_pair(order.localId, 15));
    ASSERT_TRUE(printRecorded(order.localId));
    EXPECT_EQ(orders_->loadOrder(order.localId)->numberOfBillsPrinted, 1);
    EXPECT_FALSE(draft("order"));  // a paid checkout leaves no draft to offer back
}

TEST_F(OrderPaymentCommitTest, TwoPayTapsAndALateOneCommitOnce) {
    const Order order = tableOrder(432000);
    start(order);
    type(432000);
    bloc_->add(OnPayOrder{});
    bloc_->add(OnPayOrder{});  // the second tap of a double tap, within the same 50 ms
    ASSERT_TRUE(driveClock([this] { return saved_ == 1; }));
    bloc_->add(OnPayOrder{});  // a tap that reaches the page while it closes
    ASSERT_TRUE(idle());
    ASSERT_TRUE(printRecorded(order.localId));

    EXPECT_EQ(saves_, 2);  // the commit, then the print record
    EXPECT_EQ(saved_, 1);
    EXPECT_EQ(countPrints(TypePrint::payment), 1);
    EXPECT_EQ(countPrints(TypePrint::kitchen), 1);
    EXPECT_EQ(OrderPaymentMethodExt::getPaymentMethods(*orders_->loadOrder(order.localId)).size(), 1);
}

TEST_F(OrderPaymentCommitTest, APartialPaymentIsAskedAndOnlyAConfirmedOneIsStored) {
    const Order order = tableOrder(432000);
    start(order);
    type(200000);
    bloc_->add(OnPayOrder{});
    ASSERT_TRUE(idle());
    EXPECT_EQ(partialAsked_, 1);
    EXPECT_EQ(saves_, 0);
    EXPECT_TRUE(watching_);  // a stopped commit resumes the watch
    EXPECT_TRUE(draft("order"));

    partialAnswer_ = true;
    bloc_->add(OnPayOrder{});
    ASSERT_TRUE(driveClock([this] { return saved_ == 1; }));
    const Order stored = *orders_->loadOrder(order.localId);
    EXPECT_EQ(stored.paymentStatus, 1);
    EXPECT_EQ(stored.status, 16);  // not completed
    EXPECT_FALSE(stored.paidDate);
}

TEST_F(OrderPaymentCommitTest, RefusedCommitsLeaveTheCheckoutAsItWas) {
    struct Case {
        const char* name;
        double typed;
        bool failSave;
        QString toast;
    };
    const Case cases[] = {
        {"nothing typed", 0, false, QStringLiteral("Vui lòng nhập số tiền thanh toán")},
        {"save failed", 432000, true, QStringLiteral("Mất kết nối")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Order order = tableOrder(432000);
        start(order);
        failSave_ = c.failSave;
        toasts_.clear();
        if (c.typed > 0) {
            type(c.typed);
        } else {
            bloc_->setAmountText(QString());
        }
        bloc_->add(OnPayOrder{});
        ASSERT_TRUE(idle());
        EXPECT_EQ(toasts_, QStringList{c.toast});
        EXPECT_EQ(saved_, 0);
        EXPECT_EQ(orders_->loadOrder(order.localId)->paymentStatus, 0);
        EXPECT_TRUE(draft("order"));
        EXPECT_TRUE(prints_.empty());
        bloc_->close();
        delete bloc_;
        bloc_ = nullptr;
    }
}

TEST_F(OrderPaymentCommitTest, AnUnexpectedErrorReportsOnlyTheOrderIdToTheChat) {
    const Order order = tableOrder(432000);
    start(order);
    type(432000);
    auto env = environment();
    bloc_->close();
    delete bloc_;
    env.saveOrder = [](Order, OrderProcessingPriority, OrderSource,
                       SaveOrderHelper::Options) -> QCoro::Task<SaveOrderResult> {
        throw std::runtime_error("disk I/O error");
        co_return SaveOrderResult{};
    };
    bloc_ = new OrderPaymentBloc(env, order);
    OrderPaymentPageArgs args;
    args.order = order;
    bloc_->add(OnInitOrderPayment{args});
    ASSERT_TRUE(driveClock([this] { return bloc_->state().isInited; }));
    type(432000);
    bloc_->add(OnPayOrder{});
    ASSERT_TRUE(idle());
    ASSERT_EQ(chat_.size(), 1u);
    EXPECT_EQ(chat_[0].first, QStringLiteral("Payment Failed"));
    EXPECT_EQ(chat_[0].second, Json({{"orderLocalId", order.localId.toStdString()}}));
    EXPECT_EQ(orders_->loadOrder(order.localId)->paymentStatus, 0);
}

TEST_F(OrderPaymentCommitTest, MethodsSplitTheAmountDueAndTheChangeIsNeverNegative) {
    // A bank fund without VietQR is chosen after cash: what cash covers of the total decides
    // whether cash is committed or replaced.
    struct Case {
        const char* name;
        double cashTyped;
        int committed;
        double bankAmount;
    };
    const Case cases[] = {{"cash covers part", 100000, 1, 332000},
                          {"cash covers all", 432000, 0, 432000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start(tableOrder(432000));
        type(c.cashTyped);
        bloc_->add(OnSelectNewAsset{bank(), {}, {}});
        ASSERT_TRUE(idle());
        EXPECT_EQ(bloc_->state().addedMethods.size(), c.committed);
        EXPECT_EQ(bloc_->state().currentAsset->assetId, bank().assetId);
        EXPECT_EQ(bloc_->currentAmount(), c.bankAmount);
        type(c.bankAmount - 1000);
        EXPECT_EQ(bloc_->changeAmount(), 0);
        bloc_->close();
        delete bloc_;
        bloc_ = nullptr;
    }
}

TEST_F(OrderPaymentCommitTest, DroppingTheCurrentMethodBringsBackTheLastCommittedOne) {
    start(tableOrder(432000));
    type(100000);
    bloc_->add(OnSelectNewAsset{bank(), {}, {}});
    ASSERT_TRUE(idle());
    bloc_->add(OnSelectNewAsset{bank(), {}, {}});  // the current fund again drops it
    ASSERT_TRUE(idle());
    EXPECT_TRUE(bloc_->state().addedMethods.isEmpty());
    EXPECT_EQ(bloc_->state().currentAsset->assetId, cash().assetId);
    EXPECT_EQ(bloc_->currentAmount(), 100000);
    EXPECT_EQ(draft("currentAsset")->value("id", std::int64_t{0}), cash().assetId);
}

}  // namespace
