#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "data/base_param.h"

// The filter of the promotion list request; absent values are left out of the map.
class PromotionParams : public BaseParam {
public:
    std::optional<std::int64_t> sort;
    std::optional<std::int64_t> promotionType;
    std::optional<QString> promotionName;
    std::optional<std::int64_t> targetType;
    std::optional<std::int64_t> withDetails;
    std::optional<std::int64_t> isNew;
    std::optional<std::int64_t> targetShopId;
    std::optional<QString> sourceType;
    std::optional<std::int64_t> isActivedFlg;

    // What the sync asks for: sort 0, with details, new form, from the app, active only.
    static PromotionParams forSync();
    // "sort", "promotion_type", "promotion_name", "target_type", "with_details", "is_new",
    // "target_shop_id", "source_type", "is_actived_flg", then "shop_id".
    Json toMap() const override;
};
