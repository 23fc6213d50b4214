#include "services/orders/order_fetch_service.h"

#include <QCoro/QCoroTask>
#include <QCoro/QCoroTimer>
#include <QTimer>

#include "common/clock.h"
#include "common/services/log_utils.h"
#include "data/entities/order/order_status.h"
#include "domain/order/order_remote_params.h"
#include "domain/order_use_case.h"
#include "services/order_processing_queue.h"

namespace {

QCoro::Task<void> fetchYield() {
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(0);
    co_await timer;
}

}  // namespace

OrderFetchService::OrderFetchService(Environment env) : env_(std::move(env)) {}

OrderFetchService::OrderFetchService(std::shared_ptr<OrderUseCase> orders,
                                     std::shared_ptr<OrderProcessingService> queue) {
    env_.completedStatusId = [orders]() -> std::optional<std::int64_t> {
        const auto status = orders->loadCompletedOrderStatus();
        return status ? status->statusId : std::nullopt;
    };
    env_.getOrders = [orders](GetOrdersParam param) { return orders->getOrders(std::move(param)); };
    env_.addOrderList = [queue](std::vector<Order> list) -> QCoro::Task<void> {
        co_await queue->addOrderList(std::move(list));
    };
}

GetOrdersParam OrderFetchService::pageParam(std::optional<std::int64_t> completedStatusId, int page,
                                            const QDateTime& now) {
    QList<std::int64_t> except;
    if (completedStatusId) except << *completedStatusId;
    except << 5 << 8 << 2;
    GetOrdersParam param(except, kPageSize);
    param.dateFrom = now.addDays(-kDays);
    param.dateTo = now;
    param.orderTypeIds = {3, 1, 2, 5};
    param.page = page;
    return param;
}

QCoro::Task<void> OrderFetchService::fetchOrders() {
    co_await fetchYield();
    runCounter_ = (runCounter_ + 1) % 100'000;
    const int run = runCounter_;
    try {
        const std::optional<std::int64_t> completed =
            env_.completedStatusId ? env_.completedStatusId() : std::nullopt;
        std::vector<Order> collected;
        for (int page = 1; page <= kMaxPages; ++page) {
            const OrdersDto dto = co_await env_.getOrders(pageParam(completed, page, Clock::instance().now()));
            if (run != runCounter_) co_return;  // a newer run took over
            if (dto.orders.isEmpty()) break;
            for (const Order& order : dto.orders) collected.push_back(order);
            if (dto.orders.size() < kPageSize) break;
            co_await fetchYield();
            if (run != runCounter_) co_return;
        }
        co_await env_.addOrderList(std::move(collected));
    } catch (...) {
        LogUtils::error(std::current_exception(), {}, LogOptions{std::nullopt, true, false});
    }
}
