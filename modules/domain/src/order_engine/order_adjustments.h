#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "common/utils/decimal.h"
#include "data/entities/order/order_bill_info.h"
#include "domain/order_engine/money_rounding.h"

struct Order;
struct ShopOptions;

// The order-level half of a recalculation: the extra discount and surcharge entries, the
// conversions between before-tax and after-tax amounts, and what the order's net adjustment
// does to each tax rate. Private to the order engine.
namespace OrderAdjustments {

struct TaxGroupTotal {
    double beforeTaxTotal = 0;
    double taxTotal = 0;
    double afterTaxTotal() const;
    TaxGroupTotal add(double beforeTax, double tax) const;
};

// Rate -> totals, in the order the rates were first met.
using TaxGroups = std::vector<std::pair<double, TaxGroupTotal>>;

struct AdjustmentAmount {
    double beforeTax = 0;
    double afterTax = 0;
    AdjustmentAmount addValues(double afterTaxValue, double beforeTaxValue) const;
};

struct AdjustmentSummary {
    AdjustmentAmount amount;
    double percent = 0;
};

struct ExtraAdjustmentSummary {
    AdjustmentSummary discount;
    AdjustmentSummary surcharge;
};

// What every function below reads besides its arguments.
struct Setting {
    const ShopOptions& options;
    const MoneyRounding& rounding;
    bool includedTaxMode() const;
};

double adjustmentBeforeTaxToAfterTax(const Order& order, const Setting& s, const TaxGroups& groups,
                                     double amount);
double adjustmentAfterTaxToBeforeTax(const Order& order, const Setting& s, const TaxGroups& groups,
                                     double amount);
double taxGroupAfterTaxTotal(const TaxGroups& groups);
double includedTaxComponentFromAfterTax(const Setting& s, const TaxGroups& groups, double amount);
double includedTaxBeforeTaxFromAfterTax(const Setting& s, const TaxGroups& groups, double amount);
double includedTaxAfterTaxFromBeforeTax(const Setting& s, const TaxGroups& groups, double amount);

// Rewrites the order's entries, its discount and surcharge fields and reasons.
ExtraAdjustmentSummary recalcExtraAdjustments(Order& order, const Setting& s,
                                              const TaxGroups& groups, double subtotal,
                                              double beforeTaxSubtotal);

TaxMap calculateOrderLevelTaxes(const Setting& s, const AdjustmentAmount& discount,
                                const AdjustmentAmount& surcharge, const TaxGroups& groups,
                                double beforeTaxSubtotal);
std::optional<double> expectedOrderLevelTaxSumFromExtraAdjustments(const Order& order,
                                                                   const Setting& s);
void reconcileRoundedOrderLevelTaxes(const Order& order, const Setting& s, TaxMap& taxes,
                                     bool pricesIncludeTax);

}  // namespace OrderAdjustments
