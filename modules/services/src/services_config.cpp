#include "services/services_config.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QLockFile>

#include <chrono>
#include <memory>

#include "common/di/service_locator.h"
#include "common/session/common_func.h"
#include "common/session/session_ui.h"
#include "common/services/log_utils.h"
#include "common/session/session_preferences.h"
#include "common/session/sign_out_participants.h"
#include "data/app_database.h"
#include "data/app_preferences.h"
#include "domain/order_use_case.h"
#include "services/background_services.h"
#include "services/clock/server_clock_service.h"
#include "services/order_processing_queue.h"
#include "services/save_order_helper.h"
#include "services/system/system_service.h"
#include "services/tables/table_lock_service.h"
#include "services/upload/order_sync_service.h"

namespace {

// What sign-out stops: the queue after its running job, the upload loop and its audit, the
// clock check's retries.
class ServicesBackgroundControl : public BackgroundServiceControl {
public:
    void stopSystemService() override {
        ServerClockService::instance().pauseRetry();
        SystemService::instance().stop();
    }
    void stopOrderProcessing() override {
        if (auto queue = ServiceLocator::instance().getOrNull<OrderProcessingService>()) queue->stop();
    }
    void disposeOrderSync() override {
        if (auto upload = ServiceLocator::instance().getOrNull<OrderSyncService>()) upload->dispose();
    }
};

std::unique_ptr<QLockFile>& servicesFolderLock() {
    static std::unique_ptr<QLockFile> lock;
    return lock;
}

}  // namespace

bool ServicesConfig::init(const QString& dataFolder) {
    auto& lock = servicesFolderLock();
    if (!lock) {
        QDir().mkpath(dataFolder);
        auto candidate = std::make_unique<QLockFile>(dataFolder + QStringLiteral("/order_services.lock"));
        // Only a dead owner makes a lock stale: a long run keeps its lock however old it is.
        candidate->setStaleLockTime(std::chrono::milliseconds(0));
        if (!candidate->tryLock(0)) {
            LogUtils::error(QStringLiteral("Another program runs the order queues of ") + dataFolder,
                            {}, LogOptions{std::nullopt, false, false});
            return false;
        }
        lock = std::move(candidate);
    }
    ServiceLocator& locator = ServiceLocator::instance();
    locator.registerLazySingletonIfNot<BackgroundServiceControl>(
        []() -> std::shared_ptr<BackgroundServiceControl> {
            return std::make_shared<ServicesBackgroundControl>();
        });
    locator.registerLazySingletonIfNot<TableLockService>([]() -> std::shared_ptr<TableLockService> {
        return std::make_shared<TableLockService>(
            ServiceLocator::instance().getOrNull<SessionPreferences>());
    });
    locator.registerLazySingletonIfNot<OrderProcessingService>(
        []() -> std::shared_ptr<OrderProcessingService> {
            OrderProcessingService::Environment env;
            env.database = ServiceLocator::instance().get<AppDatabase>();
            env.orders = ServiceLocator::instance().get<OrderUseCase>();
            env.scheduleSync = [](const QString& localId, int delaySeconds) {
                if (auto upload = ServiceLocator::instance().getOrNull<OrderSyncService>()) {
                    upload->scheduleSync(localId, std::chrono::seconds(delaySeconds));
                }
            };
            return std::make_shared<OrderProcessingService>(std::move(env));
        });
    // Screens outside the order screens (the print-failures page's reprint, the online-order
    // confirmation) save through the same queue road as the order screens.
    locator.registerLazySingletonIfNot<SaveOrderHelper>([]() -> std::shared_ptr<SaveOrderHelper> {
        SaveOrderHelper::Environment env;
        env.queue = ServiceLocator::instance().get<OrderProcessingService>().get();
        env.isCashier = [] { return CommonFunc::isCashier(); };
        // The loading layer is the shell's; without a shell (tests, background) none shows.
        env.showLoading = [] {
            if (auto ui = SessionUi::current()) ui->showLoading(ui->currentContext());
        };
        env.closeLoading = [] {
            if (auto ui = SessionUi::current()) ui->closeLoading();
        };
        SaveOrderHelper::bindContainerServices(env);
        return std::make_shared<SaveOrderHelper>(std::move(env));
    });
    locator.registerLazySingletonIfNot<OrderSyncService>([]() -> std::shared_ptr<OrderSyncService> {
        OrderSyncService::Options options;
        options.preferences = ServiceLocator::instance().getOrNull<AppPreferences>();
        options.handOver = [](Order copy) {
            if (auto queue = ServiceLocator::instance().getOrNull<OrderProcessingService>()) {
                runGuarded(
                    [](std::shared_ptr<OrderProcessingService> q, Order o) -> QCoro::Task<void> {
                        co_await q->addOrder(std::move(o), OrderProcessingPriority::saveSyncResult,
                                             OrderSource::server);
                    }(queue, std::move(copy)),
                    "OrderSyncService.handOver");
            }
        };
        auto upload = std::make_shared<OrderSyncService>(
            ServiceLocator::instance().get<OrderUseCase>(),
            ServiceLocator::instance().get<AppDatabase>(), std::move(options));
        // The cashier must know when sales stop reaching the server: an error toast for a
        // stopped upload and for each order that gave up; the home bar counts what waits.
        QObject::connect(upload.get(), &OrderSyncService::uploadStateChanged, upload.get(),
                         [](bool stopped, const QString& failedOrderId) {
                             if (!failedOrderId.isEmpty()) {
                                 LogUtils::error(QStringLiteral("Đơn hàng %1 không đồng bộ được lên máy chủ")
                                                     .arg(failedOrderId),
                                                 {}, LogOptions{std::nullopt, false, true});
                             } else if (stopped) {
                                 LogUtils::error(QStringLiteral("Đồng bộ đơn hàng đã dừng"), {},
                                                 LogOptions{std::nullopt, false, true});
                             }
                         });
        return upload;
    });
    BackgroundServices::registerServices();
    return true;
}

void ServicesConfig::reset() {
    ServiceLocator& locator = ServiceLocator::instance();
    BackgroundServices::unregisterServices();
    locator.unregister<OrderSyncService>();
    locator.unregister<SaveOrderHelper>();
    locator.unregister<OrderProcessingService>();
    locator.unregister<TableLockService>();
    locator.unregister<BackgroundServiceControl>();
    servicesFolderLock().reset();
}
