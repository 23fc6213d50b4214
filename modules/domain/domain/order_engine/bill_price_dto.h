#pragma once

#include <QString>
#include <optional>

#include "common/json.h"
#include "common/models/wrapped.h"
#include "domain/order_engine/money_rounding.h"

// The bill-level adjustments of a stock document (an import order, a transfer between
// warehouses): a discount and a surcharge each as a percentage or an amount, a tax percentage
// and a shipping fee. Immutable: every change makes a new value. The base amount of the
// computations is the document's line sum, given by the caller; amounts are rounded like money
// by the rounding given (the shop's current one when none is).
class BillPriceDto {
public:
    BillPriceDto() = default;

    static const BillPriceDto& empty();

    // From a server answer: a percentage counts only when above 0, and then the matching amount
    // is dropped; missing tax and shipping values are 0.
    static BillPriceDto fromServer(std::optional<double> discountPercent,
                                   std::optional<double> discountPrice,
                                   std::optional<double> shipFee,
                                   std::optional<double> surchargePercent,
                                   std::optional<double> surchargePrice,
                                   std::optional<double> taxPercent, std::optional<double> taxPrice,
                                   std::optional<QString> discountReason = std::nullopt,
                                   std::optional<QString> surchargeReason = std::nullopt);

    const std::optional<double>& discountPercent() const { return discountPercent_; }
    const std::optional<double>& discountPrice() const { return discountPrice_; }
    const std::optional<QString>& discountReason() const { return discountReason_; }
    const std::optional<double>& surchargePercent() const { return surchargePercent_; }
    const std::optional<double>& surchargePrice() const { return surchargePrice_; }
    const std::optional<QString>& surchargeReason() const { return surchargeReason_; }
    double taxPercent() const { return taxPercent_; }
    double taxPrice() const { return taxPrice_; }
    double shipFee() const { return shipFee_; }

    // The amount on `base`; without a base the figure as entered (the percentage when set).
    double getDiscountValue(std::optional<double> base = std::nullopt,
                            const MoneyRounding& rounding = MoneyRounding::current()) const;
    double getSurchargeValue(std::optional<double> base = std::nullopt,
                             const MoneyRounding& rounding = MoneyRounding::current()) const;
    // The tax percentage of base - discount + surcharge, rounded.
    double getTaxValue(double base, const MoneyRounding& rounding = MoneyRounding::current()) const;
    // base - discount + surcharge + lineTax + shipping fee, not rounded.
    double getGrandTotalValueWithProductTax(
        double base, double lineTax, const MoneyRounding& rounding = MoneyRounding::current()) const;

    // The document's adjustment keys for `base`. The tax sent is the tax shown (getTaxValue).
    Json toJson(double base, const MoneyRounding& rounding = MoneyRounding::current()) const;

    struct Changes {
        std::optional<Wrapped<double>> discountPercent;
        std::optional<Wrapped<double>> discountPrice;
        std::optional<Wrapped<double>> surchargePercent;
        std::optional<Wrapped<double>> surchargePrice;
        std::optional<QString> discountReason;
        std::optional<QString> surchargeReason;
        std::optional<double> taxPercent;
        std::optional<double> taxPrice;
        std::optional<double> shipFee;
    };
    BillPriceDto copyWith(const Changes& changes) const;
    BillPriceDto withNewDiscount(double value, bool isPercent = false,
                                 std::optional<QString> reason = std::nullopt) const;
    BillPriceDto withNewSurcharge(double value, bool isPercent = false,
                                  std::optional<QString> reason = std::nullopt) const;

    friend bool operator==(const BillPriceDto&, const BillPriceDto&) = default;

private:
    std::optional<double> discountPercent_;
    std::optional<double> discountPrice_;
    std::optional<QString> discountReason_;
    std::optional<double> surchargePercent_;
    std::optional<double> surchargePrice_;
    std::optional<QString> surchargeReason_;
    double taxPercent_ = 0;
    double taxPrice_ = 0;
    double shipFee_ = 0;
};
