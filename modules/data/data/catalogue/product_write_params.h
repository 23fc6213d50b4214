#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

#include "common/json.h"
#include "data/base_param.h"

struct Product;

// The on/off page's switch of a product master: seven keys, sent as a master update.
struct OnOffProductParam {
    std::int64_t productMasterId = 0;
    QString productName;
    std::int64_t productCategoryId = 0;
    std::int64_t resellerFlg = 0;
    std::int64_t allowOnlineSale = 0;
    std::int64_t available = 0;
    bool skipProductCode = true;

    Json toMap() const;
};

// A master's online sale in this branch, with the first product's print places, extra-topping
// flag and stock norm. The shop is the current one.
class UpdateProductMasterBranchOnlineSaleParam : public BaseParam {
public:
    UpdateProductMasterBranchOnlineSaleParam(std::int64_t productMasterId,
                                             const Product* firstProduct, bool allowOnlineSale);
    // "place1" ... "place6" (0 when absent), "allow_online_sale" and "extra_topping_flg" as
    // booleans, "inventory_norm" (0.0 when absent), then the base.
    Json toMap() const override;

    std::int64_t productMasterId;
    std::vector<std::optional<std::int64_t>> places;
    bool allowOnlineSale;
    bool extraTopping;
    std::optional<double> inventoryNorm;
};

// What the product editor pushes to the main branch for a product: three requests.
class UpdateMainBranchProductParam : public BaseParam {
public:
    using BaseParam::BaseParam;
    // "allow_online_sale", "extra_topping_flg" (1 or 0), "place1" ... "place6" (null past the
    // list), "available" (1 or 0), then the base.
    Json toMap() const override;
    // {"data": [{"cost_price": ..., "shop_id": shop or null}]} then the base.
    Json getMapCostPrice() const;
    Json getMapLastInputPrice() const;

    std::int64_t productMasterId = 0;
    std::int64_t productId = 0;
    double costPrice = 0;
    double lastInputPrice = 0;
    bool allowOnlineSale = false;
    bool extraToppingFlg = false;
    std::vector<std::int64_t> places;
    bool available = false;
};

// Moves a product to the 1-based position `nextIndex`.
class ReorderProductParam : public BaseParam {
public:
    ReorderProductParam(std::int64_t productId, std::int64_t nextIndex,
                        std::optional<std::int64_t> shopId = std::nullopt)
        : BaseParam(shopId), productId(productId), nextIndex(nextIndex) {}
    // The next index of a product moved from position `from` to insertion index `to` (both
    // from 0, `to` counted before the removal): one more than where it lands.
    static std::int64_t nextIndexForMove(std::int64_t from, std::int64_t to) {
        return from < to ? to : to + 1;
    }
    Json toMap() const override;
    std::int64_t productId;
    std::int64_t nextIndex;
};

// A base param's "shop_id" after a map's own keys.
Json withBaseParamKeys(Json map, const BaseParam& param);
