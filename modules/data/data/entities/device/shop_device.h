#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "common/json.h"

namespace store {
template <class E>
struct EntityDef;
}

struct Device;

// One of the shop's registered devices, as the last device-list sync received it. Store entity
// 37, keyed by the server's `deviceId` (replace on conflict). `deviceCode` is the code the
// device signs in with: a credential, so it is never logged and never put in a message.
struct ShopDevice {
    std::optional<std::int64_t> id;
    std::int64_t shopId = 0;
    QString name;
    std::int64_t deviceType = 0;
    std::optional<std::int64_t> engineType;
    QString deviceCode;
    std::optional<std::int64_t> status;
    std::optional<QString> serialNumber;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<std::int64_t> kdsNotiType;
    std::optional<QString> ipAddress;
    std::optional<std::int64_t> port;
    std::optional<QString> orderCodeSetting;
    std::optional<std::int64_t> connectType;
    std::int64_t deviceId = 0;

    // The server's object. "shop_id" (a number) and "device_code" are required: without them
    // the read throws EntityFormatError naming only the key. A missing "id" or "device_type"
    // reads as -1, "ip_address" as "" and "order_code_setting" as "{}".
    static ShopDevice fromJson(const Json& map);
    // The server's keys in its order, absent fields as null; never the store id.
    Json toJson() const;
    static ShopDevice fromDevice(const Device& device);
    // The placeholder row of a list that is still loading.
    static ShopDevice fake();

    friend bool operator==(const ShopDevice& a, const ShopDevice& b);
    static const store::EntityDef<ShopDevice>& storeEntity();
};
