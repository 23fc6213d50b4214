#pragma once

#include <functional>
#include <memory>

#include "table_orders/table_orders_utils.h"

class TableOrdersBloc;

// What every view of the table map shares: the page's state machine and where taps go.
struct TableOrdersViewContext {
    TableOrdersBloc* bloc = nullptr;
    // Made afresh for every tap, so it binds the window the tap came from.
    std::function<TableOrdersTapEnvironment()> tapEnvironment;

    // Runs the tap flow without waiting; its failures are logged, never thrown into the loop.
    void tap(TableOrdersTap tap) const;
};
using TableOrdersViewContextPtr = std::shared_ptr<const TableOrdersViewContext>;
