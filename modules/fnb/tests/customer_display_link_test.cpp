#include <gtest/gtest.h>

#include "data/entities/order/order.h"
#include "dual_display/dual_display_helper.h"
#include "fnb/fnb_dual_display.h"
#include "sales_core/utils/customer_display_link.h"

namespace {

// The order and payment screens reach the customer display only through the link: once bound,
// their mode changes arrive at the display's controller (queued while no display has started,
// to be shown when one does), with the order they name.
TEST(CustomerDisplayLink, TheScreensModeChangesReachTheDisplayController) {
    CustomerDisplayLink link;
    link.screenSaver();  // an empty link is a till without a second screen: nothing happens
    FnbDualDisplay::bindScreens(link);

    const auto& machine = DualDisplayHelper::instance().stateMachine();
    const std::size_t before = machine.transitionQueue().size();
    Order order;
    order.code = QStringLiteral("HD0042");
    link.payment(order);
    link.screenSaver();

    const auto queue = machine.transitionQueue();
    ASSERT_EQ(queue.size(), before + 2);
    const auto& paid = queue[before];
    EXPECT_EQ(paid.event, dual_display_control::DualDisplayEvent::showPayment);
    ASSERT_TRUE(paid.context.order);
    EXPECT_EQ(paid.context.order->code, QStringLiteral("HD0042"));
    EXPECT_FALSE(queue[before + 1].context.hasOrder);
}

}  // namespace
