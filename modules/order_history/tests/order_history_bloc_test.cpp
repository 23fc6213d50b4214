#include "order_history/order_history_bloc.h"

#include <gtest/gtest.h>

#include "common/clock.h"
#include "order_records_rig.h"

using namespace OrderHistoryEvents;

namespace {

Order historyTestOrder(const char* id, const char* code, std::int64_t status, std::int64_t paymentStatus) {
    Order order(QString::fromLatin1(id), 1);
    order.code = QString::fromLatin1(code);
    order.status = status;
    order.paymentStatus = paymentStatus;
    order.versionCode = 1;
    order.customerName = QStringLiteral("Anh Minh");
    order.orderDate = QStringLiteral("2026-12-17 08:30:00");
    order.regdateLocal = QStringLiteral("2026-12-17 08:30:00");
    return order;
}

class OrderHistoryBlocTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(rig_.start());
        for (const Order& order : {historyTestOrder("H1", "HD1", 14, 2), historyTestOrder("H2", "HD2", 5, 0),
                                   historyTestOrder("H3", "HD3", 16, 0)}) {
            ASSERT_TRUE(syncWait(rig_.orders->syncOrderDirectly(order)).isSuccess);
        }
        rig_.cloud.clearRequests();
    }

    OrderHistoryEnvironment environment() {
        OrderHistoryEnvironment env = OrderHistoryEnvironment::standard();
        env.assets = [] { return QList<Asset>{}; };
        env.areas = [] { return QList<Area>{}; };
        env.tables = [] { return QList<Table>{}; };
        env.staffs = [] { return QList<Staff>{}; };
        env.unsyncedOrders = [this] { return local_; };
        env.resetUploadStops = [this] { ++resets_; };
        env.scheduleUpload = [this](const QString& id, std::function<void(bool)> onResult) {
            scheduled_ << id;
            reports_.push_back(std::move(onResult));
        };
        env.showSyncDialog = [this](std::shared_ptr<OrderSyncProgress> progress, int count) {
            dialogs_.push_back({std::move(progress), count});
        };
        env.confirmSendDatabase = [this]() -> QCoro::Task<bool> { co_return confirm_; };
        env.sendDatabase = [this]() -> QCoro::Task<bool> {
            ++sends_;
            co_return sendOk_;
        };
        env.showLoading = [] {};
        env.closeLoading = [] {};
        env.toastSuccess = [this](const QString& text) { successes_ << text; };
        env.toastError = [this](const QString& text) { errors_ << text; };
        env.logError = [](std::exception_ptr) {};
        return env;
    }

    std::unique_ptr<OrderHistoryBloc> started(int tab = 0) {
        auto bloc = std::make_unique<OrderHistoryBloc>(
            environment(), HistoryDateRange::of(HistoryDateRange::Kind::today, clock_.now()));
        // The page loads the tab its state asks for.
        bloc->listen(bloc.get(), [b = bloc.get()](const OrderHistoryState& s) {
            if (s.needLoadOrders) {
                if (s.currentTab == 1) {
                    b->add(OnLoadOrderLocal{});
                } else {
                    b->add(OnRefreshOrders{});
                }
            }
        });
        bloc->add(OrderHistoryPageInitiated{tab});
        EXPECT_TRUE(orderRecordsSettle(*bloc));
        return bloc;
    }

    static QStringList codes(const QList<Order>& orders) {
        QStringList out;
        for (const Order& order : orders) out << order.code.value_or(QString());
        return out;
    }

    OrderRecordsRig rig_;
    ManualClock clock_{QDateTime(QDate(2026, 12, 17), QTime(14, 0))};
    ScopedClockOverride clockOverride_{clock_};
    QList<Order> local_;
    int resets_ = 0;
    QStringList scheduled_;
    std::vector<std::function<void(bool)>> reports_;
    struct Dialog {
        std::shared_ptr<OrderSyncProgress> progress;
        int count;
    };
    std::vector<Dialog> dialogs_;
    bool confirm_ = true;
    bool sendOk_ = true;
    int sends_ = 0;
    QStringList successes_;
    QStringList errors_;
};

TEST_F(OrderHistoryBlocTest, EachStatusTabSendsItsFiltersAndListsWhatTheServerMatches) {
    struct Case {
        StatusFilter filter;
        Json paymentStatus;
        Json exceptDebt;
        Json status;
        Json debt;
        QStringList codes;
    };
    const std::vector<Case> cases = {
        {StatusFilter::all, Json(), Json(), Json(), Json(), {"HD1", "HD2", "HD3"}},
        {StatusFilter::unpaid, "0", 1, Json(), Json(), {"HD2", "HD3"}},
        {StatusFilter::partialPaid, "1", Json(), Json(), Json(), {}},
        {StatusFilter::paid, "2, 3", Json(), Json(), Json(), {"HD1"}},
        {StatusFilter::cancelled, Json(), Json(), "5", Json(), {"HD2"}},
        {StatusFilter::debt, Json(), Json(), Json(), 1, {}},
    };
    auto bloc = started();
    for (const Case& c : cases) {
        SCOPED_TRACE(StatusFilterExt::name(c.filter).toStdString());
        rig_.cloud.clearRequests();
        bloc->add(OnChangeStatusFilter{c.filter});
        ASSERT_TRUE(orderRecordsSettle(*bloc));
        const auto requests = rig_.cloud.requestsTo(QStringLiteral("/api/getListOrder"));
        ASSERT_EQ(requests.size(), 1u);
        const Json body = requests[0].json();
        EXPECT_EQ(body.value("payment_status", Json()), c.paymentStatus);
        EXPECT_EQ(body.value("except_debt_flg", Json()), c.exceptDebt);
        EXPECT_EQ(body.value("status", Json()), c.status);
        EXPECT_EQ(body.value("debt_flg", Json()), c.debt);
        EXPECT_EQ(body.value("item_per_page", Json()), 10);
        EXPECT_EQ(body.value("date_from", Json()), "2026-12-17 00:00:00");
        EXPECT_EQ(codes(bloc->state().serverOrdersState.data), c.codes);
    }
}

TEST_F(OrderHistoryBlocTest, AFilterChangedDuringARefreshShowsTheNewFiltersOrders) {
    auto bloc = started();
    local_cloud::CloudFault slow;
    slow.delayMs = 400;
    slow.afterCommit = true;
    rig_.cloud.failNext(QStringLiteral("/api/getListOrder"), slow);
    bloc->add(OnChangeStatusFilter{StatusFilter::all});
    ASSERT_TRUE(orderRecordsPumpUntil([&] {
        return !rig_.cloud.requestsTo(QStringLiteral("/api/getListOrder")).empty();
    }));
    bloc->add(OnChangeStatusFilter{StatusFilter::cancelled});
    ASSERT_TRUE(orderRecordsSettle(*bloc));
    // The slow answer for the old filter arrives after the new one and must not replace it.
    ASSERT_TRUE(orderRecordsPumpUntil([&] {
        return rig_.cloud.requestsTo(QStringLiteral("/api/getListOrder")).size() >= 2;
    }));
    QElapsedTimer wait;
    wait.start();
    orderRecordsPumpUntil([&] { return wait.elapsed() > 800; });
    EXPECT_EQ(codes(bloc->state().serverOrdersState.data), QStringList{"HD2"});
    EXPECT_EQ(bloc->state().statusFilter, StatusFilter::cancelled);
}

TEST_F(OrderHistoryBlocTest, SearchingWithoutAKeywordShowsTheListAndAKeywordAsksTheServer) {
    auto bloc = started();
    rig_.cloud.clearRequests();
    bloc->add(OnRefreshSearchOrders{QString()});
    ASSERT_TRUE(orderRecordsSettle(*bloc));
    EXPECT_TRUE(rig_.cloud.requestsTo(QStringLiteral("/api/getListOrder")).empty());
    EXPECT_EQ(bloc->state().searchState.data.size(), 3);
    bloc->add(OnRefreshSearchOrders{QStringLiteral("HD2")});
    ASSERT_TRUE(orderRecordsSettle(*bloc));
    EXPECT_EQ(codes(bloc->state().searchState.data), QStringList{"HD2"});
}

TEST_F(OrderHistoryBlocTest, TheForcedUploadCountsEveryReportAndDropsOnlyTheUploaded) {
    auto empty = started(1);
    empty->add(OnSyncOrderLocal{});
    ASSERT_TRUE(orderRecordsSettle(*empty));
    EXPECT_TRUE(dialogs_.empty());
    EXPECT_EQ(resets_, 0);

    local_ = {historyTestOrder("L1", "HD7", 16, 0), historyTestOrder("L2", "HD8", 16, 0)};
    auto bloc = started(1);
    ASSERT_EQ(bloc->state().localOrders.size(), 2);
    bloc->add(OnSyncOrderLocal{});
    ASSERT_TRUE(orderRecordsSettle(*bloc));
    ASSERT_EQ(dialogs_.size(), 1u);
    EXPECT_EQ(dialogs_[0].count, 2);
    EXPECT_EQ(resets_, 1);
    EXPECT_EQ(scheduled_, (QStringList{"L1", "L2"}));
    reports_[0](false);
    EXPECT_EQ(dialogs_[0].progress->ids().size(), 1);
    reports_[1](true);
    ASSERT_TRUE(orderRecordsSettle(*bloc));
    EXPECT_EQ(dialogs_[0].progress->ids().size(), 2);
    EXPECT_EQ(codes(bloc->state().localOrders), QStringList{"HD7"});

    // A report after the page closed changes nothing and does not fail.
    bloc->add(OnSyncOrderLocal{});
    ASSERT_TRUE(orderRecordsSettle(*bloc));
    bloc.reset();
    reports_.back()(true);
}

TEST_F(OrderHistoryBlocTest, TheDatabaseGoesOnlyAfterAYesAndSuccessIsShownOnlyWhenSent) {
    auto bloc = started();
    confirm_ = false;
    bloc->add(OnSendDataToSever{});
    ASSERT_TRUE(orderRecordsSettle(*bloc));
    EXPECT_EQ(sends_, 0);
    confirm_ = true;
    sendOk_ = false;
    bloc->add(OnSendDataToSever{});
    ASSERT_TRUE(orderRecordsSettle(*bloc));
    sendOk_ = true;
    bloc->add(OnSendDataToSever{});
    ASSERT_TRUE(orderRecordsSettle(*bloc));
    EXPECT_EQ(sends_, 2);
    EXPECT_EQ(errors_, QStringList{QStringLiteral("Đã có lỗi xảy ra")});
    EXPECT_EQ(successes_, QStringList{QStringLiteral("Gửi dữ liệu thành công")});
}

TEST_F(OrderHistoryBlocTest, ATappedOrderOpensWhereItsStateSays) {
    struct Case {
        const char* name;
        std::function<void(Order&)> shape;
        bool mayView;
        OrderHistoryDestination where;
    };
    const std::vector<Case> cases = {
        {"paid", [](Order& o) { o.paymentStatus = 2; }, false, OrderHistoryDestination::detailPage},
        {"on debt", [](Order& o) { o.paidType = 2; }, false, OrderHistoryDestination::detailPage},
        {"cancelled", [](Order& o) { o.status = 5; }, false, OrderHistoryDestination::detailPage},
        {"completed", [](Order& o) { o.status = 14; }, false, OrderHistoryDestination::detailPage},
        {"open with the right", [](Order&) {}, true, OrderHistoryDestination::orderScreen},
        {"open without it", [](Order&) {}, false, OrderHistoryDestination::none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Order order = historyTestOrder("X", "HD9", 16, 0);
        c.shape(order);
        EXPECT_EQ(OrderHistoryBloc::destinationOf(order, 14, c.mayView), c.where);
    }
}

TEST_F(OrderHistoryBlocTest, TheFilterIsDefaultUntilAnIdIsSet) {
    OrderHistoryFilterDto filter;
    EXPECT_TRUE(filter.isDefault());
    filter.areaId = 0;
    EXPECT_TRUE(filter.isDefault());
    filter.tableId = 4;
    EXPECT_FALSE(filter.isDefault());
}

}  // namespace
