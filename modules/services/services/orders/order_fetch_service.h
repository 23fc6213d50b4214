#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "data/order/server_order_page.h"

struct Order;
struct OrdersDto;
class OrderUseCase;
class OrderProcessingService;

namespace QCoro {
template <typename T>
class Task;
}

// Pulls the shop's open orders of the last 90 days (up to 20 pages of 50) and hands them to the
// processing queue as one order-list job, so a device that was offline catches up. Only the
// newest of overlapping runs queues anything.
class OrderFetchService {
public:
    static constexpr int kMaxPages = 20;
    static constexpr int kPageSize = 50;
    static constexpr int kDays = 90;

    struct Environment {
        std::function<std::optional<std::int64_t>()> completedStatusId;
        std::function<QCoro::Task<OrdersDto>(GetOrdersParam)> getOrders;
        std::function<QCoro::Task<void>(std::vector<Order>)> addOrderList;
    };

    explicit OrderFetchService(Environment env);
    OrderFetchService(std::shared_ptr<OrderUseCase> orders, std::shared_ptr<OrderProcessingService> queue);

    // Callers do not wait for the merge, only for the fetch.
    QCoro::Task<void> fetchOrders();

    // The request of one page (the date range ends at `now`).
    static GetOrdersParam pageParam(std::optional<std::int64_t> completedStatusId, int page,
                                    const QDateTime& now);

private:
    Environment env_;
    int runCounter_ = 0;
};
