#include "order_serving/order_serving_bloc.h"

#include <QCoro/QCoroTask>

#include <algorithm>

#include "common/async_mutex.h"
#include "common/bloc/bloc_concurrency.h"
#include "common/bloc/debouncer.h"
#include "common/clock.h"
#include "common/services/log_utils.h"
#include "common/utils/date_time_utils.h"
#include "data/entities/order/order_item_attributes.h"
#include "resources/s.h"

using namespace order_serving;

namespace {

constexpr std::int64_t kServingCancelledId = 5;
constexpr std::int64_t kServingMergedId = 8;

QList<ShopOrderStatus> servingShopStatuses(const std::vector<OrderStatus>& stored) {
    QList<ShopOrderStatus> out;
    for (const OrderStatus& s : stored) {
        ShopOrderStatus shop;
        shop.statusId = s.statusId;
        if (!s.name.isEmpty()) shop.name = s.name;
        if (!s.color.isEmpty()) shop.color = s.color;
        shop.newOrderDefaultFlg = s.newOrderDefaultFlg;
        shop.startingServiceFlg = s.startingServiceFlg;
        shop.arrivedFlg = s.arrivedFlg;
        shop.defaultCompleteFlg = s.defaultCompleteFlg;
        out.push_back(shop);
    }
    return out;
}

std::optional<std::int64_t> servingFlaggedId(const std::vector<OrderStatus>& stored,
                                             std::optional<std::int64_t> OrderStatus::*flag) {
    for (const OrderStatus& s : stored) {
        if (s.*flag == 1) return s.statusId;
    }
    return std::nullopt;
}

std::optional<UnifiedOrderStatus> servingSlot(const QList<UnifiedOrderStatus>& list,
                                              std::optional<std::int64_t> id) {
    if (!id) return std::nullopt;
    for (const UnifiedOrderStatus& s : list) {
        if (s.id == *id) return s;
    }
    return std::nullopt;
}

OrderServingState::Orders servingShare(std::vector<Order> orders) {
    order_serving_order::cookOrders(orders);
    OrderServingState::Orders shared;
    shared.reserve(orders.size());
    for (Order& order : orders) shared.push_back(std::make_shared<const Order>(std::move(order)));
    return shared;
}

OrderItem* servingFindLine(Order& order, const QString& lineId) {
    for (OrderItem& line : order.orderItems.edit()) {
        if (line.orderProductLocalId == lineId) return &line;
    }
    return nullptr;
}

}  // namespace

// ---- observer ----

OrderServingObserver::OrderServingObserver(const OrderServingEnvironment& environment,
                                           LoadOrdersParam param,
                                           std::function<void(std::vector<Order>)> onOrders)
    : env_(environment),
      param_(std::move(param)),
      onOrders_(std::move(onOrders)),
      debouncer_(std::make_unique<Debouncer>(environment.debounce)) {
    if (!env_.watchOrders) return;
    env_.watchOrders(this, [this] {
        if (stopped_) return;
        debouncer_->run([this] {
            if (stopped_ || !env_.loadOrders) return;
            onOrders_(env_.loadOrders(param_));
        });
    });
}

OrderServingObserver::~OrderServingObserver() = default;

void OrderServingObserver::stop() {
    stopped_ = true;
    debouncer_->cancel();
}

bool OrderServingObserver::isPending() const {
    return !stopped_ && debouncer_->isPending();
}

// ---- state machine ----

OrderServingBloc::OrderServingBloc(Environment environment, QObject* parent)
    : Bloc<OrderServingState>(OrderServingState{}, parent), env_(std::move(environment)) {
    on<OnInitOrderServing>(&OrderServingBloc::onInit);
    on<OnChangeTab>(&OrderServingBloc::onChangeTab);
    on<OnChangeStatusFilter>(&OrderServingBloc::onChangeStatusFilter);
    on<OnUpdateOrders>(&OrderServingBloc::onUpdateOrders);
    // Changes of different orders run side by side; lockFor() keeps one order's in sequence.
    on<OnChangeOrderStatus>(&OrderServingBloc::onChangeOrderStatus, BlocConcurrency::concurrent());
    on<OnChangeItemStatus>(&OrderServingBloc::onChangeItemStatus, BlocConcurrency::concurrent());
    connect(this, &BlocBase::closed, this, [this] {
        if (observer_) observer_->stop();
        observer_.reset();
    });
}

OrderServingBloc::~OrderServingBloc() {
    if (observer_) observer_->stop();
}

LoadOrdersParam OrderServingBloc::createLocalParam(std::optional<std::int64_t> completedStatusId) {
    LoadOrdersParam param;
    std::vector<std::int64_t> excluded{kServingMergedId, kServingCancelledId};
    if (completedStatusId) excluded.push_back(*completedStatusId);
    param.excludeStatusIds = std::move(excluded);
    return param;
}

void OrderServingBloc::onInit(const OnInitOrderServing&, E& emitter) {
    const std::vector<OrderStatus> stored =
        env_.loadAllOrderStatuses ? env_.loadAllOrderStatuses() : std::vector<OrderStatus>{};
    OrderServingState next = state();
    next.displayOrderStatuses = UnifiedOrderStatus::getList(servingShopStatuses(stored));
    const auto completedId = servingFlaggedId(stored, &OrderStatus::defaultCompleteFlg);
    next.newStatus = servingSlot(next.displayOrderStatuses,
                                 servingFlaggedId(stored, &OrderStatus::newOrderDefaultFlg));
    next.inProgressStatus = servingSlot(next.displayOrderStatuses,
                                        servingFlaggedId(stored, &OrderStatus::startingServiceFlg));
    next.processedStatus = servingSlot(next.displayOrderStatuses, OrderServingState::kProcessedId);
    next.servedStatus = servingSlot(next.displayOrderStatuses, OrderServingState::kServedId);
    next.completedStatus = servingSlot(next.displayOrderStatuses, completedId);

    param_ = createLocalParam(completedId);
    hiddenStatusIds_ = *param_.excludeStatusIds;
    std::vector<Order> orders = env_.loadOrders ? env_.loadOrders(param_) : std::vector<Order>{};
    next.ordersState = OrderServingState::emptyOrders();
    next.ordersState.data = std::make_shared<OrderServingState::Orders>(servingShare(std::move(orders)));

    observer_ = std::make_unique<OrderServingObserver>(env_, param_, [this](std::vector<Order> list) {
        if (!isClosed()) add(OnUpdateOrders{std::move(list)});
    });

    next.rebuildStatuses = true;
    next.rebuildOrder = true;
    next.tabIndex = serving_tab::kByOrder;
    next.filterStatus = serving_filter::kWaiting;
    emitter(std::move(next));
}

void OrderServingBloc::onChangeTab(const OnChangeTab& event, E& emitter) {
    emitter(state().copyWith({.tabIndex = event.index}));
}

void OrderServingBloc::onChangeStatusFilter(const OnChangeStatusFilter& event, E& emitter) {
    emitter(state().copyWith({.filterStatus = event.filterStatus, .rebuildOrder = true}));
}

void OrderServingBloc::onUpdateOrders(const OnUpdateOrders& event, E& emitter) {
    emitter(state().copyWith(
        {.ordersState = state().withOrders(servingShare(event.orders)), .rebuildOrder = true}));
}

AsyncMutex& OrderServingBloc::lockFor(const QString& localId) {
    auto& slot = orderLocks_[localId];
    if (!slot) slot = std::make_unique<AsyncMutex>();
    return *slot;
}

std::optional<Order> OrderServingBloc::currentOrder(const QString& localId) const {
    const auto& orders = state().orders();
    const auto onBoard = std::find_if(orders.begin(), orders.end(),
                                      [&localId](const auto& o) { return o->localId == localId; });
    if (onBoard == orders.end()) return std::nullopt;
    // The store may already hold a later change than the board shows (the observer reports
    // 200 ms after the write): start from that one.
    std::optional<Order> stored = env_.loadOrder ? env_.loadOrder(localId) : std::nullopt;
    if (!stored) return (*onBoard)->clone();
    const bool hidden = stored->status && std::find(hiddenStatusIds_.begin(), hiddenStatusIds_.end(),
                                                    *stored->status) != hiddenStatusIds_.end();
    if (hidden) return std::nullopt;
    return stored->clone();
}

QString OrderServingBloc::nowText() const {
    return DateTimeUtils::formatServer(Clock::instance().now());
}

QCoro::Task<void> OrderServingBloc::onChangeItemStatus(const OnChangeItemStatus& event,
                                                       E& emitter) {
    auto guard = co_await lockFor(event.order.localId).lock();
    std::optional<Order> order = currentOrder(event.order.localId);
    if (!order) co_return;
    OrderItem* line = servingFindLine(*order, event.item.orderProductLocalId);
    if (!line) co_return;

    const OrderServingState& s = state();
    const std::int64_t servedId = s.servedStatus ? s.servedStatus->id : OrderServingState::kServedId;
    if (s.canRestoreItem(*line)) {
        // Only back to a waiting status: a served line restored to nothing (or to a cancelled
        // status) would fall off the board or be charged again.
        if (!event.status || !s.isUnservedStatus(event.status->id)) co_return;
        line->status = event.status->id;
        const bool orderFollows =
            s.isServedStatus(order->status) ||
            (s.processedStatus && order->status == s.processedStatus->id);
        if (orderFollows) order->status = event.status->id;
    } else if (s.canServeItem(*line)) {
        line->status = servedId;
    } else {
        // Cancelled, merged-out, topping and combo lines never take a tap: serving them would
        // make them valid again and charge them.
        Log::d(QStringLiteral("Serving board: line %1 refuses the tap").arg(line->orderProductLocalId));
        co_return;
    }
    const QString now = nowText();
    line->orderProductVersionCode += 1;
    line->lastUpdateLocal = now;
    line->lastUpdate = now;

    const auto& lines = order->orderItems.items();
    const bool anyWaiting = std::any_of(lines.begin(), lines.end(), [&s](const OrderItem& l) {
        return OrderItemAttributeExt::isValid(l) && s.isUnservedStatus(l.status);
    });
    if (!anyWaiting) order->status = servedId;
    order->versionCode += 1;
    order->synFlag = 1;
    order->lastUpdateLocal = now;
    order->lastUpdate = now;
    co_await persist(std::move(*order), emitter);
}

QCoro::Task<void> OrderServingBloc::onChangeOrderStatus(const OnChangeOrderStatus& event,
                                                        E& emitter) {
    auto guard = co_await lockFor(event.order.localId).lock();
    std::optional<Order> order = currentOrder(event.order.localId);
    if (!order || order->status == OrderServingState::kServedId) co_return;
    const QString now = nowText();
    const OrderServingState& s = state();
    for (OrderItem& line : order->orderItems.edit()) {
        if (!s.canServeItem(line)) continue;
        line.status = OrderServingState::kServedId;
        line.orderProductVersionCode += 1;
        line.lastUpdateLocal = now;
        line.lastUpdate = now;
    }
    order->status = OrderServingState::kServedId;
    order->versionCode += 1;
    order->synFlag = 1;
    order->lastUpdateLocal = now;
    order->lastUpdate = now;
    co_await persist(std::move(*order), emitter);
}

QCoro::Task<void> OrderServingBloc::persist(Order changed, E& emitter) {
    if (env_.isCashier && env_.isCashier()) {
        if (!env_.saveOrder) co_return;
        const SaveOrderResult result = co_await env_.saveOrder(std::move(changed));
        if (result.isSuccess) co_return;
        const QString details = result.errorDetails.value_or(QString());
        if (env_.showToastError) {
            env_.showToastError(details.isEmpty() ? S::current().errorHasOccurred() : details);
        }
        // Nothing was stored: draw the board again from the store so the line shows as it is.
        reloadFromStore(emitter);
        co_return;
    }
    co_await sendToCashier(std::move(changed));
}

QCoro::Task<void> OrderServingBloc::sendToCashier(Order changed) {
    if (!env_.sendToCashier) co_return;
    // The handheld never stores its own copy: only the counter computer's answer is kept.
    const MessageResponse answer = co_await env_.sendToCashier(DataFromPDA::updateOrder(changed));
    switch (answer.status) {
        case SocketStatus::success:
            if (answer.order && env_.saveOrderLocally) env_.saveOrderLocally(*answer.order);
            co_return;
        case SocketStatus::timeout:
            if (env_.showToastError) env_.showToastError(S::current().timeout());
            co_return;
        case SocketStatus::notConnected:
            if (env_.showNoConnectionToCashier) co_await env_.showNoConnectionToCashier();
            [[fallthrough]];
        default: {
            const QString message = answer.message.value_or(QString());
            if (env_.showToastError) {
                env_.showToastError(message.isEmpty() ? S::current().errorHasOccurred() : message);
            }
            if (answer.order && env_.saveOrderLocally) env_.saveOrderLocally(*answer.order);
            co_return;
        }
    }
}

void OrderServingBloc::reloadFromStore(E& emitter) {
    if (!env_.loadOrders || isClosed()) return;
    emitter(state().copyWith(
        {.ordersState = state().withOrders(servingShare(env_.loadOrders(param_))),
         .rebuildOrder = true}));
}
