#include <gtest/gtest.h>

#include <QCoro/QCoroTask>

#include "../background_store_fixture.h"
#include "common/completer.h"
#include "common/services/log_utils.h"
#include "data/entities/order/push_notification.h"
#include "services/push/prepaid_card_issuance_push_broker.h"
#include "services/push/push_notification_service.h"
#include "sync_wait.h"

namespace {

struct Shown {
    QString title;
    QString body;
    bool playSound;
};

class PushNotificationServiceTest : public BackgroundStoreTest {
protected:
    void SetUp() override {
        BackgroundStoreTest::SetUp();
        env_ = std::make_shared<PushEnvironment>();
        env_->database = database_;
        env_->isSignedIn = [this] { return signedIn_; };
        env_->showNotification = [this](const QString& title, const QString& body, bool sound) {
            shown_.push_back(Shown{title, body, sound});
        };
        env_->playSound = [this](std::optional<std::int64_t> app, std::optional<QString>) -> QCoro::Task<void> {
            sounds_.push_back(app.value_or(-1));
            co_return;
        };
        env_->broker = &broker_;
        service_ = std::make_unique<PushNotificationService>(env_);
    }

    void init(NotificationQueuedHandler::Actions actions = {}) { service_->init(std::move(actions)); }
    void push(Json data, bool foreground = true) { syncWait(service_->handleRemoteMessage(std::move(data), foreground)); }
    std::vector<PushNotification> stored() { return database_->box<PushNotification>().getAll(); }
    void tick() { advance(NotificationQueuedHandler::kTick); }

    // Records the order ids an action saw, and fails for "bad".
    NotificationQueuedHandler::Actions recordingActions() {
        NotificationQueuedHandler::Action action = [this](const PushNotification&,
                                                          const PushNotiModel& model) -> QCoro::Task<void> {
            handled_ << model.orderId.value_or(QString());
            if (model.orderId == QStringLiteral("bad")) throw std::runtime_error("action failed");
            co_return;
        };
        return {{PushNotiType::updateOrder, action}};
    }

    std::shared_ptr<PushEnvironment> env_;
    PrepaidCardIssuancePushBroker broker_;
    std::unique_ptr<PushNotificationService> service_;
    bool signedIn_ = true;
    std::vector<Shown> shown_;
    std::vector<std::int64_t> sounds_;
    QStringList handled_;
};

TEST_F(PushNotificationServiceTest, TwoPushesInOneMillisecondAreBothKeptAndHandledInOrderOnePerTick) {
    init(recordingActions());
    push(Json{{"push_type", 1}, {"order_id", "first"}});
    push(Json{{"push_type", 1}, {"order_id", "second"}});  // the clock has not moved
    const auto items = stored();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_NE(items[0].key, items[1].key);
    tick();
    EXPECT_EQ(handled_, QStringList{QStringLiteral("first")});
    tick();
    EXPECT_EQ(handled_, (QStringList{QStringLiteral("first"), QStringLiteral("second")}));
    EXPECT_TRUE(stored().empty());
}

TEST_F(PushNotificationServiceTest, AFailingPushNeitherHoldsBackTheNextNorRetriesForEver) {
    init(recordingActions());
    push(Json{{"push_type", 1}, {"order_id", "bad"}});
    push(Json{{"push_type", 1}, {"order_id", "good"}});
    for (int i = 0; i < 6; ++i) tick();
    EXPECT_EQ(handled_, (QStringList{"bad", "good", "bad", "bad"}));
    // Parked: kept for inspection, never taken again, later pushes still flow.
    auto items = stored();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].error, NotificationQueuedHandler::kMaxAttempts);
    push(Json{{"push_type", 1}, {"order_id", "later"}});
    tick();
    tick();
    EXPECT_EQ(handled_.last(), QStringLiteral("later"));
    EXPECT_EQ(handled_.count(QStringLiteral("bad")), 3);
}

TEST_F(PushNotificationServiceTest, AnActionThatNeverEndsIsGivenUpAfterThreeMinutes) {
    Completer<> never;
    NotificationQueuedHandler::Action hang = [&never, this](const PushNotification&,
                                                            const PushNotiModel& model) -> QCoro::Task<void> {
        handled_ << model.orderId.value_or(QString());
        if (model.orderId == QStringLiteral("hang")) co_await never.future();
    };
    init({{PushNotiType::updateOrder, hang}});
    push(Json{{"push_type", 1}, {"order_id", "hang"}});
    push(Json{{"push_type", 1}, {"order_id", "next"}});
    tick();
    advance(std::chrono::seconds(178));
    EXPECT_EQ(handled_, QStringList{QStringLiteral("hang")});
    advance(std::chrono::seconds(4));  // the tick at 180 s and more gives up
    tick();
    EXPECT_EQ(handled_, (QStringList{"hang", "next"}));
    EXPECT_TRUE(stored().empty());
    never.complete();  // the late end must not disturb the loop
    tick();
    EXPECT_FALSE(service_->queuedHandler()->isBusy());
}

TEST_F(PushNotificationServiceTest, RoutingDecidesWhatIsStoredSoundedAndShown) {
    init();
    signedIn_ = false;
    push(Json{{"push_type", 27}, {"msg", "hello"}});
    EXPECT_TRUE(stored().empty());
    signedIn_ = true;
    push(Json{{"push_type", 11}, {"msg", "no such kind"}});
    EXPECT_TRUE(stored().empty());

    push(Json{{"push_type", 0}, {"external_app_identify_id", 3}, {"msg", "new Grab order"}});
    ASSERT_EQ(stored().size(), 1u);
    EXPECT_FALSE(stored()[0].playSound);  // the order's own sound plays instead
    EXPECT_EQ(sounds_, std::vector<std::int64_t>{3});
    tick();
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(shown_[0].title, QStringLiteral("Thông báo"));
    EXPECT_FALSE(shown_[0].playSound);

    push(Json{{"push_type", 25}, {"msg", "paid"}});
    push(Json{{"push_type", 27}, {"msg", "in background"}}, false);
    push(Json{{"push_type", 27}, {"title", "Shop"}, {"msg", "hello"}});
    for (int i = 0; i < 3; ++i) tick();
    ASSERT_EQ(shown_.size(), 2u);
    EXPECT_EQ(shown_[1].title, QStringLiteral("Shop"));
    EXPECT_TRUE(shown_[1].playSound);
}

TEST_F(PushNotificationServiceTest, TheServersSignOutAndDataRequestsActOnlyAsTheyMay) {
    QStringList dialogs;
    int flags = 0;
    int uploads = 0;
    bool agree = false;
    env_->showLogoutDialog = [&dialogs](QString text) -> QCoro::Task<void> {
        dialogs << text;
        co_return;
    };
    env_->setRequireLogoutFlag = [&flags] { ++flags; };
    env_->confirmDataUpload = [&agree]() -> QCoro::Task<bool> { co_return agree; };
    env_->sendDataToServer = [&uploads](QString) -> QCoro::Task<void> {
        ++uploads;
        co_return;
    };
    init();
    push(Json{{"push_type", 24}, {"force_logout_flg", 1}});
    EXPECT_EQ(dialogs, QStringList{QStringLiteral("Phiên đăng nhập kết thúc")});
    push(Json{{"push_type", 24}, {"force_logout_flg", 1}}, false);
    EXPECT_EQ(flags, 1);
    EXPECT_EQ(dialogs.size(), 1);

    push(Json{{"push_type", 24}, {"get_db_local_flg", 1}, {"ticket_id", "T1"}});
    EXPECT_EQ(uploads, 0);  // declined
    push(Json{{"push_type", 24}, {"get_db_local_flg", 1}, {"ticket_id", "T1"}}, false);
    EXPECT_EQ(uploads, 0);  // nobody there to ask
    agree = true;
    push(Json{{"push_type", 24}, {"get_db_local_flg", 1}, {"ticket_id", "T1"}});
    EXPECT_EQ(uploads, 1);
    EXPECT_TRUE(stored().empty());  // instant kinds are never queued
}

TEST_F(PushNotificationServiceTest, OnlyAnIssuanceWithCardsReachesTheBroker) {
    init();
    int published = 0;
    QObject::connect(&broker_, &PrepaidCardIssuancePushBroker::published,
                     [&published](const PrepaidCardIssuanceDto&) { ++published; });
    push(Json{{"push_type", 47}, {"order_id", "O1"}, {"prepaid_card_issuance_status", "completed"}});
    EXPECT_EQ(published, 0);
    const Json cards = Json::array({Json{{"customer_treatment_card_id", 7}, {"scan_card_id", "S7"}}});
    const Json issued{{"push_type", 47}, {"order_id", "O1"}, {"prepaid_card_issuance_status", "completed"},
                      {"new_cards_info", cards}};
    push(issued, false);
    EXPECT_EQ(published, 0);
    push(issued);
    EXPECT_EQ(published, 1);
}

TEST_F(PushNotificationServiceTest, TheDebugLineNeverCarriesAPaymentCallback) {
    QStringList lines;
    LogUtils::setPrintSink([&lines](const QString& line) { lines << line; });
    init();
    push(Json{{"push_type", 25}, {"response_json", Json{{"accountNo", "9704-SECRET"}}}});
    LogUtils::setPrintSink({});
    ASSERT_FALSE(lines.isEmpty());
    for (const QString& line : lines) EXPECT_FALSE(line.contains(QStringLiteral("9704-SECRET"))) << line.toStdString();
}

}  // namespace
