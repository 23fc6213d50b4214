// The order use case's calls to the server: the upload, single orders, cancellation and lists.
#include "domain/order_use_case.h"

#include "common/clock.h"
#include "common/models/custom_error.h"
#include "common/services/log_utils.h"
#include "common/services/device_utils.h"
#include "common/session/common_func.h"
#include "data/entities/order/order_bill_info.h"
#include "data/entities/order/order_mapper.h"
#include "data/entities/order/order_status.h"
#include "data/order/order_repository.h"
#include "domain/order/order_upload_request.h"
#include "domain/order/sync_order_helper.h"
#include "domain/order_engine/merge_order_with_local.h"
#include "network/error_handler.h"
#include "network/models/sync_order_response.h"
#include "resources/s.h"

#include <QCoro/QCoroTask>

namespace {

QList<Order> orderUseCaseMapped(const QList<Json>& serverOrders) {
    return OrderMapper().mapToListEntity(serverOrders);
}

OrdersDto orderUseCaseDto(const ServerOrderPage& page) {
    OrdersDto dto;
    dto.orders = orderUseCaseMapped(page.orders);
    dto.currentPage = page.currentPage;
    dto.total = page.total;
    dto.lastPage = page.lastPage;
    return dto;
}

PagedList<Order> orderUseCasePaged(const ServerOrderPage& page) {
    PagedList<Order> list;
    list.items = orderUseCaseMapped(page.orders);
    list.currentPage = page.currentPage;
    list.totalPage = page.total;
    return list;
}

}  // namespace

QCoro::Task<Json> OrderUseCase::uploadRequest(const Order& order) {
    OrderUploadRequest::Device device;
    if (uploadHooks_.deviceId) {
        device.deviceId = co_await uploadHooks_.deviceId();
    } else {
        device.deviceId = co_await DeviceUtils::instance().getDeviceId();
    }
    if (uploadHooks_.deviceCode) {
        device.deviceCode = uploadHooks_.deviceCode();
    } else if (const std::optional<LoginDeviceInfo> login = CommonFunc::getLoginDevice()) {
        device.deviceCode = login->deviceCode;
    }
    device.shopId = uploadHooks_.shopId ? uploadHooks_.shopId() : CommonFunc::getShopId();
    co_return OrderUploadRequest::build(order, device);
}

QCoro::Task<Json> OrderUseCase::generaParam(Order order) {
    co_return co_await uploadRequest(order);
}

QCoro::Task<SyncOrderResult> OrderUseCase::syncOrder(Order order) {
    Json request = co_await uploadRequest(order);
    Json data = co_await repository_->syncOrder(std::move(request));
    SyncOrderHelper helper(*this, {uploadHooks_.effects, uploadHooks_.printPrepaidCardInfo});
    co_return co_await helper.handleSyncResponse(std::move(data), std::move(order));
}

QCoro::Task<SyncOrderResult> OrderUseCase::syncOrderDirectly(Order order) {
    Json request = co_await uploadRequest(order);
    const Json data = co_await repository_->syncOrder(std::move(request));
    const SyncOrderResponse response = SyncOrderResponse::fromJson(data);
    SyncOrderHelper helper(*this, {uploadHooks_.effects, uploadHooks_.printPrepaidCardInfo});
    SyncOrderResult result;
    switch (response.status) {
    case SyncOrderStatus::success:
        co_return helper.handleSyncSuccess(data, response, order, false);
    case SyncOrderStatus::oldVersion:
        result.order = helper.importedCopy(data, response);
        result.isOldVersion = true;
        result.prepaidCardIssuanceStatus = response.prepaidCardIssuanceStatus;
        break;
    case SyncOrderStatus::duplicate:
        // The server holds this very version: a repeat after a lost reply, accepted before.
        result.isSuccess = true;
        break;
    default:
        break;
    }
    result.message = response.message;
    co_return result;
}

QCoro::Task<SyncOrderResult> OrderUseCase::syncOrderComplete(Order order) {
    Json request = co_await uploadRequest(order);
    std::optional<Failure> failure;
    try {
        co_await repository_->syncOrderComplete(std::move(request));
    } catch (const ErrorHandler& error) {
        failure = error.failure;
        // A server fault (5xx) is transient: the driver backs off and sends the same completion
        // again. Only a definite refusal changes the local copy.
        if (failure->errorCode != 400 && failure->errorCode != 404) throw;
    }
    SyncOrderResult result;
    if (!failure) {
        order.synFlag = 2;
        result.isSuccess = true;
        result.order = std::move(order);
        co_return result;
    }
    if (failure->errorCode == 400) {
        Order copy = co_await getOrderDetail(order.localId);
        const std::optional<OrderStatus> completed = loadCompletedOrderStatus();
        if (!completed || completed->statusId == copy.status) {
            copy.synFlag = 1;
            result.isSuccess = true;
            result.order = std::move(copy);
            co_return result;
        }
    }
    // The server does not hold the order as complete: the stored order, with whatever the
    // cashier changed meanwhile, loses its completion mark and waits for a full upload.
    if (loadOrder(order.localId)) {
        safeUpdateOrder(order, [](Order stored) {
            BillInfoValues values;
            values.isCompleted = Wrapped<bool>::of(false);
            OrderBillInfoExt::setBillInfoValue(stored, values);
            stored.synFlag = 1;
            return stored;
        });
    }
    result.isHandled = false;
    co_return result;
}

QCoro::Task<Order> OrderUseCase::getOrderDetail(QString orderId,
                                                 std::optional<std::int64_t> shopId) {
    co_return co_await repository_->getOrderDetail(std::move(orderId), shopId);
}

QCoro::Task<std::optional<MergeResult>> OrderUseCase::getOrderDetailAndMergeLocal(QString orderId) {
    std::optional<Order> detail;
    try {
        detail = co_await repository_->getOrderDetail(std::move(orderId), std::nullopt);
    } catch (...) {
        LogUtils::error(std::current_exception());
        co_return std::nullopt;
    }
    co_return mergeOrderWithLocal(std::move(*detail), OrderSource::server,
                                  mergeEnvironment([] { return CommonFunc::isCashier(); },
                                                   hooks_.recalculate));
}

OrderMergeEnvironment OrderUseCase::mergeEnvironment(std::function<bool()> isCashier,
                                                     std::function<Order(const Order&)> recalculate) {
    OrderMergeEnvironment merging;
    merging.loadOrder = [this](const QString& id) { return loadOrder(id); };
    merging.completedStatusId = [this]() -> std::optional<std::int64_t> {
        const auto status = loadCompletedOrderStatus();
        return status ? status->statusId : std::nullopt;
    };
    merging.isCashier = std::move(isCashier);
    merging.recalculate = std::move(recalculate);
    return merging;
}

QCoro::Task<std::optional<Order>> OrderUseCase::getExternalOrderDetail(QString id) {
    const QString own = QStringLiteral("zentil-");
    if (id.startsWith(own)) {
        id.remove(own);
        co_return co_await repository_->getOrderDetail(std::move(id), std::nullopt);
    }
    co_return co_await repository_->getExternalOrderDetail(std::move(id));
}

QCoro::Task<void> OrderUseCase::cancelDelivery(QString orderId) {
    co_await repository_->cancelDelivery(std::move(orderId));
}

QCoro::Task<bool> OrderUseCase::updateMultiPayMethods(UpdateMultiPayMethodParam param) {
    co_return co_await repository_->updateMultiPayMethods(param.toMap());
}

QCoro::Task<bool> OrderUseCase::topUpPrepaidCard(TopUpParams params) {
    TopUpParams::Session session;
    if (uploadHooks_.topUpSession) {
        session = uploadHooks_.topUpSession();
    } else {
        session.shopId = CommonFunc::getShopId();
        session.deviceId = co_await DeviceUtils::instance().getDeviceId();
        session.createdAt = Clock::instance().now();
    }
    co_return co_await repository_->topUpPrepaidCard(params.toMap(session));
}

QCoro::Task<std::optional<Order>> OrderUseCase::cancelOrder(QString orderId, QString reason,
                                                             std::optional<std::int64_t> shopId) {
    const auto refuse = [] {
        return CustomError(QStringLiteral("orderIsNotSynced"), S::current().orderIsSyncing());
    };
    if (uploadHooks_.uploadScheduled && uploadHooks_.uploadScheduled(orderId)) throw refuse();
    if (const std::optional<Order> stored = loadOrder(orderId); stored && stored->synFlag != 2) {
        throw refuse();
    }
    const std::int64_t shop = shopId ? *shopId : CommonFunc::getShopId().value_or(0);
    co_await repository_->cancelOrder(orderId, reason, shop);
    std::optional<Order> copy;
    try {
        copy = co_await repository_->getOrderDetail(orderId, shop);
    } catch (...) {
        copy.reset();
    }
    if (copy) {
        if (uploadHooks_.saveServerCopy) co_return co_await uploadHooks_.saveServerCopy(*copy);
        co_return saveOrder(std::move(*copy));
    }
    std::optional<Order> local = loadOrder(orderId);
    if (!local) co_return std::nullopt;
    const QString now = Clock::instance().now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    local->status = 5;
    local->cancelReason = reason;
    local->versionCode += 1;
    local->action = QStringLiteral("cancel");
    local->synFlag = 2;
    local->updateTime(false);
    std::vector<OrderItem> lines = local->orderItems.items();
    for (OrderItem& line : lines) {
        line.status = 5;
        line.orderProductVersionCode += 1;
        line.lastUpdate = now;
        line.lastUpdateLocal = now;
    }
    local->orderItems.set(std::move(lines));
    co_return saveOrder(std::move(*local));
}

QCoro::Task<PagedList<Order>> OrderUseCase::getListOrder(GetListOrderParam param) {
    co_return orderUseCasePaged(co_await repository_->getListOrder(param.toMap()));
}

QCoro::Task<PagedList<Order>> OrderUseCase::getListOrderByAreaOrTable(Json map) {
    co_return orderUseCasePaged(co_await repository_->getListOrder(std::move(map)));
}

QCoro::Task<OrdersDto> OrderUseCase::getOrdersByStatus(GetOrdersByStatusParam param) {
    co_return orderUseCaseDto(co_await repository_->getOrdersByStatus(param.toMap()));
}

QCoro::Task<OrdersDto> OrderUseCase::getOrders(GetOrdersParam param) {
    co_return orderUseCaseDto(co_await repository_->getOrdersByPaymentStatus(param.toMap()));
}
