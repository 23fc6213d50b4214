#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"
#include "network/models/option_product_response.h"
#include "network/models/price_adjustment_response.h"
#include "network/models/product_master_unit_response.h"
#include "network/models/service_subject_config_response.h"

// A sellable product of the catalogue.
struct ProductResponse {
    std::optional<std::int64_t> place1;  // print places
    std::optional<std::int64_t> place2;
    std::optional<std::int64_t> place3;
    std::optional<std::int64_t> place4;
    std::optional<std::int64_t> place5;
    std::optional<std::int64_t> place6;
    std::optional<std::int64_t> productId;
    std::optional<std::int64_t> shopId;
    std::optional<std::int64_t> ownerProductId;
    std::optional<std::int64_t> ownerShopId;
    std::optional<std::int64_t> productMasterId;
    QString productMasterCode;
    std::optional<QString> productName;
    std::optional<QString> productCode;
    std::optional<QString> productBarcode;
    std::optional<QString> info1;
    std::optional<QString> info2;
    std::optional<QString> info3;
    std::optional<QString> info4;
    std::optional<QString> info5;
    std::optional<QString> info6;
    std::optional<QString> description;
    std::optional<QString> shortName;
    std::optional<std::int64_t> available;
    std::optional<std::int64_t> receiptflg;
    std::optional<std::int64_t> productCategoryId;
    std::optional<double> productTax;
    std::optional<std::int64_t> unitId;
    std::optional<QString> unitName;
    std::optional<std::int64_t> productUnitType;
    std::optional<std::int64_t> alertFlg;
    std::optional<double> alertMinval;
    std::optional<double> alertMaxval;
    std::optional<double> serviceUnitValue;
    std::optional<std::int64_t> servicePromotion;
    std::optional<std::int64_t> promotionUnit;
    std::optional<double> productPrice;
    std::optional<double> inPrice;
    std::optional<std::int64_t> buyPrice;
    std::optional<double> lastInputPrice;
    std::optional<double> costPrice;
    std::optional<QString> productMaterial;
    std::optional<QList<Json>> combo;
    std::optional<QString> engName;
    std::optional<std::int64_t> topFlg;
    std::optional<std::int64_t> directSellFlg;
    std::optional<std::int64_t> pointGetFlg;
    std::optional<std::int64_t> onlineSellFlg;
    std::optional<std::int64_t> resellerFlg;
    std::optional<QString> lastUpdate;
    std::optional<std::int64_t> invalid;
    std::optional<QString> nameSortproduct;
    std::int64_t orderIndexProduct = 0;
    std::optional<std::int64_t> groupPriceId;
    std::optional<std::int64_t> productType;
    std::optional<std::int64_t> manageType;
    std::optional<std::int64_t> serialnum;
    std::optional<QString> placeTag;
    std::optional<std::int64_t> supplierId;
    std::optional<QString> supplierName;
    std::optional<std::int64_t> productRootId;
    std::optional<QString> regdate;
    std::optional<double> productLastPrice;
    std::optional<QString> productLastPriceDate;
    std::optional<std::int64_t> sellUnitId;
    std::optional<QString> sellUnitName;
    std::optional<double> sellUnitExchange;
    std::optional<QString> productThumbnail1;
    std::optional<QString> productThumbnail2;
    std::optional<QList<ProductMasterUnitResponse>>
        productMasterUnit;  // "units" when the first is missing or null
    std::optional<std::int64_t> batchId;
    std::optional<std::int64_t> inventoryManagementFlg;
    std::optional<QString> inventoryTrackingType;
    std::optional<std::int64_t> productTopFlg;
    std::optional<QString> productCategoryName;
    std::optional<std::int64_t> unitValue;
    std::optional<std::int64_t> unitTime;
    std::optional<std::int64_t> unitType;
    std::optional<std::int64_t> readonly;
    std::optional<std::int64_t> priceEditableFlg;
    std::optional<QString> expiration;
    std::optional<std::int64_t> cardType;
    std::optional<double> cardAmount;
    std::optional<double> cardDiscountPercent;
    std::optional<std::int64_t> cardDecreaseCommissionFlg;
    std::optional<std::int64_t> verifyOtpFlg;
    std::optional<QString> multipleProductCategoryIds;
    std::optional<QString> defaultProductIds;
    std::optional<std::int64_t> quantityEditableFlg;
    std::optional<std::int64_t> automaticallyCreateInventoryItems;
    std::optional<double> quantityInStock;
    std::optional<std::int64_t> allowOverselling;
    QString productNameTranslations;
    std::optional<std::int64_t> topupFlg;
    std::optional<std::int64_t> maxNumberStaff;
    std::optional<std::int64_t> allowsEnterAmountAtPurchasing;
    std::optional<std::int64_t> likeFlg;
    std::optional<Json> productSubInfo;
    std::optional<QList<QString>> topping;
    std::optional<QList<OptionProductResponse>> options;
    std::optional<double> cardDiscountAmount;
    std::optional<std::int64_t> billingBlockTime;
    double openPrice = 0.0;
    std::optional<std::int64_t> openPricingOnTime;
    QList<PriceAdjustmentResponse> priceAdjustments;
    std::optional<std::int64_t> allowElectronicScales;
    std::int64_t isTaxDeduction = 0;
    std::optional<QString> taxType;  // an object's JSON text; empty for anything else
    std::optional<QString> exciseTax;
    std::optional<ServiceSubjectConfigResponse> serviceSubjectConfig;

    static ProductResponse fromJson(const Json& json);

    bool operator==(const ProductResponse&) const = default;
};
