#include "prepaid_card/top_up_calculator.h"

#include "common/utils/decimal.h"
#include "common/utils/parse_utils.h"
#include "data/entities/catalogue/product.h"

namespace {

bool topUpTaxFlag(const Json& map, const char* key) {
    if (!map.is_object() || !map.contains(key)) return false;
    return ParseUtils::getBool(map[key]).value_or(false);
}

}  // namespace

bool TopUpTaxSettings::sellingPriceIncludedTax() const {
    return topUpTaxFlag(map, "selling_price_includes_tax");
}

bool TopUpTaxSettings::isTaxByProduct() const {
    if (!map.is_object() || !map.contains("calculating_tax_according_to")) return false;
    return ParseUtils::getInt(map["calculating_tax_according_to"]).value_or(1) == 2;
}

bool TopUpTaxSettings::notTaxable() const {
    return topUpTaxFlag(map, "not_taxable");
}

double TopUpAmounts::bonusOf(const Product& product, double amount) {
    const double percent = product.cardDiscountPercent.value_or(0);
    if (percent > 0) return (toDec(amount) * toDec(percent) / Decimal(100)).toDouble();
    const double fixed = product.cardDiscountAmount.value_or(0);
    return fixed > 0 ? fixed : 0;
}

double TopUpAmounts::amountToPay(double amount, double taxPrice, const TopUpTaxSettings& tax,
                                 bool revenueCalculateWhenUseCard) {
    if (!revenueCalculateWhenUseCard && tax.isTaxByProduct() && tax.sellingPriceIncludedTax()) return amount;
    return (toDec(amount) + toDec(taxPrice)).toDouble();
}

TopUpAmounts TopUpAmounts::calculate(const Product& product, const Input& in) {
    TopUpAmounts out;
    out.bonus = bonusOf(product, in.amount);
    out.newBalance = (toDec(in.oldBalance) + (toDec(in.amount) + toDec(out.bonus))).toDouble();
    if (in.revenueCalculateWhenUseCard) {
        out.taxPercent = 0;
        out.taxPrice = 0;
    } else if (in.tax.isTaxByProduct()) {
        const double rate = product.productTax.value_or(0);
        if (in.tax.notTaxable() || rate == 0) {
            out.taxPercent = 0;
            out.taxPrice = 0;
        } else {
            Decimal tax;
            if (in.tax.sellingPriceIncludedTax()) {
                const Decimal net = (toDec(in.amount) / ((toDec(rate) + Decimal(100)) / Decimal(100)))
                                        .precise(DecimalEnum::never);
                tax = toDec(in.amount) - net;
            } else {
                tax = toDec(rate) / Decimal(100) * toDec(in.amount);
            }
            out.taxPrice = tax.precise(in.decimalMode).toDouble();
            out.taxPercent = rate;
        }
    } else if (in.tax.notTaxable()) {
        out.taxPercent = 0;
        out.taxPrice = 0;
    } else {
        out.taxPercent = in.taxPercent;
        out.taxPrice = (toDec(in.taxPercent) / Decimal(100) * toDec(in.amount)).toDouble();
    }
    out.toPay = amountToPay(in.amount, out.taxPrice, in.tax, in.revenueCalculateWhenUseCard);
    return out;
}
