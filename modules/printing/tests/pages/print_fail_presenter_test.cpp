#include "printing/pages/print_fail_presenter.h"
#include "tests/printing_test_support.h"

#include <QCoro/QCoroTask>

#include <gtest/gtest.h>

namespace {

struct FakePrintFailView : PrintFailView {
    QString shown;
    QList<Row> rows;
    std::vector<OrderItem> reprintLines;
    void showLoading() override { shown = "loading"; }
    void showError(const QString& m) override { shown = "error:" + m; }
    void showEmpty(const QString& m) override { shown = "empty:" + m; }
    void showRows(const QList<Row>& r) override {
        shown = "rows";
        rows = r;
    }
    void showMessage(const QString& title, const QString& m) override { shown = title + ":" + m; }
    void showReprint(const Order&, const std::vector<OrderItem>& lines) override {
        shown = "reprint";
        reprintLines = lines;
    }
};

KitchenPrintErrorLog printFailEntry(std::int64_t id, const QDateTime& at, bool read = false) {
    KitchenPrintErrorLog e;
    e.id = id;
    e.orderId = "o1";
    e.createdAt = at;
    e.isRead = read;
    return e;
}

class PrintFailPresenterTest : public ::testing::Test {
protected:
    void SetUp() override {
        usePrintingTestLocale();
        Order order("o1", 1);
        for (const char* id : {"l1", "l2", "l3"}) {
            OrderItem item(id, "o1", 1, 1, 1, QString("Dish ") + id);
            order.orderItems.add(item);
        }
        order_ = order;
        services_.watchRecentErrorLogs = [this](auto onLogs, auto onError) -> std::unique_ptr<QObject> {
            if (failWatch_) onError();
            else onLogs(logs_);
            return std::make_unique<QObject>();
        };
        services_.markAsRead = [this](std::int64_t id) { read_ << id; };
        services_.markAllAsRead = [this] { read_ << -1; };
        services_.getKitchenPrintError = [this](const QString&) { return record_; };
        services_.loadOrder = [this](const QString&) { return order_; };
        services_.printKitchen = [this](Order o) -> QCoro::Task<PrintResult> {
            printedOrder_ = o;
            co_return PrintResult(printResult_);
        };
        services_.saveOrder = [this](Order o) { saved_ = o; };
        services_.now = [] { return QDateTime(QDate(2024, 5, 2), QTime(10, 0)); };
    }

    FakePrintFailView view_;
    PrintFailPresenter::Services services_;
    std::vector<KitchenPrintErrorLog> logs_;
    bool failWatch_ = false;
    QList<std::int64_t> read_;
    std::optional<KitchenPrintError> record_;
    std::optional<Order> order_;
    std::optional<Order> printedOrder_;
    std::optional<Order> saved_;
    PrintResult printResult_;
};

TEST_F(PrintFailPresenterTest, TheListShowsEntriesUnderTheirDayOrItsEmptyAndErrorStates) {
    PrintFailPresenter presenter(view_, services_);
    presenter.start();
    EXPECT_EQ(view_.shown, QString::fromUtf8("empty:Không có lỗi in nào!"));

    logs_ = {printFailEntry(3, QDateTime(QDate(2024, 5, 2), QTime(9, 0))),
             printFailEntry(2, QDateTime(QDate(2024, 5, 1), QTime(23, 0))),
             printFailEntry(1, QDateTime(QDate(2024, 5, 1), QTime(8, 0)))};
    presenter.start();
    ASSERT_EQ(view_.rows.size(), 5);
    EXPECT_EQ(view_.rows[0].heading, QString::fromUtf8("Gần đây"));
    EXPECT_EQ(view_.rows[1].entry->id, 3);
    EXPECT_EQ(view_.rows[2].heading, "01/05/2024");
    EXPECT_EQ(view_.rows[4].entry->id, 1);

    failWatch_ = true;
    presenter.start();
    EXPECT_EQ(view_.shown, QString::fromUtf8("error:Đã có lỗi xảy ra"));
}

TEST_F(PrintFailPresenterTest, ATappedEntryShowsItsStillFailedLinesOrWhyThereAreNone) {
    PrintFailPresenter presenter(view_, services_);
    const KitchenPrintErrorLog entry = printFailEntry(7, QDateTime());
    presenter.openEntry(entry);
    EXPECT_EQ(read_, QList<std::int64_t>{7});
    EXPECT_EQ(view_.shown, QString::fromUtf8("Chi tiết:Các món đã được in bếp thành công"));

    record_ = KitchenPrintError{0, "o1", {"l3", "l1"}};
    presenter.openEntry(printFailEntry(7, QDateTime(), true));
    EXPECT_EQ(read_.size(), 1);  // already read
    ASSERT_EQ(view_.shown, "reprint");
    ASSERT_EQ(view_.reprintLines.size(), 2u);
    EXPECT_EQ(view_.reprintLines[0].orderProductLocalId, "l1");  // the order's line order

    record_ = KitchenPrintError{0, "o1", {"gone"}};
    presenter.openEntry(entry);
    EXPECT_EQ(view_.shown, QString::fromUtf8("Chi tiết:Các món đã được in bếp thành công"));

    order_.reset();
    presenter.openEntry(entry);
    EXPECT_EQ(view_.shown, QString::fromUtf8("Thông báo:Không tìm thấy đơn hàng"));
    EXPECT_EQ(PrintFailPresenter::reprintLabel(2), QString::fromUtf8("In lại (2)"));
}

TEST_F(PrintFailPresenterTest, AReprintRecordsThePrintOnlyOnTheLinesThatPrinted) {
    PrintFailPresenter presenter(view_, services_);
    const Order order = *order_;
    printResult_ = PrintResult{PrintResultType::failed, {"l3"}, {"l1"}};
    const auto done = runTask(presenter.reprint(order, {"l3", "l1"}));
    ASSERT_TRUE(printedOrder_);
    std::vector<QString> sent;
    for (const OrderItem& i : printedOrder_->orderItems) sent.push_back(i.orderProductLocalId);
    EXPECT_EQ(sent, (std::vector<QString>{"l3", "l1"}));
    ASSERT_TRUE(saved_);
    EXPECT_EQ(saved_->versionCode, order.versionCode + 1);
    EXPECT_EQ(saved_->syncFlag(), SyncFlag::prepareSync);
    for (const OrderItem& item : saved_->orderItems) {
        SCOPED_TRACE(item.orderProductLocalId.toStdString());
        const bool printed = item.orderProductLocalId == "l3";
        EXPECT_EQ(item.timesPrinted.value_or(0), printed ? 1 : 0);
        EXPECT_EQ(item.lastUpdateLocal.value_or(QString()), printed ? "2024-05-02 10:00:00" : QString());
    }

    saved_.reset();
    printResult_ = PrintResult{PrintResultType::failed, {}, {"l1"}};
    runTask(presenter.reprint(order, {"l1"}));
    EXPECT_FALSE(saved_);  // a failed reprint leaves the order as it was
}

}  // namespace
