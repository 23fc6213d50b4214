#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "common/enums/small_enums.h"
#include "common/json.h"
#include "data/entities/catalogue/product.h"
#include "data/entities/catalogue/product_material_dto.h"
#include "data/entities/catalogue/product_type_enum.h"
#include "data/entities/catalogue/unit_product.h"
#include "network/form_encoding.h"

// One image slot of the product editor: a new picture (`filePath`), a removed one (no file,
// `isImageChange`) or an unchanged one (neither).
struct ProductThumbnailParam {
    std::optional<QString> filePath;
    bool isImageChange = false;

    // "thumbnail_image" (the file, else "null"), the six crop and resize keys as "null",
    // "is_image_change" 1 or 0. Throws std::runtime_error when the file cannot be read.
    Json toMap(FormMap& form) const;
};

// One translation of a product's name.
struct ProductTranslationDto {
    QString langcode;
    QString text;
    QString descriptionText;

    Json toJson() const;
    // Never fails: entries without a usable "langcode" are skipped, unreadable text gives none.
    static std::vector<ProductTranslationDto> fromJsonString(const std::optional<QString>& text);
    bool operator==(const ProductTranslationDto&) const = default;
};

// Everything the product and service editors save of a product master: the create form
// (multipart, with its pictures) and the update form (JSON; its pictures go first in a form of
// their own).
class SaveProductParam {
public:
    std::optional<std::int64_t> productMasterId;
    QString productName;
    std::optional<QString> productCode;
    std::optional<QString> productBarcode;
    std::optional<QString> info2;
    std::optional<QString> info6;
    std::optional<QString> description;
    std::optional<QString> shortName;
    std::int64_t available = 1;
    std::int64_t productCategoryId = 0;
    std::optional<double> productTax;
    std::vector<UnitProduct> units;
    UnitTypeEnum unitType = UnitTypeEnum::product;
    double productPrice = 0;
    std::int64_t allowOnlineSale = 0;
    std::int64_t resellerFlg = 0;
    ProductTypeEnum productType = ProductTypeEnum::product;
    // One list per unit of sale, in the units' order.
    std::optional<std::vector<std::vector<ProductMaterialDto>>> materials;
    std::optional<std::int64_t> supplierId;
    std::optional<QString> supplierName;
    std::optional<double> lastInputPrice;
    std::optional<double> oldPrice;
    std::optional<double> costPrice;
    std::int64_t alertFlg = 0;
    std::optional<double> alertMaxval;
    std::optional<double> alertMinval;
    std::int64_t productManufacturingFlg = 0;
    std::int64_t topSaleReporting = 0;
    std::int64_t extraToppingFlg = 0;
    std::int64_t allowElectronicScales = 0;
    std::int64_t likeFlg = 0;
    std::int64_t allowOverselling = 0;
    std::int64_t priceEditableFlg = 0;
    std::vector<std::int64_t> places;
    std::int64_t inventoryManagementFlg = 0;
    std::optional<double> inventoryNorm;
    std::int64_t autoCalcCostPrice = 0;
    std::optional<std::int64_t> allowChangeMaterialsDuringProduction;
    std::optional<std::int64_t> serviceHourlyFlag;
    std::optional<std::int64_t> billingBlockTime;
    std::optional<double> openPrice;
    std::optional<std::int64_t> openPricingOnTime;
    std::vector<ProductTranslationDto> translations;
    std::optional<std::int64_t> shopId;
    std::optional<std::vector<ProductThumbnailParam>> images;
    std::vector<std::pair<QString, QStringList>> features;
    std::optional<std::vector<PriceAdjustment>> priceAdjustments;
    std::optional<Json> variants;  // the editor's variant rows (a list)

    // Gives each unit of sale its materials (unit i the list i).
    void applyMaterials();

    // Both read the new pictures now and throw std::runtime_error, before anything is sent,
    // when one cannot be read.
    FormMap toMapCreate() const;
    Json toMapUpdate() const;
    // The image form of an update ("shop_id", "thumbnails[i]"), or none without images.
    std::optional<FormMap> getJsonThumbnail2() const;

private:
    Json mapCommon() const;
    Json jsonUnits() const;
    Json jsonPriceAdjustments() const;
    QString encodedFeatures() const;
};
