#include "domain/order_use_case.h"

#include "common/clock.h"
#include "common/di/service_locator.h"
#include "common/enums/order_enums.h"
#include "common/session/sign_out_participants.h"
#include "common/shift/shift_manager.h"
#include "data/entities/order/order.h"
#include "data/entities/order/order_status.h"
#include "data/order/load_orders_param.h"
#include "data/order/order_repository.h"

#include <QCoro/QCoroTask>
#include <QObject>

namespace {

// One watch subscription: its own timer and its own previous reading.
class UnsyncedOrdersWatch : public QObject {
public:
    UnsyncedOrdersWatch(std::function<std::int64_t()> read,
                        std::function<void(std::int64_t)> listener)
        : read_(std::move(read)), listener_(std::move(listener)) {
        timer_ = Clock::instance().createTimer(this);
        timer_->setInterval(OrderUseCase::kUnsyncedRecount);
        QObject::connect(timer_.get(), &ClockTimer::timeout, this, [this] { recount(); });
        previous_ = read_();
        listener_(previous_);
        timer_->start();
    }

private:
    void recount() {
        try {
            const std::int64_t reading = read_();
            if (reading == previous_) return;
            previous_ = reading;
            listener_(reading);
        } catch (const std::exception& e) {
            qWarning("Uncaught exception: %s", e.what());
        }
    }

    std::function<std::int64_t()> read_;
    std::function<void(std::int64_t)> listener_;
    std::unique_ptr<ClockTimer> timer_;
    std::int64_t previous_ = 0;
};

bool orderUseCaseDateMissing(const Order& order) {
    return !order.orderDate || order.orderDate->isEmpty() ||
           *order.orderDate == QLatin1String("0000-00-00 00:00:00");
}

}  // namespace

OrderUseCase::OrderUseCase(std::shared_ptr<OrderRepository> repository, Hooks hooks)
    : repository_(std::move(repository)), hooks_(std::move(hooks)) {
    if (!hooks_.reportError) {
        hooks_.reportError = [](const QString& title, const QString& message, const Json& details) {
            if (auto chat = ServiceLocator::instance().getOrNull<ErrorChatLog>()) {
                chat->sendError(title, message, details);
            }
        };
    }
    if (!hooks_.shiftLocalId) {
        hooks_.shiftLocalId = [] { return ShiftManager::instance().shiftLocalId(); };
    }
}

OrderUseCase::~OrderUseCase() = default;

void OrderUseCase::reportMissingDate(const Order& order) {
    const std::int64_t now = Clock::instance().monotonicMs();
    if (lastDateReportMs_ &&
        now - *lastDateReportMs_ <
            std::chrono::duration_cast<std::chrono::milliseconds>(kDateReportInterval).count()) {
        return;
    }
    lastDateReportMs_ = now;
    // The chat is a third party's: the order's ids say which order it was, its contents (the
    // customer's name, phone and address) stay on the device.
    Json details = Json::object();
    details["localId"] = order.localId.toStdString();
    details["code"] = order.code ? Json(order.code->toStdString()) : Json();
    details["shopId"] = order.shopId;
    try {
        const QString text = QStringLiteral("Order date is null or empty");
        hooks_.reportError(text, text, details);
    } catch (const std::exception& e) {
        qWarning("Order date report failed: %s", e.what());
    }
}

Order OrderUseCase::saveOrder(Order order) {
    if (orderUseCaseDateMissing(order)) reportMissingDate(order);
    return repository_->saveOrder(std::move(order));
}

void OrderUseCase::saveOrders(std::vector<Order> orders) {
    repository_->saveOrders(std::move(orders));
}

Order OrderUseCase::safeUpdateOrder(const Order& order, const OrderLocal::UpdateFunction& update) {
    return repository_->safeUpdateOrder(order, update);
}

std::optional<Order> OrderUseCase::loadOrder(const QString& localId) {
    return repository_->loadOrder(localId);
}

bool OrderUseCase::deleteOrder(const QString& localId) {
    return repository_->deleteOrder(localId);
}

void OrderUseCase::removeOrder(const QString& localId) {
    repository_->deleteOrder(localId);
}

std::int64_t OrderUseCase::deleteAllOrder() {
    return repository_->deleteAllOrder();
}

std::int64_t OrderUseCase::deleteAllOrderItem() {
    return repository_->deleteAllOrderItem();
}

void OrderUseCase::deleteOldSyncedOrders(std::int64_t statusId) {
    repository_->deleteOldSyncedOrders(statusId);
}

std::unique_ptr<QObject> OrderUseCase::countNotSyncedOrdersOlderThan(
    std::function<void(std::int64_t)> listener) {
    std::shared_ptr<OrderRepository> repository = repository_;
    return std::make_unique<UnsyncedOrdersWatch>(
        [repository]() -> std::int64_t {
            if (repository->countNotSyncedOrdersOlderThan(kUnsyncedAge) <= 0) return 0;
            return repository->countAllNotSyncedOrders();
        },
        std::move(listener));
}

std::vector<Order> OrderUseCase::loadOrders(const LoadOrdersParam& param) {
    return repository_->loadOrders(param);
}

std::vector<Order> OrderUseCase::loadOrderBySynFlag(const std::vector<std::int64_t>& flags) {
    return repository_->loadOrderBySynFlag(flags);
}

std::vector<Order> OrderUseCase::loadOrdesrBySynFlagsAndShiftLocalId() {
    const std::optional<std::int64_t> shift = hooks_.shiftLocalId();
    return repository_->loadOrdesrBySynFlagsAndShiftLocalId(
        shift ? QString::number(*shift) : QStringLiteral("null"));
}

std::vector<Order> OrderUseCase::loadOrdersNotPaymentNoDebt() {
    return repository_->loadOrdersNotPaymentNoDebt();
}

std::optional<Order> OrderUseCase::loadOrderbyExternalOrderId(const QString& externalOrderId) {
    return repository_->loadOrderbyExternalOrderId(externalOrderId);
}

std::optional<OrderStatus> OrderUseCase::loadCompletedOrderStatus() {
    return repository_->loadCompletedOrderStatus();
}
std::optional<OrderStatus> OrderUseCase::loadNewOrderStatus() {
    return repository_->loadNewOrderStatus();
}
std::int64_t OrderUseCase::newOrderStatusId() {
    if (const std::optional<OrderStatus> status = repository_->loadNewOrderStatus()) {
        if (status->statusId && *status->statusId > 0) return *status->statusId;
    }
    return enumId(OrderStatusEnum::newOrder);
}
std::optional<OrderStatus> OrderUseCase::loadDeliveredOrderStatus() {
    return repository_->loadDeliveredOrderStatus();
}
std::vector<OrderStatus> OrderUseCase::loadAllOrderStatuses() {
    return repository_->loadAllOrderStatuses();
}
std::vector<std::int64_t> OrderUseCase::saveAllOrderStatus(std::vector<OrderStatus> statuses) {
    return repository_->saveAllOrderStatus(std::move(statuses));
}
void OrderUseCase::removeAllOrderStatus() {
    repository_->removeAllOrderStatus();
}
QCoro::Task<std::vector<OrderStatus>> OrderUseCase::getOrderStatuses(GetOrderStatusesParam param) {
    co_return co_await repository_->getOrderStatuses(std::move(param));
}
QCoro::Task<void> OrderUseCase::syncOrderStatus() {
    co_await repository_->syncOrderStatus();
}

QCoro::Task<bool> OrderUseCase::addOrderStatus(Json body) {
    const bool done = co_await repository_->addOrderStatus(std::move(body));
    if (hooks_.pushOrderStatusSync) hooks_.pushOrderStatusSync();
    co_return done;
}
QCoro::Task<bool> OrderUseCase::updateOrderStatus(Json body) {
    const bool done = co_await repository_->updateOrderStatus(std::move(body));
    if (hooks_.pushOrderStatusSync) hooks_.pushOrderStatusSync();
    co_return done;
}
QCoro::Task<bool> OrderUseCase::deleteOrderStatus(Json body) {
    const bool done = co_await repository_->deleteOrderStatus(std::move(body));
    if (hooks_.pushOrderStatusSync) hooks_.pushOrderStatusSync();
    co_return done;
}
QCoro::Task<bool> OrderUseCase::updateOrderStatusNumericalOrder(Json body) {
    co_return co_await repository_->updateOrderStatusNumericalOrder(std::move(body));
}
