#include "data/entities/catalogue/product.h"

#include "catalogue_fields.h"
#include "common/di/service_locator.h"
#include "common/services/app_info.h"
#include "data/entities/catalogue/product_type_enum.h"
#include "data/store/box.h"

namespace {

#define PRODUCT_FIELD(name, id, uid, ...) \
    TABLE_FIELD(Product, name, nullptr).store(id, uid __VA_OPT__(, ) __VA_ARGS__)

const entity_table::Table<Product>& productTable() {
    using store::PropertyFlags::kHashIndex;
    using store::PropertyFlags::kLongKey;
    using store::PropertyFlags::kObjectId;
    using store::PropertyFlags::kValueIndex;
    static const entity_table::Table<Product> table(
        "Product",
        {
            PRODUCT_FIELD(id, 1, 2471188725420612841ULL, kObjectId),
            PRODUCT_FIELD(productId, 2, 7802868062787259872ULL, kLongKey),
            PRODUCT_FIELD(shopId, 3, 4073682643437146534ULL),
            PRODUCT_FIELD(ownerProductId, 4, 784170208942569079ULL),
            PRODUCT_FIELD(ownerShopId, 5, 2363439670106245485ULL),
            PRODUCT_FIELD(productMasterId, 6, 1865070058018227500ULL),
            PRODUCT_FIELD(productMasterCode, 7, 2456267945445563412ULL),
            PRODUCT_FIELD(productName, 8, 2923479583055266201ULL),
            PRODUCT_FIELD(productCode, 9, 4375917611167472161ULL),
            PRODUCT_FIELD(productBarcode, 10, 4045297573483356124ULL),
            PRODUCT_FIELD(info1, 11, 378747893019823383ULL),
            PRODUCT_FIELD(info2, 12, 541478586831466971ULL),
            PRODUCT_FIELD(info3, 13, 2310757912408985560ULL),
            PRODUCT_FIELD(info4, 14, 7571129614494414531ULL),
            PRODUCT_FIELD(info5, 15, 8791332193940821567ULL),
            PRODUCT_FIELD(info6, 16, 4381507868750172491ULL),
            PRODUCT_FIELD(shortName, 17, 4039215097859728543ULL),
            PRODUCT_FIELD(available, 18, 4757104819787956156ULL),
            PRODUCT_FIELD(receiptflg, 19, 2862868416376196275ULL),
            PRODUCT_FIELD(productCategoryId, 20, 2746246063286532466ULL, kValueIndex),
            PRODUCT_FIELD(productTax, 21, 709023540326847426ULL),
            PRODUCT_FIELD(unitId, 22, 8716806528652500679ULL),
            PRODUCT_FIELD(unitName, 23, 8589645866556725681ULL),
            PRODUCT_FIELD(productUnitType, 24, 3053405921718294295ULL),
            PRODUCT_FIELD(alertFlg, 25, 8697373907278733197ULL),
            PRODUCT_FIELD(alertMinval, 26, 5392091787207765177ULL),
            PRODUCT_FIELD(alertMaxval, 27, 1776487411351833169ULL),
            PRODUCT_FIELD(serviceUnitValue, 28, 6755086146941767589ULL),
            PRODUCT_FIELD(servicePromotion, 29, 6813106959816020683ULL),
            PRODUCT_FIELD(promotionUnit, 30, 6174221992859083210ULL),
            PRODUCT_FIELD(productPrice, 31, 6962686135484849216ULL),
            PRODUCT_FIELD(price, 32, 8884066359668702232ULL),
            PRODUCT_FIELD(inPrice, 33, 6089326921614641578ULL),
            PRODUCT_FIELD(buyPrice, 34, 1023877581994331496ULL),
            PRODUCT_FIELD(lastInputPrice, 35, 3947174113006315925ULL),
            PRODUCT_FIELD(costPrice, 36, 9071469214198118281ULL),
            PRODUCT_FIELD(productMaterial, 37, 6769000726704201644ULL),
            PRODUCT_FIELD(engName, 39, 5499425707556478643ULL),
            PRODUCT_FIELD(topFlg, 40, 5045098445312880424ULL),
            PRODUCT_FIELD(directSellFlg, 41, 4770853432424178589ULL),
            PRODUCT_FIELD(pointGetFlg, 42, 8302740155449817845ULL),
            PRODUCT_FIELD(onlineSellFlg, 43, 2769146399615392330ULL),
            PRODUCT_FIELD(resellerFlg, 44, 5543984631083725023ULL),
            PRODUCT_FIELD(lastUpdate, 45, 8108471932891381591ULL),
            PRODUCT_FIELD(invalid, 46, 7633148697331530795ULL),
            PRODUCT_FIELD(nameSortproduct, 47, 7602472663815107118ULL),
            PRODUCT_FIELD(orderIndexProduct, 48, 394809405531802890ULL),
            PRODUCT_FIELD(groupPriceId, 49, 323629916539498529ULL),
            PRODUCT_FIELD(productType, 50, 8704377435371155476ULL),
            PRODUCT_FIELD(manageType, 51, 8497939045665714510ULL),
            PRODUCT_FIELD(serialnum, 52, 2896101062779151187ULL),
            PRODUCT_FIELD(placeTag, 53, 4094690539619565195ULL),
            PRODUCT_FIELD(supplierId, 54, 214020533669371469ULL),
            PRODUCT_FIELD(supplierName, 55, 1004940970285732098ULL),
            PRODUCT_FIELD(productRootId, 56, 1282123599438208642ULL),
            PRODUCT_FIELD(regdate, 57, 3401738074993567964ULL),
            PRODUCT_FIELD(productLastPrice, 58, 8615164403096224027ULL),
            PRODUCT_FIELD(productLastPriceDate, 59, 4740283804103703494ULL),
            PRODUCT_FIELD(sellUnitId, 60, 4280802762758314948ULL),
            PRODUCT_FIELD(sellUnitName, 61, 6123201409449113598ULL),
            PRODUCT_FIELD(sellUnitExchange, 62, 681066207038687950ULL),
            PRODUCT_FIELD(batchId, 63, 5441586714987239902ULL),
            PRODUCT_FIELD(productThumbnail1, 64, 478481056768929597ULL),
            PRODUCT_FIELD(productThumbnail2, 65, 53166581331145525ULL),
            PRODUCT_FIELD(productThumbnail3, 66, 6066132223294987509ULL),
            PRODUCT_FIELD(productThumbnail4, 67, 8740357405722140353ULL),
            PRODUCT_FIELD(inventoryManagementFlg, 68, 2572904051507164855ULL),
            PRODUCT_FIELD(productTopFlg, 69, 7406456180015989337ULL),
            PRODUCT_FIELD(productCategoryName, 70, 7018734799209172377ULL),
            PRODUCT_FIELD(readonly, 71, 6674928107113077371ULL),
            PRODUCT_FIELD(priceEditableFlg, 72, 4536440158742860866ULL),
            PRODUCT_FIELD(expiration, 73, 3223706255463770381ULL),
            PRODUCT_FIELD(cardType, 74, 8941107025556573899ULL),
            PRODUCT_FIELD(cardAmount, 75, 843626935490207079ULL),
            PRODUCT_FIELD(cardDiscountPercent, 76, 1738528029476325901ULL),
            PRODUCT_FIELD(cardDecreaseCommissionFlg, 77, 7691012074416544403ULL),
            PRODUCT_FIELD(verifyOtpFlg, 78, 3939306161854227284ULL),
            PRODUCT_FIELD(place1, 79, 4665578122771651288ULL),
            PRODUCT_FIELD(place2, 80, 435886610818048861ULL),
            PRODUCT_FIELD(place3, 81, 9154947546694957793ULL),
            PRODUCT_FIELD(place4, 82, 149126651865797342ULL),
            PRODUCT_FIELD(place5, 83, 5187008047551347616ULL),
            PRODUCT_FIELD(place6, 84, 8260205537518654635ULL),
            PRODUCT_FIELD(quantityEditableFlg, 86, 5590380581102260978ULL),
            PRODUCT_FIELD(automaticallyCreateInventory, 87, 8731347086134030310ULL),
            PRODUCT_FIELD(allowOverselling, 88, 1133880952114848473ULL),
            PRODUCT_FIELD(allowOnlineSale, 89, 8765857601790660209ULL),
            PRODUCT_FIELD(quantityInStock, 90, 6818130897345610138ULL),
            PRODUCT_FIELD(productNameTranslations, 91, 1000580899311000361ULL),
            PRODUCT_FIELD(topupFlg, 92, 8504453411191852293ULL),
            PRODUCT_FIELD(allowEnterAmountWhenPurchasing, 94, 7210476952928072604ULL),
            PRODUCT_FIELD(likeFlg, 95, 5734272917118748650ULL),
            PRODUCT_FIELD(toppingFlg, 96, 3768417925029589058ULL),
            PRODUCT_FIELD(description, 97, 8086728392893987902ULL),
            PRODUCT_FIELD(cardDiscountAmount, 98, 597093992466859960ULL),
            PRODUCT_FIELD(billingBlockTime, 99, 3475740238853320916ULL),
            PRODUCT_FIELD(openPrice, 100, 7174571516965343472ULL),
            PRODUCT_FIELD(openPricingOnTime, 101, 7077736739108387948ULL),
            PRODUCT_FIELD(priceAdjustmentsJson, 102, 7315473670061451558ULL),
            PRODUCT_FIELD(exChangeGiftId, 103, 2364955316875948813ULL),
            PRODUCT_FIELD(point, 104, 4577750613723159948ULL),
            PRODUCT_FIELD(productNameNoDiacritics, 105, 6470325439394079823ULL, kHashIndex),
            PRODUCT_FIELD(allowElectronicScales, 106, 990756881186052089ULL),
            PRODUCT_FIELD(multipleProductCategoryIds, 107, 5010951160995219722ULL),
            PRODUCT_FIELD(defaultProductIds, 108, 3660561924657694760ULL),
            PRODUCT_FIELD(isTaxDeduction, 109, 1771888215767490746ULL),
            PRODUCT_FIELD(taxTypeJson, 110, 7075547772690348443ULL),
            PRODUCT_FIELD(exciseTaxJson, 111, 5286650597392619843ULL),
            PRODUCT_FIELD(maxNumberStaff, 112, 6754438710368028350ULL),
            PRODUCT_FIELD(serviceSubjectConfigJson, 113, 790829283985191823ULL),
            PRODUCT_FIELD(inventoryTrackingType, 114, 1727610387930759798ULL),
        });
    return table;
}

#undef PRODUCT_FIELD

// Groups built for a product that had no server id yet carry -1 as their product. Once the
// product has its id they are written under it; while it has none, under its row. Either way
// they never share the key of another id-less product's groups (which would replace those rows
// and move that product's links to them).
void productAdoptGroups(Product& product, store::ToMany<ProductOptionGroup>& groups,
                        std::int64_t ownerRow) {
    for (ProductOptionGroup& group : groups.itemsForWrite()) {
        if (group.productId >= 0) continue;
        if (product.productId) {
            group.productId = *product.productId;
        } else {
            group.ownerRowId = ownerRow;
        }
        for (ProductOptionItem& item : group.products.edit()) {
            if (item.parentOrderItemId || (item.parentProductId && *item.parentProductId >= 0)) {
                continue;
            }
            if (product.productId) {
                item.parentProductId = product.productId;
            } else {
                item.ownerRowId = ownerRow;
            }
        }
    }
}

template <auto Member>
store::RelationField<Product> productGroupRelation(const char* name, std::uint32_t id) {
    store::RelationField<Product> relation = store::relation<Member>(name, id);
    relation.write = [](store::Store& s, Product& product, std::uint32_t relationId,
                        std::int64_t ownerId) {
        productAdoptGroups(product, product.*Member, ownerId);
        store::detail::writeToMany<ProductOptionGroup>(s, product.*Member, relationId, ownerId);
    };
    return relation;
}

// The compact forms: one key list per form, the same twenty fields in the same order.
struct ProductCompactKeys {
    const char* productId;
    const char* shopId;
    const char* productMasterId;
    const char* productName;
    const char* productCode;
    const char* productType;
    const char* productCategoryId;
    const char* unitId;
    const char* unitName;
    const char* unitValue;
    const char* unitTime;
    const char* unitType;
    const char* productPrice;
    const char* price;
    const char* maxNumberStaff;
    const char* inventoryTrackingType;
    const char* isTaxDeduction;
    const char* taxTypeJson;
    const char* exciseTaxJson;
    const char* serviceSubjectConfigJson;
};

constexpr ProductCompactKeys kProductCompactKeys{
    "product_id",       "shop_id",      "product_master_id",   "product_name",
    "product_code",     "product_type", "product_category_id", "unit_id",
    "unit_name",        "unit_value",   "unit_time",           "unit_type",
    "product_price",    "price",        "max_number_staff",    "inventory_tracking_type",
    "is_tax_deduction", "tax_type",     "excise_tax",          "service_subject_config"};

constexpr ProductCompactKeys kProductOldCompactKeys{
    "productId",      "shopId",      "productMasterId",   "productName",
    "productCode",    "productType", "productCategoryId", "unitId",
    "unitName",       "unitValue",   "unitTime",          "unitType",
    "productPrice",   "price",       "maxNumberStaff",    "inventoryTrackingType",
    "isTaxDeduction", "taxTypeJson", "exciseTaxJson",     "serviceSubjectConfigJson"};

Product productFromCompact(const Json& map, const ProductCompactKeys& k) {
    auto integer = [&map](const char* key) {
        return ParseUtils::getInt(catalogue_fields::valueAt(map, key));
    };
    auto text = [&map](const char* key) {
        return ParseUtils::getString(catalogue_fields::valueAt(map, key));
    };
    Product p = Product::create();
    p.productId = integer(k.productId);
    p.shopId = integer(k.shopId);
    p.productMasterId = integer(k.productMasterId);
    p.productName = text(k.productName);
    p.productCode = text(k.productCode);
    p.productType = integer(k.productType);
    p.productCategoryId = integer(k.productCategoryId);
    p.unitId = integer(k.unitId);
    p.unitName = text(k.unitName);
    p.unitValue = integer(k.unitValue);
    p.unitTime = integer(k.unitTime);
    p.unitType = integer(k.unitType);
    p.productPrice =
        ParseUtils::getDouble(catalogue_fields::valueAt(map, k.productPrice)).value_or(0);
    p.price = ParseUtils::getDouble(catalogue_fields::valueAt(map, k.price)).value_or(0);
    p.maxNumberStaff = integer(k.maxNumberStaff);
    p.inventoryTrackingType = text(k.inventoryTrackingType);
    p.isTaxDeduction = integer(k.isTaxDeduction).value_or(0);
    p.taxTypeJson = text(k.taxTypeJson);
    p.exciseTaxJson = text(k.exciseTaxJson);
    p.serviceSubjectConfigJson = text(k.serviceSubjectConfigJson);
    return p;
}

}  // namespace

PriceAdjustment PriceAdjustment::fromJson(const Json& map) {
    PriceAdjustment a;
    a.id = ParseUtils::getInt(catalogue_fields::valueAt(map, "id"));
    a.name = ParseUtils::getString(catalogue_fields::valueAt(map, "name"));
    a.timeApplyType = ParseUtils::getInt(catalogue_fields::valueAt(map, "time_apply_type"));
    a.timeFrom = ParseUtils::getString(catalogue_fields::valueAt(map, "time_from"));
    a.timeTo = ParseUtils::getString(catalogue_fields::valueAt(map, "time_to"));
    a.adjustmentPercent =
        ParseUtils::getDouble(catalogue_fields::valueAt(map, "adjustment_percent"));
    a.adjustmentPrice = ParseUtils::getDouble(catalogue_fields::valueAt(map, "adjustment_price"));
    if (const auto days = ParseUtils::getPrimitiveList<std::int64_t>(
            catalogue_fields::valueAt(map, "day_of_week"))) {
        a.dayOfWeek = std::vector<std::int64_t>(days->begin(), days->end());
    }
    return a;
}

Json PriceAdjustment::toJson() const {
    using catalogue_fields::optionalJson;
    Json out = Json::object();
    out["id"] = catalogue_fields::optionalJson(id);
    out["name"] = catalogue_fields::optionalJson(name);
    out["time_apply_type"] = catalogue_fields::optionalJson(timeApplyType);
    out["time_from"] = catalogue_fields::optionalJson(timeFrom);
    out["time_to"] = catalogue_fields::optionalJson(timeTo);
    out["adjustment_percent"] = catalogue_fields::optionalJson(adjustmentPercent);
    out["adjustment_price"] = catalogue_fields::optionalJson(adjustmentPrice);
    out["day_of_week"] = dayOfWeek ? Json(*dayOfWeek) : Json();
    return out;
}

Product Product::create() {
    Product p;
    p.productId = 0;
    p.automaticallyCreateInventory = 0;
    p.allowOverselling = 0;
    p.quantityInStock = 0;
    p.productNameTranslations = QString(QLatin1String(""));
    p.topupFlg = 0;
    p.allowEnterAmountWhenPurchasing = 0;
    p.unitBarcode = QString(QLatin1String(""));
    return p;
}

Product Product::fake() {
    Product p = create();
    p.productName = QStringLiteral("Product name");
    p.productCategoryName = QStringLiteral("Category name");
    p.productCode = QStringLiteral("productcode");
    p.productPrice = 100000;
    p.amountSelect = 1;
    return p;
}

Product Product::clone(bool cloneUnits, bool cloneOptionGroups) const {
    Product copy;
    productTable().copy(*this, copy);
    copy.id.reset();
    copy.orderIndexProduct.reset();
    copy.likeFlg.reset();
    copy.productThumbnail3.reset();
    copy.productThumbnail4.reset();
    copy.unitValue = unitValue;
    copy.unitTime = unitTime;
    copy.unitType = unitType;
    copy.unitBarcode = unitBarcode;
    copy.inventoryNorm = inventoryNorm;
    copy.extraToppingFlg = extraToppingFlg;
    copy.amountSelect = amountSelect;
    copy.promotion = promotion;
    std::vector<UnitProduct> unitList;
    unitList.reserve(units.size());
    for (const UnitProduct& unit : units) {
        unitList.push_back(cloneUnits ? unit.copyWith() : unit);
    }
    copy.units.set(std::move(unitList));
    std::vector<ProductOptionGroup> groups;
    groups.reserve(optionGroups.size());
    for (const ProductOptionGroup& group : optionGroups) {
        groups.push_back(cloneOptionGroups ? group.clone() : group);
    }
    copy.optionGroups.set(std::move(groups));
    copy.comboGroups.set(comboGroups.items());
    return copy;
}

void Product::resolveRelations() const {
    units.load();
    for (const auto* list : {&optionGroups, &comboGroups}) {
        for (const ProductOptionGroup& group : *list) group.products.load();
    }
}

void Product::resolveRelations(const std::vector<Product>& products) {
    for (const Product& product : products) product.resolveRelations();
}

std::vector<PriceAdjustment> Product::priceAdjustments() const {
    std::vector<PriceAdjustment> result;
    const std::optional<Json> decoded = catalogue_fields::decodeStored(priceAdjustmentsJson);
    if (!decoded || !decoded->is_array()) return result;
    for (const Json& element : *decoded) {
        std::optional<Json> storage;
        const Json* map = BoundedJson::viewIfText(element, storage);
        if (map != nullptr && map->is_object()) result.push_back(PriceAdjustment::fromJson(*map));
    }
    return result;
}

std::optional<ProductExciseTaxDto> Product::productExciseTax() const {
    const std::optional<Json> map = catalogue_fields::nonEmptyObject(exciseTaxJson);
    if (!map) return std::nullopt;
    return ProductExciseTaxDto::fromJson(*map);
}

std::optional<ExciseDutyModel> Product::exciseDuty() const {
    const std::optional<Json> map = catalogue_fields::nonEmptyObject(exciseTaxJson);
    if (!map) return std::nullopt;
    return ExciseDutyModel::fromJson(*map);
}

std::optional<HouseholdTaxReliefModel> Product::householdTaxRelief() const {
    const std::optional<Json> map = catalogue_fields::nonEmptyObject(taxTypeJson);
    if (!map) return std::nullopt;
    return HouseholdTaxReliefModel::fromJson(*map);
}

bool Product::hasEnabledServiceSubjectConfig() const {
    const std::optional<Json> map = catalogue_fields::nonEmptyObject(serviceSubjectConfigJson);
    if (!map) return false;
    if (ParseUtils::getBool(catalogue_fields::valueAt(*map, "enabled_flg")) != true) return false;
    std::optional<Json> storage;
    const Json* fields =
        BoundedJson::viewIfText(catalogue_fields::valueAt(*map, "fields"), storage);
    return fields != nullptr && fields->is_array() && !fields->empty();
}

bool Product::hasMaterials() const {
    return productMaterial && !productMaterial->isEmpty() &&
           *productMaterial != QLatin1String("[]");
}

QString Product::translatedName(const std::optional<QString>& languageCode) const {
    const QString code = languageCode.value_or(QStringLiteral("en"));
    if (productNameTranslations && !productNameTranslations->isEmpty()) {
        if (const std::optional<Json> decoded = BoundedJson::parse(*productNameTranslations)) {
            for (const Json& entry : ParseUtils::getListMap(*decoded).value_or(QList<Json>{})) {
                const std::optional<QString> lang =
                    ParseUtils::getString(catalogue_fields::valueAt(entry, "langcode"));
                if (!lang) continue;
                if (!lang->toLower().contains(code)) continue;
                if (const auto text =
                        ParseUtils::getString(catalogue_fields::valueAt(entry, "text")))
                    return *text;
                break;
            }
        }
    }
    return productName.value_or(QString(QLatin1String("")));
}

QString Product::translatedName() const {
    std::optional<QString> code;
    if (const auto info = ServiceLocator::instance().getOrNull<AppInfo>())
        code = info->languageCode;
    return translatedName(code);
}

bool Product::needConfig() const {
    if (!displayOptionGroups().empty()) return true;
    if (units.size() > 1) return true;
    return priceEditableFlg == 1 || allowEnterAmountWhenPurchasing == 1 ||
           allowElectronicScales == 1;
}

const store::ToMany<ProductOptionGroup>& Product::displayOptionGroups() const {
    return productType == productTypeId(ProductTypeEnum::combo) ? comboGroups : optionGroups;
}

bool Product::isSameSelectableProduct(const Product& other) const {
    const bool sameProduct =
        (productId && other.productId)
            ? *productId == *other.productId
            : productCode.value_or(QString()) == other.productCode.value_or(QString());
    const bool sameBarcode = productBarcode.value_or(QString()).trimmed() ==
                             other.productBarcode.value_or(QString()).trimmed();
    const bool sameUnit = unitId.value_or(-1) == other.unitId.value_or(-1);
    return sameProduct && sameBarcode && sameUnit;
}

Product Product::fromCompactJson(const Json& map) {
    return productFromCompact(map, kProductCompactKeys);
}

Product Product::fromOldCompactJson(const Json& map) {
    return productFromCompact(map, kProductOldCompactKeys);
}

Product Product::fromComboProductItem(const ProductOptionItem& item) {
    Product p = create();
    p.productId = item.productId;
    p.productName = item.name;
    p.unitId = item.unitId.value_or(0);
    p.unitName = item.unitName.value_or(QString(QLatin1String("")));
    p.productPrice = item.productPrice.value_or(item.price);
    p.price = item.price;
    p.sellUnitExchange = item.unitExchange.value_or(1);
    p.productMasterId = item.productMasterId.value_or(0);
    return p;
}

bool operator==(const Product& a, const Product& b) {
    return productTable().equalStored(a, b) && a.id == b.id;
}

const store::EntityDef<Product>& Product::storeEntity() {
    static const store::EntityDef<Product> def{
        "Product",
        25,
        productTable().storeFields(),
        {STORE_RELATION(Product, units, 7),
         productGroupRelation<&Product::optionGroups>("optionGroups", 16),
         productGroupRelation<&Product::comboGroups>("comboGroups", 17)}};
    return def;
}
