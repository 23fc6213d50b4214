#include "services/online_order_confirmation.h"

#include <QCoro/QCoroTask>

#include "common/clock.h"
#include "common/services/log_utils.h"
#include "common/utils/parse_utils.h"
#include "common/utils/text_ref.h"
#include "data/entities/order/order_info_ext.h"
#include "data/entities/order/order_item_attributes.h"
#include "services/save_order_helper.h"

namespace {

using Flow = OrderFlowConfig;

bool onlineStatusIn(const Order& order, std::initializer_list<std::int64_t> ids) {
    if (!order.status) return false;
    for (std::int64_t id : ids) {
        if (*order.status == id) return true;
    }
    return false;
}

bool onlineIsCompleted(const Order& order, std::optional<std::int64_t> completedId) {
    return completedId && order.status == completedId;
}

QString onlineNowText() {
    return Clock::instance().now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

void onlineTouch(Order& order) {
    order.updateTime(false, Clock::instance().now());
}

bool onlineCanAutoConfirm(const Flow& flow, const Order& order) {
    if (!OrderInfoExt::needsExternalConfirmation(order) || onlineStatusIn(order, {2, 5, 8})) {
        return false;
    }
    switch (flow.confirmationFlow) {
        case ConfirmationFlow::manual: return false;
        case ConfirmationFlow::autoAll: return true;
        case ConfirmationFlow::autoPaid: return order.isPaid();
    }
    return false;
}

bool onlinePostConfirmationDone(const Order& order, std::optional<std::int64_t> completedId) {
    if (onlineIsCompleted(order, completedId) || order.numberOfBillsPrinted >= 1) return true;
    for (const OrderItem& line : order.orderItems) {
        if (!OrderItemAttributeExt::isValid(line)) continue;
        const bool hasPlaces = line.printPlaces && !line.printPlaces->isEmpty();
        if (hasPlaces && line.timesPrinted.value_or(0) == 0) return false;
    }
    return true;
}

bool onlineIncludesKitchen(ExternalPrintType type) {
    return type == ExternalPrintType::printKitchen || type == ExternalPrintType::printKitchenBill ||
           type == ExternalPrintType::printKitchenDelivery;
}

QCoro::Task<bool> onlineCompleteAfterPrintKitchen(const OnlineOrderEnvironment& env,
                                                  const Flow& flow, Order& order) {
    if (OrderInfoExt::canCompleteByOrderStatusAutomation(order) &&
        flow.completionFlow == CompletionFlow::autoAfterPrintKitchen) {
        co_return OrderUtils::applyCompleteOrderStatus(env, order);
    }
    co_return false;
}

// The print-success step of a confirmation: the bill and the kitchen lines count as printed on
// the order that is about to be saved.
void onlineApplyPrintSuccess(Order& order, const QStringList& printed, bool billPrinted) {
    onlineTouch(order);
    if (billPrinted) {
        order.timesPrinted += 1;
        order.numberOfBillsPrinted += 1;
    }
    order.versionCode += 1;
    std::vector<OrderItem> lines = order.orderItems.items();
    const QString now = onlineNowText();
    for (OrderItem& line : lines) {
        if (!printed.contains(line.orderProductLocalId)) continue;
        line.timesPrinted = line.timesPrinted.value_or(0) + 1;
        line.lastUpdate = now;
        line.lastUpdateLocal = now;
        line.orderProductVersionCode += 1;
    }
    order.orderItems.set(std::move(lines));
}

// A line taking a new status: one version up, stamped now.
void onlineSetLineStatus(OrderItem& line, std::optional<std::int64_t> status, const QString& now) {
    line.status = status;
    line.orderProductVersionCode += 1;
    line.lastUpdate = now;
    line.lastUpdateLocal = now;
}

QString onlineText(const char* key, const char* vi) {
    return Texts::text(TextRef{key, vi});
}

}  // namespace

// --- OnlineOrderConfirmationService ---

namespace online_order_detail {

// Leaves the guard and closes the loading layer on every way out of a confirmation.
struct ConfirmationRelease {
    const OnlineOrderEnvironment& env;
    QString id;
    bool loading;
    ~ConfirmationRelease() {
        OnlineOrderConfirmationService::releaseProcessing(id);
        if (loading && env.closeLoading) env.closeLoading();
    }
};

}  // namespace online_order_detail

void OnlineOrderConfirmationService::releaseProcessing(const QString& localId) {
    processingOrderIds().remove(localId);
}

QSet<QString>& OnlineOrderConfirmationService::processingOrderIds() {
    static QSet<QString> ids;
    return ids;
}

bool OnlineOrderConfirmationService::isProcessing(const QString& localId) {
    return processingOrderIds().contains(localId);
}

ExternalOrderConfirmationTarget OnlineOrderConfirmationService::confirmationTargetForOrder(
    const Order& order, std::optional<std::int64_t> completedStatusId) {
    if (OrderInfoExt::isCancelOrRejected(order) || onlineStatusIn(order, {8}) ||
        onlineIsCompleted(order, completedStatusId)) {
        return ExternalOrderConfirmationTarget::none;
    }
    if (onlineStatusIn(order, {0, 1})) return ExternalOrderConfirmationTarget::order;
    if (OrderInfoExt::hasPendingQrTableItems(order)) {
        return ExternalOrderConfirmationTarget::pendingItems;
    }
    return ExternalOrderConfirmationTarget::none;
}

bool OnlineOrderConfirmationService::isAutoConfirmableOrder(const OnlineOrderEnvironment& env,
                                                            const Order& order) {
    const auto completedId = env.completedStatusId ? env.completedStatusId() : std::nullopt;
    if (OrderInfoExt::isCancelOrRejected(order) || onlineStatusIn(order, {8}) ||
        onlineIsCompleted(order, completedId)) {
        return false;
    }
    if (confirmationTargetForOrder(order, completedId) == ExternalOrderConfirmationTarget::none) {
        return !onlinePostConfirmationDone(order, completedId);
    }
    const auto flow = AppOrderSettings::flowForOrder(
        order, env.orderStatusAutomation ? env.orderStatusAutomation() : QString());
    if (flow) return onlineCanAutoConfirm(*flow, order);
    if (!env.saleChannelAutoAccept) return false;
    return env.saleChannelAutoAccept(order.externalAppIdentifyId.value_or(-1)).value_or(false);
}

QCoro::Task<bool> OnlineOrderConfirmationService::confirmOrder(
    const OnlineOrderEnvironment& env, QString localId, bool showLoading,
    OnlineOrderConfirmationSource source) {
    if (processingOrderIds().contains(localId)) co_return false;
    processingOrderIds().insert(localId);
    const bool manual = source == OnlineOrderConfirmationSource::manual;
    if (showLoading && env.showLoading) env.showLoading();
    const online_order_detail::ConfirmationRelease release{env, localId, showLoading};

    bool confirmed = false;
    try {
        if (env.stopSound) env.stopSound();
        std::optional<MergeResult> fetched = co_await env.getOrderDetailAndMergeLocal(localId);
        if (!fetched || !fetched->isSuccess) {
            if (manual && env.showToastError) {
                env.showToastError(fetched && fetched->message && !fetched->message->isEmpty()
                                       ? *fetched->message
                                       : onlineText("errorDefault",
                                                    "Đã xảy ra lỗi. Vui lòng thử lại."));
            }
            co_return false;
        }
        Order order = fetched->order.clone();
        const auto completedId = env.completedStatusId ? env.completedStatusId() : std::nullopt;
        const ExternalOrderConfirmationTarget target =
            confirmationTargetForOrder(order, completedId);
        const bool closedOrDone = OrderInfoExt::isCancelOrRejected(order) ||
                                  onlineStatusIn(order, {8}) ||
                                  onlineIsCompleted(order, completedId);
        if (closedOrDone || (target == ExternalOrderConfirmationTarget::none &&
                             onlinePostConfirmationDone(order, completedId))) {
            if (env.processExternalOrderNotification) env.processExternalOrderNotification(localId);
            co_return false;
        }
        if (!manual && !isAutoConfirmableOrder(env, order)) co_return false;
        // Several tills of one shop see the same arrival: the server lets one of them confirm
        // and print, so the kitchen gets one ticket.
        if (env.claimConfirmation) {
            const bool claimed = co_await env.claimConfirmation(localId);
            if (!claimed) {
                if (manual && env.showToastError) {
                    env.showToastError(onlineText("orderConfirmingOnAnotherDevice",
                                                  "Đơn hàng đang được xác nhận trên thiết bị khác"));
                }
                co_return false;
            }
        }
        if (target != ExternalOrderConfirmationTarget::none) {
            const auto newId = env.newStatusId ? env.newStatusId() : std::nullopt;
            if (!newId || !OrderUtils::applyExternalOrderConfirmation(env, order, newId)) {
                co_return false;
            }
        }
        const PrintSuccessCallback onPrinted = [&order](const QStringList& lines, bool bill) {
            onlineApplyPrintSuccess(order, lines, bill);
        };
        const OnlineOrderAutomationResult automation =
            co_await OrderUtils::processOnlineOrderStatusAutomation(
                env, order, OnlineOrderAutomationTrigger::statusChanged, true, true, std::nullopt,
                onPrinted);
        if (!automation.handled) co_await OrderUtils::printApproveOrder(env, order, onPrinted);

        SaveOrderHelper::Options options;
        options.onlineFlg = true;
        options.handleLoading = false;
        const SaveOrderResult saved = co_await env.saver->saveOrder(
            order, OrderProcessingPriority::ui, OrderSource::ui, options);
        if (saved.isSuccess) {
            if (env.processExternalOrderNotification) env.processExternalOrderNotification(localId);
            if (env.publishUpdatedOrder) env.publishUpdatedOrder(saved.order ? *saved.order : order);
            confirmed = true;
        } else if (manual && env.showToastError) {
            env.showToastError(saved.errorDetails && !saved.errorDetails->isEmpty()
                                   ? *saved.errorDetails
                                   : onlineText("errorHasOccurred", "Đã có lỗi xảy ra"));
        }
    } catch (...) {
        LogUtils::error(std::current_exception(), {}, LogOptions{std::nullopt, true, false});
        confirmed = false;
    }
    co_return confirmed;
}

// --- OrderUtils ---

namespace OrderUtils {

bool applyExternalOrderConfirmation(const OnlineOrderEnvironment& env, Order& order,
                                    std::optional<std::int64_t> newStatusId) {
    if (!newStatusId || !OrderInfoExt::needsExternalConfirmation(order)) return false;
    const auto [id, name] = env.cashier ? env.cashier() : std::pair<QString, QString>{};
    order.cashierId = id.isEmpty() ? QStringLiteral("0") : id;
    order.cashierName = name;
    onlineTouch(order);
    order.setSyncFlag(SyncFlag::prepareSync);
    order.versionCode += 1;
    if (onlineStatusIn(order, {0, 1})) order.status = newStatusId;
    std::vector<OrderItem> lines = order.orderItems.items();
    const QString now = onlineNowText();
    for (OrderItem& line : lines) {
        const bool waiting = line.status && (*line.status == 0 || *line.status == 1);
        if (!waiting || line.orderProductInvalid.value_or(0) != 0) continue;
        onlineSetLineStatus(line, newStatusId, now);
    }
    order.orderItems.set(std::move(lines));
    return true;
}

bool applyCompleteOrderStatus(const OnlineOrderEnvironment& env, Order& order) {
    const auto completed = env.completedStatusId ? env.completedStatusId() : std::nullopt;
    if (!completed || order.status == completed) return false;
    order.status = completed;
    onlineTouch(order);
    order.setSyncFlag(SyncFlag::prepareSync);
    order.versionCode += 1;
    std::vector<OrderItem> lines = order.orderItems.items();
    const QString now = onlineNowText();
    for (OrderItem& line : lines) {
        if (OrderItemAttributeExt::isInvalidStatus(line)) continue;
        onlineSetLineStatus(line, completed, now);
    }
    order.orderItems.set(std::move(lines));
    return true;
}

QCoro::Task<OnlineOrderAutomationResult> processOnlineOrderStatusAutomation(
    const OnlineOrderEnvironment& env, Order& order, OnlineOrderAutomationTrigger trigger,
    bool printOnConfirm, bool confirmedOnStatusChanged,
    std::optional<OrderPrintOutcome> kitchenPrintResult, PrintSuccessCallback onPrintSuccess) {
    const auto flow = AppOrderSettings::flowForOrder(
        order, env.orderStatusAutomation ? env.orderStatusAutomation() : QString());
    if (!flow) co_return OnlineOrderAutomationResult{};
    OnlineOrderAutomationResult result;
    result.handled = true;

    bool attempted = false;
    if (trigger == OnlineOrderAutomationTrigger::received && onlineCanAutoConfirm(*flow, order)) {
        attempted = true;
        const auto newId = env.newStatusId ? env.newStatusId() : std::nullopt;
        result.confirmed = applyExternalOrderConfirmation(env, order, newId);
    }

    if (trigger != OnlineOrderAutomationTrigger::afterPrintKitchen) {
        const bool decide = attempted ? result.confirmed : printOnConfirm;
        if (decide && flow->printOnConfirm != ExternalPrintType::none) {
            const ExternalPrintType kind =
                resolvePrintOnConfirmForPaymentState(order, flow->printOnConfirm);
            if (kind != ExternalPrintType::none) {
                const PrintApproveOrderResult printed =
                    co_await printApproveOrder(env, order, onPrintSuccess, kind);
                result.printed = printed.anySuccess();
                if (result.printed && onlineIncludesKitchen(kind) && printed.kitchenComplete()) {
                    result.completed = co_await onlineCompleteAfterPrintKitchen(env, *flow, order);
                }
            }
        }
        const bool countsConfirmed =
            result.confirmed || (trigger == OnlineOrderAutomationTrigger::statusChanged &&
                                 confirmedOnStatusChanged);
        if (countsConfirmed && flow->completionFlow == CompletionFlow::autoAfterConfirm &&
            OrderInfoExt::canCompleteByOrderStatusAutomation(order)) {
            result.completed = applyCompleteOrderStatus(env, order) || result.completed;
        }
    }
    if (trigger == OnlineOrderAutomationTrigger::afterPrintKitchen &&
        (!kitchenPrintResult || kitchenPrintResult->failedLineIds.isEmpty())) {
        result.completed = co_await onlineCompleteAfterPrintKitchen(env, *flow, order);
    }
    if (trigger == OnlineOrderAutomationTrigger::statusChanged && onlineStatusIn(order, {4}) &&
        OrderInfoExt::canCompleteByOrderStatusAutomation(order) &&
        flow->completionFlow == CompletionFlow::autoAfterPrepared) {
        result.completed = applyCompleteOrderStatus(env, order);
    }
    result.changed = result.confirmed || result.completed;
    co_return result;
}

QCoro::Task<bool> shouldCompleteAfterManualReminder(
    const OnlineOrderEnvironment& env, const Order& order, OnlineOrderAutomationTrigger trigger,
    std::optional<OrderPrintOutcome> kitchenPrintResult) {
    const auto flow = AppOrderSettings::flowForOrder(
        order, env.orderStatusAutomation ? env.orderStatusAutomation() : QString());
    if (!flow || !OrderInfoExt::canCompleteByOrderStatusAutomation(order)) co_return false;
    if (trigger == OnlineOrderAutomationTrigger::afterPrintKitchen && kitchenPrintResult &&
        !kitchenPrintResult->failedLineIds.isEmpty()) {
        co_return false;
    }
    const bool ask =
        (trigger == OnlineOrderAutomationTrigger::afterPrintKitchen &&
         flow->completionFlow == CompletionFlow::reminderAfterPrintKitchen) ||
        (trigger == OnlineOrderAutomationTrigger::statusChanged && onlineStatusIn(order, {4}) &&
         flow->completionFlow == CompletionFlow::reminderAfterPrepared);
    if (!ask || !env.askCompleteOrder) co_return false;
    co_return co_await env.askCompleteOrder();
}

OrderPrintKind resolveApproveBillPrintType(const Order& order) {
    return OrderInfoExt::isZentilManagedOrder(order) && !order.isPaid()
               ? OrderPrintKind::provisional
               : OrderPrintKind::payment;
}

std::int64_t resolvePrintSettingExternalAppId(const Order& order) {
    if (OrderInfoExt::usesPartnerOrderFlow(order)) return 3;
    const auto channel = order.channelId.value_or(-1);
    if (OrderInfoExt::isZentilManagedOrder(order) || channel == 2 || channel == 49) {
        const auto type = order.type.value_or(-1);
        if (type == 1 || type == 2) return 22;
        if (type == 3) return 21;
        return 2;
    }
    return order.externalAppIdentifyId.value_or(-1);
}

ExternalPrintType resolvePrintOnConfirmForPaymentState(const Order& order,
                                                       ExternalPrintType type) {
    if (order.isPaid()) return type;
    if (type == ExternalPrintType::printBill) return ExternalPrintType::none;
    if (type == ExternalPrintType::printKitchenBill) return ExternalPrintType::printKitchen;
    return type;
}

QCoro::Task<PrintApproveOrderResult> printApproveOrder(
    const OnlineOrderEnvironment& env, const Order& order, PrintSuccessCallback onPrintSuccess,
    std::optional<ExternalPrintType> printTypeOverride) {
    PrintApproveOrderResult result;
    try {
        ExternalPrintType kind = ExternalPrintType::none;
        if (printTypeOverride) {
            kind = *printTypeOverride;
        } else {
            const auto settings = ParseUtils::getMap(Json(
                (env.externalPrintSetting ? env.externalPrintSetting() : QString()).toStdString()));
            const std::string key = std::to_string(resolvePrintSettingExternalAppId(order));
            const std::optional<Json> entry =
                settings ? ParseUtils::getMap(settings->value(key, Json())) : std::nullopt;
            if (!entry) co_return PrintApproveOrderResult::empty();
            const char* field = onlineStatusIn(order, {6}) ? "delivery_print_external"
                                                           : "approve_print_external";
            kind = enumFromId<ExternalPrintType>(
                       ParseUtils::getInt(entry->value(field, Json())).value_or(0))
                       .value_or(ExternalPrintType::none);
        }
        const bool kitchen = onlineIncludesKitchen(kind);
        const bool bill =
            kind == ExternalPrintType::printBill || kind == ExternalPrintType::printKitchenBill;
        const bool delivery = kind == ExternalPrintType::printDelivery ||
                              kind == ExternalPrintType::printKitchenDelivery;
        if (!env.printer) co_return PrintApproveOrderResult::empty();

        // Kitchen jobs go first and are awaited whatever happens to the bill.
        std::optional<QCoro::Task<OrderPrintOutcome>> kitchenJob;
        std::optional<QCoro::Task<OrderPrintOutcome>> sumJob;
        if (kitchen) {
            Order unprinted = order.clone();
            std::vector<OrderItem> lines;
            for (const OrderItem& line : unprinted.orderItems) {
                if (line.timesPrinted.value_or(0) == 0) lines.push_back(line);
            }
            unprinted.orderItems.set(std::move(lines));
            kitchenJob.emplace(env.printer->print(unprinted, OrderPrintKind::kitchen));
            if (env.printKitchenSum && env.printKitchenSum()) {
                sumJob.emplace(env.printer->print(unprinted, OrderPrintKind::kitchenSum));
            }
        }
        std::optional<QCoro::Task<OrderPrintOutcome>> billJob;
        bool billAllowed = bill;
        if (bill) {
            const OrderPrintKind billKind = resolveApproveBillPrintType(order);
            if (billKind == OrderPrintKind::provisional &&
                !(env.mayPrintTemporaryBill && env.mayPrintTemporaryBill())) {
                billAllowed = false;
            } else {
                billJob.emplace(env.printer->print(order, billKind));
            }
        }
        std::optional<QCoro::Task<OrderPrintOutcome>> deliveryJob;
        if (delivery) deliveryJob.emplace(env.printer->print(order, OrderPrintKind::deliver));

        result.kitchenRequested = kitchen;
        result.billRequested = billAllowed;
        if (kitchenJob) result.kitchenResult = co_await std::move(*kitchenJob);
        if (sumJob) result.kitchenSumResult = co_await std::move(*sumJob);
        if (billJob) result.billResult = co_await std::move(*billJob);
        if (deliveryJob) result.deliveryResult = co_await std::move(*deliveryJob);
        if (result.anySuccess() && onPrintSuccess) {
            onPrintSuccess(result.kitchenResult.printedLineIds, result.billSuccess());
        }
    } catch (...) {
        LogUtils::error(std::current_exception(), {}, LogOptions{std::nullopt, true, false});
        co_return PrintApproveOrderResult::empty();
    }
    co_return result;
}

}  // namespace OrderUtils
