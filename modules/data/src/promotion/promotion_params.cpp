#include "data/promotion/promotion_params.h"

#include "../entities/order/bounded_json.h"

namespace {

template <class T>
void promotionParamsPut(Json& map, const char* key, const std::optional<T>& value) {
    if (!value) return;
    if constexpr (std::is_same_v<T, QString>) {
        map[key] = BoundedJson::toStd(*value);
    } else {
        map[key] = *value;
    }
}

}  // namespace

PromotionParams PromotionParams::forSync() {
    PromotionParams params;
    params.sort = 0;
    params.withDetails = 1;
    params.isNew = 1;
    params.sourceType = QStringLiteral("app");
    params.isActivedFlg = 1;
    return params;
}

Json PromotionParams::toMap() const {
    Json map = Json::object();
    promotionParamsPut(map, "sort", sort);
    promotionParamsPut(map, "promotion_type", promotionType);
    promotionParamsPut(map, "promotion_name", promotionName);
    promotionParamsPut(map, "target_type", targetType);
    promotionParamsPut(map, "with_details", withDetails);
    promotionParamsPut(map, "is_new", isNew);
    promotionParamsPut(map, "target_shop_id", targetShopId);
    promotionParamsPut(map, "source_type", sourceType);
    promotionParamsPut(map, "is_actived_flg", isActivedFlg);
    promotionParamsPut(map, "shop_id", shopId);
    return map;
}
