#include <QCoro/QCoroTask>

#include "common/clock.h"
#include "common/controls/dialogs/view_utils.h"
#include "common/di/service_locator.h"
#include "common/enums/permission.h"
#include "common/services/log_utils.h"
#include "common/session/permission_ext.h"
#include "data/order/order_repository.h"
#include "data/order/server_order_page.h"
#include "data/store/box_notifier.h"
#include "domain/order_use_case.h"
#include "ordering/laundry/laundry_order_list_bloc.h"
#include "printing/printing/printing.h"
#include "services/order_processing_queue.h"

namespace {

// The server's open orders of the last 90 days, at most 20 pages, into the processing queue. A
// newer run makes an older one stop before it stores anything more.
QCoro::Task<void> laundryFetchOpenOrders(std::shared_ptr<OrderUseCase> orders,
                                         std::shared_ptr<OrderProcessingService> queue) {
    static std::uint64_t generation = 0;
    const std::uint64_t run = ++generation;
    for (std::int64_t page = 1; page <= 20; ++page) {
        GetListOrderParam param(50, page);
        param.dateFrom = Clock::instance().now().addDays(-90);
        param.paymentStatus = QStringLiteral("0, 1");
        const PagedList<Order> list = co_await orders->getListOrder(param);
        if (run != generation) co_return;
        if (!list.items.isEmpty())
            co_await queue->addOrderList(std::vector<Order>(list.items.begin(), list.items.end()));
        if (list.items.isEmpty() || page >= list.totalPage) co_return;
    }
}

}  // namespace

LaundryOrderListEnvironment LaundryOrderListEnvironment::standard() {
    ServiceLocator& locator = ServiceLocator::instance();
    LaundryOrderListEnvironment env;
    std::shared_ptr<OrderUseCase> orders = locator.getOrNull<OrderUseCase>();
    if (orders) {
        env.loadOrders = [orders](const LoadOrdersParam& p) { return orders->loadOrders(p); };
        env.loadOrder = [orders](const QString& id) { return orders->loadOrder(id); };
        env.loadAllOrderStatuses = [orders] { return orders->loadAllOrderStatuses(); };
        env.loadCompletedOrderStatus = [orders] { return orders->loadCompletedOrderStatus(); };
        env.cancelOrder = [orders](QString id, QString reason,
                                   std::optional<std::int64_t> shop) -> QCoro::Task<std::optional<Order>> {
            co_return co_await orders->cancelOrder(std::move(id), std::move(reason), shop);
        };
        env.getExternalOrderDetail = [orders](QString code) -> QCoro::Task<std::optional<Order>> {
            co_return co_await orders->getExternalOrderDetail(std::move(code));
        };
        if (auto queue = locator.getOrNull<OrderProcessingService>()) {
            env.fetchOrders = [orders, queue]() -> QCoro::Task<void> {
                co_await laundryFetchOpenOrders(orders, queue);
            };
        }
    }
    if (auto repository = locator.getOrNull<OrderRepository>()) {
        env.watchOrders = [repository](QObject* context, std::function<void()> onChange) {
            if (store::BoxNotifier* notifier = repository->orderChanges())
                QObject::connect(notifier, &store::BoxNotifier::changed, context, std::move(onChange));
        };
    }
    if (auto saver = locator.getOrNull<SaveOrderHelper>()) {
        env.saveOrder = [saver](Order order) -> QCoro::Task<SaveOrderResult> {
            SaveOrderHelper::Options options;
            options.handleLoading = false;  // the board's handler holds the loading layer
            co_return co_await saver->saveOrder(std::move(order), OrderProcessingPriority::ui,
                                                OrderSource::ui, options);
        };
    }
    env.printCancellation = [](Order order) -> QCoro::Task<void> {
        PrintOrderOptions options;
        options.typePrint = TypePrint::cancelItem;
        co_await Printing::i().print(std::move(order), options);
    };
    env.mayChangeStatus = [] { return PermissionExt::checkAndNoti(Permission::addEditOrder); };
    env.showToastError = [](const QString& text) { ViewUtils::showToastError(text); };
    env.logError = [](std::exception_ptr error) { LogUtils::error(error); };
    env.showLoading = [] { ViewUtils::showLoading(); };
    env.closeLoading = [] { ViewUtils::closeLoading(); };
    return env;
}
