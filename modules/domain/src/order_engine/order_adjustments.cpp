#include "order_adjustments.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

#include "data/entities/order/discharge_dto.h"
#include "data/entities/order/order.h"
#include "data/entities/shop/shop_options.h"

namespace {

using namespace OrderAdjustments;
using Money::dec;
using Money::quotient;

constexpr std::int64_t kAdjustmentVatDeductionType = 13;

bool adjustmentTaxByProduct(const ShopOptions& o) {
    return o.typeTaxCalculation == 2 && !o.notTaxable;
}

Decimal adjustmentBeforeTaxSum(const TaxGroups& groups) {
    Decimal sum;
    for (const auto& [rate, g] : groups) sum += dec(g.beforeTaxTotal);
    return sum;
}

Decimal adjustmentPercentOf(double percent, double base) {
    if (!(base > 0)) return {};
    return quotient(dec(percent) * dec(base), Decimal(100));
}

Decimal adjustmentShareOf(double amount, double base) {
    if (!(base > 0)) return {};
    return quotient(dec(amount) * Decimal(100), dec(base));
}

QString adjustmentReasons(const QList<DischargeDto>& entries, bool manualOnly) {
    QStringList reasons;
    for (const DischargeDto& entry : entries) {
        if (manualOnly && entry.type != DischargeDto::kManualType) continue;
        if (entry.reason && !entry.reason->isEmpty()) reasons.push_back(*entry.reason);
    }
    // Surcharge reasons too are kept apart by ", ": run together they could not be read.
    return reasons.join(QStringLiteral(", "));
}

struct AdjustmentIncludedAmounts {
    double afterTax = 0;
    double beforeTax = 0;
};

// Caps the before-tax amount and keeps the after-tax amount within what remains, in the
// included-tax mode.
AdjustmentIncludedAmounts adjustmentIncludedCapped(const Setting& s, const TaxGroups& groups,
                                                   double a, std::optional<double> cap,
                                                   std::optional<double> remainingAfterTax) {
    double b = includedTaxBeforeTaxFromAfterTax(s, groups, a);
    if (cap && *cap > 0 && b > *cap) {
        a = includedTaxAfterTaxFromBeforeTax(s, groups, *cap);
        b = *cap;
    }
    if (remainingAfterTax) {
        const double limited = std::min(*remainingAfterTax, a);
        if (limited != a) {
            b = s.rounding.of(dec(limited) -
                              dec(includedTaxComponentFromAfterTax(s, groups, limited)));
            a = limited;
        }
    }
    return {a, b};
}

AdjustmentSummary adjustmentDiscounts(Order& order, const Setting& s, const TaxGroups& groups,
                                      double a0, double b0) {
    QList<DischargeDto> entries = OrderExtraDiscountSurchargeExt::getExtraDiscounts(order);
    if (entries.isEmpty()) {
        order.discountPercent = 0;
        order.discountPrice = 0;
        order.discountReason = QStringLiteral("");
        return {};
    }
    std::stable_sort(entries.begin(), entries.end(), [](const DischargeDto& x, const DischargeDto& y) {
        return x.applyOnOriginalPriceFlg > y.applyOnOriginalPriceFlg;
    });
    const bool included = s.includedTaxMode();
    AdjustmentAmount running;
    for (DischargeDto& entry : entries) {
        if (entry.type == kAdjustmentVatDeductionType) {
            running = running.addValues(entry.price, entry.priceBeforeTax);
            continue;
        }
        const bool isPercent = entry.isPercent.value_or(false);
        const bool onOriginal = entry.applyOnOriginalPriceFlg == 1;
        const double rB = std::max(0.0, (dec(b0) - dec(running.beforeTax)).toDouble());
        const double bB = onOriginal ? b0 : rB;
        const double rA = std::max(0.0, (dec(a0) - dec(running.afterTax)).toDouble());
        const double bA = onOriginal ? a0 : rA;
        if (!(rB > 0)) {
            entry = entry.copyWith(
                {.percent = isPercent ? entry.percent : 0.0, .price = 0.0, .priceBeforeTax = 0.0});
            continue;
        }
        const std::optional<double> cap =
            entry.promotionMaxPrice && *entry.promotionMaxPrice > 0 ? entry.promotionMaxPrice
                                                                    : std::nullopt;
        double a = 0, b = 0, p = 0;
        if (!included && isPercent) {
            b = adjustmentPercentOf(entry.percent, bB).toDouble();
            if (cap) b = std::min(b, *cap);
            b = std::min(b, rB);
            a = adjustmentBeforeTaxToAfterTax(order, s, groups, b);
            p = entry.percent;
        } else if (!included) {
            a = entry.price;
            b = entry.priceBeforeTax;
            if (s.options.typeTaxCalculation == 2) {
                b = adjustmentAfterTaxToBeforeTax(order, s, groups, a);
            } else {
                a = adjustmentBeforeTaxToAfterTax(order, s, groups, b);
            }
            double c = cap ? std::min(b, *cap) : b;
            c = std::min(c, rB);
            if (c != b) a = adjustmentBeforeTaxToAfterTax(order, s, groups, c);
            b = c;
            p = adjustmentShareOf(b, bB).toDouble();
        } else if (isPercent) {
            const double h = std::min(adjustmentPercentOf(entry.percent, bA).toDouble(), rA);
            const AdjustmentIncludedAmounts amounts =
                adjustmentIncludedCapped(s, groups, s.rounding.ofDouble(h), cap, rA);
            a = amounts.afterTax;
            b = amounts.beforeTax;
            p = entry.percent;
        } else {
            const AdjustmentIncludedAmounts amounts = adjustmentIncludedCapped(
                s, groups, s.rounding.ofDouble(std::min(entry.price, rA)), cap, rA);
            a = amounts.afterTax;
            b = amounts.beforeTax;
            p = adjustmentShareOf(a, bA).toDouble();
        }
        running = running.addValues(a, b);
        entry = entry.copyWith({.percent = p, .price = a, .priceBeforeTax = b});
    }
    double percent = adjustmentShareOf(running.beforeTax, b0).toDouble();
    if (running.beforeTax > b0 || percent > 100) {
        running.beforeTax = b0;
        percent = 100;
        // Capped before tax, capped after tax: an uncapped after-tax amount would take more tax
        // off the order than the whole order carries.
        if (included) running.afterTax = std::min(running.afterTax, a0);
    }
    OrderExtraDiscountSurchargeExt::setExtraDiscounts(order, entries);
    order.discountPercent = Money::clean(percent);
    order.discountPrice = Money::clean(running.beforeTax);
    order.discountReason = adjustmentReasons(entries, true);
    return {running, percent};
}

AdjustmentSummary adjustmentSurcharges(Order& order, const AdjustmentAmount& discount,
                                       const Setting& s, const TaxGroups& groups, double a0,
                                       double b0) {
    QList<DischargeDto> entries = OrderExtraDiscountSurchargeExt::getExtraSurcharges(order);
    if (entries.isEmpty()) {
        order.surchargePercent = 0;
        order.surchargePrice = 0;
        order.surchargeReason = QStringLiteral("");
        return {};
    }
    if (s.options.surchargeBeforeDiscount != 1) {
        b0 = std::max(0.0, (dec(b0) - dec(discount.beforeTax)).toDouble());
        a0 = std::max(0.0, (dec(a0) - dec(discount.afterTax)).toDouble());
    }
    const bool included = s.includedTaxMode();
    AdjustmentAmount running;
    for (DischargeDto& entry : entries) {
        if (entry.type == kAdjustmentVatDeductionType) {
            running = running.addValues(entry.price, entry.priceBeforeTax);
            continue;
        }
        const bool isPercent = entry.isPercent.value_or(false);
        const std::optional<double> cap =
            entry.promotionMaxPrice && *entry.promotionMaxPrice > 0 ? entry.promotionMaxPrice
                                                                    : std::nullopt;
        double a = 0, b = 0, p = 0;
        if (!included && isPercent) {
            b = adjustmentPercentOf(entry.percent, b0).toDouble();
            if (cap) b = std::min(b, *cap);
            a = adjustmentBeforeTaxToAfterTax(order, s, groups, b);
            p = entry.percent;
        } else if (!included) {
            a = entry.price;
            b = entry.priceBeforeTax;
            if (s.options.typeTaxCalculation == 2) {
                b = adjustmentAfterTaxToBeforeTax(order, s, groups, a);
            } else {
                a = adjustmentBeforeTaxToAfterTax(order, s, groups, b);
            }
            const double c = cap ? std::min(b, *cap) : b;
            if (c != b) a = adjustmentBeforeTaxToAfterTax(order, s, groups, c);
            b = c;
            p = adjustmentShareOf(b, b0).toDouble();
        } else {
            const double start = isPercent
                                     ? s.rounding.ofDouble(adjustmentPercentOf(entry.percent, a0).toDouble())
                                     : s.rounding.ofDouble(entry.price);
            const AdjustmentIncludedAmounts amounts =
                adjustmentIncludedCapped(s, groups, start, cap, std::nullopt);
            a = amounts.afterTax;
            b = amounts.beforeTax;
            p = isPercent ? entry.percent : adjustmentShareOf(a, a0).toDouble();
        }
        running = running.addValues(a, b);
        entry = entry.copyWith({.percent = p, .price = a, .priceBeforeTax = b});
    }
    double percent = adjustmentShareOf(running.beforeTax, b0).toDouble();
    if (running.beforeTax < 0 || percent < 0) {
        running = {};
        percent = 0;
    }
    OrderExtraDiscountSurchargeExt::setExtraSurcharges(order, entries);
    order.surchargePercent = Money::clean(percent);
    order.surchargePrice = Money::clean(running.beforeTax);
    order.surchargeReason = adjustmentReasons(entries, false);
    return {running, percent};
}

void adjustmentReconcileIncluded(const Setting& s, TaxMap& taxes, double chosenRate,
                                 const TaxGroups& groups, double d) {
    if (taxes.empty() || !(chosenRate > 0)) return;
    double expected = includedTaxComponentFromAfterTax(s, groups, std::fabs(d));
    if (d > 0) expected = -expected;
    double plainSum = 0;
    for (const auto& [rate, amount] : taxes) plainSum += amount;
    const Decimal remainder = s.rounding.round(dec(expected) - s.rounding.round(dec(plainSum)));
    if (remainder.sign() == 0) return;
    const auto it = std::find_if(taxes.begin(), taxes.end(),
                                 [&](const auto& e) { return e.first == chosenRate; });
    const double current = it == taxes.end() ? 0.0 : it->second;
    const double updated = s.rounding.of(dec(current) + remainder);
    if (updated == 0) {
        if (it != taxes.end()) taxes.erase(it);
    } else if (it != taxes.end()) {
        it->second = updated;
    } else {
        taxes.emplace_back(chosenRate, updated);
    }
}

}  // namespace

namespace OrderAdjustments {

double TaxGroupTotal::afterTaxTotal() const {
    return (dec(beforeTaxTotal) + dec(taxTotal)).toDouble();
}

TaxGroupTotal TaxGroupTotal::add(double beforeTax, double tax) const {
    return {(dec(beforeTaxTotal) + dec(beforeTax)).toDouble(), (dec(taxTotal) + dec(tax)).toDouble()};
}

AdjustmentAmount AdjustmentAmount::addValues(double afterTaxValue, double beforeTaxValue) const {
    return {(dec(beforeTax) + dec(beforeTaxValue)).toDouble(),
            (dec(afterTax) + dec(afterTaxValue)).toDouble()};
}

bool Setting::includedTaxMode() const {
    return options.typeTaxCalculation == 2 && options.sellingPriceIncludedTax && !options.notTaxable;
}

double adjustmentBeforeTaxToAfterTax(const Order& order, const Setting& s, const TaxGroups& groups,
                                     double amount) {
    if (!(amount > 0) || s.options.notTaxable) return amount;
    if (s.options.typeTaxCalculation == 1 && order.taxPercent > 0)
        return s.rounding.of(dec(amount) * (Decimal(1) + quotient(order.taxPercent, 100)));
    if (s.options.typeTaxCalculation == 2) {
        const Decimal total = adjustmentBeforeTaxSum(groups);
        if (total.sign() > 0) {
            Decimal sum;
            for (const auto& [rate, g] : groups) {
                Decimal term = dec(amount) * quotient(dec(g.beforeTaxTotal), total);
                if (rate > 0) term *= Decimal(1) + quotient(rate, 100);
                sum += term;
            }
            return s.rounding.of(sum);
        }
    }
    return amount;
}

double adjustmentAfterTaxToBeforeTax(const Order& order, const Setting& s, const TaxGroups& groups,
                                     double amount) {
    if (!(amount > 0) || s.options.notTaxable) return amount;
    if (s.options.typeTaxCalculation == 1 && order.taxPercent > 0)
        return s.rounding.of(
            quotient(dec(amount), Decimal(1) + quotient(order.taxPercent, 100)));
    if (s.options.typeTaxCalculation == 2) {
        const auto factor = [](double rate) {
            return rate > 0 ? Decimal(1) + quotient(rate, 100) : Decimal(1);
        };
        Decimal weighted;
        for (const auto& [rate, g] : groups) weighted += dec(g.beforeTaxTotal) * factor(rate);
        if (weighted.sign() > 0) {
            Decimal sum;
            for (const auto& [rate, g] : groups) {
                const Decimal f = factor(rate);
                Decimal term = dec(amount) * quotient(dec(g.beforeTaxTotal) * f, weighted);
                if (rate > 0) term = quotient(term, f);
                sum += term;
            }
            return s.rounding.of(sum);
        }
    }
    return amount;
}

double taxGroupAfterTaxTotal(const TaxGroups& groups) {
    Decimal sum;
    for (const auto& [rate, g] : groups) sum += dec(g.beforeTaxTotal) + dec(g.taxTotal);
    return sum.toDouble();
}

double includedTaxComponentFromAfterTax(const Setting& s, const TaxGroups& groups, double amount) {
    const double total = taxGroupAfterTaxTotal(groups);
    if (!(amount > 0) || !(total > 0)) return 0;
    Decimal sum;
    for (const auto& [rate, g] : groups) {
        const double a = g.afterTaxTotal();
        if (!(rate > 0) || !(a > 0) || !(g.taxTotal > 0)) continue;
        sum += quotient(dec(amount) * quotient(a, total) * dec(g.taxTotal), dec(a));
    }
    return s.rounding.of(sum);
}

double includedTaxBeforeTaxFromAfterTax(const Setting& s, const TaxGroups& groups, double amount) {
    return s.rounding.of(dec(amount) - dec(includedTaxComponentFromAfterTax(s, groups, amount)));
}

double includedTaxAfterTaxFromBeforeTax(const Setting& s, const TaxGroups& groups, double amount) {
    const double total = adjustmentBeforeTaxSum(groups).toDouble();
    if (!(amount > 0) || !(total > 0)) return amount;
    Decimal tax;
    for (const auto& [rate, g] : groups) {
        if (!(rate > 0) || !(g.beforeTaxTotal > 0) || !(g.taxTotal > 0)) continue;
        tax += quotient(dec(amount) * quotient(g.beforeTaxTotal, total) * dec(g.taxTotal),
                        dec(g.beforeTaxTotal));
    }
    return s.rounding.of(dec(amount) + s.rounding.round(tax));
}

ExtraAdjustmentSummary recalcExtraAdjustments(Order& order, const Setting& s,
                                              const TaxGroups& groups, double subtotal,
                                              double beforeTaxSubtotal) {
    ExtraAdjustmentSummary summary;
    summary.discount = adjustmentDiscounts(order, s, groups, subtotal, beforeTaxSubtotal);
    summary.surcharge = adjustmentSurcharges(order, summary.discount.amount, s, groups, subtotal,
                                             beforeTaxSubtotal);
    return summary;
}

TaxMap calculateOrderLevelTaxes(const Setting& s, const AdjustmentAmount& discount,
                                const AdjustmentAmount& surcharge, const TaxGroups& groups,
                                double beforeTaxSubtotal) {
    TaxMap taxes;
    if (!adjustmentTaxByProduct(s.options) || !(beforeTaxSubtotal > 0)) return taxes;
    if (!s.options.sellingPriceIncludedTax) {
        const double d = discount.beforeTax - surcharge.beforeTax;
        if (d == 0) return taxes;
        for (const auto& [rate, g] : groups) {
            if (!(rate > 0) || !(g.beforeTaxTotal > 0)) continue;
            const double amount = s.rounding.of(
                -(dec(d) * quotient(g.beforeTaxTotal, beforeTaxSubtotal) * quotient(rate, 100)));
            if (amount != 0) taxes.emplace_back(rate, amount);
        }
        return taxes;
    }
    const double d = discount.afterTax - surcharge.afterTax;
    if (d == 0) return taxes;
    const double total = taxGroupAfterTaxTotal(groups);
    if (!(total > 0)) return taxes;
    double chosenRate = 0, chosenAbs = -1, chosenAfterTax = 0;
    for (const auto& [rate, g] : groups) {
        const double a = g.afterTaxTotal();
        if (!(rate > 0) || !(a > 0) || !(g.taxTotal > 0)) continue;
        const double amount =
            s.rounding.of(-quotient(dec(d) * quotient(a, total) * dec(g.taxTotal), dec(a)));
        if (amount == 0) continue;
        taxes.emplace_back(rate, amount);
        const double magnitude = std::fabs(amount);
        if (magnitude > chosenAbs || (magnitude == chosenAbs && a > chosenAfterTax)) {
            chosenRate = rate;
            chosenAbs = magnitude;
            chosenAfterTax = a;
        }
    }
    adjustmentReconcileIncluded(s, taxes, chosenRate, groups, d);
    return taxes;
}

std::optional<double> expectedOrderLevelTaxSumFromExtraAdjustments(const Order& order,
                                                                   const Setting& s) {
    const QList<DischargeDto> discounts = OrderExtraDiscountSurchargeExt::getExtraDiscounts(order);
    const QList<DischargeDto> surcharges =
        OrderExtraDiscountSurchargeExt::getExtraSurcharges(order);
    if (discounts.isEmpty() && surcharges.isEmpty()) return std::nullopt;
    double pd = 0, bd = 0, ps = 0, bs = 0;
    for (const DischargeDto& e : discounts) {
        if (e.type == kAdjustmentVatDeductionType) return std::nullopt;
        pd += e.price;
        bd += e.priceBeforeTax;
    }
    for (const DischargeDto& e : surcharges) {
        if (e.type == kAdjustmentVatDeductionType) return std::nullopt;
        ps += e.price;
        bs += e.priceBeforeTax;
    }
    return s.rounding.of((dec(ps) - dec(pd)) - (dec(bs) - dec(bd)));
}

void reconcileRoundedOrderLevelTaxes(const Order& order, const Setting& s, TaxMap& taxes,
                                     bool pricesIncludeTax) {
    if (taxes.empty() || pricesIncludeTax) return;
    const std::optional<double> expected = expectedOrderLevelTaxSumFromExtraAdjustments(order, s);
    if (!expected) return;
    double plainSum = 0;
    for (const auto& [rate, amount] : taxes) plainSum += amount;
    const double remainder = s.rounding.of(dec(*expected) - dec(s.rounding.ofDouble(plainSum)));
    if (remainder == 0) return;
    auto largest = taxes.begin();
    for (auto it = taxes.begin(); it != taxes.end(); ++it) {
        if (std::fabs(it->second) > std::fabs(largest->second)) largest = it;
    }
    const double updated = s.rounding.of(dec(largest->second) + dec(remainder));
    if (updated == 0) {
        taxes.erase(largest);
    } else {
        largest->second = updated;
    }
}

}  // namespace OrderAdjustments
