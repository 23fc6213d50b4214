#include "manage_order_status/order_status_environment.h"

#include <QCoro/QCoroTask>

#include "common/controls/dialogs/view_utils.h"
#include "common/di/service_locator.h"
#include "common/enums/permission.h"
#include "common/services/log_utils.h"
#include "common/session/permission_ext.h"
#include "data/order/order_repository.h"
#include "domain/order_use_case.h"

namespace {

std::shared_ptr<OrderUseCase> orderStatusUseCase() {
    auto orders = ServiceLocator::instance().getOrNull<OrderUseCase>();
    if (!orders) throw std::runtime_error("OrderUseCase is not registered");
    return orders;
}

std::function<QCoro::Task<bool>(Json)> orderStatusCall(QCoro::Task<bool> (OrderUseCase::*call)(Json)) {
    return [call](Json body) -> QCoro::Task<bool> {
        auto orders = orderStatusUseCase();
        co_return co_await ((*orders).*call)(std::move(body));
    };
}

}  // namespace

OrderStatusEnvironment OrderStatusEnvironment::standard() {
    OrderStatusEnvironment env;
    env.getOrderStatuses = [](GetOrderStatusesParam param) -> QCoro::Task<std::vector<OrderStatus>> {
        auto orders = orderStatusUseCase();
        co_return co_await orders->getOrderStatuses(std::move(param));
    };
    env.addOrderStatus = orderStatusCall(&OrderUseCase::addOrderStatus);
    env.updateOrderStatus = orderStatusCall(&OrderUseCase::updateOrderStatus);
    env.deleteOrderStatus = orderStatusCall(&OrderUseCase::deleteOrderStatus);
    env.updateOrderStatusNumericalOrder = orderStatusCall(&OrderUseCase::updateOrderStatusNumericalOrder);
    env.mayManage = [] { return PermissionExt::checkAndNoti(Permission::orderStatus); };
    env.showToastSuccess = [](const QString& text) { ViewUtils::showToastSuccess(text); };
    env.logError = [](std::exception_ptr error) { LogUtils::error(error); };
    env.showLoading = [] { ViewUtils::showLoading(); };
    env.closeLoading = [] { ViewUtils::closeLoading(); };
    return env;
}
