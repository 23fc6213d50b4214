#include "domain/order_engine/order_session.h"

#include "data/entities/shop/shop_options.h"

OrderTaxSettings OrderTaxSettings::fromShopOptions(const ShopOptions& options) {
    OrderTaxSettings tax;
    tax.sellingPriceIncludedTax = options.sellingPriceIncludedTax;
    tax.typeTaxCalculation = options.typeTaxCalculation;
    tax.taxPercent = options.taxPercent;
    tax.houseHoldTax = options.houseHoldTax;
    tax.notTaxable = options.notTaxable;
    return tax;
}

QString OrderSession::nowText() const {
    return now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}
