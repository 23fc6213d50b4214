#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace store {
template <class E>
struct EntityDef;
}

// A device registered for the shop, as the last shop-device sync stored it. Store entity 37,
// keyed by the server's `deviceId`. The device sign-in falls back to these rows when the server
// cannot be reached.
struct ShopDevice {
    std::optional<std::int64_t> id;
    std::int64_t shopId = 0;
    QString name;
    std::int64_t deviceType = 0;
    std::optional<std::int64_t> engineType;
    // The code the device signs in with: a credential, never logged.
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

    friend bool operator==(const ShopDevice& a, const ShopDevice& b);
    static const store::EntityDef<ShopDevice>& storeEntity();
};
