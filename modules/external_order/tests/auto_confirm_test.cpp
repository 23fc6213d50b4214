#include "../../services/tests/order_services_fakes.h"

#include <QCoreApplication>

#include "common/completer.h"
#include "external_order/external_order_auto_confirm_coordinator.h"
#include "external_order/external_order_notification_bloc.h"
#include "services/online_order_confirmation.h"
#include "services/save_order_helper.h"

namespace {

using namespace std::chrono_literals;

ExternalOrderNotification confirmAlert(const QString& id, std::int64_t ms) {
    ExternalOrderNotification n;
    n.orderId = id;
    n.externalAppIdentifyId = 2;
    n.orderStatus = 0;
    n.timestamp = ms;
    return n;
}

void confirmSpin() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

// The coordinator over an in-memory list of alerts and a confirmation the test controls.
class AutoConfirmTest : public ::testing::Test {
protected:
    ExternalOrderAutoConfirmCoordinator::Environment environment() {
        ExternalOrderAutoConfirmCoordinator::Environment env;
        env.watch = [this](QObject* context, std::function<void()> onChange) {
            changed_ = std::move(onChange);
            return QObject::connect(&signal_, &QObject::destroyed, context, [] {});
        };
        env.loadWatched = [this] { return alerts_; };
        env.loadById = [this](const QString& id) -> std::optional<ExternalOrderNotification> {
            for (const auto& n : alerts_) {
                if (n.orderId == id) return n;
            }
            return std::nullopt;
        };
        env.storeNotification = [this](const ExternalOrderNotification& n) { stored_.push_back(n); };
        env.isAutoConfirmable = [this](const ExternalOrderNotification& n) {
            return !confirmedIds_.contains(n.orderId) && !manualIds_.contains(n.orderId);
        };
        env.isProcessing = [](const QString&) { return false; };
        env.confirmOrder = [this](QString id) -> QCoro::Task<bool> {
            calls_.push_back(id);
            if (succeed_) confirmedIds_.insert(id);
            co_return succeed_;
        };
        env.runsOnThisDevice = [this] { return runsHere_; };
        return env;
    }

    void storeChanged() {
        if (changed_) changed_();
    }

    ManualClock clock_{QDateTime(QDate(2024, 5, 1), QTime(13, 0))};
    ScopedClockOverride clockOverride_{clock_};
    QObject signal_;
    std::function<void()> changed_;
    QList<ExternalOrderNotification> alerts_;
    QList<ExternalOrderNotification> stored_;
    QSet<QString> confirmedIds_;
    QSet<QString> manualIds_;
    QStringList calls_;
    bool succeed_ = true;
    bool runsHere_ = true;
};

}  // namespace

TEST(AutoConfirmCountdownTest, RemainingAndProgressFollowTheStart) {
    const QDateTime start(QDate(2024, 5, 1), QTime(13, 0));
    const ExternalOrderAutoConfirmCountdown c{QStringLiteral("A"), start};
    EXPECT_EQ(c.remainingAt(start.addMSecs(1200)), 1800ms);
    EXPECT_EQ(c.remainingAt(start.addMSecs(4000)), 0ms);
    EXPECT_DOUBLE_EQ(c.progressAt(start.addMSecs(1500)), 0.5);
    EXPECT_DOUBLE_EQ(c.progressAt(start.addMSecs(-1000)), 0.0);
    EXPECT_DOUBLE_EQ(c.progressAt(start.addMSecs(5000)), 1.0);
}

TEST_F(AutoConfirmTest, ConfirmsThreeSecondsAfterFirstSeeingACandidateAndOnlyOnce) {
    ExternalOrderAutoConfirmCoordinator coordinator(environment());
    alerts_ = {confirmAlert(QStringLiteral("A"), 2), confirmAlert(QStringLiteral("B"), 1)};
    coordinator.start();
    clock_.advance(300ms);  // the debounce of the first answer
    EXPECT_EQ(coordinator.countdowns().size(), 2u);
    clock_.advance(2900ms);
    EXPECT_TRUE(calls_.isEmpty());
    clock_.advance(100ms);
    confirmSpin();
    EXPECT_EQ(calls_, (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_TRUE(coordinator.countdowns().empty());
    storeChanged();
    clock_.advance(10s);
    EXPECT_EQ(calls_.size(), 2);
}

TEST_F(AutoConfirmTest, PressingConfirmDuringTheCountdownConfirmsOnceAtOnce) {
    ExternalOrderAutoConfirmCoordinator coordinator(environment());
    alerts_ = {confirmAlert(QStringLiteral("A"), 1)};
    coordinator.start();
    clock_.advance(1300ms);
    EXPECT_TRUE(syncWait(coordinator.confirmNow(alerts_[0])));
    EXPECT_TRUE(coordinator.countdowns().empty());
    clock_.advance(5s);
    EXPECT_EQ(calls_, QStringList{QStringLiteral("A")});
}

TEST_F(AutoConfirmTest, AHandConfirmationDuringTheCountdownStopsItAtTheNextSync) {
    ExternalOrderAutoConfirmCoordinator coordinator(environment());
    alerts_ = {confirmAlert(QStringLiteral("A"), 1)};
    coordinator.start();
    clock_.advance(1s);
    manualIds_.insert(QStringLiteral("A"));
    storeChanged();
    clock_.advance(300ms);
    EXPECT_TRUE(coordinator.countdowns().empty());
    clock_.advance(5s);
    EXPECT_TRUE(calls_.isEmpty());
}

TEST_F(AutoConfirmTest, AFailedConfirmationShowsTheAlertAgainWithoutANewCountdown) {
    succeed_ = false;
    ExternalOrderAutoConfirmCoordinator coordinator(environment());
    alerts_ = {confirmAlert(QStringLiteral("A"), 1)};
    alerts_[0].isShow = true;
    coordinator.start();
    clock_.advance(3300ms);
    confirmSpin();
    ASSERT_EQ(stored_.size(), 1);
    EXPECT_FALSE(stored_[0].isShow);
    storeChanged();
    clock_.advance(10s);
    EXPECT_EQ(calls_.size(), 1);
    EXPECT_TRUE(coordinator.countdowns().empty());
}

TEST_F(AutoConfirmTest, NothingRunsBeforeTheFirstAnswerAfterDisposeOrOnAnotherDevice) {
    {
        ExternalOrderAutoConfirmCoordinator coordinator(environment());
        alerts_ = {confirmAlert(QStringLiteral("A"), 1)};
        coordinator.refresh();  // no query yet
        EXPECT_TRUE(coordinator.countdowns().empty());
        coordinator.start();
        clock_.advance(1s);
        coordinator.dispose();
        clock_.advance(10s);
        EXPECT_TRUE(calls_.isEmpty());
    }
    runsHere_ = false;
    ExternalOrderAutoConfirmCoordinator handheld(environment());
    handheld.start();
    EXPECT_FALSE(handheld.isStarted());
    clock_.advance(10s);
    EXPECT_TRUE(calls_.isEmpty());
}

namespace {

// The order engine's confirmation over a real store, with a printer that records every ticket.
class ConfirmOnceTest : public OrderServicesTest {
protected:
    void SetUp() override {
        OrderServicesTest::SetUp();
        saver_ = acceptingDirectSaver();
        online_.saver = saver_.get();
        online_.printer = &printer_;
        online_.getOrderDetailAndMergeLocal = [this](QString id) { return merged(std::move(id)); };
        online_.newStatusId = [] { return std::optional<std::int64_t>(16); };
        online_.completedStatusId = [] { return std::optional<std::int64_t>(14); };
        online_.orderStatusAutomation = [] {
            return QStringLiteral(R"({"qr_order":{"mode":2}})");  // confirm and print the kitchen
        };
        online_.externalPrintSetting = [] { return QStringLiteral("{}"); };
        online_.printKitchenSum = [] { return false; };
        online_.showToastError = [this](const QString& m) { toasts_ << m; };

        OrderItem tea = line(QStringLiteral("W"), QStringLiteral("w1"), 1);
        tea.printPlaces = QStringLiteral("[1]");
        tea.status = 0;
        Order o = order(QStringLiteral("W"), {tea}, 2);
        o.status = 0;
        o.type = 3;
        o.externalAppIdentifyId = 2;
        o.paymentStatus = 2;
        o.code = QStringLiteral("CH00031");
        orders_->saveOrder(o);
    }

    // The stored order as the server's merged copy, once the gate (when set) opens.
    QCoro::Task<std::optional<MergeResult>> merged(QString id) {
        if (gate_) co_await gate_->future();
        std::optional<Order> stored = orders_->loadOrder(id);
        std::optional<MergeResult> result;
        if (stored) result = MergeResult::success(std::move(*stored));
        co_return result;
    }

    std::size_t kitchenTickets() const {
        return std::size_t(std::count_if(printer_.jobs.begin(), printer_.jobs.end(), [](const auto& j) {
            return j.kind == OrderPrintKind::kitchen;
        }));
    }

    std::unique_ptr<SaveOrderHelper> saver_;
    OnlineOrderEnvironment online_;
    ServicesPrinter printer_;
    std::optional<Completer<void>> gate_;
    QStringList toasts_;
};

}  // namespace

TEST_F(ConfirmOnceTest, TheTimerThePagesApproveAndADoubleTapPrintOneKitchenTicket) {
    const QString id = QStringLiteral("W");
    ExternalOrderNotification alert = confirmAlert(id, 1);
    QList<ExternalOrderNotification> reshown;
    ExternalOrderAutoConfirmCoordinator::Environment env;
    env.watch = [](QObject* context, std::function<void()>) {
        return QObject::connect(context, &QObject::destroyed, context, [] {});
    };
    env.loadWatched = [&] { return QList<ExternalOrderNotification>{alert}; };
    env.loadById = [&](const QString&) { return std::optional<ExternalOrderNotification>(alert); };
    env.storeNotification = [&](const ExternalOrderNotification& n) { reshown.push_back(n); };
    env.isAutoConfirmable = [this](const ExternalOrderNotification& n) {
        const auto o = orders_->loadOrder(n.orderId);
        return o && OnlineOrderConfirmationService::isAutoConfirmableOrder(online_, *o);
    };
    env.isProcessing = &OnlineOrderConfirmationService::isProcessing;
    env.confirmOrder = [this](QString orderId) {
        return OnlineOrderConfirmationService::confirmOrder(
            online_, orderId, false, OnlineOrderConfirmationSource::autoOverlay);
    };
    ExternalOrderAutoConfirmCoordinator coordinator(env);

    ExternalOrderNotificationBloc::Environment popupEnv;
    popupEnv.isAutoConfirmable = env.isAutoConfirmable;
    popupEnv.confirmOrder = [this](QString orderId, bool) {
        return OnlineOrderConfirmationService::confirmOrder(online_, orderId, false);
    };
    ExternalOrderNotificationBloc page(popupEnv);

    coordinator.start();
    clock_.advance(300ms);
    ASSERT_EQ(coordinator.countdowns().size(), 1u);
    // The cashier approves at 1 s while the server is slow; a second tap follows.
    clock_.advance(700ms);
    gate_.emplace();
    auto approve = page.onAcceptOrder(alert, false);
    auto secondTap = page.onAcceptOrder(alert, false);
    EXPECT_FALSE(syncWait(std::move(secondTap)));
    // The countdown runs out while the approval still waits for the server.
    clock_.advance(2500ms);
    confirmSpin();
    gate_->complete();
    EXPECT_TRUE(syncWait(std::move(approve)));
    clock_.advance(10s);
    confirmSpin();
    EXPECT_EQ(kitchenTickets(), 1u);
    EXPECT_EQ(orders_->loadOrder(id)->status, 16);
    EXPECT_TRUE(reshown.isEmpty()) << "the alert of a confirmed order came back";
}

TEST_F(ConfirmOnceTest, ATillRefusedTheClaimNeitherConfirmsNorPrints) {
    QStringList claims;
    bool held = false;  // the server's claim, shared by the two tills
    auto claimAs = [&](const QString& device) {
        return [&, device](QString orderId) -> QCoro::Task<bool> {
            claims << device + QLatin1Char(':') + orderId;
            if (held) co_return false;
            held = true;
            co_return true;
        };
    };
    OnlineOrderEnvironment tillA = online_;
    tillA.claimConfirmation = claimAs(QStringLiteral("A"));
    OnlineOrderEnvironment tillB = online_;
    tillB.claimConfirmation = claimAs(QStringLiteral("B"));

    // Till B gets the claim first (its automatic countdown); till A's cashier presses approve.
    EXPECT_FALSE(held);
    held = true;
    EXPECT_FALSE(syncWait(OnlineOrderConfirmationService::confirmOrder(tillA, QStringLiteral("W"),
                                                                       false)));
    EXPECT_EQ(kitchenTickets(), 0u);
    EXPECT_EQ(orders_->loadOrder(QStringLiteral("W"))->status, 0);
    ASSERT_EQ(toasts_.size(), 1);
    held = false;
    EXPECT_TRUE(syncWait(OnlineOrderConfirmationService::confirmOrder(
        tillB, QStringLiteral("W"), false, OnlineOrderConfirmationSource::autoOverlay)));
    EXPECT_EQ(kitchenTickets(), 1u);
    EXPECT_EQ(claims, (QStringList{QStringLiteral("A:W"), QStringLiteral("B:W")}));
}
