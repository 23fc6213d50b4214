#include "data/catalogue/product_mapper.h"

#include "common/utils/parse_utils.h"
#include "common/utils/text_helpers.h"
#include "data/entities/catalogue/product.h"
#include "network/models/product_response.h"

#include <QStringList>

namespace {

// The objects of a list value (elements given as JSON texts decoded, others skipped); none when
// the value is absent or no list.
// The objects of a list under `key`, where they stand in `product`; a list sent as JSON text is
// decoded into `decoded`, which the pointers then point into.
std::optional<std::vector<const Json*>> productMapperObjects(const Json& product, const char* key,
                                                             std::optional<QList<Json>>& decoded) {
    const auto it = product.find(key);
    if (it == product.end() || it->is_null()) return std::nullopt;
    std::vector<const Json*> objects;
    if (it->is_array()) {
        for (const Json& element : *it) {
            if (element.is_object()) {
                objects.push_back(&element);
            } else if (element.is_string()) {
                // A rare answer: fall back on the reader that decodes texts.
                decoded = ParseUtils::getList(*it, [](const Json& object) { return object; });
                if (!decoded) return std::nullopt;
                objects.clear();
                for (const Json& object : *decoded) objects.push_back(&object);
                return objects;
            }
        }
        return objects;
    }
    decoded = ParseUtils::getList(*it, [](const Json& object) { return object; });
    if (!decoded) return std::nullopt;
    for (const Json& object : *decoded) objects.push_back(&object);
    return objects;
}

std::optional<QStringList> productMapperTextList(const std::optional<QString>& text) {
    if (!text) return std::nullopt;
    std::optional<QList<QString>> list = ParseUtils::getPrimitiveList<QString>(Json(text->toStdString()));
    if (!list) return std::nullopt;
    return QStringList(*list);
}

// The unit whose id and name a product without its own takes: the first for sale, else the
// first primary one, else the first.
const UnitProduct* productMapperDefaultUnit(const std::vector<UnitProduct>& units) {
    for (const UnitProduct& unit : units) {
        if (unit.sellFlg == 1) return &unit;
    }
    for (const UnitProduct& unit : units) {
        if (unit.isPrimary == 1) return &unit;
    }
    return units.empty() ? nullptr : &units.front();
}

}  // namespace

Product ProductMapper::mapToEntity(const Json& object) const {
    static const Json kNoProduct = Json::object();
    const Json& source = object.is_object() ? object : kNoProduct;
    const ProductResponse r = ProductResponse::fromJson(source);

    // The units: "product_master_unit", or "units" when the first is absent.
    std::optional<QList<Json>> decodedUnits;
    std::optional<std::vector<const Json*>> unitObjects =
        productMapperObjects(source, "product_master_unit", decodedUnits);
    if (!unitObjects) unitObjects = productMapperObjects(source, "units", decodedUnits);
    std::vector<UnitProduct> units;
    if (unitObjects) {
        units.reserve(unitObjects->size());
        for (const Json* unit : *unitObjects) {
            units.push_back(UnitProduct::fromProductMasterUnitResponse(*unit));
        }
    }
    const UnitProduct* defaultUnit = productMapperDefaultUnit(units);

    Product p = Product::create();
    p.productId = r.productId;
    p.shopId = r.shopId;
    p.ownerProductId = r.ownerProductId;
    p.ownerShopId = r.ownerShopId;
    p.productMasterId = r.productMasterId;
    p.productMasterCode = r.productMasterCode;
    p.productName = r.productName;
    p.productCode = r.productCode;
    p.productBarcode = r.productBarcode;
    p.info1 = r.info1;
    p.info2 = r.info2;
    p.info3 = r.info3;
    p.info4 = r.info4;
    p.info5 = r.info5;
    p.info6 = r.info6;
    p.description = r.description;
    p.shortName = r.shortName;
    p.available = r.available;
    p.receiptflg = r.receiptflg;
    p.productCategoryId = r.productCategoryId;
    p.productTax = r.productTax;
    p.unitId = r.unitId ? r.unitId : (defaultUnit ? defaultUnit->unitId : std::nullopt);
    p.unitName = r.unitName ? r.unitName : (defaultUnit ? defaultUnit->unitName : std::nullopt);
    p.productUnitType = r.productUnitType;
    p.alertFlg = r.alertFlg;
    p.alertMinval = r.alertMinval;
    p.alertMaxval = r.alertMaxval;
    p.serviceUnitValue = r.serviceUnitValue;
    p.servicePromotion = r.servicePromotion;
    p.promotionUnit = r.promotionUnit;
    p.productPrice = r.productPrice.value_or(0.0);
    p.price = r.productPrice.value_or(0.0);
    p.inPrice = r.inPrice;
    p.buyPrice = r.buyPrice;
    p.lastInputPrice = r.lastInputPrice;
    p.costPrice = r.costPrice;
    p.productMaterial = r.productMaterial;
    p.engName = r.engName;
    p.topFlg = r.topFlg;
    p.directSellFlg = r.directSellFlg;
    p.pointGetFlg = r.pointGetFlg;
    p.onlineSellFlg = r.onlineSellFlg;
    p.resellerFlg = r.resellerFlg;
    p.lastUpdate = r.lastUpdate;
    p.invalid = r.invalid;
    p.nameSortproduct = r.nameSortproduct;
    p.orderIndexProduct = r.orderIndexProduct;
    p.groupPriceId = r.groupPriceId;
    p.productType = r.productType;
    p.manageType = r.manageType;
    p.serialnum = r.serialnum;
    p.placeTag = r.placeTag;
    p.supplierId = r.supplierId;
    p.supplierName = r.supplierName;
    p.productRootId = r.productRootId;
    p.regdate = r.regdate;
    p.productLastPrice = r.productLastPrice;
    p.productLastPriceDate = r.productLastPriceDate;
    p.sellUnitId = r.sellUnitId;
    p.sellUnitName = r.sellUnitName;
    p.sellUnitExchange = r.sellUnitExchange;
    p.batchId = r.batchId;
    p.productThumbnail1 = r.productThumbnail1;
    p.productThumbnail2 = r.productThumbnail2;
    p.inventoryManagementFlg = r.inventoryManagementFlg;
    p.inventoryTrackingType = r.inventoryTrackingType.value_or(QStringLiteral("quantity"));
    p.productTopFlg = r.productTopFlg;
    p.productCategoryName = r.productCategoryName;
    p.readonly = r.readonly;
    p.priceEditableFlg = r.priceEditableFlg;
    p.expiration = r.expiration;
    p.cardType = r.cardType;
    p.cardAmount = r.cardAmount;
    p.cardDiscountPercent = r.cardDiscountPercent;
    p.cardDecreaseCommissionFlg = r.cardDecreaseCommissionFlg;
    p.cardDiscountAmount = r.cardDiscountAmount;
    p.verifyOtpFlg = r.verifyOtpFlg;
    p.place1 = r.place1;
    p.place2 = r.place2;
    p.place3 = r.place3;
    p.place4 = r.place4;
    p.place5 = r.place5;
    p.place6 = r.place6;
    p.multipleProductCategoryIds = productMapperTextList(r.multipleProductCategoryIds);
    p.defaultProductIds = productMapperTextList(r.defaultProductIds);
    p.quantityEditableFlg = r.quantityEditableFlg;
    p.automaticallyCreateInventory = r.automaticallyCreateInventoryItems;
    p.quantityInStock = r.quantityInStock.value_or(0.0);
    p.allowOverselling = r.allowOverselling.value_or(0);
    p.allowOnlineSale = 0;
    p.productNameTranslations = r.productNameTranslations;
    p.topupFlg = r.topupFlg;
    p.maxNumberStaff = r.maxNumberStaff;
    p.allowEnterAmountWhenPurchasing = r.allowsEnterAmountAtPurchasing;
    p.likeFlg = r.likeFlg.value_or(0);
    p.billingBlockTime = r.billingBlockTime.value_or(0);
    p.openPrice = r.openPrice;
    p.openPricingOnTime = r.openPricingOnTime.value_or(0);
    Json adjustments = Json::array();
    for (const PriceAdjustmentResponse& adjustment : r.priceAdjustments) {
        adjustments.push_back(adjustment.toJson());
    }
    p.priceAdjustmentsJson = QString::fromStdString(adjustments.dump());
    p.productNameNoDiacritics = CommonFunc::removeDiacritics(r.productName.value_or(QString()));
    p.allowElectronicScales = r.allowElectronicScales.value_or(0);
    p.isTaxDeduction = r.isTaxDeduction;
    p.taxTypeJson = r.taxType;
    p.exciseTaxJson = r.exciseTax;
    p.serviceSubjectConfigJson =
        r.serviceSubjectConfig
            ? std::optional<QString>(QString::fromStdString(r.serviceSubjectConfig->toJson().dump()))
            : std::nullopt;
    p.unitValue = r.unitValue;
    p.unitTime = r.unitTime;
    p.unitType = r.unitType;
    if (unitObjects) {
        QStringList barcodes;
        for (const UnitProduct& unit : units) {
            if (unit.productBarcode && !unit.productBarcode->isEmpty()) {
                barcodes.push_back(*unit.productBarcode);
            }
        }
        p.unitBarcode = barcodes.join(QLatin1Char(','));
    } else {
        p.unitBarcode.reset();
    }

    const std::int64_t groupProductId = r.productId.value_or(-1);
    std::vector<ProductOptionGroup> optionGroups;
    std::optional<QList<Json>> decodedOptions;
    if (const auto options = productMapperObjects(source, "options", decodedOptions)) {
        optionGroups.reserve(options->size());
        for (const Json* group : *options) {
            optionGroups.push_back(ProductOptionGroup::fromResponse(*group, groupProductId));
        }
    }
    std::vector<ProductOptionGroup> comboGroups;
    if (r.combo) {
        comboGroups.reserve(std::size_t(r.combo->size()));
        for (const Json& group : *r.combo) {
            comboGroups.push_back(ProductOptionGroup::fromMap(group, groupProductId));
        }
    }
    p.units.set(std::move(units));
    p.optionGroups.set(std::move(optionGroups));
    p.comboGroups.set(std::move(comboGroups));
    return p;
}
