#include "system_fixture.h"

#include "data/entities/order/push_notification.h"
#include "data/store/store.h"

#include <QObject>

namespace {

ExternalOrderNotification alert(const QString& orderId, std::int64_t orderStatus,
                                bool isPickup = false, const QString& bookingTime = {},
                                std::int64_t app = 2) {
    ExternalOrderNotification n;
    n.orderId = orderId;
    n.orderStatus = orderStatus;
    n.isPickup = isPickup;
    n.bookingTime = bookingTime;
    n.externalAppIdentifyId = app;
    return n;
}

TEST(ExternalOrderAlertRule, AnAlertIsDeletedOnlyWhenItsOrderIsDoneWith) {
    const QDateTime now(QDate(2026, 3, 2), QTime(10, 0));
    auto booked = [&now](int minutes) {
        return now.addSecs(minutes * 60).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    };
    struct Case {
        const char* name;
        ExternalOrderNotification n;
        std::int64_t minutes;
        bool removed;
    };
    ExternalOrderNotification shownPickup = alert("S", 2, true, booked(120));
    shownPickup.isShow = true;
    const Case cases[] = {
        {"pending delivery order", alert("A", 1), 15, false},
        {"done delivery order", alert("A", 2), 15, true},
        {"partner app, still pending", alert("A", 0, false, {}, 39), 15, true},
        {"partner app, pick-up", alert("A", 1, true, booked(300), 15), 15, true},
        {"pending pick-up", alert("P", 1, true, booked(5)), 15, false},
        {"shown pick-up, done", shownPickup, 15, true},
        {"done pick-up, far ahead", alert("P", 2, true, booked(120)), 15, false},
        {"done pick-up, within the refresh", alert("P", 2, true, booked(10)), 15, true},
        {"done pick-up, no booking time", alert("P", 2, true), 15, false},
        {"done pick-up, unreadable time", alert("P", 2, true, QStringLiteral("soon")), 15, false},
        {"done pick-up, this minute, no refresh", alert("P", 2, true, booked(0)), 0, true},
        {"done pick-up, past, no refresh", alert("P", 2, true, booked(-5)), 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SystemUseCase::shouldRemoveExternalOrderNotification(c.n, c.minutes, now), c.removed);
    }
}

class ExternalOrderAlertTest : public SystemFixture {
protected:
    std::int64_t put(ExternalOrderNotification n) {
        useCase_->insertExternalOrderNotification(n);
        return useCase_->loadExternalOrderNotificationById(n.orderId)->id;
    }
    std::optional<ExternalOrderNotification> row(const QString& orderId) {
        return useCase_->loadExternalOrderNotificationById(orderId);
    }
};

TEST_F(ExternalOrderAlertTest, OneRowPerOrderAndProcessingRefreshesItFromTheStoredOrder) {
    put(alert("A", 0));
    ExternalOrderNotification again = alert("A", 0);
    again.title = QStringLiteral("second");
    put(again);
    ASSERT_EQ(useCase_->loadAllExternalOrderNotifications().size(), 1);
    EXPECT_EQ(row("A")->title, QStringLiteral("second"));

    // Still pending in the store: kept, as shown.
    orders_.insert("A", order("A", 1));
    useCase_->processExternalOrderNotification("A");
    ASSERT_TRUE(row("A"));
    EXPECT_TRUE(row("A")->isShow);
    EXPECT_EQ(row("A")->orderStatus, 1);
    EXPECT_TRUE(useCase_->loadUnshownExternalOrderNotifications().isEmpty());

    orders_.insert("A", order("A", 2));
    useCase_->processExternalOrderNotification("A");
    EXPECT_FALSE(row("A"));
    useCase_->processExternalOrderNotification("nobody");  // no row: nothing happens
}

TEST_F(ExternalOrderAlertTest, OpeningAnAutoConfirmableOrderKeepsItsAlertAsShown) {
    put(alert("A", 2));
    put(alert("B", 2));
    autoConfirmable_.insert("A");
    useCase_->hideExternalOrderNotification("A");
    useCase_->hideExternalOrderNotification("B");
    ASSERT_TRUE(row("A"));
    EXPECT_TRUE(row("A")->isShow);
    EXPECT_FALSE(row("B"));
}

TEST_F(ExternalOrderAlertTest, ClosingThePanelKeepsAutoConfirmableAndPendingAlertsAndDeletesTheRest) {
    put(alert("auto", 2));
    put(alert("pending", 1));
    put(alert("done", 2));
    put(alert("partner", 1, false, {}, 1));
    autoConfirmable_.insert("auto");
    int changes = 0;
    QObject context;
    useCase_->watchExternalOrderNotifications(&context,
                                              [&changes](const QList<ExternalOrderNotification>&) {
                                                  ++changes;
                                              });
    EXPECT_EQ(changes, 1);  // the rows at once
    useCase_->removeAllExternalOrderNotification(15);
    QStringList left;
    for (const auto& n : useCase_->loadAllExternalOrderNotifications()) {
        EXPECT_TRUE(n.isShow) << n.orderId.toStdString();
        left << n.orderId;
    }
    EXPECT_EQ(left, QStringList({"auto", "pending"}));
    // One put of the kept rows, then one delete.
    EXPECT_EQ(changes, 3);
}

TEST_F(ExternalOrderAlertTest, TheRemindersSelectionAndExpiryFollowTheBookingTime) {
    auto shown = [](ExternalOrderNotification n) {
        n.isShow = true;
        return n;
    };
    put(shown(alert("at", 2, true, "2026-03-02 10:15:00")));
    put(shown(alert("edge", 2, true, "2026-03-02 10:00:00")));
    put(shown(alert("later", 2, true, "2026-03-02 10:16:00")));
    put(shown(alert("none", 2, true, "")));
    put(alert("unshown", 2, true, "2026-03-02 10:05:00"));
    const QDateTime from = now();
    auto ids = [](const QList<ExternalOrderNotification>& rows) {
        QStringList out;
        for (const auto& n : rows) out << n.orderId;
        return out;
    };
    EXPECT_EQ(ids(useCase_->loadShownExternalOrderNotificationsInRange(from, from.addSecs(900))),
              QStringList({"at", "edge"}));
    EXPECT_EQ(ids(useCase_->loadShownExternalOrderNotificationsInRange(from, from)),
              QStringList({"edge"}));

    // Past pick-ups whose orders are no longer waiting go; a waiting one stays.
    put(alert("waiting", 1, true, "2026-03-02 09:00:00"));
    put(alert("past", 2, true, "2026-03-02 09:59:59"));
    useCase_->removeExpiredPickupNotifications();
    const QStringList left = ids(useCase_->loadAllExternalOrderNotifications());
    EXPECT_TRUE(left.contains("waiting"));
    EXPECT_FALSE(left.contains("past"));
    EXPECT_TRUE(left.contains("edge"));  // 10:00:00 is not before 10:00:00

    database_->box<PushNotification>().put(PushNotification{});
    useCase_->removeAllPushNotification();
    useCase_->clearExternalOrderNotification();
    EXPECT_TRUE(database_->box<PushNotification>().isEmpty());
    EXPECT_TRUE(useCase_->loadAllExternalOrderNotifications().isEmpty());
}

TEST_F(ExternalOrderAlertTest, TheBadgeCheckAsksOnlyAboutSettledNoticesAndEachOrderOncePerFiveMinutes) {
    const std::int64_t nowMs = clock_.nowMs();
    auto made = [](ExternalOrderNotification n, std::int64_t at) {
        n.timestamp = at;
        return n;
    };
    put(made(alert("old", 0), nowMs - 120'000));
    put(made(alert("fresh", 0), nowMs - 30'000));
    put(made(alert("done", 2), nowMs - 120'000));
    ExternalOrderNotification pushed = made(alert("pushed", 1), nowMs - 120'000);
    pushed.pushType = 3;
    put(pushed);
    put(made(alert("local", 1, false, {}, 0), nowMs - 120'000));

    // The server has settled "old": it is stored and its alert processed away.
    PagedList<Order> page;
    page.items = {order("old", 2)};
    page.currentPage = 1;
    page.totalPage = 1;
    pages_.push_back(page);
    run(useCase_->reconcileExternalOrderNotificationsForBadge());
    ASSERT_EQ(asked_.size(), 1u);
    EXPECT_EQ(asked_[0], QStringList({"old"}));
    EXPECT_TRUE(orders_.contains("old"));
    EXPECT_FALSE(row("old"));

    put(made(alert("again", 0), nowMs - 120'000));
    clock_.setNow(clock_.now().addSecs(200));
    failPages_ = 1;
    run(useCase_->reconcileExternalOrderNotificationsForBadge());
    ASSERT_EQ(asked_.size(), 2u);
    EXPECT_EQ(asked_[1], QStringList({"fresh", "again"}));
    EXPECT_EQ(quietLogs_, 1);
    EXPECT_TRUE(row("fresh") && row("again"));  // a failed page changes nothing

    // Within five minutes of their last question nobody is asked again; after, they are.
    clock_.setNow(clock_.now().addSecs(200));
    run(useCase_->reconcileExternalOrderNotificationsForBadge());
    EXPECT_EQ(asked_.size(), 2u);
    clock_.setNow(clock_.now().addSecs(100));
    run(useCase_->reconcileExternalOrderNotificationsForBadge());
    ASSERT_EQ(asked_.size(), 3u);
    EXPECT_EQ(asked_[2], QStringList({"fresh", "again"}));
    EXPECT_TRUE(row("fresh") && row("again"));  // the server returned neither
}

TEST_F(ExternalOrderAlertTest, TheBadgeCheckPagesByTwentyAndNeverOverwritesAnOrderWaitingForUpload) {
    const std::int64_t nowMs = clock_.nowMs();
    for (int i = 0; i < 25; ++i) {
        ExternalOrderNotification n = alert(QStringLiteral("o%1").arg(i), 0);
        n.timestamp = nowMs - 120'000;
        put(n);
    }
    // "o3" was edited here and not yet uploaded: the server's copy is older than it.
    Order edited = order(QStringLiteral("o3"), 0);
    edited.note = QStringLiteral("edited on this till");
    edited.setSyncFlag(SyncFlag::prepareSync);
    orders_.insert(edited.localId, edited);

    PagedList<Order> first;
    first.items = {order(QStringLiteral("o3"), 2), order(QStringLiteral("o1"), 2)};
    first.currentPage = 1;
    first.totalPage = 2;
    PagedList<Order> second;
    second.items = {order(QStringLiteral("o22"), 0)};
    second.currentPage = 2;
    second.totalPage = 2;
    pages_ = {first, second};
    run(useCase_->reconcileExternalOrderNotificationsForBadge());

    using Page = std::pair<std::int64_t, std::int64_t>;
    EXPECT_EQ(askedPages_, (std::vector<Page>{{1, 20}, {2, 20}}));
    ASSERT_EQ(asked_.size(), 2u);
    EXPECT_EQ(asked_[0].size(), 25);
    EXPECT_EQ(orders_.value("o3").note, QStringLiteral("edited on this till"));
    EXPECT_TRUE(row("o3"));
    EXPECT_FALSE(row("o1"));                       // settled on the server: alert gone
    EXPECT_EQ(orders_.value("o22").status, 0);     // still pending: stored, alert kept
    EXPECT_TRUE(row("o22"));
}

}  // namespace
