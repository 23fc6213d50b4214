// Saving the held order on the device's road: at the counter computer through the processing
// queue, on an online handheld straight to the server, or on any other handheld through the
// counter computer over the device link.

#include <QCoro/QCoroTask>

#include <algorithm>

#include "common/clock.h"
#include "common/services/log_utils.h"
#include "data/entities/order/order_info_ext.h"
#include "data/entities/order/order_item.h"
#include "data/entities/printing/print_option_dto.h"
#include "domain/order_engine/order_logging_service.h"
#include "ordering/order/ordering_order_bloc.h"
#include "bloc/order/ordering_operation_lane.h"
#include "resources/s.h"
#include "sales_core/order_reflex/order_terminal_state_handler.h"

namespace {

const QString kOrderingSaveDateFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");
// Holds the upload back while the kitchen ticket prints, so that the print counts reach the
// stored order before it leaves.
constexpr int kOrderingKitchenSyncDelaySeconds = 15;

bool orderingSaveHasKind(const std::vector<TypePrint>& kinds, TypePrint kind) {
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

std::vector<QString> orderingSaveLineIds(const std::vector<OrderItem>& lines) {
    std::vector<QString> ids;
    ids.reserve(lines.size());
    for (const OrderItem& line : lines) ids.push_back(line.orderProductLocalId);
    return ids;
}

Order orderingSaveWithLines(const Order& order, std::vector<OrderItem> lines) {
    Order copy = order.clone();
    copy.orderItems.set(std::move(lines));
    return copy;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Small helpers shared by the save, the cancel and the provisional bill

void OrderingOrderBloc::toastError(const QString& text) const {
    if (env_.showToastError) env_.showToastError(text);
}
void OrderingOrderBloc::toastSuccess(const QString& text) const {
    if (env_.showToastSuccess) env_.showToastSuccess(text);
}
void OrderingOrderBloc::showLoading() const {
    if (env_.showLoading) env_.showLoading();
}
void OrderingOrderBloc::closeLoading() const {
    if (env_.closeLoading) env_.closeLoading();
}

QCoro::Task<void> OrderingOrderBloc::errorDialog(const QString& message) {
    const QString title = S::current().errorHasOccurred();
    const QString text = message.isEmpty() ? title : message;
    if (env_.showErrorDialog) co_await env_.showErrorDialog(title, text);
}

bool OrderingOrderBloc::isCashier() const { return !env_.isCashier || env_.isCashier(); }

OrderingPrintSwitches OrderingOrderBloc::printSwitches() const {
    if (env_.printSwitches) return env_.printSwitches();
    const ShopOptions options = state().shopOptions ? *state().shopOptions
                                : env_.shopOptions  ? env_.shopOptions()
                                                    : ShopOptions();
    const PrintOptionDto print = PrintOptionDto::parseJsonToObject(options.printOption);
    return {print.enablePrintKitchen == 1, print.printKitchenPDA == 1, print.printKitchenSum == 1};
}

bool OrderingOrderBloc::shouldPrintKitchen() const {
    const OrderingPrintSwitches switches = printSwitches();
    if (!switches.enablePrintKitchen) return false;
    return isCashier() ? !switches.printKitchenPda : switches.printKitchenPda;
}

std::vector<TypePrint> OrderingOrderBloc::printListFor(const std::optional<TypePrint>& kind) const {
    std::vector<TypePrint> kinds;
    if (!kind) return kinds;
    kinds.push_back(*kind);
    if (*kind == TypePrint::kitchen && printSwitches().printKitchenSum)
        kinds.push_back(TypePrint::kitchenSum);
    return kinds;
}

void OrderingOrderBloc::rollBack(Emit& emitter) {
    if (!backup_) return;
    OrderingOrderState::Changes changes;
    changes.rebuildItems = changes.rebuildActions = changes.rebuildSummary =
        changes.rebuildFreeGift = true;
    emitter(backup_->copyWith(std::move(changes)));
    restartHourlyTimer(state().order());
}

void OrderingOrderBloc::adoptOrder(const Order& order, Emit& emitter) {
    OrderingOrderState::Changes changes;
    changes.orderState = state().orderState.update(
        [&](const std::shared_ptr<Order>&) { return std::make_shared<Order>(order); });
    changes.rebuildItems = changes.rebuildSummary = changes.rebuildActions =
        changes.rebuildFreeGift = true;
    emitter(state().copyWith(std::move(changes)));
    restartHourlyTimer(state().order());
}

void OrderingOrderBloc::storeFromCashier(Order order, bool throughQueue) {
    order.synFlag = 2;
    if (throughQueue && env_.saveOrder) {
        // Stored in the background; the counter computer's copy needs no answer.
        runGuarded(
            [](auto save, Order o) -> QCoro::Task<void> {
                co_await save(std::move(o), OrderProcessingPriority::server, OrderSource::server,
                              0, false);
            }(env_.saveOrder, std::move(order)),
            "OrderingOrderBloc.storeFromCashier");
        return;
    }
    if (env_.storeOrder) env_.storeOrder(order);
}

QCoro::Task<SaveOrderResult> OrderingOrderBloc::queueSave(Order order, int delay, bool online) {
    if (!env_.saveOrder) co_return SaveOrderResult::failure(QString());
    try {
        co_return co_await env_.saveOrder(std::move(order), OrderProcessingPriority::ui,
                                          OrderSource::ui, delay, online);
    } catch (...) {
        onError(std::current_exception());
    }
    co_return SaveOrderResult::failure(QString());
}

void OrderingOrderBloc::toastSaveFailure(const SaveOrderResult& result) const {
    const QString details = result.errorDetails.value_or(QString());
    toastError(details.isEmpty() ? S::current().errorHasOccurred() : details);
}

QCoro::Task<OrderingTemplateChoice> OrderingOrderBloc::chooseTemplate(TypePrint kind) {
    OrderingTemplateChoice choice;
    if (env_.chooseTemplate) choice = co_await env_.chooseTemplate(kind);
    co_return choice;
}

QCoro::Task<OrderingCashierAnswer> OrderingOrderBloc::askCashier(OrderingCashierRequest request) {
    // A failed send is an error answer like any other.
    OrderingCashierAnswer answer;
    if (!env_.sendToCashier) co_return answer;
    try {
        answer = co_await env_.sendToCashier(std::move(request));
    } catch (...) {
        onError(std::current_exception());
        answer.status = OrderingCashierStatus::error;
    }
    co_return answer;
}

QCoro::Task<void> OrderingOrderBloc::releaseAfterSave(const Order& stored) {
    if (env_.releaseWaitingPromotionCodes)
        co_await env_.releaseWaitingPromotionCodes(stored, state().customer);
}

// ---------------------------------------------------------------------------------------------
// The save

QCoro::Task<void> OrderingOrderBloc::onSaveOrder(const OnSaveOrder& eventRef, Emit& emitter) {
    const OnSaveOrder event = eventRef;
    OperationLane lane(operationBusy_);
    if (!lane.entered()) co_return;
    co_await saveOrder(event, emitter);
}

bool OrderingOrderBloc::markForSave(Order& clone, bool wasNew) {
    const OrderSession who = session();
    const QString now = Clock::instance().now().toString(kOrderingSaveDateFormat);
    const std::optional<std::int64_t> newStatus =
        env_.newOrderStatusId ? env_.newOrderStatusId() : std::nullopt;
    if (wasNew) {
        if (newStatus) clone.status = newStatus;
        clone.bookingTime = state().bookingTime
                                ? state().bookingTime->toString(kOrderingSaveDateFormat)
                                : now;
        clone.regdate = clone.regdateLocal = clone.orderDate = now;
        clone.lastUpdate = clone.lastUpdateLocal = now;
    } else {
        clone.synFlag = 1;
        clone.versionCode += 1;
        clone.lastUpdate = clone.lastUpdateLocal = now;
    }
    const ShopOptions options = state().shopOptions ? *state().shopOptions : ShopOptions();
    if (options.partnerInventoryDeductionEnabled == 1 && env_.assignWarehouses &&
        !env_.assignWarehouses(clone))
        return false;
    for (OrderItem& line : clone.orderItems.edit()) {
        if (line.status.value_or(-1) == -1) {
            if (newStatus) {
                line.status = newStatus;
                // An order that gets new lines goes back to the new status.
                clone.status = newStatus;
            }
            line.lastUpdate = line.lastUpdateLocal = now;
        } else if (changedItemIds_.count(line.orderProductLocalId) &&
                   !OrderingLines::isClosed(line)) {
            line.orderProductVersionCode += 1;
            line.lastUpdate = line.lastUpdateLocal = now;
        }
    }
    OrderLoggingService::saveOrder(clone, who, wasNew);
    return true;
}

QCoro::Task<void> OrderingOrderBloc::saveOrder(OnSaveOrder event, Emit& emitter) {
    if (!shiftGate()) co_return;
    if (state().order().orderItems.items().empty()) {
        toastError(S::current().pleaseAddProduct());
        co_return;
    }
    // The store write of this save must not come back to the screen as an outside change.
    reflex_->stopWatching();
    bool keepPaused = false;
    try {
        const std::vector<OrderItem> unsaved = state().getUnsavedOrderItems();
        const std::vector<OrderItem> unsavedWithChildren = state().getUnsavedOrderItems(true);
        Order clone = state().order().clone();
        const ShopOptions options = state().shopOptions ? *state().shopOptions : ShopOptions();

        if (event.isApprove && OrderInfoExt::isExternalOrder(clone)) {
            if (options.partnerInventoryDeductionEnabled == 1 && env_.assignWarehouses &&
                !env_.assignWarehouses(clone)) {
                reflex_->startWatching(clone.localId);
                co_return;
            }
            const bool confirmed =
                env_.confirmExternalOrder ? co_await env_.confirmExternalOrder(clone.localId) : false;
            if (!confirmed) {
                reflex_->startWatching(clone.localId);
                co_return;
            }
            if (env_.loadStoredOrder) {
                if (std::optional<Order> stored = env_.loadStoredOrder(clone.localId)) {
                    co_await releaseAfterSave(*stored);
                    baseline_ = stored->clone();
                }
            }
            backup_.reset();
            if (event.isLeave && savedCallback) savedCallback();
            toastSuccess(S::current().saveOrderSuccess());
            keepPaused = true;
        } else {
            const bool wasNew = clone.status.value_or(-1) == -1;
            if (!markForSave(clone, wasNew)) {
                reflex_->startWatching(clone.localId);
                co_return;
            }
            if (isCashier()) {
                co_await saveAtCounter(event, std::move(clone), unsavedWithChildren, unsaved,
                                       emitter);
                co_return;
            }
            if (onlineFlg_)
                keepPaused = co_await saveOnline(event, std::move(clone), unsaved, emitter);
            else
                keepPaused = co_await saveThroughCashier(event, std::move(clone), unsaved, emitter);
        }
    } catch (...) {
        onError(std::current_exception());
        keepPaused = false;
    }

    // The end of the save.
    if (isClosed()) co_return;
    const QString localId = state().order().localId;
    if (!keepPaused) reflex_->startWatching(localId);
    if (event.refreshAfterSave) {
        reflex_->startWatching(localId);
        if (env_.loadStoredOrder) {
            if (std::optional<Order> stored = env_.loadStoredOrder(localId)) {
                adoptOrder(*stored, emitter);
            }
        }
    }
}

QCoro::Task<void> OrderingOrderBloc::saveAtCounter(const OnSaveOrder& event, Order clone,
                                                   std::vector<OrderItem> unsavedWithChildren,
                                                   std::vector<OrderItem> unsaved, Emit& emitter) {
    const int delay = event.typePrint == TypePrint::kitchen ? kOrderingKitchenSyncDelaySeconds : 0;
    const SaveOrderResult result = co_await queueSave(clone, delay, onlineFlg_);
    if (!result.isSuccess || !result.order) {
        toastSaveFailure(result);
        rollBack(emitter);
        reflex_->startWatching(clone.localId);
        co_return;
    }
    const Order stored = *result.order;
    toastSuccess(S::current().saveOrderSuccess());
    co_await releaseAfterSave(stored);
    baseline_ = stored.clone();
    backup_.reset();
    changedItemIds_.clear();
    writeChangedItemIds();
    printAfterCounterSave(event, stored, unsavedWithChildren, unsaved);
    if (event.isLeave && savedCallback) savedCallback();
    // The watch stays paused: the screen leaves, or the refresh below resumes it.
    if (event.refreshAfterSave && !isClosed()) {
        reflex_->startWatching(stored.localId);
        if (env_.loadStoredOrder) {
            if (std::optional<Order> fresh = env_.loadStoredOrder(stored.localId))
                adoptOrder(*fresh, emitter);
        }
    }
}

void OrderingOrderBloc::printAfterCounterSave(const OnSaveOrder& event, const Order& stored,
                                              const std::vector<OrderItem>& unsavedWithChildren,
                                              const std::vector<OrderItem>& unsaved) {
    if (!env_.print) return;
    const auto detach = [](auto print, Order order, TypePrint kind) {
        runGuarded(
            [](auto job, Order o, TypePrint k) -> QCoro::Task<void> {
                co_await job(std::move(o), k);
            }(std::move(print), std::move(order), kind),
            "OrderingOrderBloc.print");
    };
    for (TypePrint kind : printListFor(event.typePrint)) {
        switch (kind) {
            case TypePrint::kitchen:
                runGuarded(printKitchenAtCounter(orderingSaveWithLines(stored, unsavedWithChildren),
                                                 stored.localId),
                           "OrderingOrderBloc.printKitchen");
                break;
            case TypePrint::cancelItem:
                if (event.cancelledItem)
                    detach(env_.print, orderingSaveWithLines(stored, {*event.cancelledItem}), kind);
                break;
            case TypePrint::cancelBill:
            case TypePrint::laundryTicket:
                detach(env_.print, stored.clone(), kind);
                break;
            case TypePrint::kitchenSum:
                detach(env_.print, orderingSaveWithLines(stored, unsaved), kind);
                break;
            default:
                break;
        }
    }
}

QCoro::Task<void> OrderingOrderBloc::printKitchenAtCounter(Order ticket, QString localId) {
    // Holds only copies and the environment's functions it needs: the screen may be gone when the
    // printer answers.
    auto loadStored = env_.loadStoredOrder;
    auto save = env_.saveOrder;
    auto schedule = env_.scheduleSync;
    auto print = env_.print;
    const bool online = onlineFlg_;
    OrderingPrintOutcome outcome;
    try {
        outcome = co_await print(ticket, TypePrint::kitchen);
    } catch (...) {
        outcome = {};
    }
    if (outcome.itemPrinted.empty()) {
        if (schedule) schedule(localId);
        co_return;
    }
    // The counts go onto the order as it is stored now: a save made while the printer worked
    // must not be overwritten by the copy this save started from.
    std::optional<Order> current = loadStored ? loadStored(localId) : std::nullopt;
    if (!current || !save) {
        if (schedule) schedule(localId);
        co_return;
    }
    Order counted = current->clone();
    for (OrderItem& line : counted.orderItems.edit()) {
        if (std::find(outcome.itemPrinted.begin(), outcome.itemPrinted.end(),
                      line.orderProductLocalId) == outcome.itemPrinted.end())
            continue;
        line.timesPrinted = line.timesPrinted.value_or(0) + 1;
        line.orderProductVersionCode += 1;
    }
    counted.synFlag = 1;
    counted.versionCode += 1;
    try {
        co_await save(std::move(counted), OrderProcessingPriority::ui, OrderSource::ui, 0, online);
    } catch (...) {
        if (schedule) schedule(localId);
    }
}

QCoro::Task<bool> OrderingOrderBloc::saveOnline(const OnSaveOrder& event, Order clone,
                                                std::vector<OrderItem> unsaved, Emit& emitter) {
    const SaveOrderResult result = co_await queueSave(clone, 0, true);
    if (!result.isSuccess || !result.order) {
        toastSaveFailure(result);
        rollBack(emitter);
        co_return false;
    }
    const Order stored = *result.order;
    co_await releaseAfterSave(stored);
    // The server holds the order now: the screen says so and takes it as its baseline, so a
    // second tap cannot send it again under a second code.
    baseline_ = stored.clone();
    backup_.reset();
    changedItemIds_.clear();
    writeChangedItemIds();
    const std::vector<TypePrint> kinds = printListFor(event.typePrint);
    const OrderingPrintSwitches switches = printSwitches();
    if (orderingSaveHasKind(kinds, TypePrint::kitchen) && switches.enablePrintKitchen) {
        if (shouldPrintKitchen()) {
            co_await printKitchenOnHandheld(stored, unsaved);
        } else {
            const OrderingTemplateChoice choice = co_await chooseTemplate(TypePrint::kitchen);
            if (choice.dismissed) {
                toastSuccess(S::current().saveOrderSuccess());
                co_return false;
            }
            OrderingCashierRequest request;
            request.action = OrderingCashierAction::rePrint;
            request.orderId = stored.localId;
            request.order = stored;
            request.typePrints = {TypePrint::kitchen};
            request.printKitchenItemIds = orderingSaveLineIds(unsaved);
            if (choice.templateId)
                request.selectedTemplateIds =
                    std::map<int, std::int64_t>{{static_cast<int>(enumId(TypePrint::kitchen)), *choice.templateId}};
            co_await sendWithRetry(std::move(request), false);
        }
    }
    if (isClosed()) co_return true;
    if (event.isLeave && savedCallback) savedCallback();
    toastSuccess(S::current().saveOrderSuccess());
    co_return event.isLeave;
}

QCoro::Task<OrderingCashierAnswer> OrderingOrderBloc::sendWithRetry(OrderingCashierRequest request,
                                                                    bool retryShownErrors) {
    OrderingCashierAnswer answer;
    if (!env_.sendToCashier) co_return answer;
    for (;;) {
        showLoading();
        answer = co_await askCashier(request);
        closeLoading();
        if (isClosed() || answer.status == OrderingCashierStatus::success) co_return answer;
        if (answer.status == OrderingCashierStatus::notConnected) {
            if (env_.showNoConnectionToCashier) co_await env_.showNoConnectionToCashier();
            if (!retryShownErrors) co_return answer;
        }
        QString message = answer.message;
        if (message.isEmpty())
            message = answer.status == OrderingCashierStatus::timeout
                          ? S::current().cashierNoResponse()
                          : S::current().errorHasOccurred();
        const bool retry =
            env_.askRetry ? co_await env_.askRetry(S::current().errorHasOccurred(), message) : false;
        if (!retry || isClosed()) co_return answer;
    }
}

QCoro::Task<void> OrderingOrderBloc::printKitchenOnHandheld(Order order,
                                                           std::vector<OrderItem> lines) {
    if (!env_.print) co_return;
    showLoading();
    const Order ticket = orderingSaveWithLines(order, std::move(lines));
    OrderingPrintOutcome outcome;
    try {
        outcome = co_await env_.print(ticket, TypePrint::kitchen);
        if (printSwitches().printKitchenSum) co_await env_.print(ticket, TypePrint::kitchenSum);
    } catch (...) {
        onError(std::current_exception());
    }
    closeLoading();
    if (outcome.itemPrinted.empty() || isClosed()) co_return;
    OrderingCashierRequest request;
    request.action = OrderingCashierAction::updateTimesPrint;
    request.orderId = order.localId;
    request.printedKitchenItemIds = outcome.itemPrinted;
    request.shouldUpdatePrintBill = false;
    const OrderingCashierAnswer answer = co_await sendWithRetry(std::move(request), true);
    if (answer.status == OrderingCashierStatus::success && answer.order)
        storeFromCashier(*answer.order, true);
}

QCoro::Task<bool> OrderingOrderBloc::saveThroughCashier(const OnSaveOrder& event, Order clone,
                                                        std::vector<OrderItem> unsaved,
                                                        Emit& emitter) {
    const std::vector<TypePrint> kinds = printListFor(event.typePrint);
    const bool printsKitchenHere = shouldPrintKitchen();
    OrderingCashierRequest request;
    request.action = OrderingCashierAction::updateOrder;
    request.orderId = clone.localId;
    request.printOption = env_.printOptionDevice ? env_.printOptionDevice() : Json::object();
    request.typePrints = kinds;
    if (orderingSaveHasKind(kinds, TypePrint::kitchen) && !printsKitchenHere) {
        const OrderingTemplateChoice choice = co_await chooseTemplate(TypePrint::kitchen);
        if (choice.dismissed) co_return false;
        if (choice.templateId)
            request.selectedTemplateIds =
                std::map<int, std::int64_t>{{static_cast<int>(enumId(TypePrint::kitchen)), *choice.templateId}};
    }
    const std::vector<OrderItem> toPrint =
        event.typePrint == TypePrint::cancelItem && event.cancelledItem
            ? std::vector<OrderItem>{*event.cancelledItem}
            : unsaved;
    if (orderingSaveHasKind(kinds, TypePrint::kitchen) ||
        orderingSaveHasKind(kinds, TypePrint::cancelItem) ||
        orderingSaveHasKind(kinds, TypePrint::kitchenSum))
        request.printKitchenItemIds = orderingSaveLineIds(toPrint);
    request.order = std::move(clone);

    const OrderingCashierAnswer answer = co_await askCashier(std::move(request));
    if (isClosed()) co_return true;
    switch (answer.status) {
        case OrderingCashierStatus::success: {
            if (answer.order) storeFromCashier(*answer.order, true);
            if (printsKitchenHere && answer.order && orderingSaveHasKind(kinds, TypePrint::kitchen))
                co_await printKitchenOnHandheld(*answer.order, unsaved);
            if (event.isLeave) {
                if (savedCallback) savedCallback();
                toastSuccess(S::current().saveOrderSuccess());
            }
            if (answer.order) co_await releaseAfterSave(*answer.order);
            baseline_ = answer.order ? std::optional<Order>(answer.order->clone()) : std::nullopt;
            releasedCodes_.clear();
            backup_.reset();
            changedItemIds_.clear();
            writeChangedItemIds();
            co_return event.isLeave;
        }
        case OrderingCashierStatus::notConnected:
            if (env_.showNoConnectionToCashier) co_await env_.showNoConnectionToCashier();
            co_return co_await handleCashierError(answer, true, emitter);
        case OrderingCashierStatus::error:
            co_return co_await handleCashierError(answer, false, emitter);
        case OrderingCashierStatus::timeout:
            co_await errorDialog(answer.message);
            rollBack(emitter);
            co_return false;
    }
    co_return false;
}

QCoro::Task<bool> OrderingOrderBloc::handleCashierError(OrderingCashierAnswer answer,
                                                        bool alreadyShown, Emit& emitter) {
    if (answer.order && OrderTerminalStateHandler::checkTerminalState(*answer.order)) {
        reflex_->stopWatching();
        storeFromCashier(*answer.order, false);
        backup_.reset();
        drafts_.clearDraft();
        if (env_.showTerminalStateDialog) co_await env_.showTerminalStateDialog(*answer.order);
        co_return true;
    }
    if (!alreadyShown) co_await errorDialog(answer.message);
    if (isClosed()) co_return true;
    if (!answer.order) {
        rollBack(emitter);
        co_return false;
    }
    storeFromCashier(*answer.order, false);
    backup_.reset();
    Order adopted = *answer.order;
    adopted.synFlag = 2;
    adoptOrder(adopted, emitter);
    baseline_ = adopted.clone();
    co_return false;
}
