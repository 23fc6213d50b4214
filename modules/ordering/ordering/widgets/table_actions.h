#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <utility>

#include "ordering/utils/route_push_guard.h"

struct Order;
struct Table;
class QWidget;
namespace QCoro {
template <typename T>
class Task;
}

// What follows a split: paying the new order at once or taking it to another table. The
// table operations answer (success, message to show on failure).
struct SplitFollowUpEnvironment {
    using Result = std::pair<bool, std::optional<QString>>;
    std::function<QCoro::Task<Result>(Order newOrder, Table table, bool print)> moveTable;
    std::function<QCoro::Task<Result>(Order newOrder, Order target)> mergeTable;
    // Permission payInvoice, telling the user when it is missing.
    std::function<bool()> mayPay;
    std::function<void(QWidget* screen, const Order& newOrder)> openPayment;
    std::function<void(const QString&)> showToastError;
    std::function<void(const QString&)> showToastSuccess;
    std::function<QCoro::Task<void>(QWidget* screen, QString title)> showErrorDialog;

    static SplitFollowUpEnvironment standard();
};

// Opens the table picker and the split page for the order screens and the single-product sale.
// Each push goes through the caller's guard, so a double tap opens one page. The callbacks get
// the user's print choice; closing the picker is theirs to do.
class TableActions {
public:
    using OnTable = std::function<void(const Table& table, bool print)>;
    using OnOrder = std::function<void(const Order& order, bool print)>;

    // Any free table, for a new order.
    static bool performSelectTable(QWidget* screen, RoutePushGuard guard, OnTable onSelected);
    // Any table but the order's own.
    static bool performMoveAction(QWidget* screen, RoutePushGuard guard, OnTable onSelected,
                                  const Order& order);
    // The open orders of other tables.
    static bool performMergeAction(QWidget* screen, RoutePushGuard guard, OnOrder onSelected,
                                   const Order& order);
    // The split page on a copy of the order; after a split it pays the new order or opens the
    // picker for it (an empty table moves it, an occupied one merges it into that table's order).
    static bool performSplitAction(QWidget* screen, RoutePushGuard guard, const Order& order,
                                   std::optional<SplitFollowUpEnvironment> followUp = std::nullopt);
    static void payAfterSplit(QWidget* screen, const Order& newOrder,
                              const SplitFollowUpEnvironment& env);
    static void moveAfterSplit(QWidget* screen, RoutePushGuard guard, const Order& newOrder,
                               const SplitFollowUpEnvironment& env);
};
