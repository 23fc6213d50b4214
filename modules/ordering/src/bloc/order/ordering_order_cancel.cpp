// Ending or freezing the held order: cancelling it, cancelling one saved line, and printing the
// provisional bill that makes it wait for payment.

#include <QCoro/QCoroTask>

#include <algorithm>
#include <exception>

#include "common/clock.h"
#include "data/entities/order/order_item.h"
#include "domain/order_engine/hourly_pricing.h"
#include "domain/order_engine/order_logging_service.h"
#include "domain/order_engine/promotion/promotion_helper.h"
#include "ordering/order/ordering_order_bloc.h"
#include "bloc/order/ordering_operation_lane.h"
#include "resources/s.h"

namespace {

const QString kOrderingCancelDateFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

Order orderingCancelWithLines(const Order& order, std::vector<OrderItem> lines) {
    Order copy = order.clone();
    copy.orderItems.set(std::move(lines));
    return copy;
}

bool orderingWaitsForPayment(const OrderItem& line) {
    return OrderingLines::isClosed(line) || line.status.value_or(-1) == 9;
}

}  // namespace

void OrderingOrderBloc::reportFailure(std::exception_ptr error) {
    onError(error);
    // A server refusal or a lost connection must not pass for nothing having happened.
    QString text;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        text = QString::fromUtf8(e.what());
    } catch (...) {
    }
    toastError(text.isEmpty() ? S::current().errorHasOccurred() : text);
}

QCoro::Task<void> OrderingOrderBloc::tellCashierFailure(const OrderingCashierAnswer& answer) {
    if (answer.status == OrderingCashierStatus::notConnected) {
        if (env_.showNoConnectionToCashier) co_await env_.showNoConnectionToCashier();
        co_return;
    }
    co_await errorDialog(answer.message);
}

// ---------------------------------------------------------------------------------------------
// Cancelling the order

QCoro::Task<void> OrderingOrderBloc::onCancelOrder(const OnCancelOrder& eventRef, Emit&) {
    const OnCancelOrder event = eventRef;
    OperationLane lane(operationBusy_);
    if (!lane.entered() || !shiftGate()) co_return;
    Order clone = state().order().clone();
    if (clone.status.value_or(-1) == 6) {
        toastError(S::current().cannotCancelDeliveringOrder());
        co_return;
    }
    std::vector<OrderItem> ticketLines;
    if (event.printCancelledItems && event.item) {
        const QString id = event.item->orderProductLocalId;
        for (const OrderItem& line : clone.orderItems) {
            if (line.orderProductLocalId == id || line.orderProductParentId.value_or(QString()) == id)
                ticketLines.push_back(line);
        }
    }
    showLoading();
    const bool paidOrWaiting = clone.isPaid() || clone.status.value_or(-1) == 9;
    clone.status = 5;
    clone.cancelReason = event.reason;
    clone.versionCode += 1;
    bool done = false;
    try {
        const OrderingMergeCheck check =
            env_.mergeWithLocal ? env_.mergeWithLocal(clone) : OrderingMergeCheck{};
        const auto granted = [this](const QString& name) {
            return env_.isGranted ? env_.isGranted(name) : permitted(name);
        };
        const bool allowed = paidOrWaiting
                                 ? (event.preApproved ||
                                    granted(QStringLiteral("editCancelOrderAfterPrintPayment")))
                                 : granted(QStringLiteral("cancelUnpaidOrder"));
        if (!check.accepted) {
            toastError(check.message.isEmpty() ? S::current().errorHasOccurred() : check.message);
        } else if (!allowed) {
            toastError(S::current().noPermissionCancelOrder());
        } else {
            reflex_->stopWatching();
            if (isCashier() || onlineFlg_) {
                if (env_.waitsForUpload && env_.waitsForUpload(clone.localId)) {
                    toastError(S::current().orderSyncPending());
                } else {
                    std::optional<Order> cancelled;
                    if (env_.cancelOrderRemote)
                        cancelled = co_await env_.cancelOrderRemote(clone.localId, event.reason,
                                                                    clone.shopId);
                    if (cancelled && !isClosed()) {
                        done = true;
                        if (env_.unlockOrderPromotionCodes)
                            co_await env_.unlockOrderPromotionCodes(
                                *cancelled, state().appliedPromotions, state().customer);
                        toastSuccess(S::current().cancelOrderSuccess());
                        baseline_ = cancelled->clone();
                        if (savedCallback) savedCallback();
                        std::vector<TypePrint> kinds;
                        if (event.printCancelBill) kinds.push_back(TypePrint::cancelBill);
                        if (event.printCancelledItems && !ticketLines.empty())
                            kinds.push_back(TypePrint::cancelItem);
                        if (isCashier()) {
                            for (TypePrint kind : kinds) {
                                if (!env_.print) break;
                                Order ticket = kind == TypePrint::cancelItem
                                                   ? orderingCancelWithLines(*cancelled, ticketLines)
                                                   : cancelled->clone();
                                co_await env_.print(std::move(ticket), kind);
                            }
                        } else if (!kinds.empty()) {
                            OrderingCashierRequest request;
                            request.action = OrderingCashierAction::rePrint;
                            request.orderId = clone.localId;
                            request.typePrints = kinds;
                            request.order = *cancelled;
                            if (event.printCancelledItems && !ticketLines.empty()) {
                                std::vector<QString> ids;
                                for (const OrderItem& line : ticketLines)
                                    ids.push_back(line.orderProductLocalId);
                                request.printKitchenItemIds = ids;
                            }
                            co_await sendWithRetry(std::move(request), false);
                        }
                    }
                }
            } else {
                OrderingCashierRequest request;
                request.action = OrderingCashierAction::cancelOrder;
                request.orderId = clone.localId;
                request.order = clone;
                request.printCancelBill = event.printCancelBill;
                if (event.printCancelBill) request.typePrints = {TypePrint::cancelBill};
                const OrderingCashierAnswer answer = co_await askCashier(request);
                if (answer.status == OrderingCashierStatus::success) {
                    if (answer.order) storeFromCashier(*answer.order, true);
                    if (event.printCancelledItems && !ticketLines.empty() && env_.sendToCashier) {
                        OrderingCashierRequest reprint;
                        reprint.action = OrderingCashierAction::rePrint;
                        reprint.orderId = clone.localId;
                        reprint.typePrints = {TypePrint::cancelItem};
                        std::vector<QString> ids;
                        for (const OrderItem& line : ticketLines) ids.push_back(line.orderProductLocalId);
                        reprint.printKitchenItemIds = ids;
                        reprint.order = answer.order;
                        co_await askCashier(std::move(reprint));
                    }
                    if (savedCallback) savedCallback();
                    toastSuccess(S::current().cancelOrderSuccess());
                    done = true;
                } else {
                    co_await tellCashierFailure(answer);
                }
            }
        }
    } catch (...) {
        reportFailure(std::current_exception());
    }
    closeLoading();
    if (!done && !isClosed()) reflex_->startWatching(state().order().localId);
}

// ---------------------------------------------------------------------------------------------
// Cancelling one saved line

QCoro::Task<void> OrderingOrderBloc::onCancelOrderItem(const OnCancelOrderItem& eventRef,
                                                       Emit& emitter) {
    const OnCancelOrderItem event = eventRef;
    OperationLane lane(operationBusy_);
    if (!lane.entered() || !shiftGate()) co_return;
    const OrderSession who = session();
    const QString now = who.now.toString(kOrderingCancelDateFormat);
    const QString id = event.item.orderProductLocalId;
    const std::int64_t type = event.item.productType.value_or(0);
    const bool withChildren = type == 5 || type == 3;
    std::optional<ApplyPromotionResult> pass;
    ObjectState<Order> holder = changeOrder([&](Order& order) {
        const auto cancel = [&](OrderItem& line) {
            line.status = 5;
            line.cancelReason = event.reason;
            line.orderProductVersionCode += 1;
        };
        std::optional<OrderItem> cancelledLine;
        for (OrderItem& line : order.orderItems.edit()) {
            if (line.orderProductLocalId == id) {
                cancel(line);
                cancelledLine = line;
            } else if (withChildren && line.orderProductParentId.value_or(QString()) == id) {
                cancel(line);
            }
        }
        if (!cancelledLine) return false;
        order.lastUpdate = order.lastUpdateLocal = now;
        order.synFlag = 1;
        OrderLoggingService::cancelItem(order, who, *cancelledLine);
        pass = autoApplyPromotion(order, state().appliedPromotions, state().customer,
                                  state().offAutoIds);
        order = pass->order;
        return true;
    });
    if (!pass) co_return;  // the line is not on the order (any more)
    OrderingOrderState::Changes changes;
    changes.orderState = std::move(holder);
    changes.rebuildItems = changes.rebuildActions = changes.rebuildSummary = true;
    changes.rebuildFreeGift = !pass->freeGiftPromotions.empty();
    changes.appliedPromotions = pass->appliedPromotions;
    changes.freeGiftPromotions = pass->freeGiftPromotions;
    changes.spcbPromotions = pass->spcbPromotions;
    emitter(state().copyWith(std::move(changes)));
    restartHourlyTimer(state().order());

    OnSaveOrder save;
    save.typePrint = event.print ? std::optional<TypePrint>(TypePrint::cancelItem) : std::nullopt;
    save.isLeave = false;
    save.cancelledItem = event.item;
    save.cancelledItem->status = 5;
    save.cancelledItem->cancelReason = event.reason;
    save.refreshAfterSave = true;
    co_await saveOrder(std::move(save), emitter);
}

// ---------------------------------------------------------------------------------------------
// The provisional bill
//
// Nothing the bill freezes reaches the held order or the store before the printer has taken the
// bill: a running hourly session is closed on the printed copy only, so a printer that fails
// leaves the room's clock running and the order as it was.

namespace {

// The new status, version and time stamps of a provisional print; with `closeSessions` also the
// hourly lines priced up to now and their sessions closed. Returns whether any hourly line got a
// new record.
bool orderingProvisionalMark(Order& order, std::optional<std::int64_t> newStatus,
                             const QDateTime& nowTime, const OrderMoneyContext* money,
                             bool closeSessions) {
    const QString now = nowTime.toString(kOrderingCancelDateFormat);
    order.synFlag = 1;
    order.versionCode += 1;
    order.lastUpdate = order.lastUpdateLocal = now;
    if (order.status.value_or(-1) == -1) {
        order.regdate = order.regdateLocal = order.orderDate = now;
        if (newStatus) order.status = newStatus;
    }
    bool hourlyChanged = false;
    for (OrderItem& line : order.orderItems.edit()) {
        if (OrderingLines::isClosed(line)) continue;
        bool changed = false;
        if (closeSessions && money && line.productType.value_or(0) == 10) {
            std::optional<TimeServiceInfo> info =
                TimeServiceCalculate::timeServiceInfo(line, nowTime);
            if (info && info->session) {
                OrderMoneyContext context = *money;
                context.now = nowTime;
                const HourlyPriceBreakdownResult priced =
                    TimeServiceCalculate::breakdownAndCalculateTotalPrice(line, context);
                TimeSession session = *info->session;
                if (!session.end) session.end = nowTime;
                TimeServiceInfo::Changes edit;
                edit.session = std::optional<TimeSession>(session);
                edit.breakdown = priced.breakdown;
                line.timeOfUse = QString::fromStdString(info->copyWith(edit).toJson().dump());
                changed = hourlyChanged = true;
            }
        }
        if (line.status.value_or(-1) == -1 && newStatus) {
            line.status = newStatus;
            changed = true;
        }
        if (changed) {
            line.orderProductVersionCode += 1;
            line.lastUpdate = line.lastUpdateLocal = now;
        }
    }
    return hourlyChanged;
}

// Status 9 on the order and its open lines, unless it already waits for payment throughout.
void orderingMarkWaitingForPayment(Order& order, const QDateTime& nowTime) {
    const auto& lines = order.orderItems.items();
    if (order.status.value_or(-1) == 9 &&
        std::all_of(lines.begin(), lines.end(), orderingWaitsForPayment))
        return;
    const QString now = nowTime.toString(kOrderingCancelDateFormat);
    order.status = 9;
    order.synFlag = 1;
    order.versionCode += 1;
    order.lastUpdate = order.lastUpdateLocal = now;
    for (OrderItem& line : order.orderItems.edit()) {
        if (orderingWaitsForPayment(line)) continue;
        line.status = 9;
        line.orderProductVersionCode += 1;
        line.lastUpdate = line.lastUpdateLocal = now;
    }
}

}  // namespace

QCoro::Task<void> OrderingOrderBloc::onPrintProvisional(const OnPrintProvisional& eventRef,
                                                        Emit& emitter) {
    const OnPrintProvisional event = eventRef;
    OperationLane lane(operationBusy_);
    if (!lane.entered()) co_return;
    if (state().order().orderItems.items().empty()) {
        toastError(S::current().noProductInOrder());
        co_return;
    }
    if (!permitted(QStringLiteral("printTemporaryBill"))) co_return;
    if (event.showLoading) showLoading();
    const OrderSession who = session();
    const QDateTime now = Clock::instance().now();
    const std::optional<std::int64_t> newStatus =
        env_.newOrderStatusId ? env_.newOrderStatusId() : std::nullopt;
    const std::optional<OrderMoneyContext> money =
        env_.moneyContext ? std::optional<OrderMoneyContext>(env_.moneyContext()) : std::nullopt;
    const auto billOf = [&](Order base) {
        if (orderingProvisionalMark(base, newStatus, now, money ? &*money : nullptr, true))
            base = recalculated(base);
        return base;
    };
    bool printed = false;
    try {
        if (isCashier()) {
            reflex_->stopWatching();
            Order base = state().order().clone();
            bool saveFailed = false;
            if (!base.code || base.code->isEmpty()) {
                // The bill needs the order's code: store the order (sessions still running) first.
                Order first = base.clone();
                orderingProvisionalMark(first, newStatus, now, nullptr, false);
                const SaveOrderResult result = co_await queueSave(first, 0, onlineFlg_);
                if (result.isSuccess && result.order) {
                    base = result.order->clone();
                    if (!isClosed()) {
                        adoptOrder(base, emitter);
                        baseline_ = base.clone();
                    }
                } else {
                    toastSaveFailure(result);
                    saveFailed = true;
                }
            }
            if (!saveFailed) {
                Order bill = billOf(base);
                OrderingPrintOutcome outcome;
                if (env_.print) outcome = co_await env_.print(bill, TypePrint::provisional);
                if (outcome.success) {
                    orderingMarkWaitingForPayment(bill, now);
                    OrderLoggingService::printProvisional(bill, who);
                    // Awaited: a bill on paper whose order is not stored as waiting for payment
                    // would be a second truth; a refusal is told.
                    const SaveOrderResult stored = co_await queueSave(bill, 0, onlineFlg_);
                    if (stored.isSuccess && stored.order) {
                        printed = true;
                        if (!isClosed()) {
                            adoptOrder(*stored.order, emitter);
                            baseline_ = stored.order->clone();
                        }
                        if (event.leaveAfterPrint && savedCallback) savedCallback();
                    } else {
                        toastSaveFailure(stored);
                    }
                }
            }
        } else {
            if (event.showLoading) closeLoading();
            const OrderingTemplateChoice choice = co_await chooseTemplate(TypePrint::provisional);
            if (!choice.dismissed && !isClosed()) {
                if (event.showLoading) showLoading();
                Order bill = billOf(state().order().clone());
                OrderingCashierRequest request;
                request.action = OrderingCashierAction::updateOrder;
                request.orderId = bill.localId;
                request.order = bill;
                request.typePrints = {TypePrint::provisional};
                if (choice.templateId)
                    request.selectedTemplateIds = std::map<int, std::int64_t>{
                        {static_cast<int>(enumId(TypePrint::provisional)), *choice.templateId}};
                const OrderingCashierAnswer answer = co_await askCashier(std::move(request));
                if (answer.status == OrderingCashierStatus::success) {
                    printed = true;
                    if (event.leaveAfterPrint && savedCallback) savedCallback();
                    if (answer.order) storeFromCashier(*answer.order, true);
                    if (!isClosed()) adoptOrder(answer.order ? *answer.order : bill, emitter);
                } else {
                    co_await tellCashierFailure(answer);
                }
            }
        }
    } catch (...) {
        reportFailure(std::current_exception());
    }
    if (event.showLoading) closeLoading();
    if (isCashier() && !printed && !isClosed()) reflex_->startWatching(state().order().localId);
}
