#include "order_detail/order_detail_bloc.h"

#include <gtest/gtest.h>

#include <QCoro/QCoroTimer>

#include "common/clock.h"
#include "data/entities/order/order_bill_info.h"
#include "domain/order/sync_order_result.h"
#include "order_records_rig.h"
#include "services/save_order_helper.h"

using namespace OrderDetailEvents;

namespace {

OrderItem detailTestLine(const char* id, std::int64_t status, std::int64_t invalid = 0) {
    OrderItem line(QString::fromLatin1(id), QStringLiteral("D1"), 1, 7, 70, QStringLiteral("Cà phê"));
    line.number = 1;
    line.price = 20000;
    line.grandTotal = 20000;
    line.status = status;
    line.orderProductInvalid = invalid;
    return line;
}

Order detailTestOrder() {
    Order order(QStringLiteral("D1"), 1);
    order.code = QStringLiteral("HD0007");
    order.status = 3;
    order.paymentStatus = 2;
    order.versionCode = 5;
    order.orderItems.set({detailTestLine("L1", 3), detailTestLine("L2", 5), detailTestLine("L3", 8),
                          detailTestLine("L4", 0), detailTestLine("L5", 1, 1)});
    return order;
}

// The order detail machine over recorded fakes: saves answer success with what was saved.
class OrderDetailBlocTest : public ::testing::Test {
protected:
    void SetUp() override { S::load(AppLocale{QStringLiteral("vi"), std::nullopt}); }

    OrderDetailEnvironment environment() {
        OrderDetailEnvironment env;
        env.taxType = [] { return std::int64_t(1); };
        env.allStatuses = [] {
            OrderStatus done;
            done.statusId = 14;
            done.defaultCompleteFlg = 1;
            return std::vector<OrderStatus>{done};
        };
        env.loadOrder = [this](const QString&) { return stored_; };
        env.getOrderDetail = [](QString) -> QCoro::Task<Order> { co_return detailTestOrder(); };
        env.save = [this](Order order, bool online) -> QCoro::Task<SaveOrderResult> {
            saves_.push_back({order, online});
            // A save that takes a while, as a real upload does: a second tap arrives meanwhile.
            co_await QCoro::sleepFor(std::chrono::milliseconds(5));
            if (failSave_) co_return SaveOrderResult::failure(QStringLiteral("Máy chủ từ chối"));
            co_return SaveOrderResult::success(order);
        };
        env.storeHeldCopy = [this](Order order) -> QCoro::Task<SaveOrderResult> {
            held_.push_back(order);
            co_return SaveOrderResult::success(order);
        };
        env.print = [this](Order order, TypePrint kind) -> QCoro::Task<OrderDetailEnvironment::PrintOutcome> {
            prints_.push_back({order, kind});
            co_return OrderDetailEnvironment::PrintOutcome{printOk_, {}};
        };
        env.printTicket = [this](Order) -> QCoro::Task<OrderDetailEnvironment::PrintOutcome> {
            ++tickets_;
            co_return OrderDetailEnvironment::PrintOutcome{printOk_, ticketIds_};
        };
        env.isCashier = [this] { return cashier_; };
        env.syncOrderComplete = [this](Order order) -> QCoro::Task<SyncOrderResult> {
            completions_.push_back(order);
            SyncOrderResult result;
            result.isSuccess = true;
            result.order = order;
            co_return result;
        };
        env.sendToCashier = [](Order) -> QCoro::Task<OrderDetailEnvironment::CashierAnswer> {
            OrderDetailEnvironment::CashierAnswer answer;
            answer.status = OrderDetailEnvironment::CashierAnswer::Status::notConnected;
            co_return answer;
        };
        env.openCheckout = [this](Order, bool) -> QCoro::Task<bool> {
            ++checkouts_;
            co_await QCoro::sleepFor(std::chrono::milliseconds(5));
            co_return true;
        };
        env.checkPermission = [this](Permission permission) { return granted_.contains(int(permission)); };
        env.logPrintBill = [](Order&) {};
        env.showLoading = [this] { ++loadingShown_; };
        env.closeLoading = [this] { ++loadingClosed_; };
        env.toastError = [this](const QString& text) { toasts_ << text; };
        env.logError = [this](std::exception_ptr) { ++logged_; };
        return env;
    }

    std::unique_ptr<OrderDetailBloc> loaded(Order order = detailTestOrder()) {
        auto bloc = std::make_unique<OrderDetailBloc>(environment(), std::move(order),
                                                      OrderDetailMode::normal);
        bloc->add(OrderDetailEvents::OnInit{});
        EXPECT_TRUE(orderRecordsSettle(*bloc));
        return bloc;
    }

    struct Save {
        Order order;
        bool online = false;
    };
    struct Print {
        Order order;
        TypePrint kind;
    };
    ManualClock clock_{QDateTime(QDate(2026, 12, 17), QTime(11, 0))};
    ScopedClockOverride clockOverride_{clock_};
    std::optional<Order> stored_;
    std::vector<Save> saves_;
    std::vector<Order> held_;
    std::vector<Order> completions_;
    std::vector<Print> prints_;
    QStringList ticketIds_;
    int tickets_ = 0;
    int checkouts_ = 0;
    bool printOk_ = true;
    bool failSave_ = false;
    bool cashier_ = true;
    QSet<int> granted_;
    int loadingShown_ = 0;
    int loadingClosed_ = 0;
    QStringList toasts_;
    int logged_ = 0;
};

TEST_F(OrderDetailBlocTest, CompletingLeavesCancelledAndMergedLinesAndADoubleTapSavesOnce) {
    auto bloc = loaded();
    EXPECT_EQ(bloc->state().completedStatusId, 14);
    int done = 0;
    bloc->add(OnCompleteOrder{[&] { ++done; }});
    bloc->add(OnCompleteOrder{[&] { ++done; }});
    ASSERT_TRUE(orderRecordsSettle(*bloc));
    ASSERT_EQ(saves_.size(), 1u);
    EXPECT_EQ(done, 1);
    const Save& save = saves_[0];
    EXPECT_TRUE(save.online);
    EXPECT_EQ(save.order.status, 14);
    EXPECT_EQ(save.order.versionCode, 6);
    EXPECT_EQ(save.order.synFlag, 1);
    std::vector<std::int64_t> statuses;
    for (const OrderItem& line : save.order.orderItems) statuses.push_back(line.status.value_or(-1));
    EXPECT_EQ(statuses, (std::vector<std::int64_t>{14, 5, 8, 14, 14}));
    EXPECT_TRUE(bloc->state().isCompleted());
    EXPECT_EQ(loadingShown_, loadingClosed_);
}

TEST_F(OrderDetailBlocTest, RejectingTouchesOnlyPendingValidLines) {
    auto bloc = loaded();
    int done = 0;
    bloc->add(OnRejectOrderItem{[&] { ++done; }});
    ASSERT_TRUE(orderRecordsSettle(*bloc));
    ASSERT_EQ(saves_.size(), 1u);
    std::vector<std::int64_t> statuses;
    for (const OrderItem& line : saves_[0].order.orderItems) statuses.push_back(line.status.value_or(-1));
    // L4 (status 0) is rejected; L5 (status 1 but marked invalid) is not pending.
    EXPECT_EQ(statuses, (std::vector<std::int64_t>{3, 5, 8, 5, 1}));
    EXPECT_EQ(done, 1);
}

TEST_F(OrderDetailBlocTest, FailedSavesToastTheirReasonAndKeepTheOrder) {
    auto bloc = loaded();
    failSave_ = true;
    const int version = bloc->state().orderVersion;
    bloc->add(OnCompleteOrder{});
    ASSERT_TRUE(orderRecordsSettle(*bloc));
    EXPECT_EQ(toasts_, QStringList{QStringLiteral("Máy chủ từ chối")});
    EXPECT_EQ(bloc->state().orderVersion, version);
    EXPECT_EQ(bloc->state().order.status, 3);
}

TEST_F(OrderDetailBlocTest, PrintingTheBillPicksItsKindAndCountsOnlyPaymentBills) {
    struct Case {
        const char* name;
        std::function<void(Order&)> shape;
        bool printOk;
        TypePrint kind;
        std::size_t saves;
    };
    const std::vector<Case> cases = {
        {"paid", [](Order&) {}, true, TypePrint::payment, 1},
        {"paid but the printer failed", [](Order&) {}, false, TypePrint::payment, 0},
        {"debt",
         [](Order& o) {
             o.paymentStatus = 0;
             o.paidType = 2;
         },
         true, TypePrint::debtBill, 0},
        {"cancelled", [](Order& o) { o.status = 5; }, true, TypePrint::cancelBill, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        saves_.clear();
        prints_.clear();
        printOk_ = c.printOk;
        Order order = detailTestOrder();
        c.shape(order);
        auto bloc = loaded(order);
        bloc->add(PrintBill{order});
        ASSERT_TRUE(orderRecordsSettle(*bloc));
        ASSERT_EQ(prints_.size(), 1u);
        EXPECT_EQ(prints_[0].kind, c.kind);
        ASSERT_EQ(saves_.size(), c.saves);
        if (c.saves) EXPECT_EQ(saves_[0].order.numberOfBillsPrinted, order.numberOfBillsPrinted + 1);
    }
}

TEST_F(OrderDetailBlocTest, IssuedCardsAreRecordedBeforeTheNextTapAndAFailedTicketRecordsNothing) {
    ticketIds_ = {QStringLiteral("C1"), QStringLiteral("C2")};
    auto bloc = loaded();
    bloc->add(OnIssuePrepaidCard{detailTestOrder()});
    bloc->add(OnIssuePrepaidCard{detailTestOrder()});
    ASSERT_TRUE(orderRecordsSettle(*bloc));
    EXPECT_EQ(tickets_, 1);
    ASSERT_EQ(saves_.size(), 2u);
    EXPECT_TRUE(saves_[0].online);
    EXPECT_EQ(saves_[0].order.autoIssueCardSelling, 1);
    const Json recorded = OrderBillInfoExt::mapBillInfo(saves_[1].order);
    EXPECT_EQ(recorded.value("printed_card_ids", Json()), Json::array({"C1", "C2"}));

    saves_.clear();
    printOk_ = false;
    bloc->add(OnIssuePrepaidCard{detailTestOrder()});
    ASSERT_TRUE(orderRecordsSettle(*bloc));
    EXPECT_EQ(saves_.size(), 1u);
}

TEST_F(OrderDetailBlocTest, TheCheckoutNeedsThePayPermissionAndOpensOnce) {
    auto bloc = loaded();
    int paid = 0;
    bloc->add(OpenCheckout{false, [&] { ++paid; }});
    ASSERT_TRUE(orderRecordsSettle(*bloc));
    EXPECT_EQ(checkouts_, 0);
    granted_.insert(int(Permission::payInvoice));
    bloc->add(OpenCheckout{false, [&] { ++paid; }});
    bloc->add(OpenCheckout{true, [&] { ++paid; }});
    ASSERT_TRUE(orderRecordsSettle(*bloc));
    EXPECT_EQ(checkouts_, 1);
    EXPECT_EQ(paid, 1);
}

TEST_F(OrderDetailBlocTest, NoteEditsGoByTheOrdersRoad) {
    // Sent as finished already: uploaded at once as a completion, not queued.
    Order finished = detailTestOrder();
    BillInfoValues values;
    values.isCompleted = Wrapped<bool>::of(true);
    OrderBillInfoExt::setBillInfoValue(finished, values);
    auto bloc = loaded(finished);
    bloc->add(OnUpdateNote{QStringLiteral("giao cổng sau")});
    ASSERT_TRUE(orderRecordsSettle(*bloc));
    ASSERT_EQ(completions_.size(), 1u);
    EXPECT_TRUE(saves_.empty());
    EXPECT_EQ(bloc->state().order.note, QStringLiteral("giao cổng sau"));

    // A handheld whose cashier cannot be reached keeps the order as it was.
    cashier_ = false;
    auto handheld = loaded();
    handheld->add(OnUpdateNote{QStringLiteral("không đá")});
    ASSERT_TRUE(orderRecordsSettle(*handheld));
    EXPECT_FALSE(handheld->state().order.note.has_value());
    EXPECT_TRUE(toasts_.isEmpty());
}

TEST_F(OrderDetailBlocTest, ThePaymentChangeResultReplacesPaymentsAndANonEmptyNote) {
    auto bloc = loaded();
    Order changed = detailTestOrder();
    changed.multipayMethod = QStringLiteral(R"([{"asset_id":2,"pay":20000}])");
    changed.note = QString();
    bloc->add(UpdateOrderMultipayMethod{changed});
    ASSERT_TRUE(orderRecordsSettle(*bloc));
    EXPECT_EQ(bloc->state().order.multipayMethod, changed.multipayMethod);
    EXPECT_FALSE(bloc->state().order.note.has_value());
    EXPECT_TRUE(saves_.empty());
}

}  // namespace
