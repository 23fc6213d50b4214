#include "domain/order_engine/bill_price_dto.h"

namespace {

using Money::dec;
using Money::quotient;

std::optional<double> billPositivePercent(std::optional<double> percent) {
    return percent && *percent > 0 ? percent : std::nullopt;
}

// percent x base / 100 with a base; the figure itself without one; the amount; else 0.
Decimal billAdjustment(const std::optional<double>& percent, const std::optional<double>& amount,
                       std::optional<double> base) {
    if (percent) return base ? quotient(dec(*base) * dec(*percent), Decimal(100)) : dec(*percent);
    return amount ? dec(*amount) : Decimal();
}

Json billOptionalText(const std::optional<QString>& text) {
    return text ? Json(text->toStdString()) : Json();
}

}  // namespace

const BillPriceDto& BillPriceDto::empty() {
    static const BillPriceDto value;
    return value;
}

BillPriceDto BillPriceDto::fromServer(std::optional<double> discountPercent,
                                      std::optional<double> discountPrice,
                                      std::optional<double> shipFee,
                                      std::optional<double> surchargePercent,
                                      std::optional<double> surchargePrice,
                                      std::optional<double> taxPercent,
                                      std::optional<double> taxPrice,
                                      std::optional<QString> discountReason,
                                      std::optional<QString> surchargeReason) {
    BillPriceDto dto;
    dto.discountPercent_ = billPositivePercent(discountPercent);
    dto.discountPrice_ = dto.discountPercent_ ? std::nullopt : discountPrice;
    dto.surchargePercent_ = billPositivePercent(surchargePercent);
    dto.surchargePrice_ = dto.surchargePercent_ ? std::nullopt : surchargePrice;
    dto.taxPercent_ = taxPercent.value_or(0);
    dto.taxPrice_ = taxPrice.value_or(0);
    dto.shipFee_ = shipFee.value_or(0);
    dto.discountReason_ = std::move(discountReason);
    dto.surchargeReason_ = std::move(surchargeReason);
    return dto;
}

double BillPriceDto::getDiscountValue(std::optional<double> base,
                                      const MoneyRounding& rounding) const {
    return rounding.of(billAdjustment(discountPercent_, discountPrice_, base));
}

double BillPriceDto::getSurchargeValue(std::optional<double> base,
                                       const MoneyRounding& rounding) const {
    return rounding.of(billAdjustment(surchargePercent_, surchargePrice_, base));
}

double BillPriceDto::getTaxValue(double base, const MoneyRounding& rounding) const {
    const Decimal taxed = dec(base) - dec(getDiscountValue(base, rounding)) +
                          dec(getSurchargeValue(base, rounding));
    return rounding.of(quotient(taxPercent_, 100) * taxed);
}

double BillPriceDto::getGrandTotalValueWithProductTax(double base, double lineTax,
                                                      const MoneyRounding& rounding) const {
    return Money::clean((dec(base) - dec(getDiscountValue(base, rounding)) +
                         dec(getSurchargeValue(base, rounding)) + dec(lineTax) + dec(shipFee_))
                            .toDouble());
}

Json BillPriceDto::toJson(double base, const MoneyRounding& rounding) const {
    Json map = Json::object();
    map["discount_percent"] = Money::clean(discountPercent_.value_or(0));
    map["discount_price"] = discountPercent_ ? Json(getDiscountValue(base, rounding))
                            : discountPrice_ ? Json(Money::clean(*discountPrice_))
                                             : Json();
    map["discount_reason"] = billOptionalText(discountReason_);
    map["surcharge_percent"] = Money::clean(surchargePercent_.value_or(0));
    map["surcharge_price"] = surchargePercent_ ? Json(getSurchargeValue(base, rounding))
                             : surchargePrice_ ? Json(Money::clean(*surchargePrice_))
                                               : Json();
    map["surcharge_reason"] = billOptionalText(surchargeReason_);
    map["tax_percent"] = Money::clean(taxPercent_);
    // The tax the screens show: on the adjusted base and rounded, so the document saved says
    // what the user saw.
    map["tax_price"] = getTaxValue(base, rounding);
    map["shipping"] = Money::clean(shipFee_);
    return map;
}

BillPriceDto BillPriceDto::copyWith(const Changes& changes) const {
    BillPriceDto copy = *this;
    copy.discountPercent_ = applyWrapped(changes.discountPercent, discountPercent_);
    copy.discountPrice_ = applyWrapped(changes.discountPrice, discountPrice_);
    copy.surchargePercent_ = applyWrapped(changes.surchargePercent, surchargePercent_);
    copy.surchargePrice_ = applyWrapped(changes.surchargePrice, surchargePrice_);
    if (changes.discountReason) copy.discountReason_ = changes.discountReason;
    if (changes.surchargeReason) copy.surchargeReason_ = changes.surchargeReason;
    if (changes.taxPercent) copy.taxPercent_ = *changes.taxPercent;
    if (changes.taxPrice) copy.taxPrice_ = *changes.taxPrice;
    if (changes.shipFee) copy.shipFee_ = *changes.shipFee;
    return copy;
}

BillPriceDto BillPriceDto::withNewDiscount(double value, bool isPercent,
                                           std::optional<QString> reason) const {
    BillPriceDto copy = *this;
    copy.discountPercent_ = isPercent ? std::optional<double>(value) : std::nullopt;
    copy.discountPrice_ = isPercent ? std::nullopt : std::optional<double>(value);
    if (reason) copy.discountReason_ = std::move(reason);
    return copy;
}

BillPriceDto BillPriceDto::withNewSurcharge(double value, bool isPercent,
                                            std::optional<QString> reason) const {
    BillPriceDto copy = *this;
    copy.surchargePercent_ = isPercent ? std::optional<double>(value) : std::nullopt;
    copy.surchargePrice_ = isPercent ? std::nullopt : std::optional<double>(value);
    if (reason) copy.surchargeReason_ = std::move(reason);
    return copy;
}
