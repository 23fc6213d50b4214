#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "data/entities/order/order.h"
#include "services/order_processing_queue.h"
#include "services/order_ticket_printer.h"
#include "services/split_order_helper.h"

namespace QCoro {
template <typename T>
class Task;
}

// Success and, on failure, the message to show.
using TableOperationResult = std::pair<bool, std::optional<QString>>;

// What the table operations reach: the processing queue on the counter computer, the device
// link on a handheld, the printer and the action log.
struct TableOperationEnvironment {
    OrderProcessingService* queue = nullptr;
    std::function<bool()> isPda;
    OrderTicketPrinter* printer = nullptr;
    std::function<QCoro::Task<CashierAnswer>(Order order, bool isPrint, QString tableTo,
                                             Order target)>
        sendMergeTableToCashier;
    std::function<QCoro::Task<CashierAnswer>(Order order, std::vector<OrderPrintKind> kinds,
                                             QString tableTo)>
        sendUpdateOrderToCashier;
    std::function<void(Order& order, const QString& tableText)> logMoveTable;
};

// Merging one table's order into another's and moving an order to another table. On the counter
// computer the work runs in the processing queue; a handheld asks the counter computer and
// stores its answer through its own queue, so an answer never overwrites a newer local copy
// without the merge by versions.
namespace OrderUtils {

// The non-empty values of area name, table name and, when asked, the order code, joined " - ".
QString tableText(const Order& order, bool withCode);

// Never throws: an error becomes (false, its text).
QCoro::Task<TableOperationResult> mergeTable(const TableOperationEnvironment& env, Order order,
                                             Order target, bool fromPDA = false,
                                             bool isPrint = false);
QCoro::Task<TableOperationResult> mergeTablePDA(const TableOperationEnvironment& env,
                                                bool isPrint, Order order, QString tableTo,
                                                Order target);
QCoro::Task<TableOperationResult> moveTable(const TableOperationEnvironment& env, Order order,
                                            OrderTableRef table, bool isPrint);

}  // namespace OrderUtils
