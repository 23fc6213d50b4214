#pragma once

#include <functional>

#include "ordering/utils/route_push_guard.h"

struct Order;
struct Table;
class QWidget;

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
    static bool performSplitAction(QWidget* screen, RoutePushGuard guard, const Order& order);
};
