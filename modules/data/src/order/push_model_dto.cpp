#include "data/order/push_model_dto.h"

#include "common/utils/parse_utils.h"

PushModelDto PushModelDto::fromMap(const Json& map) {
    PushModelDto dto;
    if (!map.is_object()) return dto;
    const auto field = [&map](const char* key) {
        const auto it = map.find(key);
        return it == map.end() ? Json() : *it;
    };
    dto.pushType = ParseUtils::getInt(field("push_type"));
    dto.title = ParseUtils::getString(field("title"));
    dto.msg = ParseUtils::getString(field("msg"));
    dto.shopId = ParseUtils::getInt(field("shop_id"));
    dto.orderId = ParseUtils::getString(field("order_id"));
    dto.content = ParseUtils::getString(field("content"));
    dto.bannerUrl = ParseUtils::getString(field("banner_url"));
    return dto;
}
