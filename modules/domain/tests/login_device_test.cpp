#include "domain/login_use_case.h"
#include "domain/login_service_impl.h"

#include "common/clock.h"
#include "common/enums/edition_enums.h"
#include "common/secret_store.h"
#include "data/app_database.h"
#include "data/app_preferences.h"
#include "data/data_paths.h"
#include "data/entities/device/device.h"
#include "data/entities/device/device_log.h"
#include "data/entities/device/shop_device.h"
#include "data/login/login_device_param.h"
#include "data/login/login_local.h"
#include "data/login/login_remote.h"
#include "data/login/login_repository.h"
#include "data/preferences_store.h"
#include "data/service_module.h"
#include "data/store/box.h"
#include "data/store/store_model.h"
#include "local_cloud/local_cloud.h"
#include "local_cloud/server_certificate.h"
#include "network/error_handler.h"
#include "network/network_environment.h"
#include "network/rest_api_client.h"
#include "sync_wait.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace {

constexpr char kDeviceFlagChildDir[] = "ZENTIL_LOGIN_FLAG_CHILD_DIR";

class DeviceTestEnvironment : public NetworkEnvironment {
public:
    QCoro::Task<void> sleep(std::chrono::milliseconds) override { co_return; }
    QCoro::Task<std::vector<ConnectionKind>> checkConnectivity() override {
        co_return std::vector<ConnectionKind>{ConnectionKind::ethernet};
    }
    DeviceIdentity deviceIdentity() const override {
        return {QStringLiteral("pc-7"), QStringLiteral("Quầy"), QStringLiteral("Linux 6"),
                QStringLiteral("3.1.0")};
    }
    std::optional<QString> languageCode() const override { return QStringLiteral("vi"); }
};

const local_cloud::ServerCertificate& deviceCertificate() {
    static const auto certificate = local_cloud::ServerCertificate::generate();
    return certificate;
}

// The pool as the order engine keeps it: a counter, codes handed back for reuse and the date of
// the last reset.
class FakeOrderCodePool : public LoginOrderCodePool {
public:
    std::optional<State> stored;
    QStringList reserved;

    std::optional<State> state() override { return stored; }
    void clearData() override {
        stored.reset();
        reserved.clear();
    }
    void setCurrentOrderCode(std::int64_t code, std::optional<QString> lastResetDate) override {
        State next = stored.value_or(State{});
        next.currentOrderCode = std::max<std::int64_t>(0, code);
        if (lastResetDate) next.lastResetDate = lastResetDate;
        stored = next;
    }
};

DataPaths deviceTestPaths(const QString& root) {
    return {root + "/Documents", root + "/support"};
}

std::shared_ptr<AppPreferences> deviceTestPreferences(const DataPaths& paths,
                                                      std::shared_ptr<SecretStore> secrets) {
    QDir().mkpath(paths.appSupportDir);
    return std::make_shared<AppPreferences>(QCoro::waitFor(ServiceModule(paths).getPrefs()),
                                            std::move(secrets), [] { return false; });
}

// Device sign-in over a real store, preferences file, client and local_cloud over HTTPS.
class LoginDeviceTest : public ::testing::Test {
protected:
    LoginDeviceTest() : cloud_(cloudOptions()) {}

    static local_cloud::LocalCloud::Options cloudOptions() {
        local_cloud::LocalCloud::Options options;
        options.certificate = &deviceCertificate();
        return options;
    }

    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        ASSERT_TRUE(cloud_.start());
        paths_ = deviceTestPaths(dir_.path());
        secrets_ = std::make_shared<SecretStore>(paths_.secretKeyFile());
        preferences_ = deviceTestPreferences(paths_, secrets_);
        client_ = clientTo(cloud_.baseUrl());
        store_ = store::Store::open(dir_.path() + "/db", store::getStoreModel());
        auto local = std::make_shared<LoginLocalImpl>(std::make_shared<AppDatabase>(store_), secrets_);
        auto remote = std::make_shared<LoginRemoteImpl>([this]() -> RestApiClient& { return *client_; });
        LoginUseCase::Hooks hooks;
        hooks.client = [this]() -> RestApiClient& { return *client_; };
        hooks.preferences = preferences_;
        hooks.pushToken = []() -> QCoro::Task<std::optional<QString>> {
            co_return QStringLiteral("push-abc");
        };
        hooks.orderCodePool = pool_;
        hooks.refreshAutoSignOut = [this] { ++refreshes_; };
        hooks.showLoading = [this] { loading_ << QStringLiteral("show"); };
        hooks.closeLoading = [this] { loading_ << QStringLiteral("close"); };
        useCase_ = std::make_unique<LoginUseCase>(std::make_shared<LoginRepositoryImpl>(remote, local),
                                                  std::move(hooks));
    }

    std::unique_ptr<RestApiClient> clientTo(const QString& baseUrl) {
        Json overrides = Json::object();
        const NetworkSettings defaults = NetworkSettings::defaults();
        for (auto it = defaults.values().begin(); it != defaults.values().end(); ++it) {
            // The backup hosts too: a failed request is tried once more there, and nothing may
            // leave the loopback.
            if (it.key().rfind("api_host_", 0) == 0 || it.key().rfind("api_backup_", 0) == 0) {
                overrides[it.key()] = baseUrl.toStdString();
            }
        }
        NetworkSettings settings = defaults.with(overrides);
        settings.extraCaCertificates << deviceCertificate().caCertificatePem;
        return std::make_unique<RestApiClient>(environment_, settings);
    }

    // Nothing listens on port 1 of the loopback: every request fails without a connection.
    void takeThePeerDown() { client_ = clientTo(QStringLiteral("https://127.0.0.1:1")); }

    void storeShopDevice(const char* code, std::int64_t type, std::int64_t deviceId) {
        ShopDevice device;
        device.deviceId = deviceId;
        device.shopId = cloud_.demoShopId();
        device.deviceCode = QString::fromLatin1(code);
        device.deviceType = type;
        device.name = QStringLiteral("Thiết bị %1").arg(deviceId);
        device.orderCodeSetting = QStringLiteral("{\"total_order\":12,\"expire_date\":\"\"}");
        store_->box<ShopDevice>().put(device);
    }

    void scriptDeviceAnswer(Json data) {
        local_cloud::CloudFault fault;
        fault.data = std::move(data);
        cloud_.failNext(QStringLiteral("/api/system/login"), fault);
    }

    std::vector<Device> loginRows() {
        return store_->box<Device>().query(store::P<&Device::isLoginDevice>.equals(true)).find();
    }

    bool isLoginLocal() const { return preferences_->getBool("isLoginLocal").value_or(false); }

    QTemporaryDir dir_;
    local_cloud::LocalCloud cloud_;
    DataPaths paths_;
    std::shared_ptr<SecretStore> secrets_;
    std::shared_ptr<AppPreferences> preferences_;
    std::shared_ptr<DeviceTestEnvironment> environment_ = std::make_shared<DeviceTestEnvironment>();
    std::unique_ptr<RestApiClient> client_;
    std::shared_ptr<store::Store> store_;
    std::shared_ptr<FakeOrderCodePool> pool_ = std::make_shared<FakeOrderCodePool>();
    int refreshes_ = 0;
    QStringList loading_;
    std::unique_ptr<LoginUseCase> useCase_;
};

TEST(LoginDeviceTypes, EachEditionAcceptsItsOwnDeviceKinds) {
    struct Case {
        AppType edition;
        std::vector<std::int64_t> accepted;
    };
    const Case cases[] = {
        {AppType::fnb, {0, 1, 2}}, {AppType::retail, {0}}, {AppType::invoice, {0}},
        {AppType::spa, {0}},       {AppType::kds, {4}},
    };
    for (const Case& c : cases) {
        for (std::int64_t type : {-1, 0, 1, 2, 3, 4, 5}) {
            const bool expected =
                std::find(c.accepted.begin(), c.accepted.end(), type) != c.accepted.end();
            EXPECT_EQ(LoginUseCase::isAllowLoginDevice(c.edition, type), expected)
                << std::string(enumName(c.edition)) << " type " << type;
        }
    }
}

TEST_F(LoginDeviceTest, AnOnlineSignInStoresOnlyTheDeviceKindsOfThisEdition) {
    // The request of the demo cashier device, on the system address with "isRetry", even after
    // an account sign-in pointed the system family at a shop's servers.
    ASSERT_TRUE(syncWait(preferences_->setBool("isLoginLocal", true)));
    client_->setBaseUrl(ApiType::system, QStringLiteral("https://127.0.0.1:1"));
    ASSERT_TRUE(syncWait(useCase_->deviceLogin(LoginDeviceParam(QStringLiteral("quay01"),
                                                                QStringLiteral("push-abc")))));
    ASSERT_EQ(cloud_.requests().size(), 1u);
    const local_cloud::CloudRequest& sent = cloud_.requests().front();
    EXPECT_EQ(sent.path, QStringLiteral("/api/system/login"));
    EXPECT_EQ(sent.header("isRetry"), QByteArray("true"));
    EXPECT_EQ(sent.json().dump(),
              R"({"login_type":2,"device_code":"quay01","device_id":"pc-7","app_type":2,)"
              R"("force_logout":true,"push_id":"push-abc"})");
    EXPECT_FALSE(isLoginLocal());  // an online sign-in drops the offline markers
    ASSERT_EQ(loginRows().size(), 1u);
    EXPECT_EQ(loginRows()[0].deviceId, 3001);
    EXPECT_EQ(loginRows()[0].name, QStringLiteral("Quầy thu ngân 1"));
    EXPECT_FALSE(LoginDeviceParam(QStringLiteral("x"), QString()).toMap().contains("push_id"));

    struct Case {
        const char* name;
        Json deviceType;  // null: the answer has none
        bool accepted;
    };
    const Case cases[] = {
        {"cashier", 0, true},           {"order taker", 1, true}, {"handheld", 2, true},
        {"kitchen display", 4, false},  {"no type", nullptr, false},
    };
    std::int64_t id = 3100;
    for (const Case& c : cases) {
        const std::vector<Device> before = loginRows();
        Json data{{"id", ++id}, {"shop_id", cloud_.demoShopId()}, {"name", c.name},
                  {"device_code", "quay01"}, {"order_code_setting", "{}"}};
        if (!c.deviceType.is_null()) data["device_type"] = c.deviceType;
        scriptDeviceAnswer(data);
        EXPECT_EQ(syncWait(useCase_->deviceLogin(LoginDeviceParam(QStringLiteral("quay01")))),
                  c.accepted)
            << c.name;
        // Whatever came before, the box holds one login device: the latest accepted one.
        ASSERT_EQ(loginRows().size(), 1u) << c.name;
        EXPECT_EQ(loginRows()[0].deviceId, c.accepted ? id : before[0].deviceId) << c.name;
    }
    EXPECT_EQ(store_->box<Device>().count(), 1);
}

TEST_F(LoginDeviceTest, OfflineTheStoredCodeIsFoundWhateverItsLetterCase) {
    storeShopDevice("quay01", 0, 11);
    storeShopDevice("Quay02", 0, 12);
    storeShopDevice("bep01", 4, 13);
    takeThePeerDown();
    struct Case {
        const char* typed;
        std::optional<std::int64_t> signedInAs;  // none: the request's failure passes on
    };
    const Case cases[] = {
        {"QUAY01", 11}, {"quay02", 12}, {" Quay02 ", 12},
        {"", std::nullopt}, {"bep01", std::nullopt}, {"quay99", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        store_->box<Device>().removeAll();
        ASSERT_TRUE(syncWait(preferences_->remove("isLoginLocal")));
        const LoginDeviceParam param{QString::fromLatin1(c.typed)};
        if (c.signedInAs) {
            EXPECT_TRUE(syncWait(useCase_->deviceLogin(param)));
            ASSERT_EQ(loginRows().size(), 1u);
            EXPECT_EQ(loginRows()[0].deviceId, *c.signedInAs);
            EXPECT_TRUE(isLoginLocal());
        } else {
            try {
                syncWait(useCase_->deviceLogin(param));
                ADD_FAILURE() << "signed in";
            } catch (const ErrorHandler& error) {
                EXPECT_EQ(error.failure.errorCode, -6);
            }
            EXPECT_TRUE(loginRows().empty());
            EXPECT_FALSE(isLoginLocal());
        }
    }
}

TEST_F(LoginDeviceTest, OnlyAMissingConnectionOrAServerFailureSignsInOffline) {
    storeShopDevice("quay01", 0, 11);
    struct Case {
        const char* name;
        int status;
        std::int64_t errorCode;
        bool offline;
    };
    const Case cases[] = {
        {"server error", 500, 500, true},
        {"gateway", 502, 502, true},
        {"refused", 200, 1, false},
        {"forbidden", 403, 403, false},
    };
    for (const Case& c : cases) {
        store_->box<Device>().removeAll();
        local_cloud::CloudFault fault;
        fault.status = c.status;
        fault.errorCode = c.errorCode;
        // A server failure is tried once more on the backup host, which fails too.
        cloud_.failNext(QStringLiteral("/api/system/login"), fault, c.offline ? 2 : 1);
        if (c.offline) {
            EXPECT_TRUE(syncWait(useCase_->deviceLogin(LoginDeviceParam(QStringLiteral("quay01")))))
                << c.name;
            EXPECT_EQ(loginRows().size(), 1u) << c.name;
        } else {
            EXPECT_THROW(syncWait(useCase_->deviceLogin(LoginDeviceParam(QStringLiteral("quay01")))),
                         ErrorHandler)
                << c.name;
            EXPECT_TRUE(loginRows().empty()) << c.name;
        }
    }
}

TEST_F(LoginDeviceTest, ACashierSignInKeepsTheOrderCodePoolWithinItsResetPeriod) {
    using State = LoginOrderCodePool::State;
    struct Case {
        const char* name;
        std::int64_t deviceType;
        const char* settings;
        std::optional<State> pool;
        QStringList reserved;
        std::optional<State> expected;
        QStringList expectedReserved;
    };
    const QStringList codes{QStringLiteral("CH0041"), QStringLiteral("CH0042")};
    const QString day = QStringLiteral("2026-12-17");
    const Case cases[] = {
        {"fresh pool, no date", 0, R"({"total_order":57,"expire_date":""})", std::nullopt, {},
         State{57, std::nullopt}, {}},
        {"negative counter", 0, R"({"total_order":-3})", std::nullopt, {}, State{0, std::nullopt}, {}},
        {"unreadable settings", 0, "not json", std::nullopt, {}, State{0, std::nullopt}, {}},
        {"same period, pool ahead", 0, R"({"total_order":57,"expire_date":"2026-12-17"})",
         State{80, day}, codes, State{80, day}, codes},
        {"same period, device ahead", 0, R"({"total_order":57,"expire_date":"2026-12-17"})",
         State{10, day}, codes, State{57, day}, codes},
        {"same period without dates", 0, R"({"total_order":5})", State{9, std::nullopt}, codes,
         State{9, std::nullopt}, codes},
        {"new period", 0, R"({"total_order":3,"expire_date":"2026-12-17"})",
         State{80, QStringLiteral("2026-12-16")}, codes, State{3, day}, {}},
        {"order taker leaves the pool", 1, R"({"total_order":3,"expire_date":"2026-12-17"})",
         State{80, QStringLiteral("2026-12-16")}, codes, State{80, QStringLiteral("2026-12-16")}, codes},
    };
    for (const Case& c : cases) {
        pool_->stored = c.pool;
        pool_->reserved = c.reserved;
        scriptDeviceAnswer(Json{{"id", 3001}, {"shop_id", cloud_.demoShopId()}, {"device_code", "quay01"},
                                {"device_type", c.deviceType}, {"order_code_setting", c.settings}});
        ASSERT_TRUE(syncWait(useCase_->deviceLogin(LoginDeviceParam(QStringLiteral("quay01"))))) << c.name;
        ASSERT_EQ(pool_->stored.has_value(), c.expected.has_value()) << c.name;
        EXPECT_EQ(pool_->stored->currentOrderCode, c.expected->currentOrderCode) << c.name;
        EXPECT_EQ(pool_->stored->lastResetDate, c.expected->lastResetDate) << c.name;
        EXPECT_EQ(pool_->reserved, c.expectedReserved) << c.name;
    }
}

TEST_F(LoginDeviceTest, AChosenDeviceFallsBackOnlyWhenThePeerCannotAnswer) {
    ShopDevice chosen;
    chosen.deviceId = 3001;
    chosen.shopId = cloud_.demoShopId();
    chosen.deviceCode = QStringLiteral("quay01");
    chosen.name = QStringLiteral("Quầy (bản lưu)");
    chosen.deviceType = 0;

    // The server answers on the system address, wherever the custom family pointed: its record
    // is stored, online.
    ASSERT_TRUE(syncWait(preferences_->setBool("isLoginLocal", true)));
    client_->setBaseUrl(ApiType::custom, QStringLiteral("https://127.0.0.1:1"));
    syncWait(useCase_->deviceLoginAuthen(chosen));
    ASSERT_EQ(loginRows().size(), 1u);
    EXPECT_EQ(loginRows()[0].name, QStringLiteral("Quầy thu ngân 1"));
    EXPECT_FALSE(isLoginLocal());
    EXPECT_EQ(cloud_.requests().back().json()["push_id"], "push-abc");
    EXPECT_EQ(loading_, (QStringList{"show", "close"}));

    // A refusal stores nothing and keeps the device signed in before.
    useCase_->clearDevice();
    local_cloud::CloudFault forbidden;
    forbidden.status = 403;
    forbidden.errorCode = 403;
    cloud_.failNext(QStringLiteral("/api/system/login"), forbidden);
    loading_.clear();
    EXPECT_THROW(syncWait(useCase_->deviceLoginAuthen(chosen)), ErrorHandler);
    EXPECT_TRUE(loginRows().empty());
    EXPECT_EQ(loading_, (QStringList{"show", "close"}));

    // The peer is down: the chosen device's own data, marked offline.
    takeThePeerDown();
    syncWait(useCase_->deviceLoginAuthen(chosen));
    ASSERT_EQ(loginRows().size(), 1u);
    EXPECT_EQ(loginRows()[0].name, QStringLiteral("Quầy (bản lưu)"));
    EXPECT_TRUE(isLoginLocal());
}

TEST_F(LoginDeviceTest, TheLoginDeviceIsWatchedAndEverySaveRefreshesTheAutoSignOutLater) {
    ManualClock clock;
    ScopedClockOverride useClock(clock);
    QList<std::optional<std::int64_t>> seen;
    {
        std::unique_ptr<QObject> watch = useCase_->watchLoginDevice([&](const std::optional<Device>& d) {
            seen << (d ? std::optional<std::int64_t>(d->deviceId) : std::nullopt);
        });
        ASSERT_EQ(seen, (QList<std::optional<std::int64_t>>{std::nullopt}));
        ASSERT_TRUE(syncWait(useCase_->deviceLogin(LoginDeviceParam(QStringLiteral("order01")))));
        EXPECT_EQ(seen.last(), 3002);
        // The master device is its own row; clearing it leaves the login device.
        Device master;
        master.deviceId = 3001;
        master.deviceCode = QStringLiteral("quay01");
        master.isMasterDevice = true;
        useCase_->saveDevice(master);
        EXPECT_EQ(useCase_->getMasterDevice()->deviceId, 3001);
        EXPECT_EQ(useCase_->getLoginDevice()->deviceId, 3002);
        useCase_->clearMasterDevice();
        EXPECT_FALSE(useCase_->getMasterDevice().has_value());
        EXPECT_EQ(useCase_->getLoginDevice()->deviceId, 3002);

        EXPECT_EQ(refreshes_, 0);
        clock.advance(std::chrono::milliseconds(999));
        EXPECT_EQ(refreshes_, 0);
        clock.advance(std::chrono::milliseconds(1));
        EXPECT_EQ(refreshes_, 2);  // one per save: the sign-in and the master device

        useCase_->clearDevice();
        EXPECT_EQ(seen.last(), std::nullopt);
        EXPECT_EQ(store_->box<Device>().count(), 0);
    }
    const qsizetype count = seen.size();
    useCase_->saveDevice(Device{});
    EXPECT_EQ(seen.size(), count);  // the watch ended with its object
}

TEST_F(LoginDeviceTest, SigningInAsTheMasterDeviceKeepsItsMasterFlag) {
    Device master;
    master.deviceId = 3001;
    master.deviceCode = QStringLiteral("quay01");
    master.isMasterDevice = true;
    useCase_->saveDevice(master);
    ASSERT_TRUE(syncWait(useCase_->deviceLogin(LoginDeviceParam(QStringLiteral("quay01")))));
    EXPECT_EQ(useCase_->getLoginDevice()->deviceId, 3001);
    ASSERT_TRUE(useCase_->getMasterDevice().has_value());
    EXPECT_EQ(useCase_->getMasterDevice()->deviceId, 3001);
    EXPECT_EQ(store_->box<Device>().count(), 1);
}

TEST_F(LoginDeviceTest, TypedCredentialsCountOnlyForTheSignedInShop) {
    const Json owner{{"user", "owner@demo.zentil.local"}, {"pass", "DemoOwner#2026"}};
    struct Case {
        const char* name;
        std::optional<std::int64_t> storedShop;
        bool accepted;
    };
    const Case cases[] = {
        {"this shop", cloud_.demoShopId(), true},
        {"another branch", 999, false},
        {"no shop stored", std::nullopt, false},
    };
    for (const Case& c : cases) {
        if (c.storedShop) {
            ASSERT_TRUE(syncWait(preferences_->setInt("shopId", *c.storedShop)));
        } else {
            ASSERT_TRUE(syncWait(preferences_->remove("shopId")));
        }
        const auto [accepted, message] = syncWait(useCase_->confirmAuthen(owner));
        EXPECT_EQ(accepted, c.accepted) << c.name;
        EXPECT_EQ(message, c.accepted ? QString() : QStringLiteral("Tài khoản sai chi nhánh")) << c.name;
    }
    scriptDeviceAnswer(Json{{"access_token", "x"}, {"account_shops", Json::array()}});
    EXPECT_EQ(syncWait(useCase_->confirmAuthen(owner)).second, QStringLiteral("Tài khoản sai chi nhánh"));
    Json wrong = owner;
    wrong["pass"] = "nope";
    EXPECT_THROW(syncWait(useCase_->confirmAuthen(wrong)), ErrorHandler);
    // Nothing of the session was touched.
    EXPECT_FALSE(preferences_->store().contains("accessToken"));
    EXPECT_TRUE(loginRows().empty());
}

TEST_F(LoginDeviceTest, TheHistoryListsTheCodesThisComputerSignedInWith) {
    ASSERT_TRUE(syncWait(useCase_->deviceLogin(LoginDeviceParam(QStringLiteral("quay01")))));
    ASSERT_TRUE(syncWait(useCase_->deviceLogin(LoginDeviceParam(QStringLiteral("order01")))));
    ASSERT_TRUE(syncWait(useCase_->deviceLogin(LoginDeviceParam(QStringLiteral("quay01")))));
    cloud_.clearRequests();
    const QList<DeviceLog> history = syncWait(useCase_->getLoginDeviceHistory());
    EXPECT_EQ(cloud_.requests().front().json()["device_id"], "pc-7");
    const QList<DeviceLog> expected{
        {QStringLiteral("quay01"), QStringLiteral("Zentil Demo Café"), QStringLiteral("Quầy thu ngân 1"), 0},
        {QStringLiteral("order01"), QStringLiteral("Zentil Demo Café"), QStringLiteral("Máy order 1"), 1},
    };
    EXPECT_EQ(history, expected);

    // An answer that is no list reads as no history.
    local_cloud::CloudFault odd;
    odd.data = Json{{"list", 1}};
    cloud_.failNext(QStringLiteral("/api/system/getListDeviceCodeLogged"), odd);
    EXPECT_TRUE(syncWait(useCase_->getLoginDeviceHistory()).isEmpty());
}

// The background push handler's write, run by the test below as a second process of this
// program (the suite's name keeps it out of the test list).
TEST(LoginSignOutFlagChildProcessBody, WritesTheFlag) {
    const QString root = qEnvironmentVariable(kDeviceFlagChildDir);
    if (root.isEmpty()) GTEST_SKIP() << "runs only as the second process";
    const DataPaths paths = deviceTestPaths(root);
    LoginUseCase::Hooks hooks;
    hooks.preferences =
        deviceTestPreferences(paths, std::make_shared<SecretStore>(paths.secretKeyFile()));
    LoginUseCase(nullptr, std::move(hooks)).setRequireLogoutFlag();
}

TEST_F(LoginDeviceTest, TheSignOutFlagWrittenByAnotherProcessIsSeen) {
    EXPECT_FALSE(syncWait(useCase_->getRequireLogoutFlag()));
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kDeviceFlagChildDir), dir_.path());
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=LoginSignOutFlagChildProcessBody.*")});
    ASSERT_TRUE(child.waitForFinished(60000));
    ASSERT_EQ(child.exitCode(), 0) << child.readAllStandardOutput().toStdString();
    EXPECT_TRUE(syncWait(useCase_->getRequireLogoutFlag()));
}

TEST_F(LoginDeviceTest, TheSessionCodeSeesTheStoredLoginDeviceThroughTheSignInService) {
    LoginServiceImpl service(
        [this] { return std::shared_ptr<LoginUseCase>(useCase_.get(), [](LoginUseCase*) {}); },
        [] { return std::shared_ptr<ShopDeviceUseCase>(); });
    EXPECT_FALSE(service.getLoginDevice().has_value());

    scriptDeviceAnswer(Json{{"id", 3201}, {"shop_id", cloud_.demoShopId()}, {"name", "Máy order"},
                            {"device_code", "order01"}, {"device_type", 1},
                            {"order_code_setting", R"({"send_order_by":1})"}});
    ASSERT_TRUE(syncWait(useCase_->deviceLogin(LoginDeviceParam(QStringLiteral("order01")))));
    const std::optional<LoginDeviceInfo> device = service.getLoginDevice();
    ASSERT_TRUE(device.has_value());
    EXPECT_EQ(device->deviceCode, QStringLiteral("order01"));
    EXPECT_EQ(device->deviceType, 1);
    EXPECT_EQ(device->sendOrderBy, 1);

    // A choice that is no listed shop device signs nothing in.
    SelectableDevice forged;
    forged.deviceCode = QStringLiteral("quay01");
    forged.record = QStringLiteral("quay01");
    EXPECT_THROW(syncWait(service.deviceLoginAuthen(forged)), std::invalid_argument);
    EXPECT_TRUE(syncWait(service.getSelectableDevicesForCurrentApp()).isEmpty());
}

}  // namespace
