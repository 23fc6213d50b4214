#pragma once

// A signed-in till over a real store, preferences file, secret key, HTTP client and local_cloud
// over HTTPS: what the staff syncs and the offline sign-in run against.
#include "common/secret_store.h"
#include "data/app_database.h"
#include "data/app_preferences.h"
#include "data/data_paths.h"
#include "data/entities/shop/shop_branch.h"
#include "data/entities/staff/staff.h"
#include "data/entities/user/user.h"
#include "data/login/login_local.h"
#include "data/login/login_remote.h"
#include "data/login/login_repository.h"
#include "data/preferences_store.h"
#include "data/request_payload_extensions.h"
#include "data/service_module.h"
#include "data/staff/staff_collaborator_partner_repository.h"
#include "data/staff/staff_repository.h"
#include "data/store/store_model.h"
#include "domain/login_use_case.h"
#include "domain/offline_sign_in.h"
#include "domain/sign_in_network_environment.h"
#include "domain/staff_collaborator_partner_use_case.h"
#include "domain/staff_use_case.h"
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

#include <gtest/gtest.h>

#include <map>

class StaffTestEnvironment : public SignInNetworkEnvironment {
public:
    StaffTestEnvironment()
        : SignInNetworkEnvironment(
              [this] { return std::shared_ptr<LoginUseCase>(login, [](LoginUseCase*) {}); }) {}

    QCoro::Task<void> sleep(std::chrono::milliseconds) override { co_return; }
    QCoro::Task<std::vector<ConnectionKind>> checkConnectivity() override {
        co_return std::vector<ConnectionKind>{ConnectionKind::ethernet};
    }
    DeviceIdentity deviceIdentity() const override {
        return {QStringLiteral("dev-26"), QStringLiteral("Quầy 1"), QStringLiteral("Linux 6"),
                QStringLiteral("3.1.0")};
    }
    std::optional<QString> languageCode() const override { return QStringLiteral("vi"); }
    void startLogout() override { ++logouts; }

    // The record from the preferences, replayed through the application's sign-in environment.
    std::optional<QString> preferenceString(const QString& key) const override {
        return preferences ? preferences->getString(key) : std::nullopt;
    }
    std::optional<LoginLocalDto> loginLocalData() const override {
        if (!preferences || preferences->getBool("isLoginLocal") != true) return std::nullopt;
        const std::optional<QString> text = preferences->getString("loginLocalData");
        if (!text) return std::nullopt;
        const Json stored = Json::parse(text->toStdString(), nullptr, false);
        if (!stored.is_object()) return LoginLocalDto{};
        return LoginLocalDto{stored.value("user", Json::object()), stored.value("shop", Json::object())};
    }
    QCoro::Task<void> clearLoginLocalData() override {
        if (preferences) co_await preferences->clearLoginLocalData();
    }
    QCoro::Task<bool> userLogin(Json user) override {
        ++replays;
        co_return co_await SignInNetworkEnvironment::userLogin(std::move(user));
    }
    QCoro::Task<bool> shopLogin(Json shop) override {
        ++replays;
        co_return co_await SignInNetworkEnvironment::shopLogin(std::move(shop));
    }

    int logouts = 0;
    int replays = 0;
    LoginUseCase* login = nullptr;
    std::shared_ptr<AppPreferences> preferences;
};

inline const local_cloud::ServerCertificate& staffCertificate() {
    static const auto certificate = local_cloud::ServerCertificate::generate();
    return certificate;
}

class StaffTillTest : public ::testing::Test {
protected:
    StaffTillTest() : cloud_(cloudOptions()) {}

    static local_cloud::LocalCloud::Options cloudOptions() {
        local_cloud::LocalCloud::Options options;
        options.certificate = &staffCertificate();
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
        // A sign-in retried after a server error goes to the service's backup host: here a
        // loopback port nobody listens on, so no test traffic ever leaves the machine.
        overrides["api_backup_system"] = "https://127.0.0.1:1";
        overrides["api_backup_shop"] = "https://127.0.0.1:1";
        // Wide enough for any loaded machine, short against the scripted 60-second silence.
        overrides["http_receive_timeout_ms"] = 8000;
        NetworkSettings settings = defaults.with(overrides);
        settings.extraCaCertificates << staffCertificate().caCertificatePem;
        client_ = std::make_unique<RestApiClient>(environment_, settings);
        auto client = [this]() -> RestApiClient& { return *client_; };

        store_ = store::Store::open(dir_.path() + "/db", store::getStoreModel());
        auto database = std::make_shared<AppDatabase>(store_);
        staffLocal_ = std::make_shared<StaffLocalImpl>(database, secrets_);
        staff_ = std::make_unique<StaffUseCase>(
            std::make_shared<StaffRepositoryImpl>(std::make_shared<StaffRemoteImpl>(client), staffLocal_),
            [this](SyncDataType type) { announced_.push_back(type); });
        partners_ = std::make_unique<StaffCollaboratorPartnerUseCase>(
            std::make_shared<StaffCollaboratorPartnerRepositoryImpl>(
                std::make_shared<StaffCollaboratorPartnerRemoteImpl>(client),
                std::make_shared<StaffCollaboratorPartnerLocalImpl>(database)),
            [this] { return preferences_->getInt("shopId"); });

        auto loginLocal = std::make_shared<LoginLocalImpl>(database, secrets_);
        LoginUseCase::Hooks hooks;
        hooks.client = client;
        hooks.preferences = preferences_;
        hooks.forceLogout = [](const QString&) {};
        hooks.currentUser = [this] { return current_; };
        hooks.publishUser = [this](const User& user) { current_ = user; };
        hooks.nowMs = [this] { return nowMs_; };
        login_ = std::make_unique<LoginUseCase>(
            std::make_shared<LoginRepositoryImpl>(std::make_shared<LoginRemoteImpl>(client), loginLocal),
            std::move(hooks));

        OfflineSignIn::Hooks offline;
        offline.staffById = [this](std::int64_t id) { return staffLocal_->loadStaffById(id); };
        offline.branchByShopId = [this](std::int64_t shopId) -> std::optional<ShopBranch> {
            const auto it = branches_.find(shopId);
            return it == branches_.end() ? std::nullopt : std::optional<ShopBranch>(it->second);
        };
        offline.storedUser = [this] { return login_->getUser(); };
        offline.preferences = preferences_;
        offline.client = client;
        offline.nowMs = [this] { return nowMs_; };
        offline_ = std::make_shared<OfflineSignIn>(std::move(offline));
        login_->setOfflineSignIn(offline_);
        environment_->login = login_.get();
        environment_->preferences = preferences_;
        // The general body of every request: the stored shop and the application's language.
        RequestPayloadExtensions::setSources([this] { return preferences_->getInt("shopId"); },
                                             [] { return std::optional<QString>(QStringLiteral("vi")); });
    }

    void TearDown() override { RequestPayloadExtensions::setSources({}, {}); }

    // The owner signs in online: the session headers every staff call needs.
    void signInOwner() {
        const UserLoginResult result = syncWait(login_->userLogin(
            Json{{"user", "owner@demo.zentil.local"}, {"pass", "DemoOwner#2026"}}));
        ASSERT_TRUE(result.shop.has_value());
        const LoginResponse answer =
            syncWait(login_->login(Json{{"shop_id", cloud_.demoShopId()}, {"account_id", 2001}}));
        login_->saveUserLogin(answer, result.businessAreas, {QStringLiteral("ORDER_CREATE")});
    }

    // The branch record a device keeps of the shop it last signed in to, naming that session's
    // account.
    void keepBranch(std::int64_t shopId, std::int64_t accountId) {
        ShopBranch branch;
        branch.id = 500 + shopId;
        branch.shopId = shopId;
        branch.accountId = accountId;
        branch.shopName = QStringLiteral("Zentil Demo Café");
        branch.token = QStringLiteral("branch-token");
        branch.mainshopFlg = 1;
        branches_[shopId] = branch;
    }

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
    std::shared_ptr<StaffTestEnvironment> environment_ = std::make_shared<StaffTestEnvironment>();
    std::unique_ptr<RestApiClient> client_;
    std::shared_ptr<store::Store> store_;
    std::shared_ptr<StaffLocalImpl> staffLocal_;
    std::unique_ptr<StaffUseCase> staff_;
    std::unique_ptr<StaffCollaboratorPartnerUseCase> partners_;
    std::unique_ptr<LoginUseCase> login_;
    std::shared_ptr<OfflineSignIn> offline_;
    std::map<std::int64_t, ShopBranch> branches_;
    std::vector<SyncDataType> announced_;
    std::optional<User> current_;
    std::int64_t nowMs_ = 1'800'000'000'000;
};
