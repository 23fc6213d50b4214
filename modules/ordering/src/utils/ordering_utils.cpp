#include "ordering/utils/ordering_utils.h"

#include <QCoro/QCoroTask>

#include "sales_core/utils/customer_display_link.h"
#include "common/services/log_utils.h"
#include "data/entities/catalogue/unit_product.h"

namespace {
constexpr int kScaleLabelMinLength = 12;
constexpr int kScaleCodeStart = 2;
constexpr int kScaleCodeLength = 5;
constexpr int kScaleWeightStart = 7;
constexpr int kScaleWeightLength = 5;
}  // namespace

ScannedProductCode ScannedProductCode::read(const QString& text, const QString& prefix) {
    ScannedProductCode scanned;
    const bool weighed = !prefix.isEmpty() && text.startsWith(prefix) &&
                         text.size() >= kScaleLabelMinLength;
    if (!weighed) {
        scanned.code = text;
        return scanned;
    }
    // The label's layout is fixed by the scale, whatever the prefix's length.
    const QString lower = text.toLower();
    scanned.weighed = true;
    scanned.code = lower.mid(kScaleCodeStart, kScaleCodeLength);
    bool isNumber = false;
    const qlonglong grams = lower.mid(kScaleWeightStart, kScaleWeightLength).toLongLong(&isNumber);
    if (!isNumber || grams <= 0) {
        scanned.problem = Problem::noWeight;
        scanned.quantity = 0;
        return scanned;
    }
    scanned.quantity = double(grams) / 1000.0;
    return scanned;
}

namespace OrderingUtils {

QCoro::Task<ProductByCodeResult> getProductByCode(QString text, QString prefix,
                                                  OrderingProductLookup lookup) {
    ProductByCodeResult result;
    const ScannedProductCode scanned = ScannedProductCode::read(text, prefix);
    if (scanned.problem != ScannedProductCode::Problem::none) {
        result.problem = scanned.problem;
        co_return result;
    }
    std::optional<Product> found = lookup.byBarcode ? lookup.byBarcode(scanned.code) : std::nullopt;
    if (!found) co_return result;
    Product adjusted = *found;
    if (lookup.adjustPrice) {
        const std::vector<Product> priced = lookup.adjustPrice({*found});
        if (!priced.empty()) adjusted = priced.front();
    }
    if (found->needConfig()) {
        std::vector<UnitProduct> matching;
        for (const UnitProduct& unit : found->units.items()) {
            if (unit.productBarcode && *unit.productBarcode == scanned.code) matching.push_back(unit);
        }
        if (matching.size() == 1) {
            OrderItemSpec setup;
            setup.unitId = matching.front().unitId;
            setup.price = matching.front().price.value_or(0);
            setup.quantity = scanned.quantity;
            result.item = PickedProduct{adjusted, setup};
            co_return result;
        }
        if (lookup.configure) result.item = co_await lookup.configure(*found);
        co_return result;
    }
    if (scanned.weighed) {
        OrderItemSpec setup;
        setup.unitId = adjusted.unitId;
        setup.price = adjusted.price;
        setup.quantity = scanned.quantity;
        result.item = PickedProduct{adjusted, setup};
    } else {
        result.item = PickedProduct{adjusted, std::nullopt};
    }
    co_return result;
}

Product convertOrderItemToExternalProduct(const OrderItem& line) {
    Product product = Product::create();
    product.productId = line.productId;
    product.productName = line.productName;
    product.price = line.price;
    product.priceEditableFlg = 1;
    product.productTax = line.productTaxPercent;
    product.unitId = line.unitId;
    product.unitName = line.unitName;
    product.unitType = line.unitType;
    const QString places = line.printPlaces.value_or(QString());
    std::optional<std::int64_t>* placeFields[] = {&product.place1, &product.place2, &product.place3,
                                            &product.place4, &product.place5, &product.place6};
    for (int n = 1; n <= 6; ++n) {
        *placeFields[n - 1] = places.contains(QChar(u'0' + n)) ? 1 : 0;
    }
    UnitProduct unit;
    unit.unitId = line.unitId;
    unit.unitName = line.unitName;
    unit.price = line.price;
    product.units.set({unit});
    return product;
}

void onChangeDualMode() { CustomerDisplayLink::current().screenSaver(); }

void onUpdateOrderToSecondary(const Order& order) { CustomerDisplayLink::current().ordering(order); }

}  // namespace OrderingUtils

std::vector<std::pair<Product, OrderItemSpec>> OrderingUtils::convertOrderItemsToProducts(
    const std::vector<OrderItem>& lines,
    const std::function<std::optional<Product>(std::int64_t)>& localProduct) {
    std::vector<std::pair<Product, OrderItemSpec>> out;
    for (const OrderItem& line : lines) {
        std::optional<Product> product =
            localProduct && line.productId != 0 ? localProduct(line.productId) : std::nullopt;
        if (!product) {
            LogUtils::error(QStringLiteral("Product %1 is no longer in the local catalogue")
                                .arg(line.productId),
                            {}, LogOptions{.show = false});
            continue;
        }
        out.emplace_back(std::move(*product), OrderItemSpec::fromOrderItem(line));
    }
    return out;
}
