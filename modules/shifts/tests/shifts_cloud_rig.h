#pragma once

#include "common/di/service_locator.h"
#include "common/secret_store.h"
#include "common/session/session_preferences.h"
#include "common/session/user_manager.h"
#include "common/shift/shift_manager.h"
#include "data/app_database.h"
#include "data/app_preferences.h"
#include "data/data_paths.h"
#include "data/entities/user/user.h"
#include "data/request_payload_extensions.h"
#include "data/service_module.h"
#include "data/shift/shift_repository.h"
#include "data/store/store.h"
#include "data/store/store_model.h"
#include "domain/shift_use_case.h"
#include "local_cloud/local_cloud.h"
#include "network/network_environment.h"
#include "network/rest_api_client.h"
#include "sync_wait.h"
#include "common/bloc/bloc.h"
#include "shifts/shift_ui.h"
#include "resources/s.h"

#include <QDir>
#include <QTemporaryDir>

#include <memory>

// Sleeping moves the monotonic clock: retries cost no real time.
class ShiftsRigNetwork : public NetworkEnvironment {
public:
    qint64 monotonicMs() const override { return virtualMs_; }
    QCoro::Task<void> sleep(std::chrono::milliseconds delay) override {
        virtualMs_ += delay.count();
        co_return;
    }
    QCoro::Task<std::vector<ConnectionKind>> checkConnectivity() override {
        co_return std::vector<ConnectionKind>{ConnectionKind::ethernet};
    }

private:
    qint64 virtualMs_ = 1'000'000;
};

// The real ShiftUseCase over a store, a preferences file, the HTTP client and local_cloud, with
// the demo shop current, ShiftManager storing to the preferences and a cashier signed in.
class ShiftsCloudRig {
public:
    ShiftsCloudRig() : cloud(local_cloud::LocalCloud::Options{}) {}

    bool start() {
        S::load(AppLocale{QStringLiteral("vi"), std::nullopt});
        if (!dir.isValid() || !cloud.start()) return false;
        shopId = cloud.demoShopId();
        Json overrides = Json::object();
        const NetworkSettings defaults = NetworkSettings::defaults();
        for (auto it = defaults.values().begin(); it != defaults.values().end(); ++it) {
            if (it.key().rfind("api_host_", 0) == 0) overrides[it.key()] = cloud.baseUrl().toStdString();
        }
        client = std::make_unique<RestApiClient>(network, defaults.with(overrides));
        const DataPaths paths{dir.path() + "/Documents", dir.path() + "/support"};
        QDir().mkpath(paths.appSupportDir);
        auto secrets = std::make_shared<SecretStore>(paths.secretKeyFile());
        preferences = std::make_shared<AppPreferences>(
            QCoro::waitFor(ServiceModule(paths).getPrefs()), secrets, [] { return false; });
        ServiceLocator::instance().unregister<SessionPreferences>();
        ServiceLocator::instance().registerSingleton<SessionPreferences>(preferences);
        store = store::Store::open(dir.path() + "/db", store::getStoreModel());
        auto api = [this]() -> RestApiClient& { return *client; };
        shifts = std::make_shared<ShiftUseCase>(std::make_shared<ShiftRepositoryImpl>(
            std::make_shared<ShiftRemoteImpl>(api),
            std::make_shared<ShiftLocalImpl>(std::make_shared<AppDatabase>(store))));
        const int64_t shop = shopId;
        RequestPayloadExtensions::setSources(
            [shop] { return std::optional<int64_t>(shop); },
            [] { return std::optional<QString>(QStringLiteral("vi")); });
        ShiftManager::instance().resetForTests();
        signIn({});
        return true;
    }

    ~ShiftsCloudRig() {
        RequestPayloadExtensions::setSources({}, {});
        ServiceLocator::instance().unregister<SessionPreferences>();
        UserManager::instance().clear();
        ShiftManager::instance().resetForTests();
    }

    static void signIn(std::optional<QStringList> permissions) {
        User user = User::empty();
        user.accountId = 2002;
        user.fullName = QStringLiteral("Thu ngân");
        user.permissionKeys = std::move(permissions);
        UserManager::instance().setUser(std::make_shared<const SignedInUser>(user));
    }

    std::vector<local_cloud::CloudRequest> openCloseRequests(int actionFlag) const {
        std::vector<local_cloud::CloudRequest> out;
        for (const auto& request : cloud.requestsTo(QStringLiteral("/api/openCloseShiftLocal"))) {
            if (request.json().value("actionflg", Json()) == actionFlag) out.push_back(request);
        }
        return out;
    }

    QTemporaryDir dir;
    local_cloud::LocalCloud cloud;
    std::int64_t shopId = 0;
    std::shared_ptr<ShiftsRigNetwork> network = std::make_shared<ShiftsRigNetwork>();
    std::unique_ptr<RestApiClient> client;
    std::shared_ptr<AppPreferences> preferences;
    std::shared_ptr<store::Store> store;
    std::shared_ptr<ShiftUseCase> shifts;
};

// Records what the state machines show instead of drawing it.
struct ShiftsUiLog {
    QStringList successes;
    QStringList errors;
    int loadingShown = 0;
    int loadingClosed = 0;
    int reported = 0;
};

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>

#include <functional>

// Runs the event loop until `done` holds; the margin is wide so a loaded machine passes.
inline bool shiftsPumpUntil(const std::function<bool()>& done, int marginMs = 30000) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > marginMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// Delivers the queued events and waits until the state machine handles none.
inline bool shiftsSettle(const BlocBase& bloc) {
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (!shiftsPumpUntil([&] { return !bloc.isProcessing(); })) return false;
    }
    return true;
}

inline ShiftUi shiftsLoggingUi(ShiftsUiLog& log) {
    ShiftUi ui;
    ui.toastSuccess = [&log](const QString& text) { log.successes << text; };
    ui.toastError = [&log](const QString& text) { log.errors << text; };
    ui.showLoading = [&log] { ++log.loadingShown; };
    ui.closeLoading = [&log] { ++log.loadingClosed; };
    ui.reportError = [&log](std::exception_ptr) { ++log.reported; };
    return ui;
}
