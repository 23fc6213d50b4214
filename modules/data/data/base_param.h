#pragma once

#include "common/json.h"

#include <cstdint>
#include <optional>

// Base of the request-parameter classes: carries the shop. A subclass writes its own keys first
// and then adds this map, so its "shop_id" comes last.
class BaseParam {
public:
    explicit BaseParam(std::optional<int64_t> shopId = std::nullopt) : shopId(shopId) {}
    virtual ~BaseParam() = default;

    // {"shop_id": shopId}, or an empty map without a shop.
    virtual Json toMap() const {
        Json map = Json::object();
        if (shopId) map["shop_id"] = *shopId;
        return map;
    }

    std::optional<int64_t> shopId;
};
