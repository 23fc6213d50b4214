#include <gtest/gtest.h>

#include <QCoreApplication>

#include <QCoro/QCoroTask>

#include "common/clock.h"
#include "external_order/external_order_noti_manager.h"
#include "external_order/external_order_notification_bloc.h"

namespace {

using namespace std::chrono_literals;

ExternalOrderNotification managerAlert(const QString& id, std::int64_t ms, bool shown = false) {
    ExternalOrderNotification n;
    n.orderId = id;
    n.timestamp = ms;
    n.isShow = shown;
    n.pushType = 1;
    return n;
}

void managerSpin() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

// The manager over an in-memory alert store whose changes the test announces.
class NotiManagerTest : public ::testing::Test {
protected:
    ExternalOrderNotiManager::Environment environment() {
        ExternalOrderNotiManager::Environment env;
        env.watch = [this](QObject* context, std::function<void()> onChange) {
            ++watches_;
            return QObject::connect(&store_, &QObject::objectNameChanged, context,
                                    [onChange] { onChange(); });
        };
        env.loadUnshown = [this] {
            ++queries_;
            QList<ExternalOrderNotification> out;
            for (const auto& n : alerts_) {
                if (!n.isShow) out.push_back(n);
            }
            std::sort(out.begin(), out.end(),
                      [](const auto& a, const auto& b) { return a.timestamp > b.timestamp; });
            return out;
        };
        env.loadShownInRange = [this](const QDateTime& from, const QDateTime& to) {
            ranges_.push_back({from, to});
            QList<ExternalOrderNotification> out;
            const QString a = from.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            const QString b = to.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            for (const auto& n : alerts_) {
                if (n.isShow && n.bookingTime >= a && n.bookingTime <= b) out.push_back(n);
            }
            return out;
        };
        env.removeExpiredPickups = [] {};
        env.refreshMinutes = [this] { return minutes_; };
        env.createPopup = [this] {
            ++popups_;
            ExternalOrderNotificationBloc::Environment popup;
            popup.isAutoConfirmable = [](const ExternalOrderNotification&) { return false; };
            return std::make_unique<ExternalOrderNotificationBloc>(popup);
        };
        env.removePopupView = [this] { ++removals_; };
        env.coordinatorEnvironment = [this] {
            ExternalOrderAutoConfirmCoordinator::Environment c;
            c.watch = [this](QObject* context, std::function<void()>) {
                ++coordinatorWatches_;
                return QObject::connect(&store_, &QObject::destroyed, context, [] {});
            };
            c.loadWatched = [] { return QList<ExternalOrderNotification>{}; };
            c.isAutoConfirmable = [](const ExternalOrderNotification&) { return false; };
            return c;
        };
        return env;
    }

    void store(const ExternalOrderNotification& n) {
        alerts_.removeIf([&](const auto& o) { return o.orderId == n.orderId; });
        alerts_.push_back(n);
        store_.setObjectName(store_.objectName() + QLatin1Char('x'));  // a change of the box
    }

    QStringList shownIds(const ExternalOrderNotiManager& m) const {
        QStringList ids;
        if (!m.popup()) return ids;
        for (const auto& n : m.popup()->state().notifications) ids << n.orderId;
        return ids;
    }

    ManualClock clock_{QDateTime(QDate(2024, 5, 1), QTime(9, 0, 40))};
    ScopedClockOverride clockOverride_{clock_};
    QObject store_;
    QList<ExternalOrderNotification> alerts_;
    std::vector<std::pair<QDateTime, QDateTime>> ranges_;
    std::int64_t minutes_ = 10;
    int watches_ = 0;
    int coordinatorWatches_ = 0;
    int queries_ = 0;
    int popups_ = 0;
    int removals_ = 0;
};

}  // namespace

TEST_F(NotiManagerTest, ABurstOfChangesGivesOneListNewestFirstAndTheLastSeenClosesThePopup) {
    ExternalOrderNotiManager manager(environment());
    manager.initialize();
    const int before = queries_;
    store(managerAlert(QStringLiteral("A"), 1));
    clock_.advance(100ms);
    store(managerAlert(QStringLiteral("B"), 2));
    clock_.advance(299ms);
    EXPECT_EQ(queries_, before);
    clock_.advance(1ms);
    managerSpin();
    EXPECT_EQ(queries_, before + 1);
    EXPECT_EQ(shownIds(manager), (QStringList{QStringLiteral("B"), QStringLiteral("A")}));
    store(managerAlert(QStringLiteral("A"), 1, true));
    store(managerAlert(QStringLiteral("B"), 2, true));
    clock_.advance(300ms);
    EXPECT_EQ(manager.popup(), nullptr);
    EXPECT_EQ(removals_, 1);
}

TEST_F(NotiManagerTest, InitialisingTwiceOrAfterSignOutLeavesOneWatchOneCoordinatorAndOneTimer) {
    ExternalOrderNotiManager manager(environment());
    manager.initialize();
    manager.initialize();
    EXPECT_EQ(watches_, 1);
    EXPECT_EQ(coordinatorWatches_, 1);
    manager.dispose();
    EXPECT_EQ(clock_.pendingTimers(), 0);
    manager.initialize();
    EXPECT_EQ(watches_, 2);
    EXPECT_EQ(coordinatorWatches_, 2);
    clock_.advance(300ms);                 // the coordinator's first answer
    EXPECT_EQ(clock_.pendingTimers(), 1);  // the minute check
    store(managerAlert(QStringLiteral("A"), 1));
    clock_.advance(300ms);
    managerSpin();
    EXPECT_EQ(shownIds(manager), QStringList{QStringLiteral("A")});
}

TEST_F(NotiManagerTest, TheMinuteCheckShowsAgainPickupsDueWithinTheRefreshPeriod) {
    ExternalOrderNotification due = managerAlert(QStringLiteral("P1"), 1, true);
    due.isPickup = true;
    due.bookingTime = QStringLiteral("2024-05-01 09:10:00");
    ExternalOrderNotification later = managerAlert(QStringLiteral("P2"), 2, true);
    later.isPickup = true;
    later.bookingTime = QStringLiteral("2024-05-01 09:11:00");
    alerts_ = {due, later};
    ExternalOrderNotiManager manager(environment());
    manager.initialize();  // checks at once: the window is 09:00:00 to 09:10:00
    managerSpin();
    ASSERT_FALSE(ranges_.empty());
    EXPECT_EQ(ranges_[0].first.time(), QTime(9, 0));
    EXPECT_EQ(shownIds(manager), QStringList{QStringLiteral("P1")});
    clock_.advance(20s);  // the start of the next minute
    managerSpin();
    EXPECT_EQ(ranges_.size(), 2u);
    EXPECT_EQ(shownIds(manager), (QStringList{QStringLiteral("P1"), QStringLiteral("P2")}));
    minutes_ = 0;  // switched off: the timer keeps running, nothing is read
    clock_.advance(60s);
    EXPECT_EQ(ranges_.size(), 2u);
    EXPECT_EQ(clock_.pendingTimers(), 1);
}
