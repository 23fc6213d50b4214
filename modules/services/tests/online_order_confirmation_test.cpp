#include "order_services_fakes.h"

#include "common/completer.h"
#include "services/online_order_confirmation.h"
#include "services/save_order_helper.h"

namespace {

class OnlineOrderTest : public OrderServicesTest {
protected:
    void SetUp() override {
        OrderServicesTest::SetUp();
        saver_ = acceptingDirectSaver();

        env_.saver = saver_.get();
        env_.printer = &printer_;
        env_.getOrderDetailAndMergeLocal =
            [this](QString id) -> QCoro::Task<std::optional<MergeResult>> {
            if (gate_) co_await gate_->future();
            const auto stored = orders_->loadOrder(id);
            if (!stored) co_return std::nullopt;
            co_return MergeResult::success(*stored);
        };
        env_.newStatusId = [] { return std::optional<std::int64_t>(16); };
        env_.completedStatusId = [] { return std::optional<std::int64_t>(14); };
        env_.orderStatusAutomation = [this] { return automation_; };
        env_.externalPrintSetting = [] { return QStringLiteral("{}"); };
        env_.printKitchenSum = [] { return false; };
        env_.mayPrintTemporaryBill = [this] { return mayPrintProvisional_; };
        env_.cashier = [] { return std::make_pair(QStringLiteral("12"), QStringLiteral("Lan")); };
        env_.showToastError = [this](const QString& m) { toasts_ << m; };
    }

    // A paid QR-at-table order of the shop's own ordering, waiting for confirmation, with two
    // lines for the kitchen.
    Order waiting() {
        OrderItem tea = line(QStringLiteral("W"), QStringLiteral("w1"), 1);
        tea.printPlaces = QStringLiteral("[1]");
        tea.status = 0;
        OrderItem cake = line(QStringLiteral("W"), QStringLiteral("w2"), 1);
        cake.printPlaces = QStringLiteral("[1]");
        cake.status = 0;
        Order o = order(QStringLiteral("W"), {tea, cake}, 2);
        o.status = 0;
        o.type = 3;
        o.externalAppIdentifyId = 2;
        o.paymentStatus = 2;
        o.code = QStringLiteral("CH00031");
        return o;
    }

    std::unique_ptr<SaveOrderHelper> saver_;
    OnlineOrderEnvironment env_;
    ServicesPrinter printer_;
    std::optional<Completer<void>> gate_;
    QString automation_ = QStringLiteral(R"({"qr_order":{"mode":1}})");
    bool mayPrintProvisional_ = false;
    QStringList toasts_;
};

}  // namespace

TEST_F(OnlineOrderTest, ASecondConfirmationOfTheSameOrderIsRefusedWhileTheFirstRuns) {
    orders_->saveOrder(waiting());
    gate_.emplace();
    auto first = OnlineOrderConfirmationService::confirmOrder(env_, QStringLiteral("W"), false);
    EXPECT_TRUE(OnlineOrderConfirmationService::isProcessing(QStringLiteral("W")));
    EXPECT_FALSE(syncWait(OnlineOrderConfirmationService::confirmOrder(
        env_, QStringLiteral("W"), false, OnlineOrderConfirmationSource::autoOverlay)));
    gate_->complete();
    EXPECT_TRUE(syncWait(std::move(first)));
    EXPECT_FALSE(OnlineOrderConfirmationService::isProcessing(QStringLiteral("W")));
}

TEST_F(OnlineOrderTest, ConfirmingRunsTheShopsAutomationPrintsTheKitchenAndCompletes) {
    orders_->saveOrder(waiting());
    ASSERT_TRUE(syncWait(OnlineOrderConfirmationService::confirmOrder(env_, QStringLiteral("W"),
                                                                      false)));
    ASSERT_EQ(printer_.jobs.size(), 1u);
    EXPECT_EQ(printer_.jobs[0].kind, OrderPrintKind::kitchen);
    const Order stored = *orders_->loadOrder(QStringLiteral("W"));
    EXPECT_EQ(stored.status, 14);  // confirmed, printed for the kitchen, then completed
    EXPECT_EQ(stored.cashierName, QStringLiteral("Lan"));
    EXPECT_EQ(stored.synFlag, 2);
    for (const OrderItem& l : stored.orderItems) {
        EXPECT_EQ(l.timesPrinted, 1);
        EXPECT_EQ(l.status, 14);
    }
    // Nothing is left to confirm: a second confirmation changes and prints nothing.
    EXPECT_FALSE(syncWait(OnlineOrderConfirmationService::confirmOrder(env_, QStringLiteral("W"),
                                                                       false)));
    EXPECT_EQ(printer_.jobs.size(), 1u);
}

TEST_F(OnlineOrderTest, APreparedOrderCompletesWhenTheFlowSaysSoAndAnUnpaidOneNever) {
    automation_ = QStringLiteral(
        R"({"qr_order":{"mode":0,"config":{"confirmation_flow":1,"print_on_confirm":0,"completion_flow":2}}})");
    for (const bool paid : {true, false}) {
        SCOPED_TRACE(paid);
        Order o = waiting();
        o.status = 4;
        o.paymentStatus = paid ? 2 : 0;
        const OnlineOrderAutomationResult result =
            syncWait(OrderUtils::processOnlineOrderStatusAutomation(
                env_, o, OnlineOrderAutomationTrigger::statusChanged));
        EXPECT_TRUE(result.handled);
        EXPECT_EQ(result.completed, paid);
        EXPECT_EQ(result.changed, paid);
        EXPECT_EQ(o.status, paid ? 14 : 4);
    }
}

TEST_F(OnlineOrderTest, WithoutTheProvisionalBillPermissionTheKitchenTicketsStillCountAsPrinted) {
    Order o = waiting();
    o.paymentStatus = 0;  // unpaid order of the shop's own ordering: its bill is provisional
    QStringList marked;
    const PrintApproveOrderResult result = syncWait(OrderUtils::printApproveOrder(
        env_, o,
        [&](const QStringList& lines, bool bill) {
            marked = lines;
            EXPECT_FALSE(bill);
        },
        ExternalPrintType::printKitchenBill));
    ASSERT_EQ(printer_.jobs.size(), 1u);
    EXPECT_EQ(printer_.jobs[0].kind, OrderPrintKind::kitchen);
    EXPECT_TRUE(result.kitchenRequested);
    EXPECT_FALSE(result.billRequested);
    EXPECT_TRUE(result.anySuccess());
    EXPECT_EQ(marked, (QStringList{QStringLiteral("w1"), QStringLiteral("w2")}));

    mayPrintProvisional_ = true;
    syncWait(OrderUtils::printApproveOrder(env_, o, {}, ExternalPrintType::printKitchenBill));
    ASSERT_EQ(printer_.jobs.size(), 3u);
    EXPECT_EQ(printer_.jobs[2].kind, OrderPrintKind::provisional);
}
