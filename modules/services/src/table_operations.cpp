#include "services/table_operations.h"

#include <QCoro/QCoroTask>

#include "common/clock.h"
#include "common/services/log_utils.h"

namespace {

QString tableJoin(std::initializer_list<std::optional<QString>> parts) {
    QStringList present;
    for (const auto& part : parts) {
        if (part && !part->isEmpty()) present << *part;
    }
    return present.join(QStringLiteral(" - "));
}

// Printing never holds up the table operation; its failure is the printer's to report.
void tablePrintLater(OrderTicketPrinter* printer, Order order, OrderPrintKind kind,
                     QString tableTo, QString mergeCode) {
    if (!printer) return;
    runGuarded(
        [](OrderTicketPrinter* p, Order o, OrderPrintKind k, QString to,
           QString code) -> QCoro::Task<void> {
            co_await p->print(std::move(o), k, std::move(to), std::move(code));
        }(printer, std::move(order), kind, std::move(tableTo), std::move(mergeCode)),
        "OrderUtils::print");
}

QString tableErrorText(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

void tableQueueLater(OrderProcessingService* queue, Order order) {
    order.setSyncFlag(SyncFlag::synced);
    runGuarded(
        [](OrderProcessingService* q, Order o) -> QCoro::Task<void> {
            co_await q->addOrder(std::move(o), OrderProcessingPriority::server,
                                 OrderSource::server);
        }(queue, std::move(order)),
        "OrderUtils::store");
}

}  // namespace

namespace OrderUtils {

QString tableText(const Order& order, bool withCode) {
    return tableJoin({order.areaName, order.tableName,
                      withCode ? order.code : std::optional<QString>()});
}

QCoro::Task<TableOperationResult> mergeTable(const TableOperationEnvironment& env, Order order,
                                             Order target, bool fromPDA, bool isPrint) {
    std::exception_ptr error;
    try {
        if (env.isPda && env.isPda()) {
            const QString to = tableText(target, true);
            co_return co_await mergeTablePDA(env, isPrint, std::move(order), to,
                                             std::move(target));
        }
        const QString to = tableText(target, true);
        const QString mergeCode = target.code.value_or(QString());
        ProcessResult result = co_await env.queue->mergeOrders(
            std::move(order), std::move(target), fromPDA ? OrderSource::pda : OrderSource::ui);
        if (result.isSuccess && isPrint && result.mergeResult) {
            tablePrintLater(env.printer, result.mergeResult->order, OrderPrintKind::mergeTable,
                            to, mergeCode);
        }
        co_return TableOperationResult{
            result.isSuccess, result.mergeResult ? result.mergeResult->message : std::nullopt};
    } catch (...) {
        error = std::current_exception();
    }
    LogUtils::error(error, {}, LogOptions{std::nullopt, true, false});
    co_return TableOperationResult{false, tableErrorText(error)};
}

QCoro::Task<TableOperationResult> mergeTablePDA(const TableOperationEnvironment& env,
                                                bool isPrint, Order order, QString tableTo,
                                                Order target) {
    std::exception_ptr error;
    try {
        CashierAnswer answer = co_await env.sendMergeTableToCashier(
            std::move(order), isPrint, std::move(tableTo), std::move(target));
        if (answer.status != CashierAnswer::Status::success) {
            co_return TableOperationResult{false, answer.message};
        }
        if (answer.secondOrder) tableQueueLater(env.queue, std::move(*answer.secondOrder));
        if (answer.order) tableQueueLater(env.queue, std::move(*answer.order));
        co_return TableOperationResult{true, std::nullopt};
    } catch (...) {
        error = std::current_exception();
    }
    LogUtils::error(error, {}, LogOptions{std::nullopt, true, false});
    co_return TableOperationResult{false, tableErrorText(error)};
}

QCoro::Task<TableOperationResult> moveTable(const TableOperationEnvironment& env, Order order,
                                            OrderTableRef table, bool isPrint) {
    Order moved = order.clone();
    const QString from = tableText(order, false);
    if (env.logMoveTable) env.logMoveTable(moved, tableJoin({table.areaName, table.name}));
    moved.setTable(table);
    moved.versionCode += 1;
    moved.updateTime(false, Clock::instance().now());
    moved.setSyncFlag(SyncFlag::prepareSync);

    if (env.isPda && env.isPda()) {
        std::vector<OrderPrintKind> kinds;
        if (isPrint) kinds.push_back(OrderPrintKind::moveTable);
        CashierAnswer answer = co_await env.sendUpdateOrderToCashier(moved, kinds, from);
        // The counter computer's copy is kept even after a refusal, so the handheld shows the
        // order as it stands; it goes through the queue's merge, never over a newer local copy.
        if (answer.status != CashierAnswer::Status::timeout && answer.order) {
            tableQueueLater(env.queue, std::move(*answer.order));
        }
        co_return TableOperationResult{answer.status == CashierAnswer::Status::success,
                                       answer.status == CashierAnswer::Status::success
                                           ? std::nullopt
                                           : answer.message};
    }

    ProcessResult result =
        co_await env.queue->addOrder(moved, OrderProcessingPriority::ui, OrderSource::ui);
    if (result.isSuccess && isPrint) {
        tablePrintLater(env.printer, moved, OrderPrintKind::moveTable, from, {});
    }
    co_return TableOperationResult{
        result.isSuccess, result.mergeResult ? result.mergeResult->message : std::nullopt};
}

}  // namespace OrderUtils
