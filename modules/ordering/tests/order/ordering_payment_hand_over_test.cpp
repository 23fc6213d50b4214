#include <gtest/gtest.h>

#include "ordering/screens/ordering_payment_hand_over.h"
#include "ordering_order_fixture.h"

namespace {

using OrderingPaymentHandOverTest = OrderingOrderTest;

TEST_F(OrderingPaymentHandOverTest, TheCheckoutGetsEditedLinesWithARaisedVersion) {
    const QString id = QStringLiteral("O-1");
    Order stored = orderingSavedOrder(id, {orderingSavedLine(id, QStringLiteral("L-1"), 1, 1),
                                           orderingSavedLine(id, QStringLiteral("L-2"), 2, 1)});
    world.store(stored);
    start(OnInitOrderingOrder{stored});
    ASSERT_EQ(lines().size(), 2u);

    // Nothing edited: the plain clone.
    EXPECT_EQ(bloc->orderForPayment().orderItems.items(), lines());

    const OrderItem first = lines().front();
    OrderItemSpec setup = OrderItemSpec::fromOrderItem(first);
    setup.quantity = 3;
    bloc->add(OnUpdateOrderItem{first, setup, orderingProduct(1), {}});
    orderingDrain();
    ASSERT_TRUE(bloc->changedItemIds().count(QStringLiteral("L-1")));

    clock.advance(std::chrono::minutes(5));
    const Order handed = bloc->orderForPayment();
    const auto lineOf = [](const Order& order, const QString& lineId) {
        for (const OrderItem& line : order.orderItems.items()) {
            if (line.orderProductLocalId == lineId) return line;
        }
        return OrderItem();
    };
    const OrderItem held = lineOf(order(), QStringLiteral("L-1"));
    EXPECT_EQ(lineOf(handed, QStringLiteral("L-1")).orderProductVersionCode,
              held.orderProductVersionCode + 1);
    EXPECT_EQ(lineOf(handed, QStringLiteral("L-1")).lastUpdateLocal,
              QStringLiteral("2024-05-01 12:05:00"));
    EXPECT_EQ(lineOf(handed, QStringLiteral("L-2")).orderProductVersionCode,
              lineOf(order(), QStringLiteral("L-2")).orderProductVersionCode);

    // Without a maker from the application the request itself is the argument.
    OrderingPaymentRequest request;
    request.order = handed;
    EXPECT_EQ(OrderingPaymentHandOver::arguments(request).metaType(),
              QMetaType::fromType<OrderingPaymentRequest>());
}

}  // namespace

namespace {

using OrderingRestartTest = OrderingOrderTest;

TEST_F(OrderingRestartTest, ASecondStartOnTheSameMachineShowsTheNewOrder) {
    start();
    const QString first = order().localId;
    int states = 0;
    QObject::connect(bloc.get(), &BlocBase::stateChanged, [&] { ++states; });
    bloc->add(OnInitOrderingOrder{});
    orderingDrain();
    EXPECT_GT(states, 0);
    EXPECT_NE(order().localId, first);
    EXPECT_TRUE(bloc->state().isInited);
}

}  // namespace
