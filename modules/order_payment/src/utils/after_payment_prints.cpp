#include "order_payment/utils/after_payment_prints.h"

#include <QCoro/QCoroTask>

#include <algorithm>

#include "common/clock.h"
#include "data/entities/order/order_bill_info.h"
#include "data/entities/order/order_info_ext.h"
#include "services/order_processing_queue.h"

namespace {

QCoro::Task<PaymentPrintOutcome> afterPaymentNothing() {
    co_return PaymentPrintOutcome{};
}

QString afterPaymentNow() {
    return Clock::instance().now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

}  // namespace

QCoro::Task<void> AfterPaymentPrints::run(OrderPaymentEnvironment env, Input input) {
    const Order& s = input.saved;
    const bool debt = s.paidType.value_or(0) == 2;
    auto print = [&env](Order order, TypePrint kind, std::optional<Json> qr) {
        return env.prints.print ? env.prints.print(std::move(order), kind, std::move(qr), true)
                                : afterPaymentNothing();
    };

    auto bill = input.printBill && !input.printServiceTicket
                    ? print(s, debt ? TypePrint::debtBill : TypePrint::payment, input.qrData)
                    : afterPaymentNothing();
    auto laundry = input.printLaundryTicket ? print(s, TypePrint::laundryTicket, std::nullopt)
                                            : afterPaymentNothing();
    QCoro::Task<PaymentPrintOutcome> kitchen = afterPaymentNothing();
    if (input.printKitchen && !input.printServiceTicket) {
        Order copy = s.clone();
        if (OrderInfoExt::isExternalOrder(s)) {
            std::vector<OrderItem> fresh;
            for (const OrderItem& line : copy.orderItems.items()) {
                if (line.timesPrinted.value_or(0) == 0) fresh.push_back(line);
            }
            copy.orderItems.set(std::move(fresh));
        }
        kitchen = print(std::move(copy),
                        input.printStamp ? TypePrint::kitchen : TypePrint::onlyKitchenNotStamp,
                        std::nullopt);
    }
    const PrintOptionDto printOption = PrintOptionDto::parseJsonToObject(
        env.shopOptions ? env.shopOptions().printOption : QString());
    auto service = input.printServiceTicket || printOption.isPrintBillServiceWhenPayment == 1
                       ? print(s, TypePrint::serviceTicket, input.qrData)
                       : afterPaymentNothing();
    QCoro::Task<PaymentPrintOutcome> cards = afterPaymentNothing();
    const QStringList printedCards = OrderBillInfoExt::parsePrintedCardIds(s);
    QList<Json> toPrint;
    for (const Json& card : s.prepaidCards) {
        const QString scan = QString::fromStdString(card.value("scan_card_id", ""));
        if (!printedCards.contains(scan)) toPrint << card;
    }
    if (input.autoIssueCardSelling && !toPrint.isEmpty() && env.prints.printTicket) {
        Order copy = s.clone();
        copy.prepaidCards = toPrint;
        cards = env.prints.printTicket(std::move(copy));
    }

    const PaymentPrintOutcome billResult = co_await std::move(bill);
    const PaymentPrintOutcome kitchenResult = co_await std::move(kitchen);
    const PaymentPrintOutcome cardResult = co_await std::move(cards);
    const PaymentPrintOutcome serviceResult = co_await std::move(service);
    co_await std::move(laundry);

    try {
        std::optional<Order> stored =
            env.loadStoredOrder ? env.loadStoredOrder(s.localId) : std::nullopt;
        if (!stored) co_return;
        Order o = stored->clone();
        bool changed = false;
        if (billResult.type == PrintResultType::success) {
            o.timesPrinted += 1;
            o.numberOfBillsPrinted += 1;
            changed = true;
        }
        if (kitchenResult.type == PrintResultType::success) {
            std::vector<OrderItem> lines = o.orderItems.items();
            for (OrderItem& line : lines) {
                if (!kitchenResult.printedItemIds.contains(line.orderProductLocalId)) continue;
                line.timesPrinted = line.timesPrinted.value_or(0) + 1;
                line.orderProductVersionCode += 1;
                line.lastUpdateLocal = afterPaymentNow();
            }
            o.orderItems.set(std::move(lines));
            changed = true;
        }
        if (serviceResult.type == PrintResultType::success) {
            o.numberOfTicketsPrinted += 1;
            changed = true;
        }
        if (!cardResult.printedItemIds.isEmpty()) {
            QStringList ids = OrderBillInfoExt::parsePrintedCardIds(o);
            for (const QString& id : cardResult.printedItemIds) {
                if (!ids.contains(id)) ids << id;
            }
            BillInfoValues values;
            values.printedCardIds = Wrapped<QStringList>::of(ids);
            OrderBillInfoExt::setBillInfoValue(o, values);
            changed = true;
        }
        if (!changed) {
            // The commit held the upload back for this record; nothing to record, so go now.
            if ((input.printBill || input.printKitchen) && env.scheduleSync)
                env.scheduleSync(o.localId);
            co_return;
        }
        o.synFlag = 1;
        o.versionCode += 1;
        o.updateTime(false, Clock::instance().now());
        if (env.saveOrder) {
            co_await env.saveOrder(std::move(o), OrderProcessingPriority::ui, OrderSource::ui,
                                   SaveOrderHelper::Options{});
        }
    } catch (const std::exception& e) {
        if (env.log) env.log(QStringLiteral("print record after payment: %1").arg(e.what()));
    }
}
