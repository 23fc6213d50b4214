#include <gtest/gtest.h>

#include <QCoreApplication>

#include "common/clock.h"
#include "socket_manager_fakes.h"

namespace {

class CheckinFixture : public ::testing::Test {
protected:
    void make(int tables) { handler = std::make_unique<CheckinRequestHandler>(world.checkinEnvironment(tables)); }
    Message run(const QString& id, DataFromCheckin data) {
        connection->sent.clear();
        handler->add(id, std::move(data), connection);
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
        EXPECT_EQ(connection->sent.size(), 1u);
        return connection->sent.empty() ? Message(MessageFrom::unknown, MessageType::unknown) : connection->sent[0];
    }
    static DataFromCheckin checkin(std::vector<std::int64_t> products, std::optional<QString> phone = {},
                                   std::vector<std::int64_t> staff = {}) {
        DataFromCheckin d;
        d.action = CheckinActionType::createOrder;
        d.productIds = std::move(products);
        d.phoneNumber = std::move(phone);
        if (!staff.empty()) d.staffSupplierIds = std::move(staff);
        return d;
    }

    ManualClock clock;
    ScopedClockOverride clockOverride{clock};
    CashierWorld world;
    std::shared_ptr<RecordingConnection> connection = std::make_shared<RecordingConnection>("CHECKIN-1");
    std::unique_ptr<CheckinRequestHandler> handler;
};

}  // namespace

TEST_F(CheckinFixture, ACheckinBecomesOneOrderAtTheFirstFreeTable) {
    make(2);
    auto answer = run("c1", checkin({11, 12}, QStringLiteral("0901"), {501}));
    EXPECT_EQ(answer.status, SocketStatus::success);
    ASSERT_EQ(world.saves.size(), 1u);
    const Order& first = world.saves[0];
    EXPECT_EQ(first.orderItems.size(), 2u);
    EXPECT_EQ(first.orderItems[0].number, 1);
    EXPECT_EQ(first.tableId, 1);
    const auto* response = answer.payload<DataCheckinResponse>();
    ASSERT_NE(response, nullptr);
    EXPECT_EQ(response->orderCode, "L1");  // no code yet: the local code

    run("c2", checkin({11}));
    EXPECT_EQ(world.saves.back().tableId, 2);
    run("c3", checkin({11}));
    EXPECT_EQ(world.saves.back().tableId, 1) << "every table busy: the first";
}

TEST_F(CheckinFixture, BadCheckinsAreRefusedWithoutAnOrder) {
    make(0);
    struct Case {
        const char* name;
        DataFromCheckin data;
        QString text;
    };
    const Case cases[] = {
        {"no products", checkin({}, QStringLiteral("0901"), {501}), "Dữ liệu không hợp lệ"},
        {"unknown product", checkin({11, 901}), "Product not found: 901"},
        {"unknown staff", checkin({11}, {}, {777}), "Staff not found for supplier id: 777"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto answer = run(QString::number(++n), c.data);
        EXPECT_EQ(answer.status, SocketStatus::fail);
        EXPECT_EQ(answer.message, c.text);
    }
    EXPECT_TRUE(world.saves.empty());
    auto ok = run("no-table", checkin({11}));
    EXPECT_EQ(ok.status, SocketStatus::success);
    EXPECT_FALSE(world.saves.back().tableId.has_value());
}

TEST_F(CheckinFixture, AResentOrRepeatedCheckinMakesNoSecondOrder) {
    make(3);
    auto first = run("same", checkin({11}, QStringLiteral("0901")));
    auto resent = run("same", checkin({11}, QStringLiteral("0901")));
    EXPECT_EQ(world.saves.size(), 1u);
    EXPECT_EQ(resent.payload<DataCheckinResponse>()->orderId, first.payload<DataCheckinResponse>()->orderId);

    // The device gave up and sent the same guest's check-in again under a new id.
    auto again = run("new-id", checkin({11}, QStringLiteral("0901")));
    EXPECT_EQ(world.saves.size(), 1u);
    EXPECT_EQ(again.requestId, "new-id");
    EXPECT_EQ(again.payload<DataCheckinResponse>()->orderId, first.payload<DataCheckinResponse>()->orderId);

    // Another guest, or the same one later, is a new order.
    run("other", checkin({11}, QStringLiteral("0902")));
    clock.advance(std::chrono::milliseconds(CheckinRequestHandler::kDuplicateWindowMs + 1000));
    run("later", checkin({11}, QStringLiteral("0901")));
    EXPECT_EQ(world.saves.size(), 3u);
}
