#pragma once

#include <QCoro/QCoroTask>

#include <optional>
#include <utility>
#include <vector>

#include "data/entities/catalogue/product.h"
#include "domain/order_engine/order_item_setup.h"
#include "ordering/product/ordering_products.h"
#include "ordering/utils/route_push_guard.h"
#include "ordering/utils/shared_bloc_funcs.h"

class OrderingOrderBloc;
class OrderingProductBloc;
class OrderingStockCubit;
class QWidget;
struct ScanProductPageArgs;

// What an order screen does with products picked on another page.
namespace OrderingPickingActions {

using Picked = std::vector<std::pair<Product, OrderItemSpec>>;

// Adds the picks to the order and to the grid's badges, each with its own quantity (a weighed
// item counts its weight, not one).
void addPicked(OrderingOrderBloc* order, OrderingProductBloc* grid, const Picked& picked);

// The scan page's arguments for a screen whose grid prices the products: a product the grid's
// price list leaves out comes back as none, so the scan page refuses it.
ScanProductPageArgs scanArgs(OrderingProductBloc* grid, std::function<void(const Picked&)> onDone);

// Opens the scan page (half the screen wide on tablets) and answers what it reported, or an
// empty list when it was closed without "Xong".
QCoro::Task<Picked> getProductsByScan(QWidget* context, OrderingProductBloc* grid);

// The grid hooks of a screen that owns `machines`: a tap goes into its order the usual way,
// opening the item configuration page on `screen`'s navigator (one at a time, through `guard`)
// when the product needs one. Taps after the screen is gone are ignored.
OrderingProductHooks screenGridHooks(QWidget* screen, OrderingMachines* machines,
                                     RoutePushGuard guard);

}  // namespace OrderingPickingActions
