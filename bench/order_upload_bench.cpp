// Draining 1,000 saved orders of 10 lines through the upload driver against local_cloud, next to
// a bare loop that sends the same requests with the same client and does nothing with the
// answers. The gap is what the driver's bookkeeping costs: schedules in the store, the outcome
// handling and storing each server copy.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <QCoro/QCoroTask>

#include <memory>

#include "data/app_database.h"
#include "data/entities/order/order.h"
#include "data/order/order_local.h"
#include "data/order/order_repository.h"
#include "data/request_payload_extensions.h"
#include "data/store/store_model.h"
#include "domain/order_use_case.h"
#include "local_cloud/local_cloud.h"
#include "network/network_environment.h"
#include "network/network_settings.h"
#include "network/rest_api_client.h"
#include "resources/app_locale.h"
#include "resources/s.h"
#include "services/upload/order_sync_service.h"

namespace {

constexpr int kUploadBenchOrders = 1000;
constexpr int kUploadBenchLines = 10;

class UploadBenchEnvironment : public NetworkEnvironment {
public:
    QCoro::Task<void> sleep(std::chrono::milliseconds) override { co_return; }
    QCoro::Task<std::vector<ConnectionKind>> checkConnectivity() override {
        co_return std::vector<ConnectionKind>{ConnectionKind::ethernet};
    }
};

// A fresh peer, store and use case with 1,000 saved orders waiting for upload.
struct UploadBenchWorld {
    QTemporaryDir dir;
    local_cloud::LocalCloud cloud{local_cloud::LocalCloud::Options{}};
    std::unique_ptr<RestApiClient> client;
    std::shared_ptr<AppDatabase> database;
    std::shared_ptr<OrderRemoteImpl> remote;
    std::shared_ptr<OrderUseCase> orders;
    std::vector<Order> saved;

    UploadBenchWorld() {
        cloud.start();
        Json overrides = Json::object();
        const NetworkSettings defaults = NetworkSettings::defaults();
        for (auto it = defaults.values().begin(); it != defaults.values().end(); ++it) {
            if (it.key().rfind("api_host_", 0) == 0) overrides[it.key()] = cloud.baseUrl().toStdString();
        }
        client = std::make_unique<RestApiClient>(std::make_shared<UploadBenchEnvironment>(),
                                                 defaults.with(overrides));
        database = std::make_shared<AppDatabase>(
            store::Store::open(dir.path() + "/db", store::getStoreModel()), [] { return true; });
        remote = std::make_shared<OrderRemoteImpl>([this]() -> RestApiClient& { return *client; });
        auto local = std::make_shared<OrderLocalImpl>(database, [] { return nullptr; });
        orders = std::make_shared<OrderUseCase>(std::make_shared<OrderRepositoryImpl>(remote, local));
        OrderUseCase::UploadHooks& hooks = orders->uploadHooks();
        hooks.deviceCode = [] { return QStringLiteral("quay01"); };
        hooks.shopId = [] { return std::optional<std::int64_t>(1001); };
        hooks.deviceId = []() -> QCoro::Task<QString> { co_return QStringLiteral("pc-7"); };
        for (int n = 0; n < kUploadBenchOrders; ++n) {
            const QString id = QStringLiteral("O%1").arg(n, 5, 10, QLatin1Char('0'));
            Order order(id, 1001);
            order.code = QStringLiteral("HD%1").arg(n);
            order.status = 1;
            order.versionCode = 1;
            order.synFlag = 1;
            order.orderDate = QStringLiteral("2024-05-20 08:00:00");
            std::vector<OrderItem> lines;
            for (int i = 0; i < kUploadBenchLines; ++i) {
                OrderItem line(id + QStringLiteral("-%1").arg(i), id, 1001, 100 + i, 100 + i,
                               QStringLiteral("Món %1").arg(i));
                line.number = 1 + i % 3;
                line.price = line.productPrice = 25000;
                lines.push_back(std::move(line));
            }
            order.orderItems.set(std::move(lines));
            saved.push_back(order);
        }
        orders->saveOrders(saved);
    }
};

void uploadBenchSetUp() {
    S::load(AppLocale{"vi", std::nullopt});
    RequestPayloadExtensions::setSources([] { return std::optional<int64_t>(1001); },
                                         [] { return std::optional<QString>(QStringLiteral("vi")); });
}

void BM_DrainThroughDriver(benchmark::State& state) {
    uploadBenchSetUp();
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<UploadBenchWorld>();
        OrderSyncService::Options options;
        options.passPause = std::chrono::milliseconds(0);
        options.isCashier = [] { return true; };
        options.report = [](const QString&, const QString&, const Json&) {};
        OrderSyncService driver(world->orders, world->database, options);
        for (const Order& order : world->saved) driver.scheduleSync(order.localId);
        QEventLoop loop;
        QObject::connect(&driver, &OrderSyncService::idle, &loop, &QEventLoop::quit);
        state.ResumeTiming();

        driver.initialize();
        if (driver.isProcessing()) loop.exec();

        state.PauseTiming();
        const bool allUploaded = world->orders->loadOrderBySynFlag({2}).size() == std::size_t(kUploadBenchOrders);
        const bool peerHoldsAll = local_cloud::storedOrders(world->cloud).size() == std::size_t(kUploadBenchOrders) &&
                                  local_cloud::acceptedOrderCount(world->cloud) == kUploadBenchOrders;
        if (!allUploaded || !peerHoldsAll) state.SkipWithError("not every order reached the peer once");
        driver.dispose();
        world.reset();
        state.ResumeTiming();
    }
    state.counters["orders_per_s"] =
        benchmark::Counter(double(kUploadBenchOrders) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DrainThroughDriver)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_BareLoopOfTheSameRequests(benchmark::State& state) {
    uploadBenchSetUp();
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<UploadBenchWorld>();
        state.ResumeTiming();

        QCoro::waitFor([](UploadBenchWorld& w) -> QCoro::Task<void> {
            for (const Order& order : w.saved) {
                Json request = co_await w.orders->generaParam(order);
                co_await w.remote->syncOrder(std::move(request));
            }
        }(*world));

        state.PauseTiming();
        if (local_cloud::storedOrders(world->cloud).size() != std::size_t(kUploadBenchOrders)) {
            state.SkipWithError("the peer does not hold every order");
        }
        world.reset();
        state.ResumeTiming();
    }
    state.counters["orders_per_s"] =
        benchmark::Counter(double(kUploadBenchOrders) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BareLoopOfTheSameRequests)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
