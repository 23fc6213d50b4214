#include "table_orders/table_orders_bloc.h"

#include "services/orders/order_fetch_service.h"

#include <QCoro/QCoroTask>

#include <algorithm>
#include <set>

#include "common/clock.h"
#include "common/controls/dialogs/view_utils.h"
#include "common/di/service_locator.h"
#include "common/services/log_utils.h"
#include "common/session/permission_ext.h"
#include "data/app_database.h"
#include "data/store/store.h"
#include "domain/area_use_case.h"
#include "domain/order_use_case.h"
#include "domain/setting_use_case.h"
#include "domain/table_use_case.h"
#include "resources/s.h"
#include "services/tables/table_lock_service.h"
#include "table_orders/order_list_observer.h"
#include "table_orders/table_orders_utils.h"

namespace {

QList<ShopOrderStatus> tableOrdersShopStatuses(const std::vector<OrderStatus>& statuses) {
    QList<ShopOrderStatus> result;
    for (const OrderStatus& status : statuses) {
        ShopOrderStatus shop;
        shop.statusId = status.statusId;
        shop.name = status.name;
        shop.color = status.color;
        shop.newOrderDefaultFlg = status.newOrderDefaultFlg;
        shop.startingServiceFlg = status.startingServiceFlg;
        shop.arrivedFlg = status.arrivedFlg;
        shop.defaultCompleteFlg = status.defaultCompleteFlg;
        result.push_back(std::move(shop));
    }
    return result;
}

}  // namespace

TableOrdersBloc::TableOrdersBloc(TableOrdersEnvironment environment, QObject* parent)
    : Bloc<TableOrdersState>(TableOrdersState{}, parent), env_(std::move(environment)) {
    setDefaultTransformer(BlocConcurrency::concurrent());
    on<OnInitTableOrders>([this](const OnInitTableOrders&, Emitter<TableOrdersState>& emitter) {
        reloadLocalData(emitter);
        if (env_.fetchOrders) {
            // The fetch reports its own failures; one that slips through is logged, not shown.
            runGuarded([](std::function<QCoro::Task<void>()> fetch) -> QCoro::Task<void> {
                try {
                    co_await fetch();
                } catch (...) {
                    LogUtils::error(std::current_exception(), {}, LogOptions{.show = false});
                }
            }(env_.fetchOrders), "TableOrdersBloc.fetchOrders");
        }
        startObserver();
    });
    on<OnLoadOrders>([this](const OnLoadOrders&, Emitter<TableOrdersState>& emitter) {
        showOrders(env_.loadOrders(createLocalParam()), emitter);
    });
    on<OnReFetchOrders>([this](const OnReFetchOrders&,
                               Emitter<TableOrdersState>& emitter) -> QCoro::Task<void> {
        emitter(state().copyWith({.isLoading = true}));
        TableOrdersUtils::showOrderDate = env_.shopOptions().showOrderDate;
        if (env_.fetchOrders) {
            try {
                co_await env_.fetchOrders();
            } catch (...) {
                LogUtils::error(std::current_exception(), {}, LogOptions{.show = false});
            }
        }
        emitter(state().copyWith({.isLoading = false}));
    });
    on<OnReloadLocalData>([this](const OnReloadLocalData&, Emitter<TableOrdersState>& emitter) {
        reloadLocalData(emitter);
        // A sync may change which statuses count as open; a watch over the old list would miss
        // orders moved into a new status, so it starts again over the new one.
        if (observer_ && watchedStatusIds_ != uncompletedStatusIds_) {
            startObserver();
            showOrders(env_.loadOrders(createLocalParam()), emitter);
        }
    });
    on<OnUpdateOrders>([this](const OnUpdateOrders& event, Emitter<TableOrdersState>& emitter) {
        if (paused_) {
            pendingOrders_ = event.orders;
            return;
        }
        std::vector<Order> orders = event.orders;
        TableOrdersUtils::sortByDisplayDate(orders);
        showOrders(std::move(orders), emitter);
    });
    on<OnChangeAreaTab>([this](const OnChangeAreaTab& event, Emitter<TableOrdersState>& emitter) {
        emitter(state().copyWith({.rebuildCategories = true, .tabIndex = event.index}));
    });
    on<OnRefreshTableLockStates>([this](const OnRefreshTableLockStates&,
                                        Emitter<TableOrdersState>& emitter) {
        std::map<std::int64_t, TableLockState> next = readLockStates();
        tellServerOfExpiredWindows(state().tableLockStates, next);
        emitter(state().copyWith({.tableLockStates = std::move(next)}));
    });
    on<OnLockTableForOnlineOrder>([this](const OnLockTableForOnlineOrder& event,
                                         Emitter<TableOrdersState>& emitter) {
        return changeLock(event.tableId, true, emitter);
    });
    on<OnUnlockTableForOnlineOrder>([this](const OnUnlockTableForOnlineOrder& event,
                                           Emitter<TableOrdersState>& emitter) {
        return changeLock(event.tableId, false, emitter);
    });

    lockSubscription_ = std::make_unique<QObject>();
    if (env_.onLockStatesChanged) {
        env_.onLockStatesChanged(lockSubscription_.get(), [this] {
            if (!isClosed()) add(OnRefreshTableLockStates{});
        });
    }
    countdown_ = Clock::instance().createTimer(this);
    countdown_->setInterval(kCountdownEvery);
    connect(countdown_.get(), &ClockTimer::timeout, this, &TableOrdersBloc::onCountdownTick);
    countdown_->start();
}

TableOrdersBloc::~TableOrdersBloc() = default;

void TableOrdersBloc::pauseUpdateOrders() { paused_ = true; }

void TableOrdersBloc::resumeUpdateOrders() {
    paused_ = false;
    if (!pendingOrders_) return;
    std::vector<Order> held = std::move(*pendingOrders_);
    pendingOrders_.reset();
    add(OnUpdateOrders{std::move(held)});
}

void TableOrdersBloc::closeTableOrders() {
    if (observer_) {
        if (auto* observer = qobject_cast<OrderListObserver*>(observer_.get())) observer->stop();
        observer_.reset();
    }
    if (countdown_) countdown_->stop();
    countdown_.reset();
    lockSubscription_.reset();
    close();
}

LoadOrdersParam TableOrdersBloc::createLocalParam() const {
    LoadOrdersParam param;
    param.statusIds = uncompletedStatusIds_;
    param.hasTable = true;
    param.includeTakeAway = true;
    param.includeDelivery = true;
    return param;
}

std::vector<std::int64_t> TableOrdersBloc::uncompletedOrderStatusIds(
    const std::vector<OrderStatus>& statuses) {
    std::vector<std::int64_t> ids;
    std::set<std::int64_t> seen;
    auto push = [&](std::int64_t id) {
        if (seen.insert(id).second) ids.push_back(id);
    };
    for (const OrderStatus& status : statuses) {
        if (status.defaultCompleteFlg == 0 && status.statusId) push(*status.statusId);
    }
    for (std::int64_t fixed : {0, 4, 6, 9, 15}) push(fixed);
    return ids;
}

void TableOrdersBloc::reloadLocalData(Emitter<TableOrdersState>& emitter) {
    const ShopOptions options = env_.shopOptions();
    TableOrdersUtils::showOrderDate = options.showOrderDate;
    TableOrdersUtils::tableNameDisplayBy = options.tableNameDisplayBy;

    QList<Area> areas = env_.loadAreas();
    QList<Table> tables = env_.loadTables();
    const std::vector<OrderStatus> statuses = env_.loadAllOrderStatuses();
    uncompletedStatusIds_ = uncompletedOrderStatusIds(statuses);
    QList<UnifiedOrderStatus> display = UnifiedOrderStatus::getList(tableOrdersShopStatuses(statuses));

    // List mode counts two fixed tabs before the areas; the floor plan shows the areas alone, so
    // an index past them would draw no plan at all.
    const bool floorPlan = options.showFloorPlan;
    const std::int64_t areaCount = areas.size();
    std::int64_t tab = state().tabIndex;
    if (floorPlan ? tab >= areaCount : tab > areaCount + 1) tab = 0;
    if (tab < 0) tab = 0;

    std::map<std::int64_t, QList<Table>> mapTables;
    for (const Table& table : tables) mapTables[table.areaId.value_or(kTableOrdersNoArea)].push_back(table);

    emitter(state().copyWith({.rebuildCategories = true,
                              .allAreas = std::move(areas),
                              .allTables = std::move(tables),
                              .mapTables = std::move(mapTables),
                              .tabIndex = tab,
                              .displayOrderStatuses = std::move(display),
                              .showOrderQuick = !options.hideQuickAddTableButton,
                              .showUnlockOrder = options.requireUnlockTableForOnlineOrder,
                              .tableLockStates = readLockStates(),
                              .isFloorPlanMode = floorPlan}));
}

void TableOrdersBloc::showOrders(std::vector<Order> orders, Emitter<TableOrdersState>& emitter) {
    const TableOrdersState& current = state();
    const bool rebuild = current.orders.empty() != orders.empty();
    std::int64_t tab = current.tabIndex;
    if (!current.isFloorPlanMode && tab == 0 && orders.empty()) tab = 1;
    emitter(current.copyWith({.rebuildCategories = rebuild, .tabIndex = tab, .orders = std::move(orders)}));
}

void TableOrdersBloc::startObserver() {
    observer_.reset();
    if (!env_.watchOrders) return;
    watchedStatusIds_ = uncompletedStatusIds_;
    observer_ = env_.watchOrders(createLocalParam(), [this](std::vector<Order> orders) {
        if (!isClosed()) add(OnUpdateOrders{std::move(orders)});
    });
}

void TableOrdersBloc::onCountdownTick() {
    if (isClosed()) return;
    const qint64 now = Clock::instance().nowMs();
    const bool windowRunning = std::any_of(
        state().tableLockStates.begin(), state().tableLockStates.end(), [now](const auto& entry) {
            return !entry.second.isLocked && entry.second.isUnlockedAndValid(now);
        });
    if (windowRunning) add(OnRefreshTableLockStates{});
}

std::map<std::int64_t, TableLockState> TableOrdersBloc::readLockStates() const {
    std::map<std::int64_t, TableLockState> map;
    if (!env_.lockStates) return map;
    for (const TableLockState& lock : env_.lockStates()) map[lock.tableId] = lock;
    return map;
}

void TableOrdersBloc::tellServerOfExpiredWindows(
    const std::map<std::int64_t, TableLockState>& before,
    const std::map<std::int64_t, TableLockState>& after) {
    if (!env_.lockOnServer) return;
    const qint64 now = Clock::instance().nowMs();
    for (const auto& [tableId, previous] : before) {
        if (previous.isLocked || previous.isUnlockedAndValid(now) || after.count(tableId)) continue;
        // The device's sweep ended the window; the server would keep taking QR orders for the
        // table until told. Locking twice is harmless, so no bookkeeping of who told it first.
        runGuarded([](TableOrdersEnvironment env, std::int64_t id) -> QCoro::Task<void> {
            try {
                co_await env.lockOnServer(id);
            } catch (...) {
                LogUtils::error(std::current_exception(), {}, LogOptions{.show = false});
            }
        }(env_, tableId), "TableOrdersBloc.expiredWindow");
    }
}

QCoro::Task<void> TableOrdersBloc::changeLock(std::int64_t tableId, bool lock,
                                              Emitter<TableOrdersState>& emitter) {
    if (env_.checkPermission && !env_.checkPermission(kLockPermission)) co_return;
    env_.showLoading();
    try {
        // The server decides: a table it refused stays as it was on this device too.
        if (lock) {
            co_await env_.lockOnServer(tableId);
            env_.setLocked(tableId);
        } else {
            co_await env_.unlockOnServer(tableId);
            env_.setUnlocked(tableId);
        }
        emitter(state().copyWith({.tableLockStates = readLockStates()}));
        env_.closeLoading();
        env_.showToastSuccess(S::current().success());
    } catch (...) {
        env_.closeLoading();
        env_.showToastError(LogUtils::getMessage(std::current_exception()));
    }
}

TableOrdersEnvironment TableOrdersEnvironment::standard() {
    ServiceLocator& locator = ServiceLocator::instance();
    TableOrdersEnvironment env;
    env.shopOptions = [] {
        return ServiceLocator::instance().get<SettingUseCase>()->getShopOptionsLocal();
    };
    env.loadAreas = [] { return ServiceLocator::instance().get<AreaUseCase>()->loadAreas(); };
    env.loadTables = [] { return ServiceLocator::instance().get<TableUseCase>()->loadTables(); };
    env.loadAllOrderStatuses = [] {
        return ServiceLocator::instance().get<OrderUseCase>()->loadAllOrderStatuses();
    };
    env.loadOrders = [](const LoadOrdersParam& param) {
        return ServiceLocator::instance().get<OrderUseCase>()->loadOrders(param);
    };
    // The fetch service exists once signed in; before that there is nothing to fetch.
    env.fetchOrders = []() -> QCoro::Task<void> {
        auto fetch = ServiceLocator::instance().getOrNull<OrderFetchService>();
        if (fetch) co_await fetch->fetchOrders();
    };
    env.watchOrders = [](const LoadOrdersParam& param,
                         std::function<void(std::vector<Order>)> callback)
        -> std::unique_ptr<QObject> {
        auto database = ServiceLocator::instance().getOrNull<AppDatabase>();
        if (!database) return nullptr;
        store::BoxNotifier* notifier = database->store().notifier(Order::storeEntity().entityId);
        return std::make_unique<OrderListObserver>(
            notifier,
            [param] { return ServiceLocator::instance().get<OrderUseCase>()->loadOrders(param); },
            std::move(callback));
    };
    if (auto locks = locator.getOrNull<TableLockService>()) {
        std::weak_ptr<TableLockService> weak = locks;
        env.lockStates = [weak] {
            auto service = weak.lock();
            return service ? service->getAllStates() : QList<TableLockState>();
        };
        env.setLocked = [weak](std::int64_t id) {
            if (auto service = weak.lock()) service->setLocked(id);
        };
        env.setUnlocked = [weak](std::int64_t id) {
            if (auto service = weak.lock()) service->setUnlocked(id);
        };
        env.onLockStatesChanged = [weak](QObject* context, std::function<void()> changed) {
            if (auto service = weak.lock()) {
                QObject::connect(service.get(), &TableLockService::statesChanged, context,
                                 [changed](const QList<TableLockState>&) { changed(); });
            }
        };
    }
    env.lockOnServer = [](std::int64_t id) -> QCoro::Task<void> {
        co_await ServiceLocator::instance().get<TableUseCase>()->lockTableForOnlineOrder(id);
    };
    env.unlockOnServer = [](std::int64_t id) -> QCoro::Task<void> {
        co_await ServiceLocator::instance().get<TableUseCase>()->unlockTableForOnlineOrder(id);
    };
    env.checkPermission = [](Permission p) { return PermissionExt::checkAndNoti(p); };
    env.showLoading = [] { ViewUtils::showLoading(); };
    env.closeLoading = [] { ViewUtils::closeLoading(); };
    env.showToastSuccess = [](const QString& text) { ViewUtils::showToastSuccess(text); };
    env.showToastError = [](const QString& text) { ViewUtils::showToastError(text); };
    return env;
}
