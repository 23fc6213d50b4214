#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"
#include "network/models/model_box.h"
#include "network/models/option_product_response.h"
#include "network/models/product_master_unit_response.h"
#include "network/models/service_subject_config_response.h"

struct ProductMasterResponse;

// The category of a product master.
struct CategoryShortResponse {
    std::optional<std::int64_t> categoryId;
    std::optional<QString> categoryName;

    static CategoryShortResponse fromJson(const Json& json);

    bool operator==(const CategoryShortResponse&) const = default;
};

// One feature of a product master: its name and its values.
struct ProductFeatureResponse {
    std::optional<QString> name;
    std::optional<QList<QString>> value;

    static ProductFeatureResponse fromJson(const Json& json);

    bool operator==(const ProductFeatureResponse&) const = default;
};

// One product (variant) of a product master; the answer to changing a variant embeds its master.
struct ProductMasterProductResponse {
    std::optional<std::int64_t> productId;
    std::optional<std::int64_t> shopId;
    std::optional<QString> productName;
    std::optional<QString> variantName;
    std::optional<QString> productCode;
    std::optional<double> productPrice;
    std::optional<double> productTax;
    std::optional<std::int64_t> productType;
    std::optional<QString> productBarcode;
    std::optional<std::int64_t> productCategoryId;
    std::optional<std::int64_t> allowOverselling;
    std::optional<std::int64_t> inventoryManagementFlg;
    std::optional<std::int64_t> productManufacturingFlg;
    std::optional<std::int64_t> automaticallyCreateInventoryItems;
    std::optional<std::int64_t> alertFlg;
    std::optional<double> alertMaxval;
    std::optional<double> alertMinval;
    std::optional<std::int64_t> priceEditableFlg;
    std::optional<std::int64_t> quantityEditableFlg;
    std::optional<std::int64_t> place1;
    std::optional<std::int64_t> place2;
    std::optional<std::int64_t> place3;
    std::optional<std::int64_t> place4;
    std::optional<std::int64_t> place5;
    std::optional<std::int64_t> place6;
    std::optional<QString> regdate;
    std::optional<QString> lastUpdate;
    std::optional<std::int64_t> ownerProductId;
    std::optional<std::int64_t> ownerShopId;
    std::optional<QString> productMasterCode;
    std::optional<QString> info1;
    std::optional<QString> info2;
    std::optional<QString> info3;
    std::optional<QString> info4;
    std::optional<QString> info5;
    std::optional<QString> info6;
    std::optional<QString> description;
    std::optional<QString> shortName;
    std::optional<std::int64_t> receiptflg;
    std::optional<QString> multipleProductCategoryIds;
    std::optional<std::int64_t> unitId;
    std::optional<QString> unitName;
    std::optional<std::int64_t> productUnitType;
    std::optional<double> serviceUnitValue;
    std::optional<std::int64_t> servicePromotion;
    std::optional<std::int64_t> promotionUnit;
    std::optional<double> inPrice;
    std::optional<std::int64_t> buyPrice;
    std::optional<QString> productMaterial;
    std::optional<QList<OptionProductResponse>> combo;
    std::optional<QString> engName;
    std::optional<std::int64_t> topFlg;
    std::optional<std::int64_t> directSellFlg;
    std::optional<std::int64_t> pointGetFlg;
    std::optional<std::int64_t> onlineSellFlg;
    std::optional<std::int64_t> resellerFlg;
    std::optional<std::int64_t> invalid;
    std::optional<QString> nameSortproduct;
    std::optional<std::int64_t> verifyOtpFlg;
    std::optional<std::int64_t> groupPriceId;
    std::optional<std::int64_t> manageType;
    std::optional<std::int64_t> serialnum;
    std::optional<QString> placeTag;
    std::optional<std::int64_t> supplierId;
    std::optional<QString> supplierName;
    std::optional<std::int64_t> productRootId;
    std::optional<std::int64_t> productTopFlg;
    std::optional<std::int64_t> orderIndexProduct;
    std::optional<std::int64_t> maxNumberStaff;
    std::optional<QString> expiration;
    std::optional<std::int64_t> cardType;
    std::optional<double> cardAmount;
    std::optional<double> cardDiscountPercent;
    std::optional<std::int64_t> cardDecreaseCommissionFlg;
    std::optional<QString> defaultProductIds;
    std::optional<std::int64_t> topupFlg;
    std::optional<std::int64_t> topSaleReporting;
    std::optional<bool> autoCalcCostPrice;
    std::optional<std::int64_t> batchId;
    std::optional<QString> inventoryTrackingType;
    std::optional<double> quantityInStock;
    std::optional<std::int64_t> readonly;
    std::optional<QString> productNameTranslations;
    std::optional<std::int64_t> allowOnlineSale;
    std::optional<std::int64_t> available;
    std::optional<double> lastInputPrice;
    std::optional<std::int64_t> allowElectronicScales;
    std::optional<double> costPrice;
    std::optional<std::int64_t> extraToppingFlg;
    std::optional<double> inventoryNorm;
    std::optional<std::int64_t> likeFlg;
    std::optional<std::int64_t> toppingFlg;
    std::optional<QList<ProductMasterUnitResponse>> units;
    std::optional<double> cardDiscountAmount;
    std::optional<std::int64_t> allowsEnterAmountAtPurchasing;
    std::int64_t isTaxDeduction = 0;
    std::optional<QString> taxType;
    std::optional<QString> exciseTax;
    std::optional<QString> priceAdjustments;  // the rules as JSON text, whatever the answer sent
    std::optional<ServiceSubjectConfigResponse> serviceSubjectConfig;
    model_kit::Box<ProductMasterResponse> productMaster;

    static ProductMasterProductResponse fromJson(const Json& json);

    // The master of this variant answer as a master that holds just this variant; the variant
    // gives its master up (a second call returns nothing). The master keeps its identity, name,
    // code, features, description, availability, sale flags, type, materials flag and tracking
    // type; everything else of it is dropped.
    std::optional<ProductMasterResponse> getSwappedProductMaster();

    bool operator==(const ProductMasterProductResponse&) const = default;
};

// A product master with its variants.
struct ProductMasterResponse {
    std::optional<std::int64_t> productMasterId;
    std::optional<std::int64_t> shopId;
    std::optional<QString> productName;
    std::optional<QString> productCode;
    std::optional<QString> productBarcode;
    std::optional<QList<ProductFeatureResponse>> feature;
    std::optional<QString> info2;
    std::optional<QString> info6;
    std::optional<QString> description;
    std::optional<QString> shortName;
    std::optional<std::int64_t> available;
    std::optional<std::int64_t> productCategoryId;
    std::optional<double> productTax;
    std::optional<double> productPrice;
    std::optional<QString> productThumbnail1;
    std::optional<QString> productThumbnail2;
    std::optional<QString> productThumbnail3;
    std::optional<QString> productThumbnail4;
    std::optional<std::int64_t> directSellFlg;
    std::optional<std::int64_t> pointGetFlg;
    std::optional<std::int64_t> onlineSellFlg;
    std::optional<std::int64_t> resellerFlg;
    std::optional<std::int64_t> productType;
    std::optional<std::int64_t> materialsFlg;
    std::optional<QString> inventoryTrackingType;
    std::optional<QString> supplierName;
    std::optional<double> lastInputPrice;
    std::optional<QList<ProductMasterProductResponse>> products;
    std::optional<std::int64_t> readonly;
    std::optional<std::int64_t> hasVariants;
    std::optional<CategoryShortResponse> category;
    std::optional<double> openPrice;
    std::optional<std::int64_t> openPricingOnTime;
    std::optional<std::int64_t> billingBlockTime;

    static ProductMasterResponse fromJson(const Json& json);

    bool operator==(const ProductMasterResponse&) const = default;
};
