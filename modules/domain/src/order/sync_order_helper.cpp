#include "domain/order/sync_order_helper.h"

#include "data/entities/order/order_mapper.h"
#include "domain/order/order_sync_retry_config.h"
#include "domain/order_use_case.h"
#include "network/models/sync_order_response.h"
#include "resources/s.h"

#include <QCoro/QCoroTask>

#include <stdexcept>

namespace {

// Data-invalid codes for which the server has already finished the order in another way.
QString syncHelperFinishedText(std::int64_t code, const QString& orderCode) {
    switch (code) {
    case 2: return QStringLiteral("Đơn hàng ") + orderCode + QStringLiteral(" đã bị hủy, không thể thực hiện thao tác");
    case 3: return QStringLiteral("Đơn hàng ") + orderCode + QStringLiteral(" đã bị gộp, không thể thực hiện thao tác");
    case 4: return QStringLiteral("Đơn hàng ") + orderCode + QStringLiteral(" đã hoàn thành, không thể thực hiện thao tác");
    default: return {};
    }
}

bool syncHelperSilentFailure(std::int64_t code) {
    switch (code) {
    case 1: case 6: case 7: case 14: case 15: case 17: return true;
    default: return false;
    }
}

}  // namespace

SyncOrderHelper::SyncOrderHelper(OrderUseCase& orders, Options options)
    : orders_(orders), options_(std::move(options)) {}

std::optional<Order> SyncOrderHelper::serverCopy(const Json& data) {
    const auto order = data.find("order");
    if (order == data.end() || !order->is_object()) return std::nullopt;
    Json copy = *order;
    // The lines travel beside the order; an answer without them keeps what the order holds, so
    // a copy is never stored with its lines silently dropped.
    if (const auto lines = data.find("order_product"); lines != data.end() && !lines->is_null()) {
        copy["order_product"] = *lines;
    }
    return OrderMapper().mapToEntity(copy);
}

Order SyncOrderHelper::importCardInfo(Order order, const SyncOrderResponse& response) const {
    const std::int64_t printCard = options_.printPrepaidCardInfo ? options_.printPrepaidCardInfo() : 1;
    if (!response.customerCard || response.customerCard->cardId <= 0 ||
        response.transactions.isEmpty() || printCard != 1) {
        return order;
    }
    double paid = 0.0;
    for (const Transaction& transaction : response.transactions) paid += transaction.prepaidCardAmount;
    const double balance = response.customerCard->cardAmountBalance;
    order.customerScanCardBalance = balance;
    order.customerScanCardPayAmount = paid;
    order.customerScanCardBalanceBeforePay = balance + paid;
    return order;
}

std::optional<Order> SyncOrderHelper::importedCopy(const Json& data,
                                                   const SyncOrderResponse& response) const {
    std::optional<Order> copy = serverCopy(data);
    if (!copy) return std::nullopt;
    copy = importCardInfo(std::move(*copy), response);
    bool sellsCards = false;
    for (const OrderItem& line : copy->orderItems) sellsCards = sellsCards || line.productType == 3;
    if (sellsCards && !response.newCardsInfo.isEmpty()) copy->prepaidCards = response.newCardsInfo;
    return copy;
}

QCoro::Task<SyncOrderResult> SyncOrderHelper::handleSyncResponse(Json data, Order order) {
    const SyncOrderResponse response = SyncOrderResponse::fromJson(data);
    switch (response.status) {
    case SyncOrderStatus::success: co_return handleSyncSuccess(data, response, order);
    case SyncOrderStatus::systemError: co_return handleSyncSystemError(order);
    case SyncOrderStatus::dataInvalid:
        co_return co_await handleSyncDataInvalid(data, response, order);
    case SyncOrderStatus::quantityInvalid:
        co_return co_await handleSyncQuantityInvalid(response, order);
    case SyncOrderStatus::oldVersion: co_return handleSyncOldVersion(data, response, order);
    case SyncOrderStatus::deviceNotFound: co_return handleSyncDeviceNotFound(order);
    case SyncOrderStatus::duplicate: co_return handleDuplicate(order);
    case SyncOrderStatus::assetInvalid: co_return handleAssetInvalid(order);
    case SyncOrderStatus::unknown: break;
    }
    co_return SyncOrderResult{};
}

SyncOrderResult SyncOrderHelper::handleSyncSuccess(const Json& data,
                                                   const SyncOrderResponse& response,
                                                   const Order& sent, bool storeWhenNoCopy) {
    SyncOrderResult result;
    result.isSuccess = true;
    result.prepaidCardIssuanceStatus = response.prepaidCardIssuanceStatus;
    std::optional<Order> copy = importedCopy(data, response);
    if (!copy) {
        // The server took the order but sent no copy back: sending it again would only repeat
        // what it holds, so the version that went up counts as uploaded.
        if (storeWhenNoCopy) markUploaded(sent);
        return result;
    }
    copy->synFlag = 2;
    result.order = std::move(copy);
    return result;
}

SyncOrderResult SyncOrderHelper::handleSyncSystemError(const Order& sent) {
    SyncOrderResult result;
    if (sent.synFlag == 3 || !orders_.loadOrder(sent.localId)) return result;
    const Order updated = orders_.safeUpdateOrder(sent, [](Order o) {
        o.localCountFail += 1;
        o.synFlag = o.localCountFail < 5 ? 1 : 3;
        return o;
    });
    if (updated.synFlag == 3) {
        if (options_.effects.countGivenUpUpload) options_.effects.countGivenUpUpload();
        return result;
    }
    // The server rolled the order back: try again after the step of its failures so far, not at
    // once, so a server in trouble is not hammered by the same order.
    result.isHandled = false;
    if (options_.effects.scheduleSync) {
        options_.effects.scheduleSync(sent.localId,
                                      OrderSyncRetryConfig::getDelay(updated.localCountFail));
    }
    return result;
}

QCoro::Task<SyncOrderResult> SyncOrderHelper::handleSyncDataInvalid(
    const Json& data, const SyncOrderResponse& response, const Order& sent) {
    const QString code = sent.code.value_or(QString());
    const QString close = S::current().close();
    if (response.orderInvalid != 0) {
        markFailed(sent);
        notify(response.message.isEmpty() ? S::current().orderInvalidMessage(code)
                                          : response.message,
               close);
        co_return SyncOrderResult{};
    }
    const std::int64_t errorCode = response.dataInvalidErrorCode;
    if (const QString finished = syncHelperFinishedText(errorCode, code); !finished.isEmpty()) {
        if (std::optional<Order> copy = serverCopy(data)) {
            copy->synFlag = 2;
            orders_.saveOrder(std::move(*copy));
        }
        notify(finished, S::current().understood());
        co_return SyncOrderResult{};
    }
    markFailed(sent);
    if (syncHelperSilentFailure(errorCode)) co_return SyncOrderResult{};
    if (errorCode == 18 || response.message.isEmpty()) {
        notify(S::current().orderInvalidMessage(code), close);
    } else {
        notify(response.message, close);
    }
    co_return SyncOrderResult{};
}

QCoro::Task<SyncOrderResult> SyncOrderHelper::handleSyncQuantityInvalid(
    const SyncOrderResponse& response, const Order& sent) {
    std::optional<Order> copy;
    try {
        copy = co_await orders_.getOrderDetail(sent.localId);
        copy->synFlag = 2;
        orders_.saveOrder(*copy);
    } catch (...) {
        copy.reset();
    }
    if (!copy) markFailed(sent);
    QString text = S::current().orderInvalid(sent.code.value_or(QString()), response.message);
    while (text.contains(QStringLiteral("  "))) text.replace(QStringLiteral("  "), QStringLiteral(" "));
    notify(text, S::current().agree());
    co_return SyncOrderResult{};
}

SyncOrderResult SyncOrderHelper::handleSyncOldVersion(const Json& data,
                                                      const SyncOrderResponse& response,
                                                      const Order& sent) {
    std::optional<Order> copy = importedCopy(data, response);
    if (!copy) throw std::runtime_error("old_version answer without an order");
    const bool cancelled = copy->status == 5;
    const bool paid = copy->paymentStatus > 0;
    copy->synFlag = 2;
    if ((cancelled && sent.status != copy->status) || (paid && sent.paymentStatus == 0)) {
        orders_.saveOrder(*copy);
        const QString code = sent.code.value_or(QString());
        SyncNotice notice;
        notice.title = S::current().notification();
        notice.text = cancelled ? S::current().orderCancelledFromOtherDevice(code)
                                : S::current().orderPaidFromOtherDevice(code);
        // "Đóng" only closes: the copy just stored is the order as the shop now has it.
        notice.buttons = {{S::current().close(), SyncNotice::Action::close},
                          {S::current().detail(), SyncNotice::Action::openDetail}};
        notice.dismissible = true;
        notice.order = *copy;
        if (options_.effects.notify) options_.effects.notify(std::move(notice));
        return SyncOrderResult{};
    }
    SyncOrderResult result;
    result.isSuccess = true;
    result.order = std::move(copy);
    return result;
}

SyncOrderResult SyncOrderHelper::handleSyncDeviceNotFound(const Order& sent) {
    notify(S::current().deviceDeletedPleaseReLogin(), S::current().understood(), true);
    Order order = sent;
    order.synFlag = 1;
    if (options_.effects.signOut) options_.effects.signOut();
    SyncOrderResult result;
    result.order = std::move(order);
    return result;
}

SyncOrderResult SyncOrderHelper::handleAssetInvalid(const Order& sent) {
    std::optional<Order> updated;
    if (orders_.loadOrder(sent.localId)) {
        // The server refused the payment's fund, so the payment is cleared and the order stays
        // marked failed (not uploaded): the action log keeps what the cashier did.
        updated = orders_.safeUpdateOrder(sent, [](Order o) {
            o.synFlag = 3;
            o.multipayMethod.reset();
            o.paymentStatus = 0;
            o.paidTotal = 0;
            return o;
        });
    }
    notify(S::current().invalidAssetAlert(), S::current().agree(), false,
           SyncNotice::Action::openCheckout, updated);
    return SyncOrderResult{};
}

SyncOrderResult SyncOrderHelper::handleDuplicate(const Order& sent) {
    // An idempotent server says so when it already holds this version, typically after its
    // reply to an earlier upload was lost: the order is on the server.
    markUploaded(sent);
    SyncOrderResult result;
    result.isSuccess = true;
    return result;
}

void SyncOrderHelper::markFailed(const Order& sent) {
    markUnlessNewer(sent, 3, 5);
}

void SyncOrderHelper::markUploaded(const Order& sent) {
    markUnlessNewer(sent, 2, 0);
}

void SyncOrderHelper::markUnlessNewer(const Order& sent, std::int64_t synFlag,
                                      std::int64_t localCountFail) {
    // A stored order that is gone stays gone: marking it would bring it back.
    if (!orders_.loadOrder(sent.localId)) return;
    const std::int64_t version = sent.versionCode;
    orders_.safeUpdateOrder(sent, [=](Order o) {
        if (o.versionCode <= version) {
            o.synFlag = synFlag;
            o.localCountFail = localCountFail;
        }
        return o;
    });
}

void SyncOrderHelper::notify(QString text, QString button, bool dismissible,
                             SyncNotice::Action action, std::optional<Order> order) const {
    if (!options_.effects.notify) return;
    SyncNotice notice;
    notice.title = S::current().notification();
    notice.text = std::move(text);
    notice.buttons = {{std::move(button), action}};
    notice.dismissible = dismissible;
    notice.order = std::move(order);
    options_.effects.notify(std::move(notice));
}
