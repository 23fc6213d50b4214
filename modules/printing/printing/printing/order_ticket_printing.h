#pragma once

#include "printing/enum/type_print.h"
#include "services/order_ticket_printer.h"

class Printing;

// The order features' tickets (table merges and moves, online-order approvals) through the print
// queue, so they print, toast and keep failed kitchen lines like every other job.
class PrintingOrderTicketPrinter final : public OrderTicketPrinter {
public:
    // The application's queue unless another is given.
    explicit PrintingOrderTicketPrinter(Printing* printing = nullptr);

    QCoro::Task<OrderPrintOutcome> print(Order order, OrderPrintKind kind, QString tableTo = {},
                                         QString orderMergeCode = {}) override;

    static TypePrint typePrintOf(OrderPrintKind kind);

private:
    Printing* printing_;
};
