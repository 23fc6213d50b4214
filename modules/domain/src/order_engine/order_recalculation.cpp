#include "domain/order_engine/order_recalculation.h"

#include <algorithm>

#include "common/enums/number_enums.h"
#include "common/utils/json_parse.h"
#include "common/utils/parse_utils.h"
#include "data/entities/order/commission_item.h"
#include "data/entities/order/discharge_dto.h"
#include "data/entities/order/order.h"
#include "data/entities/order/order_bill_info.h"
#include "data/entities/order/order_item_attributes.h"
#include "domain/order_engine/hourly_pricing.h"
#include "domain/order_engine/money_rounding.h"
#include "domain/order_engine/order_money_context.h"
#include "commission_text.h"
#include "order_adjustments.h"

namespace {

using namespace OrderAdjustments;
using Money::dec;
using Money::quotient;

constexpr std::int64_t kRecalcHourlyType = 10;
constexpr std::int64_t kRecalcComboType = 5;
constexpr std::int64_t kRecalcServicePackType = 3;

// A line's `extra` object, parsed only when a key the recalculation reads may be in it, and
// written back only when a value changed. A text that is no JSON object is left as it is: what it
// holds cannot be kept through a rewrite, and the amounts are also summed on the order.
class RecalcLineExtra {
public:
    explicit RecalcLineExtra(const OrderItem& line) : text_(line.extra) {}

    Json value(const char* key) {
        if (!text_ || !text_->contains(QLatin1String(key))) return {};
        if (!load()) return {};
        const auto it = object_.find(key);
        return it == object_.end() ? Json() : *it;
    }

    void set(const char* key, double amount) {
        if (!load()) return;
        const auto it = object_.find(key);
        if (it != object_.end() && it->is_number() && it->get<double>() == amount) return;
        object_[key] = amount;
        dirty_ = true;
    }

    void flush(OrderItem& line) const {
        if (dirty_)
            line.extra = QString::fromStdString(
                object_.dump(-1, ' ', false, Json::error_handler_t::replace));
    }

private:
    bool load() {
        if (state_ == State::unread) {
            state_ = State::unreadable;
            if (!text_ || text_->trimmed().isEmpty()) {
                object_ = Json::object();
                state_ = State::readable;
            } else if (std::optional<Json> parsed = JsonParse::tryParse(text_->toStdString());
                       parsed && parsed->is_object()) {
                object_ = std::move(*parsed);
                state_ = State::readable;
            }
        }
        return state_ == State::readable;
    }

    enum class State { unread, readable, unreadable };
    const std::optional<QString>& text_;
    Json object_;
    State state_ = State::unread;
    bool dirty_ = false;
};

// The commission shares of one line while the order is recalculated: read once, written once.
struct RecalcShares {
    std::optional<CommissionText> text;
};

void recalcLoadShares(const OrderItem& line, RecalcShares& cache) {
    if (!cache.text) cache.text = CommissionText::read(line.commission);
}

void recalcStoreShares(OrderItem& line, const RecalcShares& cache) {
    if (!cache.text) return;
    if (std::optional<QString> text = cache.text->changedText()) line.commission = std::move(*text);
}

using RecalcShare = CommissionText::Share;

void recalcSetShare(RecalcShare& share, const Decimal& amount) {
    share.commissionPrice = Money::clean(amount.toDouble());
}

bool recalcPercentShare(const RecalcShare& share) {
    return share.commissionPercent && *share.commissionPercent != 0;
}

// Percentage shares from the line total, fixed shares from their rule's tier, each times factor.
void recalcAllocateShares(const OrderItem& line, RecalcShares& cache, double factor,
                          const OrderMoneyContext& context) {
    recalcLoadShares(line, cache);
    for (RecalcShare& share : cache.text->shares()) {
        if (recalcPercentShare(share)) {
            recalcSetShare(share, quotient(*share.commissionPercent, 100) * dec(line.grandTotal) *
                                      dec(factor));
            continue;
        }
        if (share.commissionMasterId.value_or(0) == 0 || !context.commissionRuleById) continue;
        const std::optional<CommissionRule> rule =
            context.commissionRuleById(*share.commissionMasterId);
        if (!rule) continue;
        const CommissionRuleTier* best = nullptr;
        for (const CommissionRuleTier& tier : rule->listProduct) {
            if (rule->applyToAllProductsFlg != 1 && tier.productId != share.productId) continue;
            if (!(tier.commissionPrice.value_or(0) > 0)) continue;
            if (tier.productAmount.value_or(0) > line.number) continue;
            if (!best || tier.productAmount.value_or(0) > best->productAmount.value_or(0))
                best = &tier;
        }
        if (!best) continue;
        recalcSetShare(share, dec(*best->commissionPrice) * dec(line.number) * dec(factor));
    }
}

bool recalcAllocationLine(const OrderItem& line) {
    return OrderItemAttributeExt::isParent(line) && !OrderItemAttributeExt::isInvalidStatus(line);
}

// Step 3: which lines count. A rejected line is charged only on a rejected order, as a cancelled
// line only on a cancelled one: a kitchen that refused a dish must not bill it.
bool recalcLineCounts(const OrderItem& line, const Order& order, RecalcLineExtra& extra) {
    const std::int64_t status = line.status.value_or(-1);
    if (status == 8) return false;
    if (!OrderItemAttributeExt::isParent(line) &&
        ParseUtils::getInt(extra.value("promotion_type")) != 8)
        return false;
    if (status == 5 && order.status != 5) return false;
    if (status == 2 && order.status != 2) return false;
    return true;
}

enum class RecalcTaxMode { byProductExcluding, byProductIncluding, byOrder, notTaxable };

RecalcTaxMode recalcTaxMode(const ShopOptions& o) {
    if (o.notTaxable) return RecalcTaxMode::notTaxable;
    if (o.typeTaxCalculation != 2) return RecalcTaxMode::byOrder;
    return o.sellingPriceIncludedTax ? RecalcTaxMode::byProductIncluding
                                     : RecalcTaxMode::byProductExcluding;
}

bool recalcByProduct(RecalcTaxMode mode) {
    return mode == RecalcTaxMode::byProductExcluding || mode == RecalcTaxMode::byProductIncluding;
}

// 1 - 1 / (1 + e/100): the share of a price that is excise tax.
Decimal recalcExciseShare(double rate) {
    return Decimal(1) - quotient(Decimal(1), Decimal(1) + quotient(rate, 100));
}

struct RecalcSums {
    Decimal subtotal;
    Decimal beforeTaxSubtotal;
    Decimal deductionTotal;
    Decimal exciseTotal;
    double deductionRate = 0;
    TaxGroups groups;
};

void recalcAddToGroup(TaxGroups& groups, double rate, double beforeTax, double tax) {
    for (auto& [r, g] : groups) {
        if (r == rate) {
            g = g.add(beforeTax, tax);
            return;
        }
    }
    groups.emplace_back(rate, TaxGroupTotal{}.add(beforeTax, tax));
}

// Steps 4 to 13 for one counted line.
void recalcLine(OrderItem& line, RecalcLineExtra& extra, RecalcShares& shares, RecalcTaxMode mode,
                const ShopOptions& o, const MoneyRounding& rounding,
                const OrderMoneyContext& context, RecalcSums& sums) {
    if (line.productType == kRecalcHourlyType) {
        const std::optional<TimeServiceInfo> info =
            TimeServiceCalculate::timeServiceInfo(line, context.now);
        if (!info || !info->isBreakdownFinalized) {
            const HourlyPriceBreakdownResult priced =
                TimeServiceCalculate::breakdownAndCalculateTotalPrice(line, context);
            // Without a unit the hours cannot be priced: the line keeps the price it has rather
            // than becoming free.
            if (!priced.unitMissing) line.price = Money::clean(priced.totalPrice);
        }
    }

    double toppings = 0;
    for (const ProductOptionItem& option : line.options) toppings += option.quantity * option.price;
    if (line.discountPercent > 0) {
        const std::optional<bool> toppingFlag = ParseUtils::getBool(extra.value("topping_flg"));
        const double counted = toppingFlag.value_or(true) ? toppings : 0;
        line.discountPrice = Money::clean(
            (quotient(line.discountPercent, 100) * (dec(line.price) + dec(counted))).toDouble());
    }
    if (line.surchargePercent > 0) {
        line.surchargePrice =
            Money::clean((quotient(line.surchargePercent, 100) *
                          (dec(line.price) + dec(toppings) - dec(line.discountPrice)))
                             .toDouble());
    }

    Decimal unit = dec(line.price) - dec(line.discountPrice) + dec(line.surchargePrice);
    for (const ProductOptionItem& option : line.options)
        unit += dec(option.quantity) * dec(option.price);

    const double excise = ParseUtils::getDouble(extra.value("excise_tax_percent")).value_or(0);
    const auto recordExcise = [&](const Decimal& perUnit) {
        const Decimal amount = perUnit * dec(line.number);
        extra.set("excise_tax_percent_amount", Money::clean(amount.toDouble()));
        sums.exciseTotal += amount;
    };
    const bool byProduct = recalcByProduct(mode);
    const bool excluding = mode == RecalcTaxMode::byProductExcluding;
    const double rate = line.productTaxPercent;
    Decimal tax;
    if (!byProduct || line.discountPercent >= 100) {
        if (excise > 0 && o.typeTaxCalculation == 1)
            recordExcise(rounding.round(unit * recalcExciseShare(excise)));
    } else if ((line.productType == kRecalcComboType ||
                line.productType == kRecalcServicePackType) &&
               rate == 0) {
        const Decimal base =
            dec(line.comboPrice) - dec(line.discountPrice) + dec(line.surchargePrice);
        for (const OrderItem& child : line.comboChild) {
            const double childRate = child.productTaxPercent;
            if (!(childRate > 0)) continue;
            if (excluding) {
                tax += rounding.round(quotient(childRate, 100) * base);
                if (excise > 0) recordExcise(rounding.round(unit * recalcExciseShare(excise)));
            } else {
                const Decimal net =
                    rounding.round(quotient(base, Decimal(1) + quotient(childRate, 100)));
                tax += rounding.round(base - net);
                if (excise > 0) recordExcise(rounding.round(net * recalcExciseShare(excise)));
            }
        }
    } else if (rate > 0) {
        if (excluding) {
            tax = quotient(rate, 100) * unit;
            if (excise > 0) recordExcise(rounding.round(unit * recalcExciseShare(excise)));
        } else {
            const Decimal net = rounding.round(quotient(unit, Decimal(1) + quotient(rate, 100)));
            tax = unit - net;
            if (excise > 0) recordExcise(rounding.round(net * recalcExciseShare(excise)));
        }
    }
    line.productTaxPrice = rounding.of(tax);
    if (excluding) unit = rounding.round(unit + tax);

    if (line.customerTreatmentCardId.value_or(0) == 0)
        line.grandTotal = Money::clean((unit * dec(line.number)).toDouble());

    const double deduction = ParseUtils::getDouble(extra.value("tax_deduction_percent")).value_or(0);
    // A line without a quantity has no per-unit amount to deduct from.
    if (deduction > 0 && line.number != 0) {
        const Decimal exact = Decimal::fraction(20, 100) * (dec(deduction) / Decimal(100)) *
                              (dec(line.grandTotal) / dec(line.number));
        const Decimal perUnit = dec(rounding.ofDouble(exact.toDouble()));
        const Decimal amount = perUnit * dec(line.number);
        extra.set("tax_deduction_amount", Money::clean(amount.toDouble()));
        sums.deductionTotal += amount;
        sums.deductionRate = Money::clean(quotient(Decimal(20) * dec(deduction), Decimal(100)).toDouble());
    }

    recalcLoadShares(line, shares);
    for (RecalcShare& share : shares.text->shares()) {
        if (recalcPercentShare(share))
            recalcSetShare(share, quotient(*share.commissionPercent, 100) * dec(line.grandTotal));
    }

    sums.subtotal += dec(line.grandTotal);
    if (byProduct) {
        const Decimal taxTotal = dec(line.productTaxPrice) * dec(line.number);
        Decimal beforeTax = rounding.round(dec(line.grandTotal) - taxTotal);
        if (beforeTax.sign() < 0) beforeTax = Decimal();
        sums.beforeTaxSubtotal += beforeTax;
        if (OrderItemAttributeExt::isParent(line) && !OrderItemAttributeExt::isInvalidStatus(line))
            recalcAddToGroup(sums.groups, rate, beforeTax.toDouble(), taxTotal.toDouble());
    }
}

bool recalcCommissionCardDecreases(const Order& order) {
    const std::optional<Json> card = OrderBillInfoExt::treatmentCard(order);
    if (!card || !card->is_object()) return false;
    const auto it = card->find("card_decrease_commission_flg");
    return it != card->end() && ParseUtils::getInt(*it) == 1;
}

}  // namespace

Order recalculate(const Order& source, const OrderMoneyContext& context) {
    Order order = source.clone();
    const ShopOptions& o = context.shopOptions;
    const MoneyRounding rounding(context.numConfig);
    const Setting setting{o, rounding};
    const RecalcTaxMode mode = recalcTaxMode(o);
    const bool byProduct = recalcByProduct(mode);

    std::vector<OrderItem>& lines = order.orderItems.edit();
    if (!order.localId.isEmpty()) {
        std::erase_if(lines, [&](const OrderItem& line) {
            return !line.orderId.isEmpty() && line.orderId != order.localId;
        });
    }

    AdjustmentAmount discount{order.discountPrice, order.discountPrice};
    AdjustmentAmount surcharge{order.surchargePrice, order.surchargePrice};
    double discountPercent = order.discountPercent;
    double surchargePercent = order.surchargePercent;

    RecalcSums sums;
    std::vector<RecalcShares> shares(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        OrderItem& line = lines[i];
        RecalcLineExtra extra(line);
        if (!recalcLineCounts(line, order, extra)) continue;
        recalcLine(line, extra, shares[i], mode, o, rounding, context, sums);
        extra.flush(line);
    }

    const double subtotal = sums.subtotal.toDouble();
    const double beforeTaxSubtotal = byProduct ? sums.beforeTaxSubtotal.toDouble() : subtotal;

    const QList<DischargeDto> extraDiscounts =
        OrderExtraDiscountSurchargeExt::getExtraDiscounts(order);
    const bool hasExtra = !extraDiscounts.isEmpty() ||
                          !OrderExtraDiscountSurchargeExt::getExtraSurcharges(order).isEmpty();
    const bool keepAdjustmentPrice = std::any_of(
        extraDiscounts.begin(), extraDiscounts.end(), [](const DischargeDto& e) { return e.type == 13; });

    if (hasExtra) {
        const ExtraAdjustmentSummary summary =
            recalcExtraAdjustments(order, setting, sums.groups, subtotal, beforeTaxSubtotal);
        discount = summary.discount.amount;
        discountPercent = summary.discount.percent;
        surcharge = summary.surcharge.amount;
        surchargePercent = summary.surcharge.percent;
    } else {
        if (discountPercent > 0)
            discount.beforeTax =
                (quotient(discountPercent, 100) * dec(beforeTaxSubtotal)).toDouble();
        if (discountPercent > 100 || discount.beforeTax > beforeTaxSubtotal) {
            discount.beforeTax = beforeTaxSubtotal;
            discountPercent = 100;
        }
        if (surchargePercent > 0) {
            const Decimal base = o.surchargeBeforeDiscount == 1
                                     ? dec(beforeTaxSubtotal)
                                     : dec(beforeTaxSubtotal) - dec(discount.beforeTax);
            surcharge.beforeTax = (quotient(surchargePercent, 100) * base).toDouble();
        }
        if (mode == RecalcTaxMode::byProductIncluding) {
            discount.afterTax =
                adjustmentBeforeTaxToAfterTax(order, setting, sums.groups, discount.beforeTax);
            surcharge.afterTax =
                adjustmentBeforeTaxToAfterTax(order, setting, sums.groups, surcharge.beforeTax);
        } else {
            discount.afterTax = discount.beforeTax;
            surcharge.afterTax = surcharge.beforeTax;
        }
    }

    Decimal orderTax;
    if (mode == RecalcTaxMode::byOrder && order.taxPercent > 0) {
        Decimal base = dec(subtotal) - dec(discount.beforeTax);
        if (o.taxNotIncludeSurcharge != 1) base += dec(surcharge.beforeTax) + dec(order.tipPrice);
        orderTax = quotient(order.taxPercent, 100) * base;
    }

    const TaxMap levelTaxes =
        calculateOrderLevelTaxes(setting, discount, surcharge, sums.groups, beforeTaxSubtotal);
    if (levelTaxes.empty()) {
        OrderBillInfoExt::clearOrderLevelTaxes(order);
    } else {
        TaxMap rounded;
        for (const auto& [rate, amount] : levelTaxes) {
            const double value = rounding.ofDouble(amount);
            if (value != 0) rounded.emplace_back(rate, value);
        }
        reconcileRoundedOrderLevelTaxes(order, setting, rounded,
                                        byProduct && o.sellingPriceIncludedTax);
        OrderBillInfoExt::setOrderLevelTaxes(order, rounded);
        if (byProduct) {
            double sum = 0;
            for (const auto& [rate, amount] : rounded) sum += amount;
            orderTax = dec(sum);
        }
    }

    const Decimal adjusted = dec(subtotal) - dec(discount.beforeTax) +
                             dec(surcharge.beforeTax) + orderTax;

    const double realPartner = OrderBillInfoExt::realPartnerDiscountPercent(order);
    const double partnerPercent = realPartner != 0 ? realPartner
                                  : order.partnerDiscountPercent > 0 ? order.partnerDiscountPercent
                                                                     : 0;
    if (partnerPercent > 0)
        order.partnerDiscount =
            rounding.ofDouble((adjusted * quotient(partnerPercent, 100)).toDouble());

    if (o.allowCommissionOrderDiscountAllocation == 1 && !recalcCommissionCardDecreases(order)) {
        const double rate = discountPercent == 0 && discount.beforeTax > 0 && subtotal > 0
                                ? (quotient(discount.beforeTax, subtotal) * Decimal(100)).toDouble()
                                : discountPercent;
        const double factor = (Decimal(1) - quotient(rate, 100)).toDouble();
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (!recalcAllocationLine(lines[i])) continue;
            recalcLoadShares(lines[i], shares[i]);
            recalcAllocateShares(lines[i], shares[i], factor, context);
        }
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        recalcStoreShares(lines[i], shares[i]);
    }

    Decimal grand = adjusted + dec(order.tipPrice) + dec(order.shippingPrice);
    if (!keepAdjustmentPrice) grand -= sums.deductionTotal;
    if (grand.sign() < 0) grand = Decimal();
    if (currencyFromSymbol(o.currencyUnit) == CurrencyEnum::vn) {
        order.grandTotal = Money::clean(grand.round(0).toDouble());
        order.total = Money::clean(sums.subtotal.round(0).toDouble());
    } else {
        order.grandTotal = rounding.ofDouble(grand.toDouble());
        order.total = rounding.ofDouble(subtotal);
    }
    order.discountPrice = rounding.ofDouble(discount.beforeTax);
    order.discountPercent = Money::clean(discountPercent);
    order.surchargePrice = rounding.ofDouble(surcharge.beforeTax);
    order.surchargePercent = Money::clean(surchargePercent);
    order.taxPrice = rounding.ofDouble(orderTax.toDouble());
    order.partnerDiscount = Money::clean(order.partnerDiscount);
    order.vatReductionAmount = Money::clean(sums.deductionTotal.toDouble());
    order.vatReductionPercent = sums.deductionRate;
    order.totalExciseTax = Money::clean(sums.exciseTotal.toDouble());
    return order;
}

namespace OrderUtils {

std::vector<std::pair<double, double>> getTaxGroupTotals(const Order& order,
                                                         const OrderMoneyContext& context) {
    const ShopOptions& o = context.shopOptions;
    const MoneyRounding rounding(context.numConfig);
    std::vector<std::pair<double, Decimal>> totals;
    for (const OrderItem& line : order.orderItems) {
        if (!OrderItemAttributeExt::isValid(line)) continue;
        Decimal amount;
        if (line.grandTotal != 0) {
            amount = rounding.round(dec(line.grandTotal) -
                                    dec(line.productTaxPrice) * dec(line.number));
        } else {
            amount = (dec(line.price) - dec(line.discountPrice) + dec(line.surchargePrice)) *
                     dec(line.number);
            if (o.typeTaxCalculation == 2 && o.sellingPriceIncludedTax &&
                line.productTaxPercent > 0)
                amount = rounding.round(
                    quotient(amount, Decimal(1) + quotient(line.productTaxPercent, 100)));
        }
        if (amount.sign() < 0) amount = Decimal();
        const auto it = std::find_if(totals.begin(), totals.end(), [&](const auto& e) {
            return e.first == line.productTaxPercent;
        });
        if (it == totals.end()) {
            totals.emplace_back(line.productTaxPercent, amount);
        } else {
            it->second += amount;
        }
    }
    std::vector<std::pair<double, double>> out;
    out.reserve(totals.size());
    for (const auto& [rate, amount] : totals) out.emplace_back(rate, amount.toDouble());
    return out;
}

double adjustmentAfterTaxToBeforeTax(const Order& order, const OrderMoneyContext& context,
                                     double amount) {
    TaxGroups groups;
    for (const auto& [rate, beforeTax] : getTaxGroupTotals(order, context))
        groups.emplace_back(rate, TaxGroupTotal{beforeTax, 0});
    const MoneyRounding rounding(context.numConfig);
    return OrderAdjustments::adjustmentAfterTaxToBeforeTax(order, {context.shopOptions, rounding},
                                                           groups, amount);
}

void applyDiscountToCommission(Order& order, double factor, const OrderMoneyContext& context) {
    for (OrderItem& line : order.orderItems.edit()) {
        if (!recalcAllocationLine(line)) continue;
        RecalcShares cache;
        recalcLoadShares(line, cache);
        if (cache.text->shares().empty()) continue;
        recalcAllocateShares(line, cache, factor, context);
        recalcStoreShares(line, cache);
    }
}

}  // namespace OrderUtils
