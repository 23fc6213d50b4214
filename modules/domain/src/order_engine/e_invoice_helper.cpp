#include "domain/order_engine/e_invoice_helper.h"

#include <QHash>

#include "data/entities/order/discharge_dto.h"
#include "data/entities/order/order.h"
#include "data/entities/order/order_item_attributes.h"
#include "domain/order_engine/money_rounding.h"
#include "domain/order_engine/order_money_context.h"
#include "domain/order_engine/order_recalculation.h"

namespace {

using Money::dec;
using Money::quotient;

// part / whole x 100, and 0 when the whole is not positive.
Decimal invoicePercentOf(const Decimal& part, const Decimal& whole) {
    if (whole.sign() <= 0) return {};
    return quotient(part, whole) * Decimal(100);
}

}  // namespace

namespace EInvoiceHelper {

bool needDistribution(const Order& order, const OrderMoneyContext& context) {
    return order.vatReductionAmount.value_or(0) > 0 &&
           (order.discountPrice > 0 || order.surchargePrice > 0) && context.canExportEInvoice;
}

Order distributionDiscountAndSurcharge(const Order& source, const OrderMoneyContext& context,
                                       bool isReturn) {
    Order order = source.clone();
    const ShopOptions& o = context.shopOptions;
    const MoneyRounding rounding(context.numConfig);
    std::vector<OrderItem>& lines = order.orderItems.edit();

    Decimal subtotal;
    for (const OrderItem& line : lines) {
        if (OrderItemAttributeExt::isValid(line)) subtotal += dec(line.grandTotal);
    }
    const Decimal discountAmount = dec(order.discountPrice);
    const Decimal surchargeAmount = dec(order.surchargePrice);
    Decimal d = order.discountPercent > 0 ? dec(order.discountPercent)
                : discountAmount.sign() > 0 ? invoicePercentOf(discountAmount, subtotal)
                                            : Decimal();
    Decimal s;
    if (order.surchargePercent > 0) {
        s = dec(order.surchargePercent);
    } else if (surchargeAmount.sign() > 0) {
        s = invoicePercentOf(surchargeAmount, o.surchargeBeforeDiscount != 0
                                                  ? subtotal
                                                  : subtotal - discountAmount);
    }
    const bool distributing = o.houseHoldTax || isReturn;
    if (d.sign() > 0 && s.sign() > 0 && o.surchargeBeforeDiscount == 1 && distributing) {
        if (d > s) {
            d = d - s;
            s = Decimal();
        } else {
            s = s - d;
            d = Decimal();
        }
    }

    const bool taxByOrder = o.typeTaxCalculation == 1;
    const bool excluding = !o.sellingPriceIncludedTax;
    QHash<QString, double> lineTaxes;
    for (OrderItem& line : lines) {
        if (!OrderItemAttributeExt::isValid(line)) continue;
        double toppings = 0;
        for (const ProductOptionItem& option : line.options)
            toppings += option.quantity * option.price;
        const Decimal base = dec(line.price) + dec(toppings);
        Decimal p = line.discountPercent != 0 || line.discountPrice == 0
                        ? dec(line.discountPercent)
                        : invoicePercentOf(dec(line.discountPrice), base);
        Decimal discount = dec(line.discountPrice);
        Decimal q = line.surchargePercent != 0 || line.surchargePrice == 0
                        ? dec(line.surchargePercent)
                        : invoicePercentOf(dec(line.surchargePrice), base - discount);
        Decimal surcharge = dec(line.surchargePrice);
        if (distributing) {
            p = Decimal(100) - (Decimal(100) - p) * quotient(Decimal(100) - d, Decimal(100));
            discount = quotient(p, Decimal(100)) * base;
            q = quotient((Decimal(100) + q) * (Decimal(100) + s), Decimal(100)) - Decimal(100);
            surcharge = (base - discount) * quotient(q, Decimal(100));
        }
        const Decimal unit = base - discount + surcharge;
        const double rate = line.productTaxPercent;
        if (taxByOrder && rate > 0) {
            line.productTaxPrice =
                excluding ? rounding.of(unit * quotient(rate, 100))
                          : rounding.of(unit - quotient(unit, quotient(rate + 100, 100)));
            lineTaxes.insert(line.orderProductLocalId, line.productTaxPrice);
        }
        line.discountPercent = Money::clean(p.toDouble());
        line.discountPrice = Money::clean(discount.toDouble());
        line.surchargePercent = Money::clean(q.toDouble());
        line.surchargePrice = Money::clean(surcharge.toDouble());
        line.grandTotal = Money::clean(
            ((unit + (excluding ? dec(line.productTaxPrice) : Decimal())) * dec(line.number))
                .toDouble());
    }

    if (distributing) {
        OrderExtraDiscountSurchargeExt::setExtraDiscounts(order, {});
        OrderExtraDiscountSurchargeExt::setExtraSurcharges(order, {});
    }

    Order result = recalculate(order, context);
    // Outside tax by product the recalculation keeps no tax on lines; the invoice needs the
    // per-unit tax worked out above, so the lines get it back.
    if (!lineTaxes.isEmpty()) {
        for (OrderItem& line : result.orderItems.edit()) {
            const auto it = lineTaxes.constFind(line.orderProductLocalId);
            if (it != lineTaxes.constEnd()) line.productTaxPrice = *it;
        }
    }
    return result;
}

}  // namespace EInvoiceHelper
