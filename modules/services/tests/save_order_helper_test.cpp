#include "order_services_fakes.h"

#include "services/save_order_helper.h"

namespace {

class SaveOrderHelperTest : public OrderServicesTest {
protected:
    SaveOrderHelper::Environment saveEnvironment() {
        SaveOrderHelper::Environment env;
        env.queue = queue_.get();
        env.isCashier = [this] { return cashier_; };
        env.acquireCode = [this] {
            const QString code = QStringLiteral("CH%1").arg(++poolNext_, 5, 10, QLatin1Char('0'));
            return code;
        };
        env.returnCode = [this](const QString& code) { returned_ << code; };
        env.requestCodeFromCashier = [this]() -> QCoro::Task<std::optional<QString>> {
            co_return linkCode_;
        };
        env.sendCodeBackToCashier = [this](const QString& code) { sentBack_ << code; };
        env.syncOrderDirectly = [this](Order sent) -> QCoro::Task<DirectUploadOutcome> {
            uploaded_.push_back(sent);
            DirectUploadOutcome outcome = answer_;
            if (outcome.isSuccess && !outcome.order) {
                outcome.order = sent;
                outcome.order->setSyncFlag(SyncFlag::synced);
            }
            co_return outcome;
        };
        env.showLoading = [this] { ++loadingShown_; };
        env.closeLoading = [this] { ++loadingClosed_; };
        return env;
    }

    SaveOrderResult saveDirect(Order o) {
        SaveOrderHelper helper(saveEnvironment());
        SaveOrderHelper::Options options;
        options.onlineFlg = true;
        return syncWait(helper.saveOrder(std::move(o), OrderProcessingPriority::ui,
                                         OrderSource::ui, options));
    }

    Order fresh() {
        Order o = order(QStringLiteral("D1"), {line(QStringLiteral("D1"), QStringLiteral("a"), 1)});
        o.code.reset();
        return o;
    }

    int poolNext_ = 0;
    QStringList returned_;
    QStringList sentBack_;
    std::optional<QString> linkCode_ = QStringLiteral("PDA00007");
    std::vector<Order> uploaded_;
    DirectUploadOutcome answer_;
    int loadingShown_ = 0;
    int loadingClosed_ = 0;
};

}  // namespace

TEST_F(SaveOrderHelperTest, TheQueueRoadAnswersTheMergeRefusalWithItsMessageAndTheStoredOrder) {
    Order merged = order(QStringLiteral("Q1"), {line(QStringLiteral("Q1"), QStringLiteral("a"), 2)}, 3);
    merged.status = 8;
    orders_->saveOrder(merged);
    SaveOrderHelper helper(saveEnvironment());
    const SaveOrderResult result = syncWait(helper.saveOrder(
        order(QStringLiteral("Q1"), {line(QStringLiteral("Q1"), QStringLiteral("a"), 5, 2)}, 4),
        OrderProcessingPriority::ui, OrderSource::ui));
    EXPECT_FALSE(result.isSuccess);
    EXPECT_EQ(result.errorDetails,
              QStringLiteral("Đơn hàng đã bị gộp trước đó, không thể thực hiện thao tác"));
    ASSERT_TRUE(result.order);
    EXPECT_EQ(result.order->status, 8);
    EXPECT_EQ(loadingShown_, 0);  // the loading layer belongs to the direct road
}

TEST_F(SaveOrderHelperTest, TheDirectRoadStoresTheServersCopyThroughTheQueue) {
    answer_.isSuccess = true;
    const SaveOrderResult result = saveDirect(fresh());
    ASSERT_TRUE(result.isSuccess);
    ASSERT_EQ(uploaded_.size(), 1u);
    EXPECT_EQ(uploaded_.front().code, QStringLiteral("CH00001"));
    const auto stored = orders_->loadOrder(QStringLiteral("D1"));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->code, QStringLiteral("CH00001"));
    EXPECT_EQ(stored->synFlag, 2);
    EXPECT_EQ(loadingShown_, 1);
    EXPECT_EQ(loadingClosed_, 1);
}

// One row per way the direct road can end without success: which code was taken, what the
// result says, and whether the code went back to the pool.
TEST_F(SaveOrderHelperTest, TheDirectRoadGivesACodeBackOnlyAfterADefiniteRefusal) {
    struct Case {
        const char* name;
        bool cashier;
        bool returnOrder;
        std::optional<QString> linkCode;
        DirectUploadOutcome answer;
        bool uploads;
        const char* message;
        bool oldVersion;
        QStringList givenBack;
    };
    Order serverCopy = fresh();
    serverCopy.versionCode = 9;
    const std::vector<Case> cases = {
        {"a return order is sent without a code", true, true, {}, {false, {}, false, {}, {}, true},
         true, "Lỗi đồng bộ đơn hàng", false, {}},
        {"a handheld without link uploads nothing", false, false, std::nullopt,
         {false, {}, false, {}, {}, true}, false, "Không thể lấy mã đơn hàng", false, {}},
        {"an old version with the server's copy keeps the code", true, false, {},
         {false, serverCopy, true, QStringLiteral("cũ"), {}, true}, true, "cũ", true, {}},
        {"a plain refusal gives the code back", true, false, {},
         {false, {}, false, QStringLiteral("Từ chối"), {}, true}, true, "Từ chối", false,
         {QStringLiteral("CH00001")}},
        {"a refusal on a handheld sends the code back to the cashier", false, false,
         QStringLiteral("PDA00007"), {false, {}, false, {}, {}, true}, true,
         "Lỗi đồng bộ đơn hàng", false, {QStringLiteral("PDA00007")}},
        {"a time-out keeps the code: the server may hold the order", true, false, {},
         {false, {}, false, QStringLiteral("Time out"), {}, false}, true, "Time out", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cashier_ = c.cashier;
        linkCode_ = c.linkCode;
        answer_ = c.answer;
        poolNext_ = 0;
        returned_.clear();
        sentBack_.clear();
        uploaded_.clear();
        Order o = fresh();
        o.returnFlag = c.returnOrder ? 1 : 0;
        const SaveOrderResult result = saveDirect(o);
        EXPECT_FALSE(result.isSuccess);
        EXPECT_EQ(result.errorDetails, QString::fromUtf8(c.message));
        EXPECT_EQ(result.isOldVersion, c.oldVersion);
        EXPECT_EQ(uploaded_.size(), c.uploads ? 1u : 0u);
        if (c.returnOrder) {
            EXPECT_EQ(uploaded_.front().code.value_or(QString()), QString());
        }
        EXPECT_EQ(c.cashier ? returned_ : sentBack_, c.givenBack);
        EXPECT_FALSE(orders_->loadOrder(QStringLiteral("D1")));
        EXPECT_EQ(loadingShown_, loadingClosed_);
    }
}

TEST_F(SaveOrderHelperTest, AStoreFailureAfterTheServerAcceptedIsNoSuccessAndKeepsTheCode) {
    answer_.isSuccess = true;
    Order accepted = fresh();
    accepted.code = QString();  // stored without one: the store asks the pool, which fails
    accepted.setSyncFlag(SyncFlag::synced);
    answer_.order = accepted;
    codes_->failOnNext = true;
    auto env = queueEnvironment();
    env.retryPauses = {};  // the store keeps failing: no try left to recover
    queue_ = std::make_unique<OrderProcessingService>(std::move(env));
    EXPECT_THROW(saveDirect(fresh()), std::runtime_error);
    EXPECT_TRUE(returned_.isEmpty());
    EXPECT_FALSE(orders_->loadOrder(QStringLiteral("D1")));
    EXPECT_EQ(loadingShown_, 1);
    EXPECT_EQ(loadingClosed_, 1);
}
