// The provisional bill: printed at the counter through the print queue, or handed to the counter
// computer from a handheld. The order is marked waiting for payment only once the print
// succeeded, so a failed print never makes the order look billed.

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QPointer>

#include "common/clock.h"
#include "printing/enum/type_print.h"
#include "domain/order_engine/order_logging_service.h"
#include "order_payment/bloc/order_payment_bloc.h"
#include "order_payment/bloc/order_payment_vat_note.h"
#include "resources/s.h"

namespace {

constexpr std::int64_t kProvisionalWaitingStatus = 9;

bool provisionalLineGone(const OrderItem& line) {
    const std::int64_t st = line.status.value_or(0);
    return st == 2 || st == 5 || st == 8;
}

QString provisionalNow() {
    return Clock::instance().now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Marks the order and every line that still counts as waiting for payment; false when it
// already was, so a second print changes no status.
bool provisionalMarkWaiting(Order& order) {
    std::vector<OrderItem> items = order.orderItems.items();
    const bool linesWaiting = std::all_of(items.begin(), items.end(), [](const OrderItem& l) {
        return provisionalLineGone(l) || l.status.value_or(0) == kProvisionalWaitingStatus;
    });
    if (order.status.value_or(0) == kProvisionalWaitingStatus && linesWaiting) return false;
    order.status = kProvisionalWaitingStatus;
    order.synFlag = 1;
    order.versionCode += 1;
    order.updateTime(false);
    const QString now = provisionalNow();
    for (OrderItem& line : items) {
        if (provisionalLineGone(line) || line.status.value_or(0) == kProvisionalWaitingStatus)
            continue;
        line.status = kProvisionalWaitingStatus;
        line.orderProductVersionCode += 1;
        line.lastUpdate = now;
        line.lastUpdateLocal = now;
    }
    order.orderItems.set(std::move(items));
    return true;
}

}  // namespace

QCoro::Task<void> OrderPaymentBloc::onPrintProvisional(const OnPrintProvisionalPayment& event,
                                                       E&) {
    if (!permitted("printTemporaryBill")) {
        toastError(S::current().doNotHavePermission());
        co_return;
    }
    QPointer<OrderPaymentBloc> self(this);
    if (env_.showLoading) env_.showLoading();
    const std::optional<std::int64_t> newStatus =
        env_.newOrderStatusId ? env_.newOrderStatusId() : std::nullopt;
    // The state's holder keeps the same object: the print changes the order in place, as the
    // page shows it, without a new state.
    std::shared_ptr<Order> order = state().orderState.data;
    const QString now = provisionalNow();
    {
        Order& o = *order;
        o.synFlag = 1;
        o.versionCode += 1;
        const bool fresh = o.status.value_or(0) == -1;
        o.updateTime(fresh);
        if (fresh && newStatus) o.status = *newStatus;
        std::vector<OrderItem> items = o.orderItems.items();
        for (OrderItem& line : items) {
            if (provisionalLineGone(line) || line.status.value_or(0) != -1 || !newStatus)
                continue;
            line.status = *newStatus;
            line.orderProductVersionCode += 1;
            line.lastUpdate = now;
            line.lastUpdateLocal = now;
        }
        o.orderItems.set(std::move(items));
    }
    try {
        if (!env_.isCashier || env_.isCashier()) {
            if (order->code.value_or(QString()).isEmpty() && env_.saveOrder) {
                const SaveOrderResult saved = co_await env_.saveOrder(
                    *order, OrderProcessingPriority::ui, OrderSource::ui, {});
                if (!self) co_return;
                if (!saved.isSuccess) {
                    toastError(saved.errorDetails.value_or(S::current().errorHasOccurred()));
                    if (env_.closeLoading) env_.closeLoading();
                    co_return;
                }
                if (saved.order) *order = *saved.order;
            }
            PaymentPrintOutcome printed;
            if (env_.prints.print)
                printed = co_await env_.prints.print(*order, TypePrint::provisional,
                                                     event.qrData, false);
            if (!self) co_return;
            if (printed.type == PrintResultType::success) {
                provisionalMarkWaiting(*order);
                OrderLoggingService::printProvisional(*order, adjustmentSession());
                if (env_.saveOrder) {
                    // Not awaited: the bill is out; the save follows in the queue.
                    [](OrderPaymentEnvironment env, Order o) -> QCoro::Task<void> {
                        co_await env.saveOrder(std::move(o), OrderProcessingPriority::ui,
                                               OrderSource::ui, {});
                    }(env_, *order);
                }
                if (onSaved) onSaved(false);
            }
        } else {
            if (env_.closeLoading) env_.closeLoading();
            Json templates;
            const QList<std::int64_t> ids =
                env_.billTemplateIds ? env_.billTemplateIds() : QList<std::int64_t>{};
            if (ids.size() == 1) {
                templates = Json::object({{"0", ids.first()}});
            } else if (ids.size() > 1 && env_.pickBillTemplate) {
                const std::optional<std::int64_t> chosen = co_await env_.pickBillTemplate(ids);
                if (!self) co_return;
                if (!chosen) co_return;  // cancelled: nothing goes to the counter computer
                templates = Json::object({{"0", *chosen}});
            }
            if (env_.cashierLink) {
                if (env_.showLoading) env_.showLoading();
                Json message = pdaMessage(QStringLiteral("updateOrder"), *order);
                message["order"] = order->toMap();
                message["typePrints"] = Json::array({enumId(TypePrint::provisional)});
                message["qrData"] = event.qrData.value_or(Json());
                message["selectedTemplateIds"] = templates;
                const CashierReply reply = co_await env_.cashierLink->sendMessageToCashier(message);
                if (!self) co_return;
                if (reply.status == CashierReply::Status::success) {
                    if (reply.order && env_.saveOrder) {
                        Order uploaded = *reply.order;
                        uploaded.synFlag = 2;
                        co_await env_.saveOrder(uploaded, OrderProcessingPriority::server,
                                                OrderSource::server, {});
                        if (!self) co_return;
                    }
                    if (onSaved) onSaved(false);
                } else if (env_.showMessage) {
                    env_.showMessage(reply.message.value_or(S::current().errorHasOccurred()));
                }
            }
        }
    } catch (const std::exception& e) {
        if (self && env_.log) env_.log(QStringLiteral("provisional bill: %1").arg(e.what()));
    }
    if (self && env_.closeLoading) env_.closeLoading();
}

void OrderPaymentVatNote::write(Order& order, const OrderSession& session) {
    if (order.vatReductionAmount.value_or(0) <= 0) return;
    const double amount = *order.vatReductionAmount;
    const double rate = order.vatReductionPercent.value_or(0);
    QList<DischargeDto> list = OrderExtraDiscountSurchargeExt::getExtraDiscounts(order);
    // Every payment of the order writes the note again: the earlier one is replaced, never
    // added to.
    list.removeIf([](const DischargeDto& e) { return e.type == kType; });
    DischargeDto note;
    note.type = kType;
    note.isPercent = false;
    note.percent = rate;
    note.price = note.priceBeforeTax = amount;
    note.reason = QStringLiteral("Giảm thuế GTGT theo Nghị định số 174/2026/NĐ-CP");
    note.applyOnOriginalPriceFlg = 1;
    list << note;
    OrderLoggingService::changeOrderDiscountSurcharge(order, session, {note}, true);
    OrderExtraDiscountSurchargeExt::setExtraDiscounts(order, list);
    order.discountPrice = amount;
    order.discountPercent = rate;
}
