#pragma once

#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"

// A push message as the notification list shows and opens it. Every field is read tolerantly
// and is none when missing or unreadable.
struct PushModelDto {
    std::optional<std::int64_t> pushType;  // "push_type"
    std::optional<QString> title;          // "title"
    std::optional<QString> msg;            // "msg"
    std::optional<std::int64_t> shopId;    // "shop_id"
    std::optional<QString> orderId;        // "order_id"
    std::optional<QString> content;        // "content"
    std::optional<QString> bannerUrl;      // "banner_url"

    // From a message's data map; anything but an object gives an empty record.
    static PushModelDto fromMap(const Json& map);
};
