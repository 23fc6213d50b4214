#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "common/json.h"
#include "data/entities/catalogue/product_excise_tax_dto.h"
#include "data/entities/catalogue/product_option_group.h"
#include "data/entities/catalogue/unit_product.h"
#include "data/store/to_many.h"

namespace store {
template <class E>
struct EntityDef;
}

// One time-frame price adjustment of an hourly-priced service.
struct PriceAdjustment {
    std::optional<std::int64_t> id;
    std::optional<QString> name;
    std::optional<std::int64_t> timeApplyType;
    std::optional<QString> timeFrom;
    std::optional<QString> timeTo;
    std::optional<double> adjustmentPercent;
    std::optional<double> adjustmentPrice;
    std::optional<std::vector<std::int64_t>> dayOfWeek;

    static PriceAdjustment fromJson(const Json& map);
    // "id", "name", "time_apply_type", "time_from", "time_to", "adjustment_percent",
    // "adjustment_price", "day_of_week".
    Json toJson() const;
    bool operator==(const PriceAdjustment&) const = default;
};

// The promotion the order engine attached to a repriced copy of a product; opaque here.
struct Promotion;

// One sellable product as the device keeps it. Store entity 25, keyed by `productId` (replace on
// conflict), with the to-many relations `units` (7), `optionGroups` (16) and `comboGroups` (17),
// which load on first use.
//
// The default constructor gives the blank product the store reads into: every optional field
// empty (a stored record without `productId` reads with none there). Product::create() gives a
// new product with the defaults of a new one (`productId` 0, zero flags and stock, "" for the
// name translations). Settings kept as JSON text are decoded anew on every call and never fail.
struct Product {
    std::optional<std::int64_t> id;
    std::optional<std::int64_t> productId;
    std::optional<std::int64_t> shopId;
    std::optional<std::int64_t> ownerProductId;
    std::optional<std::int64_t> ownerShopId;
    std::optional<std::int64_t> productMasterId;
    std::optional<QString> productMasterCode;
    std::optional<QString> productName;
    std::optional<QString> productCode;
    std::optional<QString> productBarcode;
    std::optional<QString> info1;
    std::optional<QString> info2;
    std::optional<QString> info3;
    std::optional<QString> info4;
    std::optional<QString> info5;
    std::optional<QString> info6;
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
    double productPrice = 0;
    double price = 0;
    std::optional<double> inPrice;
    std::optional<std::int64_t> buyPrice;
    std::optional<double> lastInputPrice;
    std::optional<double> costPrice;
    std::optional<QString> productMaterial;
    std::optional<QString> engName;
    std::optional<std::int64_t> topFlg;
    std::optional<std::int64_t> directSellFlg;
    std::optional<std::int64_t> pointGetFlg;
    std::optional<std::int64_t> onlineSellFlg;
    std::optional<std::int64_t> resellerFlg;
    std::optional<QString> lastUpdate;
    std::optional<std::int64_t> invalid;
    std::optional<QString> nameSortproduct;
    std::optional<std::int64_t> orderIndexProduct;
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
    std::optional<std::int64_t> batchId;
    std::optional<QString> productThumbnail1;
    std::optional<QString> productThumbnail2;
    std::optional<QString> productThumbnail3;
    std::optional<QString> productThumbnail4;
    std::optional<std::int64_t> inventoryManagementFlg;
    std::optional<std::int64_t> productTopFlg;
    std::optional<QString> productCategoryName;
    std::optional<std::int64_t> readonly;
    std::optional<std::int64_t> priceEditableFlg;
    std::optional<QString> expiration;
    std::optional<std::int64_t> cardType;
    std::optional<double> cardAmount;
    std::optional<double> cardDiscountPercent;
    std::optional<std::int64_t> cardDecreaseCommissionFlg;
    std::optional<std::int64_t> verifyOtpFlg;
    std::optional<std::int64_t> place1;
    std::optional<std::int64_t> place2;
    std::optional<std::int64_t> place3;
    std::optional<std::int64_t> place4;
    std::optional<std::int64_t> place5;
    std::optional<std::int64_t> place6;
    std::optional<std::int64_t> quantityEditableFlg;
    std::optional<std::int64_t> automaticallyCreateInventory;
    std::optional<std::int64_t> allowOverselling;
    std::optional<std::int64_t> allowOnlineSale;
    std::optional<double> quantityInStock;
    std::optional<QString> productNameTranslations;
    std::optional<std::int64_t> topupFlg;
    std::optional<std::int64_t> allowEnterAmountWhenPurchasing;
    std::optional<std::int64_t> likeFlg;
    std::optional<std::int64_t> toppingFlg;
    std::optional<QString> description;
    std::optional<double> cardDiscountAmount;
    std::int64_t billingBlockTime = 0;
    double openPrice = 0;
    std::int64_t openPricingOnTime = 0;
    std::optional<QString> priceAdjustmentsJson;
    std::optional<std::int64_t> exChangeGiftId;
    std::optional<double> point;
    std::optional<QString> productNameNoDiacritics;
    std::optional<std::int64_t> allowElectronicScales;
    std::optional<QStringList> multipleProductCategoryIds;
    std::optional<QStringList> defaultProductIds;
    std::int64_t isTaxDeduction = 0;
    std::optional<QString> taxTypeJson;
    std::optional<QString> exciseTaxJson;
    std::optional<std::int64_t> maxNumberStaff;
    std::optional<QString> serviceSubjectConfigJson;
    std::optional<QString> inventoryTrackingType;
    // Not stored.
    std::optional<std::int64_t> unitValue;
    std::optional<std::int64_t> unitTime;
    std::optional<std::int64_t> unitType;
    std::optional<QString> unitBarcode;
    double amountSelect = 0;
    std::optional<QString> variantName;
    std::optional<double> inventoryNorm;
    std::optional<std::int64_t> productManufacturingFlg;
    std::optional<std::int64_t> topSaleReporting;
    std::optional<std::int64_t> extraToppingFlg;
    std::optional<bool> autoCalcCostPrice;
    std::shared_ptr<const Promotion> promotion;

    store::ToMany<UnitProduct> units;
    store::ToMany<ProductOptionGroup> optionGroups;
    store::ToMany<ProductOptionGroup> comboGroups;

    Product() = default;
    static Product create();
    // A sample item for lists and pickers.
    static Product fake();

    // A copy for the caller (no id, display order, favourite flag, third and fourth image).
    // Units are copied as new rows with cloneUnits, option groups cloned with cloneOptionGroups;
    // otherwise the lists hold the source's values with their ids.
    Product clone(bool cloneUnits = false, bool cloneOptionGroups = false) const;
    // Loads the units, the groups and their items now, so the product needs no store later.
    void resolveRelations() const;
    static void resolveRelations(const std::vector<Product>& products);

    // --- derived values ---
    std::vector<PriceAdjustment> priceAdjustments() const;
    std::optional<ProductExciseTaxDto> productExciseTax() const;
    std::optional<ExciseDutyModel> exciseDuty() const;
    std::optional<HouseholdTaxReliefModel> householdTaxRelief() const;
    bool hasEnabledServiceSubjectConfig() const;
    bool hasMaterials() const;
    // The name in the given language code (English when none), else the name, else "".
    QString translatedName(const std::optional<QString>& languageCode) const;
    // The same in the application's current language.
    QString translatedName() const;
    bool needConfig() const;
    const store::ToMany<ProductOptionGroup>& displayOptionGroups() const;
    bool isSameSelectableProduct(const Product& other) const;

    // --- compact forms ---
    static Product fromCompactJson(const Json& map);
    static Product fromOldCompactJson(const Json& map);
    static Product fromComboProductItem(const ProductOptionItem& item);

    // --- server forms of product masters ---
    // One product per variant of a master answer, in its order, with units and combo groups.
    static std::vector<Product> fromProductMasterResponse(const Json& master);
    // The body of a variant update: "product_name", "product_code", "cost_price",
    // "last_input_price" and "units" (each unit's "unit_id", "unit_name", "product_barcode",
    // "price", "old_price").
    Json toMapUpdate() const;

    // Stored fields only (relations and memory-only fields are not compared).
    friend bool operator==(const Product& a, const Product& b);
    static const store::EntityDef<Product>& storeEntity();
};
