#include "order_services_fakes.h"

#include <QCoreApplication>

#include "services/table_operations.h"

namespace {

class TableOperationsTest : public OrderServicesTest {
protected:
    void SetUp() override {
        OrderServicesTest::SetUp();
        auto env = queueEnvironment();
        env.logMergeTable = [this](Order&, const QString& from, const QString& to) {
            logs_ << QStringLiteral("merge:") + from + QStringLiteral(">") + to;
        };
        queue_ = std::make_unique<OrderProcessingService>(std::move(env));
        tables_.queue = queue_.get();
        tables_.printer = &printer_;
        tables_.isPda = [this] { return !cashier_; };
        tables_.logMoveTable = [this](Order& o, const QString& to) {
            logs_ << QStringLiteral("move:") + o.tableName.value_or(QString()) +
                         QStringLiteral(">") + to;
        };
    }

    // Prints are started, not awaited: let them run.
    void settle() { QCoreApplication::processEvents(); }

    TableOperationEnvironment tables_;
    ServicesPrinter printer_;
    QStringList logs_;
};

}  // namespace

TEST_F(TableOperationsTest, MergingATablePrintsTheMergeTicketWithTheTargetsTableAndCode) {
    Order from = order(QStringLiteral("F"), {line(QStringLiteral("F"), QStringLiteral("f1"), 1)});
    from.code = QStringLiteral("CH00011");
    Order into = order(QStringLiteral("T"), {line(QStringLiteral("T"), QStringLiteral("t1"), 1)});
    into.code = QStringLiteral("CH00012");
    into.tableName = QStringLiteral("Bàn 6");
    orders_->saveOrder(from);
    orders_->saveOrder(into);

    const auto [ok, message] =
        syncWait(OrderUtils::mergeTable(tables_, from, into, false, true));
    settle();
    EXPECT_TRUE(ok);
    EXPECT_FALSE(message);
    ASSERT_EQ(printer_.jobs.size(), 1u);
    EXPECT_EQ(printer_.jobs[0].kind, OrderPrintKind::mergeTable);
    EXPECT_EQ(printer_.jobs[0].tableTo, QStringLiteral("Tầng 1 - Bàn 6 - CH00012"));
    EXPECT_EQ(printer_.jobs[0].mergeCode, QStringLiteral("CH00012"));
    EXPECT_EQ(logs_, QStringList{QStringLiteral(
                         "merge: [Tầng 1 - Bàn 5] [CH00011]> [Tầng 1 - Bàn 6] [CH00012]")});
    EXPECT_EQ(orders_->loadOrder(QStringLiteral("F"))->status, 8);

    // The merged-away order changed meanwhile elsewhere: the merge is refused with its reason.
    const auto [again, why] = syncWait(OrderUtils::mergeTable(tables_, from, into, false, true));
    EXPECT_FALSE(again);
    EXPECT_EQ(why, QStringLiteral("Đơn hàng đã bị gộp trước đó, không thể thực hiện thao tác"));
    EXPECT_EQ(printer_.jobs.size(), 1u);
}

TEST_F(TableOperationsTest, MovingATableLogsTheNewTableAndPrintsTheTableItLeft) {
    Order o = order(QStringLiteral("M"), {line(QStringLiteral("M"), QStringLiteral("m1"), 1)});
    orders_->saveOrder(o);
    const OrderTableRef garden{9, QStringLiteral("Bàn 9"), 2, QStringLiteral("Sân vườn")};

    const auto [ok, message] = syncWait(OrderUtils::moveTable(tables_, o, garden, true));
    settle();
    EXPECT_TRUE(ok);
    const Order stored = *orders_->loadOrder(QStringLiteral("M"));
    EXPECT_EQ(stored.tableId, 9);
    EXPECT_EQ(stored.versionCode, 2);
    EXPECT_EQ(logs_, QStringList{QStringLiteral("move:Bàn 5>Sân vườn - Bàn 9")});
    ASSERT_EQ(printer_.jobs.size(), 1u);
    EXPECT_EQ(printer_.jobs[0].kind, OrderPrintKind::moveTable);
    EXPECT_EQ(printer_.jobs[0].tableTo, QStringLiteral("Tầng 1 - Bàn 5"));

    const auto [quiet, none] = syncWait(OrderUtils::moveTable(
        tables_, stored, OrderTableRef{5, QStringLiteral("Bàn 5"), 1, QStringLiteral("Tầng 1")},
        false));
    settle();
    EXPECT_TRUE(quiet);
    EXPECT_EQ(printer_.jobs.size(), 1u);
}

TEST_F(TableOperationsTest, AHandheldMergeAnsweredWithOneOrderQueuesThatOneAndSucceeds) {
    cashier_ = false;
    std::vector<OrderPrintKind> kindsSent;
    tables_.sendMergeTableToCashier = [](Order order, bool isPrint, QString tableTo,
                                         Order) -> QCoro::Task<CashierAnswer> {
        EXPECT_TRUE(isPrint);
        EXPECT_EQ(tableTo, QStringLiteral("Tầng 1 - Bàn 5"));
        CashierAnswer answer;
        answer.status = CashierAnswer::Status::success;
        order.status = 8;
        order.versionCode = 2;
        answer.order = order;
        co_return answer;
    };
    Order from = order(QStringLiteral("P"), {line(QStringLiteral("P"), QStringLiteral("p1"), 1)});
    const auto [ok, message] = syncWait(OrderUtils::mergeTable(
        tables_, from, order(QStringLiteral("Q"), {}), false, true));
    settle();
    EXPECT_TRUE(ok);
    const auto stored = orders_->loadOrder(QStringLiteral("P"));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->status, 8);
    EXPECT_EQ(stored->synFlag, 2);
    EXPECT_FALSE(orders_->loadOrder(QStringLiteral("Q")));
    EXPECT_TRUE(printer_.jobs.empty());  // the counter computer prints
}
