#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCoro/QCoroTask>

#include <map>

#include "common/clock.h"
#include "common/completer.h"
#include "common/session/common_func.h"
#include "fnb/fnb_home_bloc.h"
#include "fnb/fnb_home_page.h"
#include "fnb/fnb_home_start.h"
#include "fnb/fnb_home_support.h"

namespace {

void startTestDrain() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

void startTestWait(QCoro::Task<void> task) {
    bool done = false;
    [](QCoro::Task<void> t, bool& finished) -> QCoro::Task<void> {
        co_await std::move(t);
        finished = true;
    }(std::move(task), done);
    for (int i = 0; i < 100 && !done; ++i) QCoreApplication::processEvents();
    EXPECT_TRUE(done);
}

// Which links start for which role.
TEST(FnbInitConnection, StartsTheLinksOfThisComputersRole) {
    struct Case {
        const char* name;
        bool device;
        bool cashier;
        bool pusherConnected;
        bool clientConnected;
        QStringList expect;
    };
    const Case cases[] = {
        {"account only: nothing", false, false, false, false, {}},
        {"cashier", true, true, false, false,
         {"shopEvents", "server", "pusher", "queue", "upload"}},
        {"cashier whose channel is up", true, true, true, false,
         {"shopEvents", "server", "queue", "upload"}},
        {"client already connected", true, false, false, true, {"shopEvents"}},
        {"client connects", true, false, false, false, {"shopEvents", "connect"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList calls;
        FnbHomeStart::Links links;
        const auto record = [&](const char* what) {
            return [&calls, what] { calls << QString::fromLatin1(what); };
        };
        links.hasLoginDevice = [&] { return c.device; };
        links.isCashier = [&] { return c.cashier; };
        links.connectShopEvents = record("shopEvents");
        links.startCashierServer = record("server");
        links.isCashierPusherConnected = [&] { return c.pusherConnected; };
        links.initCashierPusher = record("pusher");
        links.startOrderQueue = record("queue");
        links.startUploadService = record("upload");
        links.isClientConnected = [&] { return c.clientConnected; };
        links.connectClient = [&]() -> QCoro::Task<void> {
            calls << QStringLiteral("connect");
            co_return;
        };
        links.showError = [&](const QString&) { calls << QStringLiteral("toast"); };
        startTestWait(FnbHomeStart::initConnection(links));
        EXPECT_EQ(calls, c.expect);
    }
}

TEST(FnbInitConnection, AFailingStepLetsTheNextRun) {
    QStringList calls;
    FnbHomeStart::Links links;
    links.hasLoginDevice = [] { return true; };
    links.isCashier = [] { return true; };
    links.connectShopEvents = [] { throw std::runtime_error("channel down"); };
    links.startCashierServer = [&] { calls << QStringLiteral("server"); };
    startTestWait(FnbHomeStart::initConnection(links));
    EXPECT_EQ(calls, QStringList{QStringLiteral("server")});
}

// A handheld whose cashier is off: the home start goes on after 5 s of virtual time, with the toast.
TEST(FnbInitConnection, AnUnreachableCashierIsReportedAfterFiveSeconds) {
    ManualClock clock;
    Clock::setInstance(&clock);
    QStringList toasts;
    Completer<void> never;
    FnbHomeStart::Links links;
    links.hasLoginDevice = [] { return true; };
    links.isCashier = [] { return false; };
    links.connectClient = [&]() -> QCoro::Task<void> { co_await never.future(); };
    links.showError = [&](const QString& t) { toasts << t; };
    bool done = false;
    [](FnbHomeStart::Links l, bool& finished) -> QCoro::Task<void> {
        co_await FnbHomeStart::initConnection(l);
        finished = true;
    }(links, done);
    startTestDrain();
    clock.advance(std::chrono::milliseconds(4999));
    startTestDrain();
    EXPECT_FALSE(done);
    clock.advance(std::chrono::milliseconds(1));
    startTestDrain();
    EXPECT_TRUE(done);
    EXPECT_EQ(toasts, QStringList{QStringLiteral(
                          "Không thể kết nối đến máy thu ngân. Vui lòng thử lại sau.")});
    Clock::setInstance(nullptr);
}

// The upsell sync on a fake clock and a fake preference file.
TEST(FnbUpsellSync, RunsOncePerDayAndShopAndRetriesAfterAFailure) {
    std::map<QString, std::int64_t> prefs;
    std::int64_t shop = 1;
    std::int64_t today = 1000;
    int syncs = 0;
    bool fail = false;
    FnbHomeStart::Upsell u;
    u.shopId = [&] { return std::optional<std::int64_t>(shop); };
    u.readInt = [&](const QString& k) -> std::optional<std::int64_t> {
        const auto it = prefs.find(k);
        return it == prefs.end() ? std::nullopt : std::optional<std::int64_t>(it->second);
    };
    u.writeInt = [&](QString k, std::int64_t v) -> QCoro::Task<void> {
        prefs[k] = v;
        co_return;
    };
    u.sync = [&]() -> QCoro::Task<void> {
        ++syncs;
        if (fail) throw std::runtime_error("offline");
        co_return;
    };
    u.todayMidnightMs = [&] { return today; };
    const auto run = [&] {
        bool threw = false;
        startTestWait([](FnbHomeStart::Upsell up, bool& t) -> QCoro::Task<void> {
            try {
                co_await FnbHomeStart::syncUpsellProductsOncePerDay(up);
            } catch (...) {
                t = true;
            }
        }(u, threw));
        return threw;
    };
    run();
    run();
    EXPECT_EQ(syncs, 1);
    EXPECT_EQ(prefs[QStringLiteral("lastUpsellProductsSyncDate_1")], 1000);
    shop = 2;
    run();
    EXPECT_EQ(syncs, 2);
    today = 2000;
    fail = true;
    EXPECT_TRUE(run());
    EXPECT_EQ(prefs[QStringLiteral("lastUpsellProductsSyncDate_2")], 1000);
    fail = false;
    run();
    run();
    EXPECT_EQ(syncs, 4);
}

TEST(FnbUpsellSync, TheStandardDayIsTheClocksLocalMidnight) {
    ManualClock clock(QDateTime(QDate(2026, 3, 5), QTime(23, 59)));
    Clock::setInstance(&clock);
    const std::int64_t midnight = QDateTime(QDate(2026, 3, 5), QTime(0, 0)).toMSecsSinceEpoch();
    EXPECT_EQ(FnbHomeStart::standardUpsell().todayMidnightMs(), midnight);
    Clock::setInstance(nullptr);
}

TEST(FnbHomeStart, TheCustomerDisplaysCallsReachTheirTargetsOthersAreIgnored) {
    int ready = 0;
    QList<QVariantMap> products;
    const FnbHomeStart::SecondaryEvents events{[&] { ++ready; },
                                               [&](const QVariantMap& d) { products << d; }};
    const QVariantMap data{{QStringLiteral("id"), 5}};
    FnbHomeStart::handleSecondaryEvent(QStringLiteral("onSecondaryDisplayReady"), {}, events);
    FnbHomeStart::handleSecondaryEvent(QStringLiteral("onAddProduct"), data, events);
    FnbHomeStart::handleSecondaryEvent(QStringLiteral("onRemoveProduct"), data, events);
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(products, QList<QVariantMap>{data});
}

TEST(FnbHomeStart, LogoutActionsAreRegisteredByNameOnce) {
    CommonFunc::resetForTests();
    FnbHomeStart::addLogoutActions({}, {}, {});
    FnbHomeStart::addLogoutActions({}, {}, {});
    EXPECT_EQ(CommonFunc::logoutActionNames(),
              (QStringList{"stopReservationNotifier", "disposeAutoAuthenticationService",
                           "disposeExternalOrderNotiManager"}));
    CommonFunc::resetForTests();
}

TEST(FnbHomeStart, AReopenedPaymentClearsOrderDraftsOtherwiseTheOrderIsOffered) {
    for (bool reopened : {true, false}) {
        QStringList calls;
        FnbHomeStart::Hooks h;
        h.offerUnfinishedPayment = [&]() -> QCoro::Task<bool> { co_return reopened; };
        h.clearOrderDrafts = [&] { calls << QStringLiteral("clear"); };
        h.offerUnfinishedOrder = [&] { calls << QStringLiteral("offer"); };
        h.startStockSync = [] { throw std::runtime_error("stock"); };  // never stops the start
        startTestWait(FnbHomeStart::run(nullptr, h));
        EXPECT_EQ(calls, QStringList{reopened ? QStringLiteral("clear") : QStringLiteral("offer")});
    }
}

TEST(FnbHomeBloc, ClosingTheProgressMarksEveryStepDoneAndSavesIt) {
    int saves = 0;
    FnbHomeBloc bloc([&](const OnboardingStatusDto&) { ++saves; }, User{},
                     OnboardingStatusDto::initial(), ShopBranch{});
    bloc.add(OnUpdateOnboardingStep{OnboardingStep::paymentMethod});
    startTestDrain();
    EXPECT_EQ(bloc.state().onboardingStatus.currentStep(), 1);
    EXPECT_TRUE(bloc.state().rebuildSetupProgress);
    bloc.add(OnCloseSetupProgress{});
    startTestDrain();
    EXPECT_TRUE(bloc.state().onboardingStatus.isCompleted());
    EXPECT_EQ(saves, 2);
}

TEST(FnbHomeBloc, SetupProgressShowsForNewShopsUntilComplete) {
    struct Case {
        const char* regdate;
        bool complete;
        bool shows;
    };
    const Case cases[] = {{"2025-12-14 23:00:00", false, false},
                          {"2025-12-15 00:00:00", false, true},
                          {"not a date", false, true},
                          {"2026-01-01 08:00:00", true, false}};
    for (const Case& c : cases) {
        ShopBranch branch;
        branch.regdate = QString::fromLatin1(c.regdate);
        OnboardingStatusDto status = OnboardingStatusDto::initial();
        if (c.complete) {
            for (auto& step : status.steps) step.second = true;
        }
        EXPECT_EQ(FnbHomeBloc::showsSetupProgress(status, branch), c.shows) << c.regdate;
    }
    // A branch made from the user carries a date before the cut.
    EXPECT_FALSE(FnbHomeBloc::showsSetupProgress(
        OnboardingStatusDto::initial(), ShopBranch::fromUser(1, 1, std::nullopt, std::nullopt)));
}

TEST(FnbHomePage, UnsyncedBadge) {
    EXPECT_EQ(FnbHomePage::unsyncedBadge(0), QString());
    EXPECT_EQ(FnbHomePage::unsyncedBadge(9), QStringLiteral("9"));
    EXPECT_EQ(FnbHomePage::unsyncedBadge(10), QStringLiteral("9+"));
}

TEST(FnbHomeSupport, EachEntryOpensItsTarget) {
    QStringList got;
    const FnbHomeSupport::Actions actions{
        [&](int type) { got << QStringLiteral("feedback:%1").arg(type); },
        [&](const QString& url) { got << "browser:" + url; },
        [&](const QString& n) { got << "call:" + n; }};
    for (const QString& id : FnbHomeSupport::menuIds()) FnbHomeSupport::select(id, actions);
    FnbHomeSupport::select(QStringLiteral("unknown"), actions);
    EXPECT_EQ(got, (QStringList{"feedback:0", "feedback:1", "feedback:2", "feedback:3",
                                "browser:" + FnbHomeSupport::zaloUrl(),
                                "browser:" + FnbHomeSupport::messengerUrl(),
                                "call:" + FnbHomeSupport::hotline()}));
}

}  // namespace
