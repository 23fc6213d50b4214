#include "domain/login_use_case.h"

#include "common/secret_store.h"
#include "data/app_database.h"
#include "data/app_preferences.h"
#include "data/data_paths.h"
#include "data/entities/user/user.h"
#include "data/login/login_local.h"
#include "data/login/login_remote.h"
#include "data/login/login_repository.h"
#include "data/preferences_file_recovery.h"
#include "data/preferences_store.h"
#include "data/service_module.h"
#include "data/store/box.h"
#include "data/store/store_model.h"
#include "local_cloud/local_cloud.h"
#include "local_cloud/server_certificate.h"
#include "network/models/login_response.h"
#include "network/network_environment.h"
#include "network/rest_api_client.h"
#include "sync_wait.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace {

AccountShopsResponse loginShop(std::int64_t shopId, std::int64_t mainFlag) {
    AccountShopsResponse shop;
    shop.shopId = shopId;
    shop.accountId = shopId + 100;
    shop.mainShopFlg = mainFlag;
    return shop;
}

TEST(LoginShopChoice, FollowsTheTokenTheOnlyShopTheDeviceAndTheMainShop) {
    struct Case {
        const char* name;
        QList<AccountShopsResponse> shops;
        Json request;
        std::optional<std::int64_t> deviceShop;
        std::optional<std::int64_t> chosen;
    };
    const Json plain = Json::object();
    const Json token7{{"login_type", 4}, {"shop_id", "7"}};
    const Json token9{{"login_type", 4}, {"shop_id", 9}};
    const Case cases[] = {
        {"single shop, not main, other token shop", {loginShop(5, 0)}, token9, std::nullopt, 5},
        {"main shop second, no device", {loginShop(5, 0), loginShop(6, 1)}, plain, std::nullopt, 6},
        {"device in neither: first, not main", {loginShop(5, 0), loginShop(6, 1)}, plain, 99, 5},
        {"device shop wins over main", {loginShop(5, 1), loginShop(6, 0)}, plain, 6, 6},
        {"token type 4 (text id) whatever flags and device",
         {loginShop(5, 1), loginShop(7, 0), loginShop(8, 0)}, token7, 8, 7},
        {"token shop missing falls through", {loginShop(5, 0), loginShop(6, 1)}, token9, std::nullopt, 6},
        {"no main shop: first", {loginShop(5, 0), loginShop(6, 0)}, plain, std::nullopt, 5},
        {"empty list", {}, plain, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        std::optional<LoginDeviceRecord> device;
        if (c.deviceShop) device = LoginDeviceRecord{*c.deviceShop, QStringLiteral("quay01"), 0};
        const auto chosen = LoginUseCase::chooseShop(c.shops, c.request, device);
        EXPECT_EQ(chosen ? chosen->shopId : std::nullopt, c.chosen) << c.name;
    }
}

TEST(LoginShopChoice, OnlyAHostWithAnOptionalPortBecomesAnAddress) {
    for (const char* good : {"api.zentil.vn", "127.0.0.1:8443", "a-b.c", "localhost"}) {
        EXPECT_TRUE(LoginUseCase::isHostWithPort(QString::fromLatin1(good))) << good;
    }
    for (const char* bad : {"", "evil.com/path", "user@evil.com", "evil.com:0", "evil.com:99999",
                            "http://x", "x y", "-x.com", "evil.com?q=1", "a..b"}) {
        EXPECT_FALSE(LoginUseCase::isHostWithPort(QString::fromLatin1(bad))) << bad;
    }
}

class LoginTestEnvironment : public NetworkEnvironment {
public:
    QCoro::Task<void> sleep(std::chrono::milliseconds) override { co_return; }
    QCoro::Task<std::vector<ConnectionKind>> checkConnectivity() override {
        co_return std::vector<ConnectionKind>{ConnectionKind::ethernet};
    }
    DeviceIdentity deviceIdentity() const override {
        return {QStringLiteral("dev-42"), QStringLiteral("Máy thu ngân 2"), QStringLiteral("Linux 6"),
                QStringLiteral("3.1.0")};
    }
    std::optional<QString> languageCode() const override { return QStringLiteral("vi"); }
};

const local_cloud::ServerCertificate& loginCertificate() {
    static const auto certificate = local_cloud::ServerCertificate::generate();
    return certificate;
}

// The use case over a real store, preferences file, client and local_cloud over HTTPS.
class LoginUseCaseTest : public ::testing::Test {
protected:
    LoginUseCaseTest() : cloud_(cloudOptions()) {}

    static local_cloud::LocalCloud::Options cloudOptions() {
        local_cloud::LocalCloud::Options options;
        options.certificate = &loginCertificate();
        return options;
    }

    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        ASSERT_TRUE(cloud_.start());
        paths_ = {dir_.path() + "/Documents", dir_.path() + "/support"};
        QDir().mkpath(paths_.appSupportDir);
        secrets_ = std::make_shared<SecretStore>(paths_.secretKeyFile());
        preferences_ = std::make_shared<AppPreferences>(
            QCoro::waitFor(ServiceModule(paths_).getPrefs()), secrets_, [] { return false; });

        Json overrides = Json::object();
        const NetworkSettings defaults = NetworkSettings::defaults();
        for (auto it = defaults.values().begin(); it != defaults.values().end(); ++it) {
            if (it.key().rfind("api_host_", 0) == 0) overrides[it.key()] = cloud_.baseUrl().toStdString();
        }
        NetworkSettings settings = defaults.with(overrides);
        settings.extraCaCertificates << loginCertificate().caCertificatePem;
        client_ = std::make_unique<RestApiClient>(environment_, settings);

        store_ = store::Store::open(dir_.path() + "/db", store::getStoreModel());
        auto local = std::make_shared<LoginLocalImpl>(std::make_shared<AppDatabase>(store_), secrets_);
        auto remote = std::make_shared<LoginRemoteImpl>([this]() -> RestApiClient& { return *client_; });
        LoginUseCase::Hooks hooks;
        hooks.client = [this]() -> RestApiClient& { return *client_; };
        hooks.preferences = preferences_;
        hooks.forceLogout = [this](const QString& source) { forcedLogouts_ << source; };
        hooks.currentUser = [this] { return current_; };
        hooks.publishUser = [this](const User& user) { current_ = user; };
        hooks.nowMs = [] { return std::int64_t(1'700'000'000'000); };
        useCase_ = std::make_unique<LoginUseCase>(std::make_shared<LoginRepositoryImpl>(remote, local),
                                                  std::move(hooks));
    }

    Json ownerRequest() const {
        return Json{{"user", "owner@demo.zentil.local"}, {"pass", "DemoOwner#2026"},
                    {"device_code", nullptr}, {"device_info", Json{{"os", "linux"}}}};
    }

    // Every byte of every file under the folder (preferences, its backup, the store's files).
    QByteArray allFileBytes() const {
        QByteArray bytes;
        QDirIterator it(dir_.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            if (file.open(QIODevice::ReadOnly)) bytes += file.readAll();
        }
        return bytes;
    }

    QTemporaryDir dir_;
    local_cloud::LocalCloud cloud_;
    DataPaths paths_;
    std::shared_ptr<SecretStore> secrets_;
    std::shared_ptr<AppPreferences> preferences_;
    std::shared_ptr<LoginTestEnvironment> environment_ = std::make_shared<LoginTestEnvironment>();
    std::unique_ptr<RestApiClient> client_;
    std::shared_ptr<store::Store> store_;
    std::unique_ptr<LoginUseCase> useCase_;
    std::optional<User> current_;
    QStringList forcedLogouts_;
};

TEST_F(LoginUseCaseTest, AccountSignInPointsTheSystemFamiliesAtTheShopAndKeepsTheSession) {
    const Json request = ownerRequest();
    const UserLoginResult result = syncWait(useCase_->userLogin(request));
    ASSERT_TRUE(result.shop.has_value());
    EXPECT_EQ(result.shop->shopId, cloud_.demoShopId());
    EXPECT_EQ(result.businessAreas, 1);
    EXPECT_TRUE(result.shopChanged);
    EXPECT_FALSE(request.contains("app_type"));  // the caller's map is left as it was

    ASSERT_EQ(cloud_.requests().size(), 1u);
    const local_cloud::CloudRequest& sent = cloud_.requests().front();
    EXPECT_EQ(sent.path, QStringLiteral("/api/system/login"));
    EXPECT_EQ(sent.header("isRetry"), QByteArray("true"));
    Json expectedBody = request;
    expectedBody["app_type"] = 2;
    EXPECT_EQ(sent.json(), expectedBody);

    const QString host = QStringLiteral("127.0.0.1:%1").arg(cloud_.port());
    const QString token = preferences_->getString("accessToken").value_or(QString());
    ASSERT_TRUE(token.startsWith("lc-"));
    EXPECT_EQ(preferences_->getInt("shopId"), cloud_.demoShopId());
    EXPECT_EQ(preferences_->getInt("accountId"), 2001);
    EXPECT_EQ(preferences_->getString("apiDomain"), host);
    EXPECT_EQ(preferences_->getString("imageDomain"), host);
    EXPECT_EQ(preferences_->getString("wsAuthDomain"), host);
    EXPECT_EQ(preferences_->getString("apiDomainV2"), host);

    // The shop sign-in, stored user and permission sync go to the shop's host with the session
    // headers.
    cloud_.clearRequests();
    Json shop{{"shop_id", cloud_.demoShopId()}, {"account_id", 2001}};
    const LoginResponse answer = syncWait(useCase_->login(shop));
    EXPECT_EQ(answer.id, 2001);
    useCase_->saveUserLogin(answer, result.businessAreas, {});
    syncWait(useCase_->syncPermission());
    ASSERT_EQ(cloud_.requests().size(), 2u);
    for (const local_cloud::CloudRequest& later : cloud_.requests()) {
        EXPECT_EQ(later.header("Device-Id"), QByteArray("dev-42")) << later.path.toStdString();
        EXPECT_EQ(later.header("Device-Name"), QByteArray("May thu ngan 2"));
        EXPECT_EQ(later.header("OS-Version"), QByteArray("Linux 6"));
        EXPECT_EQ(later.header("Build-Version"), QByteArray("3.1.0"));
        EXPECT_EQ(later.header("App-Name"), QByteArray("Fnb"));
        EXPECT_EQ(later.header("Authorization"), ("Bearer " + token).toUtf8());
    }
    const Json shopBody = cloud_.requests()[0].json();
    EXPECT_EQ(shopBody["app_type"], 2);
    EXPECT_EQ(shopBody["langcode"], "vi");
    EXPECT_EQ(shopBody["device_name"], "Máy thu ngân 2");
    EXPECT_TRUE(shopBody["device_code"].is_null());
    EXPECT_EQ(cloud_.requests()[1].path, QStringLiteral("/api/account/roles"));

    ASSERT_TRUE(current_.has_value());
    EXPECT_EQ(current_->permissionKeys->size(), 5);
    const std::optional<User> stored = useCase_->getUser();
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->permissionKeys, current_->permissionKeys);
    EXPECT_EQ(stored->token, token);
    ASSERT_EQ(stored->roles.size(), 1u);
    EXPECT_EQ(stored->roles[0].rolePermissionId, 501);
    EXPECT_EQ(stored->roles[0].permissionMenu->size(), 5);
    EXPECT_TRUE(forcedLogouts_.isEmpty());

    // Neither the preferences, their backup nor the store's files hold the token in the clear,
    // signed in or signed out.
    const QByteArray tokenBytes = token.toUtf8();
    EXPECT_FALSE(allFileBytes().contains(tokenBytes));
    useCase_->forgetStoredToken();
    syncWait(preferences_->clear());
    store_.reset();
    EXPECT_FALSE(allFileBytes().contains(tokenBytes));
}

TEST_F(LoginUseCaseTest, AShortOrHostileAnswerChangesNothing) {
    const QString before = client_->systemDomain();
    struct Case {
        const char* name;
        const char* key;   // removed from the answer or its shop
        Json value;        // or set to this when not null
        bool inShop;
    };
    const Case cases[] = {
        {"no access token", "access_token", nullptr, false},
        {"no shop id", "shop_id", nullptr, true},
        {"no account id", "account_id", nullptr, true},
        {"no api domain", "api_domain", nullptr, true},
        {"no image domain", "image_domain", nullptr, true},
        {"api domain with a path", "api_domain", "evil.example/steal?x=", true},
        {"v2 domain with user info", "v2_api_domain", "user@evil.example", true},
    };
    for (const Case& c : cases) {
        Json data{{"id", 2001}, {"access_token", "lc-short"}, {"business_areas", 1}};
        Json shop{{"account_id", 2001}, {"shop_id", cloud_.demoShopId()}, {"main_shop_flg", 1},
                  {"api_domain", "127.0.0.1:1"}, {"v2_api_domain", "127.0.0.1:1"},
                  {"image_domain", "127.0.0.1:1"}, {"ws_auth_api_domain", "127.0.0.1:1"}};
        Json& target = c.inShop ? shop : data;
        if (c.value.is_null()) target.erase(c.key); else target[c.key] = c.value;
        data["account_shops"] = Json::array({shop});
        local_cloud::CloudFault fault;
        fault.data = data;
        cloud_.failNext(QStringLiteral("/api/system/login"), fault);
        EXPECT_THROW(syncWait(useCase_->userLogin(ownerRequest())), LoginError) << c.name;
        EXPECT_EQ(client_->systemDomain(), before) << c.name;
        for (const char* key : {"shopId", "accountId", "accessToken", "apiDomain", "imageDomain",
                                "wsAuthDomain", "apiDomainV2"}) {
            EXPECT_FALSE(preferences_->store().contains(QString::fromLatin1(key))) << c.name << key;
        }
    }

    // "account_shops" empty or absent: no shop, shop changed, nothing set.
    for (const Json& shops : {Json::array(), Json()}) {
        Json data{{"access_token", "lc-none"}, {"business_areas", 3}};
        if (!shops.is_null()) data["account_shops"] = shops;
        local_cloud::CloudFault fault;
        fault.data = data;
        cloud_.failNext(QStringLiteral("/api/system/login"), fault);
        const UserLoginResult result = syncWait(useCase_->userLogin(ownerRequest()));
        EXPECT_FALSE(result.shop.has_value());
        EXPECT_TRUE(result.shopChanged);
        EXPECT_EQ(result.businessAreas, 3);
        EXPECT_EQ(client_->systemDomain(), before);
        EXPECT_FALSE(preferences_->store().contains("accessToken"));
    }
}

TEST_F(LoginUseCaseTest, TheCashierSignsInWithTheShopCodeAndPin) {
    const Json pin{{"shop_code", "DEMO1001"}, {"pin_code", "246810"}, {"login_type", "1"},
                   {"device_code", nullptr}, {"device_info", Json::object()}};
    const UserLoginResult result = syncWait(useCase_->userLogin(pin));
    ASSERT_TRUE(result.shop.has_value());
    EXPECT_EQ(result.shop->accountId, 2002);
    const LoginResponse answer =
        syncWait(useCase_->login(Json{{"shop_id", cloud_.demoShopId()}, {"account_id", 2002}}));
    useCase_->saveUserLogin(answer, result.businessAreas, {});
    syncWait(useCase_->syncPermission());
    EXPECT_EQ(current_->permissionKeys, (QStringList{"ORDER_CREATE", "SHIFT_OPEN_CLOSE"}));

    Json wrong = pin;
    wrong["pin_code"] = "000000";
    EXPECT_ANY_THROW(syncWait(useCase_->userLogin(wrong)));
}

TEST_F(LoginUseCaseTest, UnusableAccountsAreRefusedAndNobodySignedInSyncsNothing) {
    // Nobody signed in: nothing is sent, stored or signed out.
    syncWait(useCase_->syncPermission());
    EXPECT_TRUE(cloud_.requests().empty());
    EXPECT_TRUE(forcedLogouts_.isEmpty());
    EXPECT_FALSE(useCase_->getUser().has_value());

    LoginResponse noId;
    noId.fullName = QStringLiteral("Nobody");
    try {
        useCase_->saveUserLogin(noId, std::nullopt, {});
        ADD_FAILURE() << "stored a user without account";
    } catch (const LoginError& error) {
        EXPECT_STREQ(error.what(), "Đã có lỗi xảy ra");
    }
    EXPECT_EQ(forcedLogouts_, QStringList{"saveUserLogin"});
    EXPECT_FALSE(current_.has_value());
    EXPECT_FALSE(useCase_->getUser().has_value());
}

TEST_F(LoginUseCaseTest, AUserWithRolesRoundTripsAndAReSaveKeepsItsRoles) {
    LoginResponse answer;
    answer.id = 2001;
    answer.token = QStringLiteral("shop-token-xyz");
    answer.shopId = 1001;
    answer.fullName = QStringLiteral("Chủ quán");
    answer.adenFlg = 1;
    QList<RolePermissionData> roles;
    for (std::int64_t shop : {1001, 1002, 1003}) {
        RolePermissionData role;
        role.shopId = shop;
        role.accountId = 2001;
        role.rolePermissionId = 500 + shop;
        role.permissionMenu = QList<QString>{QStringLiteral("K%1").arg(shop)};
        role.pushOptions = QString();
        roles << role;
    }
    answer.rolePermissionData = roles;
    const int64_t firstId = useCase_->saveUserLogin(answer, 4, {QStringLiteral("A")});
    std::optional<User> stored = useCase_->getUser();
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->id, firstId);
    EXPECT_EQ(stored->accountId, 2001);
    EXPECT_EQ(stored->businessAreas, 4);
    EXPECT_EQ(stored->loginTime, 1'700'000'000'000);
    EXPECT_EQ(stored->mainType, std::nullopt);  // the answer had none
    EXPECT_EQ(stored->adenFlag, 1);
    EXPECT_EQ(stored->token, QStringLiteral("shop-token-xyz"));
    EXPECT_FALSE(stored->pass.has_value());
    ASSERT_EQ(stored->roles.size(), 3u);
    EXPECT_EQ(stored->roles[2].rolePermissionId, 1503);
    EXPECT_EQ(stored->roles[0].pushOptions, QString());  // empty text stays empty, not absent
    EXPECT_FALSE(stored->roles[0].pushOptionsExtra.has_value());
    EXPECT_FALSE(stored->roles[0].roleName.has_value());

    // A re-save (as the permission sync does) keeps the roles without adding rows.
    stored->permissionKeys = QStringList{QStringLiteral("B")};
    useCase_->saveUser(*stored);
    const std::optional<User> again = useCase_->getUser();
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->permissionKeys, QStringList{QStringLiteral("B")});
    EXPECT_EQ(again->roles.size(), 3u);
    EXPECT_EQ(store_->box<RolePermission>().count(), 3);
    EXPECT_EQ(store_->box<User>().count(), 1);

    // The copy keeps every value but its id and roles; sign-out forgets only the token.
    const User copy = again->copyWith(std::nullopt, std::nullopt, std::nullopt);
    EXPECT_FALSE(copy.id.has_value());
    EXPECT_TRUE(copy.roles.empty());
    EXPECT_EQ(copy.fullName, again->fullName);
    useCase_->forgetStoredToken();
    EXPECT_FALSE(useCase_->getUser()->token.has_value());
    EXPECT_EQ(useCase_->getUser()->accountId, 2001);
}

TEST_F(LoginUseCaseTest, TheSignOutFlagWrittenElsewhereIsSeen) {
    EXPECT_FALSE(syncWait(useCase_->getRequireLogoutFlag()));
    // The background push handler writes the same file through its own store.
    PreferencesStore theirs(paths_.preferencesFile());
    theirs.load();
    theirs.setValue("requireLogoutFlag", Json(true));
    EXPECT_TRUE(syncWait(useCase_->getRequireLogoutFlag()));
}

TEST_F(LoginUseCaseTest, TheSessionCheckSendsTheTokenOnlyWithItsOwnRequest) {
    EXPECT_FALSE(syncWait(useCase_->checkLoginSessionEnded()));  // no login device
    EXPECT_TRUE(cloud_.requests().empty());
}

}  // namespace
