#include "domain/shop_device_use_case.h"
#include "domain/sync_change_push.h"

#include "common/secret_store.h"
#include "data/app_database.h"
#include "data/app_preferences.h"
#include "data/device/shop_device_repository.h"
#include "data/entities/device/device.h"
#include "data/entities/device/shop_device.h"
#include "data/preferences_store.h"
#include "data/request_payload_extensions.h"
#include "data/store/box.h"
#include "data/store/store_model.h"
#include "data/table/server_list.h"
#include "local_cloud/local_cloud.h"
#include "network/error_handler.h"
#include "network/network_environment.h"
#include "network/rest_api_client.h"
#include "config_cloud_fixture.h"
#include "sync_wait.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The use case over a real store and preferences, the real client and local_cloud with the
// demo shop (devices "quay01" 3001, a cashier, and "order01" 3002, a handheld).
class ShopDeviceUseCaseTest : public ConfigCloudFixture {
protected:
    void SetUp() override {
        ConfigCloudFixture::SetUp();
        preferences_ = std::make_shared<AppPreferences>(
            std::make_shared<PreferencesStore>(dir_.path() + "/prefs.json"),
            std::make_shared<SecretStore>(dir_.path() + "/key"));
        repository_ = std::make_shared<ShopDeviceRepositoryImpl>(
            std::make_shared<ShopDeviceRemoteImpl>(clientSource()),
            std::make_shared<ShopDeviceLocalImpl>(database_));
        useCase_ = makeUseCase({});
        ShopDeviceParams::setAppDeviceIdSource(
            [] { return std::optional<QString>(QStringLiteral("PC-1")); });
    }

    void TearDown() override {
        ConfigCloudFixture::TearDown();
        ShopDeviceParams::setAppDeviceIdSource({});
    }

    std::unique_ptr<ShopDeviceUseCase> makeUseCase(ShopDeviceUseCase::Hooks hooks) {
        if (!hooks.changed) hooks.changed = [this] { ++signals_; };
        hooks.preferences = preferences_;
        return std::make_unique<ShopDeviceUseCase>(repository_, std::move(hooks));
    }

    std::int64_t shopDeviceRows() { return store_->box<ShopDevice>().count(); }
    std::vector<Device> deviceRows() { return store_->box<Device>().getAll(); }
    void storeDevice(std::int64_t deviceId, const QString& code, bool login, bool master) {
        Device d;
        d.deviceId = deviceId;
        d.deviceCode = code;
        d.name = QStringLiteral("old name");
        d.isLoginDevice = login;
        d.isMasterDevice = master;
        store_->box<Device>().put(d);
    }

    std::shared_ptr<AppPreferences> preferences_;
    std::shared_ptr<ShopDeviceRepository> repository_;
    std::unique_ptr<ShopDeviceUseCase> useCase_;
    int signals_ = 0;
};

TEST_F(ShopDeviceUseCaseTest, SyncFillsTheListAndRewritesTheLoginDeviceFromTheServer) {
    storeDevice(3001, QStringLiteral("quay01"), true, false);
    cloud_.signInData()["devices"][0]["port"] = 6690;
    syncWait(useCase_->syncShopDevices());
    ASSERT_EQ(cloud_.requests().size(), 1u);
    EXPECT_EQ(cloud_.requests()[0].method, QStringLiteral("GET"));
    EXPECT_EQ(cloud_.requests()[0].path, QStringLiteral("/api/shop-devices"));
    EXPECT_EQ(cloud_.requests()[0].json().dump(), generalBody());

    EXPECT_EQ(shopDeviceRows(), 2);
    ASSERT_EQ(useCase_->loadShopDevicesByDeviceType(0).size(), 1);
    EXPECT_EQ(useCase_->loadShopDevicesByCode(QStringLiteral("order01"))->deviceId, 3002);
    EXPECT_FALSE(useCase_->loadShopDevicesByCode(QStringLiteral("ORDER01")).has_value());

    const std::vector<Device> rows = deviceRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_TRUE(rows[0].isLoginDevice);
    EXPECT_EQ(rows[0].name, QStringLiteral("Quầy thu ngân 1"));
    EXPECT_EQ(rows[0].port, 6690);
    EXPECT_EQ(rows[0].orderCodeSettingMap().value("total_order", 0), 57);
    EXPECT_EQ(signals_, 0);
}

TEST_F(ShopDeviceUseCaseTest, TheLoginAndMasterRowsAreRewrittenTogetherAndKeepEveryFlag) {
    struct Case {
        const char* name;
        std::vector<std::tuple<std::int64_t, const char*, bool, bool>> stored;
        // deviceId, login, master after the sync
        std::vector<std::tuple<std::int64_t, bool, bool>> expected;
    };
    const Case cases[] = {
        {"login and master apart",
         {{3002, "order01", true, false}, {3001, "quay01", false, true}},
         {{3001, false, true}, {3002, true, false}}},
        {"one device both", {{3001, "quay01", true, true}}, {{3001, true, true}}},
        {"login gone from the server, master still there",
         {{9, "gone", true, false}, {3001, "quay01", false, true}},
         {{9, true, false}, {3001, false, true}}},
        {"the master moves onto the login device",
         {{3001, "quay01", true, false}, {77, "quay01", false, true}},
         {{3001, true, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store_->box<Device>().removeAll();
        for (const auto& [id, code, login, master] : c.stored) {
            storeDevice(id, QString::fromUtf8(code), login, master);
        }
        syncWait(useCase_->syncShopDevices());
        std::vector<std::tuple<std::int64_t, bool, bool>> got;
        for (const Device& d : deviceRows()) got.emplace_back(d.deviceId, d.isLoginDevice, d.isMasterDevice);
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, c.expected);
    }
}

TEST_F(ShopDeviceUseCaseTest, SyncOutcomesPerAnswer) {
    struct Case {
        const char* name;
        std::optional<Json> data;  // none: an HTTP failure
        bool throws;
        std::int64_t rows;
    };
    const Case cases[] = {
        {"empty list empties", Json::array(), false, 0},
        {"no list keeps", Json::parse(R"({"id":1})"), true, 2},
        {"null data keeps", Json(), true, 2},
        {"server failure keeps", std::nullopt, true, 2},
        {"an item without code or shop skipped",
         Json::parse(R"([{"id":1,"shop_id":1001,"device_code":"a"},{"id":2,"shop_id":1001},
                         {"id":3,"device_code":"c"},7,{"id":4,"shop_id":1001,"device_code":"d"}])"),
         false, 2},
    };
    storeDevice(3001, QStringLiteral("quay01"), true, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        syncWait(useCase_->syncShopDevices());
        ASSERT_EQ(shopDeviceRows(), 2);
        local_cloud::CloudFault fault;
        if (c.data) {
            fault.data = *c.data;
        } else {
            fault.status = 500;
        }
        cloud_.failNext(QStringLiteral("/api/shop-devices"), fault);
        if (c.throws) {
            EXPECT_ANY_THROW(syncWait(useCase_->syncShopDevices()));
        } else {
            syncWait(useCase_->syncShopDevices());
        }
        EXPECT_EQ(shopDeviceRows(), c.rows);
        // The login device stays whatever the answer.
        ASSERT_TRUE(useCase_->getLoginDevice().has_value());
        EXPECT_EQ(useCase_->getLoginDevice()->deviceCode, QStringLiteral("quay01"));
    }
}

TEST_F(ShopDeviceUseCaseTest, RegisterAndRemoveAnnounceTheChangeAndAnUpdateKeepsTheLinkPort) {
    ShopDeviceParams params;
    params.name = QStringLiteral("Máy order 2");
    params.deviceType = 1;
    const ShopDevice created = syncWait(useCase_->registerDevice(params.toMap()));
    EXPECT_EQ(cloud_.requests().back().json().dump(),
              generalBody(R"(,"name":"Máy order 2","device_type":1,"engine_type":0,"device_id":"PC-1")"));
    EXPECT_EQ(created.deviceId, 3101);
    EXPECT_EQ(signals_, 1);

    // The cashier moved its link to 6690; renaming it does not move it back.
    ShopDeviceParams port;
    port.port = 6690;
    syncWait(useCase_->updateDevice(port.toMap(), 3001));
    ShopDeviceParams rename;
    rename.name = QStringLiteral("Quầy chính");
    const ShopDevice renamed = syncWait(useCase_->updateDevice(rename.toMap(), 3001));
    EXPECT_EQ(cloud_.requests().back().method, QStringLiteral("PATCH"));
    EXPECT_EQ(cloud_.requests().back().path, QStringLiteral("/api/shop-devices/3001"));
    EXPECT_FALSE(cloud_.requests().back().json().contains("port"));
    EXPECT_EQ(renamed.port, 6690);
    EXPECT_EQ(renamed.name, QStringLiteral("Quầy chính"));
    EXPECT_EQ(signals_, 1);

    EXPECT_TRUE(syncWait(useCase_->removeDevice(Json{{"shop_id", shopId_}}, 3101)));
    EXPECT_EQ(cloud_.requests().back().method, QStringLiteral("DELETE"));
    EXPECT_EQ(cloud_.requests().back().query.toString(), QStringLiteral("shop_id=%1").arg(shopId_));
    EXPECT_TRUE(cloud_.requests().back().body.isEmpty());
    // A reply without data is false and still announced.
    EXPECT_FALSE(syncWait(useCase_->removeDevice(Json::object(), 3101)));
    EXPECT_EQ(signals_, 3);

    // Failures announce nothing; an answer without an object or a code fails the call.
    local_cloud::CloudFault failure;
    failure.status = 500;
    cloud_.failNext(QStringLiteral("/api/shop-devices"), failure);
    EXPECT_THROW(syncWait(useCase_->registerDevice(params.toMap())), ErrorHandler);
    local_cloud::CloudFault noCode;
    noCode.data = Json{{"id", 1}, {"shop_id", 1}};
    cloud_.failNext(QStringLiteral("/api/shop-devices"), noCode);
    EXPECT_ANY_THROW(syncWait(useCase_->registerDevice(params.toMap())));
    EXPECT_EQ(signals_, 3);
}

TEST_F(ShopDeviceUseCaseTest, TheCurrentDeviceAddressNeedsALoginDevice) {
    EXPECT_THROW(syncWait(useCase_->updateIpCurrentDevice(QStringLiteral("192.168.1.9"), 6688)),
                 std::runtime_error);
    EXPECT_TRUE(cloud_.requests().empty());
    storeDevice(3001, QStringLiteral("quay01"), true, false);
    const ShopDevice updated =
        syncWait(useCase_->updateIpCurrentDevice(QStringLiteral("192.168.1.9"), 6689));
    EXPECT_EQ(cloud_.requests().back().json().dump(),
              generalBody(R"(,"engine_type":0,"ip_address":"192.168.1.9","port":6689,"device_id":"PC-1")"));
    EXPECT_EQ(updated.ipAddress, QStringLiteral("192.168.1.9"));
    EXPECT_EQ(deviceRows()[0].ipAddress, std::nullopt);  // local rows wait for the next sync
}

TEST_F(ShopDeviceUseCaseTest, SelectableDevicesByEditionWithTheStoredOnesAsFallback) {
    EXPECT_EQ(useCase_->getSelectableDeviceTypesForCurrentApp(), (QList<std::int64_t>{0}));
    const QList<ShopDevice> cashiers = syncWait(useCase_->getSelectableDevicesForCurrentApp());
    ASSERT_EQ(cashiers.size(), 1);
    EXPECT_EQ(cashiers[0].deviceCode, QStringLiteral("quay01"));
    EXPECT_EQ(cloud_.requests().back().json().dump(), generalBody(R"(,"without_agency_flg":1)"));

    syncWait(useCase_->syncShopDevices());
    local_cloud::CloudFault failure;
    failure.status = 500;
    cloud_.failNext(QStringLiteral("/api/shop-devices"), failure);
    EXPECT_EQ(syncWait(useCase_->getSelectableDevicesForCurrentApp()).size(), 1);

    for (const auto& [position, types] :
         std::vector<std::pair<int, QList<std::int64_t>>>{{4, {4}}, {7, {1, 2}}, {9, {1, 2}}, {3, {0}}}) {
        ShopDeviceUseCase::Hooks hooks;
        hooks.appTypePosition = [p = position] { return p; };
        EXPECT_EQ(makeUseCase(hooks)->getSelectableDeviceTypesForCurrentApp(), types) << position;
    }
}

TEST_F(ShopDeviceUseCaseTest, CreatingTheCashierDeviceRegistersItOnTheLinkPortAndSignsIn) {
    std::vector<bool> overlay;
    std::optional<ShopDevice> signedIn;
    ShopDeviceUseCase::Hooks hooks;
    hooks.loading = [&](bool shown) { overlay.push_back(shown); };
    hooks.deviceLoginAuthen = [&](ShopDevice device) -> QCoro::Task<void> {
        signedIn = device;
        co_return;
    };
    auto useCase = makeUseCase(hooks);
    syncWait(useCase->createDeviceAndLogin());
    const Json body = cloud_.requests().back().json();
    EXPECT_EQ(body["name"], "Thu Ngân");
    EXPECT_EQ(body["device_type"], 0);
    EXPECT_EQ(body["kds_noti_type"], 1);
    EXPECT_EQ(body["port"], 6688);
    EXPECT_FALSE(body.contains("device_code"));
    EXPECT_EQ(body["order_code_setting"],
              R"({"prefix_order_code":"CH","device_generate_code_flg":1,)"
              R"("print_kitchen_payment_table":0,"print_kitchen_payment_counter":0,)"
              R"("send_order_by":0,"auto_logout_when_save":0,"auto_request_logout":0,)"
              R"("turn_on_auto_request_logout":0,"use_random_code":0,"expire_order_code":1,)"
              R"("expire_date":"","print_receipt_when_payment":0,"total_order":1})");
    ASSERT_TRUE(signedIn.has_value());
    EXPECT_EQ(signedIn->deviceCode, QStringLiteral("dev3101"));
    EXPECT_EQ(overlay, (std::vector<bool>{true, false}));
    EXPECT_EQ(signals_, 0);

    // The server failing: no throw, the overlay closes, nobody signs in.
    signedIn.reset();
    overlay.clear();
    local_cloud::CloudFault failure;
    failure.status = 500;
    cloud_.failNext(QStringLiteral("/api/shop-devices"), failure);
    syncWait(useCase->createDeviceAndLogin());
    EXPECT_FALSE(signedIn.has_value());
    EXPECT_EQ(overlay, (std::vector<bool>{true, false}));
}

TEST_F(ShopDeviceUseCaseTest, DeviceOptionsMirrorIntoPreferencesOrAreRemoved) {
    EXPECT_NO_THROW(syncWait(useCase_->syncDeviceOptions()));  // no login device: nothing sent
    EXPECT_TRUE(cloud_.requests().empty());
    storeDevice(3001, QStringLiteral("quay01"), true, false);

    struct Case {
        const char* name;
        Json options;
        std::optional<std::int64_t> kitchenType;
        std::optional<QStringList> wallets;
        std::optional<QStringList> menus;
        std::optional<QString> products;
        std::optional<std::int64_t> sound;
        std::optional<QStringList> topUp;
    };
    const Case cases[] = {
        {"texts and JSON texts",
         Json{{"kds_print_kitchen_type", "2"}, {"disabled_wallets", R"(["3","5"])"}}, 2,
         QStringList{"3", "5"}, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"comma text, boolean, product text",
         Json{{"menus", "a,b"}, {"play_sound_when_payment_card", true}, {"default_product", "[1]"}},
         std::nullopt, std::nullopt, QStringList{"a", "b"}, QStringLiteral("[1]"), 1, std::nullopt},
        {"an empty product text is removed", Json{{"default_product", ""}}, std::nullopt,
         std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"the top-up fund under the spelling its editor writes",
         Json{{"topup_cash_fund", Json::array({"12"})}}, std::nullopt, std::nullopt, std::nullopt,
         std::nullopt, std::nullopt, QStringList{"12"}},
        {"the read spelling wins", Json{{"top_up_cash_fund", "a,1"}, {"topup_cash_fund", "2"}},
         std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, QStringList{"a", "1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cloud_.state("devices")["options"]["quay01"] = c.options;
        syncWait(useCase_->syncDeviceOptions());
        EXPECT_EQ(cloud_.requests().back().json().dump(), generalBody(R"(,"device_code":"quay01")"));
        EXPECT_EQ(preferences_->getInt("kdsPrintKitchenType"), c.kitchenType);
        EXPECT_EQ(preferences_->getStringList("disabledWallets"), c.wallets);
        EXPECT_EQ(preferences_->getStringList("menusByDevice"), c.menus);
        EXPECT_EQ(preferences_->getString("productsDeviceOptions"), c.products);
        EXPECT_EQ(preferences_->getInt("playSoundWhenPaymentCard"), c.sound);
        EXPECT_EQ(preferences_->getStringList("topUpCashFund"), c.topUp);
        EXPECT_FALSE(preferences_->getInt("kdsPrintOption").has_value());
    }

    // A failed read touches nothing; an update without data is false.
    local_cloud::CloudFault failure;
    failure.status = 500;
    cloud_.failNext(QStringLiteral("/api/device-options"), failure);
    EXPECT_THROW(syncWait(useCase_->syncDeviceOptions()), ErrorHandler);
    EXPECT_EQ(preferences_->getStringList("topUpCashFund"), (QStringList{"a", "1"}));
    EXPECT_TRUE(syncWait(useCase_->updateDeviceOptions(
        Json{{"device_code", "quay01"}, {"topup_cash_fund", Json::array({"4"})}})));
    local_cloud::CloudFault noData;
    noData.data = Json();
    cloud_.failNext(QStringLiteral("/api/device-options"), noData);
    EXPECT_FALSE(syncWait(useCase_->updateDeviceOptions(Json{{"device_code", "quay01"}})));
    EXPECT_EQ(preferences_->getStringList("topUpCashFund"), (QStringList{"a", "1"}));
}

TEST_F(ShopDeviceUseCaseTest, TheChangeSignalAsksTheServerToNotifyTheOtherDevices) {
    EXPECT_EQ(SyncChangePush::body(SyncDataType::area).dump(),
              R"({"push_type":10,"all_shop":0,"not_push_for_id":null})");
    EXPECT_EQ(SyncChangePush::body(SyncDataType::area, QStringLiteral("tok-1")).dump(),
              R"({"push_type":10,"all_shop":0,"not_push_for_id":"tok-1"})");
    const auto signal = SyncChangePush::signalFor(SyncDataType::saleDevice,
                                                  [this]() -> RestApiClient& { return *client_; });
    // The sender's own push token goes along, so the server does not notify the sender.
    SyncChangePush::setPushTokenSource([]() -> QCoro::Task<std::optional<QString>> {
        co_return QStringLiteral("tok-9");
    });
    signal();
    // Not awaited: the request goes out from the event loop.
    QElapsedTimer waited;
    waited.start();
    while (cloud_.requestsTo(QStringLiteral("/api/pushSyncDataByType")).empty() &&
           waited.elapsed() < 30000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    const auto pushes = cloud_.requestsTo(QStringLiteral("/api/pushSyncDataByType"));
    ASSERT_EQ(pushes.size(), 1u);
    SyncChangePush::setPushTokenSource({});
    EXPECT_EQ(pushes[0].json().dump(),
              generalBody(R"(,"push_type":28,"all_shop":0,"not_push_for_id":"tok-9")"));
}

}  // namespace
