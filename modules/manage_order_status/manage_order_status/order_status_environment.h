#pragma once

#include <QString>

#include <exception>
#include <functional>
#include <vector>

#include "common/json.h"
#include "data/entities/order/order_status.h"

class GetOrderStatusesParam;

namespace QCoro {
template <typename T>
class Task;
}

// What the order status screens reach outside themselves: the server's status calls, the
// permission check, the toasts and the loading layer. Tests replace each part; `standard()`
// binds them to the container's OrderUseCase and the application's view utilities.
struct OrderStatusEnvironment {
    std::function<QCoro::Task<std::vector<OrderStatus>>(GetOrderStatusesParam)> getOrderStatuses;
    std::function<QCoro::Task<bool>(Json)> addOrderStatus;
    std::function<QCoro::Task<bool>(Json)> updateOrderStatus;
    std::function<QCoro::Task<bool>(Json)> deleteOrderStatus;
    std::function<QCoro::Task<bool>(Json)> updateOrderStatusNumericalOrder;
    // Whether the signed-in user may manage statuses; a refusal shows its own notice.
    std::function<bool()> mayManage;
    std::function<void(const QString&)> showToastSuccess;
    // Logs the error and shows its message.
    std::function<void(std::exception_ptr)> logError;
    std::function<void()> showLoading;
    std::function<void()> closeLoading;

    static OrderStatusEnvironment standard();
};
