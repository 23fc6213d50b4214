#pragma once

#include "data/entities/order/order.h"

namespace QCoro {
template <typename T>
class Task;
}

// The order detail's doors to the checkout and the action log.
namespace OrderDetailCheckout {

// Pushes the checkout ("/sales/order_payment") on the root navigator for an existing order
// (automatic promotions left as they are, no draft reopened) and answers, once the page is
// gone, whether the order was paid there.
QCoro::Task<bool> open(Order order, bool online);

// Records the reprint of the bill in the order's action log.
void logPrintBill(Order& order);

}  // namespace OrderDetailCheckout
