#include <gtest/gtest.h>

#include <map>

#include "common/completer.h"
#include "sales_core/order_scan/order_scan_cubit.h"
#include "sync_wait.h"

namespace {

using Refusal = OrderScanCubit::Refusal;

const QDateTime kScanNow(QDate(2024, 5, 1), QTime(12, 0));

Order scanOrder(const QString& id) {
    Order order(id, 77);
    order.paymentStatus = 2;
    order.status = 1;
    order.orderDate = QStringLiteral("2024-05-01 08:00:00");
    order.versionCode = 4;
    std::vector<OrderItem> lines;
    for (auto [lineId, status] : {std::pair{"a", 1}, std::pair{"b", 5}, std::pair{"c", 2}}) {
        OrderItem line(QString::fromLatin1(lineId), id, 77, 1, 1, QStringLiteral("Món"));
        line.status = status;
        line.orderProductVersionCode = 1;
        lines.push_back(line);
    }
    order.orderItems.set(lines);
    return order;
}

}  // namespace

TEST(OrderScanCubitTest, CodesAreBoundedAndHeldToOrderIdCharactersBeforeAnyLookup) {
    struct Case {
        const char* code;
        std::optional<QString> id;
    };
    const Case cases[] = {
        {"zentil-abc123", QStringLiteral("abc123")},
        {"zentil-zentil-x", QStringLiteral("x")},
        {"zentilabc", QStringLiteral("zentilabc")},  // looked up unchanged
        {"zalo-EXT42-9", QStringLiteral("EXT42")},
        {"zalo-", QString()},
        {"zaloEXT", QStringLiteral("zaloEXT")},
        {"zentil-1' OR '1'='1", std::nullopt},
        {"zentil-../../x", std::nullopt},
        {"zentil-a\tb", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(OrderScanCubit::localLookupId(QString::fromUtf8(c.code)), c.id);
    }
    EXPECT_EQ(OrderScanCubit::localLookupId(QStringLiteral("zentil-") +
                                            QString(OrderScanCubit::kMaxCodeLength, QLatin1Char('a'))),
              std::nullopt);
    EXPECT_FALSE(OrderScanCubit::isOrderCode(QStringLiteral("8934567890123")));
}

TEST(OrderScanCubitTest, TheCheckRefusesInItsOrder) {
    struct Case {
        const char* name;
        std::function<void(Order&)> change;
        bool zalo = false;
        std::optional<Refusal> refusal;
    };
    const Case cases[] = {
        {"a paid order of today passes", [](Order&) {}},
        {"a printed order was used", [](Order& o) { o.printDate = QStringLiteral("2024-05-01 09:00:00"); },
         false, Refusal::used},
        {"a bill printed was used, before the date is read",
         [](Order& o) {
             o.numberOfBillsPrinted = 1;
             o.orderDate = QStringLiteral("2024-04-30 08:00:00");
         },
         false, Refusal::used},
        {"yesterday's order expired", [](Order& o) { o.orderDate = QStringLiteral("2024-04-30 23:59:00"); },
         false, Refusal::expired},
        {"an unreadable date skips the test", [](Order& o) { o.orderDate = QStringLiteral("hôm qua"); }},
        {"a cancelled order", [](Order& o) { o.status = 5; }, false, Refusal::cancelled},
        {"a rejected order", [](Order& o) { o.status = 2; }, false, Refusal::cancelled},
        {"an unpaid order", [](Order& o) { o.paymentStatus = 0; }, false, Refusal::unpaid},
        {"a confirmed payment passes", [](Order& o) { o.paymentStatus = 3; }},
        {"a Zalo order checked in elsewhere was used",
         [](Order& o) {
             o.checkinTime = QStringLiteral("2024-05-01 10:00:00");
             o.deviceId = QStringLiteral("other");
         },
         true, Refusal::used},
        {"a Zalo order checked in on this device passes",
         [](Order& o) {
             o.checkinTime = QStringLiteral("2024-05-01 10:00:00");
             o.deviceId = QStringLiteral("me");
         },
         true},
        {"a Zalo order with a confirmation result passes",
         [](Order& o) {
             o.checkinTime = QStringLiteral("2024-05-01 10:00:00");
             o.updateConfirmResult = 1;
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Order order = scanOrder(QStringLiteral("o"));
        c.change(order);
        EXPECT_EQ(OrderScanCubit::check(order, c.zalo, QStringLiteral("me"), kScanNow.date()), c.refusal);
    }
}

TEST(OrderScanCubitTest, CompletingKeepsClosedLinesAndCountsPrintsOnlyForTheBillAlone) {
    const Order served = OrderScanCubit::complete(scanOrder(QStringLiteral("o")), 30, {QStringLiteral("a")},
                                                  OptionPrintWhenScan::printBill, kScanNow);
    EXPECT_EQ(served.status, 30);
    EXPECT_EQ(served.orderItems[0].status, 30);
    EXPECT_EQ(served.orderItems[0].timesPrinted, 1);
    EXPECT_EQ(served.orderItems[0].orderProductVersionCode, 2);
    EXPECT_EQ(served.orderItems[0].lastUpdateLocal, QStringLiteral("2024-05-01 12:00:00"));
    EXPECT_EQ(served.orderItems[1].status, 5);
    EXPECT_EQ(served.orderItems[1].orderProductVersionCode, 1);
    EXPECT_EQ(served.orderItems[2].status, 2);
    EXPECT_EQ(served.printDate, QStringLiteral("2024-05-01 12:00:00"));
    EXPECT_EQ(served.numberOfBillsPrinted, 1);
    EXPECT_EQ(served.timesPrinted, 1);
    EXPECT_EQ(served.versionCode, 5);
    EXPECT_EQ(served.synFlag, std::optional<std::int64_t>(1));

    const Order both = OrderScanCubit::complete(scanOrder(QStringLiteral("o")), 30, {},
                                                OptionPrintWhenScan::printBillAndKitchen, kScanNow);
    EXPECT_EQ(both.numberOfBillsPrinted, 0);
    EXPECT_EQ(both.timesPrinted, 0);
}

namespace {

// A store of orders, a printer and a save queue that record what the scan did.
class OrderScanFlowTest : public ::testing::Test {
protected:
    OrderScanEnvironment environment() {
        OrderScanEnvironment env;
        env.loadOrder = [this](const QString& id) -> std::optional<Order> {
            lookups << QStringLiteral("local:") + id;
            const auto found = stored.find(id);
            if (found == stored.end()) return std::nullopt;
            return found->second;
        };
        env.loadOrderByExternalId = [this](const QString& id) -> std::optional<Order> {
            lookups << QStringLiteral("external:") + id;
            return std::nullopt;
        };
        env.getExternalOrderDetail = [this](QString code) -> QCoro::Task<std::optional<Order>> {
            lookups << QStringLiteral("server:") + code;
            co_return std::nullopt;
        };
        env.printOption = [this] { return option; };
        env.print = [this](Order, TypePrint kind) -> QCoro::Task<OrderScanPrintOutcome> {
            printed << QString::fromLatin1(enumName(kind).data(), int(enumName(kind).size()));
            OrderScanPrintOutcome outcome;
            outcome.success = printerTakes;
            outcome.itemPrinted = {kind == TypePrint::kitchen ? QStringLiteral("a") : QStringLiteral("c")};
            co_return outcome;
        };
        env.completedStatusId = [] { return std::optional<std::int64_t>(30); };
        env.deviceId = [] { return QStringLiteral("me"); };
        env.now = [] { return kScanNow; };
        env.saveOrder = [this](Order order) -> QCoro::Task<SaveOrderResult> {
            saved.push_back(order);
            SaveOrderResult result;
            result.isSuccess = saveSucceeds;
            if (saveSucceeds) stored[order.localId] = order;
            co_return result;
        };
        env.showToastError = [this](const QString& t) { errors << t; };
        env.showToastSuccess = [this](const QString& t) { successes << t; };
        env.showLoading = [this] { ++loading; };
        env.closeLoading = [this] { --loading; };
        return env;
    }

    std::map<QString, Order> stored{{QStringLiteral("k1"), scanOrder(QStringLiteral("k1"))}};
    std::optional<std::int64_t> option;
    bool printerTakes = true;
    bool saveSucceeds = true;
    QStringList lookups;
    QStringList printed;
    QStringList errors;
    QStringList successes;
    std::vector<Order> saved;
    int loading = 0;
};

}  // namespace

TEST_F(OrderScanFlowTest, EachPrintOptionPrintsItsKindsAndAServedOrderCannotBeServedAgain) {
    struct Case {
        const char* name;
        std::optional<std::int64_t> option;
        QStringList kinds;
    };
    const Case cases[] = {
        {"unset prints nothing", std::nullopt, {}},
        {"1 the bill", 1, {"payment"}},
        {"2 the pick-up ticket", 2, {"foodTicket"}},
        {"3 the kitchen", 3, {"kitchen"}},
        {"4 nothing", 4, {}},
        {"5 the bill, then the kitchen", 5, {"payment", "kitchen"}},
        {"an unknown id prints the bill", 99, {"payment"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stored = {{QStringLiteral("k1"), scanOrder(QStringLiteral("k1"))}};
        printed.clear();
        errors.clear();
        successes.clear();
        option = c.option;
        OrderScanCubit cubit(environment());
        syncWait(cubit.handleScanResult(QStringLiteral("zentil-k1")));
        EXPECT_EQ(printed, c.kinds);
        EXPECT_EQ(successes, QStringList{QStringLiteral("Đơn hàng đã được xử lý thành công")});
        EXPECT_EQ(stored[QStringLiteral("k1")].status, 30);
        // The second scan of the served order, whatever the device prints.
        syncWait(cubit.handleScanResult(QStringLiteral("zentil-k1")));
        EXPECT_EQ(errors, QStringList{QStringLiteral("Đơn hàng đã được sử dụng")});
        EXPECT_EQ(cubit.state(), OrderScanState::idle);
        EXPECT_EQ(loading, 0);
    }
}

TEST_F(OrderScanFlowTest, SuccessIsShownOnlyAfterTheSaveAndAFailedPrintChangesNothing) {
    OrderScanCubit cubit(environment());
    option = 1;
    printerTakes = false;
    syncWait(cubit.handleScanResult(QStringLiteral("zentil-k1")));
    EXPECT_TRUE(saved.empty());
    EXPECT_TRUE(errors.isEmpty());  // the print queue reports its own failure

    printerTakes = true;
    saveSucceeds = false;
    syncWait(cubit.handleScanResult(QStringLiteral("zentil-k1")));
    EXPECT_EQ(saved.size(), 1u);
    EXPECT_TRUE(successes.isEmpty());
    EXPECT_EQ(errors, QStringList{QStringLiteral("Đã có lỗi xảy ra")});
    // Not stored as served: the code still works once the save does.
    saveSucceeds = true;
    syncWait(cubit.handleScanResult(QStringLiteral("zentil-k1")));
    EXPECT_EQ(successes.size(), 1);
}

TEST_F(OrderScanFlowTest, UnknownCodesGoToTheServerWholeAndBadCodesReachNoLookup) {
    OrderScanCubit cubit(environment());
    syncWait(cubit.handleScanResult(QStringLiteral("zalo-EXT42-9")));
    syncWait(cubit.handleScanResult(QStringLiteral("zentilXYZ")));
    syncWait(cubit.handleScanResult(QStringLiteral("zentil-a/../b")));
    syncWait(cubit.handleScanResult(QStringLiteral("8934567890123")));
    EXPECT_EQ(lookups, (QStringList{"external:EXT42", "server:zalo-EXT42-9", "local:zentilXYZ",
                                    "server:zentilXYZ"}));
    EXPECT_EQ(errors, QStringList(3, QStringLiteral("Không tìm thấy đơn hàng")));
}

TEST_F(OrderScanFlowTest, AScanWhileOneRunsIsRefusedAndTheSameOrderIsServedOnce) {
    // The first scan waits in its save until the test lets it go.
    Completer<void> release;
    OrderScanEnvironment slow = environment();
    slow.saveOrder = [this, release](Order order) -> QCoro::Task<SaveOrderResult> {
        co_await release.future();
        saved.push_back(order);
        stored[order.localId] = order;
        SaveOrderResult result;
        result.isSuccess = true;
        co_return result;
    };
    OrderScanCubit first(slow);
    OrderScanCubit otherScreen(environment());
    auto running = first.handleScanResult(QStringLiteral("zentil-k1"));
    EXPECT_EQ(first.state(), OrderScanState::loading);
    syncWait(first.handleScanResult(QStringLiteral("zentil-k1")));
    syncWait(otherScreen.handleScanResult(QStringLiteral("zentil-k1")));
    EXPECT_EQ(errors, QStringList(2, QStringLiteral("Đơn hàng đang được xử lý. Vui lòng chờ...")));
    release.complete();
    syncWait(std::move(running));
    EXPECT_EQ(saved.size(), 1u);
    EXPECT_EQ(successes.size(), 1);
    EXPECT_EQ(first.state(), OrderScanState::idle);
}
