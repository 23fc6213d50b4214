#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "domain/order_engine/merge_order_with_local.h"

namespace {

constexpr std::int64_t kMergeCompleted = 14;

OrderItem mergeLine(const QString& id, double number, std::int64_t version = 1) {
    OrderItem line(id, QStringLiteral("M1"), 77, 1, 1, QStringLiteral("Cà phê"));
    line.number = number;
    line.price = 20000;
    line.status = 1;
    line.orderProductVersionCode = version;
    return line;
}

Order mergeOrder(std::int64_t version, std::vector<OrderItem> lines, std::int64_t status = 1) {
    Order order(QStringLiteral("M1"), 77);
    order.versionCode = version;
    order.status = status;
    order.tableId = 5;
    order.synFlag = 2;
    order.orderItems.set(std::move(lines));
    return order;
}

struct MergeCase {
    const char* name;
    std::function<std::optional<Order>()> local;
    std::function<Order()> incoming;
    OrderSource source;
    bool cashier;
    bool success;
    const char* message;  // "" on success
    std::function<void(const Order&)> check;
};

const QString kLineA = QStringLiteral("A");
const QString kLineB = QStringLiteral("B");

Order mergePaid(Order order) {
    order.paymentStatus = 2;
    return order;
}

double mergeNumberOf(const Order& order, const QString& id) {
    for (const OrderItem& line : order.orderItems) {
        if (line.orderProductLocalId == id) return line.number;
    }
    return -1;
}

}  // namespace

// One row per branch of the decision sequence, each with its result and message.
TEST(MergeOrderWithLocalTest, EveryBranchOfTheDecisionGivesItsResultAndMessage) {
    const auto plain = [](std::int64_t v, std::int64_t status = 1) {
        return mergeOrder(v, {mergeLine(kLineA, 1)}, status);
    };
    const std::vector<MergeCase> cases = {
        {"no local copy: taken as it came", [] { return std::nullopt; },
         [&] { return plain(3, 5); }, OrderSource::pda, true, true, "",
         [](const Order& o) { EXPECT_EQ(o.status, 5); }},
        {"locally cancelled, from a handheld", [&] { return plain(2, 5); },
         [&] { return plain(3); }, OrderSource::pda, true, false,
         "Đơn hàng đã bị hủy, không thể thực hiện thao tác", {}},
        {"locally rejected, from a screen", [&] { return plain(2, 2); },
         [&] { return plain(3); }, OrderSource::ui, true, false,
         "Đơn hàng đã bị từ chối, không thể thực hiện thao tác", {}},
        {"locally merged, from a screen", [&] { return plain(2, 8); },
         [&] { return plain(3); }, OrderSource::ui, true, false,
         "Đơn hàng đã bị gộp trước đó, không thể thực hiện thao tác", {}},
        {"locally cancelled, the server cancels too", [&] { return plain(2, 5); },
         [&] { return plain(3, 5); }, OrderSource::server, true, true, "",
         [](const Order& o) { EXPECT_EQ(o.synFlag, 2); }},
        {"merged away on the server", [&] { return plain(2); }, [&] { return plain(2, 8); },
         OrderSource::server, true, true, "", [](const Order& o) { EXPECT_EQ(o.synFlag, 2); }},
        {"merging away a paid order", [&] { return mergePaid(plain(2)); },
         [&] { return plain(3, 8); }, OrderSource::ui, true, false,
         "Đơn hàng đã thanh toán, không thể thực hiện thao tác", {}},
        {"merging away a copy that misses a local line",
         [] { return mergeOrder(3, {mergeLine(kLineA, 1), mergeLine(kLineB, 1)}); },
         [] { return mergeOrder(3, {mergeLine(kLineA, 1)}, 8); }, OrderSource::ui, true, false,
         "Đơn hàng đã cũ, không thể gộp", {}},
        {"server's paid copy of a locally completed order",
         [&] {
             Order o = plain(4, kMergeCompleted);
             o.numberOfBillsPrinted = 2;
             return o;
         },
         [&] { return mergePaid(plain(6, 3)); }, OrderSource::server, true, true, "",
         [](const Order& o) {
             EXPECT_EQ(o.status, kMergeCompleted);
             EXPECT_EQ(o.versionCode, 7);
             EXPECT_EQ(o.synFlag, 1);
             EXPECT_EQ(o.numberOfBillsPrinted, 2);
         }},
        {"server's completed paid copy wins", [&] { return plain(4, kMergeCompleted); },
         [&] { return mergePaid(plain(6, kMergeCompleted)); }, OrderSource::server, true, true,
         "",
         [](const Order& o) {
             EXPECT_EQ(o.versionCode, 6);
             EXPECT_EQ(o.synFlag, 2);
         }},
        {"paying again a newer paid copy", [&] { return mergePaid(plain(2)); },
         [&] { return mergePaid(plain(3)); }, OrderSource::ui, true, true, "", {}},
        {"paying again a stale paid copy", [&] { return mergePaid(plain(3)); },
         [&] { return mergePaid(plain(3)); }, OrderSource::ui, true, false,
         "Đơn hàng trên thiết bị đã cũ, không thể thực hiện thao tác", {}},
        {"paying a copy of the same version", [&] { return plain(3); },
         [&] { return mergePaid(plain(3)); }, OrderSource::ui, true, false,
         "Đơn hàng trên thiết bị đã cũ, không thể thực hiện thao tác", {}},
        {"paying a copy that misses a local line",
         [] { return mergeOrder(3, {mergeLine(kLineA, 1), mergeLine(kLineB, 1)}); },
         [] { return mergePaid(mergeOrder(4, {mergeLine(kLineA, 1)})); }, OrderSource::ui, true,
         false, "Đơn hàng đã cũ, không thể thanh toán", {}},
        {"cancelling a copy that misses a local line",
         [] { return mergeOrder(3, {mergeLine(kLineA, 1), mergeLine(kLineB, 1)}); },
         [] { return mergeOrder(4, {mergeLine(kLineA, 1)}, 5); }, OrderSource::ui, true, false,
         "Đơn hàng đã cũ, không thể hủy", {}},
        {"provisional bill from a copy of the same version", [&] { return plain(3); },
         [&] { return plain(3, 9); }, OrderSource::ui, true, false,
         "Đơn hàng đã cũ, không thể in tạm tính", {}},
        {"server's unpaid copy of a locally paid order", [&] { return mergePaid(plain(3)); },
         [&] { return plain(5); }, OrderSource::server, true, true, "",
         [](const Order& o) {
             EXPECT_TRUE(o.isPaid());
             EXPECT_EQ(o.versionCode, 6);
             EXPECT_EQ(o.synFlag, 1);
         }},
        {"a screen's unpaid copy of a paid order", [&] { return mergePaid(plain(3)); },
         [&] { return plain(5); }, OrderSource::ui, true, false,
         "Đơn hàng đã thanh toán, không thể thực hiện thao tác", {}},
        {"nothing new, same table", [&] { return plain(3); }, [&] { return plain(3); },
         OrderSource::ui, true, false, "Đơn hàng không có thay đổi", {}},
        {"nothing new, another table", [&] { return plain(3); },
         [&] {
             Order o = plain(3);
             o.tableId = 6;
             return o;
         },
         OrderSource::ui, true, false, "Đơn hàng trên thiết bị đã cũ, không thể thực hiện thao tác",
         {}},
        {"a newer line from a screen", [&] { return plain(3); },
         [] { return mergeOrder(4, {mergeLine(kLineA, 2, 2)}); }, OrderSource::ui, true, true, "",
         [](const Order& o) { EXPECT_EQ(mergeNumberOf(o, kLineA), 2); }},
        {"server's copy equal to an unsent local copy marks it sent",
         [&] {
             Order o = plain(3);
             o.synFlag = 1;
             return o;
         },
         [&] { return plain(3); }, OrderSource::server, true, true, "",
         [](const Order& o) {
             EXPECT_EQ(o.synFlag, 2);
             EXPECT_EQ(o.versionCode, 3);
         }},
        {"version tie with another edit keeps the unsent local edit",
         [] {
             Order o = mergeOrder(3, {mergeLine(kLineA, 5, 2)});
             o.synFlag = 1;
             return o;
         },
         [] { return mergeOrder(3, {mergeLine(kLineA, 9, 2)}); }, OrderSource::server, true, true,
         "",
         [](const Order& o) {
             EXPECT_EQ(mergeNumberOf(o, kLineA), 5);
             EXPECT_EQ(o.versionCode, 4);
             EXPECT_EQ(o.synFlag, 1);  // goes up again, not marked uploaded
         }},
        {"version tie on a handheld keeps the local edit without touching versions",
         [] {
             Order o = mergeOrder(3, {mergeLine(kLineA, 5, 2)});
             o.synFlag = 1;
             return o;
         },
         [] { return mergeOrder(3, {mergeLine(kLineA, 9, 2)}); }, OrderSource::server, false,
         true, "",
         [](const Order& o) {
             EXPECT_EQ(mergeNumberOf(o, kLineA), 5);
             EXPECT_EQ(o.versionCode, 3);
             EXPECT_EQ(o.synFlag, 1);
         }},
        {"version tie after the local copy was sent: the server's line wins",
         [] { return mergeOrder(3, {mergeLine(kLineA, 5, 2)}); },
         [] { return mergeOrder(3, {mergeLine(kLineA, 9, 2)}); }, OrderSource::server, true, true,
         "", [](const Order& o) { EXPECT_EQ(mergeNumberOf(o, kLineA), 9); }},
        {"same line version from a handheld keeps the stored line",
         [] { return mergeOrder(3, {mergeLine(kLineA, 5, 2)}); },
         [] { return mergeOrder(4, {mergeLine(kLineA, 9, 2), mergeLine(kLineB, 1)}); },
         OrderSource::pda, true, true, "",
         [](const Order& o) {
             EXPECT_EQ(mergeNumberOf(o, kLineA), 5);
             EXPECT_EQ(mergeNumberOf(o, kLineB), 1);
         }},
    };
    for (const MergeCase& c : cases) {
        SCOPED_TRACE(c.name);
        OrderMergeEnvironment env;
        const std::optional<Order> stored = c.local();
        env.loadOrder = [&stored](const QString&) { return stored; };
        env.completedStatusId = [] { return std::optional<std::int64_t>(kMergeCompleted); };
        env.isCashier = [&c] { return c.cashier; };
        env.nowText = [] { return QStringLiteral("2024-05-01 13:00:00"); };
        const MergeResult result = mergeOrderWithLocal(c.incoming(), c.source, env);
        EXPECT_EQ(result.isSuccess, c.success);
        EXPECT_EQ(result.message.value_or(QString()), QString::fromUtf8(c.message));
        if (c.check) c.check(result.order);
    }
}

TEST(MergeOrderWithLocalTest, BillInfoKeepsLocalKeysAndTakesIncomingValues) {
    Order local = mergeOrder(2, {mergeLine(kLineA, 1)});
    local.billInfo = QStringLiteral(R"({"a":1,"b":1})");
    Order incoming = mergeOrder(3, {mergeLine(kLineA, 2, 2)});
    incoming.billInfo = QStringLiteral(R"({"b":2,"c":3})");
    OrderMergeEnvironment env;
    env.loadOrder = [&local](const QString&) { return std::optional<Order>(local); };
    env.isCashier = [] { return true; };
    const MergeResult result = mergeOrderWithLocal(incoming, OrderSource::ui, env);
    ASSERT_TRUE(result.isSuccess);
    EXPECT_EQ(result.order.billInfo, QStringLiteral(R"({"a":1,"b":2,"c":3})"));
}
