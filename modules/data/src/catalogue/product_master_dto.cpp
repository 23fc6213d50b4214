#include "data/catalogue/product_master_dto.h"

#include "common/enums/enum_table.h"
#include "common/utils/parse_utils.h"
#include "common/utils/text_helpers.h"
#include "data/entities/catalogue/product_option_group.h"
#include "data/entities/catalogue/unit_product.h"

#include <algorithm>
#include <iterator>

namespace {

const Json& productMasterEmpty() {
    static const Json empty = Json::object();
    return empty;
}

// The value under `key` of an object; null when absent (or not an object).
const Json& productMasterField(const Json& object, const char* key) {
    static const Json none;
    if (!object.is_object()) return none;
    const auto it = object.find(key);
    return it == object.end() ? none : *it;
}

// A variant's value, else the master's of the same key (the master fills what a variant lacks).
class ProductMasterReader {
public:
    ProductMasterReader(const Json& variant, const Json& master) : v_(variant), m_(master) {}
    std::optional<std::int64_t> i(const char* key) const {
        return ParseUtils::getInt(productMasterField(v_, key));
    }
    std::optional<double> d(const char* key) const {
        return ParseUtils::getDouble(productMasterField(v_, key));
    }
    std::optional<QString> s(const char* key) const {
        return ParseUtils::getString(productMasterField(v_, key));
    }
    std::optional<std::int64_t> iOrMaster(const char* key) const {
        const auto own = i(key);
        return own ? own : ParseUtils::getInt(productMasterField(m_, key));
    }
    std::optional<double> dOrMaster(const char* key) const {
        const auto own = d(key);
        return own ? own : ParseUtils::getDouble(productMasterField(m_, key));
    }
    std::optional<QString> sOrMaster(const char* key) const {
        const auto own = s(key);
        return own ? own : ParseUtils::getString(productMasterField(m_, key));
    }
    // Objects and lists kept as their JSON text; absent or null stays absent.
    std::optional<QString> jsonText(const char* key) const {
        const Json& value = productMasterField(v_, key);
        if (value.is_null()) return std::nullopt;
        if (value.is_string()) return QString::fromStdString(value.get<std::string>());
        return QString::fromStdString(value.dump());
    }
    std::optional<QStringList> textList(const char* key) const {
        const auto list = ParseUtils::getPrimitiveList<QString>(productMasterField(v_, key));
        if (!list) return std::nullopt;
        return QStringList(*list);
    }

private:
    const Json& v_;
    const Json& m_;
};

QList<Json> productMasterObjects(const Json& value) {
    return ParseUtils::getList(value, [](const Json& object) { return object; }).value_or(QList<Json>{});
}

}  // namespace

std::vector<Product> Product::fromProductMasterResponse(const Json& masterAnswer) {
    const Json& master = masterAnswer.is_object() ? masterAnswer : productMasterEmpty();
    std::vector<Product> out;
    const std::optional<QString> categoryName =
        ParseUtils::getString(productMasterField(productMasterField(master, "category"), "category_name"));
    const std::optional<std::int64_t> masterId =
        ParseUtils::getInt(productMasterField(master, "product_master_id"));
    for (const Json& variant : productMasterObjects(productMasterField(master, "products"))) {
        const ProductMasterReader r(variant, master);
        const QList<Json> unitAnswers = productMasterObjects(productMasterField(variant, "units"));
        std::optional<Json> sellUnit;
        for (const Json& unit : unitAnswers) {
            if (ParseUtils::getInt(productMasterField(unit, "sell_flg")) == 1) {
                sellUnit = unit;
                break;
            }
        }
        auto sellInt = [&](const char* key) {
            return sellUnit ? ParseUtils::getInt(productMasterField(*sellUnit, key)) : std::nullopt;
        };
        auto sellDouble = [&](const char* key) {
            return sellUnit ? ParseUtils::getDouble(productMasterField(*sellUnit, key)) : std::nullopt;
        };
        auto sellText = [&](const char* key) {
            return sellUnit ? ParseUtils::getString(productMasterField(*sellUnit, key)) : std::nullopt;
        };

        Product p;
        p.place1 = r.i("place1");
        p.place2 = r.i("place2");
        p.place3 = r.i("place3");
        p.place4 = r.i("place4");
        p.place5 = r.i("place5");
        p.place6 = r.i("place6");
        p.productId = r.i("product_id");
        p.shopId = r.i("shop_id");
        p.productMasterId = masterId;
        p.productName = r.s("product_name");
        p.productCode = r.s("product_code");
        p.productBarcode = r.sOrMaster("product_barcode");
        p.info1 = r.s("info1");
        p.info2 = r.sOrMaster("info2");
        p.info3 = r.s("info3");
        p.info4 = r.s("info4");
        p.info5 = r.s("info5");
        p.info6 = r.sOrMaster("info6");
        p.description = r.sOrMaster("description");
        p.shortName = r.sOrMaster("short_name");
        p.available = r.iOrMaster("available");
        p.productCategoryId = r.i("product_category_id");
        p.productCategoryName = categoryName;
        p.productTax = r.dOrMaster("product_tax");
        p.alertFlg = r.i("alert_flg");
        p.alertMinval = r.d("alert_minval");
        p.alertMaxval = r.d("alert_maxval");
        p.productPrice = r.d("product_price").value_or(0);
        p.price = p.productPrice;
        p.lastInputPrice = r.d("last_input_price").value_or(0);
        p.productLastPrice = r.dOrMaster("last_input_price");
        p.productLastPriceDate = sellText("last_pricedate");
        p.sellUnitId = sellInt("unit_id");
        p.sellUnitName = sellText("unit_name");
        p.sellUnitExchange = sellDouble("unit_exchange");
        p.resellerFlg = r.iOrMaster("reseller_flg");
        p.lastUpdate = r.s("last_update");
        p.productType = r.iOrMaster("product_type");
        p.supplierName = r.sOrMaster("supplier_name");
        p.supplierId = r.i("supplier_id");
        p.regdate = r.s("regdate");
        p.productThumbnail1 = ParseUtils::getString(productMasterField(master, "product_thumbnail1"));
        p.productThumbnail2 = ParseUtils::getString(productMasterField(master, "product_thumbnail2"));
        p.productThumbnail3 = ParseUtils::getString(productMasterField(master, "product_thumbnail3"));
        p.productThumbnail4 = ParseUtils::getString(productMasterField(master, "product_thumbnail4"));
        p.inventoryManagementFlg = r.i("inventory_management_flg");
        p.inventoryTrackingType =
            r.sOrMaster("inventory_tracking_type").value_or(QStringLiteral("quantity"));
        p.readonly = r.iOrMaster("readonly");
        p.priceEditableFlg = r.i("price_editable_flg");
        p.quantityEditableFlg = r.i("quantity_editable_flg");
        p.expiration = r.s("expiration");
        p.cardType = r.i("card_type");
        p.cardAmount = r.d("card_amount");
        p.cardDiscountPercent = r.d("card_discount_percent");
        p.cardDiscountAmount = r.d("card_discount_amount");
        p.cardDecreaseCommissionFlg = r.i("card_decrease_commission_flg");
        p.allowOnlineSale = r.i("allow_online_sale");
        p.topupFlg = r.i("topup_flg");
        p.allowEnterAmountWhenPurchasing = r.i("allows_enter_amount_at_purchasing");
        p.variantName = r.s("variant_name");
        p.inventoryNorm = r.d("inventory_norm");
        p.productManufacturingFlg = r.i("product_manufacturing_flg");
        p.topSaleReporting = r.i("top_sale_reporting");
        p.extraToppingFlg = r.i("extra_topping_flg");
        p.allowElectronicScales = r.i("allow_electronic_scales");
        p.autoCalcCostPrice = ParseUtils::getBool(productMasterField(variant, "auto_calc_cost_price"));
        p.ownerProductId = r.i("owner_product_id");
        p.ownerShopId = r.i("owner_shop_id");
        p.productMasterCode = r.s("product_master_code");
        p.receiptflg = r.i("receiptflg");
        p.unitId = r.i("unit_id");
        p.unitName = r.s("unit_name");
        p.productUnitType = r.i("product_unit_type");
        p.serviceUnitValue = r.d("service_unit_value");
        p.servicePromotion = r.i("service_promotion");
        p.promotionUnit = r.i("promotion_unit");
        p.inPrice = r.d("in_price");
        p.buyPrice = r.i("buy_price");
        p.costPrice = r.d("cost_price");
        p.productMaterial = r.s("product_material");
        p.engName = r.s("eng_name");
        p.topFlg = r.i("top_flg");
        p.directSellFlg = r.i("direct_sell_flg");
        p.pointGetFlg = r.i("point_get_flg");
        p.onlineSellFlg = r.i("online_sell_flg");
        p.invalid = r.i("invalid");
        p.nameSortproduct = r.s("nameSortproduct");
        p.orderIndexProduct = r.i("order_index_product");
        p.groupPriceId = r.i("group_price_id");
        p.manageType = r.i("manage_type");
        p.serialnum = r.i("serialnum");
        p.placeTag = r.s("place_tag");
        p.productRootId = r.i("product_root_id");
        p.batchId = r.i("batch_id");
        p.productTopFlg = r.i("product_top_flg");
        p.verifyOtpFlg = r.i("verify_otp_flg");
        p.multipleProductCategoryIds = r.textList("multiple_product_category_ids");
        p.defaultProductIds = r.textList("default_product_ids");
        p.automaticallyCreateInventory = r.i("automatically_create_inventory_items");
        p.likeFlg = r.i("like_flg");
        p.quantityInStock = r.d("quantity_in_stock");
        p.allowOverselling = r.i("allow_overselling");
        p.productNameTranslations = r.s("product_name_translations");
        p.maxNumberStaff = r.i("max_number_staff");
        p.toppingFlg = r.i("topping_flg");
        p.productNameNoDiacritics =
            CommonFunc::removeDiacritics(r.s("product_name").value_or(QString()), true);
        p.isTaxDeduction = r.i("is_tax_deduction").value_or(0);
        p.taxTypeJson = r.jsonText("tax_type");
        p.exciseTaxJson = r.jsonText("excise_tax");
        p.serviceSubjectConfigJson = r.jsonText("service_subject_config");
        p.priceAdjustmentsJson = r.jsonText("price_adjustments");
        p.openPrice = ParseUtils::getDouble(productMasterField(master, "open_price")).value_or(0);
        p.openPricingOnTime =
            ParseUtils::getInt(productMasterField(master, "open_pricing_on_time")).value_or(0);
        p.billingBlockTime =
            ParseUtils::getInt(productMasterField(master, "billing_block_time")).value_or(0);

        std::vector<UnitProduct> units;
        for (const Json& unit : unitAnswers) units.push_back(UnitProduct::fromProductMasterUnitResponse(unit));
        p.units.set(std::move(units));
        std::vector<ProductOptionGroup> combo;
        const std::int64_t owner = p.productId.value_or(-1);
        for (const Json& group : productMasterObjects(productMasterField(variant, "combo"))) {
            combo.push_back(ProductOptionGroup::fromResponse(group, owner));
        }
        p.comboGroups.set(std::move(combo));
        p.optionGroups.set({});
        out.push_back(std::move(p));
    }
    return out;
}

Json Product::toMapUpdate() const {
    Json map = Json::object();
    map["product_name"] = productName ? Json(productName->toStdString()) : Json();
    map["product_code"] = productCode ? Json(productCode->toStdString()) : Json();
    map["cost_price"] = costPrice ? Json(*costPrice) : Json();
    map["last_input_price"] = lastInputPrice ? Json(*lastInputPrice) : Json();
    Json list = Json::array();
    for (const UnitProduct& unit : units) {
        Json u = Json::object();
        u["unit_id"] = unit.unitId ? Json(*unit.unitId) : Json();
        u["unit_name"] = unit.unitName ? Json(unit.unitName->toStdString()) : Json();
        u["product_barcode"] = unit.productBarcode ? Json(unit.productBarcode->toStdString()) : Json();
        u["price"] = unit.price ? Json(*unit.price) : Json();
        u["old_price"] = unit.oldPrice ? Json(*unit.oldPrice) : Json();
        list.push_back(std::move(u));
    }
    map["units"] = std::move(list);
    return map;
}

ProductMasterDto ProductMasterDto::fromResponse(const Json& answer) {
    const Json& master = answer.is_object() ? answer : productMasterEmpty();
    ProductMasterDto dto;
    dto.products = Product::fromProductMasterResponse(master);
    const Json& category = productMasterField(master, "category");
    dto.id = ParseUtils::getInt(productMasterField(master, "product_master_id")).value_or(0);
    dto.categoryId = ParseUtils::getInt(productMasterField(category, "category_id"))
                         .value_or(ParseUtils::getInt(productMasterField(master, "product_category_id"))
                                       .value_or(0));
    dto.categoryName = ParseUtils::getString(productMasterField(category, "category_name"));
    dto.productCode = ParseUtils::getString(productMasterField(master, "product_code")).value_or(QString());
    dto.productName = ParseUtils::getString(productMasterField(master, "product_name")).value_or(QString());
    dto.productBarcode = ParseUtils::getString(productMasterField(master, "product_barcode"));
    dto.productType =
        enumFromId<ProductTypeEnum>(ParseUtils::getInt(productMasterField(master, "product_type")))
            .value_or(ProductTypeEnum::product);
    dto.productPrice = ParseUtils::getDouble(productMasterField(master, "product_price")).value_or(0);
    dto.productTax = ParseUtils::getDouble(productMasterField(master, "product_tax"));
    dto.lastInputPrice = ParseUtils::getDouble(productMasterField(master, "last_input_price")).value_or(0);
    dto.description = ParseUtils::getString(productMasterField(master, "description")).value_or(QString());

    for (const Json& feature : productMasterObjects(productMasterField(master, "feature"))) {
        const QString name = ParseUtils::getString(productMasterField(feature, "name")).value_or(QString());
        auto it = std::find_if(dto.features.begin(), dto.features.end(),
                               [&name](const auto& entry) { return entry.first == name; });
        if (it == dto.features.end()) {
            dto.features.emplace_back(name, QStringList());
            it = std::prev(dto.features.end());
        }
        const auto values = ParseUtils::getPrimitiveList<QString>(productMasterField(feature, "value"));
        if (values) it->second.append(*values);
    }

    const QList<Json> variants = productMasterObjects(productMasterField(master, "products"));
    if (ParseUtils::getInt(productMasterField(master, "has_variants")) == 1 || variants.size() >= 2) {
        dto.hasVariants = true;
    } else if (!variants.isEmpty()) {
        const auto name = ParseUtils::getString(productMasterField(variants.front(), "variant_name"));
        dto.hasVariants = name && !name->isEmpty();
    }
    for (int i = 0; i < 4; ++i) {
        const std::string key = "product_thumbnail" + std::to_string(i + 1);
        dto.images[i] = ParseUtils::getString(productMasterField(master, key.c_str())).value_or(QString());
    }
    std::optional<std::int64_t> readonly = ParseUtils::getInt(productMasterField(master, "readonly"));
    if (!readonly && !variants.isEmpty()) {
        readonly = ParseUtils::getInt(productMasterField(variants.front(), "readonly"));
    }
    dto.readonly = readonly == 1;
    dto.available = ParseUtils::getInt(productMasterField(master, "available")) == 1;
    if (!variants.isEmpty()) {
        const QList<Json> units = productMasterObjects(productMasterField(variants.front(), "units"));
        if (!units.isEmpty()) dto.unitId = ParseUtils::getInt(productMasterField(units.front(), "unit_id"));
    }
    if (!dto.products.empty()) dto.priceAdjustments = dto.products.front().priceAdjustments();
    dto.openPrice = ParseUtils::getDouble(productMasterField(master, "open_price"));
    dto.openPricingOnTime = ParseUtils::getInt(productMasterField(master, "open_pricing_on_time"));
    dto.billingBlockTime = ParseUtils::getInt(productMasterField(master, "billing_block_time"));
    return dto;
}

ProductMasterDto ProductMasterDto::copyWith(std::optional<bool> newAvailable,
                                            std::optional<std::vector<Product>> newProducts) const {
    ProductMasterDto copy = *this;
    if (newAvailable) copy.available = *newAvailable;
    if (newProducts) copy.products = std::move(*newProducts);
    return copy;
}

Json GetProductMastersParam::toMap() const {
    Json map = Json::object();
    map["available"] = available ? Json(*available) : Json();
    map["product_category_id"] = productCategoryId;
    map["product_name"] = productName.toStdString();
    map["apply_group_branch_price_flg"] = 1;
    map["sort_by_index"] = true;
    map["sort"] = "ASC";
    map["sort_key"] = "product_name";
    map["prepaid_card_flg"] = prepaidCardFlg ? Json(*prepaidCardFlg) : Json();
    QStringList types;
    for (std::int64_t type : productTypes) types.push_back(QString::number(type));
    map["product_type"] = types.join(QLatin1Char(',')).toStdString();
    map["inventory_management_flg"] = inventoryManagementFlg ? Json(*inventoryManagementFlg) : Json();
    map["card_type"] = cardType ? Json(*cardType) : Json();
    map["page"] = page;
    map["limit"] = limit;
    if (resellerFlg) map["reseller_flg"] = *resellerFlg;
    if (allowOnlineSale) map["allow_online_sale"] = *allowOnlineSale;
    const Json base = BaseParam::toMap();
    for (auto it = base.begin(); it != base.end(); ++it) map[it.key()] = it.value();
    Json sent = Json::object();
    for (auto it = map.begin(); it != map.end(); ++it) {
        if (!it.value().is_null()) sent[it.key()] = it.value();
    }
    return sent;
}
