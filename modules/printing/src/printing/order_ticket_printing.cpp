#include "printing/printing/order_ticket_printing.h"

#include <QCoro/QCoroTask>

#include "data/entities/order/order.h"
#include "printing/printing/printing.h"

PrintingOrderTicketPrinter::PrintingOrderTicketPrinter(Printing* printing) : printing_(printing) {}

TypePrint PrintingOrderTicketPrinter::typePrintOf(OrderPrintKind kind) {
    switch (kind) {
        case OrderPrintKind::kitchen: return TypePrint::kitchen;
        case OrderPrintKind::kitchenSum: return TypePrint::kitchenSum;
        case OrderPrintKind::provisional: return TypePrint::provisional;
        case OrderPrintKind::payment: return TypePrint::payment;
        case OrderPrintKind::deliver: return TypePrint::deliver;
        case OrderPrintKind::mergeTable: return TypePrint::mergeTable;
        case OrderPrintKind::moveTable: return TypePrint::moveTable;
    }
    return TypePrint::payment;
}

QCoro::Task<OrderPrintOutcome> PrintingOrderTicketPrinter::print(Order order, OrderPrintKind kind,
                                                                 QString tableTo,
                                                                 QString orderMergeCode) {
    PrintOrderOptions options;
    options.typePrint = typePrintOf(kind);
    options.tableTo = std::move(tableTo);
    options.orderMergeCode = std::move(orderMergeCode);
    Printing& queue = printing_ ? *printing_ : Printing::i();
    const PrintResult result = co_await queue.print(std::move(order), std::move(options));
    OrderPrintOutcome outcome;
    switch (result.type) {
        case PrintResultType::success: outcome.type = OrderPrintOutcome::Type::success; break;
        case PrintResultType::failed: outcome.type = OrderPrintOutcome::Type::failed; break;
        case PrintResultType::failedButNoShowToast:
            outcome.type = OrderPrintOutcome::Type::failedButNoShowToast;
            break;
    }
    outcome.printedLineIds = result.itemPrinted;
    outcome.failedLineIds = result.itemPrintFailed;
    co_return outcome;
}
