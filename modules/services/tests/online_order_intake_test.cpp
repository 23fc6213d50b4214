// Orders arriving from outside (the shop channel, push messages): what is stored, which notice is
// raised and what is only refreshed.
#include "order_services_fakes.h"

#include "services/online_order_confirmation.h"
#include "services/online_order_intake.h"
#include "services/save_order_helper.h"

namespace {

class OnlineOrderIntakeTest : public OrderServicesTest {
protected:
    void SetUp() override {
        OrderServicesTest::SetUp();
        SaveOrderHelper::Environment save;
        save.queue = queue_.get();
        save.isCashier = [] { return true; };
        saver_ = std::make_unique<SaveOrderHelper>(std::move(save));

        online_.saver = saver_.get();
        online_.completedStatusId = [] { return std::optional<std::int64_t>(14); };
        online_.processExternalOrderNotification = [this](const QString& id) { refreshed_ << id; };
        online_.publishUpdatedOrder = [this](const Order& o) { published_ << o.localId; };

        env_.online = &online_;
        env_.loadOrder = [this](const QString& id) { return orders_->loadOrder(id); };
        env_.getOrderDetail = [this](QString id) -> QCoro::Task<std::optional<Order>> {
            fetched_ << id;
            if (server_ && server_->localId == id) co_return *server_;
            co_return std::nullopt;
        };
        env_.isSignedIn = [this] { return signedIn_; };
        env_.pushNeedsNotice = [this](const Json&, bool) { return pushSaysNotice_; };
        env_.insertNotification = [this](const ExternalOrderNotification& n) { inserted_.push_back(n); };
        env_.publishReceived = [this](const ExternalOrderNotification& n) { received_ << n.orderId; };
        env_.nowMs = [] { return std::int64_t(1'700'000'000'000); };
    }

    // A delivery-platform order waiting for the shop's confirmation.
    static Order incoming(const QString& id) {
        Order o = order(id, {line(id, id + QStringLiteral("-1"), 1)}, 3);
        o.status = 0;
        o.type = 4;
        o.pushType = 0;
        o.externalAppIdentifyId = 7;
        o.code = QStringLiteral("GF-118");
        return o;
    }

    std::unique_ptr<SaveOrderHelper> saver_;
    OnlineOrderEnvironment online_;
    OnlineOrderIntakeEnvironment env_;
    std::optional<Order> server_;
    bool signedIn_ = true;
    bool pushSaysNotice_ = true;
    QStringList refreshed_, published_, received_, fetched_;
    std::vector<ExternalOrderNotification> inserted_;
};

TEST_F(OnlineOrderIntakeTest, AWaitingOrderFromTheChannelIsStoredAndRaisesOneNotice) {
    syncWait(OrderUtils::handlePusherOrderProcessed(env_, incoming(QStringLiteral("E1"))));

    const auto stored = orders_->loadOrder(QStringLiteral("E1"));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->code, QStringLiteral("GF-118"));
    EXPECT_EQ(published_, QStringList{QStringLiteral("E1")});
    ASSERT_EQ(inserted_.size(), 1u);
    EXPECT_EQ(inserted_[0].orderId, QStringLiteral("E1"));
    EXPECT_EQ(inserted_[0].orderStatus, 0);
    EXPECT_EQ(inserted_[0].timestamp, 1'700'000'000'000);
    EXPECT_EQ(received_, QStringList{QStringLiteral("E1")});
    // A fresh notice of a waiting order needs no refresh on top.
    EXPECT_TRUE(refreshed_.isEmpty());
}

TEST_F(OnlineOrderIntakeTest, ATillOrderStoredHereStaysATillOrderAndRaisesNothing) {
    Order mine = order(QStringLiteral("T1"), {line(QStringLiteral("T1"), QStringLiteral("t"), 1)});
    orders_->saveOrder(mine);
    Order echo = incoming(QStringLiteral("T1"));
    echo.externalAppIdentifyId = 0;
    echo.versionCode = 5;
    syncWait(OrderUtils::handlePusherOrderProcessed(env_, echo));

    EXPECT_EQ(orders_->loadOrder(QStringLiteral("T1"))->versionCode, 5);
    EXPECT_TRUE(inserted_.empty());
    EXPECT_TRUE(published_.isEmpty());
    EXPECT_TRUE(refreshed_.isEmpty());
}

TEST_F(OnlineOrderIntakeTest, ACompletedOrderOnlyRefreshesItsNotice) {
    Order confirmed = incoming(QStringLiteral("E2"));
    confirmed.status = 14;   // the shop's completed status
    confirmed.pushType = 1;  // an update, not a new arrival
    confirmed.orderItems.edit()[0].status = 14;
    syncWait(OrderUtils::handlePusherOrderProcessed(env_, confirmed));

    EXPECT_TRUE(inserted_.empty());
    EXPECT_EQ(published_, QStringList{QStringLiteral("E2")});
    EXPECT_EQ(refreshed_, QStringList{QStringLiteral("E2")});
}

TEST_F(OnlineOrderIntakeTest, APushFetchesItsOrderAndTheMessageDecidesTheNotice) {
    server_ = incoming(QStringLiteral("P1"));
    const Json message = {{"order_id", "P1"}, {"push_type", 0}, {"status", 0}, {"msg", "Đơn mới"}};

    struct Case {
        const char* name;
        bool signedIn;
        Json message;
        bool pushSaysNotice;
        bool waitingForWallet;
        QStringList fetched;
        std::size_t notices;
    };
    const std::vector<Case> cases = {
        {"signed out: nothing is fetched", false, message, true, false, {}, 0},
        {"no order id: nothing is fetched", true, Json{{"push_type", 0}}, true, false, {}, 0},
        {"the message asks for a notice", true, message, true, false, {"P1"}, 1},
        {"the message asks for none", true, message, false, false, {"P1"}, 0},
        {"an e-wallet payment still runs", true, message, true, true, {"P1"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fetched_.clear();
        inserted_.clear();
        signedIn_ = c.signedIn;
        pushSaysNotice_ = c.pushSaysNotice;
        server_->eWalletType = c.waitingForWallet ? std::optional<std::int64_t>(1) : std::nullopt;
        server_->appTransId = c.waitingForWallet ? std::optional<QString>(QStringLiteral("zp-1"))
                                                 : std::nullopt;
        server_->versionCode += 1;
        syncWait(OrderUtils::handleFcmOrderNotification(env_, c.message));
        EXPECT_EQ(fetched_, c.fetched);
        ASSERT_EQ(inserted_.size(), c.notices);
        if (c.notices) EXPECT_EQ(inserted_[0].title, QStringLiteral("Đơn mới"));
    }
}

TEST_F(OnlineOrderIntakeTest, TheNoticeShowsWaitingQrLinesAndWhatTheDriverSettles) {
    Order qr = incoming(QStringLiteral("Q1"));
    qr.type = 3;
    qr.externalAppIdentifyId = 2;  // the shop's own QR ordering
    qr.status = 16;
    qr.orderItems.edit()[0].status = 0;  // a QR-at-table line waiting for the shop
    EXPECT_EQ(OrderUtils::resolveExternalOrderNotificationStatus(qr), 0);
    EXPECT_EQ(OrderUtils::buildExternalOrderNotification(env_, qr, nullptr).orderStatus, 0);

    Order delivered = incoming(QStringLiteral("D1"));
    delivered.grandTotal = 150000;
    delivered.shippingPrice = 20000;
    delivered.deliveryExternalAppIdentifyId = 9;
    delivered.orderDelivery = QStringLiteral(R"({"cod":150000})");
    const ExternalOrderNotification collect =
        OrderUtils::buildExternalOrderNotification(env_, delivered, nullptr);
    EXPECT_TRUE(collect.driverNote.startsWith(QStringLiteral("Phải thu tài xế ")))
        << collect.driverNote.toStdString();
    EXPECT_EQ(collect.deliveryExternalAppIdentifyId, 9);

    delivered.orderDelivery = QStringLiteral(R"({"cod":0})");
    EXPECT_TRUE(OrderUtils::buildExternalOrderNotification(env_, delivered, nullptr)
                    .driverNote.startsWith(QStringLiteral("Phải trả tài xế ")));
    delivered.orderDelivery = QStringLiteral(R"({"cod":0,"shipping_payment_transaction_id":"T9"})");
    EXPECT_TRUE(
        OrderUtils::buildExternalOrderNotification(env_, delivered, nullptr).driverNote.isEmpty());
}

TEST_F(OnlineOrderIntakeTest, AFailingFetchIsLoggedAndStoresNothing) {
    env_.getOrderDetail = [](QString) -> QCoro::Task<std::optional<Order>> {
        throw std::runtime_error("socket closed");
        co_return std::nullopt;
    };
    syncWait(OrderUtils::handleFcmOrderNotification(env_, Json{{"order_id", "P9"}}));
    EXPECT_FALSE(orders_->loadOrder(QStringLiteral("P9")));
    EXPECT_TRUE(inserted_.empty());
}

}  // namespace
