#include "ordering/widgets/table_actions.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include "common/controls/dialogs/view_utils.h"
#include "common/controls/navigation/navigator.h"
#include "common/di/service_locator.h"
#include "common/services/log_utils.h"
#include "common/session/common_func.h"
#include "common/session/permission_ext.h"
#include "ordering/screens/ordering_page_args.h"
#include "ordering/screens/ordering_payment_hand_over.h"
#include "ordering/widgets/ordering_more_menu.h"
#include "resources/s.h"
#include "services/order_ticket_printer.h"
#include "services/table_operations.h"

namespace {
bool tableActionsPush(QWidget* screen, RoutePushGuard& guard, const char* route,
                      const QVariant& arguments) {
    Navigator* navigator = screen ? Navigator::maybeOf(screen) : nullptr;
    return navigator && guard.push(navigator, QString::fromLatin1(route), arguments);
}

bool tableActionsPick(QWidget* screen, RoutePushGuard& guard, const OdrSelectTableArgs& args) {
    return tableActionsPush(screen, guard, OrderingMoreMenu::kSelectTableRoute,
                            QVariant::fromValue(args));
}
}  // namespace

bool TableActions::performSelectTable(QWidget* screen, RoutePushGuard guard, OnTable onSelected) {
    OdrSelectTableArgs args;
    args.selectOnly = true;
    args.onSelectTable = std::move(onSelected);
    return tableActionsPick(screen, guard, args);
}

bool TableActions::performMoveAction(QWidget* screen, RoutePushGuard guard, OnTable onSelected,
                                     const Order& order) {
    OdrSelectTableArgs args;
    args.excludedTableId = order.tableId;
    args.onSelectTable = std::move(onSelected);
    return tableActionsPick(screen, guard, args);
}

bool TableActions::performMergeAction(QWidget* screen, RoutePushGuard guard, OnOrder onSelected,
                                      const Order& order) {
    OdrSelectTableArgs args;
    args.isMerge = true;
    args.excludedOrderId = order.localId;
    args.onSelectOrder = std::move(onSelected);
    return tableActionsPick(screen, guard, args);
}

SplitFollowUpEnvironment SplitFollowUpEnvironment::standard() {
    SplitFollowUpEnvironment env;
    auto& locator = ServiceLocator::instance();
    auto operations = std::make_shared<TableOperationEnvironment>();
    auto queue = locator.getOrNull<OrderProcessingService>();
    auto printer = locator.getOrNull<OrderTicketPrinter>();
    operations->queue = queue.get();
    operations->printer = printer.get();
    operations->isPda = [] { return CommonFunc::isPda(); };
    // The operations reach the queue and printer through raw pointers: the shared pointers
    // ride along in every call so that both outlive it.
    env.moveTable = [operations, queue, printer](Order order, Table table,
                                                 bool print) -> QCoro::Task<Result> {
        if (!operations->queue || (operations->isPda() && !operations->sendUpdateOrderToCashier))
            co_return Result{false, std::nullopt};
        OrderTableRef ref{table.tableId, table.name, table.areaId, table.areaName};
        co_return co_await OrderUtils::moveTable(*operations, std::move(order), ref, print);
    };
    env.mergeTable = [operations, queue, printer](Order order, Order target) -> QCoro::Task<Result> {
        if (!operations->queue || (operations->isPda() && !operations->sendMergeTableToCashier))
            co_return Result{false, std::nullopt};
        co_return co_await OrderUtils::mergeTable(*operations, std::move(order), std::move(target));
    };
    env.mayPay = [] { return PermissionExt::checkAndNoti(Permission::payInvoice); };
    env.openPayment = [](QWidget* screen, const Order& newOrder) {
        Navigator* navigator = screen ? Navigator::maybeOf(screen) : nullptr;
        if (!navigator) return;
        OrderingPaymentRequest request;
        request.order = newOrder;
        runGuarded(
            [](QPointer<Navigator> on, QVariant arguments) -> QCoro::Task<void> {
                if (on) co_await on->pushNamed(QString::fromLatin1(OrderingPaymentHandOver::kRoute), arguments);
            }(navigator, OrderingPaymentHandOver::arguments(request)),
            "TableActions.payAfterSplit");
    };
    env.showToastError = [](const QString& text) { ViewUtils::showToastError(text); };
    env.showToastSuccess = [](const QString& text) { ViewUtils::showToastSuccess(text); };
    env.showErrorDialog = [](QWidget* screen, QString title) -> QCoro::Task<void> {
        co_await ViewUtils::showErrorDialog(screen, title);
    };
    return env;
}

bool TableActions::performSplitAction(QWidget* screen, RoutePushGuard guard, const Order& order,
                                      std::optional<SplitFollowUpEnvironment> followUp) {
    const SplitFollowUpEnvironment env =
        followUp ? std::move(*followUp) : SplitFollowUpEnvironment::standard();
    QPointer<QWidget> on(screen);
    SplitOrderPageArgs args;
    args.order = order.clone();
    args.onPayment = [on, env](const Order& newOrder) {
        if (on) payAfterSplit(on, newOrder, env);
    };
    args.onMoveTable = [on, guard, env](const Order& newOrder) {
        if (on) moveAfterSplit(on, guard, newOrder, env);
    };
    return tableActionsPush(screen, guard, OrderingMoreMenu::kSplitOrderRoute,
                            QVariant::fromValue(args));
}

void TableActions::payAfterSplit(QWidget* screen, const Order& newOrder,
                                 const SplitFollowUpEnvironment& env) {
    if (!screen || (env.mayPay && !env.mayPay())) return;
    if (env.openPayment) env.openPayment(screen, newOrder);
}

void TableActions::moveAfterSplit(QWidget* screen, RoutePushGuard guard, const Order& newOrder,
                                  const SplitFollowUpEnvironment& env) {
    QPointer<Navigator> picker = screen ? Navigator::maybeOf(screen) : nullptr;
    QPointer<QWidget> on(screen);
    OdrSelectTableArgs args;
    args.excludedOrderId = newOrder.localId;
    args.onSelectTable = [picker, on, env, newOrder](const Table& table, bool print) {
        runGuarded(
            [](QPointer<Navigator> nav, QPointer<QWidget> where, SplitFollowUpEnvironment e,
               Order order, Table to, bool withPrint) -> QCoro::Task<void> {
                SplitFollowUpEnvironment::Result result{false, std::nullopt};
                if (e.moveTable) result = co_await e.moveTable(std::move(order), std::move(to), withPrint);
                if (!nav) co_return;
                nav->maybePop();
                if (!result.first && e.showErrorDialog)
                    co_await e.showErrorDialog(where, result.second.value_or(S::current().errorHasOccurred()));
            }(picker, on, env, newOrder, table, print),
            "TableActions.moveAfterSplit");
    };
    // The picker's print choice does not reach a merge after a split.
    args.onSelectOrder = [picker, env, newOrder](const Order& target, bool) {
        runGuarded(
            [](QPointer<Navigator> nav, SplitFollowUpEnvironment e, Order order,
               Order into) -> QCoro::Task<void> {
                SplitFollowUpEnvironment::Result result{false, std::nullopt};
                if (e.mergeTable) result = co_await e.mergeTable(order.clone(), into.clone());
                if (!nav) co_return;
                nav->maybePop();
                if (result.first) {
                    if (e.showToastSuccess) e.showToastSuccess(S::current().moveTableSuccess());
                } else if (e.showToastError) {
                    e.showToastError(result.second.value_or(S::current().moveTableFailed()));
                }
            }(picker, env, newOrder, target),
            "TableActions.mergeAfterSplit");
    };
    tableActionsPick(screen, guard, args);
}
