#include "ordering_roads_fakes.h"

#include "domain/order_engine/time_service_info.h"

namespace {

Order orderingCancelSample(std::int64_t status, std::int64_t paymentStatus = 0) {
    Order order = orderingSavedOrder("S1", {orderingSavedLine("S1", "A", 1, 1)});
    order.status = status;
    order.paymentStatus = paymentStatus;
    return order;
}

OrderItem orderingComboLine() {
    OrderItem combo = orderingSavedLine("S1", "C", 5, 1);
    combo.productType = 5;
    return combo;
}

// Line A, and the combo line C with its child C1.
Order orderingWithCombo() {
    Order order = orderingCancelSample(1);
    OrderItem child = orderingSavedLine("S1", "C1", 6, 1);
    child.orderProductParentId = QStringLiteral("C");
    order.orderItems.edit().push_back(orderingComboLine());
    order.orderItems.edit().push_back(child);
    return order;
}

TEST_F(OrderingRoadsTest, WhoMayCancelWhichOrder) {
    struct Case {
        const char* name;
        Order order;
        std::set<QString> denied;
        bool preApproved;
        bool uploading;
        bool wantCancelled;
        QString wantToast;
    } cases[] = {
        {"delivering", orderingCancelSample(6), {}, false, false, false,
         QStringLiteral("Không thể hủy đơn hàng đang giao")},
        {"paid, approved without the right", orderingCancelSample(3, 2),
         {QStringLiteral("editCancelOrderAfterPrintPayment")}, true, false, true,
         QStringLiteral("Hủy đơn thành công")},
        {"unpaid, approval is not the right", orderingCancelSample(1),
         {QStringLiteral("cancelUnpaidOrder")}, true, false, false,
         QStringLiteral("Bạn không có quyền huỷ đơn hàng này")},
        {"waiting for payment, approved", orderingCancelSample(9),
         {QStringLiteral("editCancelOrderAfterPrintPayment"), QStringLiteral("cancelUnpaidOrder")},
         true, false, true, QStringLiteral("Hủy đơn thành công")},
        {"still uploading", orderingCancelSample(1), {}, false, true, false,
         QStringLiteral("Đơn hàng đang chờ đồng bộ, vui lòng thử lại sau.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        roads = OrderingRoads{&world};
        world.denied = c.denied;
        savedCalls = 0;
        if (c.uploading) roads.uploading = {QStringLiteral("S1")};
        startOn(c.order);
        bloc->add(OnCancelOrder{QStringLiteral("khách về"), false, false, std::nullopt, c.preApproved});
        orderingDrain();
        EXPECT_EQ(roads.cancels, c.wantCancelled ? 1 : 0);
        EXPECT_EQ(world.toasts.back(), c.wantToast);
        EXPECT_EQ(savedCalls, c.wantCancelled ? 1 : 0);
        // A cancel that did not happen leaves the screen following the stored order.
        EXPECT_EQ(bloc->reflex().isWatching(), !c.wantCancelled);
    }
}

TEST_F(OrderingRoadsTest, ACancelAtTheCounterPrintsTheBillThenTheCancelledLineWithItsChildren) {
    const OrderItem combo = orderingComboLine();
    startOn(orderingWithCombo());
    bloc->add(OnCancelOrder{QStringLiteral("hết món"), true, true, combo, false});
    orderingDrain();
    ASSERT_EQ(roads.prints.size(), 2u);
    EXPECT_EQ(roads.prints[0].kind, TypePrint::cancelBill);
    EXPECT_EQ(roads.prints[0].order.status, 5);
    EXPECT_EQ(roads.prints[1].kind, TypePrint::cancelItem);
    std::vector<QString> ids;
    for (const OrderItem& line : roads.prints[1].order.orderItems) ids.push_back(line.orderProductLocalId);
    EXPECT_EQ(ids, (std::vector<QString>{"C", "C1"}));
}

TEST_F(OrderingRoadsTest, CancellingAComboLineCancelsItsChildrenSavesAndReloads) {
    const OrderItem combo = orderingComboLine();
    startOn(orderingWithCombo());
    bloc->add(OnCancelOrderItem{combo, QStringLiteral("khách đổi ý"), true});
    orderingDrain();
    ASSERT_EQ(roads.saves.size(), 1u);
    for (const OrderItem& line : roads.saves[0].order.orderItems) {
        const bool cancelled = line.orderProductLocalId != QLatin1String("A");
        EXPECT_EQ(line.status.value_or(-1) == 5, cancelled) << line.orderProductLocalId.toStdString();
        if (cancelled) EXPECT_EQ(line.cancelReason, QStringLiteral("khách đổi ý"));
    }
    ASSERT_EQ(roads.prints.size(), 1u);
    EXPECT_EQ(roads.prints[0].kind, TypePrint::cancelItem);
    ASSERT_EQ(roads.prints[0].order.orderItems.items().size(), 1u);
    EXPECT_EQ(roads.prints[0].order.orderItems.items()[0].orderProductLocalId, QStringLiteral("C"));
    // The screen stays and shows the stored order.
    EXPECT_EQ(savedCalls, 0);
    EXPECT_EQ(order().versionCode, world.stored["S1"].versionCode);
    EXPECT_TRUE(bloc->reflex().isWatching());
}

OrderItem orderingRunningHourlyLine() {
    OrderItem line = orderingSavedLine("S1", "H", 9, 1);
    line.productType = 10;
    TimeServiceInfo info;
    info.session = TimeSession{QDateTime(QDate(2024, 5, 1), QTime(10, 0)), std::nullopt};
    line.timeOfUse = QString::fromStdString(info.toJson().dump());
    return line;
}

std::optional<QDateTime> orderingSessionEnd(const Order& order) {
    for (const OrderItem& line : order.orderItems) {
        if (line.productType != 10) continue;
        const auto info = TimeServiceInfo::fromJson(
            Json::parse(line.timeOfUse.value_or(QString()).toStdString()), QDateTime());
        return info.session ? info.session->end : std::nullopt;
    }
    return std::nullopt;
}

TEST_F(OrderingRoadsTest, ProvisionalBillAtTheCounter) {
    struct Case {
        const char* name;
        std::int64_t status;
        std::int64_t lineStatus;
        bool printerWorks;
        std::int64_t wantStatus;  // of the stored order afterwards
        bool wantSaved;
    } cases[] = {
        {"printed", 1, 4, true, 9, true},
        {"printer fails", 1, 4, false, 1, false},
        {"already waiting", 9, 9, true, 9, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        roads = OrderingRoads{&world};
        roads.printerWorks = c.printerWorks;
        savedCalls = 0;
        Order order = orderingCancelSample(c.status);
        order.orderItems.edit()[0].status = c.lineStatus;
        OrderItem hourly = orderingRunningHourlyLine();
        hourly.status = c.lineStatus;
        order.orderItems.edit().push_back(hourly);
        startOn(order);
        clock.advance(std::chrono::minutes(90));
        orderingDrain();
        const Order before = this->order();
        const QDateTime printedAt = clock.now();
        bloc->add(OnPrintProvisional{true, true});
        orderingDrain();
        ASSERT_EQ(roads.printsOf(TypePrint::provisional), 1);
        // The bill is priced up to the print and its session closed then.
        EXPECT_EQ(orderingSessionEnd(roads.prints[0].order), printedAt);
        EXPECT_EQ(roads.saves.size(), c.wantSaved ? 1u : 0u);
        EXPECT_EQ(world.stored["S1"].status, c.wantStatus);
        EXPECT_EQ(savedCalls, c.wantSaved ? 1 : 0);
        if (c.wantSaved) {
            EXPECT_NE(roads.saves[0].order.logOrder.value_or(QString()).indexOf(
                          QStringLiteral("in tạm tính")),
                      -1);
            EXPECT_EQ(this->order().status, 9);
        } else {
            // Nothing printed: the held order, its running clock included, is as it was.
            EXPECT_EQ(this->order().toJson(), before.toJson());
            EXPECT_EQ(orderingSessionEnd(this->order()), std::nullopt);
            EXPECT_TRUE(bloc->reflex().isWatching());
        }
    }
}

TEST_F(OrderingRoadsTest, AProvisionalBillOfAnEmptyOrderIsRefused) {
    startOn(orderingSavedOrder("S1", {}));
    bloc->add(OnPrintProvisional{true, true});
    orderingDrain();
    EXPECT_EQ(world.toasts.back(), QStringLiteral("Không có sản phẩm nào trong đơn hàng"));
    EXPECT_TRUE(roads.prints.empty());
}

}  // namespace
