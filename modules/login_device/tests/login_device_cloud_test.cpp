#include <gtest/gtest.h>

#include <QCoro/QCoroTask>
#include <QTemporaryDir>

#include "common/secret_store.h"
#include "data/app_database.h"
#include "data/app_preferences.h"
#include "data/data_paths.h"
#include "data/entities/device/device.h"
#include "data/entities/device/device_log.h"
#include "data/login/login_device_param.h"
#include "data/login/login_local.h"
#include "data/login/login_remote.h"
#include "data/login/login_repository.h"
#include "data/service_module.h"
#include "data/store/box.h"
#include "data/store/store.h"
#include "data/store/store_model.h"
#include "domain/login_use_case.h"
#include "local_cloud/local_cloud.h"
#include "login_device/login_device_page.h"
#include "login_device/login_history_cubit.h"
#include "login_device/login_history_page.h"
#include "login_device_page_fixture.h"
#include "network/network_environment.h"
#include "network/rest_api_client.h"

namespace {

class LoginDeviceCloudEnvironment : public NetworkEnvironment {
public:
    QCoro::Task<void> sleep(std::chrono::milliseconds) override { co_return; }
    QCoro::Task<std::vector<ConnectionKind>> checkConnectivity() override {
        co_return std::vector<ConnectionKind>{ConnectionKind::ethernet};
    }
    DeviceIdentity deviceIdentity() const override {
        return {QStringLiteral("pc-9"), QStringLiteral("Quầy"), QStringLiteral("Linux 6"),
                QStringLiteral("3.1.0")};
    }
};

// The device sign-in page and the history page over the real sign-in use case, store,
// preferences and local_cloud.
class LoginDeviceCloudTest : public LoginDevicePageTest {
protected:
    LoginDeviceCloudTest() : cloud_(local_cloud::LocalCloud::Options{}) {}

    void SetUp() override {
        LoginDevicePageTest::SetUp();
        ASSERT_TRUE(dir_.isValid());
        ASSERT_TRUE(cloud_.start());
        const DataPaths paths{dir_.path() + "/Documents", dir_.path() + "/support"};
        QDir().mkpath(paths.appSupportDir);
        auto secrets = std::make_shared<SecretStore>(paths.secretKeyFile());
        auto preferences = std::make_shared<AppPreferences>(
            QCoro::waitFor(ServiceModule(paths).getPrefs()), secrets, [] { return false; });
        Json overrides = Json::object();
        const NetworkSettings defaults = NetworkSettings::defaults();
        for (auto it = defaults.values().begin(); it != defaults.values().end(); ++it) {
            if (it.key().rfind("api_host_", 0) == 0 || it.key().rfind("api_backup_", 0) == 0) {
                overrides[it.key()] = cloud_.baseUrl().toStdString();
            }
        }
        client_ = std::make_unique<RestApiClient>(network_, defaults.with(overrides));
        store_ = store::Store::open(dir_.path() + "/db", store::getStoreModel());
        auto local = std::make_shared<LoginLocalImpl>(std::make_shared<AppDatabase>(store_), secrets);
        auto remote = std::make_shared<LoginRemoteImpl>([this]() -> RestApiClient& { return *client_; });
        LoginUseCase::Hooks hooks;
        hooks.client = [this]() -> RestApiClient& { return *client_; };
        hooks.preferences = preferences;
        hooks.pushToken = []() -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; };
        hooks.showLoading = [] {};
        hooks.closeLoading = [] {};
        useCase_ = std::make_shared<LoginUseCase>(
            std::make_shared<LoginRepositoryImpl>(remote, local), std::move(hooks));
    }

    LoginDeviceBloc::Environment signInEnvironment() {
        LoginDeviceBloc::Environment e;
        auto useCase = useCase_;
        e.deviceLogin = [useCase](QString code) {
            return useCase->deviceLogin(LoginDeviceParam(std::move(code)));
        };
        e.showLoading = [](QWidget*) {};
        e.closeLoading = [] {};
        e.toastError = [this](const QString& m) { toasts_ << m; };
        e.reportError = [this](std::exception_ptr) { toasts_ << QStringLiteral("error"); };
        e.openLogin = [this](QWidget*) { ++loginPages_; };
        return e;
    }

    int signInRequests() const {
        int n = 0;
        for (const auto& r : cloud_.requests()) n += r.path == QStringLiteral("/api/system/login");
        return n;
    }

    QTemporaryDir dir_;
    local_cloud::LocalCloud cloud_;
    std::shared_ptr<LoginDeviceCloudEnvironment> network_ = std::make_shared<LoginDeviceCloudEnvironment>();
    std::unique_ptr<RestApiClient> client_;
    std::shared_ptr<store::Store> store_;
    std::shared_ptr<LoginUseCase> useCase_;
    QStringList toasts_;
    int loginPages_ = 0;
};

TEST_F(LoginDeviceCloudTest, ADoublePressSignsInOnceAndTheHistoryListsTheCode) {
    auto* page = new LoginDevicePage(std::nullopt, signInEnvironment());
    nav()->openPage(page, {QStringLiteral("/login_device"), {}});
    page->bloc()->controller().setText(QStringLiteral("quay01"));
    page->pressLogin();
    page->pressLogin();
    ASSERT_TRUE(spinUntil([&] { return loginPages_ == 1; })) << toasts_.join(", ").toStdString();
    spin();
    EXPECT_EQ(signInRequests(), 1);
    EXPECT_EQ(loginPages_, 1);
    ASSERT_TRUE(useCase_->getLoginDevice());
    EXPECT_EQ(useCase_->getLoginDevice()->deviceCode, QStringLiteral("quay01"));

    // An unknown code: the server's refusal is reported, nothing changes.
    page->bloc()->controller().setText(QStringLiteral("nosuch"));
    page->pressLogin();
    ASSERT_TRUE(spinUntil([&] { return toasts_.size() == 1; }));
    EXPECT_EQ(useCase_->getLoginDevice()->deviceCode, QStringLiteral("quay01"));

    auto useCase = useCase_;
    auto* cubit = new LoginHistoryCubit([useCase] { return useCase->getLoginDeviceHistory(); });
    auto* history = new LoginHistoryPage(cubit);
    Route* route = nav()->openPage(history, {QStringLiteral("/login_history"), {}});
    ASSERT_TRUE(spinUntil([&] { return !cubit->state().isLoading; }));
    ASSERT_EQ(history->rowCount(), 1);
    EXPECT_EQ(cubit->state().deviceHistory.front().deviceCode, QStringLiteral("quay01"));
    EXPECT_EQ(cubit->state().deviceHistory.front().deviceName, QStringLiteral("Quầy thu ngân 1"));
    screenshot("login_history");
    auto chosen = route->result();
    history->choose(0);
    EXPECT_EQ(QCoro::waitFor(std::move(chosen)).toString(), QStringLiteral("quay01"));
}

TEST_F(LoginDeviceCloudTest, AFailedHistoryLoadEndsWithAnEmptyList) {
    LoginHistoryCubit cubit([]() -> QCoro::Task<QList<DeviceLog>> {
        throw std::runtime_error("offline");
        co_return {};
    });
    QCoro::waitFor(cubit.getLoginHistory());
    EXPECT_FALSE(cubit.state().isLoading);
    EXPECT_TRUE(cubit.state().deviceHistory.isEmpty());
}

}  // namespace
