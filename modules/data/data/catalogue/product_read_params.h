#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

#include "common/json.h"
#include "data/base_param.h"

struct Product;

// A search of the server's product list ("/api/getListProduct"); absent values are not sent.
class GetProductsParam : public BaseParam {
public:
    using BaseParam::BaseParam;
    Json toMap() const override;
    std::optional<std::int64_t> productCategoryId;
    std::optional<QString> productName;
    std::optional<std::vector<std::int64_t>> excludedProducts;  // sent as "[12, 15]"
    std::optional<std::int64_t> inventoryManagementFlg;
    std::optional<std::vector<std::int64_t>> productType;  // joined by ","
    std::optional<std::int64_t> facilityId;
    std::optional<std::int64_t> warehousingFlg;
    std::optional<std::int64_t> isCheckWarehouse;
    std::optional<Json> isCheckInventorySheets;
    std::optional<std::int64_t> checkStockAvailable;
    std::optional<std::int64_t> ingredientFlg;
    std::optional<Json> hasProductBarcode;
    std::optional<Json> sortByIndex;
    std::optional<std::int64_t> page;
    std::optional<std::int64_t> limit;
    std::optional<Json> resellerFlg;
    std::optional<std::int64_t> available;
    std::optional<QString> settingTaxOption;
};

// One product by id, with its toppings.
class ProductDetailParams : public BaseParam {
public:
    explicit ProductDetailParams(std::int64_t productId,
                                 std::optional<std::int64_t> shopId = std::nullopt)
        : BaseParam(shopId), productId(productId) {}
    Json toMap() const override;
    std::int64_t productId;
};

// The gift-exchange reads: the programmes, one programme's categories or its products.
class GiftExchangeParam : public BaseParam {
public:
    using BaseParam::BaseParam;
    // "exchange_id", "get_category_list", "page" and "limit" (only without
    // "get_category_list"), "category_id", "source" "app", "shop_id"; absent values left out.
    Json toMap() const override;
    std::optional<std::int64_t> exchangeId;
    std::optional<std::int64_t> getCategoryList;
    std::optional<std::int64_t> categoryId;
    std::int64_t page = 1;
    std::int64_t limit = 20;
};

// One gift programme of the gift-exchange screens.
struct GiftExchangeDto {
    std::optional<std::int64_t> id;
    std::optional<QString> name;
    std::optional<QString> startDate;
    std::optional<QString> endDate;
    std::vector<std::int64_t> rankApplies;

    static GiftExchangeDto fromJson(const Json& map);
    bool operator==(const GiftExchangeDto&) const = default;
};

// A gift product in its short form: what can be exchanged, for how many points, and where it
// prints. No units and no option groups.
Product productFromGiftExchange(const Json& map);
