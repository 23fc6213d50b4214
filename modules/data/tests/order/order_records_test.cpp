#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "data/entities/device/device.h"
#include "data/entities/device/order_code_setting_dto.h"
#include "data/entities/order/order_code.h"
#include "data/entities/order/order_pda.h"
#include "data/entities/order/order_processing.h"
#include "data/entities/order/order_status.h"
#include "data/entities/order/order_sync_schedule.h"
#include "data/entities/order/push_notification.h"
#include "data/store/box.h"
#include "data/store/store_model.h"

#include <sqlite3.h>

namespace {

class OrderRecordsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        store_ = store::Store::open(dir_.path(), store::getStoreModel());
        // Tables are made when a box is first opened.
        store_->box<OrderProcessing>();
        store_->box<PushNotification>();
        store_->box<OrderPda>();
    }
    // Writes a bare row with only the given columns, as an older version may have left it.
    void rawInsert(const char* sql) {
        char* error = nullptr;
        ASSERT_EQ(sqlite3_exec(store_->handle(), sql, nullptr, nullptr, &error), 0)
            << (error ? error : "");
    }
    QTemporaryDir dir_;
    std::shared_ptr<store::Store> store_;
};

TEST_F(OrderRecordsTest, TheCounterIsAlwaysRecordOneAndReadsDefaultsForMissingFields) {
    auto& box = store_->box<OrderCode>();
    OrderCode fresh;
    fresh.lastCode = 4;
    EXPECT_EQ(box.put(fresh), 1);
    OrderCode second;
    second.returnedCodes = {QStringLiteral("CH00002")};
    box.put(second);
    EXPECT_EQ(box.count(), 1);
    EXPECT_EQ(box.get(1)->returnedCodes, QStringList{QStringLiteral("CH00002")});
    EXPECT_EQ(box.get(1)->lastCode, 0);

    box.removeAll();
    rawInsert("INSERT INTO \"OrderCode\" (\"id\", \"lastCode\") VALUES (1, 12)");
    const OrderCode read = *box.get(1);
    EXPECT_EQ(read.lastCode, 12);
    EXPECT_TRUE(read.returnedCodes.isEmpty());
    EXPECT_FALSE(read.lastResetDate);
}

TEST_F(OrderRecordsTest, QueueRecordsReadDefaultsAndReplaceByTheirKeys) {
    rawInsert("INSERT INTO \"OrderProcessing\" (\"processingId\") VALUES ('job-1')");
    const OrderProcessing job = store_->box<OrderProcessing>().getAll().front();
    EXPECT_EQ(job.processingId, QStringLiteral("job-1"));
    EXPECT_EQ(job.orderJson, QString());
    EXPECT_EQ(job.orderSource, 0);
    EXPECT_EQ(job.priority, 0);

    auto& pushes = store_->box<PushNotification>();
    PushNotification first;
    first.key = 1000;
    first.data = QStringLiteral("first");
    PushNotification later = first;
    later.data = QStringLiteral("later");
    pushes.put(first);
    pushes.put(later);
    ASSERT_EQ(pushes.count(), 1);
    EXPECT_EQ(pushes.getAll().front().data, QStringLiteral("later"));
    // The queue's keys never collide, so two messages of one millisecond both stay.
    EXPECT_EQ(PushNotification::nextKey(1000, 1000), 1001);
    EXPECT_EQ(PushNotification::nextKey(1000, 1200), 1201);
    EXPECT_EQ(PushNotification::nextKey(1500, 1200), 1500);
    EXPECT_EQ(PushNotification::nextKey(1500, std::nullopt), 1500);

    pushes.removeAll();
    rawInsert("INSERT INTO \"PushNotification\" (\"key\") VALUES (5)");
    const PushNotification bare = pushes.getAll().front();
    EXPECT_EQ(bare.error, 0);
    EXPECT_FALSE(bare.playSound);
    EXPECT_FALSE(bare.isReceivedInForeground());

    OrderSyncSchedule schedule;
    schedule.localId = QStringLiteral("o1");
    schedule.scheduleTime = 42;
    schedule.onSuccess = [] {};
    store_->box<OrderSyncSchedule>().put(schedule);
    const OrderSyncSchedule back = store_->box<OrderSyncSchedule>().getAll().front();
    EXPECT_EQ(back.scheduleTime, 42);
    EXPECT_FALSE(back.onSuccess);
}

TEST_F(OrderRecordsTest, HandheldRequestsOfOlderDatabasesAreKept) {
    rawInsert("INSERT INTO \"OrderPda\" (\"key\", \"refundMoney\") VALUES ('k', 1.5)");
    store_.reset();
    store_ = store::Store::open(dir_.path(), store::getStoreModel());
    const std::vector<OrderPda> kept = store_->box<OrderPda>().getAll();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept.front().refundMoney, 1.5);
    EXPECT_FALSE(kept.front().orderJson);
}

TEST_F(OrderRecordsTest, OrderStatusesReadTheServerTolerantlyAndWriteTheEditorsBody) {
    const Json server = Json::parse(R"({"id": "12", "name": "Đang giao", "shop_id": 77,
        "default_complete_flg": 1, "color": "FF66BB6A", "numerical_order": "x",
        "arrived_flg": null, "starting_service_flg": 0})");
    const OrderStatus status = OrderStatusMapper::mapToEntity(server);
    EXPECT_EQ(status.statusId, 12);
    EXPECT_EQ(status.name, QStringLiteral("Đang giao"));
    EXPECT_EQ(status.defaultCompleteFlg, 1);
    EXPECT_FALSE(status.numericalOrder);
    EXPECT_FALSE(status.newOrderDefaultFlg);
    EXPECT_FALSE(status.id);
    EXPECT_EQ(status.toJson().dump(),
              R"({"id":12,"name":"Đang giao","new_order_default_flg":0,"schedule_default_flg":0,)"
              R"("default_complete_flg":1,"default_subtract_inventory_flg":null,)"
              R"("default_create_transaction":null,"color":"FF66BB6A","arrived_flg":null,)"
              R"("starting_service_flg":0})");
    const Json placeholder = OrderStatus::defaultStatus().toJson();
    EXPECT_EQ(placeholder.begin().key(), "id");
    EXPECT_EQ(placeholder["id"], "");
    EXPECT_EQ(placeholder["numerical_order"], 0);
    EXPECT_EQ(OrderStatus::fake().name, QStringLiteral("Pending"));

    OrderStatus stored = status;
    stored.id = 3;
    const OrderStatus copy = stored.copyWith({.newOrderDefaultFlg = 1});
    EXPECT_FALSE(copy.id);
    EXPECT_EQ(copy.newOrderDefaultFlg, 1);
    EXPECT_EQ(copy.defaultCompleteFlg, 1);

    auto& box = store_->box<OrderStatus>();
    OrderStatus renamed = status;
    renamed.name = QStringLiteral("Đã giao");
    OrderStatus first = status;
    box.put(first);
    box.put(renamed);
    ASSERT_EQ(box.count(), 1);
    EXPECT_EQ(box.getAll().front().name, QStringLiteral("Đã giao"));
}

TEST(OrderStatusColor, SixDigitsWithOrWithoutHashAndAlphaAreTheSameOpaqueColour) {
    struct Case {
        const char* text;
        std::optional<QRgb> rgba;
    };
    const Case cases[] = {
        {"66BB6A", 0xFF66BB6A}, {"#66BB6A", 0xFF66BB6A}, {"FF66BB6A", 0xFF66BB6A},
        {"#FF66BB6A", 0xFF66BB6A}, {"", std::nullopt},    {"green", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        OrderStatus status;
        status.color = QString::fromLatin1(c.text);
        const std::optional<QColor> colour = status.colorValue();
        ASSERT_EQ(colour.has_value(), c.rgba.has_value());
        if (colour) EXPECT_EQ(colour->rgba(), *c.rgba);
    }
}

TEST(OrderCodeSetting, ReadsDefaultsAndWritesEveryKeyInItsOrderWithTheFlagOn) {
    const OrderCodeSettingDto empty = OrderCodeSettingDto::fromJson(Json::object());
    EXPECT_EQ(empty, OrderCodeSettingDto());
    EXPECT_EQ(empty.deviceGenerateCodeFlg, 1);
    EXPECT_FALSE(empty.prefixOrderCode);
    EXPECT_EQ(empty.resetOrderCodeBy, 1);
    EXPECT_EQ(empty.expireDate, QString());

    const OrderCodeSettingDto read = OrderCodeSettingDto::fromJson(Json::parse(
        R"({"device_generate_code_flg": 0, "prefix_order_code": "HD", "total_order": "41",
            "expire_order_code": 2, "use_random_code": "bad", "expire_date": "2024-05-01"})"));
    EXPECT_EQ(read.totalOrder, 41);
    EXPECT_EQ(read.useRandomCode, 0);
    EXPECT_EQ(read.toJson().dump(),
              R"({"prefix_order_code":"HD","device_generate_code_flg":1,)"
              R"("print_kitchen_payment_table":0,"print_kitchen_payment_counter":0,)"
              R"("send_order_by":0,"auto_logout_when_save":0,"auto_request_logout":0,)"
              R"("turn_on_auto_request_logout":0,"use_random_code":0,"expire_order_code":2,)"
              R"("expire_date":"2024-05-01","print_receipt_when_payment":0,"total_order":41})");
    EXPECT_TRUE(OrderCodeSettingDto().toJson()["prefix_order_code"].is_null());

    const OrderCodeSettingDto changed = read.copyWith({.useRandomCode = 1});
    EXPECT_EQ(changed.useRandomCode, 1);
    EXPECT_EQ(changed.totalOrder, 41);
    EXPECT_EQ(changed.prefixOrderCode, QStringLiteral("HD"));

    Device device;
    device.orderCodeSetting = QStringLiteral("[1, 2]");
    EXPECT_EQ(OrderCodeSettingDto::fromDevice(device), OrderCodeSettingDto());
}

}  // namespace
