#include "services/background_services.h"

#include <QCoro/QCoroTask>
#include <QTemporaryDir>

#include "common/di/service_locator.h"
#include "common/services/log_utils.h"
#include "common/session/common_func.h"
#include "common/session/session_ui.h"
#include "data/app_database.h"
#include "data/app_preferences.h"
#include "data/catalogue/load_products_param.h"
#include "data/entities/catalogue/product.h"
#include "data/entities/order/order_status.h"
#include "data/entities/shop/shop_options.h"
#include "data/entities/user/user.h"
#include "data/system/local_database_snapshot.h"
#include "data/system/system_params.h"
#include "domain/login_use_case.h"
#include "domain/order_use_case.h"
#include "domain/product_use_case.h"
#include "domain/setting_use_case.h"
#include "domain/system_use_case.h"
#include "network/api_response.h"
#include "network/rest_api_client.h"
#include "services/clock/server_clock_service.h"
#include "services/order_processing_queue.h"
#include "services/orders/order_fetch_service.h"
#include "services/push/prepaid_card_issuance_push_broker.h"
#include "services/push/push_channel_client.h"
#include "services/sound/sound_noti_service.h"
#include "services/stock/product_stock_service.h"
#include "services/system/system_service.h"
#include "services/upload/order_sync_service.h"

namespace {

template <class T>
std::shared_ptr<T> backgroundGet() {
    return ServiceLocator::instance().getOrNull<T>();
}

std::shared_ptr<PushEnvironment>& backgroundPushEnvironment() {
    static std::shared_ptr<PushEnvironment> env;
    return env;
}

QCoro::Task<void> backgroundSendData(QString ticketId) {
    auto system = backgroundGet<SystemUseCase>();
    auto database = backgroundGet<AppDatabase>();
    if (!system || !database) co_return;
    try {
        QTemporaryDir folder;
        if (!folder.isValid()) throw std::runtime_error("No temporary folder for the database copy");
        const QString copy = folder.filePath(QStringLiteral("local_database.db"));
        // Credentials are emptied in the copy; the copy is gone with the folder.
        LocalDatabaseSnapshot::write(database->store().databasePath(), copy);
        const QString address = co_await system->uploadFileToS3(copy);
        QString shopName;
        if (auto login = backgroundGet<LoginUseCase>()) {
            if (auto user = login->getUser()) shopName = user->shopName.value_or(QString());
        }
        FeedbackRequest ticket(CommonFunc::getShopId().value_or(0), shopName, {address}, QString());
        ticket.type = 0;
        ticket.ticketId = ticketId;
        ticket.isSendDataCashier = false;
        co_await system->tickets(ticket.toMap());
    } catch (...) {
        LogUtils::error(std::current_exception(), {}, LogOptions{std::nullopt, true, true});
    }
}

std::shared_ptr<PushEnvironment> makePushEnvironment() {
    auto env = std::make_shared<PushEnvironment>();
    env->database = backgroundGet<AppDatabase>();
    env->isSignedIn = [] {
        const auto token = CommonFunc::getAccessToken();
        return token && !token->isEmpty();
    };
    env->playSound = [](std::optional<std::int64_t> app, std::optional<QString> bookingTime) -> QCoro::Task<void> {
        co_await SoundNotiService::instance().playSound(std::move(bookingTime), app);
    };
    env->showLogoutDialog = [](QString text) -> QCoro::Task<void> {
        auto ui = SessionUi::current();
        if (!ui || !ui->currentContext()) co_return;
        co_await ui->showSystemNotice(ui->currentContext(), text);
        co_await CommonFunc::logout();
    };
    env->setRequireLogoutFlag = [] {
        if (auto login = backgroundGet<LoginUseCase>()) login->setRequireLogoutFlag();
    };
    env->sendDataToServer = [](QString ticketId) { return backgroundSendData(std::move(ticketId)); };
    env->broker = &PrepaidCardIssuancePushBroker::instance();
    return env;
}

SystemService::Environment makeSystemEnvironment() {
    SystemService::Environment env;
    env.getSystemInfo = []() -> QCoro::Task<SystemInfoDto> {
        auto system = backgroundGet<SystemUseCase>();
        if (!system) throw std::runtime_error("SystemUseCase is not registered");
        co_return co_await system->getSystemInfo();
    };
    env.shopId = [] { return CommonFunc::getShopId(); };
    env.totalSyncErrorCount = []() -> std::int64_t {
        auto upload = backgroundGet<OrderSyncService>();
        return upload ? upload->totalSyncErrorCount() : 0;
    };
    env.setTotalSyncErrorCount = [](std::int64_t value) {
        if (auto upload = backgroundGet<OrderSyncService>()) upload->setTotalSyncErrorCount(value);
    };
    env.resetCooldown = [] {
        if (auto upload = backgroundGet<OrderSyncService>()) upload->resetCooldown();
    };
    env.readShowing = []() -> std::optional<bool> {
        auto prefs = backgroundGet<AppPreferences>();
        return prefs ? prefs->getBool(QStringLiteral("showingNotifier")) : std::nullopt;
    };
    env.writeShowing = [](bool value) {
        if (auto prefs = backgroundGet<AppPreferences>()) {
            runGuarded([](std::shared_ptr<AppPreferences> p, bool v) -> QCoro::Task<void> {
                co_await p->setBool(QStringLiteral("showingNotifier"), v);
            }(prefs, value), "SystemService.showingNotifier");
        }
    };
    env.readLastTimeOpenMsg = []() -> std::optional<QString> {
        auto prefs = backgroundGet<AppPreferences>();
        return prefs ? prefs->getString(QStringLiteral("lastTimeOpenMsg")) : std::nullopt;
    };
    env.writeLastTimeOpenMsg = [](QString value) {
        if (auto prefs = backgroundGet<AppPreferences>()) {
            runGuarded([](std::shared_ptr<AppPreferences> p, QString v) -> QCoro::Task<void> {
                co_await p->setString(QStringLiteral("lastTimeOpenMsg"), v);
            }(prefs, std::move(value)), "SystemService.lastTimeOpenMsg");
        }
    };
    env.requireLogoutFlag = []() -> QCoro::Task<bool> {
        auto login = backgroundGet<LoginUseCase>();
        if (!login) co_return false;
        co_return co_await login->getRequireLogoutFlag();
    };
    env.showSessionEnded = [](QString text) -> QCoro::Task<bool> {
        auto ui = SessionUi::current();
        if (!ui || !ui->currentContext()) co_return false;
        co_await ui->showSystemNotice(ui->currentContext(), text);
        co_await CommonFunc::logout();
        co_return true;
    };
    env.deviceCode = [] {
        const auto device = CommonFunc::getLoginDevice();
        return device ? device->deviceCode : QString();
    };
    env.stopSound = [] { SoundNotiService::instance().stopSound(); };
    env.syncStock = [] {
        if (auto stock = backgroundGet<ProductStockService>()) runGuarded(stock->syncData(), "ProductStockService.syncData");
    };
    env.syncClock = [] { runGuarded(ServerClockService::instance().syncOnStartup(), "ServerClockService.syncOnStartup"); };
    env.pauseClockRetry = [] { ServerClockService::instance().pauseRetry(); };
    return env;
}

}  // namespace

namespace BackgroundServices {

void registerServices() {
    ServiceLocator& locator = ServiceLocator::instance();
    locator.registerLazySingletonIfNot<PushNotificationService>([]() -> std::shared_ptr<PushNotificationService> {
        auto& env = backgroundPushEnvironment();
        if (!env) env = makePushEnvironment();
        return std::make_shared<PushNotificationService>(env);
    });
    locator.registerLazySingletonIfNot<ProductStockService>([]() -> std::shared_ptr<ProductStockService> {
        ProductStockService::Environment env;
        env.database = ServiceLocator::instance().get<AppDatabase>();
        auto products = ServiceLocator::instance().get<ProductUseCase>();
        auto orders = ServiceLocator::instance().get<OrderUseCase>();
        env.syncStocks = [products]() { return products->syncProductStocks(); };
        env.loadProducts = [products](const std::vector<std::int64_t>& ids) {
            LoadProductsParam param;
            param.productIds = ids;
            return products->loadProducts(param);
        };
        env.loadAllOrderStatuses = [orders] { return orders->loadAllOrderStatuses(); };
        return std::make_shared<ProductStockService>(std::move(env));
    });
    locator.registerLazySingletonIfNot<OrderFetchService>([]() -> std::shared_ptr<OrderFetchService> {
        return std::make_shared<OrderFetchService>(ServiceLocator::instance().get<OrderUseCase>(),
                                                   ServiceLocator::instance().get<OrderProcessingService>());
    });
    locator.registerLazySingletonIfNot<PushChannelClient>([]() -> std::shared_ptr<PushChannelClient> {
        PushChannelClient::Environment env;
        env.requestToken = []() -> QCoro::Task<QString> {
            // Before sign-in there is no device to receive pushes: the poll waits for a session
            // instead of asking every tick and being refused.
            const auto access = CommonFunc::getAccessToken();
            if (!access || access->isEmpty()) co_return QString();
            const ApiResponse answer =
                co_await RestApiClient::instance().invoke(QStringLiteral("/api/device-push/token"), RequestType::post);
            co_return QString::fromStdString(answer.data.value("push_token", std::string()));
        };
        env.fetchPending = [](QString token, std::int64_t after) -> QCoro::Task<Json> {
            InvokeArgs args;
            args.queryParameters = Json{{"push_token", token.toStdString()}, {"after", after}};
            const ApiResponse answer = co_await RestApiClient::instance().invoke(
                QStringLiteral("/api/device-push/pending"), RequestType::get, std::move(args));
            co_return answer.data;
        };
        env.deliver = [](Json data) -> QCoro::Task<void> {
            if (auto push = backgroundGet<PushNotificationService>()) {
                co_await push->handleRemoteMessage(std::move(data), true);
            }
        };
        return std::make_shared<PushChannelClient>(std::move(env));
    });
    SystemService::instance().setEnvironment(makeSystemEnvironment());
    SoundNotiService::Environment sound;
    sound.loopingCount = []() -> std::optional<std::int64_t> {
        auto settings = backgroundGet<SettingUseCase>();
        if (!settings) return std::nullopt;
        const auto options = settings->getShopOptionsLocalNullable();
        return options ? std::optional<std::int64_t>(options->notificationLoopingCount) : std::nullopt;
    };
    static SoundNotiService soundService(sound);
    SoundNotiService::installInstance(&soundService);
}

void unregisterServices() {
    ServiceLocator& locator = ServiceLocator::instance();
    locator.unregister<PushChannelClient>();
    locator.unregister<OrderFetchService>();
    locator.unregister<ProductStockService>();
    locator.unregister<PushNotificationService>();
    backgroundPushEnvironment().reset();
}

void startPushHandling(NotificationQueuedHandler::Actions actions, PushUiHooks ui) {
    auto push = backgroundGet<PushNotificationService>();
    if (!push) return;  // another process owns this data folder's queues
    auto& env = backgroundPushEnvironment();
    if (env) {
        env->showNotification = std::move(ui.showNotification);
        env->confirmDataUpload = std::move(ui.confirmDataUpload);
    }
    push->init(std::move(actions));
    if (auto channel = backgroundGet<PushChannelClient>()) channel->start();
}

void startHomeServices() {
    if (auto fetch = backgroundGet<OrderFetchService>()) runGuarded(fetch->fetchOrders(), "OrderFetchService.fetchOrders");
    runGuarded(SystemService::instance().initSystemService(), "SystemService.initSystemService");
    if (auto stock = backgroundGet<ProductStockService>()) runGuarded(stock->syncData(), "ProductStockService.syncData");
}

}  // namespace BackgroundServices
