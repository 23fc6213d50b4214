#include "ordering/laundry/laundry_order_list_bloc.h"
#include "ordering/laundry/laundry_order_list_page.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

#include "common/clock.h"
#include "common/completer.h"
#include "data/entities/order/order_item.h"
#include "resources/app_locale.h"
#include "resources/s.h"
#include "widget_test_support.h"

namespace {

namespace LE = LaundryOrderListEvents;

OrderStatus laundryStatus(std::int64_t id, const char* name, bool completed = false) {
    OrderStatus status;
    status.statusId = id;
    status.name = QString::fromUtf8(name);
    status.color = QStringLiteral("FF1E88E5");
    if (completed) status.defaultCompleteFlg = 1;
    return status;
}

OrderItem laundryLine(const char* id, std::int64_t status) {
    OrderItem line(QString::fromLatin1(id), QStringLiteral("O1"), 77, 1, 1, QStringLiteral("Giặt ") + id);
    line.status = status;
    line.number = 1;
    line.orderProductVersionCode = 2;
    return line;
}

Order laundryOrder(const char* id, const char* code, const char* created, std::int64_t status) {
    Order order(QString::fromLatin1(id), 77);
    order.code = QString::fromLatin1(code);
    order.regdateLocal = QString::fromLatin1(created);
    order.regdate = QString::fromLatin1(created);
    order.status = status;
    order.versionCode = 3;
    order.grandTotal = 120000;
    order.customerName = QStringLiteral("Chị Lan");
    order.customerPhoneNumber = QStringLiteral("0901234567");
    return order;
}

void laundryDrain() {
    for (int i = 0; i < 10; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// The store as the board sees it: the stored copies by local id, the saves and the toasts.
struct LaundryShop {
    std::vector<OrderStatus> statuses{laundryStatus(12, "Nhận đồ"), laundryStatus(7, "Đang giặt"),
                                      laundryStatus(14, "Hoàn thành", true)};
    std::map<QString, Order> stored;
    std::vector<Order> saved;
    std::vector<LoadOrdersParam> queries;
    QStringList toasts;
    bool granted = true;
    std::optional<SaveOrderResult> saveAnswer;
    std::function<void()> changed;

    LaundryOrderListEnvironment env() {
        LaundryOrderListEnvironment e;
        e.loadAllOrderStatuses = [this] { return statuses; };
        e.loadCompletedOrderStatus = [this]() -> std::optional<OrderStatus> {
            for (const OrderStatus& s : statuses)
                if (s.defaultCompleteFlg == 1) return s;
            return std::nullopt;
        };
        e.loadOrders = [this](const LoadOrdersParam& p) {
            queries.push_back(p);
            std::vector<Order> out;
            for (const auto& [id, order] : stored) {
                const std::int64_t status = order.status.value_or(0);
                if (p.statusIds && std::find(p.statusIds->begin(), p.statusIds->end(), status) == p.statusIds->end()) continue;
                if (status == 2 || status == 5 || status == 8) continue;
                if (p.excludePaidCompletedStatusId == status && order.paymentStatus >= 2) continue;
                out.push_back(order);
            }
            return out;
        };
        e.loadOrder = [this](const QString& id) -> std::optional<Order> {
            const auto it = stored.find(id);
            return it == stored.end() ? std::nullopt : std::optional<Order>(it->second);
        };
        e.watchOrders = [this](QObject*, std::function<void()> onChange) { changed = std::move(onChange); };
        e.saveOrder = [this](Order order) -> QCoro::Task<SaveOrderResult> {
            if (saveAnswer) co_return *saveAnswer;
            saved.push_back(order);
            stored[order.localId] = order;
            if (changed) changed();
            co_return SaveOrderResult::success(order);
        };
        e.getExternalOrderDetail = [this](QString code) -> QCoro::Task<std::optional<Order>> {
            for (const auto& [id, order] : stored)
                if (QStringLiteral("zentil-") + id == code || order.code == code) co_return order;
            co_return std::nullopt;
        };
        e.mayChangeStatus = [this] { return granted; };
        e.showToastError = [this](const QString& t) { toasts << t; };
        e.logError = [this](std::exception_ptr) { toasts << QStringLiteral("logged"); };
        return e;
    }
    void put(const Order& order) { stored[order.localId] = order; }
};

class LaundryBoardTest : public ::testing::Test {
protected:
    void SetUp() override {
        S::load(AppLocale{QStringLiteral("vi"), std::nullopt});
        shop.put(laundryOrder("A", "HD001", "2024-05-01 08:00:00", 12));
        shop.put(laundryOrder("B", "HD002", "2024-05-02 09:30:00", 7));
    }
    std::unique_ptr<LaundryOrderListBloc> board() {
        auto bloc = std::make_unique<LaundryOrderListBloc>(shop.env());
        bloc->add(LE::OnInit{});
        laundryDrain();
        return bloc;
    }
    ManualClock clock{QDateTime(QDate(2024, 5, 3), QTime(10, 0))};
    ScopedClockOverride clockOverride{clock};
    LaundryShop shop;
};

TEST_F(LaundryBoardTest, PendingPaymentStandsBeforeTheCompletedStatusOrLast) {
    const auto names = [](const std::vector<OrderStatus>& statuses) {
        QStringList out;
        for (const OrderStatus& s : statuses) out << s.name;
        return out;
    };
    auto bloc = board();
    EXPECT_FALSE(bloc->state().isInit);
    EXPECT_EQ(names(bloc->state().allStatuses),
              (QStringList{"Nhận đồ", "Đang giặt", "Chờ thanh toán", "Hoàn thành"}));
    EXPECT_EQ(bloc->boardQuery().excludePaidCompletedStatusId, 14);
    EXPECT_EQ(*bloc->boardQuery().excludeStatusIds, (std::vector<std::int64_t>{8, 5, 2}));
    ASSERT_EQ(bloc->state().orders.size(), 2u);
    EXPECT_EQ(bloc->state().orders.front().localId, QStringLiteral("B"));  // newest first

    shop.statuses.pop_back();
    auto plain = board();
    EXPECT_EQ(names(plain->state().allStatuses), (QStringList{"Nhận đồ", "Đang giặt", "Chờ thanh toán"}));
    EXPECT_FALSE(plain->boardQuery().excludePaidCompletedStatusId);
}

TEST_F(LaundryBoardTest, AStatusChangeKeepsCancelledLinesAndBuildsOnTheStoredCopy) {
    Order stale = laundryOrder("C", "HD003", "2024-05-03 07:00:00", 12);
    stale.orderItems.set({laundryLine("L1", 1), laundryLine("L2", 5)});
    // Since the board drew its card, a payment came in and a line was rejected and one merged.
    Order newer = stale.clone();
    newer.versionCode = 5;
    newer.paymentStatus = 1;
    newer.orderItems.set({laundryLine("L1", 1), laundryLine("L2", 5), laundryLine("L3", 2),
                          laundryLine("L4", 8), laundryLine("L5", 4)});
    shop.put(newer);
    auto bloc = board();
    bloc->add(LE::OnUpdateStatus{stale, laundryStatus(7, "Đang giặt")});
    laundryDrain();
    ASSERT_EQ(shop.saved.size(), 1u);
    const Order& saved = shop.saved[0];
    EXPECT_EQ(saved.status, 7);
    EXPECT_EQ(saved.versionCode, 6);
    EXPECT_EQ(saved.paymentStatus, 1);
    EXPECT_EQ(saved.synFlag, 1);
    EXPECT_EQ(saved.lastUpdateLocal, QStringLiteral("2024-05-03 10:00:00"));
    struct Want {
        std::int64_t status;
        std::int64_t version;
    };
    const Want want[] = {{7, 3}, {5, 2}, {2, 2}, {8, 2}, {7, 3}};
    const std::vector<OrderItem>& lines = saved.orderItems.items();
    ASSERT_EQ(lines.size(), 5u);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i].orderProductLocalId.toStdString());
        EXPECT_EQ(lines[i].status, want[i].status);
        EXPECT_EQ(lines[i].orderProductVersionCode, want[i].version);
    }

    // The pending-payment entry saves 9 like any other; the same status again saves nothing.
    bloc->add(LE::OnUpdateStatus{saved, laundryStatus(9, "Chờ thanh toán")});
    bloc->add(LE::OnUpdateStatus{saved, laundryStatus(9, "Chờ thanh toán")});
    laundryDrain();
    ASSERT_EQ(shop.saved.size(), 2u);
    EXPECT_EQ(shop.saved[1].status, 9);
    EXPECT_EQ(shop.saved[1].versionCode, 7);
}

TEST_F(LaundryBoardTest, RefusedAndFailedStatusChangesSaySoAndStoreNothing) {
    auto bloc = board();
    const Order order = shop.stored["A"];
    shop.granted = false;
    bloc->add(LE::OnUpdateStatus{order, laundryStatus(7, "Đang giặt")});
    laundryDrain();
    EXPECT_TRUE(shop.saved.empty());

    shop.granted = true;
    shop.saveAnswer = SaveOrderResult::failure(QStringLiteral("Đơn đã thay đổi"));
    bloc->add(LE::OnUpdateStatus{order, laundryStatus(7, "Đang giặt")});
    laundryDrain();
    shop.saveAnswer = SaveOrderResult{};
    bloc->add(LE::OnUpdateStatus{order, laundryStatus(7, "Đang giặt")});
    laundryDrain();
    EXPECT_EQ(shop.toasts, (QStringList{"Đơn đã thay đổi", "Đã có lỗi xảy ra"}));
    EXPECT_EQ(shop.stored["A"].status, 12);
}

TEST_F(LaundryBoardTest, TheWatchReloadsTheFilteredQueryAfterItsQuietTime) {
    auto bloc = board();
    bloc->add(LE::OnFilterByStatus{laundryStatus(7, "Đang giặt")});
    laundryDrain();
    ASSERT_EQ(bloc->state().orders.size(), 1u);
    EXPECT_EQ(*shop.queries.back().statusIds, std::vector<std::int64_t>{7});

    Order moved = shop.stored["A"];
    moved.status = 7;
    shop.put(moved);
    shop.changed();
    shop.changed();
    laundryDrain();
    EXPECT_EQ(bloc->state().orders.size(), 1u);  // still within the quiet time
    const std::size_t before = shop.queries.size();
    clock.advance(LaundryOrderListBloc::kWatchDebounce);
    laundryDrain();
    EXPECT_EQ(shop.queries.size(), before + 1);  // two changes, one reload
    EXPECT_EQ(bloc->state().orders.size(), 2u);

    // Completed and paid orders leave; completed and unpaid ones stay.
    bloc->add(LE::OnFilterByStatus{std::nullopt});
    Order done = shop.stored["B"];
    done.status = 14;
    shop.put(done);
    shop.changed();
    clock.advance(LaundryOrderListBloc::kWatchDebounce);
    laundryDrain();
    EXPECT_EQ(bloc->state().orders.size(), 2u);
    done.paymentStatus = 2;
    shop.put(done);
    shop.changed();
    clock.advance(LaundryOrderListBloc::kWatchDebounce);
    laundryDrain();
    EXPECT_EQ(bloc->state().orders.size(), 1u);
}

TEST_F(LaundryBoardTest, SearchAndScanMatchTheWayStaffTypeCodes) {
    auto bloc = board();
    const auto search = [&](const char* text) {
        bloc->add(LE::OnRefreshSearchOrders{QString::fromUtf8(text)});
        laundryDrain();
        EXPECT_TRUE(bloc->state().rebuildSearch);
        QStringList ids;
        for (const Order& o : bloc->state().searchOrders) ids << o.localId;
        return ids;
    };
    EXPECT_EQ(search("#hd001"), QStringList{"A"});
    EXPECT_EQ(search("   "), (QStringList{"B", "A"}));
    EXPECT_EQ(search("chị lan"), (QStringList{"B", "A"}));
    EXPECT_EQ(search("0901"), (QStringList{"B", "A"}));
    bloc->add(LE::OnFilterByStatus{laundryStatus(12, "Nhận đồ")});
    laundryDrain();
    EXPECT_FALSE(bloc->state().rebuildSearch);
    EXPECT_EQ(search("HD00"), QStringList{"A"});

    std::vector<QString> opened;
    const auto scan = [&](const char* code) {
        bloc->add(LE::OnScanOrderCode{QString::fromLatin1(code), [&](const Order& o) { opened.push_back(o.localId); }});
        laundryDrain();
    };
    scan("zentil-B");
    scan("zentil-X");
    EXPECT_TRUE(shop.toasts.isEmpty());
    scan("GRAB-1");
    EXPECT_EQ(opened, std::vector<QString>{"B"});
    EXPECT_EQ(shop.toasts, QStringList{"Không tìm thấy đơn hàng"});
}

TEST_F(LaundryBoardTest, CardsAndTapsFollowTheOrdersState) {
    Order paid = laundryOrder("P", "HD010", "2024-05-01 18:05:00", 14);
    paid.paymentStatus = 2;
    paid.multipayMethod = QStringLiteral(R"([{"pay":150000,"paydate":"2024-05-01 18:10:00"}])");
    EXPECT_EQ(LaundryCardText::remainingAmount(paid), 0);
    EXPECT_EQ(LaundryCardText::paymentStatusName(paid), QStringLiteral("Thanh toán 100%"));
    EXPECT_EQ(LaundryCardText::createdTimeText(paid, clock.now()), QStringLiteral("18:05 01/05 (2 ngày trước)"));
    Order bare = laundryOrder("N", "", "2024-05-03 08:00:00", 42);
    EXPECT_TRUE(LaundryCardText::displayCode(bare).isEmpty());
    EXPECT_EQ(LaundryCardText::createdTimeText(bare, clock.now()), QStringLiteral("08:00 03/05"));

    Order completed = laundryOrder("U", "HD011", "2024-05-03 09:00:00", 14);
    shop.put(completed);
    shop.put(bare);
    struct Opened {
        QStringList log;
        bool mayPay = true;
    } opened;
    LaundryPageActions actions;
    actions.tablet = true;
    actions.canOrder = [] { return true; };
    actions.mayPay = [&] { return opened.mayPay; };
    actions.mayViewOrders = [] { return true; };
    actions.openDetail = [&](QWidget*, const Order& o) { opened.log << "detail " + o.localId; };
    actions.openOrdering = [&](QWidget*, const Order& o) { opened.log << "ordering " + o.localId; };
    Completer<void> checkoutClosed;
    actions.openPayment = [&](QWidget*, Order o) -> QCoro::Task<void> {
        opened.log << "pay " + o.localId;
        co_await checkoutClosed.future();
    };
    LaundryOrderListPage page(shop.env(), actions);
    page.resize(1000, 700);
    page.show();
    laundryDrain();
    EXPECT_EQ(page.grid()->cardCount(), 4);

    page.openOrder(paid);
    page.openOrder(completed);
    page.openOrder(shop.stored["A"]);
    opened.mayPay = false;
    page.openOrder(completed);
    EXPECT_EQ(opened.log, (QStringList{"detail P", "pay U", "ordering A"}));
    opened.mayPay = true;
    page.pay(completed);  // a second tap while the checkout is open
    EXPECT_EQ(opened.log.size(), 3);
    checkoutClosed.complete();
    laundryDrain();
    page.pay(completed);
    EXPECT_EQ(opened.log.back(), QStringLiteral("pay U"));
    EXPECT_EQ(opened.log.size(), 4);

    // A card in the completed status offers no menu; one of an unknown status can change.
    for (auto* card : page.findChildren<LaundryOrderItemCard*>()) {
        StatusSelection* status = card->statusSelection();
        if (status->selected() && status->selected()->statusId == 14) EXPECT_FALSE(status->menuEnabled());
        if (!status->selected()) EXPECT_TRUE(status->menuEnabled());
    }
    widget_test::screenshot(&page, "laundry_order_board");
    page.scanned(QStringLiteral("   "));
    laundryDrain();
    EXPECT_EQ(opened.log.size(), 4);
}

}  // namespace
