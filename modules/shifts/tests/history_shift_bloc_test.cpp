#include "shifts/history_shift_bloc.h"
#include "shifts/shift_orders_bloc.h"

#include "data/shift/shift_params.h"
#include "shifts_cloud_rig.h"

#include <gtest/gtest.h>

namespace {

constexpr std::int64_t kHistoryFirstShift = 1765900000000;

// The history against local_cloud, which holds the shifts opened here.
class HistoryShiftBlocTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(rig_.start()); }

    void openShifts(int count) {
        for (int i = 0; i < count; ++i) {
            OpenShiftParam param;
            param.openLocalRegdate = QStringLiteral("2026-12-%1 08:00:00").arg(10 + i % 10, 2, 10, QLatin1Char('0'));
            param.preAmount = 0;
            param.shiftLocalId = kHistoryFirstShift + i;
            param.shiftId = 71;
            param.shiftNameLocal = QStringLiteral("Ca %1").arg(i);
            param.otherWallets = QStringLiteral("[]");
            param.inventoryDetails = QStringLiteral("[]");
            ASSERT_TRUE(syncWait(rig_.shifts->openShift(param)));
        }
    }

    HistoryShiftEnvironment environment() {
        HistoryShiftEnvironment env;
        auto shifts = rig_.shifts;
        env.getAllRecentlyShift = [shifts](Json filter) { return shifts->getAllRecentlyShift(std::move(filter)); };
        env.homeBranch = [this] {
            ShopBranch branch;
            branch.shopId = rig_.shopId;
            return branch;
        };
        env.currentShiftLocalId = [this] { return current_; };
        env.unsyncedOrders = [this] { return unsynced_; };
        env.ui = shiftsLoggingUi(log_);
        env.ui.reportError = [this](std::exception_ptr error) {
            ++log_.reported;
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                ADD_FAILURE() << e.what();
            }
        };
        return env;
    }

    std::size_t pageRequests() const {
        return rig_.cloud.requestsTo(QStringLiteral("/api/getRecentlyShiftLocal")).size();
    }

    // Answers the state machine's wish for a reload, as the page does.
    void started(HistoryShiftBloc& bloc) {
        bloc.add(HistoryShiftPageInitiated{});
        ASSERT_TRUE(shiftsSettle(bloc));
        ASSERT_TRUE(bloc.state().needRefreshRecentlyShift);
        bloc.add(OnRefreshRecentlyShift{});
        ASSERT_TRUE(shiftsSettle(bloc));
    }

    ShiftsCloudRig rig_;
    ShiftsUiLog log_;
    std::optional<std::int64_t> current_;
    int unsynced_ = 0;
};

TEST_F(HistoryShiftBlocTest, PagesOfTwentyNewestFirstUntilTheLastPage) {
    openShifts(25);
    HistoryShiftBloc bloc(environment());
    started(bloc);
    const HistoryShiftState& first = bloc.state();
    ASSERT_EQ(first.listRecentlyShift.size(), 20);
    EXPECT_FALSE(first.isInit);
    EXPECT_TRUE(first.loadCompleted);
    EXPECT_FALSE(first.isFullPage);
    const Json asked = rig_.cloud.requestsTo(QStringLiteral("/api/getRecentlyShiftLocal")).back().json();
    EXPECT_EQ(asked["shop_id"], rig_.shopId);
    EXPECT_EQ(asked["limit"], 20);
    EXPECT_EQ(asked["custom_pagination"], 1);
    for (int i = 1; i < first.listRecentlyShift.size(); ++i) {
        EXPECT_GE(first.listRecentlyShift[i - 1].openLocalRegdate, first.listRecentlyShift[i].openLocalRegdate);
    }

    // The client refuses a next page asked for right after the last one: time passes first.
    syncWait(rig_.network->sleep(std::chrono::seconds(5)));
    // Two scrolls to the end while the page loads make one request.
    bloc.add(OnLoadMoreRecentlyShift{});
    bloc.add(OnLoadMoreRecentlyShift{});
    ASSERT_TRUE(shiftsSettle(bloc));
    EXPECT_EQ(log_.reported, 0);
    EXPECT_EQ(bloc.state().listRecentlyShift.size(), 25);
    EXPECT_TRUE(bloc.state().isFullPage);
    EXPECT_FALSE(bloc.state().isLoading);
    const std::size_t requests = pageRequests();
    syncWait(rig_.network->sleep(std::chrono::seconds(5)));
    bloc.add(OnLoadMoreRecentlyShift{});
    ASSERT_TRUE(shiftsSettle(bloc));
    EXPECT_EQ(pageRequests(), requests);
}

TEST_F(HistoryShiftBlocTest, ATapOpensTheDetailTheCloseOrAsksForASyncFirst) {
    HistoryShiftBloc bloc(environment());
    RecentlyShift closed;
    closed.shiftLocalId = 1;
    closed.closeLocalRegdate = QStringLiteral("2026-12-17 22:00:00");
    RecentlyShift mine;
    mine.shiftLocalId = 2;
    RecentlyShift other;
    other.shiftLocalId = 3;
    current_ = 2;
    unsynced_ = 1;
    EXPECT_EQ(bloc.tapAction(closed), HistoryShiftTap::openDetail);
    EXPECT_EQ(bloc.tapAction(mine), HistoryShiftTap::syncOrdersFirst);
    EXPECT_EQ(bloc.tapAction(other), HistoryShiftTap::openClose);
    unsynced_ = 0;
    EXPECT_EQ(bloc.tapAction(mine), HistoryShiftTap::openClose);
}

TEST(ShiftOrdersBloc, ACancelledOrderLeavesTheListAndAGoneCardOpensNothing) {
    ShiftsUiLog log;
    int opened = 0;
    ShiftOrdersLink::Sources sources;
    sources.orderDetail = [](QString id) -> QCoro::Task<Order> {
        Order order;
        order.localId = id;
        co_return order;
    };
    sources.open = [&](QWidget*, const Order&, std::function<void()>) { ++opened; };
    ShiftOrdersBloc bloc(sources, shiftsLoggingUi(log));
    QList<Order> orders;
    for (const char* id : {"A", "B", "C"}) {
        Order order;
        order.localId = QString::fromLatin1(id);
        orders << order;
    }
    bloc.add(ShiftOrdersPageInitiated{ShiftOrdersPageArgs{orders, QStringLiteral("Hóa đơn hủy")}});
    bloc.add(OnCancelOrderSuccess{QStringLiteral("B")});
    ASSERT_TRUE(shiftsSettle(bloc));
    QStringList left;
    for (const Order& order : bloc.state().orders) left << order.localId;
    EXPECT_EQ(left, (QStringList{QStringLiteral("A"), QStringLiteral("C")}));

    auto* card = new QWidget;
    bloc.add(OnTapDetailOrder{card, QStringLiteral("A"), {}});
    ASSERT_TRUE(shiftsSettle(bloc));
    EXPECT_EQ(opened, 1);
    QPointer<QWidget> gone(new QWidget);
    OnTapDetailOrder tap{gone, QStringLiteral("C"), {}};
    delete gone.data();
    bloc.add(tap);
    ASSERT_TRUE(shiftsSettle(bloc));
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(log.loadingShown, log.loadingClosed);
    delete card;
}

}  // namespace
