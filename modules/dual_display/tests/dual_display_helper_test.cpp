#include <gtest/gtest.h>

#include <QCoro/QCoroTask>

#include "data/entities/order/order.h"
#include "dual_display/dual_display_helper.h"
#include "dual_display/qr_data_dto.h"
#include "dual_display_fakes.h"
#include "sync_wait.h"
#include "widget_test_support.h"

namespace display_helper_test {

using dual_display_control::DualDisplayContext;
using dual_display_control::DualDisplayEvent;
using dual_display_control::DualDisplayState;
using dual_display_control::DualDisplayStateMachine;
using dual_display_test::FakeDualDisplayPlatform;

Order helperOrder(const char* localId) { return Order(QString::fromLatin1(localId), 1); }

DualDisplayContext helperContext(bool withOrder) {
    DualDisplayContext c;
    c.hasOrder = withOrder;
    if (withOrder) c.order = std::make_shared<const Order>(helperOrder("A"));
    return c;
}

class DualDisplayHelperTest : public ::testing::Test {
protected:
    FakeDualDisplayPlatform platform;
    bool mobile = false;
    DualDisplaySettingDto settings;
    DualDisplayHelper helper{DualDisplayHelperEnvironment{
        [this]() -> DualDisplayPlatform& { return platform; }, [this] { return mobile; },
        [this] { return settings; }}};

    void openAndReady() {
        syncWait(helper.initDualDisplay());
        helper.markSecondaryDisplayReady();
    }
};

TEST(DualDisplayStateMachineTest, EventsMoveTheStateAsTheTableSays) {
    struct Case {
        const char* name;
        DualDisplayState from;
        DualDisplayEvent event;
        bool withOrder;
        bool allowed;
        DualDisplayState to;
    };
    const Case cases[] = {
        {"inactive takes only initialize", DualDisplayState::inactive, DualDisplayEvent::showOrdering, true, false, DualDisplayState::inactive},
        {"initialize launches", DualDisplayState::inactive, DualDisplayEvent::initialize, false, true, DualDisplayState::launching},
        {"launching refuses modes", DualDisplayState::launching, DualDisplayEvent::showOrdering, true, false, DualDisplayState::launching},
        {"ready with an order orders", DualDisplayState::launching, DualDisplayEvent::ready, true, true, DualDisplayState::ordering},
        {"ready without one idles", DualDisplayState::launching, DualDisplayEvent::ready, false, true, DualDisplayState::screenSaver},
        {"screen saver with an order stays", DualDisplayState::ordering, DualDisplayEvent::showScreenSaver, true, true, DualDisplayState::ordering},
        {"screen saver without one idles", DualDisplayState::ordering, DualDisplayEvent::showScreenSaver, false, true, DualDisplayState::screenSaver},
        {"payment only from ordering", DualDisplayState::screenSaver, DualDisplayEvent::showPayment, true, true, DualDisplayState::screenSaver},
        {"payment from ordering", DualDisplayState::ordering, DualDisplayEvent::showPayment, true, true, DualDisplayState::payment},
        {"an order update orders", DualDisplayState::payment, DualDisplayEvent::updateOrder, true, true, DualDisplayState::ordering},
        {"stop from any active state", DualDisplayState::payment, DualDisplayEvent::stop, false, true, DualDisplayState::inactive},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DualDisplayStateMachine m;
        // Walk to the starting state.
        m.transition(DualDisplayEvent::initialize);
        if (c.from == DualDisplayState::inactive) m.transition(DualDisplayEvent::stop);
        if (c.from != DualDisplayState::inactive && c.from != DualDisplayState::launching) {
            m.transition(DualDisplayEvent::ready, helperContext(false));
            if (c.from != DualDisplayState::screenSaver) m.transition(DualDisplayEvent::showOrdering);
            if (c.from == DualDisplayState::payment) m.transition(DualDisplayEvent::showPayment);
        }
        ASSERT_EQ(m.currentState(), c.from);
        EXPECT_EQ(m.transition(c.event, helperContext(c.withOrder)), c.allowed);
        EXPECT_EQ(m.currentState(), c.to);
        if (!c.allowed) EXPECT_FALSE(m.context().hasOrder);  // a refused event keeps the context
    }
    EXPECT_EQ(dual_display_control::toText(DualDisplayState::screenSaver), "DualDisplayState.screenSaver");
    EXPECT_EQ(dual_display_control::toText(DualDisplayEvent::updateOrder), "DualDisplayEvent.updateOrder");
}

TEST(DualDisplayStateMachineTest, HeldBackChangesApplyTheLastOrderingNeverPaymentAndStayBounded) {
    DualDisplayStateMachine m;
    m.transition(DualDisplayEvent::initialize);
    m.transition(DualDisplayEvent::ready, helperContext(false));
    m.transition(DualDisplayEvent::stop);
    m.transition(DualDisplayEvent::initialize);
    m.transition(DualDisplayEvent::ready, helperContext(false));
    ASSERT_EQ(m.currentState(), DualDisplayState::screenSaver);
    m.queueTransition(DualDisplayEvent::showOrdering, helperContext(true));
    m.queueTransition(DualDisplayEvent::showScreenSaver, helperContext(false));
    m.queueTransition(DualDisplayEvent::showPayment, helperContext(true));
    m.processQueuedTransitions();
    EXPECT_EQ(m.currentState(), DualDisplayState::ordering);
    EXPECT_TRUE(m.transitionQueue().empty());

    for (int i = 0; i < 500; ++i) m.queueTransition(DualDisplayEvent::showPayment, helperContext(true));
    EXPECT_EQ(m.transitionQueue().size(), DualDisplayStateMachine::kMaxQueued);
}

TEST_F(DualDisplayHelperTest, OneMonitorOrAPhoneLayoutOpensNothingAndSendsNothing) {
    for (const bool phone : {false, true}) {
        SCOPED_TRACE(phone ? "phone layout" : "one monitor");
        platform = FakeDualDisplayPlatform();
        platform.monitors = phone ? 2 : 1;
        mobile = phone;
        syncWait(helper.initDualDisplay());
        syncWait(helper.onUpdateOrder(helperOrder("A")));
        syncWait(helper.onChangeDualMode(DualDisplayMode::ordering, helperOrder("A")));
        EXPECT_FALSE(helper.isDualDisplaySupported());
        EXPECT_EQ(platform.shows, 0);
        EXPECT_TRUE(platform.updates.empty());
    }
    EXPECT_EQ(helper.stateMachine().transitionQueue().size(), 2u);
}

TEST_F(DualDisplayHelperTest, OpeningAsksForTheLastMonitorAndFailuresOrMirrorEndInactive) {
    platform.monitors = 3;
    syncWait(helper.initDualDisplay());
    EXPECT_EQ(platform.lastDisplayId, 2);
    EXPECT_EQ(helper.stateMachine().currentState(), DualDisplayState::launching);
    syncWait(helper.showSecondaryDisplay());  // already launching: nothing more
    EXPECT_EQ(platform.shows, 1);

    syncWait(helper.stopSecondaryDisplay());
    platform.refuseShow = true;
    syncWait(helper.showSecondaryDisplay());
    EXPECT_EQ(helper.stateMachine().currentState(), DualDisplayState::inactive);

    platform.refuseShow = false;
    settings.displayView = DualDisplayView::mirror;
    syncWait(helper.showSecondaryDisplay());
    EXPECT_EQ(platform.shows, 2);
    EXPECT_EQ(helper.stateMachine().currentState(), DualDisplayState::inactive);

    const int stops = platform.stops;
    syncWait(helper.stopSecondaryDisplay());  // inactive: nothing is sent
    EXPECT_EQ(platform.stops, stops);

    platform.failGetDisplays = true;
    syncWait(helper.getDisplays());
    EXPECT_FALSE(helper.hasMultipleDisplays());
}

TEST_F(DualDisplayHelperTest, HeldBackModesReachTheDisplayInOrderAtReady) {
    syncWait(helper.initDualDisplay());
    syncWait(helper.onChangeDualMode(DualDisplayMode::screenSaver));
    syncWait(helper.onChangeDualMode(DualDisplayMode::ordering, helperOrder("A")));
    syncWait(helper.onChangeDualMode(DualDisplayMode::payment, helperOrder("A")));
    EXPECT_TRUE(platform.updates.empty());
    helper.markSecondaryDisplayReady();
    EXPECT_EQ(helper.stateMachine().currentState(), DualDisplayState::ordering);
    ASSERT_TRUE(widget_test::spinUntil([&] { return platform.updates.size() >= 3; }));
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"screenSaver", ""}, {"ordering", "A"}, {"payment", "A"}};
    EXPECT_EQ(platform.modesSent(), expected);

    // A late ready report changes nothing.
    helper.markSecondaryDisplayReady();
    EXPECT_EQ(helper.stateMachine().currentState(), DualDisplayState::ordering);
}

TEST_F(DualDisplayHelperTest, AnOrderUpdatedWhileStartingIsShownOnceReady) {
    syncWait(helper.initDualDisplay());
    syncWait(helper.onUpdateOrder(helperOrder("B")));
    EXPECT_TRUE(platform.updates.empty());
    helper.markSecondaryDisplayReady();
    EXPECT_EQ(helper.stateMachine().currentState(), DualDisplayState::ordering);
    ASSERT_TRUE(widget_test::spinUntil([&] { return !platform.updates.empty(); }));
    const std::vector<std::pair<std::string, std::string>> expected = {{"ordering", "B"}};
    EXPECT_EQ(platform.modesSent(), expected);
}

TEST_F(DualDisplayHelperTest, ReadyDisplayGetsEachUpdateInItsEnvelopeAndFailuresStaySilent) {
    openAndReady();
    syncWait(helper.onChangeDualMode(DualDisplayMode::payment, helperOrder("A")));  // from screenSaver
    EXPECT_EQ(helper.stateMachine().currentState(), DualDisplayState::screenSaver);
    QrDataDto qr;
    qr.qrData = QStringLiteral("000201");
    qr.amount = 50000;
    syncWait(helper.onChangeQrData(qr));
    syncWait(helper.onChangeQrData(std::nullopt));
    syncWait(helper.onChangeCommission(std::nullopt));
    syncWait(helper.onChangePaymentPrepaidCardState(DualDisplayPaymentState::fail, QStringLiteral("Thẻ hết hạn")));
    platform.failUpdates = true;
    EXPECT_NO_THROW(syncWait(helper.onUpdateOrder(helperOrder("C"))));

    ASSERT_EQ(platform.updates.size(), 6u);
    EXPECT_EQ(platform.updates[0].data["DATA"]["mode"], "payment");
    EXPECT_EQ(platform.updates[1].data["DATA"]["qrData"]["qrData"], "000201");
    EXPECT_TRUE(platform.updates[2].data["DATA"]["qrData"].is_null());
    EXPECT_TRUE(platform.updates[3].data["DATA"]["commission"].is_null());
    EXPECT_EQ(platform.updates[4].data, (Json{{"DATA", {{"paymentState", "fail"}, {"message", "Thẻ hết hạn"}}}}));
    EXPECT_EQ(platform.updates[5].method, "onUpdateOrder");
    EXPECT_EQ(helper.stateMachine().currentState(), DualDisplayState::ordering);
}

}  // namespace display_helper_test
