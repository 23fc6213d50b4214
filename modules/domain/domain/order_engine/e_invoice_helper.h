#pragma once

struct Order;
struct OrderMoneyContext;

// Preparing an order for an electronic invoice, whose lines must carry their own discount,
// surcharge, tax and total.
namespace EInvoiceHelper {

// The order has a VAT deduction and an order discount or surcharge, and the user on this device
// may publish invoices.
bool needDistribution(const Order& order, const OrderMoneyContext& context);

// A recalculated copy whose valid parent lines carry their discount, surcharge, per-unit tax and
// total in the invoice's form; with household tax or for a return, the order-level discount and
// surcharge move onto the lines and leave the order. The order given is not changed.
Order distributionDiscountAndSurcharge(const Order& order, const OrderMoneyContext& context,
                                       bool isReturn = false);

}  // namespace EInvoiceHelper
