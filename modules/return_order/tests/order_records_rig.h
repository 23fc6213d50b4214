#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>

#include <functional>
#include <memory>

#include "common/bloc/bloc.h"
#include "common/di/service_locator.h"
#include "common/session/user_manager.h"
#include "data/app_database.h"
#include "data/entities/order/order.h"
#include "data/entities/order/order_status.h"
#include "data/entities/user/user.h"
#include "data/order/order_local.h"
#include "data/order/order_repository.h"
#include "data/request_payload_extensions.h"
#include "data/store/store.h"
#include "data/store/store_model.h"
#include "domain/order_use_case.h"
#include "local_cloud/local_cloud.h"
#include "fake_network_environment.h"
#include "network/rest_api_client.h"
#include "resources/s.h"
#include "services/order_processing_queue.h"
#include "sync_wait.h"
#include "widget_test_support.h"

// The real order use case over a store and local_cloud, the processing queue the saves go
// through, both in the container, and a cashier signed in with the given permissions.
class OrderRecordsRig {
public:
    OrderRecordsRig() : cloud(local_cloud::LocalCloud::Options{}) {}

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
        database = std::make_shared<AppDatabase>(
            store::Store::open(dir.path() + "/db", store::getStoreModel()), [] { return true; });
        auto api = [this]() -> RestApiClient& { return *client; };
        auto repository = std::make_shared<OrderRepositoryImpl>(
            std::make_shared<OrderRemoteImpl>(api), std::make_shared<OrderLocalImpl>(database));
        OrderUseCase::Hooks hooks;
        hooks.reportError = [](const QString&, const QString&, const Json&) {};
        hooks.pushOrderStatusSync = [] {};
        hooks.shiftLocalId = [] { return std::optional<std::int64_t>(); };
        orders = std::make_shared<OrderUseCase>(repository, std::move(hooks));
        OrderUseCase::UploadHooks& upload = orders->uploadHooks();
        const std::int64_t shop = shopId;
        upload.deviceCode = [] { return QStringLiteral("quay01"); };
        upload.shopId = [shop] { return std::optional<std::int64_t>(shop); };
        upload.deviceId = []() -> QCoro::Task<QString> { co_return QStringLiteral("pc-70"); };
        OrderStatus completed;
        completed.statusId = 14;
        completed.name = QStringLiteral("Hoàn thành");
        completed.defaultCompleteFlg = 1;
        OrderStatus fresh;
        fresh.statusId = 16;
        fresh.name = QStringLiteral("Đơn mới");
        fresh.newOrderDefaultFlg = 1;
        orders->saveAllOrderStatus({completed, fresh});
        OrderProcessingService::Environment queueEnv;
        queueEnv.database = database;
        queueEnv.orders = orders;
        queueEnv.isCashier = [] { return true; };
        queueEnv.scheduleSync = [](const QString&, int) {};
        queue = std::make_shared<OrderProcessingService>(std::move(queueEnv));
        ServiceLocator& locator = ServiceLocator::instance();
        locator.unregister<OrderUseCase>();
        locator.unregister<OrderProcessingService>();
        locator.registerSingleton<OrderUseCase>(orders);
        locator.registerSingleton<OrderProcessingService>(queue);
        RequestPayloadExtensions::setSources(
            [shop] { return std::optional<int64_t>(shop); },
            [] { return std::optional<QString>(QStringLiteral("vi")); });
        signIn({});
        return true;
    }

    ~OrderRecordsRig() {
        RequestPayloadExtensions::setSources({}, {});
        ServiceLocator::instance().unregister<OrderUseCase>();
        ServiceLocator::instance().unregister<OrderProcessingService>();
        UserManager::instance().clear();
    }

    static void signIn(std::optional<QStringList> permissions) {
        User user = User::empty();
        user.accountId = 2002;
        user.fullName = QStringLiteral("Thu ngân");
        user.shopName = QStringLiteral("Quán Demo");
        user.permissionKeys = std::move(permissions);
        UserManager::instance().setUser(std::make_shared<const SignedInUser>(user));
    }

    // The server's copies, by the key it keeps them under.
    Json stored() { return local_cloud::storedOrders(cloud); }

    QTemporaryDir dir;
    local_cloud::LocalCloud cloud;
    std::int64_t shopId = 0;
    // Sleeping returns at once: retries cost no real time.
    std::shared_ptr<FakeNetworkEnvironment> network = std::make_shared<FakeNetworkEnvironment>();
    std::unique_ptr<RestApiClient> client;
    std::shared_ptr<AppDatabase> database;
    std::shared_ptr<OrderUseCase> orders;
    std::shared_ptr<OrderProcessingService> queue;
};

// Runs the event loop until `done` holds, within the page tests' margin.
inline bool orderRecordsPumpUntil(const std::function<bool()>& done) {
    return widget_test::spinUntil(done);
}

// Delivers the queued events and waits until the state machine handles none.
inline bool orderRecordsSettle(const BlocBase& bloc) {
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (!orderRecordsPumpUntil([&] { return !bloc.isProcessing(); })) return false;
    }
    return true;
}
