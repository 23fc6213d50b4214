#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "common/json.h"
#include "data/base_param.h"
#include "data/entities/catalogue/product.h"
#include "data/entities/catalogue/product_type_enum.h"

// A product master as the catalogue screens hold it: the master record with its sellable
// variants (`products`), each with its units of sale and combo groups.
struct ProductMasterDto {
    std::int64_t id = 0;
    std::int64_t categoryId = 0;
    std::optional<QString> categoryName;
    QString productCode;
    QString productName;
    std::optional<QString> productBarcode;
    ProductTypeEnum productType = ProductTypeEnum::product;
    double productPrice = 0;
    std::optional<double> productTax;
    double lastInputPrice = 0;
    QString description;
    bool hasVariants = false;
    // Feature name to its values; names in order of first appearance.
    std::vector<std::pair<QString, QStringList>> features;
    QStringList images = QStringList(4);  // thumbnails 1 to 4, "" where none
    std::vector<Product> products;
    bool readonly = false;
    bool available = false;
    std::optional<std::int64_t> unitId;
    std::optional<std::vector<PriceAdjustment>> priceAdjustments;
    std::optional<double> openPrice;
    std::optional<std::int64_t> openPricingOnTime;
    std::optional<std::int64_t> billingBlockTime;

    // From one master answer object (a non-object gives the defaults).
    static ProductMasterDto fromResponse(const Json& master);
    ProductMasterDto copyWith(std::optional<bool> available = std::nullopt,
                              std::optional<std::vector<Product>> products = std::nullopt) const;
};

// The query of a page of product masters.
class GetProductMastersParam : public BaseParam {
public:
    GetProductMastersParam(std::int64_t page, std::vector<std::int64_t> productTypes,
                           QString productName)
        : page(page), productTypes(std::move(productTypes)), productName(std::move(productName)) {}
    // "available", "product_category_id", "product_name", "apply_group_branch_price_flg" 1,
    // "sort_by_index" true, "sort" "ASC", "sort_key" "product_name", "prepaid_card_flg",
    // "product_type" (joined by ","), "inventory_management_flg", "card_type", "page", "limit",
    // "reseller_flg", "allow_online_sale", "shop_id"; absent values left out.
    Json toMap() const override;

    std::int64_t page;
    std::vector<std::int64_t> productTypes;
    QString productName;
    std::optional<std::int64_t> available = 1;
    std::int64_t productCategoryId = 0;
    std::int64_t limit = 15;
    std::optional<std::int64_t> prepaidCardFlg;
    std::optional<std::int64_t> inventoryManagementFlg;
    std::optional<std::int64_t> cardType;
    std::optional<std::int64_t> resellerFlg;
    std::optional<std::int64_t> allowOnlineSale;
};
