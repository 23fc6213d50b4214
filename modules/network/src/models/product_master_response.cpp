#include "network/models/product_master_response.h"

#include "network/models/model_kit.h"

namespace {

const model_kit::ModelTable<CategoryShortResponse>& categoryShortResponseTable() {
    using M = CategoryShortResponse;
    static const auto table = model_kit::ModelTable<M>("CategoryShortResponse")
                                  .integer("category_id", &M::categoryId)
                                  .text("category_name", &M::categoryName);
    return table;
}

const model_kit::ModelTable<ProductFeatureResponse>& productFeatureResponseTable() {
    using M = ProductFeatureResponse;
    static const auto table = model_kit::ModelTable<M>("ProductFeatureResponse")
                                  .text("name", &M::name)
                                  .texts("value", &M::value);
    return table;
}

const model_kit::ModelTable<ProductMasterProductResponse>& productMasterProductResponseTable() {
    using M = ProductMasterProductResponse;
    static const auto table =
        model_kit::ModelTable<M>("ProductMasterProductResponse")
            .integer("product_id", &M::productId)
            .integer("shop_id", &M::shopId)
            .text("product_name", &M::productName)
            .text("variant_name", &M::variantName)
            .text("product_code", &M::productCode)
            .real("product_price", &M::productPrice)
            .real("product_tax", &M::productTax)
            .integer("product_type", &M::productType)
            .text("product_barcode", &M::productBarcode)
            .integer("product_category_id", &M::productCategoryId)
            .integer("allow_overselling", &M::allowOverselling)
            .integer("inventory_management_flg", &M::inventoryManagementFlg)
            .integer("product_manufacturing_flg", &M::productManufacturingFlg)
            .integer("automatically_create_inventory_items", &M::automaticallyCreateInventoryItems)
            .integer("alert_flg", &M::alertFlg)
            .real("alert_maxval", &M::alertMaxval)
            .real("alert_minval", &M::alertMinval)
            .integer("price_editable_flg", &M::priceEditableFlg)
            .integer("quantity_editable_flg", &M::quantityEditableFlg)
            .integer("place1", &M::place1)
            .integer("place2", &M::place2)
            .integer("place3", &M::place3)
            .integer("place4", &M::place4)
            .integer("place5", &M::place5)
            .integer("place6", &M::place6)
            .text("regdate", &M::regdate)
            .text("last_update", &M::lastUpdate)
            .integer("owner_product_id", &M::ownerProductId)
            .integer("owner_shop_id", &M::ownerShopId)
            .text("product_master_code", &M::productMasterCode)
            .text("info1", &M::info1)
            .text("info2", &M::info2)
            .text("info3", &M::info3)
            .text("info4", &M::info4)
            .text("info5", &M::info5)
            .text("info6", &M::info6)
            .text("description", &M::description)
            .text("short_name", &M::shortName)
            .integer("receiptflg", &M::receiptflg)
            .text("multiple_product_category_ids", &M::multipleProductCategoryIds)
            .integer("unit_id", &M::unitId)
            .text("unit_name", &M::unitName)
            .integer("product_unit_type", &M::productUnitType)
            .real("service_unit_value", &M::serviceUnitValue)
            .integer("service_promotion", &M::servicePromotion)
            .integer("promotion_unit", &M::promotionUnit)
            .real("in_price", &M::inPrice)
            .integer("buy_price", &M::buyPrice)
            .text("product_material", &M::productMaterial)
            .list<OptionProductResponse>("combo", &M::combo)
            .text("eng_name", &M::engName)
            .integer("top_flg", &M::topFlg)
            .integer("direct_sell_flg", &M::directSellFlg)
            .integer("point_get_flg", &M::pointGetFlg)
            .integer("online_sell_flg", &M::onlineSellFlg)
            .integer("reseller_flg", &M::resellerFlg)
            .integer("invalid", &M::invalid)
            .text("nameSortproduct", &M::nameSortproduct)
            .integer("verify_otp_flg", &M::verifyOtpFlg)
            .integer("group_price_id", &M::groupPriceId)
            .integer("manage_type", &M::manageType)
            .integer("serialnum", &M::serialnum)
            .text("place_tag", &M::placeTag)
            .integer("supplier_id", &M::supplierId)
            .text("supplier_name", &M::supplierName)
            .integer("product_root_id", &M::productRootId)
            .integer("product_top_flg", &M::productTopFlg)
            .integer("order_index_product", &M::orderIndexProduct)
            .integer("max_number_staff", &M::maxNumberStaff)
            .text("expiration", &M::expiration)
            .integer("card_type", &M::cardType)
            .real("card_amount", &M::cardAmount)
            .real("card_discount_percent", &M::cardDiscountPercent)
            .integer("card_decrease_commission_flg", &M::cardDecreaseCommissionFlg)
            .text("default_product_ids", &M::defaultProductIds)
            .integer("topup_flg", &M::topupFlg)
            .integer("top_sale_reporting", &M::topSaleReporting)
            .flag("auto_calc_cost_price", &M::autoCalcCostPrice)
            .integer("batch_id", &M::batchId)
            .text("inventory_tracking_type", &M::inventoryTrackingType)
            .real("quantity_in_stock", &M::quantityInStock)
            .integer("readonly", &M::readonly)
            .text("product_name_translations", &M::productNameTranslations)
            .integer("allow_online_sale", &M::allowOnlineSale)
            .integer("available", &M::available)
            .real("last_input_price", &M::lastInputPrice)
            .integer("allow_electronic_scales", &M::allowElectronicScales)
            .real("cost_price", &M::costPrice)
            .integer("extra_topping_flg", &M::extraToppingFlg)
            .real("inventory_norm", &M::inventoryNorm)
            .integer("like_flg", &M::likeFlg)
            .integer("topping_flg", &M::toppingFlg)
            .list<ProductMasterUnitResponse>("units", &M::units)
            .real("card_discount_amount", &M::cardDiscountAmount)
            .integer("allows_enter_amount_at_purchasing", &M::allowsEnterAmountAtPurchasing)
            .integer("is_tax_deduction", &M::isTaxDeduction, std::int64_t(0))
            .text("tax_type", &M::taxType)
            .text("excise_tax", &M::exciseTax)
            .jsonText("price_adjustments", &M::priceAdjustments)
            .object<ServiceSubjectConfigResponse>("service_subject_config",
                                                  &M::serviceSubjectConfig)
            .object<ProductMasterResponse>("product_master", &M::productMaster);
    return table;
}

const model_kit::ModelTable<ProductMasterResponse>& productMasterResponseTable() {
    using M = ProductMasterResponse;
    static const auto table = model_kit::ModelTable<M>("ProductMasterResponse")
                                  .integer("product_master_id", &M::productMasterId)
                                  .integer("shop_id", &M::shopId)
                                  .text("product_name", &M::productName)
                                  .text("product_code", &M::productCode)
                                  .text("product_barcode", &M::productBarcode)
                                  .list<ProductFeatureResponse>("feature", &M::feature)
                                  .text("info2", &M::info2)
                                  .text("info6", &M::info6)
                                  .text("description", &M::description)
                                  .text("short_name", &M::shortName)
                                  .integer("available", &M::available)
                                  .integer("product_category_id", &M::productCategoryId)
                                  .real("product_tax", &M::productTax)
                                  .real("product_price", &M::productPrice)
                                  .text("product_thumbnail1", &M::productThumbnail1)
                                  .text("product_thumbnail2", &M::productThumbnail2)
                                  .text("product_thumbnail3", &M::productThumbnail3)
                                  .text("product_thumbnail4", &M::productThumbnail4)
                                  .integer("direct_sell_flg", &M::directSellFlg)
                                  .integer("point_get_flg", &M::pointGetFlg)
                                  .integer("online_sell_flg", &M::onlineSellFlg)
                                  .integer("reseller_flg", &M::resellerFlg)
                                  .integer("product_type", &M::productType)
                                  .integer("materials_flg", &M::materialsFlg)
                                  .text("inventory_tracking_type", &M::inventoryTrackingType)
                                  .text("supplier_name", &M::supplierName)
                                  .real("last_input_price", &M::lastInputPrice)
                                  .list<ProductMasterProductResponse>("products", &M::products)
                                  .integer("readonly", &M::readonly)
                                  .integer("has_variants", &M::hasVariants)
                                  .object<CategoryShortResponse>("category", &M::category)
                                  .real("open_price", &M::openPrice)
                                  .integer("open_pricing_on_time", &M::openPricingOnTime)
                                  .integer("billing_block_time", &M::billingBlockTime);
    return table;
}

}  // namespace

CategoryShortResponse CategoryShortResponse::fromJson(const Json& json) {
    return categoryShortResponseTable().read(json);
}

ProductFeatureResponse ProductFeatureResponse::fromJson(const Json& json) {
    return productFeatureResponseTable().read(json);
}

ProductMasterProductResponse ProductMasterProductResponse::fromJson(const Json& json) {
    return productMasterProductResponseTable().read(json);
}

ProductMasterResponse ProductMasterResponse::fromJson(const Json& json) {
    return productMasterResponseTable().read(json);
}

std::optional<ProductMasterResponse> ProductMasterProductResponse::getSwappedProductMaster() {
    std::optional<ProductMasterResponse> taken = productMaster.take();
    if (!taken) return std::nullopt;
    ProductMasterResponse master;
    master.productMasterId = taken->productMasterId;
    master.shopId = taken->shopId;
    master.productName = taken->productName;
    master.productCode = taken->productCode;
    master.feature = taken->feature;
    master.description = taken->description;
    master.available = taken->available;
    master.directSellFlg = taken->directSellFlg;
    master.pointGetFlg = taken->pointGetFlg;
    master.onlineSellFlg = taken->onlineSellFlg;
    master.resellerFlg = taken->resellerFlg;
    master.productType = taken->productType;
    master.materialsFlg = taken->materialsFlg;
    master.inventoryTrackingType = taken->inventoryTrackingType;
    master.products = QList<ProductMasterProductResponse>{*this};
    return master;
}
