#include "services/online_order_intake.h"

#include <QCoro/QCoroTask>

#include "common/services/log_utils.h"
#include "common/utils/number_format_utils.h"
#include "data/entities/order/order_delivery.h"
#include "data/entities/order/order_info_ext.h"
#include "common/utils/text_ref.h"
#include "services/online_order_confirmation.h"
#include "services/save_order_helper.h"

namespace {

bool intakeIsCompleted(const OnlineOrderIntakeEnvironment& env, const Order& order) {
    const auto completed =
        env.online && env.online->completedStatusId ? env.online->completedStatusId() : std::nullopt;
    return completed && order.status == *completed;
}

void intakeRefreshNotice(const OnlineOrderIntakeEnvironment& env, const Order& order) {
    if (env.online && env.online->processExternalOrderNotification)
        env.online->processExternalOrderNotification(order.localId);
}

// What the driver owes or is owed, on a delivery whose driver settles with the shop.
std::optional<QString> intakeDriverNote(const Order& order) {
    if (!OrderInfoExt::showDriverPayment(order)) return std::nullopt;
    const std::optional<OrderDelivery> delivery = order.getOrderDelivery();
    if (!delivery) return std::nullopt;
    if (delivery->cod != 0) {
        return Texts::text(TextRef{"driverReceivable", "Phải thu tài xế"}) + QLatin1Char(' ') +
               NumberFormatUtils::format(order.grandTotal);
    }
    if (delivery->shippingPaymentTransactionId.value_or(QString()).isEmpty()) {
        return Texts::text(TextRef{"driverPayable", "Phải trả tài xế"}) + QLatin1Char(' ') +
               NumberFormatUtils::format(order.shippingPrice);
    }
    return std::nullopt;
}

// Stores an arriving order and raises or refreshes its notice.
QCoro::Task<void> intakeSaveOrder(const OnlineOrderIntakeEnvironment& env, Order order,
                                  bool checkStored, std::optional<Json> message) {
    try {
        if (!env.online || !env.online->saver) co_return;
        SaveOrderHelper& saver = *env.online->saver;
        if (checkStored && env.loadOrder) {
            const std::optional<Order> stored = env.loadOrder(order.localId);
            if (stored && stored->externalAppIdentifyId.value_or(0) == 0) {
                co_await saver.saveOrder(order, OrderProcessingPriority::server,
                                         OrderSource::server);
                co_return;
            }
        }

        const std::int64_t appId = order.externalAppIdentifyId.value_or(0);
        bool noticeDue = false;
        std::optional<ExternalOrderNotification> notice;
        if (appId != 0) {
            const bool completed = intakeIsCompleted(env, order);
            if (!message) {
                noticeDue = order.needSaveExternalOrder(
                    completed, env.pushOptions ? env.pushOptions() : QStringList());
            } else {
                noticeDue = env.pushNeedsNotice && env.pushNeedsNotice(*message, completed) &&
                            !OrderInfoExt::isOrderWaitingForPayment(order);
            }
            notice = OrderUtils::buildExternalOrderNotification(env, order,
                                                                message ? &*message : nullptr);
        }

        const SaveOrderResult saved =
            co_await saver.saveOrder(order, OrderProcessingPriority::server, OrderSource::server);
        if (!saved.isSuccess || appId <= 0) co_return;

        if (env.online->publishUpdatedOrder)
            env.online->publishUpdatedOrder(saved.order ? *saved.order : order);
        const bool needsConfirmation = OrderInfoExt::needsExternalConfirmation(order);
        bool quietNoticeStored = false;
        if (noticeDue && notice) {
            if (env.insertNotification) env.insertNotification(*notice);
            if (env.publishReceived) env.publishReceived(*notice);
            quietNoticeStored = notice->pushType == 0;
        } else if (needsConfirmation) {
            intakeRefreshNotice(env, order);
        }
        if (!needsConfirmation && !quietNoticeStored) intakeRefreshNotice(env, order);
    } catch (...) {
        LogUtils::error(std::current_exception(), {}, LogOptions{std::nullopt, true, false});
    }
}

}  // namespace

namespace OrderUtils {

std::int64_t resolveExternalOrderNotificationStatus(const Order& order) {
    if (OrderInfoExt::hasPendingQrTableItems(order)) return 0;
    return order.status.value_or(0);
}

ExternalOrderNotification buildExternalOrderNotification(const OnlineOrderIntakeEnvironment& env,
                                                         const Order& order,
                                                         const Json* message) {
    const std::int64_t now = env.nowMs ? env.nowMs() : 0;
    const std::int64_t status = resolveExternalOrderNotificationStatus(order);
    ExternalOrderNotification notice =
        message ? ExternalOrderNotification::fromPushNoti(*message, now,
                                                          order.bookingTime.value_or(QString()),
                                                          order.areaName, order.tableName, status)
                : ExternalOrderNotification::fromOrder(order, status, now);
    notice.deliveryExternalAppIdentifyId = order.deliveryExternalAppIdentifyId.value_or(0);
    notice.driverNote = intakeDriverNote(order).value_or(QString());
    return notice;
}

QCoro::Task<void> handlePusherOrderProcessed(const OnlineOrderIntakeEnvironment& env, Order order) {
    co_await intakeSaveOrder(env, std::move(order), true, std::nullopt);
}

QCoro::Task<void> handleFcmOrderNotification(const OnlineOrderIntakeEnvironment& env, Json message) {
    try {
        if (!env.isSignedIn || !env.isSignedIn() || !env.getOrderDetail) co_return;
        QString orderId;
        if (message.is_object()) {
            const auto it = message.find("order_id");
            if (it != message.end()) {
                orderId = it->is_string() ? QString::fromStdString(it->get<std::string>())
                          : it->is_number_integer() ? QString::number(it->get<std::int64_t>())
                                                    : QString();
            }
        }
        if (orderId.isEmpty()) co_return;
        const std::optional<Order> fetched = co_await env.getOrderDetail(orderId);
        if (!fetched) co_return;
        co_await intakeSaveOrder(env, *fetched, false, std::move(message));
    } catch (...) {
        LogUtils::error(std::current_exception(), {}, LogOptions{std::nullopt, true, false});
    }
}

}  // namespace OrderUtils
