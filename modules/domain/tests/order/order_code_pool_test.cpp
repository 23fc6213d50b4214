#include <gtest/gtest.h>

#include <QCoro/QCoroTask>
#include <QTemporaryDir>

#include <memory>

#include "common/clock.h"
#include "data/app_database.h"
#include "data/entities/device/device.h"
#include "data/entities/device/order_code_setting_dto.h"
#include "data/entities/order/order.h"
#include "data/entities/order/order_code.h"
#include "data/store/box.h"
#include "data/store/store_model.h"
#include "domain/order_engine/order_code_pool.h"

namespace {

const QDateTime kPoolNow(QDate(2024, 5, 20), QTime(8, 0, 0, 123));

class OrderCodePoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        database_ = std::make_shared<AppDatabase>(
            store::Store::open(dir_.path(), store::getStoreModel()), [] { return true; });
        device_.deviceId = 5;
        device_.deviceType = 0;
        device_.deviceCode = QStringLiteral("DEV-1");
        device_.orderCodeSetting = QStringLiteral("{}");
        OrderCodePool::Hooks hooks;
        hooks.database = database_;
        hooks.isCashier = [this] { return cashier_; };
        hooks.orderCodeBy = [this] { return orderCodeBy_; };
        hooks.loginDevice = [this] { return std::optional<Device>(device_); };
        hooks.saveDevice = [this](const Device& device) { device_ = device; };
        hooks.hasUpdatedDevice = [this] { return flag_; };
        hooks.setHasUpdatedDevice = [this](bool value) { flag_ = value; };
        hooks.updateDevice = [this](Device, QString json) -> QCoro::Task<bool> {
            sent_.push_back(Json::parse(json.toStdString()));
            co_return sendSucceeds_;
        };
        hooks.randomCharacters = [](const QString& seed) {
            return seed == QStringLiteral("DEV-1") ? QStringLiteral("A1B2C3D4") : QString();
        };
        pool_ = std::make_unique<OrderCodePool>(std::move(hooks));
    }

    void setSetting(const char* json) { device_.orderCodeSetting = QString::fromLatin1(json); }
    void storeRecord(std::int64_t lastCode, std::optional<QString> resetDate,
                     QStringList returned = {}) {
        OrderCode record;
        record.lastCode = lastCode;
        record.lastResetDate = std::move(resetDate);
        record.returnedCodes = std::move(returned);
        database_->box<OrderCode>().put(record);
    }
    OrderCode record() { return database_->box<OrderCode>().get(1).value_or(OrderCode()); }
    OrderCodeSettingDto setting() { return OrderCodeSettingDto::fromDevice(device_); }

    ManualClock clock_{kPoolNow};
    ScopedClockOverride clockOverride_{clock_};
    QTemporaryDir dir_;
    std::shared_ptr<AppDatabase> database_;
    Device device_;
    bool cashier_ = true;
    std::int64_t orderCodeBy_ = 1;
    std::optional<bool> flag_;
    bool sendSucceeds_ = true;
    std::vector<Json> sent_;
    std::unique_ptr<OrderCodePool> pool_;
};

TEST_F(OrderCodePoolTest, CodesFollowTheCounterItsResetsAndTheCodesGivenBack) {
    const QString today = QStringLiteral("2024-05-20 07:00:00.000");
    struct Case {
        const char* name;
        const char* setting;
        std::optional<std::int64_t> lastCode;  // none: no record stored
        std::optional<QString> resetDate;
        QStringList returned;
        std::vector<const char*> codes;
        std::int64_t lastCodeAfter;
        bool reset;
    };
    const Case cases[] = {
        {"fresh install", "{}", std::nullopt, std::nullopt, {}, {"CH00001", "CH00002"}, 2, true},
        {"same day goes on", R"({"prefix_order_code": "HD"})", 41, today, {}, {"HD00042"}, 42,
         false},
        {"wraps after 99999", "{}", 99999, today, {QStringLiteral("CH00005")}, {"CH00001"}, 1,
         true},
        {"codes given back first, oldest first", "{}", 9, today,
         {QStringLiteral("CH00007"), QStringLiteral("CH00003")},
         {"CH00007", "CH00003", "CH00010"}, 10, false},
        {"daily: yesterday resets", "{}", 9, QStringLiteral("2024-05-19 23:59:59.999"), {},
         {"CH00001"}, 1, true},
        {"monthly: earlier this month goes on", R"({"expire_order_code": 2})", 9,
         QStringLiteral("2024-05-01 00:00:00.000"), {}, {"CH00010"}, 10, false},
        {"monthly: last month resets", R"({"expire_order_code": 2})", 9,
         QStringLiteral("2024-04-30 23:00:00.000"), {}, {"CH00001"}, 1, true},
        {"yearly: earlier this year goes on", R"({"expire_order_code": 3})", 9,
         QStringLiteral("2024-01-02T10:00:00"), {}, {"CH00010"}, 10, false},
        {"microseconds parse", "{}", 9, QStringLiteral("2024-05-20 06:00:00.123456"), {},
         {"CH00010"}, 10, false},
        {"unparsable date resets", "{}", 9, QStringLiteral("20/05/2024"), {}, {"CH00001"}, 1,
         true},
        {"server's date taken when none is stored", R"({"expire_date": "2024-05-20"})", 0,
         std::nullopt, {}, {"CH00001"}, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        database_->box<OrderCode>().removeAll();
        setSetting(c.setting);
        flag_.reset();
        sent_.clear();
        if (c.lastCode) storeRecord(*c.lastCode, c.resetDate, c.returned);
        for (const char* code : c.codes) EXPECT_EQ(pool_->acquireCode(), QString::fromLatin1(code));
        const OrderCode after = record();
        EXPECT_EQ(after.lastCode, c.lastCodeAfter);
        if (c.reset) {
            const QString stamp = QStringLiteral("2024-05-20 08:00:00.123");
            EXPECT_EQ(after.lastResetDate, stamp);
            EXPECT_EQ(setting().expireDate, stamp);
            // The new date went to the server, and the flag says so.
            ASSERT_EQ(sent_.size(), 1u);
            EXPECT_EQ(sent_.front()["expire_date"], stamp.toStdString());
            EXPECT_EQ(flag_, true);
        } else {
            EXPECT_TRUE(sent_.empty());
            EXPECT_FALSE(flag_);
        }
    }
}

TEST_F(OrderCodePoolTest, AFailedSendIsTriedAgainAtTheNextCode) {
    sendSucceeds_ = false;
    EXPECT_EQ(pool_->acquireCode(), QStringLiteral("CH00001"));
    EXPECT_EQ(flag_, false);
    sendSucceeds_ = true;
    EXPECT_EQ(pool_->acquireCode(), QStringLiteral("CH00002"));
    EXPECT_EQ(sent_.size(), 2u);
    EXPECT_EQ(flag_, true);
    EXPECT_EQ(pool_->acquireCode(), QStringLiteral("CH00003"));
    EXPECT_EQ(sent_.size(), 2u);
}

TEST_F(OrderCodePoolTest, DevicesThatMayNotNumberGetNoCodeAndChangeNothing) {
    struct Case {
        const char* name;
        bool cashier;
        std::int64_t orderCodeBy;
    };
    for (const Case& c : {Case{"handheld", false, 1}, Case{"shop numbers orders", true, 2}}) {
        SCOPED_TRACE(c.name);
        cashier_ = c.cashier;
        orderCodeBy_ = c.orderCodeBy;
        EXPECT_EQ(pool_->acquireCode(), QString());
        EXPECT_FALSE(pool_->returnCode(QStringLiteral("CH00001")));
        EXPECT_EQ(database_->box<OrderCode>().count(), 0);
    }
}

TEST_F(OrderCodePoolTest, RandomCodesAreThePrefixAndEightCharactersAndLeaveTheCounter) {
    setSetting(R"({"use_random_code": 1, "prefix_order_code": "R"})");
    storeRecord(5, QStringLiteral("2024-05-20 07:00:00.000"));
    EXPECT_EQ(pool_->acquireCode(), QStringLiteral("RA1B2C3D4"));
    EXPECT_EQ(record().lastCode, 5);
    EXPECT_FALSE(pool_->returnCode(QStringLiteral("RA1B2C3D4")));
}

TEST_F(OrderCodePoolTest, OnlyCodesThisPoolHandedOutThisPeriodComeBack) {
    storeRecord(8, QStringLiteral("2024-05-20 07:00:00.000"));
    Order used = Order(QStringLiteral("used"), 77);
    used.code = QStringLiteral("CH00004");
    database_->box<Order>().put(used);
    struct Case {
        const char* code;
        bool taken;
    };
    const Case cases[] = {
        {"CH00006", true},     {"CH00006", false},  // already listed
        {"HD00005", false},                         // another prefix
        {"CH00009", false},                         // never handed out
        {"CH00000", false},    {"CH0005", false},   {"CH000005", false},
        {"CH0000x", false},    {"CH00004", false},  // on a stored order
        {"CH00002", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(pool_->returnCode(QString::fromLatin1(c.code)), c.taken);
    }
    EXPECT_EQ(record().returnedCodes, (QStringList{"CH00006", "CH00002"}));
    EXPECT_EQ(pool_->acquireCode(), QStringLiteral("CH00006"));

    // A code of a period that has ended is stale.
    clock_.setNow(kPoolNow.addDays(1));
    EXPECT_FALSE(pool_->returnCode(QStringLiteral("CH00003")));
}

TEST_F(OrderCodePoolTest, SignInAndMigrationSetTheCounterAndKeepTheReservedCodes) {
    EXPECT_FALSE(pool_->state());
    EXPECT_EQ(pool_->getCurrentOrderCode(), 0);
    storeRecord(3, QStringLiteral("2024-05-20 07:00:00.000"), {QStringLiteral("CH00002")});
    pool_->setCurrentOrderCode(-4);
    EXPECT_EQ(record().lastCode, 0);
    pool_->setCurrentOrderCode(17, QStringLiteral("2024-05-20"));
    EXPECT_EQ(pool_->state()->currentOrderCode, 17);
    EXPECT_EQ(pool_->state()->lastResetDate, QStringLiteral("2024-05-20"));
    EXPECT_EQ(record().returnedCodes, QStringList{QStringLiteral("CH00002")});
    pool_->clearData();
    EXPECT_FALSE(pool_->state());
}

TEST_F(OrderCodePoolTest, SignOutSendsTheCounterUnlessCodesAreRandom) {
    storeRecord(23, QStringLiteral("2024-05-20 07:00:00.000"));
    QCoro::waitFor(pool_->updateCurrentCodeToServer());
    ASSERT_EQ(sent_.size(), 1u);
    EXPECT_EQ(sent_.front()["total_order"], 23);
    EXPECT_EQ(flag_, true);
    setSetting(R"({"use_random_code": 1})");
    QCoro::waitFor(pool_->updateCurrentCodeToServer());
    EXPECT_EQ(sent_.size(), 1u);
}

}  // namespace

namespace {

TEST_F(OrderCodePoolTest, TheMigrationMovesTheOlderCounterAndItsCodesIn) {
    OrderCodePoolMigration migration(*pool_);
    migration.setCurrentOrderCode(40);
    migration.returnCode(QStringLiteral("CH00012"));
    migration.returnCode(QStringLiteral("CH00012"));
    migration.returnCode(QStringLiteral("CH00031"));
    EXPECT_EQ(record().lastCode, 40);
    EXPECT_EQ(record().returnedCodes, (QStringList{"CH00012", "CH00031"}));
}

}  // namespace
