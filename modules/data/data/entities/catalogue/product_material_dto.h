#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "common/json.h"
#include "data/entities/catalogue/product_type_enum.h"

// One unit a recipe material may be counted in.
struct UnitMaterialDto {
    std::int64_t id = 0;
    QString name;
    double exchange = 0;

    static UnitMaterialDto fromJson(const Json& map);
    // "id", "name", "exchange".
    Json toJson() const;
    bool operator==(const UnitMaterialDto&) const = default;
};

// One material of a product's recipe: another catalogue product counted in `quantity` of the
// unit `unitId`, whose factor to the material's base unit is `exchange`.
struct ProductMaterialDto {
    std::int64_t productMasterId = 0;
    std::int64_t productId = 0;
    QString productCode;
    QString productName;
    ProductTypeEnum productType = ProductTypeEnum::product;
    double quantity = 0;
    std::int64_t unitId = 0;
    QString unitName;
    double exchange = 1;
    std::optional<double> originalLastInputPrice;
    std::optional<double> lastInputPrice;
    std::optional<double> totalLastInputPrice;
    std::optional<QString> quantitySuggestion;
    std::vector<UnitMaterialDto> units;

    // Never fails: an absent, empty or unreadable text gives no materials; a single object counts
    // as a list of one.
    static std::vector<ProductMaterialDto> fromJsonString(const std::optional<QString>& text);
    static ProductMaterialDto fromJson(const Json& map);
    // Keys in the order "product_master_id" ... "units"; missing optionals written as null.
    Json toJson() const;
    static Json listToJson(const std::vector<ProductMaterialDto>& materials);

    ProductMaterialDto copyWith(std::optional<double> exchange = std::nullopt,
                                std::optional<double> originalLastInputPrice = std::nullopt,
                                std::optional<double> quantity = std::nullopt,
                                std::optional<std::int64_t> unitId = std::nullopt,
                                std::optional<QString> unitName = std::nullopt) const;

    bool operator==(const ProductMaterialDto&) const = default;
};
