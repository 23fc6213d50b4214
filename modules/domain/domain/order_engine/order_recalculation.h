#pragma once

#include <utility>
#include <vector>

struct Order;
struct OrderMoneyContext;

// Every derived amount of an order computed again from its lines and the shop's tax settings:
// each line's discount and surcharge from their percentages, the price of hourly lines, line
// tax, excise tax and VAT deduction, commission shares, line totals, then the order's
// discount, surcharge, order-level taxes, partner discount, total and grand total.
//
// Pure: the order given is not changed, the result is a new order, and nothing but the context
// is read (an order read from the store must have its lines loaded first, resolveRelations, or
// copying it loads them). The three in-memory sums of the result (`vatReductionAmount` is the VAT deduction
// total, `vatReductionPercent` its rate, `totalExciseTax` the excise total) hold until the next
// recalculation.
Order recalculate(const Order& order, const OrderMoneyContext& context);

namespace OrderUtils {

// Rate -> before-tax amount of the order's valid parent lines, from their stored totals.
std::vector<std::pair<double, double>> getTaxGroupTotals(const Order& order,
                                                         const OrderMoneyContext& context);

// An after-tax amount (a promotion's cap) as a before-tax amount, spread over the rates of the
// order's lines.
double adjustmentAfterTaxToBeforeTax(const Order& order, const OrderMoneyContext& context,
                                     double amount);

// Scales every commission share of the order's valid parent lines by `factor` (1 restores the
// undiscounted amounts): percentage shares from the line total, fixed shares from the tier of
// their rule that the line's quantity reaches. Rewrites the lines' `commission` texts in place.
void applyDiscountToCommission(Order& order, double factor, const OrderMoneyContext& context);

}  // namespace OrderUtils
