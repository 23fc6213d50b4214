// How a handheld finishes a payment: it saves online and asks the counter computer to print the
// rest, or it hands the paid order to the counter computer and stores what comes back.

#include <QCoro/QCoroTask>
#include <QPointer>

#include "common/clock.h"
#include "common/utils/local_ids.h"
#include "order_payment/bloc/order_payment_bloc.h"
#include "printing/enum/type_print.h"
#include "resources/s.h"

namespace {

QCoro::Task<PaymentPrintOutcome> handOverNothing() {
    co_return PaymentPrintOutcome{};
}

Json handOverKinds(const QList<TypePrint>& kinds) {
    Json list = Json::array();
    for (TypePrint kind : kinds) list.push_back(enumId(kind));
    return list;
}

bool handOverDeviceFlag(const Json& device, const char* key) {
    const auto it = device.find(key);
    return it != device.end() && it->is_number_integer() && it->get<std::int64_t>() == 1;
}

}  // namespace

Json OrderPaymentBloc::pdaMessage(const QString& action, const Order& order) const {
    Json message = Json::object();
    message["type"] = "DataFromPDA";
    message["orderDeviceId"] = env_.orderDeviceId ? env_.orderDeviceId().toStdString() : "";
    message["action"] = action.toStdString();
    message["orderId"] = order.localId.toStdString();
    // The same on every retry of this payment: the counter computer recognises a repeat whose
    // first copy arrived but whose reply was lost, and does not print or save it again.
    message["requestId"] = handOverId_.toStdString();
    return message;
}

QCoro::Task<void> OrderPaymentBloc::finishOnHandheld(Order order, bool needPublishEInvoice,
                                                     bool printKitchen,
                                                     std::optional<Json> qrData) {
    QPointer<OrderPaymentBloc> self(this);
    if (handOverId_.isEmpty()) handOverId_ = CommonFunc::randomId();
    const Json device = env_.printOptionDevice ? env_.printOptionDevice() : Json::object();
    const bool debtBill = order.paidType.value_or(0) == 2;
    const TypePrint billKind = debtBill ? TypePrint::debtBill : TypePrint::payment;
    auto print = [this](Order o, TypePrint kind, std::optional<Json> qr) {
        return env_.prints.print ? env_.prints.print(std::move(o), kind, std::move(qr), true)
                                 : handOverNothing();
    };

    if (onlineFlg_) {
        SaveOrderHelper::Options options;
        options.onlineFlg = true;
        options.needPublishEInvoice = needPublishEInvoice;
        options.syncDelay = printKitchen ? 15 : 0;
        SaveOrderResult result = SaveOrderResult::failure(S::current().errorHasOccurred());
        if (env_.saveOrder) {
            result = co_await env_.saveOrder(order, OrderProcessingPriority::ui, OrderSource::ui,
                                             options);
        }
        if (!self) co_return;
        if (!result.isSuccess) {
            toastError(result.errorDetails.value_or(S::current().errorHasOccurred()));
            stopCommit();
            co_return;
        }
        paid_ = true;
        drafts_.clearDraft();
        Order saved = result.order.value_or(order);
        const ShopOptions shop = env_.shopOptions ? env_.shopOptions() : ShopOptions{};
        const PrintOptionDto shopPrint = PrintOptionDto::parseJsonToObject(shop.printOption);
        const bool shopBill = shopPrint.isPrintBillWhenPayment == 1;
        const bool shopKitchen = shopPrint.isPrintKitchenWhenPayment;
        const bool deviceBill = handOverDeviceFlag(device, "print_bill_payment");
        const bool deviceKitchen =
            saved.tableId.value_or(0) != 0
                ? handOverDeviceFlag(device, "print_kitchen_payment_table")
                : handOverDeviceFlag(device, "print_kitchen_payment_counter");
        const QString t1 = Clock::instance().now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        auto bill = deviceBill ? print(saved, billKind, qrData) : handOverNothing();
        auto kitchen = deviceKitchen ? print(saved.clone(), TypePrint::kitchen, std::nullopt)
                                     : handOverNothing();
        if (env_.showLoading) env_.showLoading();
        const PaymentPrintOutcome billResult = co_await std::move(bill);
        const PaymentPrintOutcome kitchenResult = co_await std::move(kitchen);
        if (!self) co_return;
        bool printed = false;
        if (deviceBill && billResult.type == PrintResultType::success) {
            saved.numberOfBillsPrinted += 1;
            saved.timesPrinted += 1;
            saved.printDate = t1;
            printed = true;
        }
        if (deviceKitchen && kitchenResult.type == PrintResultType::success &&
            !kitchenResult.printedItemIds.isEmpty()) {
            std::vector<OrderItem> lines = saved.orderItems.items();
            for (OrderItem& line : lines) {
                if (!kitchenResult.printedItemIds.contains(line.orderProductLocalId)) continue;
                line.timesPrinted = line.timesPrinted.value_or(0) + 1;
                line.lastUpdateLocal = t1;
                line.orderProductVersionCode += 1;
            }
            saved.orderItems.set(std::move(lines));
            printed = true;
        }
        if (printed) {
            saved.lastUpdate = t1;
            saved.lastUpdateLocal = t1;
            saved.versionCode += 1;
        }
        QList<TypePrint> kinds;
        if (shopBill && !deviceBill) kinds << billKind;
        if (shopKitchen && !deviceKitchen) kinds << TypePrint::kitchen;
        if ((printed || !kinds.isEmpty()) && env_.cashierLink) {
            Json message = pdaMessage(QStringLiteral("rePrint"), saved);
            message["order"] = saved.toMap();
            message["typePrints"] = handOverKinds(kinds);
            message["qrData"] = qrData.value_or(Json());
            message["selectedTemplateIds"] = Json();
            while (true) {
                if (env_.showLoading) env_.showLoading();
                const CashierReply reply = co_await env_.cashierLink->sendMessageToCashier(message);
                if (env_.closeLoading) env_.closeLoading();
                if (!self) co_return;
                if (reply.status == CashierReply::Status::success) break;
                if (reply.status != CashierReply::Status::timeout) {
                    toastError(reply.message.value_or(S::current().errorHasOccurred()));
                    break;
                }
                bool retry = false;
                if (env_.askRetry) {
                    const QString text =
                        reply.message.value_or(S::current().cannotReceiveResponseFromCashier());
                    retry = co_await env_.askRetry(S::current().errorHasOccurred(), text);
                }
                if (!self) co_return;
                if (!retry) break;
            }
        }
        if (env_.closeLoading) env_.closeLoading();
        if (onSaved) onSaved(true);
        co_return;
    }

    if (!env_.cashierLink) {
        toastError(S::current().errorHasOccurred());
        stopCommit();
        co_return;
    }
    Json message = pdaMessage(QStringLiteral("updateOrder"), order);
    message["order"] = order.toMap();
    message["typePrints"] = handOverKinds({billKind});
    message["printOption"] = device;
    message["qrData"] = qrData.value_or(Json());
    message["selectedTemplateIds"] = Json();
    if (env_.showLoading) env_.showLoading();
    const CashierReply reply = co_await env_.cashierLink->sendMessageToCashier(message);
    if (env_.closeLoading) env_.closeLoading();
    if (!self) co_return;
    switch (reply.status) {
        case CashierReply::Status::success:
            paid_ = true;
            drafts_.clearDraft();
            co_await handlePdaPaymentSuccess(reply.order.value_or(order), qrData);
            if (!self) co_return;
            if (onSaved) onSaved(true);
            co_return;
        case CashierReply::Status::timeout:
            // The counter computer may still have taken it; the order watch brings the change.
            toastError(reply.message.value_or(S::current().cannotReceiveResponseFromCashier()));
            break;
        default:
            toastError(reply.message.value_or(S::current().errorHasOccurred()));
            if (reply.order && env_.saveOrder) {
                co_await env_.saveOrder(*reply.order, OrderProcessingPriority::server,
                                        OrderSource::server, SaveOrderHelper::Options{});
            }
            break;
    }
    if (self) stopCommit();
}

QCoro::Task<void> OrderPaymentBloc::handlePdaPaymentSuccess(Order order,
                                                            std::optional<Json> qrData) {
    QPointer<OrderPaymentBloc> self(this);
    // The counter computer uploads it; the handheld only keeps its copy.
    order.synFlag = 2;
    if (env_.saveOrder) {
        co_await env_.saveOrder(order, OrderProcessingPriority::server, OrderSource::server,
                                SaveOrderHelper::Options{});
    }
    if (!self) co_return;
    const Json device = env_.printOptionDevice ? env_.printOptionDevice() : Json::object();
    const bool billHere = handOverDeviceFlag(device, "print_bill_payment");
    const bool kitchenHere =
        order.tableId.value_or(0) != 0 ? handOverDeviceFlag(device, "print_kitchen_payment_table")
                                       : handOverDeviceFlag(device, "print_kitchen_payment_counter");
    PaymentPrintOutcome bill, kitchen;
    if (billHere && env_.prints.print) {
        bill = co_await env_.prints.print(
            order, order.paidType.value_or(0) == 2 ? TypePrint::debtBill : TypePrint::payment,
            qrData, true);
    }
    if (kitchenHere && env_.prints.print) {
        kitchen = co_await env_.prints.print(order, TypePrint::kitchen, std::nullopt, true);
    }
    if (!self) co_return;
    const bool billPrinted = billHere && bill.type == PrintResultType::success;
    if ((!billPrinted && kitchen.printedItemIds.isEmpty()) || !env_.cashierLink) co_return;
    Json message = pdaMessage(QStringLiteral("updateTimesPrint"), order);
    Json ids = Json::array();
    for (const QString& id : kitchen.printedItemIds) ids.push_back(id.toStdString());
    message["printedKitchenItemIds"] = ids;
    message["shouldUpdatePrintBill"] = billPrinted;
    while (true) {
        if (env_.showLoading) env_.showLoading();
        const CashierReply reply = co_await env_.cashierLink->sendMessageToCashier(message);
        if (env_.closeLoading) env_.closeLoading();
        if (!self) co_return;
        if (reply.status == CashierReply::Status::success) {
            if (reply.order && env_.saveOrder) {
                co_await env_.saveOrder(*reply.order, OrderProcessingPriority::server,
                                        OrderSource::server, SaveOrderHelper::Options{});
            }
            co_return;
        }
        if (reply.status == CashierReply::Status::notConnected) co_return;
        bool retry = false;
        if (env_.askRetry) {
            retry = co_await env_.askRetry(S::current().errorHasOccurred(),
                                           S::current().cannotReceiveResponseFromCashier());
        }
        if (!self || !retry) co_return;
    }
}
