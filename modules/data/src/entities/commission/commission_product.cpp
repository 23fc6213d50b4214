#include "data/entities/commission/commission_product.h"

#include "../catalogue/catalogue_fields.h"
#include "data/store/box.h"

namespace {

using store::PropertyFlags::kObjectId;
using store::PropertyFlags::kStringKey;

QString commissionAmountPart(const std::optional<double>& amount) {
    return amount ? QString::number(*amount, 'g', 15) : QStringLiteral("null");
}

}  // namespace

QString CommissionProduct::keyFor(const CommissionProduct& line,
                                  std::optional<std::int64_t> masterId) {
    using catalogue_fields::keyPart;
    return keyPart(line.productId) + QLatin1Char('-') + keyPart(line.unitId) + QLatin1Char('-') +
           keyPart(masterId) + QLatin1Char('-') + commissionAmountPart(line.productAmount);
}

CommissionProduct CommissionProduct::fromJson(const Json& map) {
    using catalogue_fields::valueAt;
    CommissionProduct line;
    line.productId = ParseUtils::getInt(valueAt(map, "product_id"));
    line.productName = ParseUtils::getString(valueAt(map, "product_name"));
    line.productCategoryId = ParseUtils::getInt(valueAt(map, "product_category_id"));
    line.productCategoryName = ParseUtils::getString(valueAt(map, "product_category_name"));
    line.unitId = ParseUtils::getInt(valueAt(map, "unit_id"));
    line.unitName = ParseUtils::getString(valueAt(map, "unit_name"));
    line.productPrice = ParseUtils::getDouble(valueAt(map, "product_price"));
    line.productAmount = ParseUtils::getDouble(valueAt(map, "product_amount"));
    line.commissionPercent = ParseUtils::getDouble(valueAt(map, "commission_percent"));
    line.commissionPrice = ParseUtils::getDouble(valueAt(map, "commission_price"));
    line.commissionMasterId = ParseUtils::getInt(valueAt(map, "commission_master_id"));
    line.lastPrice = ParseUtils::getDouble(valueAt(map, "last_price")).value_or(0);
    line.shopId = ParseUtils::getInt(valueAt(map, "shop_id"));
    line.refreshCompositeId(line.commissionMasterId);
    return line;
}

Json CommissionProduct::toJson() const {
    using catalogue_fields::optionalJson;
    Json json = Json::object();
    json["product_id"] = optionalJson(productId);
    json["product_name"] = optionalJson(productName);
    json["unit_id"] = optionalJson(unitId);
    json["unit_name"] = optionalJson(unitName);
    json["product_price"] = optionalJson(productPrice);
    json["product_amount"] = optionalJson(productAmount);
    json["commission_percent"] = optionalJson(commissionPercent);
    json["commission_price"] = optionalJson(commissionPrice);
    json["commission_master_id"] = optionalJson(commissionMasterId);
    json["last_price"] = optionalJson(std::optional<double>(lastPrice));
    json["shop_id"] = optionalJson(shopId);
    return json;
}

bool operator==(const CommissionProduct& a, const CommissionProduct& b) {
    return store::equalFields(a, b);
}

const store::EntityDef<CommissionProduct>& CommissionProduct::storeEntity() {
    static const store::EntityDef<CommissionProduct> def{
        "CommissionProduct",
        9,
        {
            STORE_FIELD(CommissionProduct, id, 1, 4518927230153092611ULL, kObjectId),
            STORE_FIELD(CommissionProduct, productId, 3, 7106241583379405171ULL),
            STORE_FIELD(CommissionProduct, productName, 4, 2261473051921460093ULL),
            STORE_FIELD(CommissionProduct, unitId, 5, 5817355206330197324ULL),
            STORE_FIELD(CommissionProduct, unitName, 6, 8824016947316618045ULL),
            STORE_FIELD(CommissionProduct, productPrice, 7, 3370512096188236719ULL),
            STORE_FIELD(CommissionProduct, productAmount, 8, 6657802134109275561ULL),
            STORE_FIELD(CommissionProduct, commissionPercent, 9, 1489350660713574230ULL),
            STORE_FIELD(CommissionProduct, commissionPrice, 10, 7945102277603153856ULL),
            STORE_FIELD(CommissionProduct, commissionMasterId, 11, 2759436157068264709ULL),
            STORE_FIELD(CommissionProduct, lastPrice, 12, 5049338179263409472ULL),
            STORE_FIELD(CommissionProduct, shopId, 13, 8392851407126634155ULL),
            STORE_FIELD(CommissionProduct, compositeId, 14, 1924076612905133868ULL, kStringKey),
            STORE_FIELD(CommissionProduct, productCategoryId, 15, 6483005291730162294ULL),
            STORE_FIELD(CommissionProduct, productCategoryName, 16, 3118740095286617017ULL),
        }};
    return def;
}
